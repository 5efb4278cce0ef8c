/*
 * Tests ListModel, a list model filled by a fetch function that returns QVariantMap pointers. Its
 * update() runs the fetch again and reconciles the result with the current rows, announcing only
 * removals, insertions and data changes. Most tests name records by letters, build fetches from
 * strings through a lambda that captures a string by reference, and compare row order with
 * rowIds(). QAbstractItemModelTester checks model invariants on every signal, and QSignalSpy
 * records what was announced. Records the test owns go into m_records and are freed by cleanup()
 * after each run. The database tests connect the singleton store to a template copy inside the
 * temporary directory.
 */
#include "databasehandler.h"
#include "listmodel.h"
#include "objectrecord.h"
#include "predefineddatahelper.h"
#include "repeatedtaskhelper.h"
#include "testsupport.h"

#include <QAbstractItemModelTester>
#include <QSharedPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Registering these types lets QVariant::fromValue hold a QSharedPointer<int> and lets a QTest
// data column hold std::vector<int>.
Q_DECLARE_METATYPE(QSharedPointer<int>)
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// A record whose release can be watched: the map holds the only strong
// reference to a marker, so the weak one goes null when the map is freed.
QVariantMap *trackedRecord(const QString &id, QWeakPointer<int> *marker, bool occurrence)
{
    // Once the function returns, the map's entry is the only strong reference, so the marker stays
    // non-null exactly as long as the map lives.
    auto strong = QSharedPointer<int>::create(0);
    *marker = strong;
    auto *record = new QVariantMap{{RecordKey::Id, id},
                                   {RecordKey::Name, id},
                                   {QStringLiteral("MARKER"), QVariant::fromValue(strong)}};
    // Records flagged Repeated are the ones the tests below expect the model to free; unflagged
    // ones stay owned by the caller.
    if (occurrence)
        record->insert(RecordKey::Repeated, true);
    return record;
}

// Reads the Id out of each row's listItemRole map, so a row order can be compared with a letter
// string after join().
QStringList rowIds(const QAbstractItemModel &model)
{
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << model.index(row, 0).data(ListModel::listItemRole).toMap().value(RecordKey::Id).toString();
    return ids;
}

} // namespace

class TestListModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void update_data();
    void update();
    void updatesInSequence_data();
    void updatesInSequence();
    void rolesAndData();
    void clear();
    void arrangeRows_data();
    void arrangeRows();
    void repeatOccurrencesAreFreed();
    void updateFromInsideTheFetchIsDeferred();
    void storeSignalDuringUpdate();
    void databaseReloadMovesRowsToNewRecords();

private:
    // Records allocated by a test function, deleted in cleanup() after each run; every model is
    // local to its test and is gone by then.
    QList<QVariantMap *> m_records;
    // Holds the database copies and reminders.ini; checked once in initTestCase and shared by
    // every test.
    QTemporaryDir m_dir;
};

void TestListModel::initTestCase()
{
    // Test mode sends QStandardPaths lookups to test locations rather than the user's own.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
}

void TestListModel::cleanup()
{
    // Qt Test calls cleanup() after each data row as well, so records never leak from one row into
    // the next.
    qDeleteAll(m_records);
    m_records.clear();
}

