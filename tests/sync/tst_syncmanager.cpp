/*
 * Tests the sync manager against a scripted JSON-RPC "sync" service served on the sync server's
 * local socket path, with each test running on a fresh settings file, a recreated database and a
 * new server. FakeSyncService records every call with its arguments, sends any notifications
 * queued for that method, runs an optional hook inside "stop", and then returns its scripted
 * answer. TestSyncManager drives a SyncManager through start, progress, errors, account calls and
 * logouts, then checks its signals, the settings, sync.ini and the database. roundTrip() is the
 * shared barrier: when it returns, anything either side sent earlier has been handled, so tests
 * can assert that something did not happen.
 */
#include "databasehandler.h"
#include "helper.h"
#include "jsonrpcserver.h"
#include "jsonrpcservice.h"
#include "localsocketpath.h"
#include "objectrecord.h"
#include "predefineddatahelper.h"
#include "settings.h"
#include "settingsfile.h"
#include "syncmanager.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// The folder QStandardPaths gives for app data; after setTestModeEnabled in initTestCase this is
// the test-mode location. sync.ini and the database copies are looked for here.
QString dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// sync.ini in the data folder, read and written as an INI file. The tests use its "Sync/" group
// for the last sync time, the revision and the built-in project IDs.
QString syncIniPath()
{
    return dataFolder() + QStringLiteral("/sync.ini");
}

QString md5(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

} // namespace

// A scripted "sync" service: each method answers what it was told, after
// sending the notifications it was told to send first.
class FakeSyncService : public JsonRpcService
{
    Q_OBJECT
    Q_CLASSINFO("serviceName", "sync")

public:
    // One queued notification: a method name and its positional parameters, sent to every client
    // through notifyAll.
    struct Notification
    {
        QString method;
        QJsonArray params;
    };

    // Scripted result for each method name; a method with no entry answers true, because answer()
    // reads it with value(method, true).
    QHash<QString, bool> answers;
    // Notifications to send, in list order, before the named method returns. This lets a refusal
    // such as serverError 200 reach the manager ahead of the false answer.
    QHash<QString, QList<Notification>> before;
    // Method names in call order, one entry for each call. Tests count entries by name or compare
    // the whole list to prove that a call was made once or not at all.
    QStringList calls;
    // Arguments of each call, kept parallel to calls: arguments.at(i) belongs to calls.at(i).
    QList<QJsonArray> arguments;
    // Runs inside "sync.stop", before it answers.
    std::function<void()> onStop;

    // Public so tests can push any notification; it sends to every connected client, which in
    // these tests is the single manager.
    void send(const QString &method, const QJsonArray &params = QJsonArray()) { notifyAll(method, params); }

public Q_SLOTS:
    // Every slot below hands its arguments to answer(), so registering, logging in, resetting and
    // changing a password are all recorded and answered the same way.
    bool registerUser(const QString &login, const QString &password)
    {
        return answer(QStringLiteral("registerUser"), {login, password});
    }
    bool checkLogin(const QString &login, const QString &password)
    {
        return answer(QStringLiteral("checkLogin"), {login, password});
    }
    bool resetPassword(const QString &login) { return answer(QStringLiteral("resetPassword"), {login}); }
    bool changePassword(const QString &login, const QString &oldPassword, const QString &newPassword)
    {
        return answer(QStringLiteral("changePassword"), {login, oldPassword, newPassword});
    }
    // start takes no arguments, so it records an empty array; tests count "start" entries to see
    // whether the manager asked the engine to run.
    bool start() { return answer(QStringLiteral("start"), {}); }
    // The hook runs before answer() records the call, so whatever it checks or sends happens
    // before the manager receives stop's result. The logout tests rely on this to inspect the
    // state at that moment, or to end a run mid-stop.
    bool stop()
    {
        if (onStop)
            onStop();
        return answer(QStringLiteral("stop"), {});
    }

private:
    // Records the call, flushes the queued notifications for that method and then returns the
    // scripted result. The notifications go out before the result, so the manager sees them first.
    bool answer(const QString &method, const QJsonArray &args)
    {
        calls.append(method);
        arguments.append(args);
        // before.value() returns an empty list for unscripted methods, so those send nothing.
        for (const Notification &notification : before.value(method))
            send(notification.method, notification.params);
        // Defaults to true: a test only scripts the refusals it needs.
        return answers.value(method, true);
    }
};

// Each test gets a manager from newManager(), which must be created after logIn() when the test
// needs a logged-in manager, because isLoggedIn is checked right after construction.
class TestSyncManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void serverErrorTable_data();
    void serverErrorTable();

    void startWithoutServerReportsServiceError();
    void silentStartWithoutServerOnlyLogs();
    void refusedStartReportsServiceErrorAndEndsSilence();
    void runWritesLastSyncTimeOnlyWithoutErrors_data();
    void runWritesLastSyncTimeOnlyWithoutErrors();
    void startWhileActiveDoesNothing();
    void noRunWhileTheRecordsAreNotAtThePath_data();
    void noRunWhileTheRecordsAreNotAtThePath();
    void repeatedProgressIsNotSignalled();
    void lostConnectionEndsRunAndReconnects();

    void accountCallSucceeds_data();
    void accountCallSucceeds();
    void accountCallPreconditions_data();
    void accountCallPreconditions();
    void secondCheckLoginWhilePendingIsIgnored();
    void refusedLoginReportsTheServerErrorOnly();

    void logoutClearsTheAccount();
    void logoutStopsTheEngineFirst();
    void logoutFromWrongPasswordDuringRunWritesNothingBack();
    void logoutWhileLoggedOutDoesNothing();
    void logoutForcedByTheServerKeepsTheData();
    void logoutForcedAfterARescueWorksOnTheFileInUse();
    void logoutForcedWhileTheFileIsGoneKeepsTheAccount();
    void failedLogoutKeepsTheAccount();

    void notificationsRefreshTheStore();
    void builtInProjectIdsComeFromSyncIni();

private:
    void startServer();
    void logIn();
    std::unique_ptr<SyncManager> newManager();
    void roundTrip(SyncManager *manager);
    QString createTask(const QString &name);

    // Recreated in init() and startServer(); resetting it drops the manager's connection, which
    // the disconnect tests use.
    std::unique_ptr<JsonRpcServer> m_server;
    // Set back to null in cleanup once the server has been reset, so it is never used past that
    // point.
    FakeSyncService *m_service = nullptr;
    // A settings file of each test's own, handed to the managers.
    std::unique_ptr<SettingsFile> m_settingsFile;
    // Opened from m_settingsFile and reset before it in cleanup, because it comes from that file.
    std::unique_ptr<Settings> m_settings;
};

// Runs once, before any test.
void TestSyncManager::initTestCase()
{
    // Test mode redirects the standard locations, so the tests do not touch the user's real data.
    QStandardPaths::setTestModeEnabled(true);
    // Starts from an empty data folder so leftover database copies or sync.ini from an earlier run
    // cannot affect the counts the tests make.
    QDir(dataFolder()).removeRecursively();
    QVERIFY(QDir().mkpath(dataFolder()));
}

// Runs before each test: a fresh settings file, a rebuilt and connected database, and a listening
// fake service.
void TestSyncManager::init()
{
    // Each test gets its own settings file, so stored logins and sort hashes cannot leak between
    // tests.
    m_settingsFile = std::make_unique<SettingsFile>();
    QVERIFY(m_settingsFile->isValid());
    m_settings = m_settingsFile->open();
    // Raises the timeout on credential access for the settings object handed to the managers.
    m_settings->setCredentialTimeout(10000);
    // A fresh database so that tasks created by one test are absent in the next.
    QVERIFY(Helper::instance()->recreateDatabase());
    QVERIFY(DatabaseHandler::instance()->isConnected());
    // The server starts before any manager, so newManager() can wait for the connection.
    startServer();
}

