#include "dailyplanlistmodel.h"
#include "dailyplansortmodel.h"
#include "databasehandler.h"
#include "delegaterows.h"
#include "handlerfixture.h"
#include "modelhelpers.h"
#include "namecollation.h"
#include "objectrecord.h"
#include "predefineddatahelper.h"
#include "repeatedtaskhelper.h"
#include "settings.h"
#include "sortmodel.h"
#include "storedrows.h"

#include <QAbstractItemModelTester>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// The plan day: the day New York moves its clocks forward.
const QDate Day(2026, 3, 8);
const QString DayKey = QStringLiteral("08.03.2026");

// Wall-clock date-times are carried in UTC fields.
QDateTime on(int dayOffset, int hour, int minute = 0)
{
    return QDateTime(Day.addDays(dayOffset), QTime(hour, minute), Qt::UTC);
}

QVariantMap task(const QString &name, const QDateTime &start, const QDateTime &due, int state = 0)
{
    QVariantMap record{{RecordKey::Id, name},
                       {RecordKey::Name, name},
                       {RecordKey::State, state},
                       {RecordKey::Period, QString()}};
    if (start.isValid())
        record.insert(RecordKey::Start, start);
    if (due.isValid())
        record.insert(RecordKey::Due, due);
    return record;
}

// The IDs of the rows a sort model shows, top to bottom: names repeat.
QStringList shownIds(const SortModel *model)
{
    QStringList ids;
    for (int row = 0; row < model->rowCount(); ++row)
        ids << model->getObjectIdByIndex(row);
    return ids;
}

QList<int> shownGroups(const QAbstractItemModel *model)
{
    QList<int> groups;
    for (int row = 0; row < model->rowCount(); ++row)
        groups << model->index(row, 0).data(ListModel::dailyPlanRole).toInt();
    return groups;
}

// A plan over records owned by the test.
class Plan
{
public:
    // A list key keeps the manual order in settings.
    explicit Plan(const QList<QVariantMap> &records, const QString &listKey = QString(), Settings *settings = nullptr)
    {
        for (const QVariantMap &record : records)
            m_records.append(new QVariantMap(record));
        list = new DailyPlanListModel([this](const QDate &, KeptOccurrences *) { return m_records; }, Day);
        if (settings)
            proxy.setSettings(settings);
        if (!listKey.isEmpty())
            proxy.setModelType(QStringLiteral("dailyPlan"), listKey);
        proxy.setSourceModel(list);
    }
    ~Plan()
    {
        delete list;
        qDeleteAll(m_records);
    }
    Plan(const Plan &) = delete;
    Plan &operator=(const Plan &) = delete;

    void add(const QVariantMap &record)
    {
        m_records.append(new QVariantMap(record));
        list->update();
    }

    QVariantMap *record(int i) const { return m_records.at(i); }

    DailyPlanListModel *list = nullptr;
    DailyPlanSortModel proxy;

private:
    QList<QVariantMap *> m_records;
};

} // namespace

class TestDailyPlan : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void group_data();
    void group();
    void order_data();
    void order();
    void equalDatesByName_data();
    void equalDatesByName();
    void renamedTasksOrderedByTheirNewNames();
    void longDayInOrder();
    void tiesKeepTheirFetchedOrder();
    void placedTaskStaysAboveNewOnes();
    void futureTasksHidden();
    void orderFollowsChangedRecords();
    void movedDayComesInOrder();
    void tiesAcrossDaysInTheirFetchedOrder();

    void planOfTheDay();
    void manualOrderOfTheDay();
    void storeChangesReorderThePlan();
    void settingsOfThePlan();
    void anotherDayInTheSameModel();
    void repeatingTaskEditedThenDays_data();
    void repeatingTaskEditedThenDays();
    void occurrencesAcrossDaysAfterEdits_data();
    void occurrencesAcrossDaysAfterEdits();
    void planSurvivesReload();
    void sharedRowsAcrossDaysAfterEdits_data();
    void sharedRowsAcrossDaysAfterEdits();
    void handedOutPlanAsSortedAfterItsRows_data();
    void handedOutPlanAsSortedAfterItsRows();
    void namesInEveryFormAcrossDaysAndEdits_data();
    void namesInEveryFormAcrossDaysAndEdits();

private:
    QString createTask(const QVariantMap &record);
    SortModel *dayModel(const QDate &date);

    HandlerFixture m_fixture;
    DatabaseHandler *m_store = nullptr;
};

void TestDailyPlan::initTestCase()
{
    HandlerFixture::prepare(Day);
    m_store = DatabaseHandler::instance();
}

void TestDailyPlan::init()
{
    m_fixture.open();
    Settings *settings = m_fixture.settings();
    settings->setShowFutureTasks(true);
    settings->setShowCompletedTasks(true);
}

void TestDailyPlan::cleanup()
{
    m_fixture.close();
}

QString TestDailyPlan::createTask(const QVariantMap &record)
{
    QVariantMap stored = record;
    stored.insert(RecordKey::Id, ObjectRecords::createId());
    stored.insert(RecordKey::Parent, PredefinedDataHelper::instance()->zelvoBoxId());
    return m_store->createTask(stored) ? stored.value(RecordKey::Id).toString() : QString();
}

SortModel *TestDailyPlan::dayModel(const QDate &date)
{
    return m_fixture.take(m_fixture.handler()->getDayTasks(date));
}

void TestDailyPlan::group_data()
{
    QTest::addColumn<QVariantMap>("record");
    QTest::addColumn<int>("group");

    const QDateTime none;
    QTest::newRow("completed, due on the day") << task(QStringLiteral("a"), none, on(0, 9), 2) << 2;
    QTest::newRow("completed, due later") << task(QStringLiteral("a"), none, on(3, 9), 2) << 2;
    QTest::newRow("completed and deleted goes by its dates") << task(QStringLiteral("a"), on(0, 9), on(2, 9), 3) << 1;
    QTest::newRow("deleted and overdue") << task(QStringLiteral("a"), none, on(-2, 9), 1) << 0;
    QTest::newRow("due later, started on the day") << task(QStringLiteral("a"), on(0, 8), on(2, 9)) << 1;
    QTest::newRow("due later, started before") << task(QStringLiteral("a"), on(-5, 8), on(2, 9)) << 1;
    QTest::newRow("due later, no start") << task(QStringLiteral("a"), none, on(2, 9)) << 1;
    QTest::newRow("due later, starting later") << task(QStringLiteral("a"), on(1, 8), on(2, 9)) << 0;
    QTest::newRow("only a start after the day") << task(QStringLiteral("a"), on(1, 8), none) << 0;
    QTest::newRow("only a start on the day") << task(QStringLiteral("a"), on(0, 23, 59), none) << 1;
    QTest::newRow("only a start before the day") << task(QStringLiteral("a"), on(-1, 8), none) << 1;
    QTest::newRow("no dates") << task(QStringLiteral("a"), none, none) << 0;
    QTest::newRow("due on the day") << task(QStringLiteral("a"), on(0, 0), on(0, 23, 59)) << 0;
    QTest::newRow("overdue") << task(QStringLiteral("a"), on(-3, 8), on(-2, 9)) << 0;
    QTest::newRow("due just after midnight, started just before")
        << task(QStringLiteral("a"), on(0, 23, 30), on(1, 0, 30)) << 1;
    QVariantMap seconds = task(QStringLiteral("a"), none, none);
    seconds.insert(RecordKey::Start, on(0, 8).toSecsSinceEpoch());
    seconds.insert(RecordKey::Due, on(1, 0, 0).toSecsSinceEpoch());
    QTest::newRow("dates stored as seconds") << seconds << 1;
    // Read by their UTC fields, as every stored date.
    QTest::newRow("due given in another zone: its UTC day")
        << task(QStringLiteral("a"), none, on(1, 1).toOffsetFromUtc(3 * 3600)) << 1;
}

void TestDailyPlan::group()
{
    QFETCH(QVariantMap, record);
    QFETCH(int, group);

    QCOMPARE(DailyPlanListModel::dailyPlanGroup(record, Day), group);
    Plan plan({record});
    QCOMPARE(plan.list->index(0).data(ListModel::dailyPlanRole).toInt(), group);
    // The plan's sort model, which works the group out from the dates it
    // reads for the order, hides the same under-way rows.
    plan.proxy.setExcludeFutureTasks(true);
    QCOMPARE(plan.proxy.rowCount(), group == DailyPlanListModel::UnderWayGroup ? 0 : 1);
}

