#include "windowstart.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QtTest>

namespace {
QString operator"" _q(const char *text, size_t size)
{
    return QString::fromUtf8(text, int(size));
}
} // namespace

// Every service the start calls, as one recording stand-in: the usage
// statistics, the settings, the store, the popups, the updater, the
// passcode, the sync triggers, the window and the manager.
class FakeServices : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool connected MEMBER connected)
    Q_PROPERTY(QString connectionErrorString MEMBER connectionErrorString)
    Q_PROPERTY(QString clientLogin MEMBER clientLogin)
    Q_PROPERTY(bool authRequestSent MEMBER authRequestSent)
    Q_PROPERTY(QDateTime firstLaunchDateTime MEMBER firstLaunchDateTime)
    Q_PROPERTY(bool legacyAuthRequestSent MEMBER legacyAuthRequestSent)
    Q_PROPERTY(QDateTime legacyFirstLaunchDateTime MEMBER legacyFirstLaunchDateTime)
    Q_PROPERTY(bool subscribeNews MEMBER subscribeNews)
    Q_PROPERTY(bool subscribeNewsRequestSent MEMBER subscribeNewsRequestSent)
    Q_PROPERTY(bool showWelcomeScreen MEMBER showWelcomeScreen)
    Q_PROPERTY(bool isPasscodeSet MEMBER isPasscodeSet)
    Q_PROPERTY(bool visible MEMBER visible)

public:
    bool connected = true;
    QString connectionErrorString;
    QString clientLogin;
    bool authRequestSent = false;
    QDateTime firstLaunchDateTime;
    bool legacyAuthRequestSent = false;
    QDateTime legacyFirstLaunchDateTime;
    bool subscribeNews = false;
    bool subscribeNewsRequestSent = false;
    bool showWelcomeScreen = false;
    bool welcomeOpens = true;
    bool isPasscodeSet = false;
    bool visible = true;
    QStringList calls;

public Q_SLOTS:
    void sendEvent(const QString &category, const QString &action)
    {
        calls << "event "_q + category + QLatin1Char('/') + action;
    }
    void sendAuthEvent() { calls << "sendAuthEvent"_q; }
    void sendLegacyAuthEvent() { calls << "sendLegacyAuthEvent"_q; }
    void sendSubscribeNewsRequest() { calls << "sendSubscribeNewsRequest"_q; }
    QObject *showWelcomeWizard()
    {
        calls << "showWelcomeWizard"_q;
        return welcomeOpens ? this : nullptr;
    }
    void showWhatsNewPopup() { calls << "showWhatsNewPopup"_q; }
    QVariant showCheckPasscodePopup()
    {
        calls << "showCheckPasscodePopup"_q;
        return {};
    }
    void check() { calls << "check"_q; }
    void syncOrExportCalendar() { calls << "syncOrExportCalendar"_q; }
    void quit() { calls << "quit"_q; }
};

