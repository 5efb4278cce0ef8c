#include "articlenavigator.h"
#include "navigationhistory.h"
#include "pagetoolbar.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// The article's view tells its navigator how far it can step.
void setSteps(ArticleNavigator &article, bool back, bool forward)
{
    QVERIFY(article.setProperty("canGoBack", back));
    QVERIFY(article.setProperty("canGoForward", forward));
}

// A page with its history: nothing selected, then the places 1, 2 and 3.
struct Fixture
{
    Fixture()
    {
        history.push(QJSValue(QJSValue::NullValue));
        for (int place = 1; place <= 3; ++place)
            history.push(QJSValue(place));
        page.setHistory(&history);
        page.setActive(true);
    }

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
        QTest::newRow("back and forward")
            << "bbf" << QStringList{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("2")} << true << true;
        QTest::newRow("forward at the end reaches nothing") << "f" << QStringList{} << true << false;
    }

    void walkingTheHistory()
    {
        QFETCH(QString, steps);
        QFETCH(QStringList, reached);
        QFETCH(bool, back);
        QFETCH(bool, forward);
        Fixture f;
        QVERIFY(f.page.backEnabled());
        QVERIFY(!f.page.forwardEnabled());
        for (const QChar step : steps) {
            if (step == QLatin1Char('b'))
                f.page.backClicked();
            else
                f.page.forwardClicked();
        }
        QStringList heard;
        for (const QList<QVariant> &arguments : qAsConst(f.places))
            heard.append(placeText(arguments.at(0).value<QJSValue>()));
        QCOMPARE(heard, reached);
        QCOMPARE(f.page.backEnabled(), back);
        QCOMPARE(f.page.forwardEnabled(), forward);
        QCOMPARE(f.markers.count(), 0);
    }

    // Reached from another section, back leads there.
    void backToTheSectionTheUserCameFrom()
    {
        Fixture f;
        f.history.push(QJSValue(QStringLiteral("dppage_7")));
        f.history.push(QJSValue(4));
        f.page.backClicked();
        QCOMPARE(f.markers.count(), 1);
        QCOMPARE(f.markers.at(0).at(0).toString(), QStringLiteral("dppage_7"));
        QCOMPARE(f.places.count(), 0);
        QCOMPARE(f.page.lastBackItem().toString(), QStringLiteral("dppage_7"));
    }

    // A page the user does not see does not walk; its steps are told as its
    // history changes, so that it shows them once it is active again.
    void aHiddenPageDoesNotWalk()
    {
        Fixture f;
        QSignalSpy steps(&f.page, &PageToolBar::stepsChanged);
        f.page.setActive(false);
        f.page.backClicked();
        f.page.forwardClicked();
        QCOMPARE(f.places.count(), 0);
        QCOMPARE(f.history.backStackCount(), 4);
        f.history.push(QJSValue(5));
        QCOMPARE(steps.count(), 1);
        QCOMPARE(f.history.backStackCount(), 5);
        f.page.setActive(true);
        f.page.backClicked();
        QCOMPARE(f.places.count(), 1);
    }

    // An article shown over the page: the buttons follow the article's view
    // and walk its pages; back from the first one closes it, and the page's
    // own history stays as it was.
    void walkingAnArticle()
    {
        Fixture f;
        ArticleNavigator article;
        QSignalSpy left(&f.page, &PageToolBar::articleLeft);
        QSignalSpy steps(&f.page, &PageToolBar::stepsChanged);
        article.setPagesCount(2);
        f.page.setArticle(&article);
        QVERIFY(!f.page.backEnabled());
        QVERIFY(!f.page.forwardEnabled());
        setSteps(article, true, false);
        QVERIFY(steps.count() >= 2);
        QVERIFY(f.page.backEnabled());
        QVERIFY(!f.page.forwardEnabled());
        setSteps(article, true, true);
        QVERIFY(f.page.forwardEnabled());
        f.page.backClicked();
        QCOMPARE(article.pagesCount(), 1);
        QCOMPARE(left.count(), 0);
        f.page.forwardClicked();
        QCOMPARE(article.pagesCount(), 2);
        f.page.backClicked();
        f.page.backClicked();
        QCOMPARE(left.count(), 1);
        QCOMPARE(article.pagesCount(), 1);
        QCOMPARE(f.places.count(), 0);
        QCOMPARE(f.history.backStackCount(), 4);
        f.page.setArticle(nullptr);
        QVERIFY(f.page.backEnabled());
        QVERIFY(!f.page.forwardEnabled());
        const int told = steps.count();
        setSteps(article, false, false);
        QCOMPARE(steps.count(), told);
        QVERIFY(f.page.backEnabled());
    }

    // A page without a history (the search overlay) offers no steps.
    void noHistoryNoSteps()
    {
        PageToolBar page;
        page.setActive(true);
        QVERIFY(!page.backEnabled());
        QVERIFY(!page.forwardEnabled());
        QSignalSpy places(&page, &PageToolBar::placeChosen);
        page.backClicked();
        page.forwardClicked();
        QCOMPARE(places.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestPageToolBar)
#include "tst_pagetoolbar.moc"
