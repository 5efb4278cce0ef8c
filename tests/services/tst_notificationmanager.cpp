/*
 * Tests NotificationManager against a fake freedesktop notification server on the session bus,
 * with a clock the test controls through m_now. Each test gets a fresh temporary folder and a
 * manager whose reminders.json lives there and whose clock lambda reads m_now. Tests move m_now
 * forward and call recheckReminders to make reminders fall due. The fake server records each
 * Notify call and returns ids from 41 upward, and it sends ActionInvoked and NotificationClosed
 * signals in place of a user's clicks. Replies and signals arrive through the event loop, so the
 * checks that follow them use QTRY_ macros, and a recording log destination lets tests see
 * reported failures.
 */
#include "desktopnotifications.h"
#include "logger.h"
#include "notificationmanager.h"
#include "reminderscheduler.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <mutex>

namespace {

// The arguments of one Notify call, in D-Bus argument order, so a test can compare what the
// manager sent field by field.
struct NotifyCall
{
    QString appName;
    uint replacesId = 0;
    QString appIcon;
    QString summary;
    QString body;
    QStringList actions;
    QVariantMap hints;
    int expireTimeout = 0;
};

// Keeps the log lines, to see the failures the code reports.
class RecordingDestination : public QsLogging::Destination
{
public:
    // Keeps every line whatever its level; the lock guards lines so that write, contains and clear
    // may run on different threads.
    void write(const QString &line, QsLogging::Level level) override
    {
        Q_UNUSED(level)
        const std::lock_guard<std::mutex> lock(mutex);
        lines << line;
    }

    // True when at least one recorded line contains text as a substring; false on an empty log.
    bool contains(const QString &text) const
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return std::any_of(lines.cbegin(), lines.cend(), [&](const QString &line) { return line.contains(text); });
    }

    void clear()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        lines.clear();
    }

private:
    // Mutable so that the const contains can still lock it.
    mutable std::mutex mutex;
    QStringList lines;
};

} // namespace

// A notification server on the test's private session bus, on a connection
// of its own as a real one would be.
class FakeNotificationServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // A named connection of its own, distinct from QDBusConnection::sessionBus() used by the
    // manager, so the manager's calls really cross the bus.
    explicit FakeNotificationServer(const QStringList &capabilities)
        : m_capabilities(capabilities),
          m_connection(
              QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-notification-server")))
    {
    }

    // Unregistering and disconnecting the named connection frees the service name and the
    // connection name, so the next test can register again and
    // missingServerKeepsTheReminderForLater finds no server.
    ~FakeNotificationServer() override
    {
        m_connection.unregisterObject(DesktopNotifications::ObjectPath);
        m_connection.unregisterService(DesktopNotifications::ServiceName);
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-notification-server"));
    }

    // Exports the public slots as methods of the interface named in Q_CLASSINFO; false if either
    // the object or the service name cannot be registered, and startServer then returns null.
    bool registerOnBus()
    {
        return m_connection.registerObject(DesktopNotifications::ObjectPath, this, QDBusConnection::ExportAllSlots)
            && m_connection.registerService(DesktopNotifications::ServiceName);
    }

    // Sent as if the user chose actionKey on notification id, the value Notify returned, so 41 for
    // the first call.
    void invokeAction(uint id, const QString &actionKey)
    {
        QDBusMessage signal = QDBusMessage::createSignal(DesktopNotifications::ObjectPath,
                                                         DesktopNotifications::InterfaceName,
                                                         QStringLiteral("ActionInvoked"));
        signal << id << actionKey;
        m_connection.send(signal);
    }

    // Reason 2 is the notification specification's code for a notification dismissed by the user.
    void close(uint id)
    {
        QDBusMessage signal = QDBusMessage::createSignal(DesktopNotifications::ObjectPath,
                                                         DesktopNotifications::InterfaceName,
                                                         QStringLiteral("NotificationClosed"));
        signal << id << uint(2);
        m_connection.send(signal);
    }

    // Appended by Notify in call order; tests wait on its size to know a call has arrived.
    QList<NotifyCall> calls;

public Q_SLOTS:
    // Tests pass a list without "actions" to see that the manager then sends no actions.
    QStringList GetCapabilities() { return m_capabilities; }

    // Records the call, then returns 40 plus the count after appending: 41 for the first call, 42
    // for the second.
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int expireTimeout)
    {
        calls << NotifyCall{appName, replacesId, appIcon, summary, body, actions, hints, expireTimeout};
        // Numbered from 40 so that a mix-up with the client's own numbers shows.
        return uint(40 + calls.size());
    }

    // Accepted and ignored; the tests only check what the manager sends to Notify.
    void CloseNotification(uint id) { Q_UNUSED(id) }

