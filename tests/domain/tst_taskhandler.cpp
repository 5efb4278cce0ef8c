/*
 * Tests TaskHandler against the shared DatabaseHandler store: creating, updating and soft-removing
 * tasks, the signals it relays, day counts that include repeating occurrences, and the sorted
 * lists it returns for projects, contexts, days and tasks without a context. Each test runs on a
 * fixture opened in init and closed in cleanup, with future and completed tasks shown, and
 * initTestCase prepares that fixture once for the fixed Today. Most set-up data is written
 * straight to the store through the createTask helper, so the handler's results are checked
 * against data it did not write itself. Lists are compared as record IDs in display order through
 * shownIds.
 */
#include "databasehandler.h"
#include "handlerfixture.h"
#include "listmodel.h"
#include "modelhelpers.h"
#include "nocontexttaskslistmodel.h"
#include "objectrecord.h"
#include "predefineddatahelper.h"
#include "repeatedtaskhelper.h"
#include "repeatrule.h"
#include "settings.h"
#include "sortmodel.h"
#include "taskhandler.h"
#include "testsupport.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Fixed date handed to the fixture in initTestCase; on() and most tests place tasks relative to
// it, so the expected counts are worked out from this day.
const QDate Today(2026, 3, 8);

// Wall-clock date-times are carried in UTC fields.
QDateTime on(int dayOffset, int hour)
{
    // For example, on(-1, 9) is 09:00 on the day before Today and on(0, 20) is 20:00 on Today,
    // both with a UTC time spec.
    return QDateTime(Today.addDays(dayOffset), QTime(hour, 0), Qt::UTC);
}

QString inboxId()
{
    // The inbox's ID comes from the predefined-data singleton, so the tests don't spell it out.
    return PredefinedDataHelper::instance()->zelvoBoxId();
}

// Returns the record IDs of a model's rows in display order, read from each row's RecordRole map;
// an empty model gives an empty list.
QStringList shownIds(const QAbstractItemModel *model)
{
    QStringList ids;
    for (int row = 0; row < model->rowCount(); ++row)
        ids << model->index(row, 0).data(SortModel::RecordRole).toMap().value(RecordKey::Id).toString();
    return ids;
}

} // namespace

// Qt Test suite: each private slot is a test case, and each *_data slot feeds table rows to the
// slot with the same name minus the suffix.
class TestTaskHandler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void createTaskInTheInbox();
    void refusedTask_data();
    void refusedTask();
    void updatesRelayed();
    void removeTask_data();
    void removeTask();
    void removeOccurrenceKeepsTheSeries();
    void dayCounts();
    void dayMarksMatchTheDefinition_data();
    void dayMarksMatchTheDefinition();
    void getTaskById();
    void noContextTasks();
    void projectAndContextTasks();
    void returnedListsKeepTheirSettings();
    void handlerDestroyedWhileStoreEmits();
    void ownStore();

private:
    QString createTask(const QString &name, const QString &parent, const QVariantMap &fields = {});

    // Opened in init and closed in cleanup; handler() and settings() give the objects under test.
    HandlerFixture m_fixture;
    // The store singleton, fetched once in initTestCase; tests write to it directly to set up data
    // behind the handler's back.
    DatabaseHandler *m_store = nullptr;
};

void TestTaskHandler::initTestCase()
{
    // Prepared once for the whole suite with the fixed date; per-test state comes from init.
    HandlerFixture::prepare(Today);
    m_store = DatabaseHandler::instance();
}

void TestTaskHandler::init()
{
    m_fixture.open();
    Settings *settings = m_fixture.settings();
    // Both filters are turned on so a test sees future and completed tasks unless it changes them,
    // as returnedListsKeepTheirSettings does.
    settings->setShowFutureTasks(true);
    settings->setShowCompletedTasks(true);
}

void TestTaskHandler::cleanup()
{
    m_fixture.close();
}

