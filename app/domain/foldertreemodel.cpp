/*
 * Overrides only the hasChildrenRole answer: a row counts as having children when any child record
 * carries a true Folder field, so rows whose children are all tasks show as leaves.
 */
#include "foldertreemodel.h"

#include "objectrecord.h"

#include <algorithm>

FolderTreeModel::FolderTreeModel(const ItemsFunction &getItems, const ItemByIdFunction &getItemById, QObject *parent,
                                 DatabaseHandler *store)
    : TreeModel(getItems, getItemById, parent, store)
{
}

FolderTreeModel::~FolderTreeModel() = default;

QVariant FolderTreeModel::data(const QModelIndex &index, int role) const
{
    // Any other role, or an index without a tree item, keeps the base answer.
    if (role != hasChildrenRole || !TreeModel::data(index, treeItemRole).isValid())
        return TreeModel::data(index, role);
    const QList<QVariantMap *> children = childRecords(index);
    return std::any_of(children.cbegin(), children.cend(),
                       [](const QVariantMap *child) { return child->value(RecordKey::Folder).toBool(); });
}
