#pragma once

#include <QJSValue>
#include <QObject>
#include <QPointer>

class NavigationHistory;

// What the tool bar's back and forward do for the page shown: walk the
// page's history of places, or, while an article is shown over the page, the
// article's pages; and how far that walk can go, which the buttons show.
// The tool bar and the article view are documents: they are reached by the
// names of their signals and properties.
class PageToolBar : public QObject
{
    Q_OBJECT
    // The window's tool bar: backButtonClicked(), forwardButtonClicked();
    // backButtonEnabled and forwardButtonEnabled are written while active.
    Q_PROPERTY(QObject *bar READ bar WRITE setBar NOTIFY barChanged)
    // The page is shown and its walk steers the buttons.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(NavigationHistory *history READ history WRITE setHistory NOTIFY historyChanged)
    // An article view (canGoBack, canGoForward and its navigator); while set
    // it is walked instead of the history.
    Q_PROPERTY(QObject *article READ article WRITE setArticle NOTIFY articleChanged)
    // What the last back reached: a place, a marker, or undefined for nothing.
    Q_PROPERTY(QJSValue lastBackItem READ lastBackItem NOTIFY lastBackItemChanged)

public:
    explicit PageToolBar(QObject *parent = nullptr);

    QObject *bar() const;
    void setBar(QObject *bar);
    bool active() const;
    void setActive(bool active);
    NavigationHistory *history() const;
    void setHistory(NavigationHistory *history);
    QObject *article() const;
    void setArticle(QObject *article);
    QJSValue lastBackItem() const;

public Q_SLOTS:
    // Writes the buttons' state now (while active).
    void refresh();

Q_SIGNALS:
    void barChanged();
    void activeChanged();
    void historyChanged();
    void articleChanged();
    void lastBackItemChanged();
    // Back or forward reached a place of the page's history.
    void placeChosen(const QJSValue &place);
    // Back reached the marker of the section the user came from.
    void markerChosen(const QString &marker);
    // Back from the first article: the article is to close.
    void articleLeft();

private Q_SLOTS:
    void onBackClicked();
    void onForwardClicked();

private:
    QObject *navigator() const;

    QPointer<QObject> m_bar;
    bool m_active = false;
    QPointer<NavigationHistory> m_history;
    QPointer<QObject> m_article;
    QJSValue m_lastBackItem;
};
