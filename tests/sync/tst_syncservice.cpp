#include "apihandler.h"
#include "databasehandler.h"
#include "jsonrpcreply.h"
#include "jsonrpcsocket.h"
#include "localserver.h"
#include "localsocketpath.h"
#include "objectrecord.h"
#include "predefineddatahelper.h"
#include "settings.h"
#include "stalesocket.h"
#include "standinfixture.h"
#include "syncserverstandin.h"
#include "testsupport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>

#include <memory>

namespace {

const QString Login = QStringLiteral("ann@example.org");
const QString Password = QStringLiteral("secret");

using StandInFixture::dataFolder;

} // namespace

// A client of the sync server that records what arrives, in order:
// "name [params]" for a notification, "=method result" for an answer.
class Client : public QObject
{
    Q_OBJECT

public:
    // Notifications and answers share one list in arrival order, so a test can check which came
    // first.
    QStringList events;
    JsonRpcSocket socket;

    Client()
    {
        // A notification is stored as its method and its compact JSON params, for example
        // "progressChanged [100]" or "syncFinished []".
        connect(&socket, &JsonRpcSocket::notificationReceived, this,
                [this](const QString &method, const QJsonArray &params) {
                    events.append(method + QLatin1Char(' ')
                                  + QString::fromUtf8(QJsonDocument(params).toJson(QJsonDocument::Compact)));
                });
    }

    // An answer is recorded only when its reply finishes, so calls that overlap may record answers
    // in any order.
    void call(const QString &method, const QJsonArray &params = QJsonArray())
    {
        JsonRpcReply *reply = socket.call(method, params);
        connect(reply, &JsonRpcReply::finished, this, [this, reply, method] {
            const JsonRpcResult result = reply->result();
            // A successful value is wrapped in an array, so true becomes "=sync.start [true]". Any
            // failure becomes "=method error", with no detail.
            events.append(
                QLatin1Char('=') + method + QLatin1Char(' ')
                + QString::fromUtf8(result.isSuccess()
                                        ? QJsonDocument(QJsonArray{result.value()}).toJson(QJsonDocument::Compact)
                                        : QByteArray("error")));
            reply->deleteLater();
        });
    }

    // Until the event comes or the connection drops, however long the run
    // behind it takes on a loaded machine.
    bool waitFor(const QString &event)
    {
        // Stops waiting as soon as the socket disconnects. The check afterwards then returns false
        // instead of hanging.
        TestSupport::waitUntil([this, &event] { return events.contains(event) || !socket.isConnected(); });
        return events.contains(event);
    }

    // Skips answers, which start with "=", and keeps the first word of each notification, for
    // example "progressChanged".
    QStringList notificationNames() const
    {
        QStringList names;
        for (const QString &event : events) {
            if (!event.startsWith(QLatin1Char('=')))
                names.append(event.section(QLatin1Char(' '), 0, 0));
        }
        return names;
    }
};

class TestSyncService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void startReplacesAStaleSocketFile();
    void secondServerStandsAside();
    void runWithoutChangesReportsProgressAndEnd();
    void idListsCarryThePlainIds();
    void longIdListsReachTheClientWhole();
    void refusedAccountCallNotifiesBeforeItAnswers_data();
    void refusedAccountCallNotifiesBeforeItAnswers();
    void startDuringARunIsRefusedQuietly();

private:
    // Returns null if the server will not start or the client cannot connect within 1 s, and each
    // test checks for that with QVERIFY.
    std::unique_ptr<Client> connectedClient();

    std::unique_ptr<SyncServerStandIn> m_server;
    std::unique_ptr<LocalServer> m_syncServer;
};

void TestSyncService::initTestCase()
{
    QVERIFY(StandInFixture::prepare());
    QVERIFY(StandInFixture::signIn(Login, Password));
}

void TestSyncService::init()
{
    m_server = StandInFixture::startServer();
    QVERIFY(m_server);
    // Unlike a seeded account, this account starts empty on the server, so the objects a run sends
    // come from the template database.
    m_server->addAccount(Login, ApiHandler::passwordDigest(Password));
    QFile::remove(dataFolder() + QStringLiteral("/zelvo_data.db"));
    QVERIFY(!TestSupport::copyTemplateDatabase(dataFolder()).isEmpty());
    QFile::remove(dataFolder() + QStringLiteral("/sync.ini"));
    // Removing the socket path ensures a leftover file from an earlier test cannot affect start.
    QFile::remove(LocalSocketPath::syncServerPath());
}

void TestSyncService::cleanup()
{
    m_syncServer.reset();
    m_server.reset();
}

std::unique_ptr<Client> TestSyncService::connectedClient()
{
    m_syncServer = std::make_unique<LocalServer>();
    if (!m_syncServer->start())
        return nullptr;
    auto client = std::make_unique<Client>();
    if (!client->socket.connectToServer(LocalSocketPath::syncServerPath(), 1000))
        return nullptr;
    return client;
}

