/*
 * Drives CalendarManager export runs against an in-memory backend and checks two things: the
 * events left in the backend and what the store's calendar bookkeeping still lists as pending.
 * Each test starts from a manager the fixture has linked, whose first run has already happened.
 * Tasks are then written straight into the store, and run() triggers one more run and confirms it
 * took place through the backend's preparation count. The data table maps task fields and options
 * to events; the other tests cover retried failures, edits made during a run, carried reminders
 * and explicitly listed tasks.
 */
#include "calendarfixture.h"

#include <QSignalSpy>

namespace {

const QDate Day(2031, 3, 10);

// A whole hour in UTC, dayOffset days after Day; at(1, 9) is 9:00 UTC one day after Day.
QDateTime at(int dayOffset, int hour)
{
    return QDateTime(Day.addDays(dayOffset), QTime(hour, 0), Qt::UTC);
}

enum Change { NoChange, MoveDates, Rename, Complete, Remove, CompleteAndRemove, ClearDue };

// Gives the fields an edit sends for each kind of change, which updateTask() merges into the
// stored task; NoChange gives an empty map, and MoveDates needs both start and due in `fields` to
// shift them by one day.
QVariantMap changes(Change change, const QVariantMap &fields)
{
    switch (change) {
    case NoChange:
        break;
    case MoveDates:
        return {{RecordKey::Start, fields.value(RecordKey::Start).toDateTime().addDays(1)},
                {RecordKey::Due, fields.value(RecordKey::Due).toDateTime().addDays(1)}};
    case Rename:
        return {{RecordKey::Name, QStringLiteral("Renamed")}};
    // These three set only the state; the table expects Complete to change the event's name prefix
    // and the other two to delete the event.
    case Complete:
        return {{RecordKey::State, int(CompletedObjectState)}};
    case Remove:
        return {{RecordKey::State, int(DeletedObjectState)}};
    case CompleteAndRemove:
        return {{RecordKey::State, int(CompletedAndDeletedObjectState)}};
    case ClearDue:
        return {{RecordKey::Due, QDateTime()}};
    }
    return {};
}

} // namespace

class TestCalendarExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void taskToEvent_data();
    void taskToEvent();
    void failedCallsAreRetriedWithoutDuplicates_data();
    void failedCallsAreRetriedWithoutDuplicates();
    void editDuringACallGoesOutWithTheNextRun_data();
    void editDuringACallGoesOutWithTheNextRun();
    void remindersAreCarried();
    void explicitTasksAreExportedOnce();
    void emptyRunCallsNothing();

private:
    // One export run of a linked manager; it ends before sync() returns.
    void run(CalendarManager *manager);

    // Opened in init() and closed in cleanup(), so each test function and each data row gets a
    // fresh database copy and no settings file.
    CalendarFixture m_fixture;
};

void TestCalendarExport::initTestCase()
{
    // Standard paths must be in test mode before any path is used, so settings and data land in
    // test locations.
    CalendarFixture::prepare();
}

void TestCalendarExport::init()
{
    m_fixture.open();
}

void TestCalendarExport::cleanup()
{
    m_fixture.close();
}

void TestCalendarExport::run(CalendarManager *manager)
{
    // Assumes `calendar` is the backend of this manager, which holds while each test creates a
    // single manager.
    const int before = m_fixture.calendar->preparations;
    manager->sync();
    QCOMPARE(m_fixture.calendar->preparations, before + 1);
}

