#pragma once

#include "databasehandler.h"
#include "treesortmodel.h"

// The context tree: "No context" (the entry with an empty ID) stays last, the
// user's order lives in "contexts_sort_hash", and one context can be hidden
// with everything below it (the context being edited, in a parent picker).
class ContextTreeSortModel : public TreeSortModel
{
public:
    // Rows find their parents in store.
    explicit ContextTreeSortModel(QObject *parent = nullptr, DatabaseHandler *store = DatabaseHandler::instance());
    ~ContextTreeSortModel() override;

    QString filteredObjectId() const;
    void setFilteredObjectId(const QString &id);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
    bool sameBranchSorting(const QVariantMap &left, const QVariantMap &right) const override;
    QVariantMap *getObjectById(const QString &id) const override;
    QHash<QString, int> loadSortHash(const QString &key) const override;
    void saveSortHash(const QString &key, const QHash<QString, int> &hash) override;

private:
    QString m_filteredObjectId;
    DatabaseHandler *m_store;
};
