/*
 * Supplies two hooks that SortModel consults on the records. One places One Step Actions after the
 * other row. The other puts folders before projects. NoDecision hands the pair on to the next
 * rule.
 */
#include "projectfoldersortmodel.h"

#include "objectrecord.h"

ProjectFolderSortModel::ProjectFolderSortModel(QObject *parent, PredefinedDataHelper *predefined)
    : SortModel(parent), m_predefined(predefined)
{
}

ProjectFolderSortModel::~ProjectFolderSortModel() = default;

int ProjectFolderSortModel::predefinedObjectsSort(const QVariantMap &left, const QVariantMap &right) const
{
    // Asked every time: a synchronisation can give One Step Actions a new ID.
    const QString oneStepActionsId = m_predefined->oneStepActionsId();
    if (left.value(RecordKey::Id).toString() == oneStepActionsId)
        return RightFirst;
    if (right.value(RecordKey::Id).toString() == oneStepActionsId)
        return LeftFirst;
    return NoDecision;
}

int ProjectFolderSortModel::doAdditionalSort(const QVariantMap &left, const QVariantMap &right) const
{
    const bool leftFolder = left.value(RecordKey::Folder).toBool();
    if (leftFolder == right.value(RecordKey::Folder).toBool())
        return NoDecision;
    // A folder on the left and a project on the right gives LeftFirst; two folders give
    // NoDecision.
    return leftFolder ? LeftFirst : RightFirst;
}
