/*
 * Checks how SortModel orders, filters and re-sorts a ListModel's records. Records are ranked by
 * state, then dates, names and change times, with manual positions saved in Settings under a list
 * type and id, folded sections, hidden completed rows, and row moves after in-place edits. Each
 * test builds a Fixture whose heap-held QVariantMaps feed a ListModel. It gives a SortModel its
 * settings, a model type and the list as source, then compares the IDs the model shows. init()
 * opens a fresh settings file before every test, so no saved order carries over. Edits go through
 * edit() and update(), and freshOrder() builds a new model over the same list as the order a full
 * sort gives.
 */
#include "delegaterows.h"
#include "keptrows.h"
#include "listmodel.h"
#include "objectrecord.h"
#include "settings.h"
#include "settingsfile.h"
#include "sortmodel.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QRandomGenerator>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Builds a UTC date-time on a day of one fixed month at a whole hour, so comparisons never depend
// on the machine's zone; at(5, 9) is 09:00 UTC on day 5, earlier than at(6, 8).
QDateTime at(int day, int hour)
{
    return QDateTime(QDate(2024, 3, day), QTime(hour, 0), Qt::UTC);
}

// The ID doubles as the name, so rows without dates order by ID. Every record shares the change
// time 100, so two records with equal names tie unless a test sets another Timestamp.
QVariantMap task(const QString &id, int state = 0)
{
    return {{RecordKey::Id, id},
            {RecordKey::Name, id},
            {RecordKey::State, state},
            {RecordKey::Period, QStringLiteral("")},
            {RecordKey::Timestamp, 100}};
}

// Tasks "r000", "r001", ... named as their IDs.
QList<QVariantMap> numberedTasks(int count)
{
    QList<QVariantMap> records;
    for (int i = 0; i < count; ++i)
        records << task(QStringLiteral("r%1").arg(i, 3, 10, QLatin1Char('0')));
    return records;
}

// Reads column 0 top to bottom through RecordRole; a row whose record lacks an Id contributes an
// empty string, so the lists stay the same length as the model.
QStringList shownIds(const QAbstractItemModel &model)
{
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << model.index(row, 0).data(SortModel::RecordRole).toMap().value(RecordKey::Id).toString();
    return ids;
}

// Opens the ordering to the test and answers the hooks from the records' "HOOK" key.
class OpenSortModel : public SortModel
{
public:
    using SortModel::lessThan;

protected:
    // Answers the first hook from a "FIRST_HOOK" key, so a test decides the hook's result by
    // giving a record that key.
    int predefinedObjectsSort(const QVariantMap &left, const QVariantMap &right) const override
    {
        return hook(left, right, QStringLiteral("FIRST_HOOK"));
    }
    // Answers the second hook the same way from a "SECOND_HOOK" key.
    int doAdditionalSort(const QVariantMap &left, const QVariantMap &right) const override
    {
        return hook(left, right, QStringLiteral("SECOND_HOOK"));
    }

private:
    // Decides only when exactly one side carries the key; when both or neither do, it returns
    // NoDecision, so the rest of the ordering settles the pair.
    static int hook(const QVariantMap &left, const QVariantMap &right, const QString &key)
    {
        if (left.contains(key) && !right.contains(key))
            return LeftFirst;
        if (right.contains(key) && !left.contains(key))
            return RightFirst;
        return NoDecision;
    }
};

// Records owned by the test, shown through a ListModel.
class Fixture
{
public:
    // Each record is copied onto the heap. The list gets a lambda returning the current pointer
    // list, so records added or taken here reach it at its next update, and edits through record()
    // change what it reports without any signal.
    explicit Fixture(const QList<QVariantMap> &records)
    {
        for (const QVariantMap &record : records)
            m_records.append(new QVariantMap(record));
        list = new ListModel([this] { return m_records; });
    }
    // The list goes first, so it is never left holding pointers to maps already freed; it also
    // holds a lambda capturing this, so it must not outlive the fixture.
    ~Fixture()
    {
        delete list;
        qDeleteAll(m_records);
    }
    // Copying is barred: a copy would free the same maps twice, and the list's lambda would still
    // read the original's records.
    Fixture(const Fixture &) = delete;
    Fixture &operator=(const Fixture &) = delete;

    // The new record shows only once the list is updated.
    void add(const QVariantMap &record) { m_records.append(new QVariantMap(record)); }
    // The record leaves the list's source; the caller frees it once the list has let it go.
    QVariantMap *take(int i) { return m_records.takeAt(i); }
    // Returns the live record, not a copy; writing to it changes the list's data behind its back,
    // which is how tests model the store's in-place edits.
    QVariantMap *record(int i) const { return m_records.at(i); }

    // Public so tests can hand it to models; updateAndDeletion sets it to null once the list was
    // deleted elsewhere, so the destructor's delete does nothing.
    ListModel *list = nullptr;

private:
    // Owned by the fixture and freed in the destructor, except records handed out by take().
    QList<QVariantMap *> m_records;
};

// Changes the fixture's records in place, as the store does, by one step:
// "rename I NAME", "tie I J" (record I takes record J's name; all share one
// change time), "due I DAY", "undue I", "complete I", "reopen I", "add ID",
// "remove I" (the record goes to gone, to be freed once the list let it go).
void edit(Fixture &fixture, const QString &step, QList<QVariantMap *> *gone)
{
    // Words are split on single spaces, so a name given to "rename" cannot contain a space.
    const QStringList words = step.split(QLatin1Char(' '));
    const QString &what = words.at(0);
    // Handled before the index is parsed, because "add" carries a new ID rather than a row index.
    if (what == QLatin1String("add")) {
        fixture.add(task(words.at(1)));
        return;
    }
    const int i = words.at(1).toInt();
    // The record is not freed here: the caller frees everything in gone after the model's update,
    // once the list no longer reads it.
    if (what == QLatin1String("remove")) {
        gone->append(fixture.take(i));
        return;
    }
    QVariantMap *record = fixture.record(i);
    // Each branch edits the record in place; the list only sees the change at its next update.
    if (what == QLatin1String("rename"))
        record->insert(RecordKey::Name, words.at(2));
    else if (what == QLatin1String("tie"))
        record->insert(RecordKey::Name, fixture.record(words.at(2).toInt())->value(RecordKey::Name));
    else if (what == QLatin1String("due"))
        record->insert(RecordKey::Due, at(words.at(2).toInt(), 9));
    else if (what == QLatin1String("undue"))
        record->remove(RecordKey::Due);
    else if (what == QLatin1String("complete"))
        record->insert(RecordKey::State, CompletedObjectState);
    else if (what == QLatin1String("reopen"))
        record->insert(RecordKey::State, DefaultObjectState);
    else
        QTest::qFail(qPrintable(QStringLiteral("unknown step ") + step), __FILE__, __LINE__);
}

// The order a model made now for the list shows, sorting every row at once.
QStringList freshOrder(ListModel *list, Settings *settings, bool hideCompleted)
{
    // A new model carries no memory of earlier sorts, yet reads the same settings under the same
    // list key "p", so its order is the reference a full sort of the current records gives.
    SortModel fresh;
    fresh.setSettings(settings);
    fresh.setModelType(QStringLiteral("project"), QStringLiteral("p"));
    fresh.setExcludeCompletedObjects(hideCompleted);
    fresh.setSourceModel(list);
    return shownIds(fresh);
}

