/*
 * Tests NavigationToggle against a settings file opened in Qt's test mode. Each test wires a
 * toggle to the shared Settings object through properties naming the setting, the usage category
 * and the open and close actions. It then clicks the toggle or calls toggle() and reads the
 * setting back. init() sets all three panel settings to shown, so every row starts from the same
 * state. Spies count the usageEvent and toggled signals, and eventsOf folds each usage event into
 * "category/action" text so a whole run compares as one list.
 */
#include "navigationtoggle.h"

#include "settingsfile.h"
#include <QSignalSpy>
#include <QtTest>

namespace {

// The usage events told, as "category/action".
QStringList eventsOf(const QSignalSpy &spy)
{
    QStringList told;
    for (const QList<QVariant> &event : spy)
        told.append(event.at(0).toString() + QLatin1Char('/') + event.at(1).toString());
    return told;
}

// Lets "text"_q build a QString from UTF-8 in data rows and list initialisers; the length comes
// from the literal itself.
QString operator"" _q(const char *text, size_t size)
{
    return QString::fromUtf8(text, int(size));
}

} // namespace

// GIVEN a page with its navigation panel's setting, WHEN the tree button is
// clicked or the View menu's command runs, THEN the setting switches, and
// only the button says so in the usage events, only while the page is active.
class TestNavigationToggle : public QObject
{
    Q_OBJECT

private:
    SettingsFile m_settingsFile;
    // Opened once for the whole test case and shared by every toggle a test wires.
    std::unique_ptr<Settings> m_settings;

    // Sets the toggle's inputs by property name through the meta-object; the Settings pointer
    // travels wrapped in a QVariant.
    void wire(NavigationToggle &toggle, const QString &setting)
    {
        toggle.setProperty("settings", QVariant::fromValue(m_settings.get()));
        toggle.setProperty("setting", setting);
        toggle.setProperty("category", QStringLiteral("PR_BAR_TREE"));
        toggle.setProperty("openAction", QStringLiteral("OPEN_NAVIGATION_TREE"));
        toggle.setProperty("closeAction", QStringLiteral("CLOSE_NAVIGATION_TREE"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Must come before the file is opened, so the settings live in the test locations and not
        // the user's own.
        QStandardPaths::setTestModeEnabled(true);
        m_settings = m_settingsFile.open();
    }

    void init()
    {
        // Every row expects a first click to hide a shown panel, so all three start shown whatever
        // the row before left.
        m_settings->setShowProjectTreeView(true);
        m_settings->setShowContextTreeView(true);
        m_settings->setShowCalendarOnDailyPlanPage(true);
    }

    void cleanupTestCase() { m_settings.reset(); }

    void treeButton_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<int>("toggled");

        QTest::newRow("a click hides the shown panel")
            << true << "showProjectTreeView"_q << 1 << false << QStringList{"PR_BAR_TREE/CLOSE_NAVIGATION_TREE"_q} << 1;
        QTest::newRow("a second click shows it again")
            << true << "showProjectTreeView"_q << 2 << true
            << QStringList{"PR_BAR_TREE/CLOSE_NAVIGATION_TREE"_q, "PR_BAR_TREE/OPEN_NAVIGATION_TREE"_q} << 2;
        QTest::newRow("a page the user does not see ignores the button")
            << false << "showProjectTreeView"_q << 1 << true << QStringList{} << 0;
        QTest::newRow("the contexts' tree")
            << true << "showContextTreeView"_q << 1 << false << QStringList{"PR_BAR_TREE/CLOSE_NAVIGATION_TREE"_q} << 1;
        QTest::newRow("the daily plan's calendar") << true << "showCalendarOnDailyPlanPage"_q << 1 << false
                                                   << QStringList{"PR_BAR_TREE/CLOSE_NAVIGATION_TREE"_q} << 1;
        // An empty setting name still emits toggled, but no usage event; the project setting, read
        // as the fallback, stays shown.
        QTest::newRow("a panel without a setting only hears the click")
            << true << ""_q << 1 << true << QStringList{} << 1;
    }

    void treeButton()
    {
        QFETCH(bool, active);
        QFETCH(QString, setting);
        QFETCH(int, clicks);
        QFETCH(bool, shown);
        QFETCH(QStringList, events);
        QFETCH(int, toggled);
        NavigationToggle toggle;
        wire(toggle, setting);
        QSignalSpy analytics(&toggle, &NavigationToggle::usageEvent);
        // Set after the usage spy exists and before the toggled spy is made, so only the clicks
        // are counted.
        toggle.setProperty("active", active);
        QSignalSpy heard(&toggle, &NavigationToggle::toggled);
        for (int i = 0; i < clicks; ++i)
            toggle.click();
        // Picks the getter by the setting's name; any other name, including the empty one, reads
        // the project tree's.
        const bool read = setting == QLatin1String("showContextTreeView") ? m_settings->showContextTreeView()
            : setting == QLatin1String("showCalendarOnDailyPlanPage")     ? m_settings->showCalendarOnDailyPlanPage()
                                                                          : m_settings->showProjectTreeView();
        QCOMPARE(read, shown);
        QCOMPARE(eventsOf(analytics), events);
        QCOMPARE(heard.count(), toggled);
    }

    // The View menu's command switches the setting of an inactive page too,
    // without an event.
    void menuCommand()
    {
        NavigationToggle toggle;
        wire(toggle, QStringLiteral("showProjectTreeView"));
        QSignalSpy analytics(&toggle, &NavigationToggle::usageEvent);
        // The toggle is never made active here, yet the setting is expected to switch; two calls
        // bring it back to shown.
        toggle.toggle();
        QCOMPARE(m_settings->showProjectTreeView(), false);
        toggle.toggle();
        QCOMPARE(m_settings->showProjectTreeView(), true);
        QCOMPARE(eventsOf(analytics), QStringList{});
    }
};

QTEST_GUILESS_MAIN(TestNavigationToggle)
#include "tst_navigationtoggle.moc"