// Runs after each test; the test's manager, a local unique_ptr, has already been destroyed.
void TestSyncManager::cleanup()
{
    m_server.reset();
    m_service = nullptr;
    // The password lives in the Secret Service, beyond the settings file.
    m_settings->unsetClientLogin();
    m_settings->unsetClientPassword();
    // The settings object is released before the file it was opened from.
    m_settings.reset();
    m_settingsFile.reset();
    // Removing sync.ini clears the revisions, last sync time and built-in project IDs that tests
    // wrote there.
    QFile::remove(syncIniPath());
}

// Builds a new server with a new FakeSyncService and listens on the sync server path;
// lostConnectionEndsRunAndReconnects calls it a second time to bring the service back.
void TestSyncManager::startServer()
{
    m_server = std::make_unique<JsonRpcServer>();
    m_service = new FakeSyncService;
    QVERIFY(m_server->addService(m_service));
    // On failure the server's error string is shown, for example when the socket path is still in
    // use.
    QVERIFY2(m_server->listen(LocalSocketPath::syncServerPath()), qPrintable(m_server->errorString()));
}

// Stores a login and an MD5 password digest directly in settings, which is what the manager reads
// to treat the account as logged in. It does not go through the service, so no call is recorded.
void TestSyncManager::logIn()
{
    m_settings->setClientLogin(QStringLiteral("ann@example.org"));
    // QVERIFY because storing the password can fail.
    QVERIFY(m_settings->setClientPassword(md5(QStringLiteral("secret"))));
}

// A notification round trip on the manager's socket: both ends live in this
// thread, so whatever either side wrote before it has been read and handled
// once the manager shows the notification's progress.
void TestSyncManager::roundTrip(SyncManager *manager)
{
    // Picks a value that differs from the current progress, so the wait below cannot pass on an
    // old value: from 0 it sends 37, from 37 it sends 38, and the next call sends 37 again.
    const int mark = manager->syncProgress() == 37 ? 38 : 37;
    m_service->send(QStringLiteral("progressChanged"), {mark});
    QTRY_COMPARE(manager->syncProgress(), mark);
}

// Builds a manager bound to the test's settings, with a short reconnect interval and a callback
// that rebuilds the database through Helper; the logout tests depend on that callback.
std::unique_ptr<SyncManager> TestSyncManager::newManager()
{
    auto manager = std::make_unique<SyncManager>(nullptr, m_settings.get());
    // An interval of 20 lets the manager retry quickly once the server returns, well within the
    // 5000 wait in the reconnect test.
    manager->setReconnectInterval(20);
    // The manager rebuilds the database through this callback, so logout and forced logout
    // recreate the test database the same way init() does.
    manager->setDatabaseRecreation([] { return Helper::instance()->recreateDatabase(); });
    // Until the server has taken the connection, its notifications miss the
    // manager; the tests that need the connection see its absence in their calls.
    if (m_server && m_server->isListening()) {
        // Waits up to 5000 until the manager reports a connection and the server lists a client.
        // Only then can the test's first notification reach it.
        const bool connected =
            QTest::qWaitFor([this, &manager] { return manager->isConnected() && !m_server->clients().isEmpty(); },
                            5000);
        // Only a warning: tests that reset the server before calling this never reach the wait,
        // and any others will fail in their own checks.
        if (!connected)
            qWarning("The sync manager did not connect to the test's sync service");
    }
    return manager;
}

// Creates a task in the default box with no period and returns its new ID. It returns an empty
// string if the store refuses, which callers test with isEmpty().
QString TestSyncManager::createTask(const QString &name)
{
    const QString id = ObjectRecords::createId();
    const bool created = DatabaseHandler::instance()->createTask(
        {{RecordKey::Id, id},
         {RecordKey::Name, name},
         {RecordKey::Parent, PredefinedDataHelper::DefaultZelvoBoxId},
         {RecordKey::Period, QString()}});
    return created ? id : QString();
}

// Each row gives the server error code, whether a password change is in flight, the login state
// and silence, and then the expected signal with its title and text.
void TestSyncManager::serverErrorTable_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("changingPassword");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<bool>("silent");
    // "serverError", "passwordChangedOutside" or "" (only logged).
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    // An empty signal name means the error is only logged, with no signal.
    const QString none;
    const QString error = QStringLiteral("serverError");
    const QString outside = QStringLiteral("passwordChangedOutside");
    const QString changeTitle = QStringLiteral("Change Password Error");
    const QString changeText = QStringLiteral("Your current password is incorrect, please check.");

    // Codes with a table entry produce their own title and text; the code itself is the signal's
    // third argument.
    QTest::newRow("110 old version") << 110 << false << true << false << error << "Warning"
                                     << "The app version you are using is too old. In order to perform sync, "
                                        "please update the app.";
    QTest::newRow("200 unknown login") << 200 << false << false << false << error << "Login Error"
                                       << "The email you have entered does not belong to any account.";
    QTest::newRow("201 wrong password at login") << 201 << false << false << false << error << "Login Error"
                                                 << "The password you have entered is incorrect.";
    QTest::newRow("202 login taken") << 202 << false << false << false << error << "Registration Error"
                                     << "A user with this email already exists.";
    QTest::newRow("500 server failure") << 500 << false << true << false << error << "Internal Server Error"
                                        << "We are sorry. The server encountered an internal error and was unable "
                                           "to complete your request. Please try again.";
    QTest::newRow("1000 logout failed") << 1000 << false << true << false << error << "Application Error"
                                        << "Unknown error occurred during logout. Contact the application's "
                                           "support team for more information.";
    QTest::newRow("1001 sync service") << 1001 << false << false << false << error << "Sync Service Error"
                                       << "Internal sync error. Contact the application's support team for more "
                                          "information.";
    // A code outside the table gets a generic title, and its text ends with the code, here "Error
    // code: 404".
    QTest::newRow("404 not in the table") << 404 << false << true << false << error << "Sync Error"
                                          << "There was an issue during the sync. Please let us know about it. "
                                             "Error code: 404";
    // During a silent run a 500 produces no signal at all.
    QTest::newRow("500 during a silent run") << 500 << false << true << true << none << ""
                                             << "";
    // 201 while logged in means the password was changed elsewhere. It gives
    // passwordChangedOutside instead of serverError, silent or not, and logs out.
    QTest::newRow("201 while logged in") << 201 << false << true << false << outside << ""
                                         << "";
    QTest::newRow("201 while logged in, silent run") << 201 << false << true << true << outside << ""
                                                     << "";
    // While a password change is pending, every code here (201, 500, 404) is reported with the
    // change-password title and text.
    QTest::newRow("201 while changing the password")
        << 201 << true << true << false << error << changeTitle << changeText;
    QTest::newRow("500 while changing the password")
        << 500 << true << true << false << error << changeTitle << changeText;
    QTest::newRow("404 while changing the password")
        << 404 << true << true << false << error << changeTitle << changeText;
}