// Counts how often the order and the filter read rows.
class CountingSortModel : public SortModel
{
public:
    // Mutable because lessThan and filterAcceptsRow are const; tests zero both before the change
    // they measure.
    mutable int comparisons = 0;
    mutable int filterings = 0;

protected:
    // Counts every comparison the sort makes, then defers to SortModel's own order.
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override
    {
        ++comparisons;
        return SortModel::lessThan(left, right);
    }
    // Counts every row the filter reads, then defers to SortModel's own filter.
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override
    {
        ++filterings;
        return SortModel::filterAcceptsRow(sourceRow, sourceParent);
    }
};

} // namespace

// QtTest runs each private slot as a test, with the matching _data slot supplying its rows.
class TestSortModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all tests.
    void initTestCase();
    // Runs before every test function and each of its data rows.
    void init();

    void order_data();
    void order();
    void manualOrder_data();
    void manualOrder();
    void orderFollowsTheSource_data();
    void orderFollowsTheSource();
    void sourceOutlivesTheModel();
    void hooks();
    void moveItem_data();
    void moveItem();
    void moveItemSameRowSavesNothing();
    void manualOrderRestoredByNewModel();
    void newObjectStandsAbovePlacedOnes();
    void hiddenCompletedObjects();
    void foldedSectionKeepsOneRow_data();
    void foldedSectionKeepsOneRow();
    void sortedAgainRowsKeepTheirRecords_data();
    void sortedAgainRowsKeepTheirRecords();
    void editsPlaceRowsAsAFullSortWould_data();
    void editsPlaceRowsAsAFullSortWould();
    void randomEditsKeepTheFullSortsOrder_data();
    void randomEditsKeepTheFullSortsOrder();
    void dateTextsLeaveOrderAndFilter_data();
    void dateTextsLeaveOrderAndFilter();
    void orderKeptInMemoryWithoutType();
    void lookups();
    void updateAndDeletion();

private:
    // The lists' manual order lives in a settings file of each test's own.
    std::unique_ptr<SettingsFile> m_settingsFile;
    // Opened from m_settingsFile, so it must be released before that file is replaced.
    std::unique_ptr<Settings> m_settings;
};

void TestSortModel::initTestCase()
{
    // QStandardPaths test mode points the standard locations at test directories, so the run does
    // not touch the user's own files.
    QStandardPaths::setTestModeEnabled(true);
}

void TestSortModel::init()
{
    // Dropping the old Settings first means it is gone before the file it was opened from is
    // destroyed by the next assignment.
    m_settings.reset();
    m_settingsFile = std::make_unique<SettingsFile>();
    // Stops the test if the settings file could not be made, before any model writes to it.
    QVERIFY(m_settingsFile->isValid());
    m_settings = m_settingsFile->open();
}

void TestSortModel::order_data()
{
    // Each row gives two records and which one sorts first; "tie" means neither does.
    QTest::addColumn<QVariantMap>("left");
    QTest::addColumn<QVariantMap>("right");
    // "left", "right" or "tie".
    QTest::addColumn<QString>("first");

    const QVariantMap a = task(QStringLiteral("a"));
    const QVariantMap b = task(QStringLiteral("b"));
    // Takes the record by value and returns the changed copy, so a and b stay as they are and
    // calls can nest.
    auto with = [](QVariantMap record, const QString &key, const QVariant &value) {
        record.insert(key, value);
        return record;
    };

    // The three state rows show the rank state gives by the row names: active before removed,
    // removed before completed, completed before completed-and-removed, whatever the names.
    QTest::newRow("active before removed")
        << task(QStringLiteral("z"), 0) << task(QStringLiteral("a"), 1) << QStringLiteral("left");
    QTest::newRow("removed before completed")
        << task(QStringLiteral("z"), 1) << task(QStringLiteral("a"), 2) << QStringLiteral("left");
    QTest::newRow("completed before completed and removed")
        << task(QStringLiteral("a"), 3) << task(QStringLiteral("z"), 2) << QStringLiteral("right");
    // Any date beats none: b with only a start comes before a although "a" sorts before "b" by
    // name.
    QTest::newRow("only a start sorts before no dates") << with(b, RecordKey::Start, at(5, 9)) << a << "left";
    QTest::newRow("a due sorts before only a start")
        << with(b, RecordKey::Start, at(1, 9)) << with(a, RecordKey::Due, at(20, 9)) << "right";
    // An empty string as due is treated as no due, so the record with a start wins.
    QTest::newRow("an empty date counts as none")
        << with(a, RecordKey::Due, QString()) << with(b, RecordKey::Start, at(5, 9)) << "right";
    QTest::newRow("both due: earlier due first")
        << with(a, RecordKey::Due, at(6, 9)) << with(b, RecordKey::Due, at(5, 9)) << "right";
    // A start on one side does not break equal dues; the names do, so a comes first.
    QTest::newRow("one start, equal dues: by name")
        << with(with(b, RecordKey::Due, at(6, 9)), RecordKey::Start, at(1, 9)) << with(a, RecordKey::Due, at(6, 9))
        << "right";
    // Expected to tie although the change times differ (300 against 100), so with equal dues and
    // names the change time does not decide here.
    QTest::newRow("one start, equal dues and names: tied")
        << with(with(with(task(QStringLiteral("x")), RecordKey::Due, at(6, 9)), RecordKey::Start, at(1, 9)),
                RecordKey::Timestamp, 300)
        << with(with(task(QStringLiteral("y")), RecordKey::Name, QStringLiteral("x")), RecordKey::Due, at(6, 9))
        << QStringLiteral("tie");
    QTest::newRow("equal dues: earlier start first")
        << with(with(a, RecordKey::Due, at(6, 9)), RecordKey::Start, at(3, 9))
        << with(with(b, RecordKey::Due, at(6, 9)), RecordKey::Start, at(2, 9)) << "right";
    // The due is given as seconds since the epoch on day 6 and compared as a moment with a
    // date-time on day 5, so the right side comes first.
    QTest::newRow("stored seconds read as dates")
        << with(a, RecordKey::Due, at(6, 9).toSecsSinceEpoch()) << with(b, RecordKey::Due, at(5, 9)) << "right";
    QTest::newRow("no dates: by name") << b << a << "right";
    // With equal names and no dates, the smaller change time wins: 200 sorts before 300.
    QTest::newRow("equal names: smaller change time first")
        << with(with(task(QStringLiteral("x")), RecordKey::Name, QStringLiteral("same")), RecordKey::Timestamp, 300)
        << with(with(task(QStringLiteral("y")), RecordKey::Name, QStringLiteral("same")), RecordKey::Timestamp, 200)
        << QStringLiteral("right");
    QTest::newRow("a due of 0 counts as none")
        << with(a, RecordKey::Due, 0) << with(b, RecordKey::Start, at(5, 9)) << "right";
    QTest::newRow("start only on both: earlier start first")
        << with(a, RecordKey::Start, at(7, 9)) << with(b, RecordKey::Start, at(6, 9)) << "right";
    QTest::newRow("start only, equal starts: by name")
        << with(b, RecordKey::Start, at(6, 9)) << with(a, RecordKey::Start, at(6, 9)) << "right";
    // The two dues are the same moment in two forms, so they count as equal and the earlier start
    // decides.
    QTest::newRow("equal dues as seconds and as a date-time: by start")
        << with(with(a, RecordKey::Due, at(6, 9).toSecsSinceEpoch()), RecordKey::Start, at(2, 9))
        << with(with(b, RecordKey::Due, at(6, 9)), RecordKey::Start, at(1, 9)) << "right";
    // One millisecond later is enough to lose.
    QTest::newRow("dues a millisecond apart")
        << with(a, RecordKey::Due, at(6, 9).addMSecs(1)) << with(b, RecordKey::Due, at(6, 9)) << "right";
    // Converted to UTC+3 the left due still stands for 09:00 UTC, one hour after the right's 08:00
    // UTC.
    QTest::newRow("a due in another zone's fields: by the moment")
        << with(a, RecordKey::Due, at(6, 9).toOffsetFromUtc(3 * 3600)) << with(b, RecordKey::Due, at(6, 8)) << "right";
    QTest::newRow("equal names and change times: tied")
        << with(task(QStringLiteral("x")), RecordKey::Name, QStringLiteral("same"))
        << with(task(QStringLiteral("y")), RecordKey::Name, QStringLiteral("same")) << "tie";
    // Read as a number, "1700000000" is larger than 999, so the right comes first; compared as
    // text it would sort before "999".
    QTest::newRow("change time stored as text")
        << with(with(task(QStringLiteral("x")), RecordKey::Name, QStringLiteral("same")), RecordKey::Timestamp,
                QStringLiteral("1700000000"))
        << with(with(task(QStringLiteral("y")), RecordKey::Name, QStringLiteral("same")), RecordKey::Timestamp, 999)
        << "right";
    // A record with no State key ranks as an active one, ahead of a completed one.
    QTest::newRow("record without STATE counts as active")
        << QVariantMap{{RecordKey::Name, QStringLiteral("z")}} << task(QStringLiteral("a"), 2) << "left";
}