// Writes a task straight to the store rather than through the handler, and returns its ID, or an
// empty string when the store refuses it. An Id supplied in fields is kept, otherwise a new one is
// made; name and parent always override fields, and Period defaults to an empty string when
// absent.
QString TestTaskHandler::createTask(const QString &name, const QString &parent, const QVariantMap &fields)
{
    QVariantMap record = fields;
    record.insert(RecordKey::Id, record.value(RecordKey::Id, ObjectRecords::createId()));
    record.insert(RecordKey::Name, name);
    record.insert(RecordKey::Parent, parent);
    if (!record.contains(RecordKey::Period))
        record.insert(RecordKey::Period, QString());
    return m_store->createTask(record) ? record.value(RecordKey::Id).toString() : QString();
}

void TestTaskHandler::createTaskInTheInbox()
{
    // GIVEN a context and the inbox's list
    const QString contextId = ObjectRecords::createId();
    QVERIFY(m_store->createContext({{RecordKey::Id, contextId}, {RecordKey::Name, QStringLiteral("@home")}}));
    SortModel *inbox = m_fixture.take(m_fixture.handler()->getProjectTasks(inboxId()));
    QVERIFY(inbox);
    QCOMPARE(inbox->rowCount(), 0);
    // Before any task is created in this test, the handler reports no last ID.
    QVERIFY(m_fixture.handler()->lastCreatedTaskId().isEmpty());

    QSignalSpy added(m_fixture.handler(), &TaskHandler::taskAdded);
    QString idSeenByListener;
    // The listener reads the ID while the signal is being delivered, which checks that the handler
    // stores the ID before emitting taskAdded rather than after.
    connect(m_fixture.handler(), &TaskHandler::taskAdded, this,
            [&] { idSeenByListener = m_fixture.handler()->lastCreatedTaskId(); });

    // WHEN the new-task popup creates a task
    const QVariantMap task{{RecordKey::Name, QStringLiteral("Buy milk")},
                           {RecordKey::Parent, inboxId()},
                           {RecordKey::Memo, QStringLiteral("2 litres")},
                           {RecordKey::Context, contextId},
                           {RecordKey::Period, QString()},
                           {RecordKey::Start, on(0, 9)},
                           {RecordKey::Due, on(1, 18)}};
    QVERIFY(m_fixture.handler()->createTask(task));

    // THEN the handler knows the new ID and announced it with the full record
    QCOMPARE(added.count(), 1);
    // The first argument of the first emission is the created record as a map.
    const QVariantMap announced = added.at(0).at(0).toMap();
    const QString id = announced.value(RecordKey::Id).toString();
    QVERIFY(!id.isEmpty());
    QCOMPARE(m_fixture.handler()->lastCreatedTaskId(), id);
    QCOMPARE(idSeenByListener, id);
    QCOMPARE(announced.value(RecordKey::Name).toString(), QStringLiteral("Buy milk"));

    // AND the inbox shows it after an update, with every field as given
    QCOMPARE(inbox->rowCount(), 0);
    // Lists don't pick up new tasks by themselves; the row count stayed 0 until this call.
    inbox->update();
    QCOMPARE(shownIds(inbox), QStringList{id});
    const QVariantMap stored = m_fixture.handler()->getTaskById(id).toMap();
    QCOMPARE(stored.value(RecordKey::Name).toString(), QStringLiteral("Buy milk"));
    QCOMPARE(stored.value(RecordKey::Parent).toString(), inboxId());
    QCOMPARE(stored.value(RecordKey::Memo).toString(), QStringLiteral("2 litres"));
    QCOMPARE(stored.value(RecordKey::Context).toString(), contextId);
    QCOMPARE(ObjectRecords::storedToDate(stored.value(RecordKey::Start)), on(0, 9));
    QCOMPARE(ObjectRecords::storedToDate(stored.value(RecordKey::Due)), on(1, 18));
    // A newly created task starts in state 0, the state removeTask_data calls active.
    QCOMPARE(stored.value(RecordKey::State).toInt(), 0);
}

void TestTaskHandler::refusedTask_data()
{
    QTest::addColumn<QVariantMap>("task");
    // Either missing field alone must make createTask fail.
    QTest::newRow("no name") << QVariantMap{{RecordKey::Parent, inboxId()}};
    QTest::newRow("no parent") << QVariantMap{{RecordKey::Name, QStringLiteral("Orphan")}};
}