void TestCalendarExport::taskToEvent_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<bool>("withoutStart");
    QTest::addColumn<int>("differentDates");
    QTest::addColumn<bool>("states");
    QTest::addColumn<int>("change");
    // The event in the end (none when the name is empty) and what the bookkeeping still holds.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("allDay");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("due");
    // "create" or "update" when the task should stay marked after the runs, empty when nothing
    // should remain pending.
    QTest::addColumn<QString>("pending");

    const QVariantMap timed{{RecordKey::Start, at(0, 9)}, {RecordKey::Due, at(0, 10)}};
    const QVariantMap overnight{{RecordKey::Start, at(0, 10)}, {RecordKey::Due, at(1, 9)}};
    const QVariantMap dueOnly{{RecordKey::Due, at(0, 18)}};
    // An open task's event name is the task name after a U+25A2 box; a completed one gets U+2714
    // when states are exported.
    const QString open = QStringLiteral("\u25A2 Task");
    const int no = CalendarManager::DoNotExport;
    const int asIs = CalendarManager::ExportAsIs;
    const int allDay = CalendarManager::ExportAsAllDayEvent;
    const QDateTime none;

    // Each row gives: task fields, whether tasks without a start are exported, how to export start
    // and due on different days, whether states are exported, and the edit after the first run;
    // then the expected event and pending mark.
    QTest::newRow("new dated task") << timed << true << no << true << int(NoChange) << open << false << at(0, 9)
                                    << at(0, 10) << QString();
    QTest::newRow("changed dates") << timed << true << no << true << int(MoveDates) << open << false << at(1, 9)
                                   << at(1, 10) << QString();
    QTest::newRow("changed name") << timed << true << no << true << int(Rename) << QStringLiteral("\u25A2 Renamed")
                                  << false << at(0, 9) << at(0, 10) << QString();
    QTest::newRow("completed, states exported")
        << timed << true << no << true << int(Complete) << QStringLiteral("\u2714 Task") << false << at(0, 9)
        << at(0, 10) << QString();
    QTest::newRow("completed, states not exported")
        << timed << true << no << false << int(Complete) << open << false << at(0, 9) << at(0, 10) << QString();
    // Removing after the export deletes the event, and nothing stays pending.
    QTest::newRow("removed") << timed << true << no << true << int(Remove) << QString() << false << none << none
                             << QString();
    QTest::newRow("completed and removed")
        << timed << true << no << true << int(CompleteAndRemove) << QString() << false << none << none << QString();
    // With a period set, completing keeps the event open and moves it to the next dates, one day
    // later in this row.
    QTest::newRow("repeating task completed: next dates")
        << QVariantMap{{RecordKey::Start, at(0, 9)},
                       {RecordKey::Due, at(0, 10)},
                       {RecordKey::Period, QStringLiteral("d;1")}}
        << true << no << true << int(Complete) << open << false << at(1, 9) << at(1, 10) << QString();
    // Start and due on different days with DoNotExport make no event, and the task stays marked
    // for creation.
    QTest::newRow("different dates, not exported") << overnight << true << no << true << int(NoChange) << QString()
                                                   << false << none << none << QStringLiteral("create");
    QTest::newRow("different dates, as they are")
        << overnight << true << asIs << true << int(NoChange) << open << false << at(0, 10) << at(1, 9) << QString();
    // ExportAsAllDayEvent keeps both times in the event and only adds the all-day flag.
    QTest::newRow("different dates, all day")
        << overnight << true << allDay << true << int(NoChange) << open << true << at(0, 10) << at(1, 9) << QString();
    // The all-day option applies only to different dates; a task within one day stays timed.
    QTest::newRow("same date, all-day option: timed")
        << timed << true << allDay << true << int(NoChange) << open << false << at(0, 9) << at(0, 10) << QString();
    // A start one day after due is not treated as different dates, so DoNotExport still exports it
    // timed with both dates as given.
    QTest::newRow("start after due counts as one date")
        << QVariantMap{{RecordKey::Start, at(1, 9)}, {RecordKey::Due, at(0, 10)}} << true << no << true << int(NoChange)
        << open << false << at(1, 9) << at(0, 10) << QString();
    // With no start, exporting such tasks gives an all-day event with no start; turned off, the
    // task stays marked for creation, and removing it before any export clears the mark.
    QTest::newRow("no start, exported all day")
        << dueOnly << true << no << true << int(NoChange) << open << true << none << at(0, 18) << QString();
    QTest::newRow("no start, not exported") << dueOnly << false << allDay << true << int(NoChange) << QString() << false
                                            << none << none << QStringLiteral("create");
    QTest::newRow("no start, removed before any export")
        << dueOnly << false << no << true << int(Remove) << QString() << false << none << none << QString();
    // A task with no due date gets no event and stays marked for creation.
    QTest::newRow("no due: never") << QVariantMap{{RecordKey::Start, at(0, 9)}} << true << asIs << true << int(NoChange)
                                   << QString() << false << none << none << QStringLiteral("create");
    // No longer exportable: the event is left as it was and the mark stays.
    QTest::newRow("due cleared after the export") << timed << true << no << true << int(ClearDue) << open << false
                                                  << at(0, 9) << at(0, 10) << QStringLiteral("update");
}

