/*
 * Checks that the singleton GUI manager follows the color scheme a fake desktop portal reports
 * over the session bus, starting from a dark answer. The fake portal answers the manager's reads
 * and broadcasts setting changes. Each step changes that answer, then watches macThemeChanged, the
 * dark-mode flag and the stored accent. The steps run in declaration order and share the one
 * manager and the one portal, so each begins in the state the previous step left.
 */
#include "fakeportalsettings.h"
#include "guimanager.h"
#include "settings.h"

#include <QDBusConnection>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace {

// The accent each step treats as the default for its mode; a user-chosen accent differs from both,
// so a swap can be told apart from a kept choice.
const QColor lightAccent(QStringLiteral("#3F51B5"));
const QColor darkAccent(QStringLiteral("#73ABFC"));
const QString appearance = QStringLiteral("org.freedesktop.appearance");
const QString colorScheme = QStringLiteral("color-scheme");

} // namespace

// The GUI manager on a desktop whose portal says dark: the manager exists
// once per process, so these steps build on each other.
class TestGuiManagerDarkSystem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void followsTheDesktopAnswerAfterConstruction();
    void systemSwitchesSwapOnlyTheDefaultAccent();
    void chosenThemeIgnoresTheSystem();

private:
    std::unique_ptr<FakePortalSettings> m_portal;
};

void TestGuiManagerDarkSystem::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "the test needs a session bus");
    // A connection of its own, so the manager's calls reach the portal over the bus.
    m_portal = std::make_unique<FakePortalSettings>(
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("portal")));
    QVERIFY(m_portal->isRegistered());
    // Set before the manager is first asked for, so its very first read already gets the answer
    // these steps pair with dark mode.
    m_portal->setColorScheme(1);

    // With no chosen theme the manager follows the portal, and starting from the light default
    // accent makes the swap to the dark accent observable.
    Settings::instance()->setAppTheme(Settings::UndefinedTheme);
    Settings::instance()->setApplicationColor(lightAccent);
}

void TestGuiManagerDarkSystem::followsTheDesktopAnswerAfterConstruction()
{
    GuiManager *manager = GuiManager::instance();
    // The spy is made after instance() returns yet expects one emission, so the switch to dark
    // only lands after construction, once the portal's answer comes through the event loop; hence
    // the retrying checks.
    QSignalSpy themeChanged(manager, &GuiManager::macThemeChanged);
    QTRY_VERIFY(manager->isAppInDarkMode());
    QCOMPARE(Settings::instance()->applicationColor(), darkAccent);
    QCOMPARE(themeChanged.count(), 1);
}

void TestGuiManagerDarkSystem::systemSwitchesSwapOnlyTheDefaultAccent()
{
    GuiManager *manager = GuiManager::instance();
    QSignalSpy themeChanged(manager, &GuiManager::macThemeChanged);
    m_portal->setColorScheme(0);
    // The stored answer is changed before the broadcast, so a read made in response to the signal
    // already sees the new value.
    m_portal->emitSettingChanged(appearance, colorScheme, 0);
    QTRY_COMPARE(themeChanged.count(), 1);
    QVERIFY(!manager->isAppInDarkMode());
    QCOMPARE(Settings::instance()->applicationColor(), lightAccent);

    const QColor chosen(QStringLiteral("#E91E63"));
    Settings::instance()->setApplicationColor(chosen);
    m_portal->setColorScheme(1);
    m_portal->emitSettingChanged(appearance, colorScheme, 1);
    // The spy lives across both switches, so a count of two means one emission per switch.
    QTRY_COMPARE(themeChanged.count(), 2);
    QVERIFY(manager->isAppInDarkMode());
    QCOMPARE(Settings::instance()->applicationColor(), chosen);
}

void TestGuiManagerDarkSystem::chosenThemeIgnoresTheSystem()
{
    // The system is dark from the step before; the user picks the dark theme.
    GuiManager *manager = GuiManager::instance();
    manager->setAppInDarkMode(true);
    const QColor accent = Settings::instance()->applicationColor();
    QSignalSpy themeChanged(manager, &GuiManager::macThemeChanged);

    m_portal->setColorScheme(0);
    m_portal->emitSettingChanged(appearance, colorScheme, 0);
    // The manager still announces the system change, but with a chosen theme both the mode and the
    // accent stay as they were.
    QTRY_COMPARE(themeChanged.count(), 1);
    QVERIFY(manager->isAppInDarkMode());
    QCOMPARE(Settings::instance()->applicationColor(), accent);
}

QTEST_MAIN(TestGuiManagerDarkSystem)
#include "tst_guimanagerdarksystem.moc"
