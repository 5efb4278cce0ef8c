/*
 * Sends one asynchronous RequestBackground call to the desktop portal per request and turns that
 * call's success or failure into a single answered signal, logging either way.
 */
#include "backgroundportal.h"

#include "logger.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString BackgroundInterface = QStringLiteral("org.freedesktop.portal.Background");

} // namespace

BackgroundPortal::BackgroundPortal(QObject *parent) : QObject(parent)
{
}

void BackgroundPortal::request(const QString &reason)
{
    QDBusMessage call = QDBusMessage::createMethodCall(PortalService, PortalPath, BackgroundInterface,
                                                       QStringLiteral("RequestBackground"));
    const QVariantMap options{{QStringLiteral("reason"), reason}, {QStringLiteral("autostart"), false}};
    // The empty first argument gives the portal no parent window; autostart false asks not to be
    // started at login.
    call.setArguments({QString(), options});
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *finished) {
        finished->deleteLater();
        // Only whether the call went through is checked; the returned request handle is not
        // followed, so answered(true) does not wait for the portal's final response.
        const QDBusPendingReply<QDBusObjectPath> reply = *finished;
        if (reply.isError()) {
            QLOG_INFO() << "The desktop does not offer running in the background:" << reply.error().name();
            Q_EMIT answered(false);
            return;
        }
        QLOG_INFO() << "Asked the desktop to let the program run in the background";
        Q_EMIT answered(true);
    });
}