void TestSyncService::startReplacesAStaleSocketFile()
{
    const QString path = LocalSocketPath::syncServerPath();
    QVERIFY(LocalSocketPath::prepareFolder(path));
    // Leaves a socket file at the path that nothing serves. start must still listen there, and
    // isAnswered shows a real connection now succeeds.
    QVERIFY(leaveStaleSocket(path));
    QCOMPARE(LocalSocketPath::kind(path), LocalSocketPath::Kind::Socket);

    LocalServer server;
    QVERIFY(server.start());
    QVERIFY(server.isListening());
    QVERIFY(LocalSocketPath::isAnswered(path, LocalSocketPath::ConnectTimeout));
}

void TestSyncService::secondServerStandsAside()
{
    auto client = connectedClient();
    QVERIFY(client);

    LocalServer second;
    // With the first server still listening on the same path, a second one fails to start and is
    // not listening.
    QVERIFY(!second.start());
    QVERIFY(!second.isListening());

    // The first one still serves its clients.
    client->call(QStringLiteral("sync.resetPassword"), {Login});
    QVERIFY(client->waitFor(QStringLiteral("=sync.resetPassword [true]")));
}

void TestSyncService::runWithoutChangesReportsProgressAndEnd()
{
    auto client = connectedClient();
    QVERIFY(client);
    // The first run sends what the template holds of its own; the second has
    // nothing to do on either side.
    client->call(QStringLiteral("sync.start"));
    QVERIFY(client->waitFor(QStringLiteral("syncFinished []")));
    client->events.clear();

    client->call(QStringLiteral("sync.start"));
    QVERIFY(client->waitFor(QStringLiteral("syncFinished []")));
    // The answer to start arrives before any notification of the run.
    QCOMPARE(client->events.first(), QStringLiteral("=sync.start [true]"));
    const QStringList names = client->notificationNames();
    QCOMPARE(names.last(), QStringLiteral("syncFinished"));
    QCOMPARE(client->events.at(client->events.size() - 2), QStringLiteral("progressChanged [100]"));
    // Every notification apart from the final syncFinished is progressChanged, for example names
    // [progressChanged, progressChanged, syncFinished] gives 2 = 3 - 1. The one right before the
    // end reports 100.
    QCOMPARE(names.count(QStringLiteral("progressChanged")), names.size() - 1);
    QVERIFY(client->events.contains(QStringLiteral("progressChanged [10]")));
}

void TestSyncService::idListsCarryThePlainIds()
{
    // A separately named connection writes the task straight into the database file and closes
    // before the service starts. The quotes and backslash in the name test escaping on the way to
    // the server.
    DatabaseHandler store(QStringLiteral("tst_syncservice_store"));
    QVERIFY(store.connectDatabase(dataFolder() + QStringLiteral("/zelvo_data.db")));
    const QString id = ObjectRecords::createId();
    QVERIFY(store.createTask({{RecordKey::Id, id},
                              {RecordKey::Name, QStringLiteral("Say \"hi\", then \\ leave")},
                              {RecordKey::Parent, PredefinedDataHelper::DefaultZelvoBoxId},
                              {RecordKey::Period, QString()}}));
    store.disconnectDatabase();

    auto client = connectedClient();
    QVERIFY(client);
    client->call(QStringLiteral("sync.start"));
    QVERIFY(client->waitFor(QStringLiteral("syncFinished []")));
    const QStringList tasks = client->events.filter(QRegularExpression(QStringLiteral("^tasksUpdated ")));
    // The run reports exactly one tasksUpdated, and its list holds only the new task's ID as a
    // plain JSON string.
    QCOMPARE(tasks, QStringList{QStringLiteral("tasksUpdated [\"%1\"]").arg(id)});
    QCOMPARE(m_server->object(Login, id).fields.value(RecordKey::Name), QStringLiteral("Say \"hi\", then \\ leave"));
    // The ID lists come before the end, and before the last progress value.
    QVERIFY(client->events.indexOf(tasks.first()) < client->events.indexOf(QStringLiteral("progressChanged [100]")));
}

