/*
 * Sends notifications to the desktop's notification server and reports what becomes of them under
 * tickets of its own. show hands out a ticket at once, then chains two asynchronous calls:
 * GetCapabilities decides whether action buttons go along, and Notify returns the server's ID,
 * which is mapped to the ticket. The server's ActionInvoked and NotificationClosed signals are
 * translated back through that map, and a close removes the entry. Any failing call emits failed
 * and then closed for the ticket.
 */
#include "desktopnotifications.h"

#include "logger.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QHash>
#include <QVariantMap>

const QString DesktopNotifications::ServiceName = QStringLiteral("org.freedesktop.Notifications");
const QString DesktopNotifications::ObjectPath = QStringLiteral("/org/freedesktop/Notifications");
const QString DesktopNotifications::InterfaceName = QStringLiteral("org.freedesktop.Notifications");
const QString DesktopNotifications::DefaultActionKey = QStringLiteral("default");

namespace {

const QString ActionsCapability = QStringLiteral("actions");
// Let the server choose how long a notification stays.
constexpr int ServerDefaultTimeout = -1;

} // namespace

class DesktopNotificationsPrivate
{
public:
    explicit DesktopNotificationsPrivate(const QDBusConnection &bus) : connection(bus) {}

    QDBusMessage methodCall(const QString &method) const
    {
        return QDBusMessage::createMethodCall(DesktopNotifications::ServiceName, DesktopNotifications::ObjectPath,
                                              DesktopNotifications::InterfaceName, method);
    }

    QDBusConnection connection;
    // It is pre-incremented in show, so the first ticket is 1 and 0 stays free to mean that there
    // is no bus.
    quint64 lastTicket = 0;
    // Server notification ID to ticket, for the notifications on screen.
    QHash<uint, quint64> tickets;
};

DesktopNotifications::DesktopNotifications(const QDBusConnection &connection, QObject *parent)
    : QObject(parent), d(std::make_unique<DesktopNotificationsPrivate>(connection))
{
    // Without a connection no server signals are subscribed, and show then returns 0 without
    // calling anything.
    if (!d->connection.isConnected())
        return;
    d->connection.connect(ServiceName, ObjectPath, InterfaceName, QStringLiteral("ActionInvoked"), this,
                          SLOT(handleActionInvoked(uint, QString)));
    d->connection.connect(ServiceName, ObjectPath, InterfaceName, QStringLiteral("NotificationClosed"), this,
                          SLOT(handleNotificationClosed(uint)));
}

DesktopNotifications::~DesktopNotifications() = default;

quint64 DesktopNotifications::show(const QString &summary, const QString &body, const QStringList &actions)
{
    if (!d->connection.isConnected()) {
        QLOG_WARN() << "Unable to show a notification: no session bus!";
        return 0;
    }
    // The ticket is issued before any reply so the caller can match later signals; both callbacks
    // capture it by value.
    const quint64 ticket = ++d->lastTicket;

    // The capabilities are asked each time: the server can change while we run.
    auto *capabilitiesWatcher =
        new QDBusPendingCallWatcher(d->connection.asyncCall(d->methodCall(QStringLiteral("GetCapabilities"))), this);
    connect(capabilitiesWatcher, &QDBusPendingCallWatcher::finished, this,
            [this, ticket, summary, body, actions](QDBusPendingCallWatcher *watcher) {
                watcher->deleteLater();
                const QDBusPendingReply<QStringList> capabilities = *watcher;
                if (capabilities.isError()) {
                    QLOG_WARN() << "Unable to reach the notification server!" << capabilities.error().name()
                                << capabilities.error().message();
                    Q_EMIT failed(ticket);
                    Q_EMIT closed(ticket);
                    return;
                }
                const bool withActions = capabilities.value().contains(ActionsCapability);

                QDBusMessage notify = d->methodCall(QStringLiteral("Notify"));
                // Notify's arguments in order are the application name, replaces-id 0 for a new
                // notification, no icon, the summary, the body, the actions, no hints and the
                // timeout.
                notify << QCoreApplication::applicationName() << uint(0) << QString() << summary << body
                       << (withActions ? actions : QStringList()) << QVariantMap() << ServerDefaultTimeout;
                auto *notifyWatcher = new QDBusPendingCallWatcher(d->connection.asyncCall(notify), this);
                connect(notifyWatcher, &QDBusPendingCallWatcher::finished, this,
                        [this, ticket](QDBusPendingCallWatcher *call) {
                            call->deleteLater();
                            const QDBusPendingReply<uint> reply = *call;
                            if (reply.isError()) {
                                QLOG_WARN() << "The notification server refused a notification!" << reply.error().name()
                                            << reply.error().message();
                                // failed comes first, so a listener sees the reason before the
                                // ticket is reported gone.
                                Q_EMIT failed(ticket);
                                Q_EMIT closed(ticket);
                                return;
                            }
                            // Only from here on do server signals with this ID reach the caller;
                            // an ID already in the map overwrites the older ticket.
                            d->tickets.insert(reply.value(), ticket);
                        });
            });
    return ticket;
}

void DesktopNotifications::handleActionInvoked(uint id, const QString &actionKey)
{
    // The server signals every client's notifications; only ours are answered.
    const auto found = d->tickets.constFind(id);
    // An action leaves the entry in place; only a close removes it.
    if (found != d->tickets.constEnd())
        Q_EMIT actionInvoked(found.value(), actionKey);
}

void DesktopNotifications::handleNotificationClosed(uint id)
{
    const auto found = d->tickets.find(id);
    if (found == d->tickets.end())
        return;
    const quint64 ticket = found.value();
    // The entry is erased before the signal is emitted, so the ID no longer maps to this ticket by
    // the time slots run.
    d->tickets.erase(found);
    Q_EMIT closed(ticket);
}
