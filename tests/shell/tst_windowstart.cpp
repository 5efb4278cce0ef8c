/*
 * Drives WindowStart::run through a table of start situations and checks which services it calls,
 * in what order, and which fatal messages it raises. Services owns the settings, database handler,
 * analytics, updater, sync, triggers and passcode objects, and records their calls and the
 * window's requests in one ordered list. Each row sets up the Services, wires them into a fresh
 * WindowStart as dynamic properties, and sets the row's found values on it. After run(), the
 * recorded list, the fatal messages and the three start flags are compared with the row. A second
 * test checks when answering a fatal message asks to quit.
 */
#include "windowstart.h"

#include "databasehandler.h"
#include "fakeanalyticsmanager.h"
#include "fakeappupdater.h"
#include "fakesyncmanager.h"
#include "passcodemanager.h"
#include "settings.h"
#include "synctriggers.h"
#include "testsupport.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Builds a QString from a UTF-8 literal so table rows can write "text"_q. The size the compiler
// passes excludes the terminating null, so no trailing zero enters the string.
QString operator"" _q(const char *text, size_t size)
{
    return QString::fromUtf8(text, int(size));
}
} // namespace

// A passcode file that does not exist yet.
QString freshPasscodeFile()
{
    // Every Services instance uses this same fixed name, so it is removed first. That way each row
    // starts with no saved passcode, whatever an earlier row left there.
    const QString path = QDir::temp().filePath(QStringLiteral("zelvora-windowstart-passcode.dat"));
    QFile::remove(path);
    return path;
}

// The last call a stand-in recorded: its name and its arguments.
QPair<QString, QVariantList> lastCall(const QVariantList &calls)
{
    // For an empty list the index is -1, and QList::value then gives an invalid QVariant. The
    // result is an empty name and no arguments, not a crash.
    const QVariantMap call = calls.value(calls.size() - 1).toMap();
    return {call.value(QStringLiteral("name")).toString(), call.value(QStringLiteral("args")).toList()};
}

// The services the start calls and what the window was asked to show, in
// one list in their order: the usage events as "event category/action", the
// others by name.
struct Services
{
    // Declared first, so it exists before the members that are built from its paths and is
    // destroyed after them.
    QTemporaryDir folder;
    // The settings read and write an ini file inside this row's temporary folder, so no row sees
    // another row's values.
    Settings settings{folder.filePath(QStringLiteral("settings.ini")), QStringLiteral("zelvora-windowstart-test")};
    // Connected to a copy of the template unless a row says otherwise.
    DatabaseHandler store{QStringLiteral("windowstart")};
    FakeAnalyticsManager analytics;
    FakeAppUpdater updater;
    FakeSyncManager sync;
    SyncTriggers triggers;
    PasscodeManager passcodes{freshPasscodeFile()};
    // A row sets this to false through its welcomeOpens key. The welcome request is then still
    // recorded, but welcomeOpened() is never called back.
    bool welcomeOpens = true;
    // The single ordered record that each row's calls column is compared with.
    QStringList calls;

    Services()
    {
        // Ordinary rows make no welcome request; a row turns the welcome on through its
        // showWelcomeScreen key.
        settings.setShowWelcomeScreen(false);
        sync.setLoggedIn(true);
        triggers.setSync(&sync);
        // Each time the analytics call list changes, its newest call is appended. A sendEvent call
        // becomes "event category/action" from its first two arguments, and any other call is kept
        // by name, for example sendAuthEvent.
        QObject::connect(&analytics, &FakeAnalyticsManager::callsChanged, &analytics, [this] {
            const auto call = lastCall(analytics.calls());
            calls << (call.first == QLatin1String("sendEvent")
                          ? QStringLiteral("event %1/%2")
                                .arg(call.second.value(0).toString(), call.second.value(1).toString())
                          : call.first);
        });
        // Signed in, the triggers' choice is the silent synchronisation.
        QObject::connect(&sync, &FakeSyncManager::callsChanged, &sync,
                         [this] { calls << QStringLiteral("syncOrExportCalendar"); });
        // Only the name of the updater's newest call is kept; in the table that is always check.
        QObject::connect(&updater, &FakeAppUpdater::callsChanged, &updater,
                         [this] { calls << lastCall(updater.calls()).first; });
    }

