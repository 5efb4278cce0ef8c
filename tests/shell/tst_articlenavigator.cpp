/*
 * Drives an ArticleNavigator without a real web view. The tests set its status numbers and
 * readiness through properties, call loadChanged as the view would, and watch the signals it emits
 * with QSignalSpy. A recorder registered as the desktop handler for http and https catches browser
 * hand-offs, so no browser starts and each test sees exactly which addresses left the view.
 * makeReady must run before any step, and pagesCount and historyActionActivated then show which
 * loads counted as articles the user opened.
 */
#include "articlenavigator.h"

#include <QDesktopServices>
#include <QSignalSpy>
#include <QtTest>

// Records the addresses handed to the desktop's browser.
class BrowserRecorder : public QObject
{
    Q_OBJECT

public:
    // Collects, in order, every address passed to open; init and cleanup empty it, so each test
    // sees only its own hand-offs.
    QList<QUrl> opened;

public Q_SLOTS:
    // QDesktopServices invokes this by name as a slot, so it must stay a slot taking a const QUrl
    // reference.
    void open(const QUrl &url) { opened << url; }
};

// GIVEN the articles in a folder and a view that reports its loads with its
// own status numbers, WHEN the user opens articles, follows links inside
// them and steps back and forward, THEN the view is asked to load, stop or
// step, and the articles the user opened are counted.
class TestArticleNavigator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void firstAddressWaitsForTheRestingPage_data();
    void firstAddressWaitsForTheRestingPage();
    void linksInsideAnArticle_data();
    void linksInsideAnArticle();
    void ownStepsAreNotCounted();
    void toolBarSteps_data();
    void toolBarSteps();
    void rest_data();
    void rest();

private:
    static QString article(const QString &name);
    static QString resting();
    void makeReady(ArticleNavigator &navigator, bool canGoBack = true);

    // Lives as long as the test object, since the handlers set in initTestCase keep pointing at it
    // for the whole run.
    BrowserRecorder m_browser;
};

namespace {
// Arbitrary status numbers handed over in makeReady. failed is never handed over, so it stands for
// any status outside the three the navigator knows.
const int started = 10;
const int stopped = 11;
const int succeeded = 12;
const int failed = 13;
// Names a file in the folder, not the folder itself. Articles and the resting page are built by
// appending to it, so method becomes the folder method_en.
const QString resources = QStringLiteral("file:///opt/Zelvora/MethodArticles/method");
} // namespace

QString TestArticleNavigator::article(const QString &name)
{
    return resources + QStringLiteral("_en/light/basics/") + name + QStringLiteral(".html");
}

QString TestArticleNavigator::resting()
{
    return resources + QStringLiteral("_en/fake.html");
}

void TestArticleNavigator::initTestCase()
{
    // Registered once for the whole run, so links in every test land in m_browser instead of a
    // real browser.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_browser, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_browser, "open");
}

void TestArticleNavigator::init()
{
    m_browser.opened.clear();
}

void TestArticleNavigator::cleanup()
{
    m_browser.opened.clear();
}

void TestArticleNavigator::makeReady(ArticleNavigator &navigator, bool canGoBack)
{
    // Status numbers and readiness are set by property name. A misspelled name would add a dynamic
    // property and leave the navigator unset. canGoBack lets rest test a view with no page behind.
    navigator.setResourcesUrl(resources);
    navigator.setRestingUrl(resting());
    navigator.setProperty("startedStatus", started);
    navigator.setProperty("stoppedStatus", stopped);
    navigator.setProperty("succeededStatus", succeeded);
    navigator.setProperty("viewReady", true);
    navigator.setProperty("canGoBack", canGoBack);
}

void TestArticleNavigator::firstAddressWaitsForTheRestingPage_data()
{
    QTest::addColumn<int>("restingStatus");
    QTest::addColumn<QStringList>("loads");
    QTest::newRow("the resting page loaded") << succeeded << QStringList{article(QStringLiteral("contexts"))};
    QTest::newRow("a missing resting page keeps nothing away")
        << failed << QStringList{article(QStringLiteral("contexts"))};
    QTest::newRow("the resting page was stopped") << stopped << QStringList{};
}

