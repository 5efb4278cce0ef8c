/*
 * Drives the tool bar's back and forward buttons for one page. The setters attach the bar, the
 * history and the article view, and each change rewrites the buttons through refresh(). The bar's
 * clicks come back to onBackClicked() and onForwardClicked(). While an article is set, it takes
 * over from the history for both the buttons' state and the clicks. While the page is inactive,
 * nothing is written or walked.
 */
#include "pagetoolbar.h"

#include "articlenavigator.h"
#include "navigationhistory.h"
#include "signalrelay.h"

#include <QVariant>

PageToolBar::PageToolBar(QObject *parent)
    : QObject(parent)
{
}

QObject *PageToolBar::bar() const
{
    return m_bar;
}

void PageToolBar::setBar(QObject *bar)
{
    static const SignalRelay::Routes routes{
        {"backButtonClicked", "onBackClicked()"},
        {"forwardButtonClicked", "onForwardClicked()"},
    };
    // Moves the bar's click routes from the old bar to the new one; when replace answers false,
    // nothing is signalled or refreshed.
    if (!SignalRelay::replace(m_bar, bar, this, routes))
        return;
    Q_EMIT barChanged();
    refresh();
}

bool PageToolBar::active() const
{
    return m_active;
}

void PageToolBar::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    Q_EMIT activeChanged();
    refresh();
}

NavigationHistory *PageToolBar::history() const
{
    return m_history;
}

void PageToolBar::setHistory(NavigationHistory *history)
{
    if (m_history == history)
        return;
    // Drops every connection from the old history to this object, so its changes stop refreshing
    // the buttons.
    if (m_history)
        disconnect(m_history, nullptr, this, nullptr);
    m_history = history;
    if (history)
        connect(history, &NavigationHistory::changed, this, &PageToolBar::refresh);
    Q_EMIT historyChanged();
    refresh();
}

QObject *PageToolBar::article() const
{
    return m_article;
}

void PageToolBar::setArticle(QObject *article)
{
    static const SignalRelay::Routes routes{
        {"canGoBackChanged", "refresh()"},
        {"canGoForwardChanged", "refresh()"},
    };
    if (!SignalRelay::replace(m_article, article, this, routes))
        return;
    Q_EMIT articleChanged();
    refresh();
}

QJSValue PageToolBar::lastBackItem() const
{
    return m_lastBackItem;
}

QObject *PageToolBar::navigator() const
{
    return m_article ? m_article->property("navigator").value<QObject *>() : nullptr;
}

void PageToolBar::refresh()
{
    if (!m_active || !m_bar)
        return;
    bool back = false;
    bool forward = false;
    if (m_article) {
        back = m_article->property("canGoBack").toBool();
        forward = m_article->property("canGoForward").toBool();
    } else if (m_history) {
        // Back needs more than one entry on the back stack: a count of 1 leaves it disabled, and 2
        // enables it.
        back = m_history->backStackCount() > 1;
        forward = m_history->forwardStackCount() > 0;
    }
    m_bar->setProperty("backButtonEnabled", back);
    m_bar->setProperty("forwardButtonEnabled", forward);
}

void PageToolBar::onBackClicked()
{
    if (!m_active)
        return;
    if (m_article) {
        auto *articles = qobject_cast<ArticleNavigator *>(navigator());
        // A stepBack() answering false asks for the article to close; a navigator of any other
        // type makes the click do nothing.
        if (articles && !articles->stepBack())
            Q_EMIT articleLeft();
        return;
    }
    if (!m_history)
        return;
    // lastBackItemChanged is emitted even when the item is undefined; a string goes out as a
    // marker, and any other defined value as a place.
    m_lastBackItem = m_history->lastBackItem();
    Q_EMIT lastBackItemChanged();
    if (m_lastBackItem.isString())
        Q_EMIT markerChosen(m_lastBackItem.toString());
    else if (!m_lastBackItem.isUndefined())
        Q_EMIT placeChosen(m_lastBackItem);
}

void PageToolBar::onForwardClicked()
{
    if (!m_active)
        return;
    if (m_article) {
        if (auto *articles = qobject_cast<ArticleNavigator *>(navigator()))
            articles->stepForward();
        return;
    }
    if (!m_history)
        return;
    const QJSValue place = m_history->lastForwardItem();
    if (!place.isUndefined())
        Q_EMIT placeChosen(place);
}
