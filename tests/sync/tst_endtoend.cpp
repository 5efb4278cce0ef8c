#include "apihandler.h"
#include "jsonrpcsocket.h"
#include "syncserverstandin.h"

#include <QMetaObject>

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString Login = QStringLiteral("ann@example.org");
const QString Password = QStringLiteral("secret");
// Calls wait for their answer however long the peer's work takes on a loaded
// machine; a peer that dies drops the connection and fails the call.
constexpr int WithoutTimeLimit = 0;

// An object as the comparison sees it, keyed by ID.
using Objects = QMap<QString, QString>;

QString describe(const QString &type, const QString &name, const QString &state, const QString &parent)
{
    return type + QLatin1Char('|') + name + QLatin1Char('|') + (state.isEmpty() ? QStringLiteral("0") : state)
        + QLatin1Char('|') + parent;
}

} // namespace

// One instance of the program's services: a process of its own with its own
// home, data, settings and socket folders (tst_endtoend_peer), sharing only
// the sync server stand-in and the Secret Service with the other instance.
class Instance
{
public:
    Instance(const QString &name, const QString &root) : m_name(name), m_root(root + QLatin1Char('/') + name) {}

    ~Instance()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_socket.notify(QStringLiteral("peer.quit"));
            if (!m_process.waitForFinished(10000))
                m_process.kill();
        }
    }

    bool start(const QUrl &server)
    {
        const QDir root(m_root);
        for (const char *folder : {"config", "data", "cache", "runtime"}) {
            if (!root.mkpath(QLatin1String(folder)))
                return false;
        }
        QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_root);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), root.filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("runtime")));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(ZELVORA_PEER_PROGRAM), {server.toString()});
        // Until the peer says it is ready, or ends without saying it.
        if (!m_process.waitForStarted(-1))
            return false;
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(-1))
                return false;
        }
        if (m_process.readLine().trimmed() != "ready")
            return false;
        return m_socket.connectToServer(root.filePath(QStringLiteral("runtime/zelvora/peer")), 2000);
    }

    QJsonValue call(const QString &method, const QJsonArray &params = QJsonArray())
    {
        const JsonRpcResult result = m_socket.callBlocking(QStringLiteral("peer.") + method, params, WithoutTimeLimit);
        if (!result.isSuccess())
            qWarning("%s: peer.%s failed: %s", qPrintable(m_name), qPrintable(method),
                     qPrintable(result.errorMessage()));
        return result.value();
    }

    bool sync() { return call(QStringLiteral("sync")).toBool(); }

    // A call on a connection of its own: answered while a call on the first
    // one (a run) is still under way.
    QJsonValue callAside(const QString &method, const QJsonArray &params)
    {
        JsonRpcSocket aside;
        if (!aside.connectToServer(m_root + QStringLiteral("/runtime/zelvora/peer"), 2000))
            return QJsonValue();
        return aside.callBlocking(QStringLiteral("peer.") + method, params, WithoutTimeLimit).value();
    }

    // Every object of its database, with whether any is still unsent.
    Objects objects(bool *allSynced)
    {
        Objects objects;
        *allSynced = true;
        const QJsonArray all = call(QStringLiteral("objects")).toArray();
        for (const QJsonValue &value : all) {
            const QJsonObject object = value.toObject();
            objects.insert(object.value(QStringLiteral("ID")).toString(),
                           describe(object.value(QStringLiteral("type")).toString(),
                                    object.value(QStringLiteral("NAME")).toString(),
                                    object.value(QStringLiteral("STATE")).toString(),
                                    object.value(QStringLiteral("PARENT")).toString()));
            *allSynced = *allSynced && object.value(QStringLiteral("SYNCED")).toBool();
        }
        return objects;
    }

private:
    QString m_name;
    QString m_root;
    QProcess m_process;
    JsonRpcSocket m_socket;
};

class TestEndToEnd : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void firstSyncTakesTheServersBuiltInAndPredefinedIds();
    void taskCreatedOnOneAppearsOnTheOther();
    void editsOfDifferentObjectsConverge();
    void editAgainstRemoval_data();
    void editAgainstRemoval();
    void editDuringItsUploadIsSentNext();
    void namesTravelExactlyAsWritten_data();
    void namesTravelExactlyAsWritten();
    // Last: the other tests compare whole databases, this one fills them.
    void largeChangeListReachesTheScreens();

