/*
 * Turns the document's requests and the web view's load reports into signals. While the view is
 * not ready, open keeps the address in m_pendingUrl and emits viewWanted. loadChanged sends it on
 * once a report for the resting page is neither started nor stopped; with the default numbers 0, 1
 * and 2, that is status 2. loadChanged also vets each starting load and counts succeeded article
 * loads, unless the load was a back or forward step. rest clears the address, the count and that
 * flag.
 */
#include "articlenavigator.h"

#include "articlelinks.h"
#include "logger.h"
#include "urlhelper.h"

#include <utility>

ArticleNavigator::ArticleNavigator(QObject *parent) : QObject(parent)
{
}

QUrl ArticleNavigator::url() const
{
    return m_url;
}

void ArticleNavigator::setUrl(const QUrl &url)
{
    if (m_url == url)
        return;
    m_url = url;
    Q_EMIT urlChanged();
    // The address is stored and opened; open ignores the resting page's address, which is stored
    // but never loaded through here.
    open(url.toString());
}

int ArticleNavigator::pagesCount() const
{
    return m_pagesCount;
}

void ArticleNavigator::setPagesCount(int count)
{
    if (m_pagesCount == count)
        return;
    m_pagesCount = count;
    Q_EMIT pagesCountChanged();
}

bool ArticleNavigator::historyActionActivated() const
{
    return m_historyActionActivated;
}

void ArticleNavigator::setHistoryActionActivated(bool activated)
{
    if (m_historyActionActivated == activated)
        return;
    m_historyActionActivated = activated;
    Q_EMIT historyActionActivatedChanged();
}

QString ArticleNavigator::resourcesUrl() const
{
    return m_resourcesUrl;
}

void ArticleNavigator::setResourcesUrl(const QString &address)
{
    if (m_resourcesUrl == address)
        return;
    m_resourcesUrl = address;
    Q_EMIT resourcesUrlChanged();
}

QString ArticleNavigator::restingUrl() const
{
    return m_restingUrl;
}

void ArticleNavigator::setRestingUrl(const QString &address)
{
    if (m_restingUrl == address)
        return;
    m_restingUrl = address;
    Q_EMIT restingUrlChanged();
}

bool ArticleNavigator::canGoBack() const
{
    return m_canGoBack;
}

bool ArticleNavigator::canGoForward() const
{
    return m_canGoForward;
}

void ArticleNavigator::open(const QString &address)
{
    if (address.isEmpty() || address == m_restingUrl)
        return;
    if (!m_viewReady) {
        m_pendingUrl = address;
        Q_EMIT viewWanted();
        return;
    }
    Q_EMIT loadRequested(address);
}

void ArticleNavigator::back()
{
    if (!m_viewReady)
        return;
    // The flag marks the next succeeded load as this step's own, so loadChanged clears it instead
    // of counting an article.
    setHistoryActionActivated(true);
    Q_EMIT goBackRequested();
}

void ArticleNavigator::forward()
{
    if (!m_viewReady)
        return;
    setHistoryActionActivated(true);
    Q_EMIT goForwardRequested();
}

bool ArticleNavigator::stepBack()
{
    // With pagesCount 1 only the resting page lies behind, so nothing moves; with 3 the count
    // becomes 2 and the view steps back.
    if (m_pagesCount <= 1)
        return false;
    setPagesCount(m_pagesCount - 1);
    back();
    return true;
}

void ArticleNavigator::stepForward()
{
    setPagesCount(m_pagesCount + 1);
    forward();
}

void ArticleNavigator::stepBackToRest()
{
    rest();
    if (m_viewReady && m_canGoBack)
        Q_EMIT goBackRequested();
}

void ArticleNavigator::showRestingPage()
{
    rest();
    if (m_viewReady)
        Q_EMIT loadRequested(m_restingUrl);
}

void ArticleNavigator::loadChanged(const QString &address, int status)
{
    // A starting load is vetted against resourcesUrl: Load lets it go on, and anything else is
    // stopped before it is opened in the browser or logged as refused.
    if (status == m_startedStatus) {
        const ArticleLinks::Action action = ArticleLinks::linkAction(address, m_resourcesUrl);
        if (action == ArticleLinks::Load)
            return;
        Q_EMIT stopRequested();
        if (action == ArticleLinks::OpenOutside)
            UrlHelper::openInBrowser(QUrl(address));
        else
            QLOG_WARN() << "Refused to open an address in the article view:" << address;
        return;
    }
    if (address == m_restingUrl) {
        // A missing resting page must not keep the article away.
        if (!m_pendingUrl.isEmpty() && status != m_stoppedStatus)
            Q_EMIT loadRequested(std::exchange(m_pendingUrl, QString()));
        return;
    }
    // Only succeeded article loads count; a load with any other status leaves pagesCount and the
    // flag as they are.
    if (status != m_succeededStatus)
        return;
    if (m_historyActionActivated)
        setHistoryActionActivated(false);
    else
        setPagesCount(m_pagesCount + 1);
}

void ArticleNavigator::rest()
{
    if (!m_url.isEmpty()) {
        m_url.clear();
        Q_EMIT urlChanged();
    }
    setPagesCount(0);
    setHistoryActionActivated(false);
}
