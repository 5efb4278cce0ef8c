/*
 * Checks BackgroundPortal::request on the session bus. With no portal service present it still
 * emits answered, with false. With FakeBackgroundPortal registered as the portal it emits true
 * after exactly one RequestBackground call. That call's options must carry the given reason and
 * autostart set to false.
 */
#include "backgroundportal.h"

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The desktop portal's Background interface on the private session bus.
class FakeBackgroundPortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Background")

public:
    QString reason;
    // Kept as a variant, so the test compares it with QVariant(false) rather than with a converted
    // bool.
    QVariant autostart;
    int calls = 0;

public Q_SLOTS:
    // Records the options it was sent and returns a fixed request path. It never sends a Response
    // signal on that path.
    QDBusObjectPath RequestBackground(const QString &parentWindow, const QVariantMap &options)
    {
        Q_UNUSED(parentWindow)
        ++calls;
        reason = options.value(QStringLiteral("reason")).toString();
        autostart = options.value(QStringLiteral("autostart"));
        return QDBusObjectPath(QStringLiteral("/org/freedesktop/portal/desktop/request/1_1/t"));
    }
};

} // namespace

class TestBackgroundPortal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Declared first, so it runs before asksThePortal registers the portal name on the session
    // bus.
    void withoutPortal()
    {
        BackgroundPortal portal;
        QSignalSpy answered(&portal, &BackgroundPortal::answered);
        portal.request(QStringLiteral("Reminders"));
        QVERIFY(answered.wait());
        QCOMPARE(answered.first().first().toBool(), false);
    }

    void asksThePortal()
    {
        FakeBackgroundPortal fake;
        QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &fake,
                                   QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));

        BackgroundPortal portal;
        QSignalSpy answered(&portal, &BackgroundPortal::answered);
        portal.request(QStringLiteral("Reminders"));
        QVERIFY(answered.wait());
        QCOMPARE(answered.first().first().toBool(), true);
        QCOMPARE(fake.calls, 1);
        QCOMPARE(fake.reason, QStringLiteral("Reminders"));
        QCOMPARE(fake.autostart, QVariant(false));
        // The fake lives on the stack, so its name and path are dropped from the shared session
        // bus before it is destroyed.
        bus.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
        bus.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
    }
};

QTEST_GUILESS_MAIN(TestBackgroundPortal)
#include "tst_backgroundportal.moc"