private:
    // Both databases and the server hold the same objects, nothing unsent.
    void verifyConverged();
    Objects serverObjects() const;

    QTemporaryDir m_folder;
    std::unique_ptr<SyncServerStandIn> m_server;
    std::unique_ptr<Instance> m_a;
    std::unique_ptr<Instance> m_b;
    QString m_inboxTask;
    QString m_launchProject;
    QString m_localBusinessFolder;
};

void TestEndToEnd::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_server = std::make_unique<SyncServerStandIn>();
    QVERIFY(m_server->listen());
    m_server->addSeededAccount(Login, ApiHandler::passwordDigest(Password));

    m_a = std::make_unique<Instance>(QStringLiteral("a"), m_folder.path());
    m_b = std::make_unique<Instance>(QStringLiteral("b"), m_folder.path());
    QVERIFY(m_a->start(m_server->url()));
    QVERIFY(m_b->start(m_server->url()));

    // A was used before it had an account: its own predefined folders, a
    // project in one of them and a task in its inbox.
    m_a->call(QStringLiteral("createPredefinedFolders"));
    bool synced = false;
    const Objects local = m_a->objects(&synced);
    for (auto it = local.cbegin(); it != local.cend(); ++it) {
        if (it.value().startsWith(QLatin1String("project|Business|")))
            m_localBusinessFolder = it.key();
    }
    QVERIFY(!m_localBusinessFolder.isEmpty());
    m_launchProject =
        m_a->call(QStringLiteral("createProject"), {QStringLiteral("Launch"), m_localBusinessFolder, false}).toString();
    QVERIFY(!m_launchProject.isEmpty());
    m_inboxTask =
        m_a->call(QStringLiteral("createTask"), {QStringLiteral("Before the first sync"), QString()}).toString();
    QVERIFY(!m_inboxTask.isEmpty());

    const QString digest = ApiHandler::passwordDigest(Password);
    QVERIFY(m_a->call(QStringLiteral("login"), {Login, digest}).toBool());
    QVERIFY(m_b->call(QStringLiteral("login"), {Login, digest}).toBool());
}

void TestEndToEnd::cleanupTestCase()
{
    m_a.reset();
    m_b.reset();
}

Objects TestEndToEnd::serverObjects() const
{
    Objects objects;
    for (const SyncServerStandIn::StoredObject &object : m_server->objects(Login)) {
        // The built-in projects live in no database: their IDs do.
        if (object.fields.value(QStringLiteral("INBOX")).toInt() != 0)
            continue;
        objects.insert(object.fields.value(QStringLiteral("ID")),
                       describe(object.type, object.fields.value(QStringLiteral("NAME")),
                                object.fields.value(QStringLiteral("STATE")),
                                object.fields.value(QStringLiteral("PARENT"))));
    }
    return objects;
}

void TestEndToEnd::verifyConverged()
{
    bool aSynced = false;
    bool bSynced = false;
    const Objects server = serverObjects();
    const Objects a = m_a->objects(&aSynced);
    const Objects b = m_b->objects(&bSynced);
    QCOMPARE(a, server);
    QCOMPARE(b, server);
    QVERIFY(aSynced);
    QVERIFY(bSynced);
}

void TestEndToEnd::firstSyncTakesTheServersBuiltInAndPredefinedIds()
{
    // A's first run re-keys its folders and sends them back; the second
    // brings nothing new, and B then takes everything as it stands.
    QVERIFY(m_a->sync());
    QVERIFY(m_b->sync());
    QVERIFY(m_a->sync());

    const QString inbox = SyncServerStandIn::seededId(QStringLiteral("inbox"), 1);
    const QString oneStep = SyncServerStandIn::seededId(QStringLiteral("inbox"), 2);
    const QString business = SyncServerStandIn::seededId(QStringLiteral("folder"), 1);
    for (Instance *instance : {m_a.get(), m_b.get()}) {
        const QJsonObject ids = instance->call(QStringLiteral("builtInIds")).toObject();
        QCOMPARE(ids.value(QStringLiteral("zelvoBox")).toString(), inbox);
        QCOMPARE(ids.value(QStringLiteral("oneStepActions")).toString(), oneStep);
        bool synced = false;
        const Objects objects = instance->objects(&synced);
        QCOMPARE(objects.value(m_inboxTask),
                 describe(QStringLiteral("task"), QStringLiteral("Before the first sync"), QStringLiteral("0"), inbox));
        // The local predefined folder took the server's ID and kept its name;
        // what it held moved with it.
        QCOMPARE(objects.value(business),
                 describe(QStringLiteral("project"), QStringLiteral("Business"), QStringLiteral("0"), QString()));
        QVERIFY(!objects.contains(m_localBusinessFolder));
        QCOMPARE(objects.value(m_launchProject),
                 describe(QStringLiteral("project"), QStringLiteral("Launch"), QStringLiteral("0"), business));
        QCOMPARE(instance->call(QStringLiteral("cachedName"), {m_launchProject}).toString(), QStringLiteral("Launch"));
    }
    verifyConverged();
}

