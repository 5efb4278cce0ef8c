/*
 * Tests SearchPageController as it drives a SearchSortFilterModel over a ListModel of every store
 * object. The cases cover text typed before or after the model arrives, the signals that announce
 * a list's start and end, re-reading on storeChanged and storeReloaded, highlighting and memo
 * matching, and leaving the search with a usage event. init renews the StoreFixture with its two
 * tasks and builds m_model before each test; cleanup drops m_model afterwards. RecordingAnalytics
 * writes into a list owned by the test, so usage events and signals can be checked in the order
 * they came.
 */
#include "searchpagecontroller.h"

#include "../domain/storefixture.h"
#include "listmodel.h"
#include "searchsortfiltermodel.h"

#include <QtTest>

// GIVEN the search model over every object of a store holding the tasks
// "Buy milk" and "Call Bob", WHEN the overlay's text and the store change,
// THEN the rows follow the text, and a store change is read while a text is
// typed or with the next one.
namespace {

// The usage reports, noting in order what was asked of them.
class RecordingAnalytics : public AnalyticsManager
{
    Q_OBJECT

public:
    // m_calls points to a list owned by the caller, which must outlive this object; in
    // openInSection it is declared first, so it is destroyed last.
    explicit RecordingAnalytics(QStringList *calls) : m_calls(calls) {}

    // Category and action are joined with a slash, so one list can hold signal names and events
    // together and keep their order.
    void sendEvent(const QString &category, const QString &action) override
    {
        m_calls->append(category + QLatin1Char('/') + action);
    }

private:
    QStringList *m_calls;
};

} // namespace

class TestSearchPageController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void followsTheText();
    void listStartsBeforeTheRowsComeAndEndsBeforeTheyGo();
    void storeChangesAreReadWithAText();
    void reloadDropsTheOldRows();
    void highlighted_data();
    void highlighted();
    void memoMatches_data();
    void memoMatches();
    void openInSection();

private:
    QStringList names() const;

    std::unique_ptr<StoreFixture> m_fixture;
    std::unique_ptr<SearchSortFilterModel> m_model;
};

void TestSearchPageController::initTestCase()
{
    // Test mode makes QStandardPaths resolve to test locations for the whole run.
    QStandardPaths::setTestModeEnabled(true);
}

void TestSearchPageController::init()
{
    StoreFixture::renew(m_fixture);
    // The fixture's result must be non-empty, so a failed creation stops the test here instead of
    // showing up later as missing rows.
    QVERIFY(!StoreFixture::createTask(QStringLiteral("Buy milk"), QString()).isEmpty());
    QVERIFY(!StoreFixture::createTask(QStringLiteral("Call Bob"), QString()).isEmpty());
    DatabaseHandler *store = StoreFixture::store();
    m_model = std::make_unique<SearchSortFilterModel>(nullptr, false, store);
    // The loader lambda captures the store and calls getAllObjects each time it runs, so a later
    // reload sees tasks created after this line.
    m_model->setSourceModel(new ListModel([store] { return store->getAllObjects(); }, m_model.get(), store));
}

void TestSearchPageController::cleanup()
{
    // Dropping the model after each test means the next init builds a new one over the renewed
    // store.
    m_model.reset();
}

// Names are sorted so the comparisons do not depend on the order of the proxy's rows.
QStringList TestSearchPageController::names() const
{
    QStringList names;
    for (int row = 0; row < m_model->rowCount(); ++row)
        names << m_model->getObjectByIndex(row).toMap().value(RecordKey::Name).toString();
    names.sort();
    return names;
}

void TestSearchPageController::followsTheText()
{
    SearchPageController controller;
    controller.setSearchString(QStringLiteral("MILK"));
    // The text typed before the model came is applied to it.
    controller.setModel(m_model.get());
    // Upper-case "MILK" still finds "Buy milk", so matching ignores case.
    QCOMPARE(m_model->searchString(), QStringLiteral("MILK"));
    QCOMPARE(names(), QStringList{QStringLiteral("Buy milk")});
    controller.setSearchString(QStringLiteral("b"));
    // "b" is in both "Buy milk" and "Call Bob", so both rows show.
    QCOMPARE(names(), (QStringList{QStringLiteral("Buy milk"), QStringLiteral("Call Bob")}));
    controller.setSearchString(QString());
    QCOMPARE(m_model->searchString(), QString());
}

