/*
 * Sort and filter proxy for the context tree. Rows find their parents in the store and their
 * manual order in the settings, under the "contexts" key given to the base class. The row with the
 * empty ID sorts after every other row, manual placement decides before the base tree order, and
 * one context can be hidden along with the contexts below it.
 */
#include "contexttreesortmodel.h"

#include "commonalgorithms.h"
#include "databasehandler.h"
#include "objectrecord.h"
#include "settings.h"

ContextTreeSortModel::ContextTreeSortModel(QObject *parent, DatabaseHandler *store)
    : TreeSortModel(QStringLiteral("contexts"), parent), m_store(store)
{
}

ContextTreeSortModel::~ContextTreeSortModel() = default;

QString ContextTreeSortModel::filteredObjectId() const
{
    return m_filteredObjectId;
}

void ContextTreeSortModel::setFilteredObjectId(const QString &id)
{
    if (m_filteredObjectId == id)
        return;
    m_filteredObjectId = id;
    // Rows hidden under the old ID must be checked again, so every row is filtered anew.
    invalidateFilter();
}

bool ContextTreeSortModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QVariantMap record = recordAt(sourceModel()->index(sourceRow, 0, sourceParent));
    // The filtered context itself is hidden here; contexts below it are hidden when the filtered
    // ID is found up their parent chain.
    if (record.value(RecordKey::Id).toString() == m_filteredObjectId)
        return false;
    const auto lookup = [this](const QString &id) { return getObjectById(id); };
    return !CommonAlgorithms::isSelfOrDescendant(m_filteredObjectId, record.value(RecordKey::Parent).toString(),
                                                 lookup);
}

bool ContextTreeSortModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    // The empty-ID row never sorts first, so "No context" stays last; when both rows are empty
    // this returns false.
    if (recordAt(left).value(RecordKey::Id).toString().isEmpty())
        return false;
    if (recordAt(right).value(RecordKey::Id).toString().isEmpty())
        return true;
    return TreeSortModel::lessThan(left, right);
}

bool ContextTreeSortModel::sameBranchSorting(const QVariantMap &left, const QVariantMap &right) const
{
    // A manual order saved for the pair wins; NoDecision falls back to the tree's own order.
    const int order = manualOrder(left, right);
    if (order != NoDecision)
        return order == LeftFirst;
    return TreeSortModel::sameBranchSorting(left, right);
}

QVariantMap *ContextTreeSortModel::getObjectById(const QString &id) const
{
    return m_store->getContextById(id);
}

QHash<QString, int> ContextTreeSortModel::loadSortHash(const QString &key) const
{
    return settings()->getContextListSortHash(key);
}

void ContextTreeSortModel::saveSortHash(const QString &key, const QHash<QString, int> &hash)
{
    settings()->setContextListSortHash(key, hash);
}