void TestEndToEnd::taskCreatedOnOneAppearsOnTheOther()
{
    const QString id = m_a->call(QStringLiteral("createTask"), {QStringLiteral("Made on A"), QString()}).toString();
    QVERIFY(!id.isEmpty());
    QVERIFY(m_a->sync());
    QVERIFY(m_b->sync());
    // B's screens see it, not only its database.
    QCOMPARE(m_b->call(QStringLiteral("cachedName"), {id}).toString(), QStringLiteral("Made on A"));
    verifyConverged();
}

void TestEndToEnd::editsOfDifferentObjectsConverge()
{
    const QString first = m_a->call(QStringLiteral("createTask"), {QStringLiteral("First"), QString()}).toString();
    const QString second = m_a->call(QStringLiteral("createTask"), {QStringLiteral("Second"), QString()}).toString();
    QVERIFY(m_a->sync());
    QVERIFY(m_b->sync());

    QVERIFY(m_a->call(QStringLiteral("setField"), {first, QStringLiteral("NAME"), QStringLiteral("First, edited on A")})
                .toBool());
    QVERIFY(
        m_b->call(QStringLiteral("setField"), {second, QStringLiteral("NAME"), QStringLiteral("Second, edited on B")})
            .toBool());
    QVERIFY(m_a->sync());
    QVERIFY(m_b->sync());
    QVERIFY(m_a->sync());

    for (Instance *instance : {m_a.get(), m_b.get()}) {
        QCOMPARE(instance->call(QStringLiteral("cachedName"), {first}).toString(),
                 QStringLiteral("First, edited on A"));
        QCOMPARE(instance->call(QStringLiteral("cachedName"), {second}).toString(),
                 QStringLiteral("Second, edited on B"));
    }
    verifyConverged();
}

void TestEndToEnd::editAgainstRemoval_data()
{
    QTest::addColumn<bool>("removalOnB");
    QTest::newRow("edit on A, removal on B") << true;
    QTest::newRow("removal on A, edit on B") << false;
}

void TestEndToEnd::editAgainstRemoval()
{
    QFETCH(bool, removalOnB);

    const QString id = m_a->call(QStringLiteral("createTask"), {QStringLiteral("Contested"), QString()}).toString();
    QVERIFY(m_a->sync());
    QVERIFY(m_b->sync());

    Instance *editor = removalOnB ? m_a.get() : m_b.get();
    Instance *remover = removalOnB ? m_b.get() : m_a.get();
    QVERIFY(editor->call(QStringLiteral("setField"), {id, QStringLiteral("NAME"), QStringLiteral("Edited")}).toBool());
    QVERIFY(remover->call(QStringLiteral("setField"), {id, QStringLiteral("STATE"), QStringLiteral("1")}).toBool());
    QVERIFY(m_a->sync());
    QVERIFY(m_b->sync());
    QVERIFY(m_a->sync());

    // The change times decide which side's version wins (both were made
    // within a second or two); it wins whole, on both sides and the server.
    const QString inbox = SyncServerStandIn::seededId(QStringLiteral("inbox"), 1);
    const QStringList versions = {describe(QStringLiteral("task"), QStringLiteral("Edited"), QStringLiteral("0"),
                                           inbox),
                                  describe(QStringLiteral("task"), QStringLiteral("Contested"), QStringLiteral("1"),
                                           inbox)};
    bool synced = false;
    QVERIFY2(versions.contains(m_a->objects(&synced).value(id)), qPrintable(m_a->objects(&synced).value(id)));
    verifyConverged();
}

