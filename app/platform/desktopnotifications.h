#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class DesktopNotificationsPrivate;

// Client of the desktop's notification server (org.freedesktop.Notifications).
// Every call is asynchronous: a missing or slow server never blocks the caller,
// it only costs a log line.
class DesktopNotifications : public QObject
{
    Q_OBJECT

public:
    static const QString ServiceName;
    static const QString ObjectPath;
    static const QString InterfaceName;
    // The action a click on the notification itself invokes.
    static const QString DefaultActionKey;

    explicit DesktopNotifications(const QDBusConnection &connection = QDBusConnection::sessionBus(),
                                  QObject *parent = nullptr);
    ~DesktopNotifications() override;

    // Asks the server to show a notification. actions holds pairs of action
    // key and label; they are sent only when the server has the "actions"
    // capability. Returns the ticket that actionInvoked() and closed() carry,
    // or 0 when there is no bus to send on.
    quint64 show(const QString &summary, const QString &body, const QStringList &actions);

Q_SIGNALS:
    void actionInvoked(quint64 ticket, const QString &actionKey);
    // The notification is gone: closed, or never shown because the server failed.
    void closed(quint64 ticket);
    // The notification was never shown: no server, or the server refused it
    // (closed() follows).
    void failed(quint64 ticket);

private Q_SLOTS:
    void handleActionInvoked(uint id, const QString &actionKey);
    void handleNotificationClosed(uint id);

private:
    std::unique_ptr<DesktopNotificationsPrivate> d;
};
