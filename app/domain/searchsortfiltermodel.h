#pragma once

#include "databasehandler.h"
#include "sortmodel.h"

#include <memory>
#include <vector>

class SearchSortFilterModelPrivate;

// The sort model of every list narrowed by typing: the pickers and the global
// search. Rows stay when their name (or, unless namesOnly, their memo)
// contains the search text; they are ordered folders, projects, contexts,
// tasks, then names beginning with the search text first, then by name. The
// user's manual order plays no part.
class SearchSortFilterModel : public SortModel
{
    Q_OBJECT
    Q_PROPERTY(QString searchString READ searchString WRITE setSearchString NOTIFY searchStringChanged)

public:
    // What a row shows: "folder", "project", "task" or "context", told as the
    // rows of the lists tell it (a task without a repeat rule by its ID).
    static constexpr int ObjectKindRole = Qt::UserRole + 32;

    // A row whose ID is a task of store is shown as a task.
    explicit SearchSortFilterModel(QObject *parent = nullptr, bool namesOnly = true,
                                   DatabaseHandler *store = DatabaseHandler::instance());
    ~SearchSortFilterModel() override;

    QString searchString() const;
    void setExcludeCompletedTasks(bool exclude);
    void setExcludeCompletedProjects(bool exclude);
    // Without a search text no row is shown (the global search), instead of
    // every row (the pickers).
    void setFindsNothingWithoutText(bool nothing);

    void setSourceModel(QAbstractItemModel *model) override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

public Q_SLOTS:
    void setSearchString(const QString &str);

Q_SIGNALS:
    void searchStringChanged(QString searchString);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
    void checkHasActiveObjects() override;
    bool takeChangedRows(int first, int last, std::vector<int> *changed) override;
    void rankRows(const std::vector<int> &ranked) override;

private:
    void applySearchString(bool narrower);
    // Sorts the rows again, the rows that change place told as moves, so
    // that each row a view made keeps its record (after a vertical sort's
    // change of layout the views keep their rows where they stand and show
    // other records in them); rows moving by the hundred, as a change of
    // layout after which the views make their rows anew.
    void sortAsMoves();

    std::unique_ptr<SearchSortFilterModelPrivate> d;
};
