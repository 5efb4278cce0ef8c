#pragma once

#include <QDBusConnection>
#include <QObject>

// A stand-in for logind's manager object, registered as org.freedesktop.login1
// on the given bus, that sends PrepareForSleep on request.
class FakeLogindManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    explicit FakeLogindManager(const QDBusConnection &bus, QObject *parent = nullptr);
    ~FakeLogindManager() override;

    bool isRegistered() const { return m_registered; }
    void emitPrepareForSleep(bool start);

private:
    QDBusConnection m_bus;
    bool m_registered = false;
};