// Sends each row's error code and checks which signal fires, its title, text and code, and how the
// login state ends up.
void TestSyncManager::serverErrorTable()
{
    QFETCH(int, code);
    QFETCH(bool, changingPassword);
    QFETCH(bool, loggedIn);
    QFETCH(bool, silent);
    QFETCH(QString, signal);
    QFETCH(QString, title);
    QFETCH(QString, text);

    // Logged-in rows need the login stored before the manager is built.
    if (loggedIn)
        logIn();
    auto manager = newManager();
    QCOMPARE(manager->isLoggedIn(), loggedIn);
    QSignalSpy errors(manager.get(), &SyncManager::serverError);
    QSignalSpy outside(manager.get(), &SyncManager::passwordChangedOutside);
    QSignalSpy passwordChanges(manager.get(), &SyncManager::changePasswordActiveChanged);

    // A silent start has to have taken effect before the error arrives, so the wait is for the
    // manager to become active.
    if (silent) {
        manager->startSilent();
        QTRY_VERIFY(manager->isActive());
    }
    // The service sends the error, then answers false. Two changePasswordActiveChanged emissions
    // (raised, then lowered) mark the end of the call.
    if (changingPassword) {
        // The refusal comes first, then the answer false.
        m_service->answers.insert(QStringLiteral("changePassword"), false);
        // The code goes out as a serverError notification before changePassword's answer.
        m_service->before.insert(QStringLiteral("changePassword"), {{QStringLiteral("serverError"), QJsonArray{code}}});
        manager->changePassword(QStringLiteral("old"), QStringLiteral("new"));
        QTRY_COMPARE(passwordChanges.count(), 2);
    } else {
        m_service->send(QStringLiteral("serverError"), QJsonArray{code});
        // Expects one signal in total, or none. A wait for zero passes at once, so roundTrip below
        // is what ensures the notification has been handled.
        QTRY_COMPARE(errors.count() + outside.count(), signal.isEmpty() ? 0 : 1);
        // After this returns, the serverError notification has surely been processed, so a late
        // signal would show in the counts below.
        roundTrip(manager.get());
    }

    QCOMPARE(errors.count(), signal == QLatin1String("serverError") ? 1 : 0);
    QCOMPARE(outside.count(), signal == QLatin1String("passwordChangedOutside") ? 1 : 0);
    if (!errors.isEmpty()) {
        QCOMPARE(errors.at(0).at(0).toString(), title);
        QCOMPARE(errors.at(0).at(1).toString(), text);
        QCOMPARE(errors.at(0).at(2).toInt(), code);
    }
    // Only a password changed elsewhere logs out.
    QCOMPARE(manager->isLoggedIn(), loggedIn && !outside.isEmpty() ? false : loggedIn);
    // The stored login is empty if the row started logged out, or if the passwordChangedOutside
    // path cleared it; for example, "201 while logged in" ends with an empty login.
    QCOMPARE(m_settings->clientLogin().isEmpty(), !loggedIn || !outside.isEmpty());
}

// With no server, start() reports the service as unavailable and never becomes active.
void TestSyncManager::startWithoutServerReportsServiceError()
{
    // The server goes before the manager is built, so newManager() skips its connection wait.
    m_server.reset();
    auto manager = newManager();
    QSignalSpy errors(manager.get(), &SyncManager::serverError);
    QSignalSpy active(manager.get(), &SyncManager::activeChanged);
    // The checks right after use QCOMPARE, not QTRY, so the error must be emitted before start()
    // returns.
    manager->start();
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(2).toInt(), SyncManager::SyncServiceUnavailable);
    QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Sync Service Error"));
    // No activeChanged at all: the manager never became active.
    QVERIFY(active.isEmpty());

    // The account calls report the same, before looking at their arguments.
    manager->checkLogin(QString(), QString());
    // Even empty login arguments yield SyncServiceUnavailable and not a precondition rejection,
    // which shows that availability is checked first.
    QCOMPARE(errors.count(), 2);
    QCOMPARE(errors.at(1).at(2).toInt(), SyncManager::SyncServiceUnavailable);
}

// A silent start without a server emits nothing, but it ends the silence: the next start() shows
// the error.
void TestSyncManager::silentStartWithoutServerOnlyLogs()
{
    m_server.reset();
    auto manager = newManager();
    QSignalSpy errors(manager.get(), &SyncManager::serverError);
    manager->startSilent();
    QVERIFY(errors.isEmpty());

    // Silence ended with that error: a later failure is shown.
    manager->start();
    // Exactly one error: the earlier silent start left none behind.
    QCOMPARE(errors.count(), 1);
}

// A refused start answer during a silent start stays quiet and leaves the manager inactive, but it
// ends the silence for the next start().
void TestSyncManager::refusedStartReportsServiceErrorAndEndsSilence()
{
    logIn();
    auto manager = newManager();
    QSignalSpy errors(manager.get(), &SyncManager::serverError);
    // The service answers false to "start".
    m_service->answers.insert(QStringLiteral("start"), false);
    manager->startSilent();
    // Waits until the service has actually received the start call.
    QTRY_COMPARE(m_service->calls.count(QStringLiteral("start")), 1);
    // Makes sure the false answer has been handled before checking that nothing was signalled.
    roundTrip(manager.get());
    QVERIFY(errors.isEmpty());
    QVERIFY(!manager->isActive());

    manager->start();
    // The non-silent retry is refused too, and this time it is reported as the service being
    // unavailable.
    QTRY_COMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(2).toInt(), SyncManager::SyncServiceUnavailable);
}

// Each row says which failure to send during the run, whether the run is silent, how many
// networkError signals to expect and whether the last sync time gets written.
void TestSyncManager::runWritesLastSyncTimeOnlyWithoutErrors_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<int>("networkErrors");
    QTest::addColumn<bool>("written");
    // A network error is signalled only on a non-silent run; any failure, silent or not, prevents
    // the last sync time from being written.
    QTest::newRow("clean run") << QString() << false << 0 << true;
    QTest::newRow("network error") << QStringLiteral("networkError") << false << 1 << false;
    QTest::newRow("network error, silent") << QStringLiteral("networkError") << true << 0 << false;
    QTest::newRow("server error") << QStringLiteral("serverError") << false << 0 << false;
}

// Runs one sync, with an optional failure, to its end and checks whether the last sync time
// reached the manager and sync.ini.
void TestSyncManager::runWritesLastSyncTimeOnlyWithoutErrors()
{
    QFETCH(QString, failure);
    QFETCH(bool, silent);
    QFETCH(int, networkErrors);
    QFETCH(bool, written);

    logIn();
    auto manager = newManager();
    QSignalSpy active(manager.get(), &SyncManager::activeChanged);
    QSignalSpy network(manager.get(), &SyncManager::networkError);
    QSignalSpy lastSync(manager.get(), &SyncManager::lastSyncDateTimeChanged);
    // One second of margin, so the check that the stored time is not earlier than the run does not
    // depend on the clock's resolution.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    // Both branches return nothing; the ternary only picks the kind of start.
    silent ? manager->startSilent() : manager->start();
    QTRY_VERIFY(manager->isActive());
    // The failure goes out before the progress and the end notification, on the same socket, so
    // the manager handles it during the run. A serverError carries code 500; a networkError
    // carries no parameters.
    if (!failure.isEmpty())
        m_service->send(failure, failure == QLatin1String("serverError") ? QJsonArray{500} : QJsonArray());
    m_service->send(QStringLiteral("progressChanged"), {100});
    m_service->send(QStringLiteral("syncFinished"));
    QTRY_VERIFY(!manager->isActive());

    // Two activeChanged emissions: on at start, off at syncFinished.
    QCOMPARE(active.count(), 2);
    QCOMPARE(network.count(), networkErrors);
    QCOMPARE(manager->syncProgress(), 100);
    // The time is written only on a clean run: one lastSyncDateTimeChanged and a valid time,
    // otherwise neither.
    QCOMPARE(lastSync.count(), written ? 1 : 0);
    QCOMPARE(manager->lastSyncDateTime().isValid(), written);
    if (written) {
        QVERIFY(manager->lastSyncDateTime() >= before);
        // The INI value under Sync/LastSyncDateTime must equal the manager's time, so a new
        // manager would read the same value back.
        QCOMPARE(QSettings(syncIniPath(), QSettings::IniFormat).value(QStringLiteral("Sync/LastSyncDateTime")),
                 QVariant(manager->lastSyncDateTime()));
    }
}