void TestCalendarExport::taskToEvent()
{
    QFETCH(QVariantMap, fields);
    QFETCH(bool, withoutStart);
    QFETCH(int, differentDates);
    QFETCH(bool, states);
    QFETCH(int, change);
    QFETCH(QString, name);
    QFETCH(bool, allDay);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, due);
    QFETCH(QString, pending);

    // The linking run happens before the options are set, so the task created afterwards is first
    // exported by run() under these options.
    CalendarManager *manager = m_fixture.linkedManager();

    QVERIFY(manager);
    manager->setExportTasksWithoutStartDate(withoutStart);
    manager->setDifferentDatesExportType(CalendarManager::DifferentDatesExportType(differentDates));
    manager->setExportTaskStates(states);
    const QString id = m_fixture.createTask(QStringLiteral("Task"), fields);
    QVERIFY(!id.isEmpty());
    run(manager);
    // A second run sends the edit; changes() gets the original fields so MoveDates has dates to
    // shift.
    if (change != NoChange) {
        QVERIFY(m_fixture.updateTask(id, changes(Change(change), fields)));
        run(manager);
    }

    MemoryCalendar *calendar = m_fixture.calendar;
    if (name.isEmpty()) {
        QVERIFY(calendar->events.isEmpty());
    } else {
        QCOMPARE(calendar->events.keys(), QStringList{id});
        const QVariantMap event = calendar->events.value(id).data;
        QCOMPARE(event.value(RecordKey::Name).toString(), name);
        // AllDay appears in the event only for all-day exports, so its absence is checked too.
        QCOMPARE(event.contains(RecordKey::AllDay), allDay);
        if (allDay)
            QCOMPARE(event.value(RecordKey::AllDay).toBool(), true);
        QCOMPARE(event.value(RecordKey::Start).toDateTime(), start);
        QCOMPARE(event.value(RecordKey::Due).toDateTime(), due);
    }
    // A pending entry is the task ID, a space and the kind of mark.
    QCOMPARE(CalendarFixture::pending(),
             pending.isEmpty() ? QStringList() : QStringList{id + QLatin1Char(' ') + pending});

    // In step: another run changes nothing and asks the calendar nothing.
    const auto events = calendar->events.keys();
    const int calls = calendar->calls;
    run(manager);
    QCOMPARE(calendar->calls, calls);
    QCOMPARE(calendar->events.keys(), events);
}

void TestCalendarExport::failedCallsAreRetriedWithoutDuplicates_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("creating") << int(NoChange);
    QTest::newRow("updating") << int(Rename);
    QTest::newRow("deleting") << int(Remove);
}

