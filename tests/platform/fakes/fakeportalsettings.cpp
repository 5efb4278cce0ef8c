/*
 * Serves the portal's Settings interface on the given bus. Read answers only the appearance colour
 * scheme and counts every call. emitSettingChanged broadcasts a change notice that carries the new
 * value as a variant. Tests steer the object through the scheme and failing setters and read back
 * readCount.
 */
#include "fakeportalsettings.h"

#include <QDBusMessage>

namespace {
const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
} // namespace

FakePortalSettings::FakePortalSettings(const QDBusConnection &bus, QObject *parent) : QObject(parent), m_bus(bus)
{
    m_registered = m_bus.registerObject(path, this, QDBusConnection::ExportAllSlots) && m_bus.registerService(service);
}

FakePortalSettings::~FakePortalSettings()
{
    m_bus.unregisterService(service);
    m_bus.unregisterObject(path);
}

void FakePortalSettings::emitSettingChanged(const QString &nameSpace, const QString &key, uint value)
{
    QDBusMessage signal = QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.portal.Settings"),
                                                     QStringLiteral("SettingChanged"));
    signal << nameSpace << key << QVariant::fromValue(QDBusVariant(value));
    m_bus.send(signal);
}

QDBusVariant FakePortalSettings::Read(const QString &nameSpace, const QString &key)
{
    // The count goes up before the checks, so a call that ends in an error still counts; a watcher
    // that met a failing portal shows one read.
    ++m_readCount;
    // Any other namespace or key, or the failing flag, produces a NotFound error reply. Once
    // sendErrorReply has run, the empty variant returned after it is not sent.
    if (m_failing || nameSpace != QLatin1String("org.freedesktop.appearance") || key != QLatin1String("color-scheme")) {
        sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                       QStringLiteral("Requested setting not found"));
        return QDBusVariant();
    }
    return QDBusVariant(QVariant::fromValue(QDBusVariant(m_scheme)));
}