// Once a run is active, further start() or startSilent() calls send nothing and emit nothing.
void TestSyncManager::startWhileActiveDoesNothing()
{
    logIn();
    auto manager = newManager();
    manager->start();
    QTRY_VERIFY(manager->isActive());
    // The spies are made after the first run is active, so they count only what the extra starts
    // cause.
    QSignalSpy active(manager.get(), &SyncManager::activeChanged);
    QSignalSpy errors(manager.get(), &SyncManager::serverError);
    manager->start();
    manager->startSilent();
    roundTrip(manager.get());
    // One start call in total: the first one.
    QCOMPARE(m_service->calls.count(QStringLiteral("start")), 1);
    QVERIFY(active.isEmpty());
    QVERIFY(errors.isEmpty());
}

// The engine syncs the file at the data folder's path: it is not started
// while the store's records live elsewhere (the file removed, or the records
// saved beside a copy put back there).
void TestSyncManager::noRunWhileTheRecordsAreNotAtThePath_data()
{
    // Two ways the records end up away from the data path: the file removed, or the records saved
    // into a new file after a copy was put back at that path.
    QTest::addColumn<bool>("copyPutBack");
    QTest::newRow("file removed") << false;
    QTest::newRow("records saved beside a copy put back") << true;
}

// With the records away from the data path, neither kind of start asks the engine to run.
void TestSyncManager::noRunWhileTheRecordsAreNotAtThePath()
{
    QFETCH(bool, copyPutBack);
    logIn();
    auto manager = newManager();
    DatabaseHandler *store = DatabaseHandler::instance();
    const QString path = store->filePath();
    const QString copy = path + QStringLiteral(".copy");
    // Removes any copy left from an earlier failed run, because QFile::copy will not overwrite.
    QFile::remove(copy);
    QVERIFY(QFile::copy(path, copy));
    // Removing the open file is what the store has to notice as lost.
    QVERIFY(QFile::remove(path));
    // Waits, because the store notices the loss on its own and not at once.
    QTRY_VERIFY(store->isDataFileLost());
    if (copyPutBack) {
        QVERIFY(QFile::copy(copy, path));
        // saveIntoNewFile returns the new file's path, or an empty string on failure; the store
        // then reports its records as saved aside.
        const QString saved = store->saveIntoNewFile();
        QVERIFY(!saved.isEmpty());
        QVERIFY(store->isSavedAside());
        // Only the file on disk is deleted; what matters is the store's state, checked below.
        QFile::remove(saved);
    }
    QFile::remove(copy);

    // Both start paths are tried, and roundTrip then guarantees that any start call would already
    // have reached the service.
    manager->start();
    manager->startSilent();
    roundTrip(manager.get());

    QCOMPARE(m_service->calls.count(QStringLiteral("start")), 0);
    QVERIFY(!manager->isActive());
}

// A progress value equal to the current one is not signalled again; a new run resets progress to
// 0.
void TestSyncManager::repeatedProgressIsNotSignalled()
{
    logIn();
    auto manager = newManager();
    manager->start();
    QTRY_VERIFY(manager->isActive());
    QSignalSpy progress(manager.get(), &SyncManager::progressChanged);
    // Five notifications with two repeats: only 10, 60 and 100 change the value, so three signals.
    for (int value : {10, 10, 60, 60, 100})
        m_service->send(QStringLiteral("progressChanged"), {value});
    QTRY_COMPARE(manager->syncProgress(), 100);
    QCOMPARE(progress.count(), 3);

    // A new run starts from 0 again.
    m_service->send(QStringLiteral("syncFinished"));
    // The run has to end before start() can begin a new one.
    QTRY_VERIFY(!manager->isActive());
    manager->start();
    QTRY_VERIFY(manager->isActive());
    // The new run begins at 0, and that reset is itself signalled, as the last progressChanged
    // shows.
    QCOMPARE(manager->syncProgress(), 0);
    QCOMPARE(progress.last().at(0).toInt(), 0);
}

// Losing the server mid-run ends the run without writing a sync time, and the manager reconnects
// when the server comes back.
void TestSyncManager::lostConnectionEndsRunAndReconnects()
{
    logIn();
    auto manager = newManager();
    QSignalSpy lastSync(manager.get(), &SyncManager::lastSyncDateTimeChanged);
    manager->start();
    QTRY_VERIFY(manager->isActive());

    // Destroying the server closes the manager's socket.
    m_server.reset();
    QTRY_VERIFY(!manager->isActive());
    QVERIFY(!manager->isConnected());
    // An interrupted run writes no last sync time.
    QVERIFY(lastSync.isEmpty());

    // A new server on the same path; the manager reconnects on its own within the wait.
    startServer();
    QTRY_VERIFY_WITH_TIMEOUT(manager->isConnected(), 5000);
    manager->start();
    QTRY_VERIFY(manager->isActive());
}

// Each row gives the manager method to call, the service method expected, the exact arguments the
// service should receive and the password expected in settings afterwards, or an empty string to
// skip that check.
void TestSyncManager::accountCallSucceeds_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QJsonArray>("arguments");
    QTest::addColumn<QString>("storedPassword");

    // Registration and login checks pass the digest they are given through unchanged; that digest
    // then becomes the stored password.
    const QString digest = md5(QStringLiteral("secret"));
    QTest::newRow("registration") << "registerUser"
                                  << "registerUser" << QJsonArray{QStringLiteral("bob@example.org"), digest} << digest;
    QTest::newRow("login check") << QStringLiteral("checkLogin") << QStringLiteral("checkLogin")
                                 << QJsonArray{QStringLiteral("bob@example.org"), digest} << digest;
    QTest::newRow("password reset") << QStringLiteral("resetPassword") << QStringLiteral("resetPassword")
                                    << QJsonArray{QStringLiteral("bob@example.org")} << QString();
    // The password change sends the logged-in login with the old and new passwords as given; the
    // stored password becomes the MD5 of the new one, hashed from UTF-8 bytes, so the accented
    // character matters.
    QTest::newRow("password change") << "changePassword"
                                     << "changePassword"
                                     << QJsonArray{QStringLiteral("ann@example.org"), QStringLiteral("secret"),
                                                   QStringLiteral("n\u00e9w")}
                                     << md5(QStringLiteral("n\u00e9w"));
}