// Worked example for "abcd" to "edbf": survivors b and d keep their old relative order at rows 0
// and 1; c at row 2 leaves before a at row 0, bottom first, so the earlier index stays valid; e
// and f are appended as 2-3; and 0-1 is announced as changed.
void TestListModel::update_data()
{
    // Rows are named by letters; "-" in a fetch stands for a null pointer.
    // Announced row ranges are written "first-last", in the order they came.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("expectedRows");
    QTest::addColumn<QStringList>("removed");
    QTest::addColumn<QStringList>("inserted");
    QTest::addColumn<QStringList>("changed");

    QTest::newRow("same records in another order keep their rows")
        << QStringLiteral("abc") << QStringLiteral("cab") << QStringLiteral("abc") << QStringList{} << QStringList{}
        << QStringList{QStringLiteral("0-2")};
    // Nulls are skipped and the second b is ignored, so "a" survives at row 0 as a change and b is
    // inserted at row 1.
    QTest::newRow("duplicates and nulls in the fetch show each record once")
        << QStringLiteral("a") << QStringLiteral("a-bb-a") << QStringLiteral("ab") << QStringList{}
        << QStringList{QStringLiteral("1-1")} << QStringList{QStringLiteral("0-0")};
    QTest::newRow("an empty fetch removes all rows at once")
        << QStringLiteral("abc") << QStringLiteral("") << QStringLiteral("") << QStringList{QStringLiteral("0-2")}
        << QStringList{} << QStringList{};
    QTest::newRow("survivors keep their order, new rows follow in fetch order")
        << QStringLiteral("abcd") << QStringLiteral("edbf") << QStringLiteral("bdef")
        << QStringList{QStringLiteral("2-2"), QStringLiteral("0-0")} << QStringList{QStringLiteral("2-3")}
        << QStringList{QStringLiteral("0-1")};
    // Dropped rows a,b (0-1) and d,e (3-4) form two runs, removed as 3-4 then 0-1; survivors c and
    // f keep their old order "cf", not the fetch's "fc".
    QTest::newRow("neighbouring dropped rows leave together, the last run first")
        << QStringLiteral("abcdef") << QStringLiteral("fc") << QStringLiteral("cf")
        << QStringList{QStringLiteral("3-4"), QStringLiteral("0-1")} << QStringList{}
        << QStringList{QStringLiteral("0-1")};
    QTest::newRow("every record new") << QStringLiteral("ab") << QStringLiteral("dc") << QStringLiteral("dc")
                                      << QStringList{QStringLiteral("0-1")} << QStringList{QStringLiteral("0-1")}
                                      << QStringList{};
    QTest::newRow("from no rows") << QStringLiteral("") << QStringLiteral("ba") << QStringLiteral("ba") << QStringList{}
                                  << QStringList{QStringLiteral("0-1")} << QStringList{};
    QTest::newRow("from no rows, duplicates and nulls in the fetch show each record once")
        << QStringLiteral("") << QStringLiteral("-b-aab-") << QStringLiteral("ba") << QStringList{}
        << QStringList{QStringLiteral("0-1")} << QStringList{};
    QTest::newRow("from no rows to none") << QStringLiteral("") << QStringLiteral("--") << QStringLiteral("")
                                          << QStringList{} << QStringList{} << QStringList{};
}