// The page hears of a list that starts before the text's rows come into
// the model, and of one that ends before they leave; a text changed while
// one is typed neither starts nor ends one.
void TestSearchPageController::listStartsBeforeTheRowsComeAndEndsBeforeTheyGo()
{
    // As the global search's model: no rows without a text.
    DatabaseHandler *store = StoreFixture::store();
    // Unlike m_model, this model shows no rows while the text is empty, which is what makes the
    // row counts below differ.
    SearchSortFilterModel model(nullptr, false, store);
    model.setFindsNothingWithoutText(true);
    model.setSourceModel(new ListModel([store] { return store->getAllObjects(); }, &model, store));
    SearchPageController controller;
    QStringList seen;
    connect(&controller, &SearchPageController::listStarting, this,
            [&] { seen << QStringLiteral("starting with %1 rows").arg(model.rowCount()); });
    connect(&controller, &SearchPageController::listEnding, this,
            [&] { seen << QStringLiteral("ending with %1 rows").arg(model.rowCount()); });
    // Without a model there is no list.
    controller.setSearchString(QStringLiteral("milk"));
    controller.setSearchString(QString());
    QCOMPARE(seen, QStringList());

    controller.setModel(&model);
    controller.setSearchString(QStringLiteral("milk"));
    controller.setSearchString(QStringLiteral("b"));
    controller.setSearchString(QString());
    controller.setSearchString(QStringLiteral("bob"));
    // Trace: "milk" starts a list while the model is still empty (0 rows); "b" is typed while a
    // text stands, so nothing fires; clearing ends the list while both "b" rows are still there (2
    // rows); "bob" starts a new one at 0 rows.
    QCOMPARE(seen,
             (QStringList{QStringLiteral("starting with 0 rows"), QStringLiteral("ending with 2 rows"),
                          QStringLiteral("starting with 0 rows")}));
    // After "bob" only "Call Bob" is left.
    QCOMPARE(model.rowCount(), 1);
}

void TestSearchPageController::storeChangesAreReadWithAText()
{
    SearchPageController controller;
    controller.setModel(m_model.get());
    controller.setSearchString(QStringLiteral("milk"));
    QVERIFY(!StoreFixture::createTask(QStringLiteral("Milk powder"), QString()).isEmpty());
    // With a text standing, storeChanged re-reads at once, so the new task shows without typing
    // again.
    controller.storeChanged();
    QCOMPARE(names(), (QStringList{QStringLiteral("Buy milk"), QStringLiteral("Milk powder")}));

    // Without a text nobody sees the rows: they are read with the next text.
    controller.setSearchString(QString());
    QVERIFY(!StoreFixture::createTask(QStringLiteral("Milky way"), QString()).isEmpty());
    // This call comes while the text is empty, so the new task shows only after the next text is
    // set.
    controller.storeChanged();
    controller.setSearchString(QStringLiteral("milk"));
    QCOMPARE(names(),
             (QStringList{QStringLiteral("Buy milk"), QStringLiteral("Milk powder"), QStringLiteral("Milky way")}));
}

void TestSearchPageController::reloadDropsTheOldRows()
{
    SearchPageController controller;
    controller.setModel(m_model.get());
    controller.setSearchString(QStringLiteral("milk"));
    QCOMPARE(m_model->rowCount(), 1);
    QVERIFY(!StoreFixture::createTask(QStringLiteral("Milk powder"), QString()).isEmpty());
    // The task created after the last read appears after the reload.
    controller.storeReloaded();
    QCOMPARE(names(), (QStringList{QStringLiteral("Buy milk"), QStringLiteral("Milk powder")}));

    controller.setSearchString(QString());
    // With an empty text the reload leaves no rows at all, not the two tasks from before.
    controller.storeReloaded();
    QCOMPARE(m_model->rowCount(), 0);
}

