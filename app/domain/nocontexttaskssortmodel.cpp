/*
 * Orders the rows by parent project. It reads both parent IDs through parentProjectRole, and when
 * they differ it decides by the built-in IDs and then by parentProjectNameRole. The source must
 * therefore be a NoContextTasksListModel, or the names read as empty.
 */
#include "nocontexttaskssortmodel.h"

#include "namecollation.h"
#include "nocontexttaskslistmodel.h"
#include "predefineddatahelper.h"

NoContextTasksSortModel::NoContextTasksSortModel(QObject *parent, PredefinedDataHelper *predefined)
    : SortModel(parent), m_predefined(predefined)
{
    // The projects' names come from the projects' records.
    setOrderFromRecordsAlone(false);
}

NoContextTasksSortModel::~NoContextTasksSortModel() = default;

bool NoContextTasksSortModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const QString leftParent = left.data(ListModel::parentProjectRole).toString();
    const QString rightParent = right.data(ListModel::parentProjectRole).toString();
    // Two tasks with the same parent, including two with no parent (both empty), keep the base
    // order inside their group.
    if (leftParent == rightParent)
        return SortModel::lessThan(left, right);

    // Asked every time: a synchronisation may have replaced the built-in IDs.
    const PredefinedDataHelper *predefined = m_predefined;
    const QString inboxId = predefined->zelvoBoxId();
    // Left is tested before right at each step, so a group is never less than itself; equal
    // parents already returned above.
    if (leftParent == inboxId)
        return true;
    if (rightParent == inboxId)
        return false;
    const QString oneStepActionsId = predefined->oneStepActionsId();
    if (leftParent == oneStepActionsId)
        return true;
    if (rightParent == oneStepActionsId)
        return false;

    const QString leftName = left.data(NoContextTasksListModel::parentProjectNameRole).toString();
    const QString rightName = right.data(NoContextTasksListModel::parentProjectNameRole).toString();
    // If two projects are both named Home, their IDs decide, so their tasks never interleave.
    if (leftName == rightName)
        return leftParent < rightParent;
    return NameCollation::less(leftName, rightName);
}