void TestDailyPlan::order_data()
{
    QTest::addColumn<QList<QVariantMap>>("records");
    QTest::addColumn<QStringList>("names");

    const QDateTime none;
    QTest::newRow("groups: due, under way, completed")
        << QList<QVariantMap>{task(QStringLiteral("a done"), none, on(0, 9), 2),
                              task(QStringLiteral("b later"), none, on(2, 9)),
                              task(QStringLiteral("c due"), none, on(0, 9))}
        << QStringList{QStringLiteral("c due"), QStringLiteral("b later"), QStringLiteral("a done")};
    QTest::newRow("state within a group")
        << QList<QVariantMap>{task(QStringLiteral("a"), none, on(0, 8), 3), task(QStringLiteral("b"), none, on(0, 9))}
        << QStringList{QStringLiteral("b"), QStringLiteral("a")};
    QTest::newRow("under way: the one with a due date first")
        << QList<QVariantMap>{task(QStringLiteral("a started"), on(-1, 8), none),
                              task(QStringLiteral("b due later"), on(-2, 8), on(3, 9))}
        << QStringList{QStringLiteral("b due later"), QStringLiteral("a started")};
    QTest::newRow("due group: the one without a due date first")
        << QList<QVariantMap>{task(QStringLiteral("a overdue"), none, on(-2, 9)),
                              task(QStringLiteral("b undated"), none, none)}
        << QStringList{QStringLiteral("b undated"), QStringLiteral("a overdue")};
    QTest::newRow("completed group: the one without a due date first")
        << QList<QVariantMap>{task(QStringLiteral("a"), none, on(0, 9), 2), task(QStringLiteral("b"), none, none, 2)}
        << QStringList{QStringLiteral("b"), QStringLiteral("a")};
    QTest::newRow("equal due: the one with a start first")
        << QList<QVariantMap>{task(QStringLiteral("a"), none, on(0, 9)), task(QStringLiteral("b"), on(0, 8), on(0, 9))}
        << QStringList{QStringLiteral("b"), QStringLiteral("a")};
    QTest::newRow("equal due and start: by name") << QList<QVariantMap>{task(QStringLiteral("b"), on(0, 8), on(0, 9)),
                                                                        task(QStringLiteral("a"), on(0, 8), on(0, 9))}
                                                  << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("equal due: the earlier start first")
        << QList<QVariantMap>{task(QStringLiteral("a"), on(0, 8), on(0, 9)),
                              task(QStringLiteral("b"), on(0, 7), on(0, 9))}
        << QStringList{QStringLiteral("b"), QStringLiteral("a")};
    QTest::newRow("equal due as seconds and as a date-time: by name")
        << QList<QVariantMap>{task(QStringLiteral("b"), none, on(0, 9)),
                              QVariantMap{{RecordKey::Id, QStringLiteral("a")},
                                          {RecordKey::Name, QStringLiteral("a")},
                                          {RecordKey::State, 0},
                                          {RecordKey::Due, on(0, 9).toSecsSinceEpoch()}}}
        << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("under way without due: the earlier start first")
        << QList<QVariantMap>{task(QStringLiteral("a"), on(-1, 9), none), task(QStringLiteral("b"), on(-2, 9), none)}
        << QStringList{QStringLiteral("b"), QStringLiteral("a")};
    QTest::newRow("the earlier due first")
        << QList<QVariantMap>{task(QStringLiteral("a"), on(-9, 8), on(0, 9)),
                              task(QStringLiteral("b"), none, on(-1, 9)), task(QStringLiteral("c"), none, on(0, 8))}
        << QStringList{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("a")};
}

void TestDailyPlan::order()
{
    QFETCH(QList<QVariantMap>, records);
    QFETCH(QStringList, names);

    Plan plan(records);
    QAbstractItemModelTester tester(&plan.proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(shownNames(&plan.proxy), names);
}

void TestDailyPlan::equalDatesByName_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("expected");

    const QStringList names{QStringLiteral("Task 10"),   QStringLiteral("Ёлка"), QStringLiteral("Task 9"),
                            QStringLiteral("caf\u00e9"), QStringLiteral("еда"),  QStringLiteral("task 9"),
                            QStringLiteral("Cafe"),      QStringLiteral("cafe"), QStringLiteral("ёж")};
    QTest::newRow("English: accents after case, numbers by value, Latin first")
        << QStringLiteral("en") << names
        << QStringList{QStringLiteral("cafe"),   QStringLiteral("Cafe"),   QStringLiteral("caf\u00e9"),
                       QStringLiteral("task 9"), QStringLiteral("Task 9"), QStringLiteral("Task 10"),
                       QStringLiteral("еда"),    QStringLiteral("ёж"),     QStringLiteral("Ёлка")};
    QTest::newRow("Russian: Cyrillic first, ё as е")
        << QStringLiteral("ru") << names
        << QStringList{QStringLiteral("еда"),    QStringLiteral("ёж"),     QStringLiteral("Ёлка"),
                       QStringLiteral("cafe"),   QStringLiteral("Cafe"),   QStringLiteral("caf\u00e9"),
                       QStringLiteral("task 9"), QStringLiteral("Task 9"), QStringLiteral("Task 10")};
}

// Rows with equal dates stand in the collation's order of their names, in
// the due and under-way groups, on the first day and on the next one the
// model moves to (whose names' keys it has kept), and after a change of
// language.
void TestDailyPlan::equalDatesByName()
{
    QFETCH(QString, language);
    QFETCH(QStringList, names);
    QFETCH(QStringList, expected);

    const auto restore = qScopeGuard([] { NameCollation::setLanguage(QStringLiteral("en")); });
    NameCollation::setLanguage(language == QLatin1String("en") ? QStringLiteral("ru") : QStringLiteral("en"));
    QList<QVariantMap> records;
    for (const QString &name : names) {
        records << task(name, on(0, 8), on(0, 9));
        records << task(name + QStringLiteral(" later"), on(-1, 8), on(3, 9));
    }
    Plan plan(records);
    NameCollation::setLanguage(language);
    QStringList withLater;
    for (const QString &name : expected)
        withLater << name + QStringLiteral(" later");
    // The next day the due tasks are overdue: the groups stay as they are.
    for (const QDate &day : {Day.addDays(1), Day}) {
        plan.proxy.setDay(day);
        QCOMPARE(shownNames(&plan.proxy), expected + withLater);
    }
}

// Names change between days (the model drops the keys of names no day lists
// once they pile up): each day orders the names it lists.
void TestDailyPlan::renamedTasksOrderedByTheirNewNames()
{
    Plan plan({task(QStringLiteral("a"), QDateTime(), on(0, 9)), task(QStringLiteral("b"), QDateTime(), on(0, 9)),
               task(QStringLiteral("c"), QDateTime(), on(0, 9))});
    for (int day = 1; day <= 6; ++day) {
        QStringList expected;
        for (int i = 0; i < 3; ++i) {
            // Numbered so that the last task comes first, and differently each day.
            const QString name = QStringLiteral("Day %1 task %2").arg(day).arg(9 - i + day * 10);
            plan.record(i)->insert(RecordKey::Name, name);
            expected.prepend(name);
        }
        plan.proxy.setDay(Day.addDays(day % 2));
        QCOMPARE(shownNames(&plan.proxy), expected);
    }
}

// A day long enough that its rows' keys and names' keys are made on several
// threads: the first day, and each day the model moves to, in the plan's
// order, and counted.
void TestDailyPlan::longDayInOrder()
{
    constexpr int Tasks = 12000;
    QList<QVariantMap> records;
    QVector<std::pair<int, int>> dueAndNumber;
    for (int i = 0; i < Tasks; ++i) {
        const int number = i * 7919 % Tasks;
        const int hour = number % 12;
        // Every third task is due later: the under-way group.
        const int day = number % 3 == 0 ? 2 : 0;
        records << task(QStringLiteral("Task %1").arg(number), QDateTime(), on(day, 8 + hour));
        dueAndNumber.append({(day * 24 + hour), number});
    }
    std::sort(dueAndNumber.begin(), dueAndNumber.end());
    QStringList due;
    QStringList later;
    for (const auto &entry : qAsConst(dueAndNumber))
        (entry.first >= 24 ? later : due) << QStringLiteral("Task %1").arg(entry.second);

    Plan plan(records);
    QCOMPARE(shownNames(&plan.proxy), due + later);
    QCOMPARE(plan.proxy.activeObjectCount(), due.size());
    plan.proxy.setDay(Day.addDays(-1));
    // The day before, every task is due later.
    QCOMPARE(shownNames(&plan.proxy).size(), Tasks);
    QCOMPARE(plan.proxy.activeObjectCount(), 0);
    plan.proxy.setDay(Day);
    QCOMPARE(shownNames(&plan.proxy), due + later);
    QCOMPARE(plan.proxy.activeObjectCount(), due.size());

    // Rows the order cannot tell apart, in every part of a day sorted in
    // parts, keep the order they came in, as in a plan made for the day.
    QStringList tieIds;
    for (int i = 0; i < Tasks; i += 3) {
        QVariantMap &tie = records[i];
        tie.insert(RecordKey::Name, QStringLiteral("Same"));
        tie.insert(RecordKey::Due, on(0, 9));
        tie.insert(RecordKey::Id, QStringLiteral("tie %1").arg(Tasks - i));
        tieIds << tie.value(RecordKey::Id).toString();
    }
    Plan ties(records);
    const auto ids = [](const SortModel &model) {
        QStringList shown;
        for (int row = 0; row < model.rowCount(); ++row)
            shown << model.getObjectIdByIndex(row);
        return shown;
    };
    const QStringList made = ids(ties.proxy);
    ties.proxy.setDay(Day.addDays(-1));
    ties.proxy.setDay(Day);
    QCOMPARE(ids(ties.proxy), made);
    QStringList shownTies = made;
    shownTies.erase(std::remove_if(shownTies.begin(), shownTies.end(),
                                   [](const QString &id) { return !id.startsWith(QStringLiteral("tie ")); }),
                    shownTies.end());
    QCOMPARE(shownTies, tieIds);
}

