#include "contexttreesortmodel.h"

#include "databasehandler.h"
#include "objectrecord.h"
#include "settings.h"

#include <QSet>

ContextTreeSortModel::ContextTreeSortModel(QObject *parent) : TreeSortModel(QStringLiteral("contexts"), parent)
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
    invalidateFilter();
}

bool ContextTreeSortModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QVariantMap record = recordAt(sourceModel()->index(sourceRow, 0, sourceParent));
    if (record.value(RecordKey::Id).toString() == m_filteredObjectId)
        return false;
    QSet<QString> visited;
    QString parentId = record.value(RecordKey::Parent).toString();
    while (!parentId.isEmpty() && !visited.contains(parentId)) {
        if (parentId == m_filteredObjectId)
            return false;
        visited.insert(parentId);
        const QVariantMap *parent = DatabaseHandler::instance()->getContextById(parentId);
        if (!parent)
            break;
        parentId = parent->value(RecordKey::Parent).toString();
    }
    return true;
}

bool ContextTreeSortModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    if (recordAt(left).value(RecordKey::Id).toString().isEmpty())
        return false;
    if (recordAt(right).value(RecordKey::Id).toString().isEmpty())
        return true;
    return TreeSortModel::lessThan(left, right);
}

bool ContextTreeSortModel::sameBranchSorting(const QVariantMap &left, const QVariantMap &right) const
{
    const int order = manualOrder(left, right);
    if (order != NoDecision)
        return order == LeftFirst;
    return TreeSortModel::sameBranchSorting(left, right);
}

QVariantMap *ContextTreeSortModel::getObjectById(const QString &id) const
{
    return DatabaseHandler::instance()->getContextById(id);
}

QHash<QString, int> ContextTreeSortModel::loadSortHash(const QString &key) const
{
    return Settings::instance()->getContextListSortHash(key);
}

void ContextTreeSortModel::saveSortHash(const QString &key, const QHash<QString, int> &hash)
{
    Settings::instance()->setContextListSortHash(key, hash);
}