void TestSearchPageController::highlighted_data()
{
    QTest::addColumn<QString>("searchString");
    QTest::addColumn<QVariant>("text");
    QTest::addColumn<QStringList>("holds");
    QTest::addColumn<QStringList>("lacks");
    QTest::newRow("a match is marked") << "milk" << QVariant(QStringLiteral("Buy milk"))
                                       << QStringList{QStringLiteral("<b>milk</b>"), QStringLiteral("Buy ")}
                                       << QStringList{};
    // The user's own angle brackets must come out escaped, so the text is shown and not
    // interpreted as markup.
    QTest::newRow("the user's markup is shown, not obeyed")
        << "b" << QVariant(QStringLiteral("<i>b</i>")) << QStringList{QStringLiteral("&lt;i&gt;")}
        << QStringList{QStringLiteral("<i>")};
    // The address is wrapped in a link, and the highlight markup must stay out of the href, since
    // it would break the address.
    QTest::newRow("a web address is linked and its text marked")
        << "example" << QVariant(QStringLiteral("see https://example.org"))
        << QStringList{QStringLiteral("<a href=\"https://example.org\">"), QStringLiteral("<b>example</b>")}
        << QStringList{QStringLiteral("href=\"https://<font")};
    // A missing memo gives an empty string, never the word "undefined".
    QTest::newRow("no memo") << "milk" << QVariant() << QStringList{} << QStringList{QStringLiteral("undefined")};
}

void TestSearchPageController::highlighted()
{
    QFETCH(QString, searchString);
    QFETCH(QVariant, text);
    QFETCH(QStringList, holds);
    QFETCH(QStringList, lacks);
    SearchPageController controller;
    const QString shown = controller.highlighted(searchString, text);
    for (const QString &part : holds)
        QVERIFY2(shown.contains(part), qPrintable(shown));
    for (const QString &part : lacks)
        QVERIFY2(!shown.contains(part), qPrintable(shown));
    if (!text.isValid())
        QCOMPARE(shown, QString());
}

void TestSearchPageController::memoMatches_data()
{
    QTest::addColumn<QString>("searchString");
    QTest::addColumn<QVariant>("memo");
    QTest::addColumn<bool>("matches");
    // Case is ignored for Cyrillic too, not only for Latin letters.
    QTest::newRow("in another case") << "MILK" << QVariant(QStringLiteral("fresh milk")) << true;
    QTest::newRow("in Cyrillic, another case")
        << QStringLiteral("МОЛОКО") << QVariant(QStringLiteral("купить молоко")) << true;
    QTest::newRow("not there") << "bread" << QVariant(QStringLiteral("fresh milk")) << false;
    // An empty text never matches, even against a non-empty memo.
    QTest::newRow("no text typed") << "" << QVariant(QStringLiteral("fresh milk")) << false;
    // An invalid memo must not be turned into the text "undefined" and then matched.
    QTest::newRow("no memo") << "undefined" << QVariant() << false;
}

void TestSearchPageController::memoMatches()
{
    QFETCH(QString, searchString);
    QFETCH(QVariant, memo);
    QFETCH(bool, matches);
    QCOMPARE(SearchPageController::memoMatches(searchString, memo), matches);
}

// A result row's double click ends the search, then opens the object in its
// section, then says so in the usage events.
void TestSearchPageController::openInSection()
{
    QStringList calls;
    RecordingAnalytics analytics(&calls);
    SearchPageController controller;
    // The analytics manager is handed over through the "analytics" property rather than a direct
    // setter.
    controller.setProperty("analytics", QVariant::fromValue<AnalyticsManager *>(&analytics));
    connect(&controller, &SearchPageController::searchLeft, this,
            [&calls] { calls.append(QStringLiteral("searchLeft")); });
    controller.leaveSearch(QStringLiteral("OPEN_PROJECT"));
    // The action passed in is sent unchanged under the category SEARCH_LIST, and only after
    // searchLeft has been emitted.
    QCOMPARE(calls, (QStringList{QStringLiteral("searchLeft"), QStringLiteral("SEARCH_LIST/OPEN_PROJECT")}));
}

// Only models and signals are used, so no GUI application object is needed.
QTEST_GUILESS_MAIN(TestSearchPageController)
#include "tst_searchpagecontroller.moc"
