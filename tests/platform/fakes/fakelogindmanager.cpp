/*
 * Registers itself as logind's manager object on the bus it is given and, on request, broadcasts
 * PrepareForSleep with the flag passed in. The destructor removes both the service name and the
 * object.
 */
#include "fakelogindmanager.h"

#include <QDBusMessage>

namespace {
const QString service = QStringLiteral("org.freedesktop.login1");
const QString path = QStringLiteral("/org/freedesktop/login1");
} // namespace

FakeLogindManager::FakeLogindManager(const QDBusConnection &bus, QObject *parent) : QObject(parent), m_bus(bus)
{
    // The object is registered before the name, and && skips the name when the object fails, so
    // isRegistered is true only if both succeed.
    m_registered = m_bus.registerObject(path, this, QDBusConnection::ExportAllSignals)
        && m_bus.registerService(service);
}

FakeLogindManager::~FakeLogindManager()
{
    m_bus.unregisterService(service);
    m_bus.unregisterObject(path);
}

void FakeLogindManager::emitPrepareForSleep(bool start)
{
    QDBusMessage signal = QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.login1.Manager"),
                                                     QStringLiteral("PrepareForSleep"));
    signal << start;
    m_bus.send(signal);
}
