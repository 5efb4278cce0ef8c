/*
 * Keeps reminders as a list of text keys instead of scheduling them, and logs every scheduling
 * call. keyOf builds each key from a task map as id/start-or-due/type, so scheduling, removing and
 * querying the same task and type all meet on the same string. setScheduled replaces the list and
 * emits scheduledChanged, and notificationCount is the list's size.
 */
#include "fakenotificationmanager.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// The real part's own file, apart from the program's.
QString storeFile()
{
    // The process id in the name keeps concurrent test processes from sharing one file in the temp
    // directory.
    return QDir::temp().filePath(
        QStringLiteral("zelvora-fake-reminders-%1.json").arg(QCoreApplication::applicationPid()));
}

QString keyOf(const QVariantMap &taskInfo, int type)
{
    // A key is a start reminder only when the map has STARTDATE and lacks DUEDATE. For example,
    // {ID "7", STARTDATE} with type 1 gives "7/start/1", and adding DUEDATE to that map gives
    // "7/due/1".
    const bool start = taskInfo.contains(QStringLiteral("STARTDATE")) && !taskInfo.contains(QStringLiteral("DUEDATE"));
    return QStringLiteral("%1/%2/%3")
        .arg(taskInfo.value(QStringLiteral("ID")).toString(), start ? QStringLiteral("start") : QStringLiteral("due"))
        .arg(type);
}

bool ofTask(const QString &key, const QString &taskId)
{
    // Compares only the text before the first slash, which is the id part of a key; "7/due/1"
    // belongs to task "7" but not to task "77".
    return key.section(QLatin1Char('/'), 0, 0) == taskId;
}

} // namespace

// Constructing a QDBusConnection from a name only looks up a connection of that name, and none is
// opened here, so the base class gets a connection that is not connected.
FakeNotificationManager::FakeNotificationManager(QObject *parent)
    : NotificationManager(storeFile(), QDBusConnection(QStringLiteral("zelvora-fake-no-bus")), {}, parent)
{
}

QVariantList FakeNotificationManager::calls() const
{
    return m_recorder.calls();
}

QVariantList FakeNotificationManager::callsOf(const QString &name) const
{
    return m_recorder.callsOf(name);
}

void FakeNotificationManager::reset()
{
    m_recorder.reset();
    Q_EMIT callsChanged();
}

void FakeNotificationManager::record(const QString &name, const QVariantList &args)
{
    m_recorder.record(name, args);
    Q_EMIT callsChanged();
}

void FakeNotificationManager::setScheduled(const QStringList &scheduled)
{
    m_scheduled = scheduled;
    Q_EMIT scheduledChanged();
}

int FakeNotificationManager::notificationCount() const
{
    return m_scheduled.size();
}

void FakeNotificationManager::scheduleNotification(const QVariantMap &taskInfo,
                                                   NotificationManager::NotificationType type)
{
    record(QStringLiteral("scheduleNotification"), {taskInfo, int(type)});
    // Appends even when the key is already present, so scheduling the same task and type twice
    // leaves two entries, and notificationCount counts both.
    setScheduled(m_scheduled + QStringList{keyOf(taskInfo, type)});
}

void FakeNotificationManager::removeScheduledNotification(const QVariantMap &taskInfo,
                                                          NotificationManager::NotificationType type)
{
    record(QStringLiteral("removeScheduledNotification"), {taskInfo, int(type)});
    QStringList kept = m_scheduled;
    // removeAll drops every copy of the key. An absent key leaves the list unchanged, yet
    // scheduledChanged is still emitted.
    kept.removeAll(keyOf(taskInfo, type));
    setScheduled(kept);
}

void FakeNotificationManager::removeAllNotificationsById(const QString &taskId)
{
    record(QStringLiteral("removeAllNotificationsById"), {taskId});
    QStringList kept;
    // Only keys of other tasks are kept. qAsConst keeps the loop from detaching m_scheduled while
    // it iterates.
    for (const QString &key : qAsConst(m_scheduled)) {
        if (!ofTask(key, taskId))
            kept.append(key);
    }
    setScheduled(kept);
}

void FakeNotificationManager::removeAllNotifications()
{
    record(QStringLiteral("removeAllNotifications"));
    setScheduled({});
}

bool FakeNotificationManager::hasScheduledNotification(const QVariantMap &taskInfo,
                                                       NotificationManager::NotificationType type) const
{
    return m_scheduled.contains(keyOf(taskInfo, type));
}

bool FakeNotificationManager::hasScheduledNotifications(const QString &taskId) const
{
    // Returns true at the first key whose id part equals taskId, and false when the list is empty.
    for (const QString &key : m_scheduled) {
        if (ofTask(key, taskId))
            return true;
    }
    return false;
}

void FakeNotificationManager::recheckReminders()
{
    record(QStringLiteral("recheckReminders"));
}
