#pragma once

#include "analyticsmanager.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class SearchHelper;
class SearchSortFilterModel;
class UrlHelper;

// The search overlay's results: the shared search model follows the text
// typed, and is read again after the store changed only once a text is
// typed (nobody sees the rows without one). The list keeps the model while
// the field is empty (it then has no rows), so that its rows are set aside
// for the next text's rather than made anew. A result row shows its name and
// memo with their web addresses linked and the matches marked.
class SearchPageController : public QObject
{
    Q_OBJECT
    // The search model.
    Q_PROPERTY(SearchSortFilterModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString searchString READ searchString WRITE setSearchString NOTIFY searchStringChanged)
    // Told which result row's action left the search.
    Q_PROPERTY(AnalyticsManager *analytics MEMBER m_analytics NOTIFY partsChanged)

public:
    explicit SearchPageController(QObject *parent = nullptr);
    ~SearchPageController() override;

    SearchSortFilterModel *model() const;
    void setModel(SearchSortFilterModel *model);
    QString searchString() const;
    void setSearchString(const QString &searchString);

    // The text as a result row shows it: escaped, its web and e-mail
    // addresses linked, every match of searchString marked. No text (an
    // unset memo) is empty.
    Q_INVOKABLE QString highlighted(const QString &searchString, const QVariant &text) const;
    // Whether the memo holds the search text, in any case: its row unfolds it.
    Q_INVOKABLE static bool memoMatches(const QString &searchString, const QVariant &memo);
    // The store changed: the rows are read again now while a text is typed,
    // else with the next text.
    Q_INVOKABLE void storeChanged();
    // The store was reloaded: the rows of the old file go at once, and a
    // text typed is searched anew.
    Q_INVOKABLE void storeReloaded();
    // A result row's double click leaves the search for the object's place:
    // the search ends (searchLeft()) and the usage event "SEARCH_LIST" names
    // the action; the page then opens the object's section.
    Q_INVOKABLE void leaveSearch(const QString &action);

Q_SIGNALS:
    void modelChanged();
    void searchStringChanged();
    // A text is typed into an empty field: its rows, which come next, are a
    // new list rather than a change of the last one's.
    void listStarting();
    // The field is emptied: the rows go next.
    void listEnding();
    void partsChanged();
    // The window is to end the search.
    void searchLeft();

private:
    void apply();

    QPointer<SearchSortFilterModel> m_model;
    QString m_searchString;
    QPointer<AnalyticsManager> m_analytics;
    // The store changed while no text was typed; a new overlay does not know
    // what changed before it, so its first search reads anew.
    bool m_stale = true;
    SearchHelper *m_highlighter;
    UrlHelper *m_links;
};
