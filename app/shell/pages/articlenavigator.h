#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

// The steps of the method articles' view. The web view is made on the first
// address asked for and starts on the blank resting page, so that the first
// article has a page to go back to; the article follows once the resting
// page has loaded. Only our own article files load inside; web links go to
// the desktop's browser and every other address is refused. pagesCount
// counts the articles opened since the view was last put to rest; loads
// caused by its own back and forward steps do not count.
//
// The navigator decides; the document does what its signals ask of the web
// view and reports each load with the view's own status numbers.
class ArticleNavigator : public QObject
{
    Q_OBJECT
    // Setting an address opens it.
    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(int pagesCount READ pagesCount WRITE setPagesCount NOTIFY pagesCountChanged)
    Q_PROPERTY(bool historyActionActivated READ historyActionActivated WRITE setHistoryActionActivated NOTIFY
                   historyActionActivatedChanged)
    // The articles' address (METHOD_RESOURCES_URL), which tells our own files.
    Q_PROPERTY(QString resourcesUrl READ resourcesUrl WRITE setResourcesUrl NOTIFY resourcesUrlChanged)
    Q_PROPERTY(QString restingUrl READ restingUrl WRITE setRestingUrl NOTIFY restingUrlChanged)
    // What the document tells of its web view: whether it is made, whether it
    // can go back and forward, and its load status numbers.
    Q_PROPERTY(bool viewReady MEMBER m_viewReady NOTIFY viewChanged)
    Q_PROPERTY(bool canGoBack MEMBER m_canGoBack READ canGoBack NOTIFY viewChanged)
    Q_PROPERTY(bool canGoForward MEMBER m_canGoForward READ canGoForward NOTIFY viewChanged)
    Q_PROPERTY(int startedStatus MEMBER m_startedStatus NOTIFY viewChanged)
    Q_PROPERTY(int stoppedStatus MEMBER m_stoppedStatus NOTIFY viewChanged)
    Q_PROPERTY(int succeededStatus MEMBER m_succeededStatus NOTIFY viewChanged)

public:
    explicit ArticleNavigator(QObject *parent = nullptr);

    QUrl url() const;
    void setUrl(const QUrl &url);
    int pagesCount() const;
    void setPagesCount(int count);
    bool historyActionActivated() const;
    void setHistoryActionActivated(bool activated);
    QString resourcesUrl() const;
    void setResourcesUrl(const QString &address);
    QString restingUrl() const;
    void setRestingUrl(const QString &address);
    bool canGoBack() const;
    bool canGoForward() const;

    // Shows the address: asks for the view first when there is none yet.
    // Nothing for no address or the resting page.
    Q_INVOKABLE void open(const QString &address);
    // A step of the view's own history, not counted as an article opened.
    Q_INVOKABLE void back();
    Q_INVOKABLE void forward();
    // The tool bar's back over the articles opened: one article less and a
    // step back while another is left behind this one; false when this is
    // the first (the article is to close, pagesCount unchanged).
    Q_INVOKABLE bool stepBack();
    // The tool bar's forward: one article more and a step forward.
    Q_INVOKABLE void stepForward();
    // Put to rest after the view slid out: a step back in its history when
    // there is one.
    Q_INVOKABLE void stepBackToRest();
    // Put to rest by loading the resting page.
    Q_INVOKABLE void showRestingPage();
    // The view's load of address reached status.
    Q_INVOKABLE void loadChanged(const QString &address, int status);

Q_SIGNALS:
    void urlChanged();
    void pagesCountChanged();
    void historyActionActivatedChanged();
    void resourcesUrlChanged();
    void restingUrlChanged();
    void viewChanged();
    // The document makes the web view; it loads the resting page first.
    void viewWanted();
    void loadRequested(const QString &address);
    void stopRequested();
    void goBackRequested();
    void goForwardRequested();

private:
    void rest();

    QUrl m_url;
    int m_pagesCount = 0;
    bool m_historyActionActivated = false;
    QString m_resourcesUrl;
    QString m_restingUrl;
    // The address asked for before the view had loaded its resting page.
    QString m_pendingUrl;
    bool m_viewReady = false;
    bool m_canGoBack = false;
    bool m_canGoForward = false;
    int m_startedStatus = 0;
    int m_stoppedStatus = 1;
    int m_succeededStatus = 2;
};