void TestListModel::update()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, expectedRows);
    QFETCH(QStringList, removed);
    QFETCH(QStringList, inserted);
    QFETCH(QStringList, changed);

    QHash<QChar, QVariantMap *> byId;
    for (const QChar id : QStringLiteral("abcdef")) {
        // Each run allocates fresh records a to f with State 0, so pointer identity is what
        // distinguishes them.
        auto *record = new QVariantMap{{RecordKey::Id, QString(id)}, {RecordKey::State, 0}};
        m_records.append(record);
        byId.insert(id, record);
    }
    QString current = before;
    // The fetch reads current at call time, so assigning current before update() decides what the
    // next fetch returns.
    ListModel model([&] {
        QList<QVariantMap *> list;
        for (const QChar id : qAsConst(current))
            list.append(byId.value(id));
        return list;
    });
    // The tester fails the test if any signal the model emits leaves it inconsistent.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(rowIds(model).join(QString()), before);

    // dataChanged carries top-left and bottom-right indices (arguments 0 and 1), while rowsRemoved
    // and rowsInserted carry parent, first and last (arguments 1 and 2).
    const auto ranges = [](const QSignalSpy &spy, int firstArgument) {
        QStringList list;
        for (const QList<QVariant> &args : spy) {
            if (firstArgument == 0)
                list << QStringLiteral("%1-%2")
                            .arg(args.at(0).toModelIndex().row())
                            .arg(args.at(1).toModelIndex().row());
            else
                list << QStringLiteral("%1-%2").arg(args.at(1).toInt()).arg(args.at(2).toInt());
        }
        return list;
    };
    QSignalSpy removedSpy(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy insertedSpy(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changedSpy(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy updated(&model, &ListModel::updated);
    current = after;
    model.update();

    QCOMPARE(rowIds(model).join(QString()), expectedRows);
    QCOMPARE(ranges(removedSpy, 1), removed);
    QCOMPARE(ranges(insertedSpy, 1), inserted);
    QCOMPARE(ranges(changedSpy, 0), changed);
    // An update may use only removal, insertion and change: any move, layout change or reset fails
    // the row.
    QCOMPARE(moved.count() + layout.count() + reset.count(), 0);
    // updated fires once per update() call, even when nothing changed.
    QCOMPARE(updated.count(), 1);
}

void TestListModel::updatesInSequence_data()
{
    // Each step a fetch (records named by letters, "-" a null pointer) or
    // "clear"; rows holds the list after each step.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("the same fetch again") << QStringList{QStringLiteral("abc"), QStringLiteral("abc")}
                                          << QStringList{QStringLiteral("abc"), QStringLiteral("abc")};
    // Dropping b and fetching it again appends b after the survivors, giving "acb"; the repeated
    // fetch then keeps that order.
    QTest::newRow("a record dropped and fetched again")
        << QStringList{QStringLiteral("abc"), QStringLiteral("ac"), QStringLiteral("abc"), QStringLiteral("abc")}
        << QStringList{QStringLiteral("abc"), QStringLiteral("ac"), QStringLiteral("acb"), QStringLiteral("acb")};
    QTest::newRow("the same fetch after a clear")
        << QStringList{QStringLiteral("abc"), QStringLiteral("clear"), QStringLiteral("abc")}
        << QStringList{QStringLiteral("abc"), QString(), QStringLiteral("abc")};
    QTest::newRow("duplicates and nulls fetched again")
        << QStringList{QStringLiteral("a-bb-a"), QStringLiteral("a-bb-a"), QStringLiteral("bab")}
        << QStringList{QStringLiteral("ab"), QStringLiteral("ab"), QStringLiteral("ab")};
    // Reordering the fetch keeps the rows "abc"; dropping a then leaves "bc" in the old relative
    // order.
    QTest::newRow("another order, then the same again")
        << QStringList{QStringLiteral("abc"), QStringLiteral("cba"), QStringLiteral("cba"), QStringLiteral("cb")}
        << QStringList{QStringLiteral("abc"), QStringLiteral("abc"), QStringLiteral("abc"), QStringLiteral("bc")};
}

// A fetch that returns what the last one did keeps every row and announces
// each as changed, whatever came between.
void TestListModel::updatesInSequence()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, rows);

    QHash<QChar, QVariantMap *> byId;
    for (const QChar id : QStringLiteral("abc")) {
        auto *record = new QVariantMap{{RecordKey::Id, QString(id)}};
        m_records.append(record);
        byId.insert(id, record);
    }
    QString current;
    ListModel model([&] {
        QList<QVariantMap *> list;
        for (const QChar id : qAsConst(current))
            list.append(byId.value(id));
        return list;
    });
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (int step = 0; step < steps.size(); ++step) {
        // A step counts as a repeat only if its string equals the previous one, so "abc" after
        // "clear" is not.
        const bool again = step > 0 && steps.at(step) == steps.at(step - 1);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        if (steps.at(step) == QLatin1String("clear")) {
            model.clear();
        } else {
            current = steps.at(step);
            model.update();
        }
        QCOMPARE(rowIds(model).join(QString()), rows.at(step));
        if (again) {
            QCOMPARE(removed.count() + inserted.count(), 0);
            QCOMPARE(changed.count(), 1);
            // A repeat emits a single dataChanged whose bottom-right row is the last row, with
            // nothing removed or inserted.
            QCOMPARE(changed.at(0).at(1).toModelIndex().row(), model.rowCount() - 1);
        }
    }
}

