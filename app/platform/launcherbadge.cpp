/*
 * Sends the launcher-entry Update signal on a D-Bus connection chosen when the object is built,
 * naming the program by its application URI and carrying the count and whether it shows; the
 * private part holds that connection and a once-only failure flag.
 */
#include "launcherbadge.h"

#include "logger.h"

#include <QDBusMessage>
#include <QVariantMap>

const QString LauncherBadge::desktopFileName = QStringLiteral("zelvora.desktop");
const QString LauncherBadge::objectPath = QStringLiteral("/com/zelvora/Zelvora/LauncherEntry");

class LauncherBadgePrivate
{
public:
    explicit LauncherBadgePrivate(const QDBusConnection &connection) : bus(connection) {}

    QDBusConnection bus;
    bool failureLogged = false;
};

LauncherBadge::LauncherBadge() : LauncherBadge(QDBusConnection::sessionBus())
{
}

LauncherBadge::LauncherBadge(const QDBusConnection &bus) : d(std::make_unique<LauncherBadgePrivate>(bus))
{
}

LauncherBadge::~LauncherBadge() = default;

QString LauncherBadge::appUri()
{
    return QStringLiteral("application://") + desktopFileName;
}

bool LauncherBadge::setCount(int count)
{
    // Negative counts are clamped here: setCount(-2) sends count 0 with count-visible false, while
    // setCount(5) sends 5 with true, the count going as a 64-bit integer.
    const qint64 shown = qMax(count, 0);
    QDBusMessage signal = QDBusMessage::createSignal(objectPath, QStringLiteral("com.canonical.Unity.LauncherEntry"),
                                                     QStringLiteral("Update"));
    QVariantMap properties;
    properties.insert(QStringLiteral("count"), QVariant::fromValue<qint64>(shown));
    properties.insert(QStringLiteral("count-visible"), shown > 0);
    signal << appUri() << properties;
    // A signal needs no answer, so sending never waits on the dock.
    if (d->bus.isConnected() && d->bus.send(signal))
        return true;
    // The warning is written at most once per object; later failures only return false.
    if (!d->failureLogged) {
        d->failureLogged = true;
        QLOG_WARN() << "Unable to update the launcher badge: no session bus";
    }
    return false;
}