void TestTaskHandler::refusedTask()
{
    QFETCH(QVariantMap, task);
    // Created through the store, yet the final check expects it as the handler's
    // lastCreatedTaskId, so the handler follows the store's additions and a refused task must
    // leave that value untouched.
    const QString earlier = createTask(QStringLiteral("Earlier"), inboxId());
    QSignalSpy added(m_fixture.handler(), &TaskHandler::taskAdded);

    QVERIFY(!m_fixture.handler()->createTask(task));
    QCOMPARE(added.count(), 0);
    QCOMPARE(m_fixture.handler()->lastCreatedTaskId(), earlier);
}

void TestTaskHandler::updatesRelayed()
{
    const QString id = createTask(QStringLiteral("Draft"), inboxId());
    QSignalSpy updated(m_fixture.handler(), &TaskHandler::taskUpdated);

    QVariantMap task = m_fixture.handler()->getTaskById(id).toMap();
    task.insert(RecordKey::Name, QStringLiteral("Final"));
    QVERIFY(m_fixture.handler()->updateTask(task));
    QCOMPARE(updated.count(), 1);
    QCOMPARE(updated.at(0).at(0).toMap().value(RecordKey::Name).toString(), QStringLiteral("Final"));
    QCOMPARE(m_fixture.handler()->getTaskById(id).toMap().value(RecordKey::Name).toString(), QStringLiteral("Final"));

    // Without an Id the update is refused, and no second taskUpdated is emitted.
    task.remove(RecordKey::Id);
    QVERIFY(!m_fixture.handler()->updateTask(task));
    QCOMPARE(updated.count(), 1);
}

void TestTaskHandler::removeTask_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("removedState");
    // Removal is soft: in both rows the removed state is the stored one with its lowest bit set, 0
    // becoming 1 for an active task and 2 becoming 3 for a completed one.
    QTest::newRow("active task") << 0 << 1;
    QTest::newRow("completed task") << 2 << 3;
}

void TestTaskHandler::removeTask()
{
    QFETCH(int, state);
    QFETCH(int, removedState);

    const QString id = createTask(QStringLiteral("Old"), inboxId(), {{RecordKey::State, state}});
    SortModel *inbox = m_fixture.take(m_fixture.handler()->getProjectTasks(inboxId()));
    QCOMPARE(inbox->rowCount(), 1);

    QVERIFY(m_fixture.handler()->removeTask(m_fixture.handler()->getTaskById(id).toMap()));
    // Soft: the row stays in the database with the removed bit.
    QCOMPARE(m_fixture.handler()->getTaskById(id).toMap().value(RecordKey::State).toInt(), removedState);
    inbox->update();
    // The removed task drops out of the list even though completed tasks are shown.
    QCOMPARE(inbox->rowCount(), 0);
}

void TestTaskHandler::removeOccurrenceKeepsTheSeries()
{
    // GIVEN a daily task and its occurrence on tomorrow's plan, dated on that day
    const QString id = createTask(QStringLiteral("Daily"), inboxId(),
                                  {{RecordKey::Period, QStringLiteral("d;1")},
                                   {RecordKey::Start, on(-3, 9)},
                                   {RecordKey::Due, on(-3, 10)}});
    // The daily series is due three days back, so tomorrow's list holds an occurrence generated
    // from it rather than the stored task.
    SortModel *tomorrow = m_fixture.take(m_fixture.handler()->getDayTasks(Today.addDays(1)));
    QVERIFY(tomorrow);
    const int row = tomorrow->getIndexByObjectId(id);
    QVERIFY(row >= 0);
    const QVariantMap occurrence = tomorrow->getObjectByIndex(row).toMap();
    QVERIFY(occurrence.contains(RecordKey::Repeated));
    // The occurrence keeps the stored due hour but carries tomorrow's date.
    QCOMPARE(ObjectRecords::storedToDate(occurrence.value(RecordKey::Due)), on(1, 10));

    // WHEN the user removes the occurrence
    QVERIFY(m_fixture.handler()->removeTask(occurrence));

    // THEN the series is removed as it was stored, not moved to that day
    const QVariantMap stored = m_fixture.handler()->getTaskById(id).toMap();
    QCOMPARE(stored.value(RecordKey::State).toInt(), 1);
    QCOMPARE(ObjectRecords::storedToDate(stored.value(RecordKey::Due)), on(-3, 10));
    QCOMPARE(ObjectRecords::storedToDate(stored.value(RecordKey::Start)), on(-3, 9));
    // After the update, the removed series yields no occurrence in tomorrow's list.
    tomorrow->update();
    QCOMPARE(tomorrow->getIndexByObjectId(id), -1);
}