private:
    QStringList m_capabilities;
    QDBusConnection m_connection;
};

class TestNotificationManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void sendsTheReminderWhenDue();
    void clickShowsTheTask();
    void snoozeShowsItAgainLater();
    void closedNotificationIgnoresLateActions();
    void serverWithoutActionsGetsNone();
    void missingServerKeepsTheReminderForLater();
    void showsAtStartWhatFellDueWhileClosed();
    void schedulesTestsAndRemoves();
    void defaultStorePathIsInTheDataFolder();

private:
    // Several managers made in one test share the same store file and the same clock.
    std::unique_ptr<NotificationManager> makeManager() const;
    std::unique_ptr<FakeNotificationServer> startServer(const QStringList &capabilities = {QStringLiteral("body"),
                                                                                           QStringLiteral("actions")});
    // Builds a task map with ID, NAME and DUEDATE, the due time secondsFromNow after m_now.
    QVariantMap dueRequest(const QString &id, qint64 secondsFromNow) const;

    // Replaced in init and reset in cleanup, so each test starts without a store file.
    std::unique_ptr<QTemporaryDir> m_folder;
    QDateTime m_now;
    // Shared with the logger for the whole run and cleared in init.
    std::shared_ptr<RecordingDestination> m_log;
};

void TestNotificationManager::initTestCase()
{
    // The application name is the appName each Notify call is expected to carry; test mode keeps
    // AppDataLocation away from the user's real folders.
    QCoreApplication::setApplicationName(QStringLiteral("Zelvora"));
    QStandardPaths::setTestModeEnabled(true);
    // Every test talks to a real bus, so a run without a session bus stops here.
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "the test needs a session bus");
    m_log = std::make_shared<RecordingDestination>();
    // Added once for all tests; init clears what earlier tests wrote.
    QsLogging::Logger::instance().addDestination(m_log);
}

void TestNotificationManager::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    // A whole minute, so that wall-clock requests land on it exactly.
    m_now = QDateTime(QDate(2026, 12, 14), QTime(15, 0), Qt::LocalTime).toUTC();
    m_log->clear();
}

void TestNotificationManager::cleanup()
{
    // Deletes the folder and with it reminders.json.
    m_folder.reset();
}

std::unique_ptr<NotificationManager> TestNotificationManager::makeManager() const
{
    // The path is the same for each call, so a second manager reads what the first one stored.
    return std::make_unique<NotificationManager>(m_folder->filePath(QStringLiteral("reminders.json")),
                                                 QDBusConnection::sessionBus(), [this] { return m_now; });
}

// Returns null when registration fails; callers QVERIFY the result.
std::unique_ptr<FakeNotificationServer> TestNotificationManager::startServer(const QStringList &capabilities)
{
    auto server = std::make_unique<FakeNotificationServer>(capabilities);
    if (!server->registerOnBus())
        return nullptr;
    return server;
}

QVariantMap TestNotificationManager::dueRequest(const QString &id, qint64 secondsFromNow) const
{
    // The due time as the user interface carries it: the local wall clock in UTC fields.
    const QDateTime local = m_now.addSecs(secondsFromNow).toLocalTime();
    // For example with m_now at 15:00 local and secondsFromNow 3600, DUEDATE holds 16:00 with a
    // UTC time spec, whatever the local offset is.
    return {{QStringLiteral("ID"), id},
            {QStringLiteral("NAME"), QStringLiteral("Pay the rent")},
            {QStringLiteral("DUEDATE"), QDateTime(local.date(), local.time(), Qt::UTC)}};
}