void TestArticleNavigator::firstAddressWaitsForTheRestingPage()
{
    QFETCH(int, restingStatus);
    QFETCH(QStringList, loads);

    ArticleNavigator navigator;
    makeReady(navigator);
    // The view is not ready, so neither an empty address nor the resting page itself may ask for
    // the view.
    navigator.setProperty("viewReady", false);
    QSignalSpy wanted(&navigator, &ArticleNavigator::viewWanted);
    QSignalSpy requested(&navigator, &ArticleNavigator::loadRequested);
    navigator.open(QString());
    navigator.open(resting());
    QCOMPARE(wanted.count(), 0);

    // A real article asks for the view once, but loads nothing until the resting page has
    // finished.
    navigator.setUrl(QUrl(article(QStringLiteral("contexts"))));
    QCOMPARE(wanted.count(), 1);
    QCOMPARE(requested.count(), 0);
    navigator.setProperty("viewReady", true);
    navigator.loadChanged(resting(), started);
    // A resting page that succeeded or failed releases the waiting article; only a stopped one
    // drops it, as the rows expect.
    navigator.loadChanged(resting(), restingStatus);
    QStringList asked;
    for (const QList<QVariant> &call : requested)
        asked << call.at(0).toString();
    QCOMPARE(asked, loads);
    // The resting page is never counted; the article is once it loaded.
    QCOMPARE(navigator.pagesCount(), 0);
    navigator.loadChanged(article(QStringLiteral("contexts")), succeeded);
    QCOMPARE(navigator.pagesCount(), 1);
}

void TestArticleNavigator::linksInsideAnArticle_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QList<QUrl>>("opened");
    QTest::newRow("another article is shown and counted")
        << article(QStringLiteral("project")) << true << QList<QUrl>{};
    QTest::newRow("a web page opens in the browser")
        << "https://example.org/a" << false << QList<QUrl>{QUrl(QStringLiteral("https://example.org/a"))};
    QTest::newRow("plain http too") << "http://example.org/" << false
                                    << QList<QUrl>{QUrl(QStringLiteral("http://example.org/"))};
    QTest::newRow("a mail link is refused") << "mailto:a@example.org" << false << QList<QUrl>{};
    QTest::newRow("a script is refused") << "javascript:void(0)" << false << QList<QUrl>{};
    QTest::newRow("a file elsewhere is refused") << "file:///etc/hosts" << false << QList<QUrl>{};
}

void TestArticleNavigator::linksInsideAnArticle()
{
    QFETCH(QString, link);
    QFETCH(bool, shown);
    QFETCH(QList<QUrl>, opened);

    ArticleNavigator navigator;
    makeReady(navigator);
    // One article is already open, so a shown link raises the count to two, and a refused or
    // handed-off one leaves it at one.
    navigator.setPagesCount(1);
    QSignalSpy stops(&navigator, &ArticleNavigator::stopRequested);
    // A link is judged when its load starts: anything not shown is stopped at once, and http and
    // https addresses also reach the recorder.
    navigator.loadChanged(link, started);
    QCOMPARE(stops.count(), shown ? 0 : 1);
    QCOMPARE(m_browser.opened, opened);
    // A stopped load must not count as an opened article.
    navigator.loadChanged(link, shown ? succeeded : stopped);
    QCOMPARE(navigator.pagesCount(), shown ? 2 : 1);
}

void TestArticleNavigator::ownStepsAreNotCounted()
{
    ArticleNavigator navigator;
    makeReady(navigator);
    navigator.setPagesCount(2);
    QSignalSpy backs(&navigator, &ArticleNavigator::goBackRequested);
    QSignalSpy forwards(&navigator, &ArticleNavigator::goForwardRequested);
    // back asks the view to step and marks a step as pending, so the next load is taken as the
    // view's own step, not an article the user opened.
    navigator.back();
    QCOMPARE(backs.count(), 1);
    QVERIFY(navigator.historyActionActivated());
    // A load that did not succeed leaves the step pending.
    navigator.loadChanged(article(QStringLiteral("contexts")), failed);
    QVERIFY(navigator.historyActionActivated());
    // Only a succeeded load ends the pending step, and it leaves the count as it was.
    navigator.loadChanged(article(QStringLiteral("contexts")), succeeded);
    QCOMPARE(navigator.pagesCount(), 2);
    QVERIFY(!navigator.historyActionActivated());
    navigator.forward();
    QCOMPARE(forwards.count(), 1);
    // forward also marks a pending step, so its load is not counted either.
    navigator.loadChanged(article(QStringLiteral("project")), succeeded);
    QCOMPARE(navigator.pagesCount(), 2);

    // Without a view there is nothing to step.
    navigator.setProperty("viewReady", false);
    // With viewReady false, back and forward emit nothing, so the counts from before stay at one
    // each.
    navigator.back();
    navigator.forward();
    QCOMPARE(backs.count(), 1);
    QCOMPARE(forwards.count(), 1);
}

