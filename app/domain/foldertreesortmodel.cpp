/*
 * Narrows the project tree to folders and hides the one whose ID is m_filteredObjectId, together
 * with every folder under it. Setting that ID re-runs the filter, but only when it differs from
 * the current one.
 */
#include "foldertreesortmodel.h"

#include "commonalgorithms.h"
#include "objectrecord.h"

FolderTreeSortModel::FolderTreeSortModel(QObject *parent, DatabaseHandler *store, PredefinedDataHelper *predefined)
    : ProjectTreeSortModel(parent, store, predefined)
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
    // The hidden folder itself is dropped here. The check below is given the row's parent, with
    // IDs looked up through getObjectById, so folders beneath the hidden one are dropped too.
    if (record.value(RecordKey::Id).toString() == m_filteredObjectId)
        return false;
    const auto lookup = [this](const QString &id) { return getObjectById(id); };
    return !CommonAlgorithms::isSelfOrDescendant(m_filteredObjectId, record.value(RecordKey::Parent).toString(),
                                                 lookup);
}
