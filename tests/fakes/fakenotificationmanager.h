/*
 * Stands in for the notification manager in tests by overriding every scheduling and query method.
 * Calls are kept in a call recorder and reminders in a string list. Both are exposed as properties
 * whose change signals let QML tests wait on them.
 */
#pragma once

#include "callrecorder.h"
#include "notificationmanager.h"

#include <QStringList>

// The reminders as the tests read them: every call is recorded, nothing is
// shown on the desktop, and the reminders set are kept as
// "<task ID>/<start or due>/<type>".
class FakeNotificationManager : public NotificationManager
{
    Q_OBJECT
    Q_PROPERTY(QStringList scheduled MEMBER m_scheduled NOTIFY scheduledChanged)
    Q_PROPERTY(QVariantList calls READ calls NOTIFY callsChanged)

public:
    explicit FakeNotificationManager(QObject *parent = nullptr);

    QVariantList calls() const;
    Q_INVOKABLE QVariantList callsOf(const QString &name) const;
    Q_INVOKABLE void reset();

    int notificationCount() const override;
    void scheduleNotification(const QVariantMap &taskInfo, NotificationManager::NotificationType type) override;
    void removeScheduledNotification(const QVariantMap &taskInfo, NotificationManager::NotificationType type) override;
    void removeAllNotificationsById(const QString &taskId) override;
    void removeAllNotifications() override;
    bool hasScheduledNotification(const QVariantMap &taskInfo,
                                  NotificationManager::NotificationType type) const override;
    bool hasScheduledNotifications(const QString &taskId) const override;
    void recheckReminders() override;

Q_SIGNALS:
    void scheduledChanged();
    void callsChanged();

private:
    // args defaults to an empty list for calls that take no parameters.
    void record(const QString &name, const QVariantList &args = {});
    void setScheduled(const QStringList &scheduled);

    CallRecorder m_recorder;
    // Tests can also assign this through the scheduled property: a MEMBER property is writable,
    // and Qt then emits scheduledChanged by itself.
    QStringList m_scheduled;
};