class TestWindowStart : public QObject
{
    Q_OBJECT

private:
    static void wire(WindowStart &start, FakeServices &services)
    {
        for (const char *name : {"analytics", "settings", "store", "popups", "updater", "passcodes", "triggers",
                                 "window", "gui"})
            start.setProperty(name, QVariant::fromValue<QObject *>(&services));
    }

private Q_SLOTS:
    // GIVEN what the program's start found and the settings WHEN the window
    // starts THEN these services are called in this order, with these
    // messages.
    void run_data()
    {
        QTest::addColumn<QVariantMap>("found");
        QTest::addColumn<QVariantMap>("settings");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("messages");

        const QString start = "event SESSION/START"_q;
        const QDateTime when(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);
        QTest::newRow("an ordinary start: the update check")
            << QVariantMap() << QVariantMap() << QStringList({start, "syncOrExportCalendar"_q, "check"_q})
            << QStringList();
        QTest::newRow("a first start with the welcome")
            << QVariantMap({{"firstLaunch"_q, true}}) << QVariantMap({{"showWelcomeScreen"_q, true}})
            << QStringList({"event SESSION/FIRST_LAUNCH"_q, start, "syncOrExportCalendar"_q, "showWelcomeWizard"_q,
                            "event MANUALS/WATCH"_q})
            << QStringList();
        QTest::newRow("a welcome that does not open")
            << QVariantMap() << QVariantMap({{"showWelcomeScreen"_q, true}, {"welcomeOpens"_q, false}})
            << QStringList({start, "syncOrExportCalendar"_q, "showWelcomeWizard"_q}) << QStringList();
        QTest::newRow("after an upgrade: what is new")
            << QVariantMap({{"showWhatsNew"_q, true}}) << QVariantMap()
            << QStringList({start, "syncOrExportCalendar"_q, "showWhatsNewPopup"_q}) << QStringList();
        QTest::newRow("what is new is never for a first start")
            << QVariantMap({{"showWhatsNew"_q, true}, {"firstLaunch"_q, true}}) << QVariantMap()
            << QStringList({"event SESSION/FIRST_LAUNCH"_q, start, "syncOrExportCalendar"_q, "check"_q})
            << QStringList();
        QTest::newRow("an account's requests not yet sent")
            << QVariantMap()
            << QVariantMap({{"clientLogin"_q, "ann@example.org"_q}, {"firstLaunchDateTime"_q, when},
                            {"legacyFirstLaunchDateTime"_q, when}, {"subscribeNews"_q, true}})
            << QStringList({start, "sendAuthEvent"_q, "sendLegacyAuthEvent"_q, "sendSubscribeNewsRequest"_q,
                            "syncOrExportCalendar"_q, "check"_q})
            << QStringList();
        QTest::newRow("an account's requests sent, or without their dates")
            << QVariantMap()
            << QVariantMap({{"clientLogin"_q, "ann@example.org"_q}, {"authRequestSent"_q, true},
                            {"firstLaunchDateTime"_q, when}, {"subscribeNews"_q, true},
                            {"subscribeNewsRequestSent"_q, true}})
            << QStringList({start, "syncOrExportCalendar"_q, "check"_q}) << QStringList();
        QTest::newRow("no account: no requests")
            << QVariantMap() << QVariantMap({{"firstLaunchDateTime"_q, when}, {"subscribeNews"_q, true}})
            << QStringList({start, "syncOrExportCalendar"_q, "check"_q}) << QStringList();
        QTest::newRow("a store without its file says the store's words")
            << QVariantMap()
            << QVariantMap({{"connected"_q, false}, {"connectionErrorString"_q, "The file is locked."_q}})
            << QStringList({start}) << QStringList({"Database Error|The file is locked."_q});
        QTest::newRow("a store without a reason")
            << QVariantMap() << QVariantMap({{"connected"_q, false}}) << QStringList({start})
            << QStringList({"Database Error|Unable to deploy database. Please contact the application's support "
                            "team for more information. The application will be closed."_q});
        QTest::newRow("no control server, with its reason")
            << QVariantMap({{"serverActive"_q, false}, {"serverError"_q, "Another copy answers."_q}})
            << QVariantMap() << QStringList({start}) << QStringList({"Application Error|Another copy answers."_q});
        QTest::newRow("neither: the store first, and the lock still")
            << QVariantMap({{"serverActive"_q, false}})
            << QVariantMap({{"connected"_q, false}, {"isPasscodeSet"_q, true}})
            << QStringList({start, "showCheckPasscodePopup"_q})
            << QStringList({"Database Error|Unable to deploy database. Please contact the application's support "
                            "team for more information. The application will be closed."_q,
                            "Application Error|Unable to start application. Please contact the application's "
                            "support team for more information. The application will be closed."_q});
        QTest::newRow("a passcode: the lock last")
            << QVariantMap() << QVariantMap({{"isPasscodeSet"_q, true}})
            << QStringList({start, "syncOrExportCalendar"_q, "check"_q, "showCheckPasscodePopup"_q})
            << QStringList();
    }

    void run()
    {
        QFETCH(QVariantMap, found);
        QFETCH(QVariantMap, settings);
        QFETCH(QStringList, calls);
        QFETCH(QStringList, messages);

        FakeServices services;
        for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
            if (it.key() == QLatin1String("welcomeOpens"))
                services.welcomeOpens = it.value().toBool();
            else
                QVERIFY(services.setProperty(it.key().toLatin1().constData(), it.value()));
        }
        WindowStart start;
        wire(start, services);
        for (auto it = found.cbegin(); it != found.cend(); ++it)
            QVERIFY(start.setProperty(it.key().toLatin1().constData(), it.value()));
        QStringList said;
        connect(&start, &WindowStart::fatalMessageRequested, this,
                [&said](const QString &title, const QString &text) { said << title + QLatin1Char('|') + text; });
        QVERIFY(!start.followingObjects());
        QVERIFY(!start.followingTasks());

        start.run();
        QCOMPARE(services.calls, calls);
        QCOMPARE(said, messages);
        QCOMPARE(start.fatalError(), !messages.isEmpty());
        QCOMPARE(start.followingObjects(), messages.isEmpty());
        QVERIFY(start.followingTasks());
    }

    void fatalMessageAnswered_data()
    {
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QStringList>("calls");

        QTest::newRow("the window shown: the program ends") << true << QStringList({"quit"_q});
        QTest::newRow("the window hidden: the program is ending already") << false << QStringList();
    }

    void fatalMessageAnswered()
    {
        QFETCH(bool, visible);
        QFETCH(QStringList, calls);

        FakeServices services;
        services.visible = visible;
        WindowStart start;
        wire(start, services);
        start.fatalMessageAnswered();
        QCOMPARE(services.calls, calls);
    }
};

QTEST_GUILESS_MAIN(TestWindowStart)
#include "tst_windowstart.moc"