void TestArticleNavigator::toolBarSteps_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("stepped");
    QTest::addColumn<int>("pagesAfter");
    QTest::newRow("three articles: back to the second") << 3 << true << 2;
    QTest::newRow("two articles: back to the first") << 2 << true << 1;
    QTest::newRow("the first article closes") << 1 << false << 1;
    QTest::newRow("nothing open") << 0 << false << 0;
}

void TestArticleNavigator::toolBarSteps()
{
    QFETCH(int, pages);
    QFETCH(bool, stepped);
    QFETCH(int, pagesAfter);

    ArticleNavigator navigator;
    makeReady(navigator);
    navigator.setPagesCount(pages);
    QSignalSpy backs(&navigator, &ArticleNavigator::goBackRequested);
    QSignalSpy forwards(&navigator, &ArticleNavigator::goForwardRequested);
    // stepBack lowers the count itself and asks the view to step only with two articles or more: 3
    // becomes 2. With one or none it returns false and the count stays.
    QCOMPARE(navigator.stepBack(), stepped);
    QCOMPARE(navigator.pagesCount(), pagesAfter);
    QCOMPARE(backs.count(), stepped ? 1 : 0);
    // The step's own load is not counted again.
    if (stepped) {
        navigator.loadChanged(article(QStringLiteral("contexts")), succeeded);
        QCOMPARE(navigator.pagesCount(), pagesAfter);
    }
    // stepForward steps and raises the count even after a refused stepBack, so 1 becomes 2 and 0
    // becomes 1, and it emits exactly one forward request.
    navigator.stepForward();
    QCOMPARE(navigator.pagesCount(), pagesAfter + 1);
    QCOMPARE(forwards.count(), 1);
}

void TestArticleNavigator::rest_data()
{
    QTest::addColumn<bool>("viewReady");
    QTest::addColumn<bool>("canGoBack");
    QTest::addColumn<bool>("loadResting");
    QTest::addColumn<int>("backs");
    QTest::addColumn<int>("loads");
    // Each row gives readiness, whether a page lies behind, and which way to rest, with the
    // expected back steps and loads.
    QTest::newRow("slid out: a step back") << true << true << false << 1 << 0;
    QTest::newRow("slid out with no page behind") << true << false << false << 0 << 0;
    QTest::newRow("the resting page loaded") << true << true << true << 0 << 1;
    QTest::newRow("no view yet") << false << true << true << 0 << 0;
}

void TestArticleNavigator::rest()
{
    QFETCH(bool, viewReady);
    QFETCH(bool, canGoBack);
    QFETCH(bool, loadResting);
    QFETCH(int, backs);
    QFETCH(int, loads);

    ArticleNavigator navigator;
    makeReady(navigator, canGoBack);
    // An open article, three counted pages and a pending step are set up, so the test can see that
    // resting clears all three.
    navigator.setUrl(QUrl(article(QStringLiteral("contexts"))));
    navigator.setPagesCount(3);
    navigator.setHistoryActionActivated(true);
    navigator.setProperty("viewReady", viewReady);
    QSignalSpy backSpy(&navigator, &ArticleNavigator::goBackRequested);
    QSignalSpy loadSpy(&navigator, &ArticleNavigator::loadRequested);
    // showRestingPage loads the resting page when the view is ready, and stepBackToRest steps back
    // only when the view can go back. Without a view neither acts, yet both clear the address, the
    // count and the pending step.
    if (loadResting)
        navigator.showRestingPage();
    else
        navigator.stepBackToRest();
    QCOMPARE(navigator.url(), QUrl());
    QCOMPARE(navigator.pagesCount(), 0);
    QVERIFY(!navigator.historyActionActivated());
    QCOMPARE(backSpy.count(), backs);
    QCOMPARE(loadSpy.count(), loads);
    if (loads > 0)
        QCOMPARE(loadSpy.at(0).at(0).toString(), resting());
    // The same article opens again after the rest.
    navigator.setProperty("viewReady", true);
    // The address was cleared, so setting the same article again is a change, and it must bring
    // exactly one more load.
    navigator.setUrl(QUrl(article(QStringLiteral("contexts"))));
    QCOMPARE(loadSpy.count(), loads + 1);
}

QTEST_MAIN(TestArticleNavigator)
#include "tst_articlenavigator.moc"
