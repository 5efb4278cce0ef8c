/*
 * Schedules task reminders and shows them as desktop notifications. A request is turned into a
 * ReminderScheduler::Reminder with NotificationHelper and handed to the scheduler; when the
 * scheduler reports one due, the private part shows it and remembers it in shown under the
 * notification's ticket, so that a later action, failure or close can find it. A reminder that
 * cannot be shown, or is snoozed, goes back to the scheduler with a new firing time taken from the
 * injected clock.
 */
#include "notificationmanager.h"

#include "desktopnotifications.h"
#include "logger.h"
#include "notificationhelper.h"
#include "objectrecord.h"
#include "reminderscheduler.h"

#include <QDir>
#include <QHash>
#include <QLocale>
#include <QStandardPaths>

const QString NotificationManager::SnoozeActionKey = QStringLiteral("snooze");

class NotificationManagerPrivate
{
public:
    // The clock is built first and the scheduler is given it, so reminders are timed by the same
    // source as retries and snoozes; this depends on clock being declared before scheduler.
    NotificationManagerPrivate(const QString &storePath, const QDBusConnection &connection,
                               std::function<QDateTime()> source)
        : clock(source ? std::move(source) : [] { return QDateTime::currentDateTimeUtc(); }),
          scheduler(storePath, clock), desktop(connection)
    {
    }

    void show(const ReminderScheduler::Reminder &reminder);
    void keepForLater(ReminderScheduler::Reminder reminder);
    void handleAction(NotificationManager *q, quint64 ticket, const QString &actionKey);

    std::function<QDateTime()> clock;
    ReminderScheduler scheduler;
    DesktopNotifications desktop;
    // The reminders on screen, by the ticket of their notification.
    QHash<quint64, ReminderScheduler::Reminder> shown;
};

void NotificationManagerPrivate::show(const ReminderScheduler::Reminder &reminder)
{
    QLOG_INFO() << "Showing a reminder..." << reminder.identifier;
    // Alternating action keys and their labels: the default action opens the task, the snooze
    // action schedules it again.
    const QStringList actions{
        DesktopNotifications::DefaultActionKey,
        NotificationHelper::openActionLabel(),
        NotificationManager::SnoozeActionKey,
        NotificationHelper::snoozeActionLabel(QLocale::system().name()),
    };
    const quint64 ticket = desktop.show(reminder.title, reminder.text, actions);
    // A zero ticket means the notification was not shown; the reminder is rescheduled rather than
    // lost.
    if (ticket != 0)
        shown.insert(ticket, reminder);
    else
        keepForLater(reminder);
}

void NotificationManagerPrivate::keepForLater(ReminderScheduler::Reminder reminder)
{
    QLOG_WARN() << "The reminder could not be shown; trying again later." << reminder.identifier;
    // The retry time comes from the injected clock, so a test that fixes "now" sees it as well.
    reminder.fireAt = clock().toUTC().addSecs(NotificationManager::RetrySeconds);
    scheduler.schedule(reminder);
}

void NotificationManagerPrivate::handleAction(NotificationManager *q, quint64 ticket, const QString &actionKey)
{
    // Actions on tickets not in shown, such as one already closed, are ignored.
    const auto found = shown.constFind(ticket);
    if (found == shown.constEnd())
        return;
    // A copy: the snoozed text and time change only the rescheduled reminder, not the entry in
    // shown.
    ReminderScheduler::Reminder reminder = found.value();
    if (actionKey == DesktopNotifications::DefaultActionKey) {
        // The window comes first, so the task opens in a visible window; a reminder without a task
        // ID only raises the window.
        Q_EMIT q->showWindowRequested();
        if (!reminder.taskId.isEmpty())
            Q_EMIT q->taskRequested(reminder.taskId);
    } else if (actionKey == NotificationManager::SnoozeActionKey) {
        QLOG_INFO() << "Snoozing a reminder..." << reminder.identifier;
        // Same identifier and title, so the request it came from finds it again.
        reminder.text = NotificationHelper::snoozedText();
        reminder.fireAt = clock().toUTC().addSecs(NotificationManager::SnoozeSeconds);
        scheduler.schedule(reminder);
    }
}

