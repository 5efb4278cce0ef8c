#include "foldertreesortmodel.h"

#include "databasehandler.h"
#include "objectrecord.h"

#include <QSet>

FolderTreeSortModel::FolderTreeSortModel(QObject *parent) : ProjectTreeSortModel(parent)
{
}

FolderTreeSortModel::~FolderTreeSortModel() = default;

QString FolderTreeSortModel::filteredObjectId() const
{
    return m_filteredObjectId;
}

void FolderTreeSortModel::setFilteredObjectId(const QString &id)
{
    if (m_filteredObjectId == id)
        return;
    m_filteredObjectId = id;
    invalidateFilter();
}

bool FolderTreeSortModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QVariantMap record = recordAt(sourceModel()->index(sourceRow, 0, sourceParent));
    if (!record.value(RecordKey::Folder).toBool())
        return false;
    if (record.value(RecordKey::Id).toString() == m_filteredObjectId)
        return false;
    QSet<QString> visited;
    QString parentId = record.value(RecordKey::Parent).toString();
    while (!parentId.isEmpty() && !visited.contains(parentId)) {
        if (parentId == m_filteredObjectId)
            return false;
        visited.insert(parentId);
        const QVariantMap *parent = DatabaseHandler::instance()->getProjectById(parentId);
        if (!parent)
            break;
        parentId = parent->value(RecordKey::Parent).toString();
    }
    return true;
}