    // Hands each service to the start as a dynamic property and turns its three window requests
    // into entries in calls. Window requests and service calls therefore share one order. Each row
    // calls this before run().
    void wire(WindowStart &start)
    {
        start.setProperty("analytics", QVariant::fromValue(&analytics));
        start.setProperty("settings", QVariant::fromValue(&settings));
        start.setProperty("store", QVariant::fromValue(&store));
        // The updater is wrapped as an AppUpdater pointer, while the others keep their own pointer
        // types.
        start.setProperty("updater", QVariant::fromValue<AppUpdater *>(&updater));
        start.setProperty("passcodes", QVariant::fromValue(&passcodes));
        start.setProperty("triggers", QVariant::fromValue(&triggers));
        // The request is recorded before welcomeOpened() is answered. Calls that follow the opened
        // welcome, such as event MANUALS/WATCH, therefore come after showWelcomeWizard.
        QObject::connect(&start, &WindowStart::welcomeRequested, &start, [this, &start] {
            calls << QStringLiteral("showWelcomeWizard");
            if (welcomeOpens)
                start.welcomeOpened();
        });
        QObject::connect(&start, &WindowStart::whatsNewRequested, &start,
                         [this] { calls << QStringLiteral("showWhatsNewPopup"); });
        QObject::connect(&start, &WindowStart::passcodeCheckRequested, &start,
                         [this] { calls << QStringLiteral("showCheckPasscodePopup"); });
    }
};

// Each row builds its own Services and WindowStart, so rows share nothing but the passcode file
// name.
class TestWindowStart : public QObject
{
    Q_OBJECT

private:
private Q_SLOTS:
    // Test mode points standard paths at test locations, so the program's real data is left alone.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // GIVEN what the program's start found and the settings WHEN the window
    // starts THEN these services are called in this order, with these
    // messages.
    void run_data()
    {
        // found holds WindowStart properties. settings holds Settings properties plus three keys
        // that run() handles itself: welcomeOpens, isPasscodeSet and store. calls is the expected
        // content of Services::calls, and messages holds the expected title|text pairs.
        QTest::addColumn<QVariantMap>("found");
        QTest::addColumn<QVariantMap>("settings");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("messages");

        // Every row expects the session start event first or right after the first-launch event,
        // even when the start fails.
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
        // Both flags are set, but the first launch wins: no what's-new popup appears, and the
        // ordinary update check runs.
        QTest::newRow("what is new is never for a first start")
            << QVariantMap({{"showWhatsNew"_q, true}, {"firstLaunch"_q, true}}) << QVariantMap()
            << QStringList({"event SESSION/FIRST_LAUNCH"_q, start, "syncOrExportCalendar"_q, "check"_q})
            << QStringList();
        // With a login, both launch dates and the news subscription set, the three requests come
        // after the session event and before the synchronisation.
        QTest::newRow("an account's requests not yet sent")
            << QVariantMap()
            << QVariantMap({{"clientLogin"_q, "ann@example.org"_q},
                            {"firstLaunchDateTime"_q, when},
                            {"legacyFirstLaunchDateTime"_q, when},
                            {"subscribeNews"_q, true}})
            << QStringList({start, "sendAuthEvent"_q, "sendLegacyAuthEvent"_q, "sendSubscribeNewsRequest"_q,
                            "syncOrExportCalendar"_q, "check"_q})
            << QStringList();
        // authRequestSent suppresses the auth event, the missing legacy date suppresses the legacy
        // one, and subscribeNewsRequestSent suppresses the news request.
        QTest::newRow("an account's requests sent, or without their dates")
            << QVariantMap()
            << QVariantMap({{"clientLogin"_q, "ann@example.org"_q},
                            {"authRequestSent"_q, true},
                            {"firstLaunchDateTime"_q, when},
                            {"subscribeNews"_q, true},
                            {"subscribeNewsRequestSent"_q, true}})
            << QStringList({start, "syncOrExportCalendar"_q, "check"_q}) << QStringList();
        QTest::newRow("no account: no requests")
            << QVariantMap() << QVariantMap({{"firstLaunchDateTime"_q, when}, {"subscribeNews"_q, true}})
            << QStringList({start, "syncOrExportCalendar"_q, "check"_q}) << QStringList();
        // run() fills in %1 with the handler's connection error string once the failed connection
        // has produced it.
        QTest::newRow("a store without its file says the store's words")
            << QVariantMap() << QVariantMap({{"store"_q, "missing file"_q}}) << QStringList({start})
            << QStringList({"Database Error|%1"_q});
        QTest::newRow("a store without a reason")
            << QVariantMap() << QVariantMap({{"store"_q, "never connected"_q}}) << QStringList({start})
            << QStringList({"Database Error|Unable to deploy database. Please contact the application's support "
                            "team for more information. The application will be closed."_q});
        QTest::newRow("no control server, with its reason")
            << QVariantMap({{"serverActive"_q, false}, {"serverError"_q, "Another copy answers."_q}}) << QVariantMap()
            << QStringList({start}) << QStringList({"Application Error|Another copy answers."_q});
        // Both parts fail here. The database message comes before the control-server one, and the
        // passcode popup still appears, while synchronisation and the update check do not.
        QTest::newRow("neither: the store first, and the lock still")
            << QVariantMap({{"serverActive"_q, false}})
            << QVariantMap({{"store"_q, "never connected"_q}, {"isPasscodeSet"_q, true}})
            << QStringList({start, "showCheckPasscodePopup"_q})
            << QStringList({"Database Error|Unable to deploy database. Please contact the application's support "
                            "team for more information. The application will be closed."_q,
                            "Application Error|Unable to start application. Please contact the application's "
                            "support team for more information. The application will be closed."_q});
        // With a passcode set, the passcode popup comes after the update check.
        QTest::newRow("a passcode: the lock last")
            << QVariantMap() << QVariantMap({{"isPasscodeSet"_q, true}})
            << QStringList({start, "syncOrExportCalendar"_q, "check"_q, "showCheckPasscodePopup"_q}) << QStringList();
    }

