/*
 * Sorts the project tree under the projects key and hides rows whose state is completed. Among
 * siblings, One Step Actions goes last, Zelvo Box just before it, and an entry without ID before
 * those. Other siblings follow the manual order saved in settings, then folders before projects,
 * then the base order. Moves go through only between rows on the same level.
 */
#include "projecttreesortmodel.h"

#include "databasehandler.h"
#include "objectrecord.h"
#include "settings.h"

ProjectTreeSortModel::ProjectTreeSortModel(QObject *parent, DatabaseHandler *store, PredefinedDataHelper *predefined)
    : TreeSortModel(QStringLiteral("projects"), parent), m_store(store), m_predefined(predefined)
{
}

ProjectTreeSortModel::~ProjectTreeSortModel() = default;

void ProjectTreeSortModel::moveItem(int oldIndex, int newIndex)
{
    if (oldIndex == newIndex)
        return;
    const QVariantMap moved = getObjectByIndex(oldIndex).toMap();
    const QVariantMap target = getObjectByIndex(newIndex).toMap();
    // Rows at different depths are not reordered, so dragging a level-1 project onto a level-0 row
    // is ignored.
    if (moved.value(RecordKey::Level).toInt() != target.value(RecordKey::Level).toInt())
        return;
    TreeSortModel::moveItem(oldIndex, newIndex);
}

bool ProjectTreeSortModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    // The whole STATE value is compared with CompletedObjectState, not a single bit of it.
    return recordAt(sourceModel()->index(sourceRow, 0, sourceParent)).value(RecordKey::State).toInt()
        != CompletedObjectState;
}

bool ProjectTreeSortModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    // The built-in IDs change with a synchronisation: read them every time.
    const PredefinedDataHelper *builtIn = m_predefined;
    const QString leftId = recordAt(left).value(RecordKey::Id).toString();
    const QString rightId = recordAt(right).value(RecordKey::Id).toString();
    const QString oneStepActionsId = builtIn->oneStepActionsId();
    // One Step Actions is tested first, so it still sorts after Zelvo Box when the two meet.
    if (leftId == oneStepActionsId)
        return false;
    if (rightId == oneStepActionsId)
        return true;
    const QString zelvoBoxId = builtIn->zelvoBoxId();
    if (leftId == zelvoBoxId)
        return false;
    if (rightId == zelvoBoxId)
        return true;
    // An empty ID, such as No folder's, comes after the ordinary rows but before both built-ins.
    if (leftId.isEmpty())
        return false;
    if (rightId.isEmpty())
        return true;
    return TreeSortModel::lessThan(left, right);
}

bool ProjectTreeSortModel::sameBranchSorting(const QVariantMap &left, const QVariantMap &right) const
{
    // A saved manual position decides before the folder rule, so a project dragged above a folder
    // stays there.
    const int order = manualOrder(left, right);
    if (order != NoDecision)
        return order == LeftFirst;
    const bool leftFolder = left.value(RecordKey::Folder).toBool();
    if (leftFolder != right.value(RecordKey::Folder).toBool())
        return leftFolder;
    return TreeSortModel::sameBranchSorting(left, right);
}

QVariantMap *ProjectTreeSortModel::getObjectById(const QString &id) const
{
    // Records are found in the store, so a row the store does not hold gives null.
    return m_store->getProjectById(id);
}

QHash<QString, int> ProjectTreeSortModel::loadSortHash(const QString &key) const
{
    // Manual positions are kept in settings per key and read through the project-list accessors.
    return settings()->getProjectListSortHash(key);
}

void ProjectTreeSortModel::saveSortHash(const QString &key, const QHash<QString, int> &hash)
{
    settings()->setProjectListSortHash(key, hash);
}