void TestListModel::rolesAndData()
{
    auto *withState = new QVariantMap{{RecordKey::Id, QStringLiteral("a")}, {RecordKey::State, 2}};
    auto *withoutState = new QVariantMap{{RecordKey::Id, QStringLiteral("b")}};
    m_records << withState << withoutState;
    ListModel model([&] { return QList<QVariantMap *>{withState, withoutState}; });
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    // The roles start at Qt::UserRole + 1 (257), and 259, 260 and 264 are absent, so a role hash
    // with any extra or renumbered entry fails.
    QCOMPARE(model.roleNames(),
             (QHash<int, QByteArray>{{257, "listItemRole"},
                                     {258, "stateRole"},
                                     {261, "dueStateRole"},
                                     {262, "startTextRole"},
                                     {263, "dueTextRole"},
                                     {265, "planDayRole"},
                                     {266, "kindRole"}}));
    // listItemRole returns the whole record as a map.
    QCOMPARE(model.index(0).data(257).toMap(), *withState);
    QVERIFY(!model.index(0).data(ListModel::planDayRole).isValid());
    // The kind the list pages choose a row by.
    QCOMPARE(model.index(0).data(ListModel::kindRole).toString(), QStringLiteral("context"));
    QCOMPARE(model.index(0).data(258).toInt(), 2);
    // A record without State still yields a valid state of 0 rather than an invalid variant.
    QVERIFY(model.index(1).data(258).isValid());
    QCOMPARE(model.index(1).data(258).toInt(), 0);
    // The model answers no DisplayRole, so views must read the custom roles.
    QVERIFY(!model.index(0).data(Qt::DisplayRole).isValid());
    QVERIFY(!model.data(QModelIndex(), 257).isValid());
    // An invalid index and a row past the end (row 5 of 2) both yield an invalid QVariant.
    QVERIFY(!model.data(model.index(5), 257).isValid());

    // A copy: changing it leaves the store's record alone.
    QVariantMap copy = model.index(0).data(257).toMap();
    copy.insert(RecordKey::Name, QStringLiteral("changed"));
    QVERIFY(!withState->contains(RecordKey::Name));
}

void TestListModel::clear()
{
    auto *record = new QVariantMap{{RecordKey::Id, QStringLiteral("a")}};
    m_records << record;
    QList<QVariantMap *> fetched{record};
    ListModel model([&] { return fetched; });
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    model.clear();
    QCOMPARE(model.rowCount(), 0);
    // Clearing one row emits exactly one rowsRemoved; clearing an empty list emits none.
    QCOMPARE(removed.count(), 1);
    model.clear();
    QCOMPARE(removed.count(), 1);

    // The fetch function stays: the next update fills the list again.
    model.update();
    QCOMPARE(rowIds(model), QStringList{QStringLiteral("a")});
}