// Calls one account method against a succeeding service and checks the busy flag, the single
// service call, the success signal and what is stored.
void TestSyncManager::accountCallSucceeds()
{
    QFETCH(QString, operation);
    QFETCH(QString, method);
    QFETCH(QJsonArray, arguments);
    QFETCH(QString, storedPassword);

    if (operation == QLatin1String("changePassword"))
        logIn();
    auto manager = newManager();
    QSignalSpy loggedIn(manager.get(), &SyncManager::loggedInChanged);
    QSignalSpy registered(manager.get(), &SyncManager::userRegistered);
    QSignalSpy checked(manager.get(), &SyncManager::checkLoginSuccessful);
    QSignalSpy reset(manager.get(), &SyncManager::resetPasswordSuccessful);
    QSignalSpy changed(manager.get(), &SyncManager::changePasswordSuccessful);

    // The busy spy for the operation is made just before its call, so it sees exactly the raise
    // and the later drop.
    std::unique_ptr<QSignalSpy> busy;
    if (operation == QLatin1String("registerUser")) {
        busy = std::make_unique<QSignalSpy>(manager.get(), &SyncManager::registrationActiveChanged);
        manager->registerUser(arguments.at(0).toString(), arguments.at(1).toString());
    } else if (operation == QLatin1String("checkLogin")) {
        busy = std::make_unique<QSignalSpy>(manager.get(), &SyncManager::checkLoginActiveChanged);
        manager->checkLogin(arguments.at(0).toString(), arguments.at(1).toString());
    } else if (operation == QLatin1String("resetPassword")) {
        busy = std::make_unique<QSignalSpy>(manager.get(), &SyncManager::resetPasswordActiveChanged);
        manager->resetPassword(arguments.at(0).toString());
    } else {
        busy = std::make_unique<QSignalSpy>(manager.get(), &SyncManager::changePasswordActiveChanged);
        // changePassword takes only the old and new passwords; the login in arguments.at(0) has to
        // come from the settings set by logIn().
        manager->changePassword(arguments.at(1).toString(), arguments.at(2).toString());
    }
    // One emission right after the call: the busy flag goes up synchronously, before any answer.
    QCOMPARE(busy->count(), 1);
    QCOMPARE(busy->at(0).at(0).toBool(), true);
    // The second emission, false, comes once the service's answer is handled.
    QTRY_COMPARE(busy->count(), 2);
    QCOMPARE(busy->at(1).at(0).toBool(), false);

    // Exactly one service call, the expected method, with exactly the expected arguments.
    QCOMPARE(m_service->calls, QStringList{method});
    QCOMPARE(m_service->arguments.at(0), arguments);
    QCOMPARE(registered.count(), operation == QLatin1String("registerUser") ? 1 : 0);
    QCOMPARE(checked.count(), operation == QLatin1String("checkLogin") ? 1 : 0);
    QCOMPARE(reset.count(), operation == QLatin1String("resetPassword") ? 1 : 0);
    QCOMPARE(changed.count(), operation == QLatin1String("changePassword") ? 1 : 0);
    // Skipped for password reset, whose row expects no stored password.
    if (!storedPassword.isEmpty())
        QCOMPARE(m_settings->clientPassword(), storedPassword);
    // Registering or a successful login check stores the login and logs in, with one
    // loggedInChanged emission.
    if (operation == QLatin1String("registerUser") || operation == QLatin1String("checkLogin")) {
        QCOMPARE(m_settings->clientLogin(), arguments.at(0).toString());
        QCOMPARE(loggedIn.count(), 1);
        QVERIFY(manager->isLoggedIn());
    }
    if (operation == QLatin1String("changePassword"))
        QVERIFY(manager->isLoggedIn());
}

// Each row holds an operation and up to two arguments that must be rejected locally, before the
// service is called.
void TestSyncManager::accountCallPreconditions_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // An empty login or password makes registration and login checks do nothing; a reset with an
    // empty login does too; and changing a password needs a logged-in account.
    QTest::newRow("registration without a login") << "registerUser"
                                                  << ""
                                                  << "digest";
    QTest::newRow("registration without a password") << "registerUser"
                                                     << "bob@example.org"
                                                     << "";
    QTest::newRow("login check without a password") << "checkLogin"
                                                    << "bob@example.org"
                                                    << "";
    QTest::newRow("reset without a login") << "resetPassword"
                                           << ""
                                           << "";
    // No logIn() happens in this test, so this row's manager is logged out.
    QTest::newRow("change while logged out") << "changePassword"
                                             << "old"
                                             << "new";
}

// Calls the operation by name and checks that nothing reaches the service and that no error or
// busy change is emitted.
void TestSyncManager::accountCallPreconditions()
{
    QFETCH(QString, operation);
    QFETCH(QString, first);
    QFETCH(QString, second);

    auto manager = newManager();
    QSignalSpy errors(manager.get(), &SyncManager::serverError);
    QSignalSpy registration(manager.get(), &SyncManager::registrationActiveChanged);
    QSignalSpy login(manager.get(), &SyncManager::checkLoginActiveChanged);
    QSignalSpy reset(manager.get(), &SyncManager::resetPasswordActiveChanged);
    QSignalSpy change(manager.get(), &SyncManager::changePasswordActiveChanged);
    // invokeMethod finds the slot by name and a two-QString signature, which fits three of the
    // operations.
    QMetaObject::invokeMethod(manager.get(), operation.toLatin1().constData(), Q_ARG(QString, first),
                              Q_ARG(QString, second));
    // resetPassword takes one argument, so the two-argument invokeMethod finds no match; it is
    // called directly instead.
    if (operation == QLatin1String("resetPassword"))
        manager->resetPassword(first);
    // Ensures that any call the manager might have sent has arrived before checking the empty call
    // list.
    roundTrip(manager.get());
    QVERIFY(m_service->calls.isEmpty());
    QVERIFY(errors.isEmpty());
    // No busy flag moved, so the rejection happens before any state changes.
    QCOMPARE(registration.count() + login.count() + reset.count() + change.count(), 0);
}

// A second checkLogin while the first is pending is dropped: one call, one success, and the first
// digest is stored.
void TestSyncManager::secondCheckLoginWhilePendingIsIgnored()
{
    auto manager = newManager();
    QSignalSpy busy(manager.get(), &SyncManager::checkLoginActiveChanged);
    QSignalSpy checked(manager.get(), &SyncManager::checkLoginSuccessful);
    manager->checkLogin(QStringLiteral("ann@example.org"), md5(QStringLiteral("one")));
    // Sent before the first answer can be read, because both ends run in this thread.
    manager->checkLogin(QStringLiteral("ann@example.org"), md5(QStringLiteral("two")));
    // Raised and lowered once, for the first call only.
    QTRY_COMPARE(busy.count(), 2);
    // The extra round trip gives a wrongly sent second call time to show up in the counts.
    roundTrip(manager.get());
    QCOMPARE(busy.count(), 2);
    QCOMPARE(checked.count(), 1);
    QCOMPARE(m_service->calls.count(), 1);
    // The stored password is the first call's digest.
    QCOMPARE(m_settings->clientPassword(), md5(QStringLiteral("one")));
}

// A refused login emits only the server's own error, with the login error title, and stores
// nothing.
void TestSyncManager::refusedLoginReportsTheServerErrorOnly()
{
    auto manager = newManager();
    QSignalSpy errors(manager.get(), &SyncManager::serverError);
    QSignalSpy checked(manager.get(), &SyncManager::checkLoginSuccessful);
    QSignalSpy busy(manager.get(), &SyncManager::checkLoginActiveChanged);
    // The service sends serverError 200 and then answers false.
    m_service->answers.insert(QStringLiteral("checkLogin"), false);
    m_service->before.insert(QStringLiteral("checkLogin"), {{QStringLiteral("serverError"), QJsonArray{200}}});
    manager->checkLogin(QStringLiteral("nobody@example.org"), md5(QStringLiteral("x")));
    QTRY_COMPARE(busy.count(), 2);
    // One signal: the false answer adds no second error.
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Login Error"));
    QVERIFY(checked.isEmpty());
    QVERIFY(!manager->isLoggedIn());
    QVERIFY(m_settings->clientLogin().isEmpty());
}

