/*
 * Declares the notification fake, which overrides the base's scheduling and query methods and adds
 * two QML properties: calls, the ordered log of requests, and scheduled, the key list that stands
 * for what is pending. Tests may write scheduled directly to set up a state before a screen opens.
 * notificationCount() answers the list's size, duplicates included.
 */
#pragma once

#include "notificationmanager.h"
#include "recordedcalls.h"

#include <QStringList>

// Stands in for the reminder scheduler: what is scheduled is kept as
// "<task ID>/<start or due>/<type>" and never shown.
class NotificationManagerFake : public NotificationManager
{
    Q_OBJECT
    Q_PROPERTY(QVariantList calls READ calls NOTIFY callsChanged)
    Q_PROPERTY(QStringList scheduled READ scheduled WRITE setScheduled NOTIFY scheduledChanged)

public:
    // storePath: where the base keeps its (unused) reminders file.
    explicit NotificationManagerFake(const QString &storePath, QObject *parent = nullptr);

    QVariantList calls() const;
    Q_INVOKABLE QVariantList callsOf(const QString &name) const;
    Q_INVOKABLE void reset();
    QStringList scheduled() const;
    void setScheduled(const QStringList &scheduled);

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
    void callsChanged();
    void scheduledChanged();

private:
    // Static, since the key depends only on the task's fields and the type; the int parameter lets
    // enum values pass in directly.
    static QString keyOf(const QVariantMap &taskInfo, int type);
    void record(const QString &name, const QVariantList &args = {});

    RecordedCalls m_calls;
    QStringList m_scheduled;
};
