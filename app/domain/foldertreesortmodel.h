#pragma once

#include "projecttreesortmodel.h"

// The folder picker's tree: folders only, completed ones included, and one
// folder can be hidden with everything below it (the folder being moved).
class FolderTreeSortModel : public ProjectTreeSortModel
{
public:
    explicit FolderTreeSortModel(QObject *parent = nullptr, DatabaseHandler *store = DatabaseHandler::instance(),
                                 PredefinedDataHelper *predefined = PredefinedDataHelper::instance());
    ~FolderTreeSortModel() override;

    QString filteredObjectId() const;
    void setFilteredObjectId(const QString &id);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString m_filteredObjectId;
};