void TestTaskHandler::dayCounts()
{
    // Two daily tasks give an occurrence each today; one ordinary task is overdue, one due tonight.
    QVERIFY(!createTask(QStringLiteral("Daily A"), inboxId(),
                        {{RecordKey::Period, QStringLiteral("d;1")}, {RecordKey::Due, on(-2, 8)}})
                 .isEmpty());
    QVERIFY(!createTask(QStringLiteral("Daily B"), inboxId(),
                        {{RecordKey::Period, QStringLiteral("d;1")}, {RecordKey::Due, on(-1, 20)}})
                 .isEmpty());
    QVERIFY(!createTask(QStringLiteral("Overdue"), inboxId(), {{RecordKey::Due, on(-1, 9)}}).isEmpty());
    QVERIFY(!createTask(QStringLiteral("Tonight"), inboxId(), {{RecordKey::Due, on(0, 20)}}).isEmpty());

    const QDateTime noon(Today, QTime(12, 0), Qt::UTC);
    // The store alone counts only Overdue: the two daily tasks, though due before noon today, are
    // not in its figure.
    QCOMPARE(m_store->getOverdueDayTaskCount(noon), 1);
    // The handler adds one occurrence for each daily series falling on Today, giving 1 + 2 = 3.
    QCOMPARE(m_fixture.handler()->getOverdueDayTaskCount(noon), 1 + 2);
    QCOMPARE(m_fixture.handler()->getActiveDayTaskCount(noon), m_store->getActiveDayTaskCount(noon));
    // Only Tonight is still due today, and the handler's active count equals the store's, so
    // occurrences add nothing to it.
    QCOMPARE(m_fixture.handler()->getActiveDayTaskCount(noon), 1);
}

// The calendar's day marks (counts and the repeating-task test, asked with a
// day's local midnight as the calendar gives it) against their definition:
// the store's count of the day plus the days reached by stepping each
// repeating task's rule from its stored due date. Today, 8 March 2026, is the
// day the clocks go forward in New York; the fixture crosses the end of March.
void TestTaskHandler::dayMarksMatchTheDefinition_data()
{
    // Each row pairs a day with the number of repeating-series occurrences expected on it,
    // matching what the stepping loop in the test computes.
    QTest::addColumn<QDate>("day");
    QTest::addColumn<int>("occurrences");

    // A series' own due day counts as 0: stepping starts on that day, and the test only counts
    // days after the due date.
    QTest::newRow("the daily task's own due day") << QDate(2026, 3, 6) << 0;
    QTest::newRow("yesterday") << QDate(2026, 3, 7) << 1;
    QTest::newRow("today, a daylight-saving day") << QDate(2026, 3, 8) << 1;
    QTest::newRow("the repaired weekly task's due day") << QDate(2026, 3, 10) << 1;
    QTest::newRow("a week after it") << QDate(2026, 3, 17) << 2;
    QTest::newRow("28th: the monthly task from 31 January") << QDate(2026, 3, 28) << 2;
    QTest::newRow("Monday after the Friday series' due") << QDate(2026, 3, 30) << 2;
    QTest::newRow("31 March") << QDate(2026, 3, 31) << 2;
    QTest::newRow("1 April") << QDate(2026, 4, 1) << 3;
    QTest::newRow("3 April") << QDate(2026, 4, 3) << 3;
    QTest::newRow("28 April, a Tuesday") << QDate(2026, 4, 28) << 3;
}

