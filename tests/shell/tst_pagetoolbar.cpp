#include "articlenavigator.h"
#include "navigationhistory.h"
#include "pagetoolbar.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// The window's tool bar as the pages steer it.
class ToolBar : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool backButtonEnabled MEMBER backButtonEnabled)
    Q_PROPERTY(bool forwardButtonEnabled MEMBER forwardButtonEnabled)

public:
    bool backButtonEnabled = false;
    bool forwardButtonEnabled = false;

Q_SIGNALS:
    void backButtonClicked();
    void forwardButtonClicked();
};

// An article view: how far its web view can step, and its navigator.
class Article : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY canGoBackChanged)
    Q_PROPERTY(bool canGoForward READ canGoForward NOTIFY canGoForwardChanged)
    Q_PROPERTY(QObject *navigator READ navigatorObject CONSTANT)

public:
    bool canGoBack() const { return back; }
    bool canGoForward() const { return forward; }
    QObject *navigatorObject() { return &navigator; }
    void setSteps(bool canBack, bool canForward)
    {
        back = canBack;
        forward = canForward;
        Q_EMIT canGoBackChanged();
        Q_EMIT canGoForwardChanged();
    }

    ArticleNavigator navigator;
    bool back = false;
    bool forward = false;

Q_SIGNALS:
    void canGoBackChanged();
    void canGoForwardChanged();
};

// A page with its history: nothing selected, then the places 1, 2 and 3.
struct Fixture
{
    Fixture()
    {
        history.push(QJSValue(QJSValue::NullValue));
        for (int place = 1; place <= 3; ++place)
            history.push(QJSValue(place));
        page.setBar(&toolBar);
        page.setHistory(&history);
        page.setActive(true);
    }

    ToolBar toolBar;
    NavigationHistory history;
    PageToolBar page;
    QSignalSpy places{&page, &PageToolBar::placeChosen};
    QSignalSpy markers{&page, &PageToolBar::markerChosen};
};

QString placeText(const QJSValue &place)
{
    return place.isNull() ? QStringLiteral("none") : place.toString();
}

} // namespace

class TestPageToolBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each step reaches a place, and the buttons show how far the history goes.
    void walkingTheHistory_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QStringList>("reached");
        QTest::addColumn<bool>("back");
        QTest::addColumn<bool>("forward");

        QTest::newRow("back once") << "b" << QStringList{QStringLiteral("2")} << true << true;
        QTest::newRow("back to nothing selected")
            << "bbb" << QStringList{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("none")} << false << true;
        QTest::newRow("back at the start reaches nothing")
            << "bbbb" << QStringList{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("none")} << false << true;
        QTest::newRow("back and forward") << "bbf" << QStringList{QStringLiteral("2"), QStringLiteral("1"),
                                                                  QStringLiteral("2")}
                                          << true << true;
        QTest::newRow("forward at the end reaches nothing") << "f" << QStringList{} << true << false;
    }

    void walkingTheHistory()
    {
        QFETCH(QString, steps);
        QFETCH(QStringList, reached);
        QFETCH(bool, back);
        QFETCH(bool, forward);
        Fixture f;
        QVERIFY(f.toolBar.backButtonEnabled);
        QVERIFY(!f.toolBar.forwardButtonEnabled);
        for (const QChar step : steps) {
            if (step == QLatin1Char('b'))
                Q_EMIT f.toolBar.backButtonClicked();
            else
                Q_EMIT f.toolBar.forwardButtonClicked();
        }
        QStringList heard;
        for (const QList<QVariant> &arguments : qAsConst(f.places))
            heard.append(placeText(arguments.at(0).value<QJSValue>()));
        QCOMPARE(heard, reached);
        QCOMPARE(f.toolBar.backButtonEnabled, back);
        QCOMPARE(f.toolBar.forwardButtonEnabled, forward);
        QCOMPARE(f.markers.count(), 0);
    }

    // Reached from another section, back leads there.
    void backToTheSectionTheUserCameFrom()
    {
        Fixture f;
        f.history.push(QJSValue(QStringLiteral("dppage_7")));
        f.history.push(QJSValue(4));
        Q_EMIT f.toolBar.backButtonClicked();
        QCOMPARE(f.markers.count(), 1);
        QCOMPARE(f.markers.at(0).at(0).toString(), QStringLiteral("dppage_7"));
        QCOMPARE(f.places.count(), 0);
        QCOMPARE(f.page.lastBackItem().toString(), QStringLiteral("dppage_7"));
    }

    // A page the user does not see neither hears the buttons nor sets them;
    // shown again, it sets them at once.
    void aHiddenPageLeavesTheButtons()
    {
        Fixture f;
        f.page.setActive(false);
        f.toolBar.backButtonEnabled = false;
        f.toolBar.forwardButtonEnabled = true;
        Q_EMIT f.toolBar.backButtonClicked();
        f.history.push(QJSValue(5));
        QCOMPARE(f.places.count(), 0);
        QCOMPARE(f.history.backStackCount(), 5);
        QVERIFY(!f.toolBar.backButtonEnabled);
        f.page.setActive(true);
        QVERIFY(f.toolBar.backButtonEnabled);
        QVERIFY(!f.toolBar.forwardButtonEnabled);
    }

    // An article shown over the page: the buttons follow the article's view
    // and walk its pages; back from the first one closes it, and the page's
    // own history stays as it was.
    void walkingAnArticle()
    {
        Fixture f;
        Article article;
        QSignalSpy left(&f.page, &PageToolBar::articleLeft);
        article.navigator.setPagesCount(2);
        f.page.setArticle(&article);
        QVERIFY(!f.toolBar.backButtonEnabled);
        article.setSteps(true, false);
        QVERIFY(f.toolBar.backButtonEnabled);
        QVERIFY(!f.toolBar.forwardButtonEnabled);
        Q_EMIT f.toolBar.backButtonClicked();
        QCOMPARE(article.navigator.pagesCount(), 1);
        QCOMPARE(left.count(), 0);
        Q_EMIT f.toolBar.forwardButtonClicked();
        QCOMPARE(article.navigator.pagesCount(), 2);
        Q_EMIT f.toolBar.backButtonClicked();
        Q_EMIT f.toolBar.backButtonClicked();
        QCOMPARE(left.count(), 1);
        QCOMPARE(article.navigator.pagesCount(), 1);
        QCOMPARE(f.places.count(), 0);
        QCOMPARE(f.history.backStackCount(), 4);
        f.page.setArticle(nullptr);
        QVERIFY(f.toolBar.backButtonEnabled);
        article.setSteps(false, false);
        QVERIFY(f.toolBar.backButtonEnabled);
    }

    // A page without a history (the search overlay) offers no steps.
    void noHistoryNoSteps()
    {
        ToolBar toolBar;
        toolBar.backButtonEnabled = true;
        toolBar.forwardButtonEnabled = true;
        PageToolBar page;
        page.setBar(&toolBar);
        page.setActive(true);
        QVERIFY(!toolBar.backButtonEnabled);
        QVERIFY(!toolBar.forwardButtonEnabled);
        QSignalSpy places(&page, &PageToolBar::placeChosen);
        Q_EMIT toolBar.backButtonClicked();
        QCOMPARE(places.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestPageToolBar)
#include "tst_pagetoolbar.moc"
