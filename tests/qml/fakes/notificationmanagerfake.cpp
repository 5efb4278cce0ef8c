/*
 * Fakes reminder scheduling with a list of string keys in place of real notifications. Each
 * scheduling call records itself in the call log, then changes the key list through
 * setScheduled(), which emits scheduledChanged only when the list differs. Queries answer from the
 * same list. Keys always come from keyOf(), so scheduling, removing and checking the same task and
 * type meet on one key.
 */
#include "notificationmanagerfake.h"

#include <QDBusConnection>

NotificationManagerFake::NotificationManagerFake(const QString &storePath, QObject *parent)
    : NotificationManager(storePath, QDBusConnection(QStringLiteral("no-bus")), {}, parent)
{
}

QVariantList NotificationManagerFake::calls() const
{
    return m_calls.all();
}

QVariantList NotificationManagerFake::callsOf(const QString &name) const
{
    return m_calls.of(name);
}

void NotificationManagerFake::reset()
{
    m_calls.clear();
    Q_EMIT callsChanged();
}

QStringList NotificationManagerFake::scheduled() const
{
    return m_scheduled;
}

void NotificationManagerFake::setScheduled(const QStringList &scheduled)
{
    // Equal lists return early, so a removal that matched nothing sends no scheduledChanged.
    if (m_scheduled == scheduled)
        return;
    m_scheduled = scheduled;
    Q_EMIT scheduledChanged();
}

QString NotificationManagerFake::keyOf(const QVariantMap &taskInfo, int type)
{
    // A task with a start date and no due date gets a "start" key; any other task gets "due". For
    // example, ID 7 with only STARTDATE and type 1 gives "7/start/1".
    const bool start = taskInfo.value(QStringLiteral("STARTDATE")).isValid()
                       && !taskInfo.value(QStringLiteral("DUEDATE")).isValid();
    return QStringLiteral("%1/%2/%3")
        .arg(taskInfo.value(QStringLiteral("ID")).toString(), start ? QStringLiteral("start") : QStringLiteral("due"))
        .arg(type);
}

void NotificationManagerFake::record(const QString &name, const QVariantList &args)
{
    m_calls.record(name, args);
    Q_EMIT callsChanged();
}

int NotificationManagerFake::notificationCount() const
{
    return m_scheduled.size();
}

void NotificationManagerFake::scheduleNotification(const QVariantMap &taskInfo,
                                                   NotificationManager::NotificationType type)
{
    record(QStringLiteral("scheduleNotification"), {taskInfo, int(type)});
    // Appends without checking, so scheduling the same task and type twice lists the key twice.
    setScheduled(QStringList(m_scheduled) << keyOf(taskInfo, type));
}

void NotificationManagerFake::removeScheduledNotification(const QVariantMap &taskInfo,
                                                          NotificationManager::NotificationType type)
{
    record(QStringLiteral("removeScheduledNotification"), {taskInfo, int(type)});
    QStringList rest = m_scheduled;
    // removeAll drops every copy of the key, duplicates included.
    rest.removeAll(keyOf(taskInfo, type));
    setScheduled(rest);
}

void NotificationManagerFake::removeAllNotificationsById(const QString &taskId)
{
    record(QStringLiteral("removeAllNotificationsById"), {taskId});
    QStringList rest;
    for (const QString &key : qAsConst(m_scheduled)) {
        // The part before the first slash is the task ID, compared exactly: for taskId "7", the
        // key "70/due/0" is kept.
        if (key.section(QLatin1Char('/'), 0, 0) != taskId)
            rest.append(key);
    }
    setScheduled(rest);
}

void NotificationManagerFake::removeAllNotifications()
{
    record(QStringLiteral("removeAllNotifications"));
    setScheduled({});
}

bool NotificationManagerFake::hasScheduledNotification(const QVariantMap &taskInfo,
                                                       NotificationManager::NotificationType type) const
{
    return m_scheduled.contains(keyOf(taskInfo, type));
}

bool NotificationManagerFake::hasScheduledNotifications(const QString &taskId) const
{
    for (const QString &key : m_scheduled) {
        if (key.section(QLatin1Char('/'), 0, 0) == taskId)
            return true;
    }
    return false;
}

void NotificationManagerFake::recheckReminders()
{
    record(QStringLiteral("recheckReminders"));
}