// Rows the plan's order cannot tell apart (the same dates and name) stay in
// the order the day's tasks came in, among enough rows that an unstable sort
// would mix them.
void TestDailyPlan::tiesKeepTheirFetchedOrder()
{
    QList<QVariantMap> records;
    QStringList early;
    QStringList ties;
    for (int i = 0; i < 30; ++i) {
        const QString id = QStringLiteral("t%1").arg(i * 7 % 30, 2, 10, QLatin1Char('0'));
        QVariantMap same = task(QStringLiteral("same"), QDateTime(), on(0, 9));
        same.insert(RecordKey::Id, id);
        records << same;
        ties << id;
        if (i % 5 == 0) {
            const QString name = QStringLiteral("early %1").arg(i, 2, 10, QLatin1Char('0'));
            records << task(name, QDateTime(), on(0, 8));
            early << name;
        }
    }
    Plan plan(records);
    QStringList ids;
    for (int row = 0; row < plan.proxy.rowCount(); ++row)
        ids << plan.proxy.getObjectIdByIndex(row);
    QCOMPARE(ids, early + ties);
}

void TestDailyPlan::placedTaskStaysAboveNewOnes()
{
    // GIVEN a plan whose rows the user has placed
    Plan plan({task(QStringLiteral("b"), QDateTime(), on(0, 9)), task(QStringLiteral("a"), QDateTime(), on(0, 10))},
              DayKey, m_fixture.settings());
    QCOMPARE(shownNames(&plan.proxy), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
    plan.proxy.moveItem(1, 0);
    QCOMPARE(shownNames(&plan.proxy), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));

    // WHEN a task that would sort first arrives later
    plan.add(task(QStringLiteral("0 new"), QDateTime(), QDateTime()));

    // THEN it stands below the placed tasks of its group
    QCOMPARE(shownNames(&plan.proxy), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("0 new")}));
    QCOMPARE(m_fixture.settings()->getDailyPlanListSortHash(DayKey),
             (QHash<QString, int>{{QStringLiteral("a"), 0}, {QStringLiteral("b"), 1}}));

    // AND on another day's plan nothing is placed
    const Plan otherDay({task(QStringLiteral("b"), QDateTime(), on(0, 9)),
                         task(QStringLiteral("a"), QDateTime(), on(0, 10))},
                        QStringLiteral("09.03.2026"), m_fixture.settings());
    QCOMPARE(shownNames(&otherDay.proxy), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
}