// A user logout emits about-to-logout, then an invalid sync time, then logged out, and clears the
// settings, sync.ini and the database.
void TestSyncManager::logoutClearsTheAccount()
{
    logIn();
    Settings *settings = m_settings.get();
    // Settings the logout is expected to clear: recent projects and three sort hashes.
    settings->setRecentProjects({QVariantMap{{QStringLiteral("ID"), QStringLiteral("p1")}}});
    settings->setProjectListSortHash(QStringLiteral("root_projects"), {{QStringLiteral("p1"), 1}});
    settings->setContextListSortHash(QStringLiteral("root_contexts"), {{QStringLiteral("c1"), 1}});
    settings->setDailyPlanListSortHash(QStringLiteral("today"), {{QStringLiteral("t1"), 1}});
    // A task from the old account; it must be gone after logout, since the database is recreated.
    const QString taskId = createTask(QStringLiteral("Of the old account"));
    QVERIFY(!taskId.isEmpty());
    auto manager = newManager();
    // A finished run gives the manager a valid last sync time, so its clearing shows as the
    // "noTime" entry.
    manager->start();
    QTRY_VERIFY(manager->isActive());
    m_service->send(QStringLiteral("syncFinished"));
    QTRY_VERIFY(manager->lastSyncDateTime().isValid());
    {
        // Scoped, so QSettings writes the revision to the file when it is destroyed, before the
        // logout runs.
        QSettings sync(syncIniPath(), QSettings::IniFormat);
        sync.setValue(QStringLiteral("Sync/LastClientRevision"), 42);
    }

    // Connections record the order in which the three signals arrive during logout.
    QStringList order;
    connect(manager.get(), &SyncManager::userIsAboutToLogout, this,
            [&order] { order << QStringLiteral("aboutToLogout"); });
    connect(manager.get(), &SyncManager::lastSyncDateTimeChanged, this, [&order](const QDateTime &time) {
        order << (time.isValid() ? QStringLiteral("time") : QStringLiteral("noTime"));
    });
    connect(manager.get(), &SyncManager::loggedInChanged, this, [&order](bool loggedIn) {
        order << (loggedIn ? QStringLiteral("loggedIn") : QStringLiteral("loggedOut"));
    });
    // The checks below use QCOMPARE right after this, so logout finishes synchronously.
    manager->logout();

    // The order is the contract: listeners hear about the logout before the time is cleared and
    // the account logs out.
    QCOMPARE(order,
             (QStringList{QStringLiteral("aboutToLogout"), QStringLiteral("noTime"), QStringLiteral("loggedOut")}));
    QVERIFY(!manager->isLoggedIn());
    QVERIFY(!manager->lastSyncDateTime().isValid());
    QVERIFY(settings->clientLogin().isEmpty());
    QVERIFY(settings->clientPassword().isEmpty());
    QVERIFY(settings->recentProjects().isEmpty());
    QVERIFY(settings->getProjectListSortHash(QStringLiteral("root_projects")).isEmpty());
    QVERIFY(settings->getContextListSortHash(QStringLiteral("root_contexts")).isEmpty());
    QVERIFY(settings->getDailyPlanListSortHash(QStringLiteral("today")).isEmpty());
    // Every key in sync.ini is gone, the revision written above included.
    QVERIFY(QSettings(syncIniPath(), QSettings::IniFormat).allKeys().isEmpty());
    // Still connected, through the recreation callback, but the old task is gone.
    QVERIFY(DatabaseHandler::instance()->isConnected());
    QVERIFY(!DatabaseHandler::instance()->getTaskById(taskId));
}

// Logout calls "stop" while the task, the revision in sync.ini and the stored login still exist,
// and makes no other call.
void TestSyncManager::logoutStopsTheEngineFirst()
{
    logIn();
    // The task and the revision are what the stop hook checks for.
    const QString taskId = createTask(QStringLiteral("Still here when the engine stops"));
    {
        QSettings sync(syncIniPath(), QSettings::IniFormat);
        sync.setValue(QStringLiteral("Sync/LastClientRevision"), 7);
    }
    // Created after logIn(), so the manager starts logged in and the logout goes ahead.
    auto manager = newManager();
    bool dataPresentAtStop = false;
    // Runs inside the service's stop, before the manager has its answer, so the flag records the
    // state before anything is wiped.
    m_service->onStop = [&] {
        dataPresentAtStop = DatabaseHandler::instance()->getTaskById(taskId)
            && QSettings(syncIniPath(), QSettings::IniFormat).contains(QStringLiteral("Sync/LastClientRevision"))
            && !m_settings->clientLogin().isEmpty();
    };
    manager->logout();
    // Only "stop": logout makes no other service call.
    QCOMPARE(m_service->calls, QStringList{QStringLiteral("stop")});
    QVERIFY(dataPresentAtStop);
    QVERIFY(!manager->isLoggedIn());
}

// When a 201 forces a logout during a silent run, the run's end notification arrives mid-logout
// but writes no sync time back.
void TestSyncManager::logoutFromWrongPasswordDuringRunWritesNothingBack()
{
    logIn();
    auto manager = newManager();
    QSignalSpy outside(manager.get(), &SyncManager::passwordChangedOutside);
    QSignalSpy lastSync(manager.get(), &SyncManager::lastSyncDateTimeChanged);
    // Silent, so the 201 handling is not hidden behind another visible error.
    manager->startSilent();
    QTRY_VERIFY(manager->isActive());

    // The engine ends the stopped run with its end notification before it
    // answers; the manager gets it while its 201 handler is still logging out.
    m_service->answers.insert(QStringLiteral("stop"), true);
    // The end notification is sent from inside stop, before stop's answer.
    m_service->onStop = [this] { m_service->send(QStringLiteral("syncFinished")); };
    // 201 while logged in: the password was changed elsewhere, so the manager logs out and stops
    // the engine.
    m_service->send(QStringLiteral("serverError"), QJsonArray{201});
    QTRY_COMPARE(outside.count(), 1);
    QTRY_VERIFY(!manager->isActive());
    // Ensures the syncFinished sent from inside stop has been handled before checking what it
    // wrote.
    roundTrip(manager.get());

    QVERIFY(!manager->isLoggedIn());
    // One emission only, the cleared (invalid) time; the run's end produced no valid one.
    QCOMPARE(lastSync.count(), 1);
    QVERIFY(!lastSync.at(0).at(0).toDateTime().isValid());
    // sync.ini stays empty: nothing was written back after the logout wiped it.
    QVERIFY(QSettings(syncIniPath(), QSettings::IniFormat).allKeys().isEmpty());
}

// A user logout keeps no database copy; a forced 201 logout keeps one beside the fresh database
// and reports its path.
void TestSyncManager::logoutForcedByTheServerKeepsTheData()
{
    // Lists the database copies in the data folder by file name pattern.
    const auto copies = [] { return QDir(dataFolder()).entryList({QStringLiteral("zelvo_data *.db")}, QDir::Files); };
    // Leftovers from earlier tests would break the count of one copy below.
    for (const QString &name : copies())
        QVERIFY(QFile::remove(dataFolder() + QLatin1Char('/') + name));

    // GIVEN a task never sent, and a logout the user asks for: nothing is kept
    logIn();
    const QString taskId = createTask(QStringLiteral("Written before the password changed elsewhere"));
    QVERIFY(!taskId.isEmpty());
    auto manager = newManager();
    // The user's own logout: the test expects no copy.
    manager->logout();
    QVERIFY(!manager->isLoggedIn());
    QVERIFY(copies().isEmpty());

    // WHEN the server refuses the password the account was changed to elsewhere
    logIn();
    // After the logout, logging in again through the service makes the manager logged in.
    manager->checkLogin(QStringLiteral("ann@example.org"), md5(QStringLiteral("secret")));
    QTRY_VERIFY(manager->isLoggedIn());
    // Same name as the first task, so only its ID tells it apart.
    const QString kept = createTask(QStringLiteral("Written before the password changed elsewhere"));
    QVERIFY(!kept.isEmpty());
    QSignalSpy outside(manager.get(), &SyncManager::passwordChangedOutside);
    // 201 while logged in forces the logout.
    m_service->send(QStringLiteral("serverError"), QJsonArray{201});
    QTRY_COMPARE(outside.count(), 1);

    // THEN the account is logged out, and the database as it was stays beside the new one
    QVERIFY(!manager->isLoggedIn());
    // The task is absent from the fresh database.
    QVERIFY(!DatabaseHandler::instance()->getTaskById(kept));
    const QStringList kepts = copies();
    // Exactly one copy: the forced logout.
    QCOMPARE(kepts.size(), 1);
    // and the user is told where
    QCOMPARE(outside.first().first().toString(), dataFolder() + QLatin1Char('/') + kepts.first());
    {
        // A separate named connection, scoped so its QSqlDatabase handle is gone before
        // removeDatabase below.
        QSqlDatabase copy = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("kept"));
        copy.setDatabaseName(dataFolder() + QLatin1Char('/') + kepts.first());
        QVERIFY(copy.open());
        QSqlQuery query(copy);
        QVERIFY(query.prepare(QStringLiteral("SELECT name FROM task WHERE id = ?")));
        query.addBindValue(kept);
        QVERIFY(query.exec() && query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("Written before the password changed elsewhere"));
    }
    // Removed outside the block: Qt warns if a connection is removed while a handle to it is still
    // alive.
    QSqlDatabase::removeDatabase(QStringLiteral("kept"));
    // The copy is deleted so later tests start without it.
    QVERIFY(QFile::remove(dataFolder() + QLatin1Char('/') + kepts.first()));
}

