#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusVariant>
#include <QObject>

// A stand-in for the desktop portal's Settings interface, registered as
// org.freedesktop.portal.Desktop on the given bus. It answers only the
// appearance colour scheme, wrapped twice as the real portal's Read does.
class FakePortalSettings : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    explicit FakePortalSettings(const QDBusConnection &bus, QObject *parent = nullptr);
    ~FakePortalSettings() override;

    bool isRegistered() const { return m_registered; }

    void setColorScheme(uint scheme) { m_scheme = scheme; }
    // Read answers org.freedesktop.portal.Error.NotFound, as older portals do.
    void setFailing(bool failing) { m_failing = failing; }
    int readCount() const { return m_readCount; }

    void emitSettingChanged(const QString &nameSpace, const QString &key, uint value);

public Q_SLOTS:
    QDBusVariant Read(const QString &nameSpace, const QString &key);

private:
    QDBusConnection m_bus;
    bool m_registered = false;
    uint m_scheme = 0;
    bool m_failing = false;
    int m_readCount = 0;
};