void TestDailyPlan::futureTasksHidden()
{
    Plan plan({task(QStringLiteral("due"), QDateTime(), on(0, 9)), task(QStringLiteral("later"), QDateTime(), on(2, 9)),
               task(QStringLiteral("started"), on(-1, 9), QDateTime()),
               task(QStringLiteral("done"), QDateTime(), on(0, 8), 2)});
    QAbstractItemModelTester tester(&plan.proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(plan.proxy.rowCount(), 4);
    const int active = plan.proxy.activeObjectCount();
    // The under-way tasks never count.
    QCOMPARE(active, 1);

    plan.proxy.setExcludeFutureTasks(true);
    QCOMPARE(shownNames(&plan.proxy), (QStringList{QStringLiteral("due"), QStringLiteral("done")}));
    plan.proxy.update();
    QCOMPARE(plan.proxy.activeObjectCount(), active);
}

// A record the store changed in place moves to its new group and place once
// the plan is read again, and the active count follows.
void TestDailyPlan::orderFollowsChangedRecords()
{
    Plan plan({task(QStringLiteral("a"), QDateTime(), on(0, 9)), task(QStringLiteral("b"), QDateTime(), on(0, 10)),
               task(QStringLiteral("c later"), QDateTime(), on(2, 9))});
    QAbstractItemModelTester tester(&plan.proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    plan.proxy.setExcludeFutureTasks(true);
    QCOMPARE(shownNames(&plan.proxy), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    QCOMPARE(plan.proxy.activeObjectCount(), 2);

    // "c later" becomes due on the day, before "a"; "a" is completed.
    QVariantMap *later = plan.record(2);
    QVariantMap *first = plan.record(0);
    later->insert(RecordKey::Due, on(0, 8));
    first->insert(RecordKey::State, CompletedObjectState);
    plan.proxy.update();
    QCOMPARE(shownNames(&plan.proxy),
             (QStringList{QStringLiteral("c later"), QStringLiteral("b"), QStringLiteral("a")}));
    QCOMPARE(shownGroups(&plan.proxy), (QList<int>{0, 0, 2}));
    QCOMPARE(plan.proxy.activeObjectCount(), 2);
}

// A day the model moves to comes into the list already in the plan's order,
// so that the proxy finds its rows in place; rows that arrive or change on
// that day afterwards, and the user's own order, still move them.
void TestDailyPlan::movedDayComesInOrder()
{
    QList<QVariantMap> records;
    for (int i = 0; i < 40; ++i) {
        const int number = i * 17 % 40;
        // Due the day after, in a few hours, so that names decide among equal dates.
        records << task(QStringLiteral("Task %1").arg(number), QDateTime(), on(1, 8 + number % 4),
                        number % 9 == 0 ? CompletedObjectState : DefaultObjectState);
    }
    records << task(QStringLiteral("Started"), on(0, 9), QDateTime());
    Plan plan(records, DayKey, m_fixture.settings());
    QAbstractItemModelTester tester(&plan.proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    Plan made(records, QStringLiteral("09.03.2026"), m_fixture.settings());
    made.proxy.setDay(Day.addDays(1));
    const QStringList expected = shownNames(&made.proxy);

    plan.proxy.setDay(Day.addDays(1));
    QCOMPARE(shownNames(&plan.proxy), expected);
    QCOMPARE(shownNames(plan.list), expected);
    QCOMPARE(plan.proxy.activeObjectCount(), made.proxy.activeObjectCount());

    // A task that sorts first arrives; one is moved to the end of the day.
    plan.add(task(QStringLiteral("Arrived"), QDateTime(), on(1, 7)));
    QCOMPARE(shownNames(&plan.proxy).first(), QStringLiteral("Arrived"));
    plan.record(1)->insert(RecordKey::Due, on(1, 23));
    plan.proxy.update();
    QStringList names = shownNames(&plan.proxy);
    const int completed = names.indexOf(QStringLiteral("Task 0"));
    QCOMPARE(names.at(completed - 1), QStringLiteral("Started"));
    QCOMPARE(names.at(completed - 2), QStringLiteral("Task 17"));

    // The user's order of the day, then away and back.
    plan.proxy.moveItem(2, 0);
    names.prepend(names.takeAt(2));
    QCOMPARE(shownNames(&plan.proxy), names);
    plan.proxy.setDay(Day);
    plan.proxy.setDay(Day.addDays(1));
    QCOMPARE(shownNames(&plan.proxy), names);
    QCOMPARE(shownNames(plan.list), names);

    // Hidden rows leave the order of the others as it is.
    m_fixture.settings()->setShowFutureTasks(false);
    m_fixture.settings()->setShowCompletedTasks(false);
    plan.proxy.setDay(Day);
    plan.proxy.setDay(Day.addDays(1));
    QStringList shown;
    for (const QString &name : qAsConst(names)) {
        const QVariantMap *record = nullptr;
        for (int i = 0; !record && i < records.size() + 1; ++i) {
            if (plan.record(i)->value(RecordKey::Name).toString() == name)
                record = plan.record(i);
        }
        QVERIFY(record);
        if (record->value(RecordKey::State).toInt() != CompletedObjectState && name != QStringLiteral("Started"))
            shown << name;
    }
    QCOMPARE(shownNames(&plan.proxy), shown);
}

// Rows a day shares with the days before stand as a model made for the day
// has them, also where equal rows come from the store in another order.
void TestDailyPlan::tiesAcrossDaysInTheirFetchedOrder()
{
    QList<QVariantMap *> records;
    const auto freed = qScopeGuard([&records] { qDeleteAll(records); });
    for (int i = 0; i < 12; ++i) {
        QVariantMap same = task(QStringLiteral("same"), QDateTime(), on(5, 9));
        same.insert(RecordKey::Id, QStringLiteral("t%1").arg(i, 2, 10, QLatin1Char('0')));
        records << new QVariantMap(same);
    }
    records << new QVariantMap(task(QStringLiteral("due"), QDateTime(), on(1, 9)));
    records << new QVariantMap(task(QStringLiteral("later"), QDateTime(), on(5, 10)));
    // Every third day the store gives them the other way round.
    const auto fetch = [&records](const QDate &date, KeptOccurrences *) {
        QList<QVariantMap *> day = records;
        if (date.day() % 3 == 0)
            std::reverse(day.begin(), day.end());
        return day;
    };
    DailyPlanListModel list(fetch, Day);
    DailyPlanSortModel proxy;
    proxy.setSourceModel(&list);
    for (const int offset : {1, 2, 4, 3, 1, 0, 3, 4}) {
        const QDate date = Day.addDays(offset);
        proxy.setDay(date);
        DailyPlanListModel madeList(fetch, date);
        DailyPlanSortModel made;
        made.setSourceModel(&madeList);
        QVERIFY2(shownIds(&proxy) == shownIds(&made), qPrintable(date.toString(Qt::ISODate)));
    }
}

void TestDailyPlan::planOfTheDay()
{
    // GIVEN tasks around the plan day and a task repeating every day since three days ago
    const QDateTime none;
    QVERIFY(!createTask(task(QStringLiteral("Overdue"), none, on(-2, 10))).isEmpty());
    QVERIFY(!createTask(task(QStringLiteral("Due today"), none, on(0, 18))).isEmpty());
    QVERIFY(!createTask(task(QStringLiteral("Under way"), on(-1, 9), on(3, 9))).isEmpty());
    QVERIFY(!createTask(task(QStringLiteral("Started today"), on(0, 8), none)).isEmpty());
    QVERIFY(!createTask(task(QStringLiteral("Completed today"), none, on(0, 9), 2)).isEmpty());
    QVERIFY(!createTask(task(QStringLiteral("Later"), on(1, 9), on(2, 9))).isEmpty());
    QVariantMap daily = task(QStringLiteral("Daily"), on(-3, 9), on(-3, 10));
    daily.insert(RecordKey::Period, QStringLiteral("d;1"));
    const QString dailyId = createTask(daily);
    QVERIFY(!dailyId.isEmpty());

    // WHEN the plan of the day is read
    SortModel *model = dayModel(Day);
    QVERIFY(model);

    // THEN it shows the sections in order, with the day's occurrence of the repeating task
    QCOMPARE(shownNames(model),
             (QStringList{QStringLiteral("Daily"), QStringLiteral("Overdue"), QStringLiteral("Due today"),
                          QStringLiteral("Under way"), QStringLiteral("Started today"),
                          QStringLiteral("Completed today")}));
    QCOMPARE(shownGroups(model), (QList<int>{0, 0, 0, 1, 1, 2}));
    const QVariantMap occurrence = model->getObjectByIndex(0).toMap();
    QCOMPARE(occurrence.value(RecordKey::Id).toString(), dailyId);
    QVERIFY(occurrence.value(RecordKey::Repeated).toBool());
    QCOMPARE(model->activeObjectCount(), 3);
    QCOMPARE(model->roleNames().value(ListModel::dailyPlanRole), QByteArrayLiteral("dailyPlanRole"));
    // AND every row names the plan's day, at its local start (a drop moves a task there)
    for (int row = 0; row < model->rowCount(); ++row)
        QCOMPARE(model->index(row, 0).data(ListModel::planDayRole).toDateTime(), QDateTime(Day, QTime(0, 0)));

    // AND every update replaces the occurrence with a fresh one, keeping the rest
    model->update();
    QCOMPARE(shownNames(model).size(), 6);
    QCOMPARE(model->getObjectByIndex(0).toMap().value(RecordKey::Id).toString(), dailyId);

    // AND the next day's plan has its own occurrence, dated on that day
    SortModel *tomorrow = dayModel(Day.addDays(1));
    QVERIFY(tomorrow);
    const int row = tomorrow->getIndexByObjectId(dailyId);
    QVERIFY(row >= 0);
    const QVariantMap next = tomorrow->getObjectByIndex(row).toMap();
    QCOMPARE(next.value(RecordKey::Due).toDateTime(), on(1, 10));
    QVERIFY(tomorrow->getIndexByObjectId(QStringLiteral("Overdue")) < 0);
}

void TestDailyPlan::manualOrderOfTheDay()
{
    const QDateTime none;
    const QString first = createTask(task(QStringLiteral("First"), none, on(0, 9)));
    const QString second = createTask(task(QStringLiteral("Second"), none, on(0, 10)));
    const QString third = createTask(task(QStringLiteral("Third"), none, on(0, 11)));
    QVERIFY(!first.isEmpty() && !second.isEmpty() && !third.isEmpty());

    // GIVEN the user moved the last task of the day to the top
    SortModel *model = dayModel(Day);
    QCOMPARE(shownNames(model),
             (QStringList{QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")}));
    model->moveItem(2, 0);
    QCOMPARE(shownNames(model),
             (QStringList{QStringLiteral("Third"), QStringLiteral("First"), QStringLiteral("Second")}));

    // WHEN a task arrives later and the plan is opened again
    QVERIFY(!createTask(task(QStringLiteral("Arrived"), none, on(0, 7))).isEmpty());
    SortModel *reopened = dayModel(Day);

    // THEN the placed tasks keep their order above the new one
    QCOMPARE(shownNames(reopened),
             (QStringList{QStringLiteral("Third"), QStringLiteral("First"), QStringLiteral("Second"),
                          QStringLiteral("Arrived")}));
    QCOMPARE(m_fixture.settings()->getDailyPlanListSortHash(DayKey),
             (QHash<QString, int>{{third, 0}, {first, 1}, {second, 2}}));
    QVERIFY(m_fixture.settings()->getDailyPlanListSortHash(QStringLiteral("09.03.2026")).isEmpty());
}

// The first order of a plan is worked out for all its rows at once; a rename
// or a completion the store writes afterwards still moves the rows.
void TestDailyPlan::storeChangesReorderThePlan()
{
    const QDateTime none;
    const QString first = createTask(task(QStringLiteral("b"), none, on(0, 9)));
    const QString second = createTask(task(QStringLiteral("c"), none, on(0, 9)));
    QVERIFY(!first.isEmpty() && !second.isEmpty());
    SortModel *model = dayModel(Day);
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(shownNames(model), (QStringList{QStringLiteral("b"), QStringLiteral("c")}));
    QCOMPARE(model->activeObjectCount(), 2);

    QVariantMap renamed = *m_store->getTaskById(second);
    renamed.insert(RecordKey::Name, QStringLiteral("a"));
    QVERIFY(m_store->updateTask(renamed));
    model->update();
    QCOMPARE(shownNames(model), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));

    QVariantMap completed = *m_store->getTaskById(second);
    completed.insert(RecordKey::State, CompletedObjectState);
    QVERIFY(m_store->updateTask(completed));
    model->update();
    QCOMPARE(shownNames(model), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
    QCOMPARE(shownGroups(model), (QList<int>{0, 2}));
    QCOMPARE(model->activeObjectCount(), 1);
}

void TestDailyPlan::settingsOfThePlan()
{
    const QDateTime none;
    QVERIFY(!createTask(task(QStringLiteral("Due"), none, on(0, 9))).isEmpty());
    QVERIFY(!createTask(task(QStringLiteral("Under way"), on(-1, 9), on(2, 9))).isEmpty());
    QVERIFY(!createTask(task(QStringLiteral("Done"), none, on(0, 8), 2)).isEmpty());

    SortModel *shown = dayModel(Day);
    QCOMPARE(shownNames(shown),
             (QStringList{QStringLiteral("Due"), QStringLiteral("Under way"), QStringLiteral("Done")}));

    m_fixture.settings()->setShowFutureTasks(false);
    m_fixture.settings()->setShowCompletedTasks(false);
    SortModel *hidden = dayModel(Day);
    QCOMPARE(shownNames(hidden), QStringList{QStringLiteral("Due")});
    QCOMPARE(hidden->activeObjectCount(), shown->activeObjectCount());
    // A list handed out before keeps the settings it was made with.
    QCOMPARE(shown->rowCount(), 3);
}

// The daily plan keeps one model and moves it from day to day: each day
// shows what a model made for it shows, in that day's manual order, under
// the settings as they stand at the move.
void TestDailyPlan::anotherDayInTheSameModel()
{
    const QDateTime none;
    const QString overdue = createTask(task(QStringLiteral("Overdue"), none, on(-2, 10)));
    const QString dueToday = createTask(task(QStringLiteral("Due today"), none, on(0, 18)));
    QVERIFY(!createTask(task(QStringLiteral("Under way"), on(-1, 9), on(3, 9))).isEmpty());
    QVERIFY(!createTask(task(QStringLiteral("Completed today"), none, on(0, 9), 2)).isEmpty());
    const QString first = createTask(task(QStringLiteral("Tomorrow 9"), none, on(1, 9)));
    const QString second = createTask(task(QStringLiteral("Tomorrow 10"), none, on(1, 10)));
    QVariantMap daily = task(QStringLiteral("Daily"), on(-3, 9), on(-3, 10));
    daily.insert(RecordKey::Period, QStringLiteral("d;1"));
    const QString dailyId = createTask(daily);
    QVERIFY(!overdue.isEmpty() && !dueToday.isEmpty() && !first.isEmpty() && !second.isEmpty() && !dailyId.isEmpty());
    // The user put tomorrow's later task first.
    m_fixture.settings()->setDailyPlanListSortHash(QStringLiteral("09.03.2026"), {{second, 0}, {first, 1}});

    auto *model = qobject_cast<DailyPlanSortModel *>(dayModel(Day));
    QVERIFY(model);
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy updated(model, &SortModel::updated);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    const QStringList today = shownNames(model);

    struct Move
    {
        QDate day;
        bool showFuture;
        bool showCompleted;
    };
    const QList<Move> moves{{Day.addDays(1), true, true},
                            {Day, false, false},
                            {Day.addDays(-1), true, true},
                            {Day, true, true}};
    for (const Move &move : moves) {
        m_fixture.settings()->setShowFutureTasks(move.showFuture);
        m_fixture.settings()->setShowCompletedTasks(move.showCompleted);
        removed.clear();
        inserted.clear();
        const int before = model->rowCount();
        model->setDay(move.day);
        SortModel *made = dayModel(move.day);
        const QString where = move.day.toString(Qt::ISODate);
        QVERIFY2(shownNames(model) == shownNames(made), qPrintable(where));
        QVERIFY2(shownGroups(model) == shownGroups(made), qPrintable(where));
        QCOMPARE(model->activeObjectCount(), made->activeObjectCount());
        for (int row = 0; row < model->rowCount(); ++row)
            QCOMPARE(model->index(row, 0).data(ListModel::planDayRole).toDateTime(), QDateTime(move.day, QTime(0, 0)));
        // The old day's rows leave at once and the new day's come at once:
        // a view hands the rows that left to those that come.
        QCOMPARE(removed.count(), before > 0 ? 1 : 0);
        QCOMPARE(inserted.count(), model->rowCount() > 0 ? 1 : 0);
    }
    QCOMPARE(updated.count(), moves.size());
    QCOMPARE(shownNames(model), today);

    // Tomorrow in its manual order, with the day's own occurrence.
    model->setDay(Day.addDays(1));
    const QStringList tomorrow = shownNames(model);
    QVERIFY(tomorrow.indexOf(QStringLiteral("Tomorrow 10")) < tomorrow.indexOf(QStringLiteral("Tomorrow 9")));
    const int occurrence = model->getIndexByObjectId(dailyId);
    QVERIFY(occurrence >= 0);
    QCOMPARE(model->getObjectByIndex(occurrence).toMap().value(RecordKey::Due).toDateTime(), on(1, 10));
    QVERIFY(model->getIndexByObjectId(overdue) < 0);

    // The page empties the list before it moves (its view sets the rows
    // aside first): the same day comes back whole.
    model->clear();
    QCOMPARE(model->rowCount(), 0);
    model->setDay(Day.addDays(1));
    QCOMPARE(shownNames(model), tomorrow);
}

namespace {

// The names of the repeat occurrences a model shows, top to bottom.
QStringList occurrenceNames(const QAbstractItemModel *model)
{
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QVariantMap record = model->index(row, 0).data(SortModel::RecordRole).toMap();
        if (record.value(RecordKey::Repeated).toBool())
            names << record.value(RecordKey::Name).toString();
    }
    return names;
}

} // namespace

void TestDailyPlan::repeatingTaskEditedThenDays_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QStringList>("monday");
    QTest::addColumn<QStringList>("wednesday");

    const QStringList none;
    QTest::newRow("unchanged") << QString() << QStringList{QStringLiteral("Gym")} << QStringList{QStringLiteral("Gym")};
    QTest::newRow("rule changed") << QStringLiteral("rule") << none << none;
    QTest::newRow("occurrence completed") << QStringLiteral("complete") << none << none;
    QTest::newRow("deleted") << QStringLiteral("delete") << none << none;
    QTest::newRow("renamed by a sync") << QStringLiteral("sync") << QStringList{QStringLiteral("Swim")}
                                       << QStringList{QStringLiteral("Swim")};
}

// A task repeating on Mondays, Wednesdays and Fridays, left in the file by an
// earlier run: the plan moved to Monday shows its occurrence; after an edit
// the moved plan shows on each day what a plan made for that day shows.
void TestDailyPlan::repeatingTaskEditedThenDays()
{
    QFETCH(QString, edit);
    QFETCH(QStringList, monday);
    QFETCH(QStringList, wednesday);

    QString id;
    {
        StoredRows rows(m_fixture.databasePath());
        QVERIFY(rows.isOpen());
        id = rows.addTask({{RecordKey::Name, QStringLiteral("Gym")},
                           {RecordKey::Parent, PredefinedDataHelper::instance()->zelvoBoxId()},
                           {RecordKey::Start, on(-2, 8)},
                           {RecordKey::Due, on(-2, 9)},
                           {RecordKey::Period, QStringLiteral("w;1;1,3,5")}});
        QVERIFY(!id.isEmpty());
        QVERIFY(!rows.addTask({{RecordKey::Name, QStringLiteral("Plain")},
                               {RecordKey::Parent, PredefinedDataHelper::instance()->zelvoBoxId()},
                               {RecordKey::Due, on(1, 10)}})
                     .isEmpty());
    }
    m_store->reloadDatabase();
    QVERIFY(m_store->getTaskById(id));

    const QDate mondayDate = Day.addDays(1);
    const QDate wednesdayDate = Day.addDays(3);
    auto *model = qobject_cast<DailyPlanSortModel *>(dayModel(Day));
    QVERIFY(model);
    model->setDay(mondayDate);
    QCOMPARE(occurrenceNames(model), QStringList{QStringLiteral("Gym")});
    model->setDay(wednesdayDate);
    model->setDay(mondayDate);

    if (edit == QLatin1String("rule")) {
        QVariantMap changed = *m_store->getTaskById(id);
        changed.insert(RecordKey::Period, QStringLiteral("w;1;2"));
        QVERIFY(m_store->updateTask(changed));
    } else if (edit == QLatin1String("complete")) {
        const int row = model->getIndexByObjectId(id);
        QVERIFY(row >= 0);
        QVERIFY(RepeatedTaskHelper::instance()->completeRepeatedTask(model->getObjectByIndex(row).toMap()));
    } else if (edit == QLatin1String("delete")) {
        QVariantMap deleted = *m_store->getTaskById(id);
        deleted.insert(RecordKey::State, DeletedObjectState);
        QVERIFY(m_store->updateTask(deleted));
    } else if (edit == QLatin1String("sync")) {
        StoredRows rows(m_fixture.databasePath(), StoredRows::Origin::Synchronisation);
        QVERIFY(rows.execute(QStringLiteral("UPDATE task SET name = ?, synced = 1 WHERE id = ?"),
                             {QStringLiteral("Swim"), id}));
        m_store->updateTasksCache({id});
    }

    const QList<std::pair<QDate, QStringList>> days{{wednesdayDate, wednesday},
                                                    {mondayDate, monday},
                                                    {Day, {}},
                                                    {mondayDate, monday}};
    for (const auto &day : days) {
        model->setDay(day.first);
        SortModel *made = dayModel(day.first);
        const QString where = day.first.toString(Qt::ISODate);
        QVERIFY2(occurrenceNames(model) == day.second, qPrintable(where));
        QVERIFY2(shownNames(model) == shownNames(made), qPrintable(where));
        QVERIFY2(shownGroups(model) == shownGroups(made), qPrintable(where));
        QCOMPARE(model->activeObjectCount(), made->activeObjectCount());
    }
}

namespace {

// The repeat occurrences a model shows, whole, top to bottom.
QList<QVariantMap> occurrenceRecords(const QAbstractItemModel *model)
{
    QList<QVariantMap> records;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QVariantMap record = model->index(row, 0).data(SortModel::RecordRole).toMap();
        if (record.value(RecordKey::Repeated).toBool())
            records << record;
    }
    return records;
}

// Moves the model over the days one after another; on each it must show the
// day as a model made for it shows it (the check given).
void walkDays(DailyPlanSortModel *model, const QList<QDate> &days, const std::function<void(const QDate &)> &sameAsMade)
{
    for (const QDate &date : days) {
        model->setDay(date);
        sameAsMade(date);
        if (QTest::currentTestFailed())
            return;
    }
}

// After an edit, the model is read again as the page reads its list on the
// store's changes: it shows the day it was on as a made model does (readAgain
// checks what else the test asks of it then), then each of the days.
void readAgainThenWalkDays(DailyPlanSortModel *model, const QDate &shown, const QList<QDate> &days,
                           const std::function<void(const QDate &)> &sameAsMade,
                           const std::function<void()> &readAgain = {})
{
    model->update();
    sameAsMade(shown);
    if (readAgain && !QTest::currentTestFailed())
        readAgain();
    if (!QTest::currentTestFailed())
        walkDays(model, days, sameAsMade);
}

} // namespace

void TestDailyPlan::occurrencesAcrossDaysAfterEdits_data()
{
    QTest::addColumn<QString>("edit");

    QTest::newRow("unchanged") << QString();
    QTest::newRow("renamed in the window") << QStringLiteral("rename");
    QTest::newRow("due time moved in the window") << QStringLiteral("due");
    QTest::newRow("start taken off in the window") << QStringLiteral("start");
    QTest::newRow("rule changed in the window") << QStringLiteral("rule");
    QTest::newRow("renamed and moved by a sync") << QStringLiteral("sync");
    QTest::newRow("occurrence completed") << QStringLiteral("complete");
    QTest::newRow("deleted") << QStringLiteral("delete");
    QTest::newRow("stops repeating") << QStringLiteral("stop");
    QTest::newRow("file reloaded") << QStringLiteral("reload");
}

// Two repeating tasks left in the file by an earlier run, one on Mondays,
// Wednesdays and Fridays with a start, one daily without. The plan moves over
// days before and after today, so that each occurrence is shown both with the
// stored dates beside its own and with its own in their place; after an edit
// made while an occurrence is shown, the moved plan shows on each day, field
// for field, the occurrences a plan made for that day shows.
void TestDailyPlan::occurrencesAcrossDaysAfterEdits()
{
    QFETCH(QString, edit);

    QString gym;
    QString daily;
    {
        StoredRows rows(m_fixture.databasePath());
        QVERIFY(rows.isOpen());
        const QString inbox = PredefinedDataHelper::instance()->zelvoBoxId();
        gym = rows.addTask({{RecordKey::Name, QStringLiteral("Gym")},
                            {RecordKey::Parent, inbox},
                            {RecordKey::Start, on(-9, 8)},
                            {RecordKey::Due, on(-9, 9)},
                            {RecordKey::Period, QStringLiteral("w;1;1,3,5")}});
        daily = rows.addTask({{RecordKey::Name, QStringLiteral("Water the plants")},
                              {RecordKey::Parent, inbox},
                              {RecordKey::Due, on(-5, 19)},
                              {RecordKey::Period, QStringLiteral("d;1")}});
        QVERIFY(!gym.isEmpty() && !daily.isEmpty());
        QVERIFY(!rows.addTask({{RecordKey::Name, QStringLiteral("Plain")},
                               {RecordKey::Parent, inbox},
                               {RecordKey::Due, on(1, 10)}})
                     .isEmpty());
    }
    m_store->reloadDatabase();
    QVERIFY(m_store->getTaskById(gym));

    auto *model = qobject_cast<DailyPlanSortModel *>(dayModel(Day));
    QVERIFY(model);
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const auto sameAsMade = [this, model](const QDate &date) {
        SortModel *made = dayModel(date);
        const QString where = date.toString(Qt::ISODate);
        QVERIFY2(occurrenceRecords(model) == occurrenceRecords(made), qPrintable(where));
        QVERIFY2(shownNames(model) == shownNames(made), qPrintable(where));
        QVERIFY2(shownGroups(model) == shownGroups(made), qPrintable(where));
        QCOMPARE(model->activeObjectCount(), made->activeObjectCount());
    };
    // Friday and Wednesday before, Monday and Wednesday after, today (Sunday).
    const QList<QDate> days{Day.addDays(-2), Day.addDays(1), Day.addDays(-4), Day.addDays(3), Day, Day.addDays(1)};
    walkDays(model, days, sameAsMade);
    QCOMPARE(occurrenceRecords(model).size(), 2);

    // Edited on Monday, its occurrences shown.
    const auto stored = [this](const QString &id) { return *m_store->getTaskById(id); };
    if (edit == QLatin1String("rename")) {
        QVariantMap changed = stored(gym);
        changed.insert(RecordKey::Name, QStringLiteral("Swim"));
        QVERIFY(m_store->updateTask(changed));
    } else if (edit == QLatin1String("due")) {
        QVariantMap changed = stored(gym);
        changed.insert(RecordKey::Due, on(-9, 11));
        QVERIFY(m_store->updateTask(changed));
        changed = stored(daily);
        changed.insert(RecordKey::Due, on(-5, 7));
        QVERIFY(m_store->updateTask(changed));
    } else if (edit == QLatin1String("start")) {
        QVariantMap changed = stored(gym);
        changed.remove(RecordKey::Start);
        QVERIFY(m_store->updateTask(changed));
    } else if (edit == QLatin1String("rule")) {
        QVariantMap changed = stored(daily);
        changed.insert(RecordKey::Period, QStringLiteral("d;2"));
        QVERIFY(m_store->updateTask(changed));
    } else if (edit == QLatin1String("sync")) {
        StoredRows rows(m_fixture.databasePath(), StoredRows::Origin::Synchronisation);
        QVERIFY(rows.execute(QStringLiteral("UPDATE task SET name = ?, due = ?, synced = 1 WHERE id = ?"),
                             {QStringLiteral("Swim"), on(-9, 10).toSecsSinceEpoch(), gym}));
        m_store->updateTasksCache({gym});
    } else if (edit == QLatin1String("complete")) {
        const int row = model->getIndexByObjectId(daily);
        QVERIFY(row >= 0);
        QVERIFY(RepeatedTaskHelper::instance()->completeRepeatedTask(model->getObjectByIndex(row).toMap()));
    } else if (edit == QLatin1String("delete")) {
        QVariantMap deleted = stored(gym);
        deleted.insert(RecordKey::State, DeletedObjectState);
        QVERIFY(m_store->updateTask(deleted));
    } else if (edit == QLatin1String("stop")) {
        QVariantMap changed = stored(daily);
        changed.insert(RecordKey::Period, QString());
        QVERIFY(m_store->updateTask(changed));
    } else if (edit == QLatin1String("reload")) {
        m_store->reloadDatabase();
    }
    readAgainThenWalkDays(model, Day.addDays(1), days, sameAsMade);
}

void TestDailyPlan::planSurvivesReload()
{
    const QDateTime none;
    QVERIFY(!createTask(task(QStringLiteral("Due"), none, on(0, 9))).isEmpty());
    QVariantMap daily = task(QStringLiteral("Daily"), on(-1, 9), on(-1, 10));
    daily.insert(RecordKey::Period, QStringLiteral("d;1"));
    QVERIFY(!createTask(daily).isEmpty());
    SortModel *model = dayModel(Day);
    QCOMPARE(shownNames(model), (QStringList{QStringLiteral("Daily"), QStringLiteral("Due")}));

    // The old records are freed once the reload has been announced: reading
    // the rows afterwards must only meet the new ones.
    m_store->reloadDatabase();
    QCOMPARE(shownNames(model), (QStringList{QStringLiteral("Daily"), QStringLiteral("Due")}));
    model->update();
    QCOMPARE(shownNames(model), (QStringList{QStringLiteral("Daily"), QStringLiteral("Due")}));
}

void TestDailyPlan::sharedRowsAcrossDaysAfterEdits_data()
{
    QTest::addColumn<QString>("edit");
    for (const char *edit : {"rename", "due", "complete", "sync", "placed", "language", "reload"})
        QTest::newRow(edit) << QString::fromLatin1(edit);
}

// Most rows of a day are under way on the days around it as well: a model
// walked over the days, forth and back, before and after a change, shows
// each day as a model made for it.
void TestDailyPlan::sharedRowsAcrossDaysAfterEdits()
{
    QFETCH(QString, edit);

    QStringList ids;
    {
        StoredRows rows(m_fixture.databasePath());
        QVERIFY(rows.isOpen());
        const QString inbox = PredefinedDataHelper::instance()->zelvoBoxId();
        for (int i = 0; i < 60; ++i) {
            // Names repeat, and some are Cyrillic (first in Russian, last in English).
            const QString name = i % 6 == 0 ? QStringLiteral("Задача %1").arg(i % 4)
                                            : QStringLiteral("Task %1").arg(i * 7 % 20);
            QVariantMap record{{RecordKey::Name, name}, {RecordKey::Parent, inbox}};
            if (i % 10 != 9)
                record.insert(RecordKey::Due, on(i % 9 - 3, 9 + i % 2));
            if (i % 4 == 0)
                record.insert(RecordKey::Start, on(i % 9 - 5, 8));
            if (i % 13 == 0)
                record.insert(RecordKey::State, CompletedObjectState);
            ids << rows.addTask(record);
        }
        // Equal in every field the order reads: the store's order decides.
        for (int i = 0; i < 4; ++i)
            ids << rows.addTask(
                {{RecordKey::Name, QStringLiteral("Twin")}, {RecordKey::Parent, inbox}, {RecordKey::Due, on(3, 9)}});
        ids << rows.addTask({{RecordKey::Name, QStringLiteral("Task 3")},
                             {RecordKey::Parent, inbox},
                             {RecordKey::Due, on(-2, 9)},
                             {RecordKey::Period, QStringLiteral("d;1")}});
        QVERIFY(!ids.contains(QString()));
    }
    m_store->reloadDatabase();

    auto *model = qobject_cast<DailyPlanSortModel *>(dayModel(Day));
    QVERIFY(model);
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The rows a view made show the records they were made for, each day
    // and after the edit.
    DelegateRows view(model);
    QVERIFY2(view.isValid(), qPrintable(view.errorString()));
    const auto sameAsMade = [this, model, &view](const QDate &date) {
        SortModel *made = dayModel(date);
        const QString where = date.toString(Qt::ISODate);
        QVERIFY2(shownIds(model) == shownIds(made), qPrintable(where));
        QVERIFY2(view.ids() == shownIds(model), qPrintable(where));
        QVERIFY2(shownGroups(model) == shownGroups(made), qPrintable(where));
        QCOMPARE(model->activeObjectCount(), made->activeObjectCount());
    };
    const QList<QDate>
        days{Day.addDays(1), Day.addDays(3), Day.addDays(2), Day.addDays(-1), Day.addDays(1), Day.addDays(4), Day,
             Day.addDays(2)};
    walkDays(model, days, sameAsMade);

    QList<QPersistentModelIndex> kept;
    QStringList keptIds;
    for (int row = 0; row < model->rowCount(); ++row) {
        kept << QPersistentModelIndex(model->index(row, 0));
        keptIds << model->getObjectIdByIndex(row);
    }
    const auto restore = qScopeGuard([] { NameCollation::setLanguage(QStringLiteral("en")); });
    const auto stored = [this](const QString &id) { return *m_store->getTaskById(id); };
    if (edit == QLatin1String("rename")) {
        for (const int i : {7, 20, 33}) {
            QVariantMap changed = stored(ids.at(i));
            changed.insert(RecordKey::Name, QStringLiteral("Aardvark %1").arg(i));
            QVERIFY(m_store->updateTask(changed));
        }
    } else if (edit == QLatin1String("due")) {
        QVariantMap changed = stored(ids.at(3));
        changed.insert(RecordKey::Due, on(2, 7));
        QVERIFY(m_store->updateTask(changed));
        changed = stored(ids.at(14));
        changed.insert(RecordKey::Due, on(-1, 23));
        QVERIFY(m_store->updateTask(changed));
        changed = stored(ids.at(61));
        changed.insert(RecordKey::Due, on(3, 8));
        QVERIFY(m_store->updateTask(changed));
    } else if (edit == QLatin1String("complete")) {
        for (const int i : {5, 22, 47}) {
            QVariantMap changed = stored(ids.at(i));
            changed.insert(RecordKey::State, CompletedObjectState);
            QVERIFY(m_store->updateTask(changed));
        }
    } else if (edit == QLatin1String("sync")) {
        StoredRows rows(m_fixture.databasePath(), StoredRows::Origin::Synchronisation);
        QVERIFY(rows.execute(QStringLiteral("UPDATE task SET name = ?, due = ?, synced = 1 WHERE id = ?"),
                             {QStringLiteral("Aardvark"), on(2, 9).toSecsSinceEpoch(), ids.at(11)}));
        QVERIFY(rows.execute(QStringLiteral("UPDATE task SET due = ?, synced = 1 WHERE id = ?"),
                             {on(3, 9).toSecsSinceEpoch(), ids.at(62)}));
        m_store->updateTasksCache({ids.at(11), ids.at(62)});
    } else if (edit == QLatin1String("placed")) {
        // The user moves a row on the day shown, and another day has an order.
        model->moveItem(model->rowCount() - 2, 1);
        m_fixture.settings()->setDailyPlanListSortHash(QStringLiteral("09.03.2026"),
                                                       {{ids.at(29), 0}, {ids.at(2), 1}, {ids.at(62), 2}});
    } else if (edit == QLatin1String("language")) {
        NameCollation::setLanguage(QStringLiteral("ru"));
    } else if (edit == QLatin1String("reload")) {
        m_store->reloadDatabase();
    }
    // Each row the model kept shows the record it showed before the edit.
    const auto keptTheirRecords = [model, &kept, &keptIds] {
        for (int i = 0; i < kept.size(); ++i) {
            if (kept.at(i).isValid())
                QCOMPARE(model->getObjectIdByIndex(kept.at(i).row()), keptIds.at(i));
        }
    };
    readAgainThenWalkDays(model, Day.addDays(2), days, sameAsMade, keptTheirRecords);
}

namespace {

// The plan of a day whose rows come in as the store and the repeating tasks
// give them, ordered by the proxy once it meets them: what the plan the
// handler hands out must show.
class SortedAfter
{
public:
    SortedAfter(const QDate &date, Settings *settings)
    {
        DatabaseHandler *store = DatabaseHandler::instance();
        RepeatedTaskHelper *repeated = RepeatedTaskHelper::instance();
        list = new DailyPlanListModel(
            [store, repeated](const QDate &day, KeptOccurrences *kept) {
                const QList<QVariantMap *> occurrences = repeated->getRepeatedDayTasks(day, kept);
                return store->getDayTasks(day) + occurrences;
            },
            date, nullptr, store);
        proxy.setSettings(settings);
        proxy.readDayChoices(date);
        proxy.setSourceModel(list);
    }
    ~SortedAfter() { delete list; }
    SortedAfter(const SortedAfter &) = delete;
    SortedAfter &operator=(const SortedAfter &) = delete;

    DailyPlanListModel *list = nullptr;
    DailyPlanSortModel proxy;
};

} // namespace

void TestDailyPlan::handedOutPlanAsSortedAfterItsRows_data()
{
    QTest::addColumn<int>("tasks");
    QTest::addColumn<bool>("showCompleted");
    QTest::addColumn<bool>("showFuture");
    QTest::addColumn<QString>("language");

    QTest::newRow("a short day, everything shown") << 80 << true << true << QStringLiteral("en");
    QTest::newRow("a short day, completed and under way hidden") << 80 << false << false << QStringLiteral("en");
    QTest::newRow("a short day in Russian") << 80 << true << true << QStringLiteral("ru");
    // Long enough that the keys, the names and the sort go in parts on threads.
    QTest::newRow("a long day, everything shown") << 6000 << true << true << QStringLiteral("en");
    QTest::newRow("a long day, completed hidden") << 6000 << false << true << QStringLiteral("ru");
}

// The plan the handler hands out takes its first day's rows in already in
// order; on tasks an earlier run left in the file (repeating ones, completed
// ones, due times, names that repeat, a manual order for the day and the
// next), it shows the rows, groups, occurrences and count that a plan sorted
// after its rows came in shows, on the first day, on another day it moves
// to, and after the store changes its tasks.
void TestDailyPlan::handedOutPlanAsSortedAfterItsRows()
{
    QFETCH(int, tasks);
    QFETCH(bool, showCompleted);
    QFETCH(bool, showFuture);
    QFETCH(QString, language);

    const auto restore = qScopeGuard([] { NameCollation::setLanguage(QStringLiteral("en")); });
    NameCollation::setLanguage(language);
    Settings *settings = m_fixture.settings();
    settings->setShowCompletedTasks(showCompleted);
    settings->setShowFutureTasks(showFuture);
    QStringList ids;
    {
        StoredRows rows(m_fixture.databasePath());
        QVERIFY(rows.isOpen());
        QVERIFY(rows.execute(QStringLiteral("BEGIN")));
        const QString inbox = PredefinedDataHelper::instance()->zelvoBoxId();
        for (int i = 0; i < tasks; ++i) {
            const QString name = i % 7 == 0 ? QStringLiteral("Задача %1").arg(i % 5)
                                            : QStringLiteral("Task %1").arg(i * 11 % (tasks / 4 + 3));
            QVariantMap record{{RecordKey::Name, name}, {RecordKey::Parent, inbox}};
            if (i % 10 != 9)
                record.insert(RecordKey::Due, on(i % 9 - 4, 8 + i % 3, i % 2 * 30));
            if (i % 4 == 0)
                record.insert(RecordKey::Start, on(i % 7 - 4, 8));
            if (i % 11 == 0)
                record.insert(RecordKey::State, CompletedObjectState);
            if (i % 17 == 0)
                record.insert(RecordKey::Timestamp, StoredRows::DefaultTimestamp - i);
            ids << rows.addTask(record);
        }
        ids << rows.addTask({{RecordKey::Name, QStringLiteral("Task 3")},
                             {RecordKey::Parent, inbox},
                             {RecordKey::Due, on(-2, 9)},
                             {RecordKey::Period, QStringLiteral("d;1")}});
        ids << rows.addTask({{RecordKey::Name, QStringLiteral("Gym")},
                             {RecordKey::Parent, inbox},
                             {RecordKey::Start, on(-9, 8)},
                             {RecordKey::Due, on(-9, 9)},
                             {RecordKey::Period, QStringLiteral("w;1;1,3,5")}});
        ids << rows.addTask({{RecordKey::Name, QStringLiteral("Later weekly")},
                             {RecordKey::Parent, inbox},
                             {RecordKey::Due, on(2, 9)},
                             {RecordKey::Period, QStringLiteral("w;1")}});
        QVERIFY(rows.execute(QStringLiteral("COMMIT")));
        QVERIFY(!ids.contains(QString()));
    }
    // The user's order of the day and of the next, a repeating task among the placed ones.
    settings->setDailyPlanListSortHash(DayKey, {{ids.at(tasks - 2), 0}, {ids.at(3), 1}, {ids.at(tasks), 2}});
    settings->setDailyPlanListSortHash(QStringLiteral("09.03.2026"), {{ids.at(18), 0}, {ids.at(1), 1}});
    m_store->reloadDatabase();
    QVERIFY(m_store->getTaskById(ids.at(tasks)));

    const auto sameAsSortedAfter = [settings](SortModel *model, const QDate &date) {
        SortedAfter sorted(date, settings);
        const QString where = date.toString(Qt::ISODate);
        QVERIFY2(model->rowCount() > 0, qPrintable(where));
        QVERIFY2(shownIds(model) == shownIds(&sorted.proxy), qPrintable(where));
        QVERIFY2(shownGroups(model) == shownGroups(&sorted.proxy), qPrintable(where));
        QVERIFY2(occurrenceRecords(model) == occurrenceRecords(&sorted.proxy), qPrintable(where));
        QCOMPARE(model->activeObjectCount(), sorted.proxy.activeObjectCount());
    };
    for (const QDate &date : {Day, Day.addDays(1), Day.addDays(-3)}) {
        sameAsSortedAfter(dayModel(date), date);
        if (QTest::currentTestFailed())
            return;
    }

    auto *model = qobject_cast<DailyPlanSortModel *>(dayModel(Day));
    QVERIFY(model);
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (const QDate &date : {Day.addDays(1), Day.addDays(2), Day}) {
        model->setDay(date);
        sameAsSortedAfter(model, date);
        if (QTest::currentTestFailed())
            return;
    }

    // The store changes tasks of the first day: the rows move where a plan
    // sorted after them puts them.
    const auto stored = [this](const QString &id) { return *m_store->getTaskById(id); };
    QVariantMap renamed = stored(ids.at(5));
    renamed.insert(RecordKey::Name, QStringLiteral("Aardvark"));
    QVERIFY(m_store->updateTask(renamed));
    QVariantMap completed = stored(ids.at(2));
    completed.insert(RecordKey::State, CompletedObjectState);
    QVERIFY(m_store->updateTask(completed));
    QVariantMap moved = stored(ids.at(12));
    moved.insert(RecordKey::Due, on(0, 7));
    QVERIFY(m_store->updateTask(moved));
    model->update();
    sameAsSortedAfter(model, Day);
}

void TestDailyPlan::namesInEveryFormAcrossDaysAndEdits_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("tasks");

    QTest::newRow("English, a short day") << QStringLiteral("en") << 60;
    // Long enough that the names' keys are made, and the rows sorted and
    // merged, in parts on threads.
    QTest::newRow("English, a long day") << QStringLiteral("en") << 3000;
    QTest::newRow("Russian, a long day") << QStringLiteral("ru") << 3000;
}

// A day whose tasks share their dates, written with SQL as an earlier run
// leaves them, with names in every form (case, accents composed and not,
// numbers with and without leading zeros, Cyrillic with ё, other scripts,
// empty and blank names, many equal names): the plan lists them by the
// collation of the language, equal names in the order the store gives the
// day's tasks; it does so again after a move to the day after and back,
// after edits that move rows, and it keeps a row the user moved where it was
// put across days.
void TestDailyPlan::namesInEveryFormAcrossDaysAndEdits()
{
    QFETCH(QString, language);
    QFETCH(int, tasks);

    const auto restore = qScopeGuard([] { NameCollation::setLanguage(QStringLiteral("en")); });
    NameCollation::setLanguage(language);
    const QStringList stems{QStringLiteral("Task 12"),
                            QStringLiteral("Task 9"),
                            QStringLiteral("task 9"),
                            QStringLiteral("Task 012"),
                            QStringLiteral("caf\u00e9"),
                            QStringLiteral("cafe\u0301"),
                            QStringLiteral("Cafe"),
                            QStringLiteral("cafe"),
                            QStringLiteral("Купить хлеб"),
                            QStringLiteral("купить хлеб"),
                            QStringLiteral("ёж"),
                            QStringLiteral("еда"),
                            QStringLiteral("Ёлка"),
                            QStringLiteral("ящик"),
                            QStringLiteral("\u00c9mile"),
                            QStringLiteral("emile"),
                            QStringLiteral("東京"),
                            QStringLiteral("Ωmega"),
                            QStringLiteral(""),
                            QStringLiteral(" "),
                            QStringLiteral("10 items"),
                            QStringLiteral("9 items")};
    {
        StoredRows rows(m_fixture.databasePath());
        QVERIFY(rows.isOpen());
        QVERIFY(rows.execute(QStringLiteral("BEGIN")));
        const QString inbox = PredefinedDataHelper::instance()->zelvoBoxId();
        for (int i = 0; i < tasks; ++i) {
            // Every stem alone (equal names), and with a number.
            const QString stem = stems.at(i % stems.size());
            const int number = i * 7919 % (tasks / 3 + 1);
            const QString name = i % 3 == 0 ? stem : stem + QLatin1Char(' ') + QString::number(number);
            const QVariantMap record{{RecordKey::Name, name},
                                     {RecordKey::Parent, inbox},
                                     {RecordKey::Due, on(0, 9 + i % 2)}};
            QVERIFY(!rows.addTask(record).isEmpty());
        }
        QVERIFY(rows.execute(QStringLiteral("COMMIT")));
    }
    m_store->reloadDatabase();

    // The day's tasks in the plan's order: by due time, then by name, equal
    // ones as the store gives them.
    const auto planOrder = [this] {
        std::vector<QVariantMap> records;
        for (const QVariantMap *record : m_store->getDayTasks(Day))
            records.push_back(*record);
        std::stable_sort(records.begin(), records.end(), [](const QVariantMap &left, const QVariantMap &right) {
            const QDateTime leftDue = left.value(RecordKey::Due).toDateTime();
            const QDateTime rightDue = right.value(RecordKey::Due).toDateTime();
            if (leftDue != rightDue)
                return leftDue < rightDue;
            return NameCollation::less(left.value(RecordKey::Name).toString(), right.value(RecordKey::Name).toString());
        });
        return records;
    };
    const auto idsOf = [](const std::vector<QVariantMap> &records) {
        QStringList ids;
        for (const QVariantMap &record : records)
            ids << record.value(RecordKey::Id).toString();
        return ids;
    };
    const auto namesOf = [](const std::vector<QVariantMap> &records) {
        QStringList names;
        for (const QVariantMap &record : records)
            names << record.value(RecordKey::Name).toString();
        return names;
    };

    auto *model = qobject_cast<DailyPlanSortModel *>(dayModel(Day));
    QVERIFY(model);
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const std::vector<QVariantMap> first = planOrder();
    QCOMPARE(static_cast<int>(first.size()), tasks);
    QCOMPARE(shownIds(model), idsOf(first));
    // The day after lists none of them; back on the day, the plan takes its
    // rows' keys and order from the day arranged before.
    model->setDay(Day.addDays(1));
    QCOMPARE(model->rowCount(), 0);
    model->setDay(Day);
    QCOMPARE(shownIds(model), idsOf(first));

    // The top row becomes due last, one in the middle takes a name that
    // sorts near the top, and one takes the name of another.
    const auto stored = [this](const QString &id) { return *m_store->getTaskById(id); };
    QVariantMap later = stored(first.front().value(RecordKey::Id).toString());
    later.insert(RecordKey::Due, on(0, 11));
    QVERIFY(m_store->updateTask(later));
    QVariantMap renamed = stored(first.at(first.size() / 2).value(RecordKey::Id).toString());
    renamed.insert(RecordKey::Name, QStringLiteral("0"));
    QVERIFY(m_store->updateTask(renamed));
    QVariantMap sameName = stored(first.at(first.size() / 3).value(RecordKey::Id).toString());
    sameName.insert(RecordKey::Name, first.at(first.size() / 4).value(RecordKey::Name));
    QVERIFY(m_store->updateTask(sameName));
    model->update();
    const std::vector<QVariantMap> edited = planOrder();
    QCOMPARE(shownNames(model), namesOf(edited));
    QCOMPARE(model->getObjectIdByIndex(model->rowCount() - 1), later.value(RecordKey::Id).toString());
    model->setDay(Day.addDays(1));
    QCOMPARE(model->rowCount(), 0);
    model->setDay(Day);
    QCOMPARE(shownNames(model), namesOf(edited));

    // The user moves the last row up to the third place: it stays there, the
    // others in their order, on the day moved back to and in a plan made anew.
    const int last = model->rowCount() - 1;
    QStringList moved = shownIds(model);
    moved.move(last, 2);
    model->moveItem(last, 2);
    QCOMPARE(shownIds(model), moved);
    model->setDay(Day.addDays(1));
    model->setDay(Day);
    QCOMPARE(shownIds(model), moved);
    QCOMPARE(shownIds(dayModel(Day)), moved);
}

QTEST_GUILESS_MAIN(TestDailyPlan)
#include "tst_dailyplan.moc"