void TestNotificationManager::sendsTheReminderWhenDue()
{
    auto server = startServer();
    QVERIFY(server);
    auto manager = makeManager();

    // GIVEN a reminder 15 minutes before a due time an hour away
    manager->scheduleNotification(dueRequest(QStringLiteral("task-1"), 3600), NotificationManager::FifteenMinutes);
    QCOMPARE(manager->notificationCount(), 1);

    // WHEN its time comes
    m_now = m_now.addSecs(45 * 60);
    manager->recheckReminders();

    // THEN the server is asked to show it, with both actions
    QTRY_COMPARE(server->calls.size(), 1);
    const NotifyCall call = server->calls.at(0);
    QCOMPARE(call.appName, QStringLiteral("Zelvora"));
    // Zero asks the server for a new notification rather than replacing one.
    QCOMPARE(call.replacesId, 0u);
    QCOMPARE(call.appIcon, QString());
    QCOMPARE(call.summary, QStringLiteral("Pay the rent"));
    QCOMPARE(call.body, QStringLiteral("15 minutes before deadline"));
    // Key and label pairs: "default" for a click on the notification itself, "snooze" for the
    // Snooze button.
    QCOMPARE(call.actions,
             QStringList({QStringLiteral("default"), QStringLiteral("Open"), QStringLiteral("snooze"),
                          QStringLiteral("Snooze")}));
    QCOMPARE(call.hints, QVariantMap());
    // Minus one leaves the expiry to the server.
    QCOMPARE(call.expireTimeout, -1);
    // AND it is no longer waiting
    QCOMPARE(manager->notificationCount(), 0);
    QVERIFY(!manager->hasScheduledNotifications(QStringLiteral("task-1")));
}

void TestNotificationManager::clickShowsTheTask()
{
    auto server = startServer();
    QVERIFY(server);
    auto manager = makeManager();
    // Both signals are expected once on a click; the spies count them.
    QSignalSpy window(manager.get(), &NotificationManager::showWindowRequested);
    QSignalSpy task(manager.get(), &NotificationManager::taskRequested);
    // An ID with the separator of the reminder's identifier in it
    manager->scheduleNotification(dueRequest(QStringLiteral("task_1"), 60), NotificationManager::AtTimeOfEvent);
    m_now = m_now.addSecs(60);
    manager->recheckReminders();
    QTRY_COMPARE(server->calls.size(), 1);

    // Another program's notification is none of ours
    server->invokeAction(7, QStringLiteral("default"));
    // A click on ours
    server->invokeAction(41, QStringLiteral("default"));

    // A count of one shows the action for id 7 was ignored.
    QTRY_COMPARE(task.count(), 1);
    // The ID comes back whole despite the underscore in it.
    QCOMPARE(task.at(0).at(0).toString(), QStringLiteral("task_1"));
    QCOMPARE(window.count(), 1);
    QCOMPARE(manager->notificationCount(), 0);
}

void TestNotificationManager::snoozeShowsItAgainLater()
{
    auto server = startServer();
    QVERIFY(server);
    auto manager = makeManager();
    // Due in 7200 s with an Hour reminder, so it fires at 3600 s.
    const QVariantMap request = dueRequest(QStringLiteral("task-1"), 7200);
    manager->scheduleNotification(request, NotificationManager::Hour);
    m_now = m_now.addSecs(3600);
    manager->recheckReminders();
    QTRY_COMPARE(server->calls.size(), 1);
    // A reminder that was shown is no longer waiting.
    QVERIFY(!manager->hasScheduledNotification(request, NotificationManager::Hour));

    // WHEN the user snoozes it
    m_now = m_now.addSecs(20);
    // The snooze delay is measured from this moment, not from when the reminder fired.
    const QDateTime pressed = m_now;
    server->invokeAction(41, QStringLiteral("snooze"));

    // THEN it waits again under its identifier, 900 s after the press, with the snooze text
    QTRY_VERIFY(manager->hasScheduledNotification(request, NotificationManager::Hour));
    QCOMPARE(manager->notificationCount(), 1);
    const QVector<ReminderScheduler::Reminder> stored =
        ReminderScheduler(m_folder->filePath(QStringLiteral("reminders.json"))).reminders();
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.at(0).fireAt, pressed.addSecs(900));
    QCOMPARE(stored.at(0).text, QStringLiteral("Don't forget about this task"));
    QCOMPARE(stored.at(0).title, QStringLiteral("Pay the rent"));

    // AND it is shown again when that time comes
    m_now = pressed.addSecs(899);
    manager->recheckReminders();
    m_now = pressed.addSecs(900);
    manager->recheckReminders();
    QTRY_COMPARE(server->calls.size(), 2);
    QCOMPARE(server->calls.at(1).summary, QStringLiteral("Pay the rent"));
    QCOMPARE(server->calls.at(1).body, QStringLiteral("Don't forget about this task"));
}

