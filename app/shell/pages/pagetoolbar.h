#pragma once

#include <QJSValue>
#include <QObject>
#include <QPointer>

class ArticleNavigator;
class NavigationHistory;

// What the tool bar's back and forward do for the page shown: walk the
// page's history of places, or, while an article is shown over the page, the
// article's pages; and how far that walk can go, which the buttons show. The
// page's document binds the window's tool bar to it while it is active.
class PageToolBar : public QObject
{
    Q_OBJECT
    // The page is shown and its walk steers the buttons.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(NavigationHistory *history READ history WRITE setHistory NOTIFY historyChanged)
    // The navigator of the article shown over the page; while set it is
    // walked instead of the history.
    Q_PROPERTY(ArticleNavigator *article READ article WRITE setArticle NOTIFY articleChanged)
    // How far the walk goes: the tool bar's buttons.
    Q_PROPERTY(bool backEnabled READ backEnabled NOTIFY stepsChanged)
    Q_PROPERTY(bool forwardEnabled READ forwardEnabled NOTIFY stepsChanged)
    // What the last back reached: a place, a marker, or undefined for nothing.
    Q_PROPERTY(QJSValue lastBackItem READ lastBackItem NOTIFY lastBackItemChanged)

public:
    explicit PageToolBar(QObject *parent = nullptr);

    bool active() const;
    void setActive(bool active);
    NavigationHistory *history() const;
    void setHistory(NavigationHistory *history);
    ArticleNavigator *article() const;
    void setArticle(ArticleNavigator *article);
    bool backEnabled() const;
    bool forwardEnabled() const;
    QJSValue lastBackItem() const;

public Q_SLOTS:
    // The tool bar's buttons; nothing while the page is not active.
    void backClicked();
    void forwardClicked();

Q_SIGNALS:
    void activeChanged();
    void historyChanged();
    void articleChanged();
    void stepsChanged();
    void lastBackItemChanged();
    // Back or forward reached a place of the page's history.
    void placeChosen(const QJSValue &place);
    // Back reached the marker of the section the user came from.
    void markerChosen(const QString &marker);
    // Back from the first article: the article is to close.
    void articleLeft();

private:
    QPointer<NavigationHistory> m_history;
    QPointer<ArticleNavigator> m_article;
    bool m_active = false;
    QJSValue m_lastBackItem;
};
