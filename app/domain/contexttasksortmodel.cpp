#include "contexttasksortmodel.h"

#include "objectrecord.h"

ContextTaskSortModel::ContextTaskSortModel(QObject *parent) : SortModel(parent)
{
}

ContextTaskSortModel::~ContextTaskSortModel() = default;

int ContextTaskSortModel::doAdditionalSort(const QVariantMap &left, const QVariantMap &right) const
{
    // Tasks carry PERIOD even when they do not repeat; contexts never do.
    const bool leftTask = left.contains(RecordKey::Period);
    if (leftTask == right.contains(RecordKey::Period))
        return NoDecision;
    return leftTask ? RightFirst : LeftFirst;
}
