#pragma once

#include <QDBusConnection>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

class NotificationManagerPrivate;

// Task reminders: scheduled by our own scheduler and shown through the
// desktop's notification server, with an action to open the task and one to
// snooze. A reminder request is a map of ID, NAME and STARTDATE or DUEDATE.
class NotificationManager : public QObject
{
    Q_OBJECT

public:
    // How long before the task's start or due time a reminder fires.
    enum NotificationType {
        AtTimeOfEvent = 0,
        FiveMinutes = 1,
        FifteenMinutes = 2,
        ThirtyMinutes = 3,
        Hour = 4,
        TwoHours = 5,
        ThreeHours = 6,
        Day = 7,
        TwoDays = 8
    };
    Q_ENUM(NotificationType)

    static constexpr int SnoozeSeconds = 900;
    // A due reminder that could not be shown (no notification server) is
    // kept and tried again after this time.
    static constexpr int RetrySeconds = 60;
    static const QString SnoozeActionKey;

    static NotificationManager *instance();

    // The reminders file of the application data folder.
    static QString defaultStorePath();

    // For the singleton and for tests: where the reminders are kept, the bus of
    // the notification server and the clock ("now"; the system clock when empty).
    NotificationManager(const QString &storePath, const QDBusConnection &connection,
                        std::function<QDateTime()> clock = {}, QObject *parent = nullptr);
    ~NotificationManager() override;

    // The number of reminders waiting to be shown. Virtual, as the slots
    // below, for the documents' tests, which keep reminders in a list.
    Q_INVOKABLE virtual int notificationCount() const;

public Q_SLOTS:
    virtual void scheduleNotification(const QVariantMap &taskInfo, NotificationManager::NotificationType type);
    virtual void removeScheduledNotification(const QVariantMap &taskInfo, NotificationManager::NotificationType type);
    virtual void removeAllNotificationsById(const QString &taskId);
    virtual void removeAllNotifications();
    virtual bool hasScheduledNotification(const QVariantMap &taskInfo,
                                          NotificationManager::NotificationType type) const;
    virtual bool hasScheduledNotifications(const QString &taskId) const;
    // The tasks that have reminders waiting, each once.
    virtual QStringList scheduledTaskIds() const;
    // Shows what fell due and re-arms the timer: after a wake-up or a clock change.
    virtual void recheckReminders();

Q_SIGNALS:
    // A click on a reminder: the window is to be shown, then the task opened.
    void showWindowRequested();
    void taskRequested(const QString &taskId);

private:
    std::unique_ptr<NotificationManagerPrivate> d;
};
