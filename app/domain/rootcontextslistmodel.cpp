/*
 * Puts the root context with an empty ID after every row it is compared with; for every other pair
 * this comparison decides nothing.
 */
#include "rootcontextslistmodel.h"

#include "objectrecord.h"

RootContextsListModel::RootContextsListModel(QObject *parent) : SortModel(parent)
{
}

RootContextsListModel::~RootContextsListModel() = default;

int RootContextsListModel::predefinedObjectsSort(const QVariantMap &left, const QVariantMap &right) const
{
    if (left.value(RecordKey::Id).toString().isEmpty())
        return RightFirst;
    if (right.value(RecordKey::Id).toString().isEmpty())
        return LeftFirst;
    return NoDecision;
}
