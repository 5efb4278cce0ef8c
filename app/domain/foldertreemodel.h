#pragma once

#include "treemodel.h"

// The tree under the folder picker: a row "has children" when one of them is
// a folder, completed or not, since only folders can be picked.
class FolderTreeModel : public TreeModel
{
    Q_OBJECT

public:
    FolderTreeModel(const ItemsFunction &getItems, const ItemByIdFunction &getItemById, QObject *parent = nullptr,
                    DatabaseHandler *store = DatabaseHandler::instance());
    ~FolderTreeModel() override;

    QVariant data(const QModelIndex &index, int role) const override;
};