void TestTaskHandler::dayMarksMatchTheDefinition()
{
    QFETCH(QDate, day);
    QFETCH(int, occurrences);

    // Fixed hours with a UTC spec, like on(), but for explicit dates.
    auto wallClock = [](const QDate &date, int hour) { return QDateTime(date, QTime(hour, 0), Qt::UTC); };
    // Creates a repeating task named after its rule, due at 17:00 on the given date and, unless
    // withStart is false, starting at 09:00 that day.
    auto series = [&](const QString &period, const QDate &due, bool withStart = true) {
        QVariantMap fields{{RecordKey::Period, period}, {RecordKey::Due, wallClock(due, 17)}};
        if (withStart)
            fields.insert(RecordKey::Start, wallClock(due, 9));
        QVERIFY(!createTask(period, inboxId(), fields).isEmpty());
    };
    series(QStringLiteral("d;1"), QDate(2026, 3, 6));
    // This series has no start; the first read repairs that, which accounts for one of the three
    // expected updates.
    series(QStringLiteral("d;2"), QDate(2026, 3, 30), false);
    series(QStringLiteral("w;1;1,3,5"), QDate(2026, 3, 27));
    series(QStringLiteral("m;1"), QDate(2026, 1, 31));
    // Due on a Saturday with Tuesday listed: repaired to Tuesday 10 March.
    series(QStringLiteral("w;1;2"), QDate(2026, 3, 7));
    // No due date: stops repeating at the first read.
    QVERIFY(!createTask(QStringLiteral("no due"), inboxId(),
                        {{RecordKey::Period, QStringLiteral("d;1")}, {RecordKey::Start, on(-3, 9)}})
                 .isEmpty());
    // Three ordinary tasks feed the store's own day counts, which the handler's counts are checked
    // against.
    QVERIFY(!createTask(QStringLiteral("overdue"), inboxId(), {{RecordKey::Due, on(-3, 9)}}).isEmpty());
    QVERIFY(!createTask(QStringLiteral("tonight"), inboxId(), {{RecordKey::Due, on(0, 20)}}).isEmpty());
    QVERIFY(!createTask(QStringLiteral("month end"), inboxId(), {{RecordKey::Due, wallClock(QDate(2026, 3, 31), 8)}})
                 .isEmpty());
    // The spy starts after all creation, so it counts only writes made by the reads below.
    QSignalSpy updated(m_store, &DatabaseHandler::taskUpdated);

    // Built without a time spec, so it is in local time, unlike the UTC fields the tasks carry.
    const QDateTime midnight(day, QTime(0, 0));
    TaskHandler *handler = m_fixture.handler();
    const int overdue = handler->getOverdueDayTaskCount(midnight);
    const int active = handler->getActiveDayTaskCount(midnight);
    const bool repeating = RepeatedTaskHelper::instance()->hasRepeatedTasks(day);
    // The first read wrote the two repairs (a start for the series without
    // one, Tuesday for the Saturday one) and the stopped rule, once each.
    QCOMPARE(updated.count(), 3);

    // Reference count: it runs after the reads above, so getActiveRepeatedTasks returns the
    // repaired due dates. Each rule is stepped from its stored due date until it reaches or passes
    // the day; for the daily series due two days before Today, checking yesterday starts at the
    // due date, steps once to yesterday, and counts it.
    int stepped = 0;
    for (const QVariantMap *task : m_store->getActiveRepeatedTasks()) {
        const RepeatRule rule(task->value(RecordKey::Period).toString());
        QDate date = task->value(RecordKey::Due).toDateTime().date();
        // The validity check ends the loop once the date is invalid, as it is for a task with no
        // due date.
        while (date.isValid() && date < day)
            date = rule.nextDate(date);
        // Only an exact landing after the due date counts: on a series' own due day the loop never
        // steps, and day > due is false.
        if (date == day && day > task->value(RecordKey::Due).toDateTime().date())
            ++stepped;
    }
    QCOMPARE(stepped, occurrences);
    // The handler's overdue count is the store's plus one for each stepped occurrence; its active
    // count adds nothing.
    QCOMPARE(overdue, m_store->getOverdueDayTaskCount(midnight) + stepped);
    QCOMPARE(active, m_store->getActiveDayTaskCount(midnight));
    QCOMPARE(repeating, stepped > 0);
    const QList<QVariantMap *> made = RepeatedTaskHelper::instance()->getRepeatedDayTasks(day);
    QCOMPARE(made.size(), stepped);
    // The generated maps are deleted here by the test.
    qDeleteAll(made);
    // Still three: getRepeatedDayTasks wrote nothing further after the first reads.
    QCOMPARE(updated.count(), 3);
}