void TestNotificationManager::closedNotificationIgnoresLateActions()
{
    auto server = startServer();
    QVERIFY(server);
    auto manager = makeManager();
    QSignalSpy task(manager.get(), &NotificationManager::taskRequested);
    // Both fire together; the test expects id 41 for task-1 and 42 for task-2.
    manager->scheduleNotification(dueRequest(QStringLiteral("task-1"), 60), NotificationManager::AtTimeOfEvent);
    manager->scheduleNotification(dueRequest(QStringLiteral("task-2"), 60), NotificationManager::AtTimeOfEvent);
    m_now = m_now.addSecs(60);
    manager->recheckReminders();
    QTRY_COMPARE(server->calls.size(), 2);

    // After id 41 is closed, the snooze and the click on it must change nothing.
    server->close(41);
    server->invokeAction(41, QStringLiteral("snooze"));
    server->invokeAction(41, QStringLiteral("default"));
    // A later click on the other one is answered, so the ones before it were seen.
    server->invokeAction(42, QStringLiteral("default"));

    QTRY_COMPARE(task.count(), 1);
    // Only task-2 is requested, so neither action on the closed 41 led to a request.
    QCOMPARE(task.at(0).at(0).toString(), QStringLiteral("task-2"));
    // Zero also shows the snooze on 41 put nothing back to wait.
    QCOMPARE(manager->notificationCount(), 0);
}

void TestNotificationManager::serverWithoutActionsGetsNone()
{
    auto server = startServer({QStringLiteral("body")});
    QVERIFY(server);
    auto manager = makeManager();
    // AtTimeOfEvent fires at the due time itself, 60 s ahead.
    manager->scheduleNotification(dueRequest(QStringLiteral("task-1"), 60), NotificationManager::AtTimeOfEvent);
    m_now = m_now.addSecs(60);
    manager->recheckReminders();

    QTRY_COMPARE(server->calls.size(), 1);
    // The server lacks the "actions" capability, so the manager sends no action pairs.
    QCOMPARE(server->calls.at(0).actions, QStringList());
    QCOMPARE(server->calls.at(0).body, QStringLiteral("Task is overdue"));
}

void TestNotificationManager::missingServerKeepsTheReminderForLater()
{
    // The test depends on no notification server being registered at this point.
    QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(DesktopNotifications::ServiceName));
    auto manager = makeManager();
    manager->scheduleNotification(dueRequest(QStringLiteral("task-1"), 60), NotificationManager::AtTimeOfEvent);
    m_now = m_now.addSecs(60);

    // The call returns at once; the failure arrives later and is logged
    manager->recheckReminders();
    // Right after the call the reminder is out of the list while the call is in flight.
    QCOMPARE(manager->notificationCount(), 0);
    QTRY_VERIFY(m_log->contains(QStringLiteral("Unable to reach the notification server!")));
    // AND the reminder is kept, also in the file
    QTRY_COMPARE(manager->notificationCount(), 1);
    QVERIFY(manager->hasScheduledNotifications(QStringLiteral("task-1")));
    // A new manager on the same file also finds it, so it was written back to the file.
    QCOMPARE(makeManager()->notificationCount(), 1);

    // WHEN a notification server is there at the next try THEN it is shown
    auto server = startServer();
    QVERIFY(server);
    // Moving the clock by RetrySeconds brings the next attempt due.
    m_now = m_now.addSecs(NotificationManager::RetrySeconds);
    manager->recheckReminders();
    QTRY_COMPARE(server->calls.size(), 1);
    QCOMPARE(server->calls.at(0).summary, QStringLiteral("Pay the rent"));
    QCOMPARE(manager->notificationCount(), 0);

    // Without any session bus the reminder is kept the same way, without waiting
    NotificationManager busless(m_folder->filePath(QStringLiteral("busless.json")),
                                QDBusConnection(QStringLiteral("no-bus")), [this] { return m_now; });
    // Zero seconds from now, so it is already due.
    busless.scheduleNotification(dueRequest(QStringLiteral("task-2"), 0), NotificationManager::AtTimeOfEvent);
    busless.recheckReminders();
    // No QTRY here: the reminder is kept before recheckReminders returns.
    QCOMPARE(busless.notificationCount(), 1);
    QVERIFY(m_log->contains(QStringLiteral("Unable to show a notification: no session bus!")));
}