void TestSortModel::order()
{
    QFETCH(QVariantMap, left);
    QFETCH(QVariantMap, right);
    QFETCH(QString, first);

    // Left is placed at source row 0 and right at row 1.
    Fixture fixture({left, right});
    // No model type is set, so no manual positions take part and only the records decide.
    OpenSortModel model;
    model.setSettings(m_settings.get());
    model.setSourceModel(fixture.list);
    const QModelIndex l = fixture.list->index(0);
    const QModelIndex r = fixture.list->index(1);
    // lessThan is called on the list's own indexes, in both directions; for a tie both calls must
    // return false.
    QCOMPARE(model.lessThan(l, r), first == QStringLiteral("left"));
    QCOMPARE(model.lessThan(r, l), first == QStringLiteral("right"));
}

// Positions from the list's entry in the settings, against the dates and
// names, which would order the rows C B A.
void TestSortModel::manualOrder_data()
{
    QTest::addColumn<QVariantMap>("positions");
    QTest::addColumn<QStringList>("ids");

    // Unplaced, the dues 7, 8 and 9 give C, B, A.
    QTest::newRow("none placed") << QVariantMap()
                                 << QStringList{QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")};
    // Positions 0, 2, 1 override the dues: A, C, B.
    QTest::newRow("all placed") << QVariantMap{{QStringLiteral("A"), 0},
                                               {QStringLiteral("B"), 2},
                                               {QStringLiteral("C"), 1}}
                                << QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("B")};
    // B has no position and is shown above the placed rows, which follow their positions.
    QTest::newRow("unplaced above placed")
        << QVariantMap{{QStringLiteral("A"), 0}, {QStringLiteral("C"), 1}}
        << QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")};
    // A negative position still counts as placed, so C goes below the unplaced B and A, who keep
    // their due order.
    QTest::newRow("a negative position is a position")
        << QVariantMap{{QStringLiteral("C"), -1}}
        << QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")};
    // Equal positions leave the rows in the source list's order.
    QTest::newRow("equal positions: tied, in list order")
        << QVariantMap{{QStringLiteral("A"), 4}, {QStringLiteral("B"), 4}, {QStringLiteral("C"), 4}}
        << QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    // The position for Z, absent from the list, is ignored; B, placed at 0, goes below the
    // unplaced C and A.
    QTest::newRow("a position of an ID not listed")
        << QVariantMap{{QStringLiteral("Z"), 0}, {QStringLiteral("B"), 0}}
        << QStringList{QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")};
}

void TestSortModel::manualOrder()
{
    QFETCH(QVariantMap, positions);
    QFETCH(QStringList, ids);

    // Settings takes ints, so the variant values are converted first.
    QHash<QString, int> hash;
    for (auto it = positions.cbegin(); it != positions.cend(); ++it)
        hash.insert(it.key(), it.value().toInt());
    // Saved under the list id "p" before the model exists, matching the setModelType call below.
    m_settings->setProjectListSortHash(QStringLiteral("p"), hash);
    auto dated = [](const QString &id, int day) {
        QVariantMap record = task(id);
        record.insert(RecordKey::Due, at(day, 9));
        return record;
    };
    Fixture fixture({dated(QStringLiteral("A"), 9), dated(QStringLiteral("B"), 8), dated(QStringLiteral("C"), 7)});
    SortModel model;
    model.setSettings(m_settings.get());
    // The tester is attached before the model gets its type and source, so it checks every signal
    // from then on.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setModelType(QStringLiteral("project"), QStringLiteral("p"));
    model.setSourceModel(fixture.list);
    QCOMPARE(shownIds(model), ids);
}

// The order follows records that changed in place once the list is read
// again, and a manual order saved meanwhile once the list is sorted again.
void TestSortModel::orderFollowsTheSource_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QStringList>("ids");

    // B of A B C, all without dates.
    QTest::newRow("renamed") << RecordKey::Name << QVariant(QStringLiteral("0"))
                             << QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")};
    // A dated row goes before the undated ones.
    QTest::newRow("given a due") << RecordKey::Due << QVariant(at(5, 9))
                                 << QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")};
    // The completed B goes below the active rows and activeObjectCount drops to 2.
    QTest::newRow("completed") << RecordKey::State << QVariant(2)
                               << QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("B")};
    // An empty key means no record changes; a new manual order B, C, A is saved instead.
    QTest::newRow("placed by another model of the list")
        << QString() << QVariant() << QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")};
}

void TestSortModel::orderFollowsTheSource()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(QStringList, ids);

    Fixture fixture({task(QStringLiteral("A")), task(QStringLiteral("B")), task(QStringLiteral("C"))});
    SortModel model;
    model.setSettings(m_settings.get());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setModelType(QStringLiteral("project"), QStringLiteral("p"));
    model.setSourceModel(fixture.list);
    QCOMPARE(shownIds(model), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));

    // Saving positions alone does not move the rows; sort() reads them again.
    if (key.isEmpty()) {
        m_settings->setProjectListSortHash(QStringLiteral("p"),
                                           {{QStringLiteral("B"), 0},
                                            {QStringLiteral("C"), 1},
                                            {QStringLiteral("A"), 2}});
        model.sort();
    } else {
        // The record changes without a signal, and update() makes the list and the model read it
        // again.
        fixture.record(1)->insert(key, value);
        model.update();
    }
    QCOMPARE(shownIds(model), ids);
    QCOMPARE(model.activeObjectCount(), key == RecordKey::State ? 2 : 3);
}