    void run()
    {
        QFETCH(QVariantMap, found);
        QFETCH(QVariantMap, settings);
        QFETCH(QStringList, calls);
        QFETCH(QStringList, messages);

        Services services;
        // The folder holds the settings file and any copied database, so without it the row cannot
        // run.
        QVERIFY(services.folder.isValid());
        // Chooses how the handler is connected. Empty copies the template, "missing file" points
        // at an absent path, and any other value leaves the handler unconnected.
        QString storeCase;
        for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
            if (it.key() == QLatin1String("welcomeOpens"))
                services.welcomeOpens = it.value().toBool();
            else if (it.key() == QLatin1String("isPasscodeSet"))
                QVERIFY(services.passcodes.savePasscode(QStringLiteral("2468")));
            else if (it.key() == QLatin1String("store"))
                storeCase = it.value().toString();
            else
                QVERIFY(services.settings.setProperty(it.key().toLatin1().constData(), it.value()));
        }
        if (storeCase.isEmpty()) {
            // Each row connects to its own copy of the template database inside the temporary
            // folder.
            const QString path = TestSupport::copyTemplateDatabase(services.folder.path());
            QVERIFY(services.store.connectDatabase(path));
        } else if (storeCase == QLatin1String("missing file")) {
            // The path lies in a subfolder that was never created, so connecting fails and leaves
            // an error string behind.
            QVERIFY(!services.store.connectDatabase(services.folder.filePath(QStringLiteral("gone/zelvo_data.db"))));
            QVERIFY(!services.store.connectionErrorString().isEmpty());
            // Puts that error string into each expected message, because only the handler itself
            // knows its own words.
            for (QString &message : messages)
                message = message.arg(services.store.connectionErrorString());
        }
        WindowStart start;
        services.wire(start);
        // Each found key must be a declared WindowStart property, or setProperty returns false and
        // the row fails.
        for (auto it = found.cbegin(); it != found.cend(); ++it)
            QVERIFY(start.setProperty(it.key().toLatin1().constData(), it.value()));
        QStringList said;
        // Each fatal message is flattened to title|text so it can be compared with the messages
        // column.
        connect(&start, &WindowStart::fatalMessageRequested, this,
                [&said](const QString &title, const QString &text) { said << title + QLatin1Char('|') + text; });
        // Both flags start false, so the checks after run() show only what run() itself set.
        QVERIFY(!start.followingObjects());
        QVERIFY(!start.followingTasks());

        start.run();
        QCOMPARE(services.calls, calls);
        QCOMPARE(said, messages);
        // A fatal error is expected exactly when a message was raised, and following objects only
        // when none was. Following tasks are expected in every row.
        QCOMPARE(start.fatalError(), !messages.isEmpty());
        QCOMPARE(start.followingObjects(), messages.isEmpty());
        QVERIFY(start.followingTasks());
    }

    void fatalMessageAnswered_data()
    {
        // Whether the window is visible decides if answering a fatal message asks to quit.
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QStringList>("calls");

        // A visible window gives one quitRequested signal; a hidden one gives none.
        QTest::newRow("the window shown: the program ends") << true << QStringList({"quit"_q});
        QTest::newRow("the window hidden: the program is ending already") << false << QStringList();
    }

    void fatalMessageAnswered()
    {
        QFETCH(bool, visible);
        QFETCH(QStringList, calls);

        WindowStart start;
        start.setProperty("windowVisible", visible);
        QSignalSpy quit(&start, &WindowStart::quitRequested);
        start.fatalMessageAnswered();
        // The calls column is used only for its size, which is the expected number of quit
        // requests.
        QCOMPARE(quit.count(), calls.size());
    }
};

QTEST_GUILESS_MAIN(TestWindowStart)
#include "tst_windowstart.moc"
