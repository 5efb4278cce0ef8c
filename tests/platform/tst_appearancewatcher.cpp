/*
 * Runs AppearanceWatcher against FakePortalSettings and checks which dark-mode answer it gives.
 * When the portal answers, its colour scheme overrides the application palette, and each
 * appearance colour-scheme notice causes exactly one fresh Read. Notices for other settings cause
 * no read. The palette decides when the portal is missing, fails, or the bus is not connected.
 * init resets the palette to white, so no test inherits another's dark palette.
 */
#include "appearancewatcher.h"
#include "fakeportalsettings.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QPalette>
#include <QSignalSpy>
#include <QtTest>

namespace {

const QString appearance = QStringLiteral("org.freedesktop.appearance");
const QString colorScheme = QStringLiteral("color-scheme");

// Only the Window colour differs from a default palette. The tests vary it between light shades
// (white, 0xf0) and dark ones (0x10 to 0x30).
QPalette paletteWithWindow(const QColor &window)
{
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    return palette;
}

} // namespace

// The stand-in portal lives on a second connection of its own, so that every
// call travels through the private session bus as it would to a real portal.
class TestAppearanceWatcher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Both the watcher's connection and the fakes' connection reach the private session bus,
        // so without it no test can run.
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "the test needs a session bus");
        QVERIFY(fakesBus().isConnected());
    }

    void init() { QGuiApplication::setPalette(paletteWithWindow(Qt::white)); }

    // In each row the palette points the opposite way from the expected result, so a pass shows
    // the portal decided. Scheme 1 means dark, 2 means light, and 0 is treated as light even over
    // a dark palette.
    void readsThePortalAtStart_data()
    {
        QTest::addColumn<uint>("scheme");
        QTest::addColumn<QColor>("paletteWindow");
        QTest::addColumn<bool>("dark");

        QTest::newRow("prefers dark over a light palette") << 1u << QColor(Qt::white) << true;
        QTest::newRow("prefers light over a dark palette") << 2u << QColor(0x20, 0x20, 0x20) << false;
        QTest::newRow("no preference counts as light") << 0u << QColor(0x20, 0x20, 0x20) << false;
    }

    void readsThePortalAtStart()
    {
        QFETCH(uint, scheme);
        QFETCH(QColor, paletteWindow);
        QFETCH(bool, dark);

        QGuiApplication::setPalette(paletteWithWindow(paletteWindow));
        FakePortalSettings portal(fakesBus());
        QVERIFY(portal.isRegistered());
        portal.setColorScheme(scheme);

        AppearanceWatcher watcher;
        // usesPortal is polled until the reply has been handled. The read count of 1 then shows
        // that start-up issued exactly one Read.
        QTRY_VERIFY(watcher.usesPortal());
        QCOMPARE(watcher.isDarkMode(), dark);
        QCOMPARE(portal.readCount(), 1);
    }

    void settingChangedReadsTheCurrentValue()
    {
        FakePortalSettings portal(fakesBus());
        portal.setColorScheme(0);
        AppearanceWatcher watcher;
        QTRY_VERIFY(watcher.usesPortal());
        QVERIFY(!watcher.isDarkMode());
        // The spy is created after start-up, so it records only the changes caused by the notices
        // below.
        QSignalSpy changed(&watcher, &AppearanceWatcher::darkModeChanged);

        // Two switches in a row: each one reads the portal again, so the
        // result follows the portal, not a flag flipped per notification.
        portal.setColorScheme(1);
        portal.emitSettingChanged(appearance, colorScheme, 1);
        QTRY_COMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toBool(), true);
        QVERIFY(watcher.isDarkMode());
        // Two reads: one at start-up and one for this notice.
        QCOMPARE(portal.readCount(), 2);

        // The same value again still causes a read (count 3) but no darkModeChanged. Otherwise the
        // second recorded signal checked below would be true rather than false.
        portal.emitSettingChanged(appearance, colorScheme, 1);
        QTRY_COMPARE(portal.readCount(), 3);
        portal.setColorScheme(2);
        portal.emitSettingChanged(appearance, colorScheme, 2);
        QTRY_COMPARE(changed.count(), 2);
        QCOMPARE(changed.at(1).at(0).toBool(), false);
        QCOMPARE(portal.readCount(), 4);
        QVERIFY(!watcher.isDarkMode());
    }

    void otherSettingsAreIgnored()
    {
        FakePortalSettings portal(fakesBus());
        AppearanceWatcher watcher;
        QTRY_VERIFY(watcher.usesPortal());

        // One notice with a matching namespace but another key, and one with the right key under
        // another namespace.
        portal.emitSettingChanged(appearance, QStringLiteral("accent-color"), 1);
        portal.emitSettingChanged(QStringLiteral("org.gnome.desktop.interface"), colorScheme, 1);
        // Signals keep their order: once this one caused a read, the two
        // before it were seen and dropped.
        portal.emitSettingChanged(appearance, colorScheme, 0);
        // Two reads: start-up plus the one matching notice. The scheme is still 0, so the watcher
        // stays light.
        QTRY_COMPARE(portal.readCount(), 2);
        QVERIFY(!watcher.isDarkMode());
    }

    void withoutPortalFollowsThePalette()
    {
        // No portal is registered on the fakes' connection at this point, so the dark 0x30 palette
        // alone makes the watcher dark.
        QGuiApplication::setPalette(paletteWithWindow(QColor(0x30, 0x30, 0x30)));
        AppearanceWatcher watcher;
        QVERIFY(watcher.isDarkMode());
        QSignalSpy changed(&watcher, &AppearanceWatcher::darkModeChanged);

        QGuiApplication::setPalette(paletteWithWindow(QColor(0xf0, 0xf0, 0xf0)));
        QTRY_COMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toBool(), false);
        QVERIFY(!watcher.isDarkMode());
        QVERIFY(!watcher.usesPortal());

        // A portal that starts later is followed from its first change on.
        FakePortalSettings portal(fakesBus());
        portal.setColorScheme(1);
        portal.emitSettingChanged(appearance, colorScheme, 1);
        QTRY_VERIFY(watcher.usesPortal());
        QVERIFY(watcher.isDarkMode());
        QCOMPARE(changed.count(), 2);
    }

    void portalErrorFallsBackToThePalette()
    {
        QGuiApplication::setPalette(paletteWithWindow(QColor(0x30, 0x30, 0x30)));
        FakePortalSettings portal(fakesBus());
        // Scheme 2 would mean light. The watcher still reports dark, which shows it used the 0x30
        // palette after the error.
        portal.setFailing(true);
        portal.setColorScheme(2);
        AppearanceWatcher watcher;
        QTRY_COMPARE(portal.readCount(), 1);
        QVERIFY(watcher.isDarkMode());
        QVERIFY(!watcher.usesPortal());

        // The next matching notice reads again, now successfully, and the portal's light scheme
        // takes over.
        portal.setFailing(false);
        portal.emitSettingChanged(appearance, colorScheme, 2);
        QTRY_VERIFY(watcher.usesPortal());
        QVERIFY(!watcher.isDarkMode());
    }

    void disconnectedBusUsesThePalette()
    {
        QGuiApplication::setPalette(paletteWithWindow(QColor(0x10, 0x10, 0x10)));
        // A connection by this name was never opened, so it is not connected and only the palette
        // counts.
        AppearanceWatcher watcher(QDBusConnection(QStringLiteral("no such connection")));
        QVERIFY(watcher.isDarkMode());
        QVERIFY(!watcher.usesPortal());
    }

private:
    // connectToBus returns the existing connection when one with the same name is already open, so
    // every call here shares one "fakes" connection.
    static QDBusConnection fakesBus()
    {
        return QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fakes"));
    }
};

QTEST_MAIN(TestAppearanceWatcher)
#include "tst_appearancewatcher.moc"
