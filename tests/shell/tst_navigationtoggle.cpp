#include "navigationtoggle.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

QString operator"" _q(const char *text, size_t size)
{
    return QString::fromUtf8(text, int(size));
}

// The tool bar's tree button, a setting of the panel and the usage events.
class Parts : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool showProjectTreeView MEMBER shown)

public:
    bool shown = true;
    QStringList events;

    Q_INVOKABLE void sendEvent(const QString &category, const QString &action)
    {
        events.append(category + QLatin1Char('/') + action);
    }

Q_SIGNALS:
    void hideTreeButtonClicked();
};

} // namespace

// GIVEN a page with its navigation panel's setting, WHEN the tree button is
// clicked or the View menu's command runs, THEN the setting switches, and
// only the button says so in the usage events, only while the page is active.
class TestNavigationToggle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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
        Parts parts;
        NavigationToggle toggle;
        toggle.setBar(&parts);
        toggle.setProperty("active", active);
        toggle.setProperty("settings", QVariant::fromValue<QObject *>(&parts));
        toggle.setProperty("setting", setting);
        toggle.setProperty("analytics", QVariant::fromValue<QObject *>(&parts));
        toggle.setProperty("category", QStringLiteral("PR_BAR_TREE"));
        toggle.setProperty("openAction", QStringLiteral("OPEN_NAVIGATION_TREE"));
        toggle.setProperty("closeAction", QStringLiteral("CLOSE_NAVIGATION_TREE"));
        QSignalSpy heard(&toggle, &NavigationToggle::toggled);
        for (int i = 0; i < clicks; ++i)
            Q_EMIT parts.hideTreeButtonClicked();
        QCOMPARE(parts.shown, shown);
        QCOMPARE(parts.events, events);
        QCOMPARE(heard.count(), toggled);
    }

    // The View menu's command switches the setting of an inactive page too,
    // without an event; a bar handed over later replaces the first.
    void menuCommandAndAnotherBar()
    {
        Parts parts;
        Parts otherBar;
        NavigationToggle toggle;
        toggle.setBar(&parts);
        toggle.setProperty("settings", QVariant::fromValue<QObject *>(&parts));
        toggle.setProperty("setting", QStringLiteral("showProjectTreeView"));
        toggle.setProperty("analytics", QVariant::fromValue<QObject *>(&parts));
        toggle.setProperty("category", QStringLiteral("PR_BAR_TREE"));
        toggle.toggle();
        QCOMPARE(parts.shown, false);
        QCOMPARE(parts.events, QStringList{});
        toggle.setProperty("active", true);
        toggle.setBar(&otherBar);
        Q_EMIT parts.hideTreeButtonClicked();
        QCOMPARE(parts.shown, false);
        Q_EMIT otherBar.hideTreeButtonClicked();
        QCOMPARE(parts.shown, true);
    }
};

QTEST_GUILESS_MAIN(TestNavigationToggle)
#include "tst_navigationtoggle.moc"