void TestNotificationManager::showsAtStartWhatFellDueWhileClosed()
{
    // The first manager is a temporary destroyed after this line; the reminder stays only in the
    // file, due to fire at 3600 s.
    makeManager()->scheduleNotification(dueRequest(QStringLiteral("task-1"), 3600), NotificationManager::Hour);

    // The program was closed for two hours
    m_now = m_now.addSecs(7200);
    auto server = startServer();
    QVERIFY(server);
    // recheckReminders is never called, so creating the manager alone sends the reminder that
    // passed while it was gone.
    auto manager = makeManager();

    QTRY_COMPARE(server->calls.size(), 1);
    QCOMPARE(server->calls.at(0).body, QStringLiteral("1 hour before deadline"));
    QCOMPARE(manager->notificationCount(), 0);
}

void TestNotificationManager::schedulesTestsAndRemoves()
{
    auto manager = makeManager();
    // Due three days ahead, far enough for every reminder type to lie in the future.
    const QVariantMap due = dueRequest(QStringLiteral("abc"), 86400 * 3);
    QVariantMap start = due;
    start.remove(QStringLiteral("DUEDATE"));
    // The same task and time under STARTDATE counts as a reminder apart from the DUEDATE one.
    start.insert(QStringLiteral("STARTDATE"), due.value(QStringLiteral("DUEDATE")));

    // One reminder of each type from AtTimeOfEvent through TwoDays, taken as ints.
    for (int type = NotificationManager::AtTimeOfEvent; type <= NotificationManager::TwoDays; ++type)
        manager->scheduleNotification(due, NotificationManager::NotificationType(type));
    manager->scheduleNotification(start, NotificationManager::Hour);
    manager->scheduleNotification(dueRequest(QStringLiteral("abcd"), 86400), NotificationManager::Hour);
    // Scheduling the same reminder again replaces it
    manager->scheduleNotification(start, NotificationManager::Hour);
    // Without a name, an ID or a date nothing is scheduled
    QVariantMap nameless = due;
    nameless.remove(QStringLiteral("NAME"));
    // Each of the next three requests lacks a name, an ID or a date and is refused.
    manager->scheduleNotification(nameless, NotificationManager::FiveMinutes);
    manager->scheduleNotification(dueRequest(QStringLiteral(""), 60), NotificationManager::FiveMinutes);
    manager->scheduleNotification({{QStringLiteral("ID"), QStringLiteral("x")},
                                   {QStringLiteral("NAME"), QStringLiteral("n")}},
                                  NotificationManager::FiveMinutes);
    // The loop's reminders plus start's and abcd's make 11; the repeated start and the three
    // refused requests add none.
    QCOMPARE(manager->notificationCount(), 11);

    QVERIFY(manager->hasScheduledNotification(start, NotificationManager::Hour));
    QVERIFY(!manager->hasScheduledNotification(start, NotificationManager::Day));
    // After the due time was moved the old reminders are not found with the new date
    QVERIFY(
        !manager->hasScheduledNotification(dueRequest(QStringLiteral("abc"), 86400 * 4), NotificationManager::Hour));

    // Only the DUEDATE reminder of type Hour goes, leaving 10.
    manager->removeScheduledNotification(due, NotificationManager::Hour);
    QVERIFY(!manager->hasScheduledNotification(due, NotificationManager::Hour));
    QCOMPARE(manager->notificationCount(), 10);

    // A task's reminders go by its whole ID
    manager->removeAllNotificationsById(QStringLiteral(""));
    manager->removeAllNotificationsById(QStringLiteral("ab"));
    QCOMPARE(manager->notificationCount(), 10);
    // Removes each reminder of "abc", under DUEDATE and STARTDATE alike, leaving abcd's one.
    manager->removeAllNotificationsById(QStringLiteral("abc"));
    QVERIFY(!manager->hasScheduledNotifications(QStringLiteral("abc")));
    QVERIFY(manager->hasScheduledNotifications(QStringLiteral("abcd")));
    QCOMPARE(manager->notificationCount(), 1);

    manager->removeAllNotifications();
    QCOMPARE(manager->notificationCount(), 0);
}

void TestNotificationManager::defaultStorePathIsInTheDataFolder()
{
    QCOMPARE(NotificationManager::defaultStorePath(),
             QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/reminders.json"));
}

// Runs the tests under a QCoreApplication, with no GUI needed.
QTEST_GUILESS_MAIN(TestNotificationManager)
#include "tst_notificationmanager.moc"