namespace {

// Names of all tasks in the file, sorted; empty if the file cannot be opened. Uses its own
// connection name, released before returning.
QStringList taskNames(const QString &file)
{
    QStringList names;
    {
        // The handle is scoped inside the block so removeDatabase below runs with no handle left.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("read back"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery query(QStringLiteral("SELECT name FROM task ORDER BY name"), db);
            while (query.next())
                names << query.value(0).toString();
        }
    }
    // Frees the connection name so the next call can add it again.
    QSqlDatabase::removeDatabase(QStringLiteral("read back"));
    return names;
}

// The file's bytes, or an empty array if it cannot be opened, so the put-back file can be compared
// byte for byte.
QByteArray contents(const QString &file)
{
    QFile read(file);
    return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
}

} // namespace

// After a rescue, a forced logout copies the file in use (the saved one), recreates the database
// there, leaves the put-back file untouched, and starts no run.
void TestSyncManager::logoutForcedAfterARescueWorksOnTheFileInUse()
{
    // GIVEN records saved beside a copy the user put back at the data file's path
    logIn();
    // The manager is built after logIn(), so the 201 below counts as a change made elsewhere.
    auto manager = newManager();
    DatabaseHandler *store = DatabaseHandler::instance();
    const QString path = store->filePath();
    QVERIFY(!createTask(QStringLiteral("Before the file went")).isEmpty());
    // Removes any leftover, because QFile::copy will not overwrite.
    const QString putBack = path + QStringLiteral(".put-back");
    QFile::remove(putBack);
    // The put-back copy holds the task written before the file was removed.
    QVERIFY(QFile::copy(path, putBack));
    QVERIFY(QFile::remove(path));
    // The store has to notice the loss before the rescue can be made.
    QTRY_VERIFY(store->isDataFileLost());
    // The copy goes back at the original path, as a user restoring a backup would.
    QVERIFY(QFile::rename(putBack, path));
    // The records are saved into a new file at a different path, which the store then uses.
    const QString saved = store->saveIntoNewFile();
    QVERIFY(!saved.isEmpty());
    QVERIFY(saved != path);
    // This task exists only in the saved file, so finding it shows which file was copied.
    QVERIFY(!createTask(QStringLiteral("After the rescue")).isEmpty());
    // Kept so the test can later prove the put-back file was left untouched.
    const QByteArray putBackBytes = contents(path);

    // WHEN the server refuses the password the account was changed to elsewhere
    QSignalSpy outside(manager.get(), &SyncManager::passwordChangedOutside);
    // 201 while logged in forces the logout.
    m_service->send(QStringLiteral("serverError"), QJsonArray{201});
    QTRY_COMPARE(outside.count(), 1);

    // THEN the copy is of the file in use, beside it, and the user is told where
    QVERIFY(!manager->isLoggedIn());
    // The signal's first argument is the kept copy's path.
    const QString kept = outside.first().first().toString();
    // The copy sits in the same folder as the file in use.
    QCOMPARE(QFileInfo(kept).absolutePath(), QFileInfo(saved).absolutePath());
    // The copy comes from the saved file, since it holds the task written after the rescue.
    QCOMPARE(taskNames(kept).filter(QStringLiteral("After the rescue")).size(), 1);
    // and the fresh file is made there, the file put back left as it was
    QCOMPARE(store->filePath(), saved);
    QVERIFY(store->isConnected());
    QVERIFY(taskNames(saved).filter(QStringLiteral("After the rescue")).isEmpty());
    // The file at the original path has not changed by a single byte.
    QCOMPARE(contents(path), putBackBytes);
    // and no run splits the records between the two files
    logIn();
    // Logged in again, but the records are not at the data path, so start() must not reach the
    // engine.
    manager->start();
    roundTrip(manager.get());
    // roundTrip above made sure any start call would already have arrived.
    QCOMPARE(m_service->calls.count(QStringLiteral("start")), 0);

    // Removes both files; the next init() recreates the database.
    QVERIFY(QFile::remove(kept));
    QVERIFY(QFile::remove(saved));
    // Waits for the store to notice the removal, so it is not still acting on the file when the
    // test ends.
    QTRY_VERIFY(store->isDataFileLost());
}

// While the data file is gone, a forced 201 logout fails with LogoutFailed and keeps the account
// and the in-memory records.
void TestSyncManager::logoutForcedWhileTheFileIsGoneKeepsTheAccount()
{
    // GIVEN records only in memory: their file was removed
    logIn();
    // Logged in, so the 201 would normally log out.
    auto manager = newManager();
    DatabaseHandler *store = DatabaseHandler::instance();
    const QString taskId = createTask(QStringLiteral("Only in memory"));
    QVERIFY(!taskId.isEmpty());
    // Removes the open data file.
    QVERIFY(QFile::remove(store->filePath()));
    // Waits until the store reports the loss before the error arrives.
    QTRY_VERIFY(store->isDataFileLost());

    // WHEN the server refuses the password
    QSignalSpy errors(manager.get(), &SyncManager::serverError);
    QSignalSpy outside(manager.get(), &SyncManager::passwordChangedOutside);
    m_service->send(QStringLiteral("serverError"), QJsonArray{201});
    // Expects one serverError instead of passwordChangedOutside.
    QTRY_COMPARE(errors.count(), 1);

    // THEN nothing is logged out or wiped: the records can still be saved
    QCOMPARE(errors.at(0).at(2).toInt(), SyncManager::LogoutFailed);
    // No passwordChangedOutside: the logout did not happen.
    QVERIFY(outside.isEmpty());
    QVERIFY(manager->isLoggedIn());
    QVERIFY(store->getTaskById(taskId));
    QVERIFY(store->isDataFileLost());
}

// logout() on a logged-out manager emits nothing, calls nothing and keeps the data.
void TestSyncManager::logoutWhileLoggedOutDoesNothing()
{
    const QString taskId = createTask(QStringLiteral("Kept"));
    auto manager = newManager();
    QSignalSpy about(manager.get(), &SyncManager::userIsAboutToLogout);
    QSignalSpy loggedIn(manager.get(), &SyncManager::loggedInChanged);
    // No logIn() in this test, so the manager starts logged out.
    manager->logout();
    QVERIFY(about.isEmpty());
    QVERIFY(loggedIn.isEmpty());
    QVERIFY(m_service->calls.isEmpty());
    QVERIFY(DatabaseHandler::instance()->getTaskById(taskId));
}