void TestSyncService::longIdListsReachTheClientWhole()
{
    // GIVEN an account of 100 000 objects, never synchronised here
    constexpr int Count = 100000;
    QStringList ids;
    ids.reserve(Count);
    // The IDs are kept in creation order, since the check below compares order as well as
    // contents.
    for (int i = 0; i < Count; ++i) {
        const QString id = ObjectRecords::createId();
        ids.append(id);
        m_server->putObject(Login, QStringLiteral("task"),
                            {{QStringLiteral("ID"), id},
                             {QStringLiteral("NAME"), QStringLiteral("Task")},
                             {QStringLiteral("PARENT"), PredefinedDataHelper::DefaultZelvoBoxId},
                             {QStringLiteral("STATE"), QStringLiteral("0")},
                             {QStringLiteral("TIMESTAMP"), QStringLiteral("1773136800")}});
    }

    // WHEN a client with the default message limit runs the first synchronisation
    auto client = connectedClient();
    QVERIFY(client);
    // The client keeps the default limit. The loop below therefore accepts the IDs spread over
    // several tasksUpdated notifications, as long as none is empty.
    QCOMPARE(client->socket.maximumMessageSize(), JsonRpcSocket::DefaultMaximumMessageSize);
    // The stand-in answers on this thread: its own work on 100 000 objects is
    // silence to the engine, which on a loaded machine would give up.
    m_syncServer->setRequestIdleTimeout(3600000);
    client->call(QStringLiteral("sync.start"));

    // THEN every ID arrives, in order, and so does the end of the run
    const QString end = QStringLiteral("syncFinished []");
    TestSupport::waitUntil([&] { return client->events.contains(end) || !client->socket.isConnected(); });
    QVERIFY(client->socket.isConnected());
    QVERIFY(client->events.contains(end));
    // On a network error, the first 2000 characters of the event log are printed.
    QVERIFY2(!client->events.contains(QStringLiteral("networkError []")),
             qPrintable(client->events.join(QLatin1Char('\n')).left(2000)));
    QStringList received;
    for (const QString &event : client->events.filter(QRegularExpression(QStringLiteral("^tasksUpdated ")))) {
        // The text after the first space is the JSON array of one notification. Parts are joined
        // in arrival order.
        const QJsonArray part = QJsonDocument::fromJson(event.section(QLatin1Char(' '), 1).toUtf8()).array();
        QVERIFY(!part.isEmpty());
        for (const QJsonValue &id : part)
            received.append(id.toString());
    }
    QCOMPARE(received.size(), Count);
    // Equal lists prove no ID was lost, repeated or reordered across the parts.
    QCOMPARE(received, ids);
    QVERIFY(client->socket.isConnected());
}

void TestSyncService::refusedAccountCallNotifiesBeforeItAnswers_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QJsonArray>("params");
    QTest::addColumn<QString>("notification");
    // Each row gives the account method, its params and the exact serverError notification that
    // must arrive before the false answer.
    const QString digest = ApiHandler::passwordDigest(Password);
    QTest::newRow("login check, wrong password")
        << QStringLiteral("checkLogin") << QJsonArray{Login, ApiHandler::passwordDigest(QStringLiteral("wrong"))}
        << QStringLiteral("serverError [201]");
    QTest::newRow("login check, unknown login")
        << QStringLiteral("checkLogin") << QJsonArray{QStringLiteral("nobody@example.org"), digest}
        << QStringLiteral("serverError [200]");
    QTest::newRow("registration, login taken") << "registerUser" << QJsonArray{Login, digest} << "serverError [202]";
    QTest::newRow("password change, wrong old password")
        << QStringLiteral("changePassword") << QJsonArray{Login, QStringLiteral("wrong"), QStringLiteral("new")}
        << QStringLiteral("serverError [201]");
}

void TestSyncService::refusedAccountCallNotifiesBeforeItAnswers()
{
    QFETCH(QString, method);
    QFETCH(QJsonArray, params);
    QFETCH(QString, notification);

    auto client = connectedClient();
    QVERIFY(client);
    // A refused call still answers successfully, but with the value false, for example
    // "=sync.checkLogin [false]".
    const QString answer = QStringLiteral("=sync.%1 [false]").arg(method);
    client->call(QStringLiteral("sync.") + method, params);
    QVERIFY(client->waitFor(answer));
    // The whole log is compared, so the notification must come first and nothing else may arrive.
    QCOMPARE(client->events, (QStringList{notification, answer}));
}

void TestSyncService::startDuringARunIsRefusedQuietly()
{
    auto client = connectedClient();
    QVERIFY(client);
    // Holding the server's changes 500 ms keeps the first run busy while the second start arrives.
    m_server->delayNext(QStringLiteral("get_changes_ex"), 500);
    client->call(QStringLiteral("sync.start"));
    QVERIFY(client->waitFor(QStringLiteral("=sync.start [true]")));
    client->call(QStringLiteral("sync.start"));
    QVERIFY(client->waitFor(QStringLiteral("=sync.start [false]")));
    // The refusal brings no notification: only the two answers are logged before the run
    // continues.
    QCOMPARE(client->events,
             (QStringList{QStringLiteral("=sync.start [true]"), QStringLiteral("=sync.start [false]")}));
    QVERIFY(client->waitFor(QStringLiteral("syncFinished []")));
    // The refused start did not begin a second run, so the end is reported once.
    QCOMPARE(client->events.count(QStringLiteral("syncFinished []")), 1);
}

QTEST_MAIN(TestSyncService)
#include "tst_syncservice.moc"
