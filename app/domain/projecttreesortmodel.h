#pragma once

#include "databasehandler.h"
#include "predefineddatahelper.h"
#include "treesortmodel.h"

// The tree of folders and projects: completed objects are hidden, unplaced
// folders stand above unplaced projects, and the entries the store does not
// hold end the list: "No folder" (empty ID), the Zelvo Box, One Step Actions.
// The user's order lives in "projects_sort_hash".
class ProjectTreeSortModel : public TreeSortModel
{
public:
    // Rows find their parents in store; the built-in projects are told by predefined.
    explicit ProjectTreeSortModel(QObject *parent = nullptr, DatabaseHandler *store = DatabaseHandler::instance(),
                                  PredefinedDataHelper *predefined = PredefinedDataHelper::instance());
    ~ProjectTreeSortModel() override;

    // A row can only be dropped onto a row of its own level.
    void moveItem(int oldIndex, int newIndex) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
    bool sameBranchSorting(const QVariantMap &left, const QVariantMap &right) const override;
    QVariantMap *getObjectById(const QString &id) const override;
    QHash<QString, int> loadSortHash(const QString &key) const override;
    void saveSortHash(const QString &key, const QHash<QString, int> &hash) override;

private:
    DatabaseHandler *m_store;
    PredefinedDataHelper *m_predefined;
};