void TestTaskHandler::getTaskById()
{
    const QVariant unknown = m_fixture.handler()->getTaskById(QStringLiteral("no-such-task"));
    // An unknown ID gives a valid QVariant holding an empty map, not an invalid variant.
    QVERIFY(unknown.isValid());
    QCOMPARE(unknown.userType(), int(QMetaType::QVariantMap));
    QVERIFY(unknown.toMap().isEmpty());

    const QString id = createTask(QStringLiteral("Known"), inboxId());
    QCOMPARE(m_fixture.handler()->getTaskById(id).toMap().value(RecordKey::Id).toString(), id);
}

void TestTaskHandler::noContextTasks()
{
    // GIVEN two projects of the same name, one sorting before them, and tasks everywhere
    QVERIFY(m_store->createProject(
        {{RecordKey::Id, QStringLiteral("p-beta-2")}, {RecordKey::Name, QStringLiteral("Beta")}}));
    QVERIFY(m_store->createProject(
        {{RecordKey::Id, QStringLiteral("p-beta-1")}, {RecordKey::Name, QStringLiteral("Beta")}}));
    QVERIFY(m_store->createProject(
        {{RecordKey::Id, QStringLiteral("p-alpha")}, {RecordKey::Name, QStringLiteral("Alpha")}}));
    const QString contextId = ObjectRecords::createId();
    QVERIFY(m_store->createContext({{RecordKey::Id, contextId}, {RecordKey::Name, QStringLiteral("@office")}}));
    const QString oneStep = PredefinedDataHelper::instance()->oneStepActionsId();

    // List positions follow creation order; the expected display order below refers to these
    // positions.
    const QStringList ids{
        createTask(QStringLiteral("Beta two"), QStringLiteral("p-beta-2"), {{RecordKey::Due, on(-5, 9)}}),
        createTask(QStringLiteral("Alpha"), QStringLiteral("p-alpha")),
        // As a synchronisation may leave it: a parent this store never had.
        createTask(QStringLiteral("Unknown parent"), QStringLiteral("p-gone"), {{RecordKey::Sync, true}}),
        createTask(QStringLiteral("One step"), oneStep, {{RecordKey::Due, on(-9, 9)}}),
        createTask(QStringLiteral("Beta one"), QStringLiteral("p-beta-1")),
        createTask(QStringLiteral("Inbox undated"), inboxId()),
        createTask(QStringLiteral("Inbox dated"), inboxId(), {{RecordKey::Due, on(3, 9)}}),
    };
    QVERIFY(!ids.contains(QString()));
    // Created but must not appear: one is completed and the other has a context.
    QVERIFY(!createTask(QStringLiteral("Inbox done"), inboxId(), {{RecordKey::State, 2}}).isEmpty());
    QVERIFY(!createTask(QStringLiteral("In a context"), inboxId(), {{RecordKey::Context, contextId}}).isEmpty());
    m_store->reloadDatabase();

    // WHEN the list of tasks without context is read, completed tasks shown elsewhere
    SortModel *model = m_fixture.take(m_fixture.handler()->getNoContextTasks());
    QVERIFY(model);

    // THEN it is grouped by project: inbox, One Step Actions, then by name and ID
    QCOMPARE(shownIds(model),
             (QStringList{ids.at(6), ids.at(5), ids.at(3), ids.at(2), ids.at(1), ids.at(4), ids.at(0)}));
    // The order expected above is the dated inbox task, then the undated one, then One Step
    // Actions, then the task whose parent is unknown, then Alpha, then the two Beta projects with
    // p-beta-1 before p-beta-2 by ID. The completed inbox task is missing even though settings
    // show completed tasks, because this list excludes completed objects.
    QVERIFY(model->isExcludeCompletedObjects());

    const QAbstractItemModel *source = model->sourceModel();
    QCOMPARE(source->roleNames().value(ListModel::parentProjectRole), QByteArrayLiteral("parentProjectRole"));
    // The project-name role is answered by data() even though roleNames() doesn't list it.
    QVERIFY(!source->roleNames().contains(NoContextTasksListModel::parentProjectNameRole));
    const QModelIndex alpha = model->mapToSource(model->index(4, 0));
    QCOMPARE(alpha.data(ListModel::parentProjectRole).toString(), QStringLiteral("p-alpha"));
    QCOMPARE(alpha.data(NoContextTasksListModel::parentProjectNameRole).toString(), QStringLiteral("Alpha"));
    const QModelIndex unknown = model->mapToSource(model->index(3, 0));
    // Row 3 is the task whose parent this store never had, so it has no project name to give.
    QVERIFY(!unknown.data(NoContextTasksListModel::parentProjectNameRole).isValid());
}

