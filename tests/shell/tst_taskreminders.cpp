/*
 * Tests TaskReminders over a NotificationManager that writes to a temporary file through a
 * connection with no bus, and a RepeatedTaskHelper that writes to a temporary settings file. The
 * scheduler and the component share one clock fixed at noon on Day, so a reminder counts as ahead
 * or passed the same way on every run. init builds all three again for each test, so nothing
 * scheduled in one test reaches the next. The tests cover which chosen reminder types are
 * scheduled and read back, which are kept for a repeating task's later occurrences, how a limit
 * cuts the lists, and what replace leaves behind.
 */
#include "databasehandler.h"
#include "notificationmanager.h"
#include "repeatedtaskhelper.h"
#include "taskreminders.h"

#include <QDBusConnection>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The reminders a task form shows and schedules, over the real scheduler
// (without a notification server) and the repeating tasks' reminder types.
class TestTaskReminders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void schedulesWhatIsStillAhead_data();
    void schedulesWhatIsStillAhead();
    void stopsAtTheLimit_data();
    void stopsAtTheLimit();
    void scheduledTypesReadBack();
    void replaceDropsTheEarlierReminders();
    void withoutServicesNothingHappens();

private:
    // Holds both the reminders file and the repeats file; the services below must not outlive it.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<NotificationManager> m_notifications;
    std::unique_ptr<RepeatedTaskHelper> m_repeats;
    std::unique_ptr<TaskReminders> m_reminders;
};

namespace {

// Both the clock and every task date fall on this one day, so the times alone decide which
// reminders are ahead.
const QDate Day(2026, 12, 15);

// A task's date as the store holds it: the wall clock's fields, marked UTC.
QDateTime wallClock(int hours, int minutes)
{
    return QDateTime(Day, QTime(hours, minutes), Qt::UTC);
}

// The start is 12:30 and the due date 18:00. An empty period makes a single task; the tests use
// "d;1" for a repeating one.
QVariantMap task(const QString &period)
{
    return {{QStringLiteral("ID"), QStringLiteral("T1")},
            {QStringLiteral("NAME"), QStringLiteral("Call Anna")},
            {QStringLiteral("START"), wallClock(12, 30)},
            {QStringLiteral("DUE"), wallClock(18, 0)},
            {QStringLiteral("PERIOD"), period}};
}

// Gives only the fields a read-back looks at, so a query can change the ID or one date at a time.
// An invalid QVariant stands for no date.
QVariantMap dated(const QString &id, const QVariant &start, const QVariant &due)
{
    return {{QStringLiteral("ID"), id}, {QStringLiteral("START"), start}, {QStringLiteral("DUE"), due}};
}

// Stores each type as an int, the form in which the type properties are set and the read-back
// lists are compared. The order given is kept.
QVariantList types(std::initializer_list<NotificationManager::NotificationType> list)
{
    QVariantList result;
    for (auto type : list)
        result.append(int(type));
    return result;
}

} // namespace

void TestTaskReminders::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestTaskReminders::init()
{
    // m_reminders holds raw pointers to the other two, so it goes first. Both services go before
    // the directory their files live in is replaced.
    m_reminders.reset();
    m_repeats.reset();
    m_notifications.reset();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Noon on the task's day, local time.
    const auto now = [] { return QDateTime(Day, QTime(12, 0)); };
    // The same now is handed to the scheduler and, at 165, to TaskReminders, so both judge passed
    // reminders against 12:00.
    m_notifications = std::make_unique<NotificationManager>(m_dir->filePath(QStringLiteral("reminders.json")),
                                                            QDBusConnection(QStringLiteral("no-bus")), now);
    m_repeats = std::make_unique<RepeatedTaskHelper>(DatabaseHandler::instance(),
                                                     m_dir->filePath(QStringLiteral("repeats.ini")));
    m_reminders = std::make_unique<TaskReminders>();
    m_reminders->setClock(now);
    // The properties take raw pointers; the unique_ptr members keep ownership.
    m_reminders->setProperty("notifications", QVariant::fromValue(m_notifications.get()));
    m_reminders->setProperty("repeatedTaskHelper", QVariant::fromValue(m_repeats.get()));
}

void TestTaskReminders::schedulesWhatIsStillAhead_data()
{
    QTest::addColumn<QString>("period");
    QTest::addColumn<QVariantList>("kept");

    // Start 12:30 at noon: at the time and 5 minutes before are ahead, an hour before has passed.
    QTest::newRow("a single task keeps none for later") << QString() << QVariantList();
    QTest::newRow("a repeating task keeps every type for its next occurrences")
        << QStringLiteral("d;1")
        << types({NotificationManager::AtTimeOfEvent, NotificationManager::FiveMinutes, NotificationManager::Hour});
}