void TestCalendarExport::failedCallsAreRetriedWithoutDuplicates()
{
    QFETCH(int, change);
    CalendarManager *manager = m_fixture.linkedManager();
    QVERIFY(manager);
    MemoryCalendar *calendar = m_fixture.calendar;
    QStringList ids;
    // Five dated tasks, one per day, so the run makes five event operations.
    for (int i = 0; i < 5; ++i) {
        const QVariantMap fields{{RecordKey::Start, at(i, 9)}, {RecordKey::Due, at(i, 10)}};
        ids.append(m_fixture.createTask(QStringLiteral("Task %1").arg(i), fields));
    }
    // `events` is a QMap ordered by ID, so the IDs are sorted to compare with its keys.
    ids.sort();
    // For update and delete, a first run creates all five events, and then every task is edited so
    // the failing run has five updates or deletions.
    if (change != NoChange) {
        run(manager);
        QCOMPARE(calendar->events.size(), 5);
        for (const QString &id : qAsConst(ids))
            QVERIFY(m_fixture.updateTask(id, changes(Change(change), {})));
    }

    // The third event operation of the run fails.
    calendar->failingCalls = {calendar->calls + 3};
    run(manager);
    // Only the task whose operation failed stays marked; the other four are cleared.
    QCOMPARE(CalendarFixture::pending().size(), 1);

    // The retry run clears the last mark.
    run(manager);
    QCOMPARE(CalendarFixture::pending(), QStringList());
    if (change == Remove) {
        QVERIFY(calendar->events.isEmpty());
        return;
    }
    // All five events exist under their task IDs, none lost and none kept under another key.
    QCOMPARE(calendar->events.keys(), ids);
    // After creation only the keys are checked; after a rename every event must carry the new
    // name.
    const QString expected = change == Rename ? QStringLiteral("\u25A2 Renamed") : QString();
    for (const QString &id : qAsConst(ids)) {
        if (!expected.isEmpty())
            QCOMPARE(calendar->events.value(id).data.value(RecordKey::Name).toString(), expected);
    }
}

void TestCalendarExport::editDuringACallGoesOutWithTheNextRun_data()
{
    QTest::addColumn<bool>("exported");
    QTest::newRow("while its event is created") << false;
    QTest::newRow("while its event is updated") << true;
}

void TestCalendarExport::editDuringACallGoesOutWithTheNextRun()
{
    QFETCH(bool, exported);
    CalendarManager *manager = m_fixture.linkedManager();
    QVERIFY(manager);
    MemoryCalendar *calendar = m_fixture.calendar;
    const QString id = m_fixture.createTask(QStringLiteral("Call Anna"),
                                            {{RecordKey::Start, at(0, 9)}, {RecordKey::Due, at(0, 10)}});
    // In the update case the task is exported and then renamed first, so the run below updates its
    // event instead of creating it.
    if (exported) {
        run(manager);
        QVERIFY(m_fixture.updateTask(id, {{RecordKey::Name, QStringLiteral("Call Anna today")}}));
    }

    // WHEN the user renames the task while its event is being written, and the
    // edit asks for an export as the screens do
    bool edited = false;
    calendar->duringCall = [this, manager, id, &edited] {
        // std::exchange returns the old value, so only the first event operation edits the task
        // and asks for a sync; later operations of either run pass straight through.
        if (std::exchange(edited, true))
            return;
        QVERIFY(m_fixture.updateTask(id, {{RecordKey::Name, QStringLiteral("Call Anna at 9")}}));
        // This sync arrives while a run is under way; the expected total of two runs shows it is
        // queued to follow that run, neither run inside it nor dropped.
        manager->sync();
    };
    const int before = calendar->preparations;
    manager->sync();

    // THEN one more run follows the one under way and the event gets the new name
    QTRY_COMPARE(calendar->preparations, before + 2);
    // One event only: the queued run updates the event instead of adding another.
    QCOMPARE(calendar->events.keys(), QStringList{id});
    QCOMPARE(calendar->events.value(id).data.value(RecordKey::Name).toString(),
             QStringLiteral("\u25A2 Call Anna at 9"));
    QCOMPARE(CalendarFixture::pending(), QStringList());
}