// The model follows its source's changes; once it is gone, the source's
// later changes reach nothing of it (run under AddressSanitizer).
void TestSortModel::sourceOutlivesTheModel()
{
    Fixture fixture({task(QStringLiteral("A")), task(QStringLiteral("B"))});
    {
        SortModel model;
        model.setSettings(m_settings.get());
        model.setSourceModel(fixture.list);
        QCOMPARE(model.rowCount(), 2);
    }
    fixture.add(task(QStringLiteral("C")));
    fixture.list->update();
    QCOMPARE(fixture.list->rowCount(), 3);
}

void TestSortModel::hooks()
{
    // z carries the first hook, y the second, a a due, and "0" both the first hook and state 1.
    QVariantMap hooked = task(QStringLiteral("z"));
    hooked.insert(QStringLiteral("FIRST_HOOK"), true);
    QVariantMap additional = task(QStringLiteral("y"));
    additional.insert(QStringLiteral("SECOND_HOOK"), true);
    QVariantMap dated = task(QStringLiteral("a"));
    dated.insert(RecordKey::Due, at(1, 9));
    QVariantMap removed = task(QStringLiteral("0"), 1);
    removed.insert(QStringLiteral("FIRST_HOOK"), true);

    Fixture fixture({dated, removed, additional, hooked});
    OpenSortModel model;
    model.setSettings(m_settings.get());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setModelType(QStringLiteral("project"), QStringLiteral("hooks"));
    model.setSourceModel(fixture.list);
    // The first hook outranks dates and names but not the state; the second
    // decides before the dates among unplaced rows.
    QCOMPARE(shownIds(model),
             (QStringList{QStringLiteral("z"), QStringLiteral("y"), QStringLiteral("a"), QStringLiteral("0")}));

    // A manual position outranks the second hook but not the first.
    model.moveItem(2, 1);
    QCOMPARE(shownIds(model),
             (QStringList{QStringLiteral("z"), QStringLiteral("a"), QStringLiteral("y"), QStringLiteral("0")}));
}

void TestSortModel::moveItem_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("expectedRows");

    // Taking B from row 1 of A B C D E and putting it at row 3 gives A C D B E.
    QTest::newRow("down: row 1 to 3") << 1 << 3
                                      << QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("D"),
                                                     QStringLiteral("B"), QStringLiteral("E")};
    // Taking D from row 3 and putting it at row 1 gives A D B C E.
    QTest::newRow("up: row 3 to 1") << 3 << 1
                                    << QStringList{QStringLiteral("A"), QStringLiteral("D"), QStringLiteral("B"),
                                                   QStringLiteral("C"), QStringLiteral("E")};
    QTest::newRow("first to last") << 0 << 4
                                   << QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                                                  QStringLiteral("E"), QStringLiteral("A")};
}

void TestSortModel::moveItem()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, expectedRows);

    // The records are scrambled but undated, so the model starts in name order A to E.
    Fixture fixture({task(QStringLiteral("E")), task(QStringLiteral("C")), task(QStringLiteral("A")),
                     task(QStringLiteral("D")), task(QStringLiteral("B"))});
    SortModel model;
    model.setSettings(m_settings.get());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setModelType(QStringLiteral("project"), QStringLiteral("project-1"));
    model.setSourceModel(fixture.list);
    QCOMPARE(shownIds(model),
             (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                          QStringLiteral("E")}));

    model.moveItem(from, to);
    QCOMPARE(shownIds(model), expectedRows);

    // Every visible row is stored at its new place.
    QHash<QString, int> expectedHash;
    for (int i = 0; i < expectedRows.size(); ++i)
        expectedHash.insert(expectedRows.at(i), i);
    QCOMPARE(m_settings->getProjectListSortHash(QStringLiteral("project-1")), expectedHash);
    // Only the project entry is written; the context entry for the same id stays empty, so the
    // model type picks the settings entry.
    QVERIFY(m_settings->getContextListSortHash(QStringLiteral("project-1")).isEmpty());
}