NotificationManager *NotificationManager::instance()
{
    // Created once on first use and never deleted, on the session bus and the default reminders
    // file.
    static NotificationManager *manager = new NotificationManager(defaultStorePath(), QDBusConnection::sessionBus());
    return manager;
}

QString NotificationManager::defaultStorePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("reminders.json"));
}

NotificationManager::NotificationManager(const QString &storePath, const QDBusConnection &connection,
                                         std::function<QDateTime()> clock, QObject *parent)
    : QObject(parent), d(std::make_unique<NotificationManagerPrivate>(storePath, connection, std::move(clock)))
{
    // start() comes last, once every signal it may lead to is connected.
    connect(&d->scheduler, &ReminderScheduler::reminderDue, this,
            [this](const ReminderScheduler::Reminder &reminder) { d->show(reminder); });
    connect(&d->desktop, &DesktopNotifications::actionInvoked, this,
            [this](quint64 ticket, const QString &actionKey) { d->handleAction(this, ticket, actionKey); });
    // A notification that fails after being handed out is retried like one never shown; its entry
    // in shown is not removed here.
    connect(&d->desktop, &DesktopNotifications::failed, this, [this](quint64 ticket) {
        const auto found = d->shown.constFind(ticket);
        if (found != d->shown.constEnd())
            d->keepForLater(found.value());
    });
    connect(&d->desktop, &DesktopNotifications::closed, this, [this](quint64 ticket) { d->shown.remove(ticket); });
    d->scheduler.start();
}

NotificationManager::~NotificationManager() = default;

int NotificationManager::notificationCount() const
{
    return d->scheduler.count();
}

void NotificationManager::scheduleNotification(const QVariantMap &taskInfo, NotificationManager::NotificationType type)
{
    // Requests without a name, or without an identifier (no ID or no date), schedule nothing.
    const QString name = taskInfo.value(RecordKey::Name).toString();
    if (name.isEmpty())
        return;
    const QString identifier = NotificationHelper::generateNotificationId(taskInfo, type);
    if (identifier.isEmpty())
        return;
    const bool isStart = NotificationHelper::isStartReminder(taskInfo);
    ReminderScheduler::Reminder reminder;
    reminder.identifier = identifier;
    reminder.taskId = taskInfo.value(RecordKey::Id).toString();
    reminder.title = name;
    reminder.text = NotificationHelper::getTextByNotificationType(isStart, type);
    // The same reference time and type as generateNotificationId uses, so fireAt matches the time
    // inside the identifier.
    reminder.fireAt = NotificationHelper::getModifiedDateTimeByNotificationType(NotificationHelper::referenceDateTime(
                                                                                    taskInfo),
                                                                                type);
    d->scheduler.schedule(reminder);
}

void NotificationManager::removeScheduledNotification(const QVariantMap &taskInfo,
                                                      NotificationManager::NotificationType type)
{
    // Found by making the identifier again, so the request must carry the same ID, date and type
    // as when it was scheduled; a request whose date changed names a different reminder.
    d->scheduler.remove(NotificationHelper::generateNotificationId(taskInfo, type));
}

void NotificationManager::removeAllNotificationsById(const QString &taskId)
{
    d->scheduler.removeTask(taskId);
}

void NotificationManager::removeAllNotifications()
{
    d->scheduler.removeAll();
}

bool NotificationManager::hasScheduledNotification(const QVariantMap &taskInfo,
                                                   NotificationManager::NotificationType type) const
{
    return d->scheduler.contains(NotificationHelper::generateNotificationId(taskInfo, type));
}

bool NotificationManager::hasScheduledNotifications(const QString &taskId) const
{
    return d->scheduler.hasTask(taskId);
}

QStringList NotificationManager::scheduledTaskIds() const
{
    QStringList ids;
    // Keeps the order the scheduler lists reminders in, each task ID once.
    for (const ReminderScheduler::Reminder &reminder : d->scheduler.reminders()) {
        if (!ids.contains(reminder.taskId))
            ids.append(reminder.taskId);
    }
    return ids;
}

void NotificationManager::recheckReminders()
{
    d->scheduler.recheck();
}