void TestEndToEnd::editDuringItsUploadIsSentNext()
{
    // GIVEN a task on A, and its user renaming it while A's run sends it
    const QString id = m_a->call(QStringLiteral("createTask"), {QStringLiteral("As first sent"), QString()}).toString();
    QVERIFY(!id.isEmpty());
    bool edited = false;
    QMetaObject::Connection editor =
        connect(m_server.get(), &SyncServerStandIn::callReceived, this, [&](const SyncServerStandIn::Call &call) {
            if (edited || call.method != QLatin1String("create_task") || call.field(QStringLiteral("ID")) != id)
                return;
            edited = m_a->callAside(QStringLiteral("setField"),
                                    {id, QStringLiteral("NAME"), QStringLiteral("Edited meanwhile")})
                         .toBool();
        });

    // WHEN A's run ends, THEN the server holds what was sent, and A still holds the edit, unsent
    QVERIFY(m_a->sync());
    disconnect(editor);
    QVERIFY(edited);
    const QString inbox = SyncServerStandIn::seededId(QStringLiteral("inbox"), 1);
    QCOMPARE(serverObjects().value(id),
             describe(QStringLiteral("task"), QStringLiteral("As first sent"), QStringLiteral("0"), inbox));
    bool synced = true;
    QCOMPARE(m_a->objects(&synced).value(id),
             describe(QStringLiteral("task"), QStringLiteral("Edited meanwhile"), QStringLiteral("0"), inbox));
    QVERIFY(!synced);

    // and the next runs bring the edit to the server and to B's screens
    QVERIFY(m_a->sync());
    QVERIFY(m_b->sync());
    QCOMPARE(m_b->call(QStringLiteral("cachedName"), {id}).toString(), QStringLiteral("Edited meanwhile"));
    verifyConverged();
}

void TestEndToEnd::namesTravelExactlyAsWritten_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("a line break") << QStringLiteral("S two\nlines");
    QTest::newRow("tabs") << QStringLiteral("a\ttab\tor two");
    QTest::newRow("trailing blanks") << QStringLiteral("trailing  ");
    QTest::newRow("all of them") << QStringLiteral(" first\n\tsecond \n");
}

void TestEndToEnd::namesTravelExactlyAsWritten()
{
    QFETCH(QString, name);
    const QString inbox = SyncServerStandIn::seededId(QStringLiteral("inbox"), 1);

    // GIVEN a task written on A and another written on a third device
    const QString fromA = m_a->call(QStringLiteral("createTask"), {name, QString()}).toString();
    QVERIFY(!fromA.isEmpty());
    const QString fromElsewhere = fromA + QStringLiteral("-elsewhere");
    m_server->putObject(Login, QStringLiteral("task"),
                        {{QStringLiteral("ID"), fromElsewhere},
                         {QStringLiteral("NAME"), name},
                         {QStringLiteral("PARENT"), inbox},
                         {QStringLiteral("STATE"), QStringLiteral("0")},
                         {QStringLiteral("TIMESTAMP"), QStringLiteral("1773136800")}});

    // WHEN both sides synchronise, also once more after a local edit of another field
    QVERIFY(m_a->sync());
    QVERIFY(m_b->sync());
    QVERIFY(
        m_b->call(QStringLiteral("setField"), {fromElsewhere, QStringLiteral("STATE"), QStringLiteral("2")}).toBool());
    QVERIFY(m_b->sync());
    QVERIFY(m_a->sync());

    // THEN every copy holds the name exactly as it was written
    for (const QString &id : {fromA, fromElsewhere}) {
        for (Instance *instance : {m_a.get(), m_b.get()})
            QCOMPARE(instance->call(QStringLiteral("cachedName"), {id}).toString(), name);
        bool found = false;
        for (const SyncServerStandIn::StoredObject &object : m_server->objects(Login)) {
            if (object.fields.value(QStringLiteral("ID")) == id) {
                found = true;
                QCOMPARE(object.fields.value(QStringLiteral("NAME")), name);
            }
        }
        QVERIFY(found);
    }
    verifyConverged();
}

void TestEndToEnd::largeChangeListReachesTheScreens()
{
    // GIVEN 100 000 tasks made on another device
    constexpr int Count = 100000;
    const QString inbox = SyncServerStandIn::seededId(QStringLiteral("inbox"), 1);
    QStringList ids;
    for (int i = 0; i < Count; ++i) {
        ids.append(QStringLiteral("bulk-%1").arg(i));
        m_server->putObject(Login, QStringLiteral("task"),
                            {{QStringLiteral("ID"), ids.last()},
                             {QStringLiteral("NAME"), QStringLiteral("Bulk %1").arg(i)},
                             {QStringLiteral("PARENT"), inbox},
                             {QStringLiteral("STATE"), QStringLiteral("0")},
                             {QStringLiteral("TIMESTAMP"), QStringLiteral("1773136800")}});
    }

    // WHEN B synchronises, THEN the run ends cleanly and B's screens hold
    // every one of them (the engine reports all 100 000 IDs to the program)
    QVERIFY(m_b->sync());
    for (int i : {0, 1, Count / 2, Count - 2, Count - 1})
        QCOMPARE(m_b->call(QStringLiteral("cachedName"), {ids.at(i)}).toString(), QStringLiteral("Bulk %1").arg(i));
}

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