void TestSortModel::moveItemSameRowSavesNothing()
{
    Fixture fixture({task(QStringLiteral("A")), task(QStringLiteral("B")), task(QStringLiteral("C"))});
    SortModel model;
    model.setSettings(m_settings.get());
    model.setModelType(QStringLiteral("context"), QStringLiteral("ctx"));
    model.setSourceModel(fixture.list);
    // Moving a row onto itself changes nothing and writes nothing under the "context" type.
    model.moveItem(2, 2);
    QVERIFY(m_settings->getContextListSortHash(QStringLiteral("ctx")).isEmpty());
    QCOMPARE(shownIds(model), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
}

void TestSortModel::manualOrderRestoredByNewModel()
{
    // The daily plan's list id is the day as text in the format shown.
    const QString day = QDate(2024, 3, 5).toString(QStringLiteral("dd.MM.yyyy"));
    {
        Fixture fixture({task(QStringLiteral("A")), task(QStringLiteral("B")), task(QStringLiteral("C")),
                         task(QStringLiteral("D"))});
        SortModel model;
        model.setSettings(m_settings.get());
        model.setModelType(QStringLiteral("dailyPlan"), day);
        model.setSourceModel(fixture.list);
        // A B C D with row 3 moved to 0 gives D A B C; moving row 3 to 1 then gives D C A B.
        model.moveItem(3, 0);
        model.moveItem(3, 1);
        QCOMPARE(shownIds(model),
                 (QStringList{QStringLiteral("D"), QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")}));
    }
    // The file holds the order: settings read afresh from it see it too.
    Settings reread(m_settingsFile->path(), QStringLiteral("tst_sortmodel"));
    QCOMPARE(reread.getDailyPlanListSortHash(day),
             (QHash<QString, int>{{QStringLiteral("D"), 0},
                                  {QStringLiteral("C"), 1},
                                  {QStringLiteral("A"), 2},
                                  {QStringLiteral("B"), 3}}));

    // A new list and model in a fresh scope, ordered only by what the file holds.
    Fixture fixture(
        {task(QStringLiteral("A")), task(QStringLiteral("B")), task(QStringLiteral("C")), task(QStringLiteral("D"))});
    SortModel model;
    model.setSettings(m_settings.get());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setModelType(QStringLiteral("dailyPlan"), day);
    model.setSourceModel(fixture.list);
    QCOMPARE(shownIds(model),
             (QStringList{QStringLiteral("D"), QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")}));

    // Another day's plan keeps its own order.
    SortModel otherDay;
    otherDay.setSettings(m_settings.get());
    // A different day's id finds no saved positions, so it shows name order.
    otherDay.setModelType(QStringLiteral("dailyPlan"), QDate(2024, 3, 6).toString(QStringLiteral("dd.MM.yyyy")));
    otherDay.setSourceModel(fixture.list);
    QCOMPARE(shownIds(otherDay),
             (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}));

    // sort() picks up what another model of the same list saved meanwhile.
    otherDay.moveItem(0, 3);
    // Created after that save, so it starts from B C D A.
    SortModel sameDay;
    sameDay.setSettings(m_settings.get());
    sameDay.setModelType(QStringLiteral("dailyPlan"), QDate(2024, 3, 6).toString(QStringLiteral("dd.MM.yyyy")));
    sameDay.setSourceModel(fixture.list);
    // Moving row 0 to 1 saves C B D A; sameDay does not follow until it sorts again.
    otherDay.moveItem(0, 1);
    QCOMPARE(shownIds(sameDay),
             (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("A")}));
    sameDay.sort();
    QCOMPARE(shownIds(sameDay), shownIds(otherDay));
}

void TestSortModel::newObjectStandsAbovePlacedOnes()
{
    Fixture fixture({task(QStringLiteral("A")), task(QStringLiteral("B")), task(QStringLiteral("C"))});
    SortModel model;
    model.setSettings(m_settings.get());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setModelType(QStringLiteral("project"), QStringLiteral("p"));
    model.setSourceModel(fixture.list);
    // A B C with row 0 moved to 2 gives B C A, all three placed.
    model.moveItem(0, 2);
    QCOMPARE(shownIds(model), (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")}));

    fixture.add(task(QStringLiteral("Z")));
    // X is given state 2, so it goes below the active rows whatever its place.
    fixture.add(task(QStringLiteral("X"), 2));
    model.update();
    // The unplaced, active Z stands above the placed rows; X stays below them.
    QCOMPARE(shownIds(model),
             (QStringList{QStringLiteral("Z"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A"),
                          QStringLiteral("X")}));
}

void TestSortModel::hiddenCompletedObjects()
{
    // States per record: A 0, B 2, C 0, D 3, E 1.
    Fixture fixture({task(QStringLiteral("A")), task(QStringLiteral("B"), 2), task(QStringLiteral("C")),
                     task(QStringLiteral("D"), 3), task(QStringLiteral("E"), 1)});
    SortModel model;
    model.setSettings(m_settings.get());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The spy counts every activeObjectCount change from before the model is set up.
    QSignalSpy counts(&model, &SortModel::activeObjectCountChanged);
    model.setExcludeCompletedObjects(true);
    model.setModelType(QStringLiteral("project"), QStringLiteral("p"));
    model.setSourceModel(fixture.list);

    // Only B is hidden; A and C are the two active rows, which sets the count to 2 once.
    QCOMPARE(shownIds(model),
             (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("E"), QStringLiteral("D")}));
    QCOMPARE(model.activeObjectCount(), 2);
    QCOMPARE(counts.count(), 1);

    // Hidden rows lose their positions: the whole visible list is written.
    model.moveItem(0, 1);
    QCOMPARE(m_settings->getProjectListSortHash(QStringLiteral("p")),
             (QHash<QString, int>{{QStringLiteral("C"), 0},
                                  {QStringLiteral("A"), 1},
                                  {QStringLiteral("E"), 2},
                                  {QStringLiteral("D"), 3}}));

    // B returns between E and D, in line with the state order of order_data, even though it has no
    // position.
    model.setExcludeCompletedObjects(false);
    QCOMPARE(shownIds(model),
             (QStringList{QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("E"), QStringLiteral("B"),
                          QStringLiteral("D")}));

    // Completing an active row counts at the next update only.
    fixture.record(0)->insert(RecordKey::State, 2);
    QCOMPARE(model.activeObjectCount(), 2);
    model.update();
    QCOMPARE(model.activeObjectCount(), 1);
    QCOMPARE(counts.count(), 2);
    QCOMPARE(counts.last().at(0).toInt(), 1);
    // An update that changes no count emits nothing more.
    model.update();
    QCOMPARE(counts.count(), 2);
}

void TestSortModel::foldedSectionKeepsOneRow_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("folded");

    // A to C are state 0 and D state 2; folding section "0" keeps only A of the first three.
    QTest::newRow("nothing changes") << QString() << QStringList{QStringLiteral("A"), QStringLiteral("D")};
    // A moves to D's section, so B carries the folded section and A shows unfolded with D.
    QTest::newRow("the kept row is completed")
        << QStringLiteral("completed") << QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("D")};
    // With A gone, B takes its place.
    QTest::newRow("the kept row is removed")
        << QStringLiteral("removed") << QStringList{QStringLiteral("B"), QStringLiteral("D")};
    // The new row E falls into the folded section, so A keeps it and E stays hidden.
    QTest::newRow("a row comes into the folded section")
        << QStringLiteral("added") << QStringList{QStringLiteral("A"), QStringLiteral("D")};
}

// A folded section keeps one row, which carries its header; when that row
// leaves the section or the list, another of the section takes its place.
// Unfolded, every row is back.
void TestSortModel::foldedSectionKeepsOneRow()
{
    QFETCH(QString, change);
    QFETCH(QStringList, folded);

    Fixture fixture({task(QStringLiteral("A")), task(QStringLiteral("B")), task(QStringLiteral("C")),
                     task(QStringLiteral("D"), 2)});
    SortModel model;
    model.setSettings(m_settings.get());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setModelType(QStringLiteral("project"), QStringLiteral("p"));
    model.setSourceModel(fixture.list);
    // Sections are told apart by the "stateRole" value, which the folded section's name "0"
    // matches.
    model.setSectionRole(QStringLiteral("stateRole"));
    model.setFoldedSections({QStringLiteral("0")});
    QCOMPARE(shownIds(model), (QStringList{QStringLiteral("A"), QStringLiteral("D")}));

    // Holds a taken record so it is freed only when the test ends, after the model has updated.
    std::unique_ptr<QVariantMap> removed;
    if (change == QLatin1String("completed")) {
        fixture.record(0)->insert(RecordKey::State, 2);
    } else if (change == QLatin1String("removed")) {
        removed.reset(fixture.take(0));
    } else if (change == QLatin1String("added")) {
        fixture.add(task(QStringLiteral("E")));
    }
    model.update();
    QCOMPARE(shownIds(model), folded);

    // A print or export lists every task, folded or not, in the list's order.
    QStringList listed;
    for (const QVariant &task : model.getTaskList())
        listed << task.toMap().value(RecordKey::Id).toString();
    model.setFoldedSections({});
    // Unfolded, the model shows every row the list holds.
    QCOMPARE(model.rowCount(), fixture.list->rowCount());
    QCOMPARE(listed, shownIds(model));
}

// When the list sorts itself again, a persistent index and each row a
// delegate model made keep the record they stood for: a row whose record
// moves goes with it, and none is handed another record (an editor open in
// it would write into that one).
void TestSortModel::sortedAgainRowsKeepTheirRecords_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("hideCompleted");
    QTest::addColumn<QString>("change");

    // Rows named r000, r001, ... without dates, in that order.
    QTest::newRow("last renamed to the top") << 6 << false << QStringLiteral("rename 5 0");
    QTest::newRow("first renamed to the bottom") << 6 << false << QStringLiteral("rename 0 z");
    QTest::newRow("two renamed at once") << 6 << false << QStringLiteral("rename 0 z, rename 4 0");
    QTest::newRow("given a due") << 6 << false << QStringLiteral("due 3");
    QTest::newRow("completed, completed shown") << 6 << false << QStringLiteral("complete 0");
    QTest::newRow("completed, completed hidden") << 6 << true << QStringLiteral("complete 1");
    // The drag steps move a row by hand through moveItem rather than by an edit.
    QTest::newRow("dragged down") << 6 << false << QStringLiteral("drag 0 4");
    QTest::newRow("dragged up") << 6 << false << QStringLiteral("drag 5 1");
    // Saves the shown rows' positions in reverse and calls sort().
    QTest::newRow("placed by another model of the list") << 6 << false << QStringLiteral("reverse");
    QTest::newRow("a long list turned round") << 400 << false << QStringLiteral("reverse");
    QTest::newRow("a long list, one row renamed") << 400 << false << QStringLiteral("rename 399 0");
}

void TestSortModel::sortedAgainRowsKeepTheirRecords()
{
    QFETCH(int, count);
    QFETCH(bool, hideCompleted);
    QFETCH(QString, change);

    Fixture fixture(numberedTasks(count));
    SortModel model;
    model.setSettings(m_settings.get());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setModelType(QStringLiteral("project"), QStringLiteral("p"));
    model.setExcludeCompletedObjects(hideCompleted);
    model.setSourceModel(fixture.list);

    // The delegate model builds its own rows over the model; its ids must track shownIds through
    // every change.
    DelegateRows view(&model);
    QVERIFY2(view.isValid(), qPrintable(view.errorString()));
    const QStringList before = shownIds(model);
    QCOMPARE(view.ids(), before);
    // A persistent index on every row, checked after the change for the record it still points to.
    QList<QPersistentModelIndex> kept;
    for (int row = 0; row < model.rowCount(); ++row)
        kept << QPersistentModelIndex(model.index(row, 0));

    QSignalSpy layouts(&model, &QAbstractItemModel::layoutChanged);
    const QStringList steps = change.split(QStringLiteral(", "));
    // Applies rename, due and complete edits; drag and reverse steps are not matched here and are
    // handled below.
    for (const QString &step : steps) {
        const QStringList words = step.split(QLatin1Char(' '));
        if (words.at(0) == QLatin1String("rename"))
            fixture.record(words.at(1).toInt())->insert(RecordKey::Name, words.at(2));
        else if (words.at(0) == QLatin1String("due"))
            fixture.record(words.at(1).toInt())->insert(RecordKey::Due, at(5, 9));
        else if (words.at(0) == QLatin1String("complete"))
            fixture.record(words.at(1).toInt())->insert(RecordKey::State, CompletedObjectState);
    }
    if (steps.at(0).startsWith(QLatin1String("drag"))) {
        const QStringList words = steps.at(0).split(QLatin1Char(' '));
        model.moveItem(words.at(1).toInt(), words.at(2).toInt());
    } else if (change == QLatin1String("reverse")) {
        // The row shown first gets the last position: with six rows r000 gets 5.
        QHash<QString, int> places;
        for (int i = 0; i < before.size(); ++i)
            places.insert(before.at(i), before.size() - 1 - i);
        m_settings->setProjectListSortHash(QStringLiteral("p"), places);
        model.sort();
    } else {
        model.update();
    }

    const QStringList after = shownIds(model);
    // Checks the case really changes the order, so the test cannot pass without any row moving.
    QVERIFY2(after != before, "the change sorts the list anew");
    // With completed rows hidden, the completed row leaves the list.
    QCOMPARE(after.size(), before.size() - (hideCompleted ? 1 : 0));
    QCOMPARE(view.ids(), after);
    for (int i = 0; i < kept.size(); ++i) {
        const QString id = kept.at(i).data(SortModel::RecordRole).toMap().value(RecordKey::Id).toString();
        // A still-valid index must name the record it had; an invalid one, for a row filtered out,
        // compares its expectation with itself and passes.
        QCOMPARE(kept.at(i).isValid() ? id : before.at(i), before.at(i));
    }
    // Only a list whose rows move by the hundred is laid out anew (its rows made anew).
    QCOMPARE(layouts.count(), count > 200 && change == QLatin1String("reverse") ? 1 : 0);
}

void TestSortModel::editsPlaceRowsAsAFullSortWould_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("hideCompleted");
    QTest::addColumn<QStringList>("placed");
    QTest::addColumn<QString>("edits");
    QTest::addColumn<bool>("keepIndexes");

    // Rows named r000, r001, ... without dates, in that order, one change
    // time for all; the list updates after each group of edits (";"). Each
    // case runs with and without a persistent index on every row.
    const auto add = [](const char *name, int count, bool hideCompleted, const QStringList &placed,
                        const QString &edits) {
        // Each case is added twice, once without and once with persistent indexes on every row.
        QTest::addRow("%s", name) << count << hideCompleted << placed << edits << false;
        QTest::addRow("%s, indexes kept", name) << count << hideCompleted << placed << edits << true;
    };
    const QStringList none;
    add("renamed to the top", 10, false, none, QStringLiteral("rename 7 0"));
    add("renamed to the bottom", 10, false, none, QStringLiteral("rename 0 z"));
    // "r0045" sorts between "r004" and "r005", so row 0 moves into the middle.
    add("renamed to the middle", 10, false, none, QStringLiteral("rename 0 r0045"));
    // "r0031" still sorts between "r003" and "r004", so the row keeps its place.
    add("renamed in place", 10, false, none, QStringLiteral("rename 3 r0031"));
    // r002 takes r006's name; with equal change times the two tie.
    add("tied with a row below", 10, false, none, QStringLiteral("tie 2 6"));
    add("tied with a row above", 10, false, none, QStringLiteral("tie 7 1"));
    add("tied, away and back", 10, false, none,
        QStringLiteral("tie 1 7; rename 7 0; rename 7 r007; rename 1 z; tie 1 7"));
    add("completed, completed shown", 10, false, none, QStringLiteral("complete 2; reopen 2"));
    add("completed, completed hidden", 10, true, none, QStringLiteral("complete 2; reopen 2"));
    add("filtered out and in at once", 10, true, none,
        QStringLiteral("complete 2, complete 5; reopen 2, rename 5 0, reopen 5, complete 0; rename 3 0, complete 4"));
    add("several rows at once", 10, false, none, QStringLiteral("rename 0 z, rename 5 0, due 3 5, rename 8 r0021"));
    add("given a due and back", 10, false, none, QStringLiteral("due 4 7; due 6 5; undue 4"));
    add("rows come and go", 10, true, none,
        QStringLiteral("add r0035; remove 3; add a, rename 0 z; remove 9, complete 1"));
    // r005, r002 and r008 are placed at 0, 1 and 2.
    add("manual order", 10, false, {QStringLiteral("r005"), QStringLiteral("r002"), QStringLiteral("r008")},
        QStringLiteral("rename 2 z; rename 5 0, rename 4 0; complete 8; add b; rename 1 r0099"));
    add("a long list, one row renamed", 400, true, none, QStringLiteral("rename 399 0; complete 200; rename 0 r2005"));
}

// An edit of a few records re-places only their rows: the order is the one a
// full sort of the same records gives, and the rows that change place are
// announced as moves, so each persistent index and each row a delegate model
// made keeps its record.
void TestSortModel::editsPlaceRowsAsAFullSortWould()
{
    QFETCH(int, count);
    QFETCH(bool, hideCompleted);
    QFETCH(QStringList, placed);
    QFETCH(QString, edits);
    QFETCH(bool, keepIndexes);

    Fixture fixture(numberedTasks(count));
    QHash<QString, int> places;
    for (int i = 0; i < placed.size(); ++i)
        places.insert(placed.at(i), i);
    m_settings->setProjectListSortHash(QStringLiteral("p"), places);
    SortModel model;
    model.setSettings(m_settings.get());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setModelType(QStringLiteral("project"), QStringLiteral("p"));
    model.setExcludeCompletedObjects(hideCompleted);
    model.setSourceModel(fixture.list);
    DelegateRows view(&model);
    QVERIFY2(view.isValid(), qPrintable(view.errorString()));

    QSignalSpy layouts(&model, &QAbstractItemModel::layoutChanged);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy moves(&model, &QAbstractItemModel::rowsMoved);
    // Groups split on "; " are updated one at a time; steps within a group, split on ", ", land in
    // one update.
    for (const QString &update : edits.split(QStringLiteral("; "))) {
        const QStringList before = shownIds(model);
        QList<QPersistentModelIndex> kept;
        // Indexes are kept only for the cases that ask for them.
        for (int row = 0; keepIndexes && row < model.rowCount(); ++row)
            kept << QPersistentModelIndex(model.index(row, 0));
        QList<QVariantMap *> gone;
        for (const QString &step : update.split(QStringLiteral(", ")))
            edit(fixture, step, &gone);
        // Cleared so only this update's moves count for this group.
        moves.clear();
        model.update();
        // Freed only after update(), once the list has dropped them.
        qDeleteAll(gone);

        const QStringList after = shownIds(model);
        // The incremental order must equal the order a new model builds from the same records.
        QCOMPARE(after, freshOrder(fixture.list, m_settings.get(), hideCompleted));
        QCOMPARE(view.ids(), after);
        compareKeptRows(kept, before, after, !moves.isEmpty());
        // A failure inside compareKeptRows only ends that function, so this returns before later
        // groups stack up more failures.
        if (QTest::currentTestFailed())
            return;
    }
    // No layoutChanged or reset is expected across all groups.
    QCOMPARE(layouts.count(), 0);
    QCOMPARE(resets.count(), 0);
}

void TestSortModel::randomEditsKeepTheFullSortsOrder_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("hideCompleted");
    QTest::addColumn<bool>("manualOrder");

    QTest::newRow("seed 1, completed shown") << 1U << false << false;
    QTest::newRow("seed 2, completed hidden") << 2U << true << false;
    QTest::newRow("seed 3, manual order, completed hidden") << 3U << true << true;
    QTest::newRow("seed 4, manual order") << 4U << false << true;
}

// A seeded walk of edits (names drawn from a few, so that rows tie often;
// dates from a few days; completions, new and removed rows): after each
// update the order is the one a full sort gives.
void TestSortModel::randomEditsKeepTheFullSortsOrder()
{
    QFETCH(quint32, seed);
    QFETCH(bool, hideCompleted);
    QFETCH(bool, manualOrder);

    // Seeded so that a failing round repeats on every run.
    QRandomGenerator random(seed);
    const QStringList names{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                            QStringLiteral("e")};
    QList<QVariantMap> records;
    QHash<QString, int> places;
    for (int i = 0; i < 30; ++i) {
        QVariantMap record = task(QStringLiteral("t%1").arg(i));
        record.insert(RecordKey::Name, names.at(random.bounded(names.size())));
        records << record;
        // About a third of the records get a position from 0 to 9, so equal positions occur.
        if (manualOrder && random.bounded(3) == 0)
            places.insert(record.value(RecordKey::Id).toString(), random.bounded(10));
    }
    m_settings->setProjectListSortHash(QStringLiteral("p"), places);
    Fixture fixture(records);
    SortModel model;
    model.setSettings(m_settings.get());
    model.setModelType(QStringLiteral("project"), QStringLiteral("p"));
    model.setExcludeCompletedObjects(hideCompleted);
    model.setSourceModel(fixture.list);
    DelegateRows view(&model);
    QVERIFY2(view.isValid(), qPrintable(view.errorString()));
    QSignalSpy layouts(&model, &QAbstractItemModel::layoutChanged);

    // Tracks the fixture's size so each drawn index stays within the rows after adds and removes.
    int rows = records.size();
    int added = 0;
    for (int round = 0; round < 150; ++round) {
        QStringList steps;
        QList<QVariantMap *> gone;
        for (int edits = 1 + random.bounded(3); edits > 0; --edits) {
            const int i = random.bounded(rows);
            QString step;
            // Of eight outcomes, three rename, one sets a due on day 1 to 3, one clears it, one
            // completes or reopens, one adds and one removes.
            switch (random.bounded(8)) {
            case 0:
            case 1:
            case 2:
                step = QStringLiteral("rename %1 %2").arg(i).arg(names.at(random.bounded(names.size())));
                break;
            case 3:
                step = QStringLiteral("due %1 %2").arg(i).arg(1 + random.bounded(3));
                break;
            case 4:
                step = QStringLiteral("undue %1").arg(i);
                break;
            case 5:
                step = (random.bounded(2) ? QStringLiteral("complete %1") : QStringLiteral("reopen %1")).arg(i);
                break;
            case 6:
                step = QStringLiteral("add n%1").arg(added++);
                ++rows;
                break;
            default:
                // Below ten rows no row is removed; continue still counts the edit, as the loop's
                // decrement runs.
                if (rows < 10)
                    continue;
                step = QStringLiteral("remove %1").arg(i);
                --rows;
                break;
            }
            steps << step;
            edit(fixture, step, &gone);
        }
        model.update();
        qDeleteAll(gone);
        const QStringList after = shownIds(model);
        // The failure message names the round and its steps, so the seed's failing walk can be
        // traced.
        QVERIFY2(after == freshOrder(fixture.list, m_settings.get(), hideCompleted),
                 qPrintable(QStringLiteral("round %1: %2").arg(round).arg(steps.join(QStringLiteral(", ")))));
        QCOMPARE(view.ids(), after);
    }
    // No layoutChanged is expected in any round.
    QCOMPARE(layouts.count(), 0);
}

void TestSortModel::dateTextsLeaveOrderAndFilter_data()
{
    QTest::addColumn<QVector<int>>("roles");
    QTest::addColumn<bool>("readsRows");

    // The due state and date-text roles must not read rows; the record, the state or an empty role
    // list must.
    QTest::newRow("due state") << QVector<int>{ListModel::dueStateRole} << false;
    QTest::newRow("every date text") << QVector<int>{ListModel::dueStateRole, ListModel::startTextRole,
                                                     ListModel::dueTextRole}
                                     << false;
    QTest::newRow("the record") << QVector<int>{ListModel::listItemRole} << true;
    QTest::newRow("the state") << QVector<int>{ListModel::stateRole} << true;
    QTest::newRow("a date text and the record")
        << QVector<int>{ListModel::dueTextRole, ListModel::listItemRole} << true;
    // An empty role list is the Qt convention for "any role may have changed".
    QTest::newRow("any role") << QVector<int>{} << true;
}

// The lists announce their rows' date texts every minute; such a change must
// not read every row again, while a change of what the order reads must.
void TestSortModel::dateTextsLeaveOrderAndFilter()
{
    QFETCH(QVector<int>, roles);
    QFETCH(bool, readsRows);

    Fixture fixture(
        {task(QStringLiteral("a")), task(QStringLiteral("b")), task(QStringLiteral("c")), task(QStringLiteral("d"))});
    CountingSortModel model;
    model.setSettings(m_settings.get());
    // Hiding completed rows lets the filter show whether it ran again.
    model.setExcludeCompletedObjects(true);
    model.setSourceModel(fixture.list);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(shownIds(model),
             (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // Rows a and b change behind the list's back: a moves to the end, b is completed.
    fixture.record(0)->insert(RecordKey::Name, QStringLiteral("z"));
    fixture.record(1)->insert(RecordKey::State, 2);
    model.comparisons = 0;
    model.filterings = 0;
    // Emitted on the list directly with the case's roles over all four rows.
    Q_EMIT fixture.list->dataChanged(fixture.list->index(0), fixture.list->index(3), roles);

    if (readsRows) {
        // Reading again gives c, d, a: b is hidden and a, now z, goes last.
        QCOMPARE(shownIds(model), (QStringList{QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("a")}));
        QVERIFY(model.comparisons > 0);
        QVERIFY(model.filterings > 0);
    } else {
        // The order stays stale, as neither the sort nor the filter ran.
        QCOMPARE(shownIds(model),
                 (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
        QCOMPARE(model.comparisons, 0);
        QCOMPARE(model.filterings, 0);
        // The views still learn of the change, over the shown rows.
        QCOMPARE(changed.count(), 1);
        // The single dataChanged spans the shown rows 0 to 3 and keeps the source's roles.
        QCOMPARE(changed.first().at(0).toModelIndex(), model.index(0, 0));
        QCOMPARE(changed.first().at(1).toModelIndex(), model.index(3, 0));
        QCOMPARE(changed.first().at(2).value<QVector<int>>(), roles);
    }
    // The static check must agree with the observed behaviour for each role list.
    QCOMPARE(SortModel::changesOrder(roles), readsRows);
}

void TestSortModel::orderKeptInMemoryWithoutType()
{
    Fixture fixture({task(QStringLiteral("A")), task(QStringLiteral("B")), task(QStringLiteral("C"))});
    SortModel model;
    model.setSettings(m_settings.get());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // No model type is set, yet moveItem still reorders the rows.
    model.setSourceModel(fixture.list);
    model.moveItem(0, 2);
    QCOMPARE(shownIds(model), (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")}));
    // sort() keeps the order moveItem gave, held in the model itself.
    model.sort();
    QCOMPARE(shownIds(model), (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")}));

    SortModel unknown;

    unknown.setSettings(m_settings.get());
    // "Project" with a capital P is not taken as the "project" type.
    unknown.setModelType(QStringLiteral("Project"), QStringLiteral("x"));
    unknown.setSourceModel(fixture.list);
    unknown.moveItem(0, 2);
    // So moveItem writes no project positions for "x".
    QVERIFY(m_settings->getProjectListSortHash(QStringLiteral("x")).isEmpty());
}

void TestSortModel::lookups()
{
    // A record with a Folder key and no State, unlike the tasks.
    QVariantMap project{{RecordKey::Id, QStringLiteral("P")},
                        {RecordKey::Name, QStringLiteral("P")},
                        {RecordKey::Folder, false}};
    Fixture fixture({task(QStringLiteral("B")), project, task(QStringLiteral("A"))});
    SortModel model;
    model.setSettings(m_settings.get());
    model.setSourceModel(fixture.list);

    const QVariantList tasks = model.getTaskList();
    // getTaskList returns A and B but not P.
    QCOMPARE(tasks.size(), 2);
    QVERIFY(model.hasTasks());
    Fixture projectsOnly({project});
    SortModel projects;
    projects.setSettings(m_settings.get());
    projects.setSourceModel(projectsOnly.list);
    // A list holding only P has no tasks, and its task list is empty.
    QVERIFY(!projects.hasTasks());
    QVERIFY(projects.getTaskList().isEmpty());
    QCOMPARE(tasks.at(0).toMap().value(RecordKey::Id).toString(), QString(QStringLiteral("A")));
    QCOMPARE(tasks.at(1).toMap().value(RecordKey::Id).toString(), QString(QStringLiteral("B")));

    // Shown order is A, B, P, so P is at row 2; an unknown ID gives -1.
    QCOMPARE(model.getIndexByObjectId(QStringLiteral("P")), 2);
    QCOMPARE(model.getIndexByObjectId(QStringLiteral("missing")), -1);
    QCOMPARE(model.getObjectIdByIndex(1), QString(QStringLiteral("B")));
    QCOMPARE(model.getObjectByIndex(0).toMap().value(RecordKey::Id).toString(), QString(QStringLiteral("A")));
    // Rows past the end or below zero give an invalid QVariant.
    QVERIFY(!model.getObjectByIndex(3).isValid());
    QVERIFY(!model.getObjectByIndex(-1).isValid());
}

void TestSortModel::updateAndDeletion()
{
    SortModel empty;
    empty.setSettings(m_settings.get());
    QSignalSpy emptyUpdated(&empty, &SortModel::updated);
    // With no source, update, clear and forceUpdateSourceModel emit no updated signal.
    empty.update();
    empty.clear();
    empty.forceUpdateSourceModel();
    QCOMPARE(emptyUpdated.count(), 0);
    // Setting a null source is accepted and leaves the model without one.
    empty.setSourceModel(nullptr);
    QVERIFY(!empty.sourceModel());

    Fixture fixture({task(QStringLiteral("A"))});
    // Made on the heap, because requestDeletion below deletes it.
    auto *model = new SortModel;
    model->setSourceModel(fixture.list);
    QSignalSpy updated(model, &SortModel::updated);
    QSignalSpy listUpdated(fixture.list, &ListModel::updated);
    // One update of the model makes the list update once and the model emit updated once.
    model->update();
    QCOMPARE(listUpdated.count(), 1);
    QCOMPARE(updated.count(), 1);

    // clear() empties the list itself, and the model with it.
    model->clear();
    QCOMPARE(fixture.list->rowCount(), 0);
    QCOMPARE(model->rowCount(), 0);

    QPointer<ListModel> list = fixture.list;
    QPointer<SortModel> proxy = model;
    model->requestDeletion();
    // Processes the deferred deletions, after which both QPointers must be null: the model took
    // the list with it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(list.isNull());
    QVERIFY(proxy.isNull());
    // The list is already gone, so the fixture's destructor must not delete it again.
    fixture.list = nullptr;
}

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestSortModel)
#include "tst_sortmodel.moc"
