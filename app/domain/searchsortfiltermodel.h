#pragma once

#include "sortmodel.h"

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
    explicit SearchSortFilterModel(QObject *parent = nullptr, bool namesOnly = true);
    ~SearchSortFilterModel() override;

    QString searchString() const;
    void setExcludeCompletedTasks(bool exclude);
    void setExcludeCompletedProjects(bool exclude);

public Q_SLOTS:
    void setSearchString(const QString &str);

Q_SIGNALS:
    void searchStringChanged(QString searchString);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    bool sortByName(const QVariantMap &left, const QVariantMap &right) const;
    bool sortByStateAndName(const QVariantMap &left, const QVariantMap &right) const;

    QString m_searchString;
    bool m_excludeCompletedTasks = false;
    bool m_excludeCompletedProjects = false;
    const bool m_namesOnly;
};