void TestTaskHandler::projectAndContextTasks()
{
    QVERIFY(
        m_store->createProject({{RecordKey::Id, QStringLiteral("p")}, {RecordKey::Name, QStringLiteral("Garden")}}));
    const QString contextId = ObjectRecords::createId();
    QVERIFY(m_store->createContext({{RecordKey::Id, contextId}, {RecordKey::Name, QStringLiteral("@outside")}}));
    const QString first = createTask(QStringLiteral("Dig"), QStringLiteral("p"),
                                     {{RecordKey::Context, contextId}, {RecordKey::Due, on(1, 9)}});
    const QString second = createTask(QStringLiteral("Plant"), QStringLiteral("p"),
                                      {{RecordKey::Context, contextId}, {RecordKey::Due, on(2, 9)}});
    QVERIFY(!createTask(QStringLiteral("Elsewhere"), inboxId()).isEmpty());

    // A project's manual order is stored under the project's ID.
    SortModel *project = m_fixture.take(m_fixture.handler()->getProjectTasks(QStringLiteral("p")));
    // Before any move, first precedes second; the later checks compare against this order.
    QCOMPARE(shownIds(project), (QStringList{first, second}));
    QCOMPARE(m_fixture.handler()->getProjectTaskCount(QStringLiteral("p")), 2);
    // Moving row 1 to row 0 writes the new order for project p into settings as ID-to-position
    // pairs.
    project->moveItem(1, 0);
    QCOMPARE(shownIds(project), (QStringList{second, first}));
    QCOMPARE(m_fixture.settings()->getProjectListSortHash(QStringLiteral("p")),
             (QHash<QString, int>{{second, 0}, {first, 1}}));

    // A context's order is not stored: a new list starts from the ordinary order.
    SortModel *context = m_fixture.take(m_fixture.handler()->getContextTasks(contextId));
    QCOMPARE(shownIds(context), (QStringList{first, second}));
    context->moveItem(1, 0);
    // A fresh context list ignores the move made on the previous one.
    SortModel *again = m_fixture.take(m_fixture.handler()->getContextTasks(contextId));
    QCOMPARE(shownIds(again), (QStringList{first, second}));

    // Both tasks are due in the future, so the project has nothing overdue.
    QCOMPARE(m_fixture.handler()->getProjectOverdueTaskCount(QStringLiteral("p")), 0);
}

void TestTaskHandler::returnedListsKeepTheirSettings()
{
    QVERIFY(
        m_store->createProject({{RecordKey::Id, QStringLiteral("p")}, {RecordKey::Name, QStringLiteral("Garden")}}));
    QVERIFY(!createTask(QStringLiteral("Open"), QStringLiteral("p")).isEmpty());
    QVERIFY(!createTask(QStringLiteral("Done"), QStringLiteral("p"), {{RecordKey::State, 2}}).isEmpty());

    SortModel *before = m_fixture.take(m_fixture.handler()->getProjectTasks(QStringLiteral("p")));
    QCOMPARE(before->rowCount(), 2);

    m_fixture.settings()->setShowCompletedTasks(false);
    // A list keeps the settings it was created with: after update it still shows the completed
    // task.
    before->update();
    QCOMPARE(before->rowCount(), 2);
    // Only a list requested after the change hides the completed task; activeObjectCount counts
    // the one open task.
    SortModel *after = m_fixture.take(m_fixture.handler()->getProjectTasks(QStringLiteral("p")));
    QCOMPARE(after->rowCount(), 1);
    QCOMPARE(after->activeObjectCount(), 1);
}

