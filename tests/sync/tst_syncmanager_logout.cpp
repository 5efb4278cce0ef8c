#include "apihandler.h"
#include "databasehandler.h"
#include "helper.h"
#include "localserver.h"
#include "objectrecord.h"
#include "predefineddatahelper.h"
#include "settings.h"
#include "standinfixture.h"
#include "syncmanager.h"
#include "syncserverstandin.h"

#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

const QString Login = QStringLiteral("ann@example.org");
const QString Password = QStringLiteral("secret");

using StandInFixture::dataFile;

// Rows of the three object tables, read from the file itself.
int storedObjectCount()
{
    // Returns -1 if the file cannot be opened. A table whose query fails adds nothing, so it
    // counts as empty.
    int count = 0;
    {
        // The inner block destroys this handle before removeDatabase below, which Qt needs in
        // order to drop the named connection cleanly.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("count"));
        db.setDatabaseName(Helper::instance()->databaseFilePath());
        if (!db.open())
            return -1;
        // Reading through a separate connection to the file shows what is actually on disk,
        // independent of the DatabaseHandler singleton.
        for (const char *table : {"task", "project", "context"}) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)) && query.next())
                count += query.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("count"));
    return count;
}

} // namespace

// Logging out while the real engine runs: the run is stopped before the
// account's data goes, and nothing of the old account comes back afterwards.
class TestSyncManagerLogout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void logoutDuringRun_data();
    void logoutDuringRun();

private:
    std::unique_ptr<SyncServerStandIn> m_server;
    std::unique_ptr<LocalServer> m_syncServer;
};

void TestSyncManagerLogout::initTestCase()
{
    QVERIFY(StandInFixture::prepare());
}

void TestSyncManagerLogout::init()
{
    m_server = StandInFixture::startServer();
    QVERIFY(m_server);
    // Only the digest is stored, the same digest checkLogin receives later. A seeded account
    // already holds objects on the server, and the second half of the test counts them.
    m_server->addSeededAccount(Login, ApiHandler::passwordDigest(Password));
    QVERIFY(StandInFixture::signIn(Login, Password));
    // Each row starts with no stored sync settings, so the empty-key check after logout only sees
    // what the run itself wrote.
    QFile::remove(dataFile(QStringLiteral("sync.ini")));
    QVERIFY(Helper::instance()->recreateDatabase());
    m_syncServer = std::make_unique<LocalServer>();
    QVERIFY(m_syncServer->start());
}

void TestSyncManagerLogout::cleanup()
{
    m_syncServer.reset();
    m_server.reset();
}

void TestSyncManagerLogout::logoutDuringRun_data()
{
    QTest::addColumn<QString>("heldCall");
    // The row value is the server method held back, matched against
    // SyncServerStandIn::Call::method.
    QTest::newRow("server's changes on their way") << "get_changes_ex";
    QTest::newRow("upload waiting for its answer") << "create_task";
}

void TestSyncManagerLogout::logoutDuringRun()
{
    QFETCH(QString, heldCall);

    DatabaseHandler *store = DatabaseHandler::instance();
    // A local task gives the run something to upload. In the create_task row that upload is the
    // request held open when logout happens.
    const QString taskId = ObjectRecords::createId();
    QVERIFY(store->createTask({{RecordKey::Id, taskId},
                               {RecordKey::Name, QStringLiteral("Of the old account")},
                               {RecordKey::Parent, PredefinedDataHelper::DefaultZelvoBoxId},
                               {RecordKey::Period, QString()}}));

    SyncManager manager;
    // Gives the manager the same database rebuild that init uses.
    manager.setDatabaseRecreation([] { return Helper::instance()->recreateDatabase(); });
    QTRY_VERIFY(manager.isConnected());
    QVERIFY(manager.isLoggedIn());
    // The spies exist before start, so activeChanged records the run's start and the logout's
    // stop, giving the 2 checked below.
    QSignalSpy lastSync(&manager, &SyncManager::lastSyncDateTimeChanged);
    QSignalSpy active(&manager, &SyncManager::activeChanged);

    // The held answer comes only after the logout.
    m_server->delayNext(heldCall, 500);
    bool held = false;
    connect(m_server.get(), &SyncServerStandIn::callReceived, &manager,
            [&held, &heldCall](const SyncServerStandIn::Call &call) { held = held || call.method == heldCall; });
    manager.start();
    // Once the server has received the held call, the run is known to be mid-request when logout
    // follows.
    QTRY_VERIFY(held);
    QVERIFY(manager.isActive());

    manager.logout();
    QVERIFY(!manager.isLoggedIn());
    QVERIFY(!manager.isActive());
    // Every request the run made has had its answer's moment (the held one
    // after the logout); the stopped run must not have acted on any.
    const HttpFixture &http = m_server->http();
    QTRY_VERIFY_WITH_TIMEOUT(http.answerCount() >= http.requests().size(), 5000);

    QCOMPARE(storedObjectCount(), 0);
    QVERIFY(store->getAllObjects().isEmpty());
    QVERIFY(!store->getTaskById(taskId));
    QVERIFY(QSettings(dataFile(QStringLiteral("sync.ini")), QSettings::IniFormat).allKeys().isEmpty());
    QCOMPARE(PredefinedDataHelper::instance()->zelvoBoxId(), PredefinedDataHelper::DefaultZelvoBoxId);
    // Logout emits the last-sync time once, and that value is an invalid QDateTime.
    QCOMPARE(lastSync.count(), 1);
    QVERIFY(!lastSync.at(0).at(0).toDateTime().isValid());
    QCOMPARE(active.count(), 2);

    // The engine is free for the next login: it brings the account's objects
    // as the server holds them (with the task if its upload reached it).
    const QString digest = ApiHandler::passwordDigest(Password);
    manager.checkLogin(Login, digest);
    QTRY_VERIFY(manager.isLoggedIn());
    manager.start();
    QTRY_VERIFY(manager.isActive());
    // The run has finished when active goes false again, allowed up to 10 s.
    QTRY_VERIFY_WITH_TIMEOUT(!manager.isActive(), 10000);
    QVERIFY(manager.lastSyncDateTime().isValid());
    const QList<SyncServerStandIn::StoredObject> onServer = m_server->objects(Login);
    // Objects with a nonzero INBOX field are counted apart. The local tables must hold every other
    // server object: for example, 5 on the server with 1 such object means 4 rows.
    const int builtIn = int(
        std::count_if(onServer.cbegin(), onServer.cend(), [](const SyncServerStandIn::StoredObject &object) {
            return object.fields.value(QStringLiteral("INBOX")).toInt() != 0;
        }));
    QCOMPARE(storedObjectCount(), onServer.size() - builtIn);
    QCOMPARE(PredefinedDataHelper::instance()->zelvoBoxId(), SyncServerStandIn::seededId(QStringLiteral("inbox"), 1));
    // Clears the IDs this login stored, so the next row's check against DefaultZelvoBoxId starts
    // from the default.
    PredefinedDataHelper::instance()->unsetZelvoBoxId();
    PredefinedDataHelper::instance()->unsetOneStepActionsId();
}

QTEST_MAIN(TestSyncManagerLogout)
#include "tst_syncmanager_logout.moc"