void TestTaskReminders::schedulesWhatIsStillAhead()
{
    QFETCH(QString, period);
    QFETCH(QVariantList, kept);

    m_reminders->setProperty("startTypes",
                             types({NotificationManager::AtTimeOfEvent, NotificationManager::FiveMinutes,
                                    NotificationManager::Hour}));
    QSignalSpy limited(m_reminders.get(), &TaskReminders::limitReached);
    // A limit of 0 puts no cap on the count, as the "no limit" row of stopsAtTheLimit shows.
    m_reminders->schedule(task(period), 0);

    QCOMPARE(limited.count(), 0);
    // The scheduler holds the same two types whatever the period; the due list stays empty because
    // no due types were chosen.
    QCOMPARE(m_reminders->scheduledAtStart(task(period)),
             types({NotificationManager::AtTimeOfEvent, NotificationManager::FiveMinutes}));
    QCOMPARE(m_reminders->scheduledAtDue(task(period)), QVariantList());
    // Only the repeating task keeps its chosen types in the helper, Hour included, since a later
    // occurrence may still have that hour ahead.
    QCOMPARE(m_repeats->getStartDateReminders(QStringLiteral("T1")), kept);
    QCOMPARE(m_repeats->getDueDateReminders(QStringLiteral("T1")), QVariantList());
}

void TestTaskReminders::stopsAtTheLimit_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("cut");
    QTest::addColumn<int>("scheduled");

    // Two start reminders and one due reminder chosen.
    QTest::newRow("no limit") << 0 << 0 << 3;
    QTest::newRow("room for all") << 3 << 0 << 3;
    QTest::newRow("the due list cut") << 2 << 1 << 2;
    QTest::newRow("both lists cut") << 1 << 2 << 1;
}

void TestTaskReminders::stopsAtTheLimit()
{
    QFETCH(int, limit);
    QFETCH(int, cut);
    QFETCH(int, scheduled);

    m_reminders->setProperty("startTypes",
                             types({NotificationManager::AtTimeOfEvent, NotificationManager::FiveMinutes}));
    m_reminders->setProperty("dueTypes", types({NotificationManager::Hour}));
    QSignalSpy limited(m_reminders.get(), &TaskReminders::limitReached);
    m_reminders->schedule(task(QString()), limit);

    QCOMPARE(limited.count(), cut);
    // notificationCount is what the scheduler really holds after the cut.
    QCOMPARE(m_notifications->notificationCount(), scheduled);
}

void TestTaskReminders::scheduledTypesReadBack()
{
    // Before anything is scheduled, a read-back without dates is empty.
    QVERIFY(m_reminders->scheduledAtDue(dated(QStringLiteral("T1"), QVariant(), QVariant())).isEmpty());
    m_reminders->setProperty("dueTypes", types({NotificationManager::Day, NotificationManager::Hour}));
    m_reminders->schedule(task(QString()), 0);

    // In ascending order, whatever the order chosen; only for the date they were
    // set for; the day before has passed.
    QCOMPARE(m_reminders->scheduledAtDue(dated(QStringLiteral("T1"), QVariant(), wallClock(18, 0))),
             types({NotificationManager::Hour}));
    QVERIFY(m_reminders->scheduledAtDue(dated(QStringLiteral("T1"), QVariant(), wallClock(20, 30))).isEmpty());
    // A date given for the start finds nothing, because only due reminders were set; another ID or
    // no date finds nothing either.
    QVERIFY(m_reminders->scheduledAtStart(dated(QStringLiteral("T1"), wallClock(18, 0), QVariant())).isEmpty());
    QVERIFY(m_reminders->scheduledAtDue(dated(QStringLiteral("T2"), QVariant(), wallClock(18, 0))).isEmpty());
    QVERIFY(m_reminders->scheduledAtDue(dated(QStringLiteral("T1"), QVariant(), QVariant())).isEmpty());
}

void TestTaskReminders::replaceDropsTheEarlierReminders()
{
    m_reminders->setProperty("startTypes", types({NotificationManager::AtTimeOfEvent}));
    m_reminders->setProperty("dueTypes", types({NotificationManager::Hour}));
    // The first round schedules AtTimeOfEvent at the start and Hour before the due date, and the
    // repeating period also puts them in the helper.
    m_reminders->schedule(task(QStringLiteral("d;1")), 0);

    m_reminders->setProperty("startTypes", QVariantList());
    m_reminders->setProperty("dueTypes", types({NotificationManager::TwoHours}));
    // replace clears both lists before it schedules TwoHours, which falls at 16:00 and is still
    // ahead; the helper is rewritten as well.
    m_reminders->replace(task(QStringLiteral("d;1")), 0);

    // The read-back ignores the period, so task(QString()) with the same ID and dates finds what
    // was scheduled for the repeating task.
    QVERIFY(m_reminders->scheduledAtStart(task(QString())).isEmpty());
    QCOMPARE(m_reminders->scheduledAtDue(task(QString())), types({NotificationManager::TwoHours}));
    QCOMPARE(m_repeats->getStartDateReminders(QStringLiteral("T1")), QVariantList());
    QCOMPARE(m_repeats->getDueDateReminders(QStringLiteral("T1")), types({NotificationManager::TwoHours}));
}

void TestTaskReminders::withoutServicesNothingHappens()
{
    // No scheduler and no repeats helper are set. Even with a repeating period and a limit of 64,
    // no signal is emitted and nothing is read back.
    TaskReminders alone;
    alone.setProperty("startTypes", types({NotificationManager::AtTimeOfEvent}));
    QSignalSpy limited(&alone, &TaskReminders::limitReached);
    alone.replace(task(QStringLiteral("d;1")), 64);
    QCOMPARE(limited.count(), 0);
    QVERIFY(alone.scheduledAtStart(task(QString())).isEmpty());
}

QTEST_GUILESS_MAIN(TestTaskReminders)
#include "tst_taskreminders.moc"