// When the database file cannot be replaced, logout reports LogoutFailed and leaves the login,
// password and sync.ini as they were.
void TestSyncManager::failedLogoutKeepsTheAccount()
{
    logIn();
    {
        // Scoped, so the revision is on disk before the logout.
        QSettings sync(syncIniPath(), QSettings::IniFormat);
        sync.setValue(QStringLiteral("Sync/LastClientRevision"), 9);
    }
    // Built after logIn(), so the logout goes ahead.
    auto manager = newManager();
    QSignalSpy errors(manager.get(), &SyncManager::serverError);
    QSignalSpy loggedIn(manager.get(), &SyncManager::loggedInChanged);
    // A folder where the database file should be cannot be replaced.
    const QString path = Helper::instance()->databaseFilePath();
    // Disconnects first, so the file can be removed and a folder made in its place.
    DatabaseHandler::instance()->disconnectDatabase();
    QVERIFY(QFile::remove(path));
    // A non-empty folder at the file's path, which the recreation cannot replace.
    QVERIFY(QDir().mkpath(path + QStringLiteral("/in the way")));

    // QCOMPARE returns at the first failure, so the folder is removed right after this call and
    // before any check.
    manager->logout();
    // Removed here, ahead of the checks, so a failing check cannot leave the folder behind.
    QVERIFY(QDir(path).removeRecursively());

    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Application Error"));
    QCOMPARE(errors.at(0).at(2).toInt(), SyncManager::LogoutFailed);
    // No loggedInChanged: the account stays logged in.
    QVERIFY(loggedIn.isEmpty());
    QVERIFY(manager->isLoggedIn());
    QCOMPARE(m_settings->clientLogin(), QStringLiteral("ann@example.org"));
    QCOMPARE(m_settings->clientPassword(), md5(QStringLiteral("secret")));
    QCOMPARE(QSettings(syncIniPath(), QSettings::IniFormat).value(QStringLiteral("Sync/LastClientRevision")).toInt(),
             9);
}

// Writes through a second connection are seen only after the manager relays tasksUpdated;
// cacheReloadRequested makes the store reload.
void TestSyncManager::notificationsRefreshTheStore()
{
    DatabaseHandler *store = DatabaseHandler::instance();
    const QString taskId = createTask(QStringLiteral("Before"));
    auto manager = newManager();

    // The engine writes through its own connection; the manager refreshes
    // the application's cache from the IDs it reports.
    DatabaseHandler engineSide(QStringLiteral("tst_syncmanager_engine"));
    // A second handler with its own connection name, opened on the same file.
    QVERIFY(engineSide.connectDatabase(Helper::instance()->databaseFilePath()));
    // Dereferenced without a check: the task was just created, so it must exist.
    QVariantMap changed = *engineSide.getTaskById(taskId);
    changed.insert(RecordKey::Name, QStringLiteral("After"));
    QVERIFY(engineSide.updateTask(changed));
    engineSide.disconnectDatabase();
    // The application's store still serves the old name from its cache.
    QCOMPARE(store->getTaskById(taskId)->value(RecordKey::Name).toString(), QStringLiteral("Before"));

    // The notification lists the IDs to refresh; here, one task.
    m_service->send(QStringLiteral("tasksUpdated"), QJsonArray{taskId});
    QTRY_COMPARE(store->getTaskById(taskId)->value(RecordKey::Name).toString(), QStringLiteral("After"));

    // Spy made just before the request, so it counts only this reload.
    QSignalSpy reloaded(store, &DatabaseHandler::databaseReloaded);
    m_service->send(QStringLiteral("cacheReloadRequested"));
    QTRY_COMPARE(reloaded.count(), 1);
}

// The built-in project IDs come from sync.ini: read when the manager is built, and re-read on
// buildInProjectsUpdated, after which existing tasks move to the new IDs.
void TestSyncManager::builtInProjectIdsComeFromSyncIni()
{
    PredefinedDataHelper *predefined = PredefinedDataHelper::instance();
    DatabaseHandler *store = DatabaseHandler::instance();
    // Writes one key under "Sync/" in sync.ini; the QSettings is destroyed when the lambda
    // returns, so the value is on disk before the manager reads it.
    const auto writeSyncIni = [](const QString &key, const QString &id) {
        QSettings sync(syncIniPath(), QSettings::IniFormat);
        sync.setValue(QStringLiteral("Sync/") + key, id);
    };
    // Returns a task's parent ID, or an empty string if the task is not found.
    const auto parentOf = [store](const QString &taskId) {
        const QVariantMap *task = store->getTaskById(taskId);
        return task ? task->value(RecordKey::Parent).toString() : QString();
    };
    // Written before the manager exists, because the check right after construction uses QCOMPARE.
    writeSyncIni(QStringLiteral("ZB_ID"), QStringLiteral("server-inbox"));
    auto manager = newManager();
    // The box ID is read from sync.ini when the manager is built; with no OSA_ID key, the default
    // one-step ID stays.
    QCOMPARE(predefined->zelvoBoxId(), QStringLiteral("server-inbox"));
    QCOMPARE(predefined->oneStepActionsId(), PredefinedDataHelper::DefaultOneStepActionsId);
    // Like createTask, but with any parent.
    const auto createTaskIn = [store](const QString &parent) {
        const QString id = ObjectRecords::createId();
        const bool created = store->createTask({{RecordKey::Id, id},
                                                {RecordKey::Name, QStringLiteral("Task")},
                                                {RecordKey::Parent, parent},
                                                {RecordKey::Period, QString()}});
        return created ? id : QString();
    };
    const QString inboxTask = createTaskIn(QStringLiteral("server-inbox"));
    const QString actionTask = createTaskIn(PredefinedDataHelper::DefaultOneStepActionsId);
    QVERIFY(!inboxTask.isEmpty());
    QVERIFY(!actionTask.isEmpty());

    // The engine re-keys One Step Actions during a run.
    writeSyncIni(QStringLiteral("OSA_ID"), QStringLiteral("server-osa"));
    // The engine announces re-keyed built-in projects with this notification.
    m_service->send(QStringLiteral("buildInProjectsUpdated"));
    QTRY_COMPARE(predefined->oneStepActionsId(), QStringLiteral("server-osa"));
    QCOMPARE(predefined->zelvoBoxId(), QStringLiteral("server-inbox"));
    // The task under the default one-step ID now points to the new ID; the box task stays where it
    // was.
    QCOMPARE(parentOf(actionTask), QStringLiteral("server-osa"));
    QCOMPARE(parentOf(inboxTask), QStringLiteral("server-inbox"));

    // A later run moves both again: every task follows from the earlier ID.
    writeSyncIni(QStringLiteral("ZB_ID"), QStringLiteral("server-inbox-2"));
    // Both IDs change before a single notification.
    writeSyncIni(QStringLiteral("OSA_ID"), QStringLiteral("server-osa-2"));
    m_service->send(QStringLiteral("buildInProjectsUpdated"));
    QTRY_COMPARE(predefined->zelvoBoxId(), QStringLiteral("server-inbox-2"));
    QCOMPARE(predefined->oneStepActionsId(), QStringLiteral("server-osa-2"));
    QCOMPARE(parentOf(inboxTask), QStringLiteral("server-inbox-2"));
    QCOMPARE(parentOf(actionTask), QStringLiteral("server-osa-2"));
    // Each task moves from its previous ID, so the new box holds exactly the one task and the old
    // box holds none.
    QCOMPARE(store->getProjectTasks(QStringLiteral("server-inbox-2")).size(), 1);
    QVERIFY(store->getProjectTasks(QStringLiteral("server-inbox")).isEmpty());
    // PredefinedDataHelper is a shared instance, so its IDs are unset here to keep them out of
    // later tests; cleanup only removes sync.ini.
    predefined->unsetZelvoBoxId();
    predefined->unsetOneStepActionsId();
}

// The moc include is needed because the Q_OBJECT classes are declared in this .cpp file.
QTEST_MAIN(TestSyncManager)
#include "tst_syncmanager.moc"