void TestListModel::arrangeRows_data()
{
    // Each entry gives the old row that fills that new position: {2,0,1} yields c,a,b.
    QTest::addColumn<std::vector<int>>("order");
    QTest::addColumn<QStringList>("ids");

    const QStringList asFetched{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    QTest::newRow("every row in a new place")
        << std::vector<int>{2, 0, 1} << QStringList{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")};
    // An order that is incomplete, repeats a row, or names a row outside 0..2 is rejected, leaving
    // the fetch order.
    QTest::newRow("a row missing") << std::vector<int>{2, 0} << asFetched;
    QTest::newRow("a row twice") << std::vector<int>{2, 0, 2} << asFetched;
    QTest::newRow("no such row") << std::vector<int>{2, 0, 3} << asFetched;
    QTest::newRow("a negative row") << std::vector<int>{2, 0, -1} << asFetched;
}

void TestListModel::arrangeRows()
{
    QFETCH(std::vector<int>, order);
    QFETCH(QStringList, ids);

    QList<QVariantMap *> fetched;
    for (const QString &id : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
        fetched << new QVariantMap{{RecordKey::Id, id}};
    m_records << fetched;
    ListModel model([&] { return fetched; });
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The persistent index checks that the model moves held indexes along with their records when
    // it rearranges.
    const QPersistentModelIndex first = model.index(0);
    QSignalSpy layouts(&model, &QAbstractItemModel::layoutChanged);

    model.arrangeRows(order);

    QCOMPARE(rowIds(model), ids);
    // A row held by a view stays with its record.
    QCOMPARE(first.data(ListModel::listItemRole).toMap().value(RecordKey::Id).toString(), QStringLiteral("a"));
    // Only an accepted order emits layoutChanged; every rejected case keeps "a" first and expects
    // none.
    QCOMPARE(layouts.count(), ids.first() == QStringLiteral("a") ? 0 : 1);
    // The next update keeps the rows where they are.
    model.update();
    QCOMPARE(rowIds(model), ids);
}

void TestListModel::repeatOccurrencesAreFreed()
{
    QWeakPointer<int> storeMarker;
    QWeakPointer<int> droppedMarker;
    QWeakPointer<int> keptMarker;
    // stored is unflagged and owned by the test; dropped and kept are flagged and left out of
    // m_records, so only the model can free them.
    QVariantMap *stored = trackedRecord(QStringLiteral("stored"), &storeMarker, false);
    m_records << stored;
    QVariantMap *dropped = trackedRecord(QStringLiteral("dropped"), &droppedMarker, true);
    QVariantMap *kept = trackedRecord(QStringLiteral("kept"), &keptMarker, true);

    QList<QVariantMap *> fetched{stored, dropped, kept};
    auto *model = new ListModel([&] { return fetched; });
    QCOMPARE(model->rowCount(), 3);

    fetched = {kept};
    model->update();
    // The occurrence is freed as soon as an update drops its row, while the row that remains and
    // the store record stay alive.
    QVERIFY(droppedMarker.isNull());
    QVERIFY(!keptMarker.isNull());
    QVERIFY(!storeMarker.isNull());

    // A store record is never freed by the model; occurrences still shown are.
    fetched = {stored, kept};
    model->update();
    // Deleting the model frees the occurrence still shown; the store record survives because the
    // test still owns it.
    delete model;
    QVERIFY(keptMarker.isNull());
    QVERIFY(!storeMarker.isNull());
}

void TestListModel::updateFromInsideTheFetchIsDeferred()
{
    auto *record = new QVariantMap{{RecordKey::Id, QStringLiteral("a")}};
    m_records << record;
    int running = 0;
    int deepest = 0;
    int calls = 0;
    ListModel *model = nullptr;
    // The fetch calls update() on its own model; running and deepest measure whether fetches nest.
    ListModel list([&] {
        ++calls;
        ++running;
        deepest = qMax(deepest, running);
        if (model)
            model->update();
        --running;
        return QList<QVariantMap *>{record};
    });
    // model is still null while the constructor runs its first fetch, so that fetch triggers no
    // nested update.
    model = &list;
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);

    // The constructor already fetched once, so the counters start from zero here.
    calls = 0;
    list.update();
    QCOMPARE(calls, 1);
    // deepest of 1 shows the nested update() did not fetch inside the running one.
    QCOMPARE(deepest, 1);
    QCOMPARE(list.rowCount(), 1);

    // The deferred run happens once the current one has finished.
    model = nullptr;
    // QTRY_COMPARE spins the event loop, which is where the deferred run executes.
    QTRY_COMPARE(calls, 2);
    QCOMPARE(deepest, 1);
    QCOMPARE(list.rowCount(), 1);
}

void TestListModel::storeSignalDuringUpdate()
{
    DatabaseHandler *store = DatabaseHandler::instance();
    // Each database test works on a fresh copy of the template, so writes from one test never
    // reach another.
    const QString path = TestSupport::copyTemplateDatabase(m_dir.path());
    QVERIFY(!path.isEmpty());
    QVERIFY(store->connectDatabase(path));

    // A weekly task on Mondays due on a Wednesday: computing the occurrences
    // repairs its dates, and the store reports that write while the fetch runs.
    const QVariantMap task{{RecordKey::Name, QStringLiteral("Weekly review")},
                           {RecordKey::Parent, PredefinedDataHelper::instance()->zelvoBoxId()},
                           {RecordKey::Period, QStringLiteral("w;1;1")},
                           {RecordKey::Due, QDateTime(QDate(2024, 1, 3), QTime(17, 0), Qt::UTC)},
                           {RecordKey::Start, QDateTime(QDate(2024, 1, 3), QTime(9, 0), Qt::UTC)}};
    QVERIFY(store->createTask(task));

    RepeatedTaskHelper helper(store, m_dir.filePath(QStringLiteral("reminders.ini")));
    // A fixed clock makes the occurrence computation independent of when the test runs.
    helper.setClock(Clock([] { return QDateTime(QDate(2024, 1, 1), QTime(12, 0)); }));
    int fetches = 0;
    int running = 0;
    int deepest = 0;
    ListModel model([&] {
        ++fetches;
        ++running;
        deepest = qMax(deepest, running);
        // The fetch asks the helper for one day's occurrences; computing them may write repaired
        // dates through the store.
        QList<QVariantMap *> occurrences = helper.getRepeatedDayTasks(QDate(2024, 1, 15));
        --running;
        return occurrences;
    });
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Every taskUpdated from the store now calls update(), including one emitted while a fetch is
    // running.
    connect(store, &DatabaseHandler::taskUpdated, &model, &ListModel::update);
    QSignalSpy updates(store, &DatabaseHandler::taskUpdated);
    // Construction already fetched and repaired the task, so the counters are reset before the
    // measured write.
    fetches = 0;
    deepest = 0;

    // Creating the list already repaired the task: force another repair.
    QVariantMap stored = *store->getActiveRepeatedTasks().value(0);
    stored.insert(RecordKey::Due, QDateTime(QDate(2024, 1, 3), QTime(17, 0), Qt::UTC));
    // This write emits taskUpdated, which runs update() directly; its fetch repairs the task again
    // and emits a second taskUpdated.
    QVERIFY(store->updateTask(stored));
    // Our write ran the list's update, whose fetch repaired the task again:
    // that second report arrived inside the fetch and was not run there.
    QCOMPARE(updates.count(), 2);
    QCOMPARE(fetches, 1);
    // One fetch at depth 1: the report that arrived inside the fetch was deferred, not run nested.
    QCOMPARE(deepest, 1);
    QTRY_COMPARE(fetches, 2);
    QCOMPARE(deepest, 1);
    // The deferred fetch finds nothing left to repair, so no third report follows and the loop
    // settles.
    QCOMPARE(updates.count(), 2);

    QCOMPARE(model.rowCount(), 1);
    const QVariantMap occurrence = model.index(0).data(ListModel::listItemRole).toMap();
    // The occurrence is due on the requested day, while the stored task keeps its own repaired due
    // date.
    QCOMPARE(occurrence.value(RecordKey::Due).toDateTime(), QDateTime(QDate(2024, 1, 15), QTime(17, 0), Qt::UTC));
    QCOMPARE(store->getActiveRepeatedTasks().value(0)->value(RecordKey::Due).toDateTime(),
             QDateTime(QDate(2024, 1, 8), QTime(17, 0), Qt::UTC));
    // Disconnecting releases the shared singleton before the next test connects it to another
    // copy.
    store->disconnectDatabase();
}

void TestListModel::databaseReloadMovesRowsToNewRecords()
{
    DatabaseHandler *store = DatabaseHandler::instance();
    const QString path = TestSupport::copyTemplateDatabase(m_dir.path());
    QVERIFY(store->connectDatabase(path));
    const QString inbox = PredefinedDataHelper::instance()->zelvoBoxId();
    QVERIFY(store->createTask({{RecordKey::Name, QStringLiteral("One")}, {RecordKey::Parent, inbox}}));
    QVERIFY(store->createTask({{RecordKey::Name, QStringLiteral("Two")}, {RecordKey::Parent, inbox}}));

    // The fetch captures the store pointer and inbox id by value, so it holds no reference to the
    // test's locals.
    ListModel model([store, inbox] { return store->getProjectTasks(inbox); });
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 2);

    // Reloading replaces the store's records; the model must drop its old pointers rather than
    // read freed memory.
    store->reloadDatabase();
    // Read after the old records were freed: the rows are the new ones.
    QCOMPARE(model.rowCount(), 2);
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.index(row).data(ListModel::listItemRole).toMap().value(RecordKey::Name).toString();
    // Names are sorted because the tests do not fix the row order the fetch gives after a reload.
    names.sort();
    QCOMPARE(names, (QStringList{QStringLiteral("One"), QStringLiteral("Two")}));

    // A disconnect frees the records at once: the rows go with them.
    store->disconnectDatabase();
    // After a disconnect the model has no rows at once, so no row points at a freed record.
    QCOMPARE(model.rowCount(), 0);
}

// The GUI-less main creates a QCoreApplication, whose event loop QTRY_COMPARE needs for the
// deferred runs.
QTEST_GUILESS_MAIN(TestListModel)
#include "tst_listmodel.moc"
