/*
 * Steers the page's back and forward buttons: while an article navigator is set, both step through
 * it, otherwise through the navigation history. Either setter connects the new source's change
 * signal to stepsChanged, so the enabled states are read again. Clicks do nothing until the page
 * is active.
 */
#include "pagetoolbar.h"

#include "articlenavigator.h"
#include "heldservice.h"
#include "navigationhistory.h"

PageToolBar::PageToolBar(QObject *parent) : QObject(parent)
{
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
}

NavigationHistory *PageToolBar::history() const
{
    return m_history;
}

void PageToolBar::setHistory(NavigationHistory *history)
{
    // A false result from replaceHeldService ends the call with nothing connected or emitted.
    if (!replaceHeldService(m_history, history, this))
        return;
    if (history)
        connect(history, &NavigationHistory::changed, this, &PageToolBar::stepsChanged);
    Q_EMIT historyChanged();
    Q_EMIT stepsChanged();
}

ArticleNavigator *PageToolBar::article() const
{
    return m_article;
}

void PageToolBar::setArticle(ArticleNavigator *article)
{
    if (!replaceHeldService(m_article, article, this))
        return;
    if (article)
        connect(article, &ArticleNavigator::viewChanged, this, &PageToolBar::stepsChanged);
    Q_EMIT articleChanged();
    Q_EMIT stepsChanged();
}

bool PageToolBar::backEnabled() const
{
    if (m_article)
        return m_article->canGoBack();
    // Back needs more than one entry on the back stack: a count of 1 disables it.
    return m_history && m_history->backStackCount() > 1;
}

bool PageToolBar::forwardEnabled() const
{
    if (m_article)
        return m_article->canGoForward();
    return m_history && m_history->forwardStackCount() > 0;
}

QJSValue PageToolBar::lastBackItem() const
{
    return m_lastBackItem;
}

void PageToolBar::backClicked()
{
    if (!m_active)
        return;
    if (m_article) {
        // False from stepBack means the article had no earlier page, so the page is asked to close
        // it.
        if (!m_article->stepBack())
            Q_EMIT articleLeft();
        return;
    }
    if (!m_history)
        return;
    m_lastBackItem = m_history->lastBackItem();
    Q_EMIT lastBackItemChanged();
    // A string is a section marker and any other defined value is a place; undefined emits
    // neither.
    if (m_lastBackItem.isString())
        Q_EMIT markerChosen(m_lastBackItem.toString());
    else if (!m_lastBackItem.isUndefined())
        Q_EMIT placeChosen(m_lastBackItem);
}

void PageToolBar::forwardClicked()
{
    if (!m_active)
        return;
    if (m_article) {
        m_article->stepForward();
        return;
    }
    if (!m_history)
        return;
    const QJSValue place = m_history->lastForwardItem();
    if (!place.isUndefined())
        Q_EMIT placeChosen(place);
}