void TestTaskHandler::handlerDestroyedWhileStoreEmits()
{
    // A second handler built with defaults; the spy shows it hears tasks created directly in the
    // store.
    auto *handler = new TaskHandler;
    QSignalSpy added(handler, &TaskHandler::taskAdded);
    const QString id = createTask(QStringLiteral("Before"), inboxId());
    QCOMPARE(added.count(), 1);
    QCOMPARE(handler->lastCreatedTaskId(), id);

    // Deleting one handler must leave the store's signals reaching the fixture's handler.
    delete handler;
    // The store goes on emitting for the handlers that are left.
    QSignalSpy survivor(m_fixture.handler(), &TaskHandler::taskAdded);
    const QString after = createTask(QStringLiteral("After"), inboxId());
    QVERIFY(!after.isEmpty());
    QVariantMap task = m_fixture.handler()->getTaskById(after).toMap();
    task.insert(RecordKey::Name, QStringLiteral("Changed"));
    // The update goes to the store directly and emits no taskAdded, so the survivor's single count
    // comes from After alone.
    QVERIFY(m_store->updateTask(task));
    QCOMPARE(survivor.count(), 1);
    QCOMPARE(m_fixture.handler()->lastCreatedTaskId(), after);
}

// A handler given a store of its own writes, counts and lists there alone,
// and its lists follow that store's reloads.
void TestTaskHandler::ownStore()
{
    // An overdue task in the program's store, which the handler below must not see.
    QVERIFY(!createTask(QStringLiteral("The program's"), inboxId(), {{RecordKey::Due, on(-1, 9)}}).isEmpty());
    QTemporaryDir dir;
    const QString path = TestSupport::copyTemplateDatabase(dir.path());
    QVERIFY(!path.isEmpty());
    DatabaseHandler own(QStringLiteral("own_store"));
    // Shares the program store's clock so both stores agree on Today.
    own.setClock(m_store->clock());
    QVERIFY(own.connectDatabase(path));

    // Built with the fixture's settings and its own store as the third argument.
    TaskHandler handler(nullptr, m_fixture.settings(), &own);
    QSignalSpy added(&handler, &TaskHandler::taskAdded);
    QVERIFY(handler.createTask({{RecordKey::Name, QStringLiteral("Tonight")},
                                {RecordKey::Parent, inboxId()},
                                {RecordKey::Period, QString()},
                                {RecordKey::Due, on(0, 20)}}));
    const QString id = handler.lastCreatedTaskId();
    QCOMPARE(added.size(), 1);
    QVERIFY(own.getTaskById(id));
    // The task exists only in the handler's own store.
    QVERIFY(!m_store->getTaskById(id));
    QCOMPARE(handler.getTaskById(id).toMap().value(RecordKey::Name).toString(), QStringLiteral("Tonight"));
    QCOMPARE(handler.getProjectTaskCount(inboxId()), 1);
    const QDateTime noon(Today, QTime(12, 0), Qt::UTC);
    // Counts come from the own store alone: the program's overdue task is not counted, and Tonight
    // is active.
    QCOMPARE(handler.getOverdueDayTaskCount(noon), 0);
    QCOMPARE(handler.getActiveDayTaskCount(noon), 1);

    Handed inbox(handler.getProjectTasks(inboxId()));
    Handed day(handler.getDayTasks(Today));
    Handed loose(handler.getNoContextTasks());
    for (const Handed *list : {&inbox, &day, &loose})
        QCOMPARE(shownIds(list->model), QStringList{id});

    // The lists keep showing the task after the handler's store reloads.
    own.reloadDatabase();
    for (const Handed *list : {&inbox, &day, &loose})
        QCOMPARE(shownIds(list->model), QStringList{id});
    QVERIFY(handler.removeTask(handler.getTaskById(id).toMap()));
    // Removal sets DeletedObjectState on the row in the own store.
    QVERIFY(own.getTaskById(id)->value(RecordKey::State).toInt() & DeletedObjectState);
    // The program's inbox still holds just its one task.
    QCOMPARE(m_store->getProjectTaskCount(inboxId()), 1);
}

// Runs the suite with a core application only, without a GUI.
QTEST_GUILESS_MAIN(TestTaskHandler)
#include "tst_taskhandler.moc"