void TestCalendarExport::remindersAreCarried()
{
    // Start at 9:00 and due at 17:00 on the same day, so the task exports as a timed event.
    const QVariantMap fields{{RecordKey::Start, at(0, 9)}, {RecordKey::Due, at(0, 17)}};
    const QString id = m_fixture.createTask(QStringLiteral("Reminded"), fields);
    NotificationManager *notifications = m_fixture.notifications();
    const QVariantMap onStart{{RecordKey::Id, id},
                              {RecordKey::Name, QStringLiteral("Reminded")},
                              {QStringLiteral("STARTDATE"), at(0, 9)}};
    const QVariantMap onDue{{RecordKey::Id, id},
                            {RecordKey::Name, QStringLiteral("Reminded")},
                            {QStringLiteral("DUEDATE"), at(0, 17)}};
    // Reminders are scheduled before linking, so the linking run already carries them.
    notifications->scheduleNotification(onStart, NotificationManager::Day);
    notifications->scheduleNotification(onStart, NotificationManager::FifteenMinutes);
    notifications->scheduleNotification(onStart, NotificationManager::TwoDays);
    notifications->scheduleNotification(onDue, NotificationManager::AtTimeOfEvent);

    CalendarManager *manager = m_fixture.linkedManager();

    QVERIFY(manager);
    const MemoryCalendar::Event event = m_fixture.calendar->events.value(id);
    // Minutes before the start, ascending: 15 for FifteenMinutes and 1440 for Day, with no entry
    // from TwoDays; the due reminder at the time of the event is 0.
    QCOMPARE(event.startReminders, (QList<int>{15, 1440}));
    QCOMPARE(event.dueReminders, QList<int>{0});

    // An update carries what is scheduled now.
    notifications->removeScheduledNotification(onStart, NotificationManager::Day);
    // The rename marks the task for update, so the next run sends the reminders as they stand now.
    QVERIFY(m_fixture.updateTask(id, {{RecordKey::Name, QStringLiteral("Still reminded")}}));
    run(manager);
    QCOMPARE(m_fixture.calendar->events.value(id).startReminders, QList<int>{15});
}

void TestCalendarExport::explicitTasksAreExportedOnce()
{
    CalendarManager *manager = m_fixture.linkedManager();
    QVERIFY(manager);
    MemoryCalendar *calendar = m_fixture.calendar;
    // The completed copy of a repeating task's occurrence, with reminders of its own.
    const QVariantMap fields{{RecordKey::Start, at(0, 9)},
                             {RecordKey::Due, at(0, 10)},
                             {RecordKey::State, int(CompletedObjectState)}};
    // Created already completed; the test expects it exported once it is listed explicitly.
    const QString done = m_fixture.createTask(QStringLiteral("Occurrence"), fields);
    m_fixture.notifications()->scheduleNotification({{RecordKey::Id, done},
                                                     {RecordKey::Name, QStringLiteral("Occurrence")},
                                                     {QStringLiteral("STARTDATE"), at(0, 9)}},
                                                    NotificationManager::Hour);
    // An ID with no task sits beside a real one, to show the list keeps what it cannot export.
    manager->addExplicitTaskToSync(QStringLiteral("no-such-task"));
    manager->addExplicitTaskToSync(done);

    // The next event operation fails, so the first run exports nothing and the explicit list has
    // to survive it.
    calendar->failingCalls = {calendar->calls + 1};
    run(manager);
    QVERIFY(calendar->events.isEmpty());

    run(manager);
    QCOMPARE(calendar->events.keys(), QStringList{done});
    const MemoryCalendar::Event event = calendar->events.value(done);
    QCOMPARE(event.data.value(RecordKey::Name).toString(), QStringLiteral("\u2714 Occurrence"));
    // The Hour reminder scheduled for it does not travel with the event; both lists are empty.
    QVERIFY(event.startReminders.isEmpty());
    QVERIFY(event.dueReminders.isEmpty());
    // Only the exported ID leaves the list.
    QCOMPARE(QSettings(CalendarManager::settingsPath(), QSettings::IniFormat)
                 .value(QStringLiteral("explicit_tasks_to_sync"))
                 .toString(),
             QStringLiteral("no-such-task"));

    // A third run makes no call: the exported task is not sent again, and the unknown ID reaches
    // no backend operation.
    const int calls = calendar->calls;
    run(manager);
    QCOMPARE(calendar->calls, calls);
}

void TestCalendarExport::emptyRunCallsNothing()
{
    CalendarManager *manager = m_fixture.linkedManager();
    QVERIFY(manager);
    // The linking run found no tasks, so it made no event operation.
    QCOMPARE(m_fixture.calendar->calls, 0);
    run(manager);
    QCOMPARE(m_fixture.calendar->calls, 0);
    // The run has ended: the next request prepares again.
    run(manager);
}

QTEST_GUILESS_MAIN(TestCalendarExport)
#include "tst_calendarexport.moc"
