#include "apihandler.h"
#include "jsonrpcserver.h"
#include "localsocketpath.h"
#include "logger.h"
#include "objectrecord.h"
#include "predefineddatahelper.h"
#include "proxyservice.h"
#include "repeatedtaskhelper.h"
#include "scopedproxy.h"
#include "settings.h"
#include "standinfixture.h"
#include "synchandler.h"
#include "syncserverstandin.h"
#include "testrecord.h"
#include "testsupport.h"

#include <QSettings>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {

constexpr uint Now = 1773136800; // 2026-03-10 10:00 UTC
const QString Login = QStringLiteral("user@example.com");
const QString Password = QStringLiteral("secret");
const QString Inbox = PredefinedDataHelper::DefaultZelvoBoxId;
const QString SeedConnection = QStringLiteral("tst_synchandler_seed");

using StandInFixture::dataFile;
using StandInFixture::dataFolder;

void clearIni(const QString &name)
{
    QSettings ini(dataFile(name), QSettings::IniFormat);
    ini.clear();
    ini.sync();
}

QVariant syncValue(const QString &key)
{
    QSettings ini(dataFile(QStringLiteral("sync.ini")), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Sync"));
    return ini.value(key);
}

QList<int> intsOf(const QSignalSpy &spy)
{
    QList<int> values;
    for (const QList<QVariant> &arguments : spy)
        values.append(arguments.at(0).toInt());
    return values;
}

// Keeps every log line written while it is installed.
class LogCapture : public QsLogging::Destination
{
public:
    void write(const QString &line, QsLogging::Level) override { lines.append(line); }
    QStringList lines;
};

QStringList idsOf(const QSignalSpy &spy)
{
    QStringList ids;
    for (const QList<QVariant> &arguments : spy)
        ids += arguments.at(0).toStringList();
    return ids;
}

} // namespace

// GIVEN a database copied from the template and a sync server stand-in on
// 127.0.0.1, WHEN the engine runs, THEN the database and the server's account
// end up holding the same objects, and nothing unsent is ever lost.
class TestSyncHandler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void firstSyncOfLargeAccountThenChangesBothWays();
    void merge_data();
    void merge();
    void applyingLogsCountsNotRecords_data();
    void applyingLogsCountsNotRecords();
    void uploadStatus_data();
    void uploadStatus();
    void uploadStagesInOrderWithRestoredParents();
    void editDuringUploadStaysUnsent_data();
    void editDuringUploadStaysUnsent();
    void restoredObjectKeepsAnEditMadeDuringTheUpload();
    void revivedAncestorIsSentAndReported();
    void serverRecordKeepsToTheColumns();
    void parentCycleFromServerEndsTheRun();
    void predefinedObject_data();
    void predefinedObject();
    void repeatingTaskWithoutDueStopsRepeating();
    void finishedTasksLoseTheirReminders();
    void serverChangeDuringUploadRestartsTheRun();
    void restartRequestsAreBounded();
    void restartWithoutCredentialsStillEnds();
    void proxyCredentials_data();
    void proxyCredentials();
    void startRefusedWhileRunningOrWithoutCredentials();
    void stopWhileWaitingForChanges();
    void stopDuringUpload();
    void stopWithRestartPending();
    void stopWhileReadingCredentials();
    void silentServerEndsTheRun_data();
    void silentServerEndsTheRun();
    void timeDifferenceOnlyFromAnswersWithTime();
    void accountCalls();
    void passwordChangeUsesTheCurrentDigest();

private:
    bool runSync();
    void insert(const QString &table, const QVariantMap &values);
    void insertTask(const QString &id, const QString &name, uint timestamp, bool synced, bool local, int state = 0,
                    const QString &parent = Inbox);
    QVariantMap row(const QString &table, const QString &id) const;
    int count(const QString &statement) const;
    QMap<QString, QString> serverTask(const QString &id, const QString &name, uint timestamp) const;

    std::unique_ptr<SyncServerStandIn> m_server;
    std::unique_ptr<SyncHandler> m_engine;
    QSqlDatabase m_seed;
    std::unique_ptr<QSignalSpy> m_started;
    std::unique_ptr<QSignalSpy> m_finished;
    std::unique_ptr<QSignalSpy> m_progress;
    std::unique_ptr<QSignalSpy> m_networkError;
    std::unique_ptr<QSignalSpy> m_serverError;
    std::unique_ptr<QSignalSpy> m_tasks;
    std::unique_ptr<QSignalSpy> m_projects;
    std::unique_ptr<QSignalSpy> m_contexts;
    std::unique_ptr<QSignalSpy> m_cacheReload;
    std::unique_ptr<QSignalSpy> m_builtIn;
};

void TestSyncHandler::initTestCase()
{
    QVERIFY(StandInFixture::prepare());
    QVERIFY(StandInFixture::signIn(Login, Password));
}

void TestSyncHandler::init()
{
    m_server = StandInFixture::startServer();
    QVERIFY(m_server);
    m_server->addAccount(Login, ApiHandler::passwordDigest(Password));
    m_server->setServerTime(Now);

    QFile::remove(dataFile(QStringLiteral("zelvo_data.db")));
    QVERIFY(!TestSupport::copyTemplateDatabase(dataFolder()).isEmpty());
    clearIni(QStringLiteral("sync.ini"));
    clearIni(QStringLiteral("predefined_objects.ini"));
    m_seed = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), SeedConnection);
    m_seed.setDatabaseName(dataFile(QStringLiteral("zelvo_data.db")));
    QVERIFY(m_seed.open());

    m_engine = std::make_unique<SyncHandler>();
    m_engine->setClock(Clock([] { return QDateTime::fromSecsSinceEpoch(Now, Qt::UTC); }));
    SyncHandler *engine = m_engine.get();
    m_started = std::make_unique<QSignalSpy>(engine, &SyncHandler::started);
    m_finished = std::make_unique<QSignalSpy>(engine, &SyncHandler::finished);
    m_progress = std::make_unique<QSignalSpy>(engine, &SyncHandler::progressChanged);
    m_networkError = std::make_unique<QSignalSpy>(engine, &SyncHandler::networkError);
    m_serverError = std::make_unique<QSignalSpy>(engine, &SyncHandler::serverError);
    m_tasks = std::make_unique<QSignalSpy>(engine, &SyncHandler::tasksUpdated);
    m_projects = std::make_unique<QSignalSpy>(engine, &SyncHandler::projectsUpdated);
    m_contexts = std::make_unique<QSignalSpy>(engine, &SyncHandler::contextsUpdated);
    m_cacheReload = std::make_unique<QSignalSpy>(engine, &SyncHandler::cacheReloadRequested);
    m_builtIn = std::make_unique<QSignalSpy>(engine, &SyncHandler::buildInProjectsUpdated);
}

void TestSyncHandler::cleanup()
{
    for (auto *spy : {&m_started, &m_finished, &m_progress, &m_networkError, &m_serverError, &m_tasks, &m_projects,
                      &m_contexts, &m_cacheReload, &m_builtIn})
        spy->reset();
    m_engine.reset();
    m_seed.close();
    m_seed = QSqlDatabase();
    QSqlDatabase::removeDatabase(SeedConnection);
    m_server.reset();
}

bool TestSyncHandler::runSync()
{
    const int before = m_finished->count();
    if (!m_engine->start())
        return false;
    // A run always ends with its end signal, however long a loaded machine takes.
    TestSupport::waitUntil([&] { return m_finished->count() > before; });
    return true;
}

void TestSyncHandler::insert(const QString &table, const QVariantMap &values)
{
    QStringList marks;
    for (int i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery query(m_seed);
    QVERIFY(query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(table, values.keys().join(QLatin1Char(',')), marks.join(QLatin1Char(',')))));
    for (const QVariant &value : values)
        query.addBindValue(value);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
}

void TestSyncHandler::insertTask(const QString &id, const QString &name, uint timestamp, bool synced, bool local,
                                 int state, const QString &parent)
{
    insert(QStringLiteral("task"),
           TestRecord()
               .set("id", id)
               .set("name", name)
               .set("parent", parent)
               .set("timestamp", QString::number(timestamp))
               .set("synced", synced)
               .set("local", local)
               .set("state", state)
               .set("period", QString()));
}

QVariantMap TestSyncHandler::row(const QString &table, const QString &id) const
{
    QSqlQuery query(m_seed);
    query.prepare(QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(table));
    query.addBindValue(id);
    QVariantMap values;
    if (!query.exec() || !query.next())
        return values;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        values.insert(record.fieldName(i), record.value(i));
    return values;
}

int TestSyncHandler::count(const QString &statement) const
{
    QSqlQuery query(m_seed);
    if (!query.exec(statement) || !query.next())
        return -1;
    return query.value(0).toInt();
}

QMap<QString, QString> TestSyncHandler::serverTask(const QString &id, const QString &name, uint timestamp) const
{
    return TestRecord()
        .set("ID", id)
        .set("NAME", name)
        .set("PARENT", Inbox)
        .set("STATE", "0")
        .set("TIMESTAMP", QString::number(timestamp));
}

void TestSyncHandler::firstSyncOfLargeAccountThenChangesBothWays()
{
    // GIVEN an account as the server makes it, holding 1 000 objects more
    m_server->addSeededAccount(Login, ApiHandler::passwordDigest(Password));
    const QString serverInbox = SyncServerStandIn::seededId(QStringLiteral("inbox"), 1);
    const QString time = QString::number(Now - 5000);
    for (int i = 0; i < 20; ++i)
        m_server->putObject(Login, QStringLiteral("context"),
                            TestRecord()
                                .set("ID", QStringLiteral("c-%1").arg(i))
                                .set("NAME", QStringLiteral("Context %1").arg(i))
                                .set("STATE", "0")
                                .set("TIMESTAMP", time));
    for (int i = 0; i < 80; ++i)
        m_server->putObject(Login, QStringLiteral("project"),
                            TestRecord()
                                .set("ID", QStringLiteral("p-%1").arg(i))
                                .set("NAME", QStringLiteral("Project %1").arg(i))
                                .set("PARENT", SyncServerStandIn::seededId(QStringLiteral("folder"), 1))
                                .set("FOLDER", "0")
                                .set("STATE", "0")
                                .set("TIMESTAMP", time));
    for (int i = 0; i < 900; ++i)
        m_server->putObject(Login, QStringLiteral("task"),
                            TestRecord()
                                .set("ID", QStringLiteral("t-%1").arg(i))
                                .set("NAME", QStringLiteral("Task %1").arg(i))
                                .set("PARENT", i % 10 == 0 ? serverInbox : QStringLiteral("p-%1").arg(i % 80))
                                .set("CONTEXT", QStringLiteral("c-%1").arg(i % 10))
                                .set("STATE", "0")
                                .set("TIMESTAMP", time));
    // and a local task in the inbox made before the first synchronisation
    insertTask(QStringLiteral("mine"), QStringLiteral("Mine"), Now - 10, false, true);

    // WHEN the first run takes place
    QVERIFY(runSync());

    // THEN everything is stored as synced, under the server's inbox ID
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM context WHERE synced = 1 AND local = 0")), 23);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM project WHERE synced = 1 AND local = 0")), 83);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM task WHERE synced = 1 AND local = 0")), 901);
    QCOMPARE(row(QStringLiteral("task"), QStringLiteral("mine")).value(QStringLiteral("parent")).toString(),
             serverInbox);
    QCOMPARE(m_server->object(Login, QStringLiteral("mine")).fields.value(QStringLiteral("PARENT")), serverInbox);
    QCOMPARE(syncValue(QStringLiteral("ZB_ID")).toString(), serverInbox);
    QCOMPARE(m_builtIn->count(), 1);
    QCOMPARE(syncValue(QStringLiteral("LastClientRevision")).toInt(), m_server->revision(Login));
    QCOMPARE(idsOf(*m_tasks).size(), 901);
    QCOMPARE(m_networkError->count() + m_serverError->count(), 0);

    // and progress climbs from 10 towards 55 in ten steps, then 60 to 92 and 100
    const QList<int> progress = intsOf(*m_progress);
    QCOMPARE(progress.size(), 1 + 10 + 1 + 8 + 1);
    QCOMPARE(progress.first(), 10);
    for (int i = 1; i <= 10; ++i) {
        QVERIFY(progress.at(i) > progress.at(i - 1));
        QVERIFY(progress.at(i) <= 55);
    }
    QCOMPARE(progress.mid(11), (QList<int>{60, 64, 68, 72, 76, 80, 84, 88, 92, 100}));

    // WHEN a task is changed locally and another added, and the server changes a third
    QSqlQuery(m_seed).exec(QStringLiteral("UPDATE task SET name = 'Renamed here', synced = 0, timestamp = '")
                           + QString::number(Now) + QStringLiteral("' WHERE id = 't-5'"));
    insertTask(QStringLiteral("new-here"), QStringLiteral("New here"), Now, false, true);
    m_server->putObject(Login, QStringLiteral("task"),
                        serverTask(QStringLiteral("t-7"), QStringLiteral("Renamed there"), Now + 50));
    m_server->clearCalls();
    m_tasks->clear();
    QVERIFY(runSync());

    // THEN both sides hold all three changes
    QCOMPARE(m_server->object(Login, QStringLiteral("t-5")).fields.value(QStringLiteral("NAME")),
             QStringLiteral("Renamed here"));
    QCOMPARE(m_server->object(Login, QStringLiteral("new-here")).fields.value(QStringLiteral("NAME")),
             QStringLiteral("New here"));
    QCOMPARE(row(QStringLiteral("task"), QStringLiteral("t-7")).value(QStringLiteral("name")).toString(),
             QStringLiteral("Renamed there"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM task WHERE synced = 0")), 0);
    QCOMPARE(m_server->calls().size(), 3);
    QCOMPARE(syncValue(QStringLiteral("LastClientRevision")).toInt(), m_server->revision(Login));

    // WHEN the server changes one more, THEN the next run fetches it and sends nothing
    m_server->putObject(Login, QStringLiteral("task"),
                        serverTask(QStringLiteral("t-8"), QStringLiteral("Again there"), Now + 60));
    m_server->clearCalls();
    m_tasks->clear();
    QVERIFY(runSync());
    QCOMPARE(row(QStringLiteral("task"), QStringLiteral("t-8")).value(QStringLiteral("name")).toString(),
             QStringLiteral("Again there"));
    QCOMPARE(idsOf(*m_tasks), QStringList{QStringLiteral("t-8")});
    QCOMPARE(m_server->calls().size(), 1);
}

void TestSyncHandler::merge_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("synced");
    QTest::addColumn<int>("difference");
    QTest::addColumn<int>("serverAhead"); // the server's change time minus the local one on the server's clock
    QTest::addColumn<bool>("serverWins");

    QTest::newRow("absent locally: created") << false << true << 0 << 0 << true;
    for (int difference : {0, 100, -100}) {
        for (int ahead : {-1, 0, 1}) {
            const char *relation = ahead < 0 ? "server older" : ahead == 0 ? "server equal" : "server newer";
            for (bool synced : {true, false}) {
                const QByteArray name = QByteArray(relation) + (synced ? ", nothing unsent" : ", unsent changes")
                    + ", difference " + QByteArray::number(difference);
                QTest::newRow(name.constData()) << true << synced << difference << ahead << (synced || ahead > 0);
            }
        }
    }
}

void TestSyncHandler::merge()
{
    QFETCH(bool, present);
    QFETCH(bool, synced);
    QFETCH(int, difference);
    QFETCH(int, serverAhead);
    QFETCH(bool, serverWins);

    // GIVEN a local copy changed at L and the server's copy changed at L + difference + serverAhead
    const uint local = Now - 1000;
    const uint server = local + uint(difference + serverAhead);
    m_server->setServerTime(Now + uint(difference));
    if (present)
        insertTask(QStringLiteral("t-1"), QStringLiteral("Local"), local, synced, false);
    m_server->putObject(Login, QStringLiteral("task"),
                        serverTask(QStringLiteral("t-1"), QStringLiteral("Server"), server));

    // WHEN the engine runs
    QVERIFY(runSync());

    // THEN the newer version stands on both sides
    QCOMPARE(m_engine->timeDifference(), difference);
    const QVariantMap stored = row(QStringLiteral("task"), QStringLiteral("t-1"));
    QCOMPARE(stored.value(QStringLiteral("name")).toString(),
             serverWins ? QStringLiteral("Server") : QStringLiteral("Local"));
    QCOMPARE(stored.value(QStringLiteral("synced")).toBool(), true);
    QCOMPARE(m_server->object(Login, QStringLiteral("t-1")).fields.value(QStringLiteral("NAME")),
             serverWins ? QStringLiteral("Server") : QStringLiteral("Local"));
    if (serverWins) {
        QCOMPARE(stored.value(QStringLiteral("timestamp")).toUInt(), server);
        QCOMPARE(m_server->calls().size(), 1);
    } else {
        // sent once, with its change time on the server's clock
        QCOMPARE(m_server->calls().size(), 2);
        QCOMPARE(m_server->lastCall().method, QStringLiteral("update_task"));
        QCOMPARE(m_server->lastCall().field(QStringLiteral("TIMESTAMP")).toUInt(), local + uint(difference));
    }
    QCOMPARE(idsOf(*m_tasks).first(), QStringLiteral("t-1"));
}

void TestSyncHandler::applyingLogsCountsNotRecords_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("recordsLogged");

    QTest::newRow("the default level: counts only") << int(QsLogging::InfoLevel) << false;
    QTest::newRow("debug level: every record too") << int(QsLogging::DebugLevel) << true;
}

void TestSyncHandler::applyingLogsCountsNotRecords()
{
    QFETCH(int, level);
    QFETCH(bool, recordsLogged);

    // GIVEN 30 tasks on the server with private memos, one of which has a
    // newer unsent local copy
    for (int i = 0; i < 30; ++i) {
        QMap<QString, QString> task = serverTask(QStringLiteral("t-%1").arg(i), QStringLiteral("Task %1").arg(i),
                                                 Now - 100);
        task.insert(QStringLiteral("MEMO"), QStringLiteral("Private memo %1").arg(i));
        m_server->putObject(Login, QStringLiteral("task"), task);
    }
    insertTask(QStringLiteral("t-7"), QStringLiteral("Mine"), Now - 10, false, false);

    // WHEN the run applies them with the logger at the level
    QsLogging::Logger &logger = QsLogging::Logger::instance();
    const QsLogging::Level before = logger.loggingLevel();
    auto capture = std::make_shared<LogCapture>();
    logger.setLoggingLevel(QsLogging::Level(level));
    logger.addDestination(capture);
    const bool ran = runSync();
    logger.removeDestination(capture);
    logger.setLoggingLevel(before);
    QVERIFY(ran);

    // THEN the memos reach the log only at debug level, in the records of the created tasks
    const QStringList dumped = capture->lines.filter(QStringLiteral("Private memo"));
    QCOMPARE(dumped.size(), recordsLogged ? 29 : 0);
    for (const QString &line : dumped)
        QVERIFY2(line.contains(QStringLiteral("Creating a new task...")), qPrintable(line));
    // and the store's writes of the run's objects log their statements at debug level only
    const QStringList writes = capture->lines.filter(
        QRegularExpression(QStringLiteral("in database|SQL query for creation|Executing SQL query:")));
    QVERIFY2(writes.isEmpty() == !recordsLogged, qPrintable(writes.join(QLatin1Char('\n'))));

    // and each progress step logs how many objects it wrote and kept, adding up to the whole list
    const QRegularExpression countLine(QStringLiteral(
        "Applied (\\d+) of 30 server objects; this step wrote (\\d+) and kept (\\d+) newer local copies"));
    int steps = 0;
    int applied = 0;
    int written = 0;
    int kept = 0;
    for (const QString &line : qAsConst(capture->lines)) {
        const QRegularExpressionMatch match = countLine.match(line);
        if (!match.hasMatch())
            continue;
        QVERIFY2(line.startsWith(QStringLiteral("INFO")), qPrintable(line));
        QVERIFY(match.captured(1).toInt() > applied);
        applied = match.captured(1).toInt();
        written += match.captured(2).toInt();
        kept += match.captured(3).toInt();
        ++steps;
    }
    QCOMPARE(steps, 10);
    QCOMPARE(applied, 30);
    QCOMPARE(written, 29);
    QCOMPARE(kept, 1);
}

void TestSyncHandler::uploadStatus_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("skip");
    QTest::addColumn<int>("syncedAfterFirstRun");
    QTest::addColumn<int>("runs");
    QTest::addColumn<int>("networkErrors");
    QTest::addColumn<int>("serverErrors");

    QTest::newRow("both accepted") << "" << 0 << 0 << 2 << 1 << 0 << 0;
    QTest::newRow("slow answer") << "delay" << 300 << 0 << 2 << 1 << 0 << 0;
    QTest::newRow("104 accepted without a revision") << "status" << 104 << 0 << 2 << 1 << 0 << 0;
    QTest::newRow("106 sends the rest, then runs again") << "status" << 106 << 0 << 2 << 2 << 0 << 0;
    QTest::newRow("107 leaves one unsent") << "status" << 107 << 0 << 1 << 1 << 0 << 0;
    QTest::newRow("102 stops and runs again") << "status" << 102 << 0 << 2 << 2 << 0 << 0;
    QTest::newRow("201 stops the upload") << "status" << 201 << 0 << 0 << 1 << 0 << 1;
    QTest::newRow("HTTP 500 stops the upload") << "http" << 500 << 0 << 0 << 1 << 1 << 0;
    QTest::newRow("connection dropped on the first") << "drop" << 0 << 0 << 0 << 1 << 1 << 0;
    QTest::newRow("connection dropped mid-upload") << "drop" << 0 << 1 << 1 << 1 << 1 << 0;
}

void TestSyncHandler::uploadStatus()
{
    QFETCH(QString, failure);
    QFETCH(int, code);
    QFETCH(int, skip);
    QFETCH(int, syncedAfterFirstRun);
    QFETCH(int, runs);
    QFETCH(int, networkErrors);
    QFETCH(int, serverErrors);

    // GIVEN two tasks never sent, and a server that fails one request
    insertTask(QStringLiteral("a"), QStringLiteral("A"), Now - 20, false, true);
    insertTask(QStringLiteral("b"), QStringLiteral("B"), Now - 10, false, true);
    const QString method = QStringLiteral("create_task");
    if (failure == QStringLiteral("status"))
        m_server->failNextWithStatus(method, code, QStringLiteral("Refused"), skip);
    else if (failure == QStringLiteral("http"))
        m_server->failNextWithHttpStatus(method, code, skip);
    else if (failure == QStringLiteral("drop")) {
        // Qt sends a request once more when its connection drops: drop both.
        m_server->dropNext(method, skip);
        m_server->dropNext(method);
    } else if (failure == QStringLiteral("delay"))
        m_server->delayNext(method, code);

    // WHEN a run ends
    QVERIFY(runSync());

    // THEN what the server accepted is synced, the rest is still unsent
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM task WHERE synced = 1 AND local = 0")), syncedAfterFirstRun);
    QCOMPARE(m_started->count(), runs);
    QCOMPARE(m_finished->count(), 1);
    QCOMPARE(m_networkError->count(), networkErrors);
    QCOMPARE(m_serverError->count(), serverErrors);
    if (serverErrors > 0)
        QCOMPARE(m_serverError->first().at(0).toInt(), code);
    const QList<int> progress = intsOf(*m_progress);
    QCOMPARE(progress.count(100), 1);
    QCOMPARE(progress.mid(progress.size() - 3), (QList<int>{88, 92, 100}));
    QVERIFY(syncValue(QStringLiteral("LastClientRevision")).toInt() <= m_server->revision(Login));

    // and the next run sends whatever was left
    QVERIFY(runSync());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM task WHERE synced = 0")), 0);
    QCOMPARE(m_server->object(Login, QStringLiteral("b")).fields.value(QStringLiteral("NAME")), QStringLiteral("B"));
    if (code != 104)
        QCOMPARE(m_server->object(Login, QStringLiteral("a")).fields.value(QStringLiteral("NAME")),
                 QStringLiteral("A"));
}

void TestSyncHandler::uploadStagesInOrderWithRestoredParents()
{
    // GIVEN objects the server knows, and local changes of every kind
    const uint old = Now - 1000;
    for (const QString &id : {QStringLiteral("c-used"), QStringLiteral("c-unused")})
        m_server->putObject(Login, QStringLiteral("context"),
                            TestRecord().set("ID", id).set("NAME", id).set("STATE", "0"));
    for (const QString &id : {QStringLiteral("f-empty"), QStringLiteral("f-full")})
        m_server->putObject(Login, QStringLiteral("project"),
                            TestRecord().set("ID", id).set("NAME", id).set("FOLDER", "1").set("STATE", "0"));
    for (const QString &id : {QStringLiteral("p-held"), QStringLiteral("p-empty")})
        m_server->putObject(
            Login, QStringLiteral("project"),
            TestRecord().set("ID", id).set("NAME", id).set("FOLDER", "0").set("PARENT", "f-full").set("STATE", "0"));
    for (const QString &id : {QStringLiteral("t-done"), QStringLiteral("t-edit")})
        m_server->putObject(Login, QStringLiteral("task"),
                            TestRecord().set("ID", id).set("NAME", id).set("PARENT", "p-held").set("STATE", "0"));
    QVERIFY(runSync());
    m_server->setRevisionCheck(true);

    auto change = [this](const QString &statement) {
        QVERIFY2(QSqlQuery(m_seed).exec(statement), qPrintable(statement));
    };
    const QString stamp = QString::number(old);
    change(QStringLiteral("UPDATE context SET state = 1, synced = 0, timestamp = ") + stamp
           + QStringLiteral(" WHERE id IN ('c-used', 'c-unused')"));
    change(QStringLiteral("UPDATE project SET state = 1, synced = 0, timestamp = ") + stamp
           + QStringLiteral(" WHERE id IN ('f-empty', 'f-full')"));
    change(QStringLiteral("UPDATE project SET state = 1, synced = 0, timestamp = ") + stamp
           + QStringLiteral(" WHERE id IN ('p-held', 'p-empty')"));
    change(QStringLiteral("UPDATE task SET state = 2, synced = 0, timestamp = '") + stamp
           + QStringLiteral("' WHERE id = 't-done'"));
    change(QStringLiteral("UPDATE task SET name = 'Edited', context = 'c-used', synced = 0, timestamp = '") + stamp
           + QStringLiteral("' WHERE id = 't-edit'"));
    insert(QStringLiteral("context"),
           TestRecord()
               .set("id", "c-new")
               .set("name", "New context")
               .set("timestamp", old)
               .set("synced", 0)
               .set("local", 1));
    insert(QStringLiteral("project"),
           TestRecord()
               .set("id", "f-new")
               .set("name", "New folder")
               .set("folder", 1)
               .set("timestamp", old)
               .set("synced", 0)
               .set("local", 1));
    insert(QStringLiteral("project"),
           TestRecord()
               .set("id", "p-new")
               .set("name", "New project")
               .set("folder", 0)
               .set("timestamp", old)
               .set("synced", 0)
               .set("local", 1));
    insertTask(QStringLiteral("t-new"), QStringLiteral("New task"), old, false, true, 0, QStringLiteral("p-new"));
    insertTask(QStringLiteral("t-gone"), QStringLiteral("Never sent"), old, false, true, 1);
    m_server->clearCalls();

    // WHEN the engine runs
    QVERIFY(runSync());

    // THEN each kind goes in its stage, one request per object
    QStringList sent;
    for (const SyncServerStandIn::Call &call : m_server->calls()) {
        if (call.method != QLatin1String("get_changes_ex"))
            sent << call.method + QLatin1Char(' ') + call.field(QStringLiteral("ID"));
    }
    // (the removed folder holding the restored project came back with it, so
    // it is no longer among the removed folders: it goes in the next run)
    const QStringList expected = {QStringLiteral("create_context c-new"),   QStringLiteral("create_project f-new"),
                                  QStringLiteral("create_project p-new"),   QStringLiteral("update_task t-edit"),
                                  QStringLiteral("create_task t-new"),      QStringLiteral("update_task t-done"),
                                  QStringLiteral("update_project p-empty"), QStringLiteral("update_project p-held"),
                                  QStringLiteral("update_project f-empty"), QStringLiteral("update_context c-unused"),
                                  QStringLiteral("update_context c-used")};
    QStringList sortedSent = sent;
    QStringList sortedExpected = expected;
    std::sort(sortedSent.begin(), sortedSent.end());
    std::sort(sortedExpected.begin(), sortedExpected.end());
    QCOMPARE(sortedSent.join(QLatin1Char(' ')), sortedExpected.join(QLatin1Char(' ')));
    QVERIFY(sent.indexOf(QStringLiteral("create_context c-new"))
            < sent.indexOf(QStringLiteral("create_project f-new")));
    QVERIFY(sent.indexOf(QStringLiteral("create_project f-new"))
            < sent.indexOf(QStringLiteral("create_project p-new")));
    QVERIFY(sent.indexOf(QStringLiteral("create_project p-new")) < sent.indexOf(QStringLiteral("create_task t-new")));
    QVERIFY(sent.indexOf(QStringLiteral("create_task t-new")) < sent.indexOf(QStringLiteral("update_task t-done")));
    QVERIFY(sent.indexOf(QStringLiteral("update_task t-done")) < sent.indexOf(QStringLiteral("update_project p-held")));
    QVERIFY(sent.indexOf(QStringLiteral("update_project p-held"))
            < sent.indexOf(QStringLiteral("update_project f-empty")));
    QVERIFY(sent.indexOf(QStringLiteral("update_project f-empty"))
            < sent.indexOf(QStringLiteral("update_context c-used")));

    // and objects that still hold active ones go back active; the rest as removed
    QCOMPARE(m_server->object(Login, QStringLiteral("p-held")).fields.value(QStringLiteral("STATE")),
             QStringLiteral("0"));
    QCOMPARE(m_server->object(Login, QStringLiteral("c-used")).fields.value(QStringLiteral("STATE")),
             QStringLiteral("0"));
    QCOMPARE(m_server->object(Login, QStringLiteral("p-empty")).fields.value(QStringLiteral("STATE")),
             QStringLiteral("1"));
    QCOMPARE(m_server->object(Login, QStringLiteral("f-empty")).fields.value(QStringLiteral("STATE")),
             QStringLiteral("1"));
    QCOMPARE(m_server->object(Login, QStringLiteral("c-unused")).fields.value(QStringLiteral("STATE")),
             QStringLiteral("1"));
    QCOMPARE(m_server->object(Login, QStringLiteral("t-done")).fields.value(QStringLiteral("STATE")),
             QStringLiteral("2"));
    QCOMPARE(m_server->object(Login, QStringLiteral("t-edit")).fields.value(QStringLiteral("NAME")),
             QStringLiteral("Edited"));
    QCOMPARE(row(QStringLiteral("project"), QStringLiteral("p-held")).value(QStringLiteral("state")).toInt(), 0);
    QCOMPARE(row(QStringLiteral("project"), QStringLiteral("f-full")).value(QStringLiteral("state")).toInt(), 0);
    const QString unsent = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM task WHERE synced = 0) + (SELECT COUNT(*) FROM project "
        "WHERE synced = 0) + (SELECT COUNT(*) FROM context WHERE synced = 0)");
    QCOMPARE(count(unsent), 2); // that folder, and the task removed before it was ever sent
    QCOMPARE(syncValue(QStringLiteral("LastClientRevision")).toInt(), m_server->revision(Login));

    m_server->clearCalls();
    QVERIFY(runSync());
    QCOMPARE(m_server->calls().size(), 2);
    QCOMPARE(m_server->object(Login, QStringLiteral("f-full")).fields.value(QStringLiteral("STATE")),
             QStringLiteral("0"));
    QCOMPARE(count(unsent), 1);
    QCOMPARE(m_started->count(), 3);
}

void TestSyncHandler::editDuringUploadStaysUnsent_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("edited");
    QTest::addColumn<bool>("sentInTheSameRun");

    QTest::newRow("task renamed") << QStringLiteral("task") << QStringLiteral("name = 'Edited'")
                                  << QStringLiteral("NAME") << QStringLiteral("Edited") << false;
    // (a completed task has a later stage of its own)
    QTest::newRow("task completed") << QStringLiteral("task") << QStringLiteral("state = 2") << QStringLiteral("STATE")
                                    << QStringLiteral("2") << true;
    QTest::newRow("context renamed") << QStringLiteral("context") << QStringLiteral("name = 'Edited'")
                                     << QStringLiteral("NAME") << QStringLiteral("Edited") << false;
}

void TestSyncHandler::editDuringUploadStaysUnsent()
{
    QFETCH(QString, table);
    QFETCH(QString, edit);
    QFETCH(QString, field);
    QFETCH(QString, edited);
    QFETCH(bool, sentInTheSameRun);

    // GIVEN an object never sent, changed in this very second
    if (table == QStringLiteral("task"))
        insertTask(QStringLiteral("o"), QStringLiteral("Before"), Now, false, true);
    else
        insert(
            QStringLiteral("context"),
            TestRecord().set("id", "o").set("name", "Before").set("timestamp", Now).set("synced", 0).set("local", 1));
    // and the user editing it again, in the same second, while it is on its way
    const QString method = QStringLiteral("create_") + table;
    connect(m_server.get(), &SyncServerStandIn::callReceived, this, [&](const SyncServerStandIn::Call &call) {
        if (call.method == method)
            QVERIFY(QSqlQuery(m_seed).exec(QStringLiteral("UPDATE %1 SET %2 WHERE id = 'o'").arg(table, edit)));
    });

    // WHEN the server accepts what was sent
    QVERIFY(runSync());

    // THEN the edit is kept, and is still unsent unless a later stage of the run took it
    QCOMPARE(m_server->object(Login, QStringLiteral("o")).fields.value(QStringLiteral("NAME")),
             QStringLiteral("Before"));
    QCOMPARE(m_server->object(Login, QStringLiteral("o")).fields.value(field) == edited, sentInTheSameRun);
    QCOMPARE(row(table, QStringLiteral("o")).value(QStringLiteral("synced")).toBool(), sentInTheSameRun);
    QCOMPARE(m_serverError->count(), 0);

    // and the next run sends it, as a change of the object the server now holds
    disconnect(m_server.get(), &SyncServerStandIn::callReceived, this, nullptr);
    m_server->clearCalls();
    QVERIFY(runSync());
    QCOMPARE(m_serverError->count(), 0);
    QCOMPARE(row(table, QStringLiteral("o")).value(QStringLiteral("synced")).toBool(), true);
    QCOMPARE(row(table, QStringLiteral("o")).value(QStringLiteral("local")).toBool(), false);
    QCOMPARE(m_server->object(Login, QStringLiteral("o")).fields.value(field), edited);
    if (!sentInTheSameRun)
        QCOMPARE(m_server->lastCall().method, QStringLiteral("update_") + table);
}

void TestSyncHandler::restoredObjectKeepsAnEditMadeDuringTheUpload()
{
    // GIVEN a project the server knows, removed here while it still holds an active task
    m_server->putObject(Login, QStringLiteral("project"),
                        TestRecord().set("ID", "p").set("NAME", "Plan").set("FOLDER", "0").set("STATE", "0"));
    m_server->putObject(Login, QStringLiteral("task"),
                        TestRecord().set("ID", "t").set("NAME", "Step").set("PARENT", "p").set("STATE", "0"));
    QVERIFY(runSync());
    QVERIFY(QSqlQuery(m_seed).exec(QStringLiteral("UPDATE project SET state = 1, synced = 0 WHERE id = 'p'")));
    QVERIFY(QSqlQuery(m_seed).exec(QStringLiteral("UPDATE task SET name = 'Step, edited', synced = 0 WHERE id = 't'")));
    // and the user renaming the project while the task is on its way, after
    // the projects were read for the upload
    connect(m_server.get(), &SyncServerStandIn::callReceived, this, [this](const SyncServerStandIn::Call &call) {
        if (call.method == QStringLiteral("update_task"))
            QVERIFY(QSqlQuery(m_seed).exec(QStringLiteral("UPDATE project SET name = 'Plan, renamed' WHERE id = 'p'")));
    });

    // WHEN the upload restores the project because of its task
    QVERIFY(runSync());

    // THEN the rename stands, and the server receives the project active with it
    QCOMPARE(row(QStringLiteral("project"), QStringLiteral("p")).value(QStringLiteral("name")).toString(),
             QStringLiteral("Plan, renamed"));
    QCOMPARE(row(QStringLiteral("project"), QStringLiteral("p")).value(QStringLiteral("state")).toInt(), 0);
    QCOMPARE(row(QStringLiteral("project"), QStringLiteral("p")).value(QStringLiteral("synced")).toBool(), true);
    QCOMPARE(m_server->object(Login, QStringLiteral("p")).fields.value(QStringLiteral("NAME")),
             QStringLiteral("Plan, renamed"));
    QCOMPARE(m_server->object(Login, QStringLiteral("p")).fields.value(QStringLiteral("STATE")), QStringLiteral("0"));
    QVERIFY(idsOf(*m_projects).contains(QStringLiteral("p")));
}

void TestSyncHandler::revivedAncestorIsSentAndReported()
{
    // GIVEN a folder, a project with a task, and a context with a child, all
    // removed here and sent so
    m_server->putObject(Login, QStringLiteral("project"),
                        TestRecord().set("ID", "f").set("NAME", "Folder").set("FOLDER", "1").set("STATE", "0"));
    m_server->putObject(
        Login, QStringLiteral("project"),
        TestRecord().set("ID", "p").set("NAME", "Project").set("FOLDER", "0").set("PARENT", "f").set("STATE", "0"));
    m_server->putObject(Login, QStringLiteral("task"),
                        TestRecord().set("ID", "t").set("NAME", "Task").set("PARENT", "p").set("STATE", "0"));
    m_server->putObject(Login, QStringLiteral("context"),
                        TestRecord().set("ID", "c").set("NAME", "Context").set("STATE", "0"));
    m_server->putObject(Login, QStringLiteral("context"),
                        TestRecord().set("ID", "c-child").set("NAME", "Child").set("PARENT", "c").set("STATE", "0"));
    QVERIFY(runSync());
    QVERIFY(QSqlQuery(m_seed).exec(QStringLiteral("UPDATE project SET state = 1, synced = 0 WHERE id IN ('f', 'p')")));
    QVERIFY(QSqlQuery(m_seed).exec(QStringLiteral("UPDATE task SET state = 1, synced = 0 WHERE id = 't'")));
    QVERIFY(QSqlQuery(m_seed).exec(
        QStringLiteral("UPDATE context SET state = 1, synced = 0 WHERE id IN ('c', 'c-child')")));
    QVERIFY(runSync());
    QCOMPARE(m_server->object(Login, QStringLiteral("p")).fields.value(QStringLiteral("STATE")), QStringLiteral("1"));
    QCOMPARE(m_server->object(Login, QStringLiteral("c")).fields.value(QStringLiteral("STATE")), QStringLiteral("1"));
    m_projects->clear();
    m_contexts->clear();

    // WHEN another device brings the task and the child context back, unaware of the removals above them
    const QString later = QString::number(Now + 50);
    m_server->putObject(
        Login, QStringLiteral("task"),
        TestRecord().set("ID", "t").set("NAME", "Task").set("PARENT", "p").set("STATE", "0").set("TIMESTAMP", later));
    m_server->putObject(Login, QStringLiteral("context"),
                        TestRecord()
                            .set("ID", "c-child")
                            .set("NAME", "Child")
                            .set("PARENT", "c")
                            .set("STATE", "0")
                            .set("TIMESTAMP", later));
    QVERIFY(runSync());

    // THEN the ancestors come back here, go back to the server active, and the screens are told
    for (const QString &id : {QStringLiteral("f"), QStringLiteral("p")}) {
        QCOMPARE(row(QStringLiteral("project"), id).value(QStringLiteral("state")).toInt(), 0);
        QCOMPARE(row(QStringLiteral("project"), id).value(QStringLiteral("synced")).toBool(), true);
        QCOMPARE(m_server->object(Login, id).fields.value(QStringLiteral("STATE")), QStringLiteral("0"));
        QVERIFY2(idsOf(*m_projects).contains(id), qPrintable(id));
    }
    QCOMPARE(row(QStringLiteral("context"), QStringLiteral("c")).value(QStringLiteral("state")).toInt(), 0);
    QCOMPARE(m_server->object(Login, QStringLiteral("c")).fields.value(QStringLiteral("STATE")), QStringLiteral("0"));
    QVERIFY(idsOf(*m_contexts).contains(QStringLiteral("c")));
    QCOMPARE(count(QStringLiteral(
                 "SELECT (SELECT COUNT(*) FROM project WHERE synced = 0) + (SELECT COUNT(*) FROM context WHERE "
                 "synced = 0)")),
             0);

    // and when the upload fails, the screens still learn of the revival
    QVERIFY(QSqlQuery(m_seed).exec(QStringLiteral("UPDATE project SET state = 1 WHERE id = 'p'")));
    QVERIFY(QSqlQuery(m_seed).exec(QStringLiteral("UPDATE task SET state = 1 WHERE id = 't'")));
    m_server->putObject(Login, QStringLiteral("task"),
                        TestRecord()
                            .set("ID", "t")
                            .set("NAME", "Task")
                            .set("PARENT", "p")
                            .set("STATE", "0")
                            .set("TIMESTAMP", QString::number(Now + 60)));
    // (Qt sends a request once more when its connection drops: drop both)
    m_server->dropNext(QStringLiteral("update_project"));
    m_server->dropNext(QStringLiteral("update_project"));
    m_projects->clear();
    QVERIFY(runSync());
    QCOMPARE(m_networkError->count(), 1);
    QCOMPARE(row(QStringLiteral("project"), QStringLiteral("p")).value(QStringLiteral("state")).toInt(), 0);
    QCOMPARE(row(QStringLiteral("project"), QStringLiteral("p")).value(QStringLiteral("synced")).toBool(), false);
    QVERIFY(idsOf(*m_projects).contains(QStringLiteral("p")));
}

void TestSyncHandler::serverRecordKeepsToTheColumns()
{
    // GIVEN a server record with a field of no column and the store's own bookkeeping
    m_server->putObject(Login, QStringLiteral("task"),
                        TestRecord()
                            .set("ID", "t-odd")
                            .set("NAME", "Odd")
                            .set("PARENT", Inbox)
                            .set("STATE", "0")
                            .set("TIMESTAMP", QString::number(Now - 50))
                            .set("COLOUR", "red")
                            .set("SYNCED", "0")
                            .set("LOCAL", "1"));
    // and one without an ID
    m_server->putObject(Login, QStringLiteral("task"), TestRecord().set("NAME", "Nameless").set("PARENT", Inbox));

    // WHEN they are applied, THEN the first is stored as synced, the second
    // skipped, and nothing goes back
    QVERIFY(runSync());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM task")), 1);
    const QVariantMap stored = row(QStringLiteral("task"), QStringLiteral("t-odd"));
    QCOMPARE(stored.value(QStringLiteral("name")).toString(), QStringLiteral("Odd"));
    QCOMPARE(stored.value(QStringLiteral("synced")).toBool(), true);
    QCOMPARE(stored.value(QStringLiteral("local")).toBool(), false);
    QCOMPARE(stored.value(QStringLiteral("timestamp")).toUInt(), Now - 50);
    QCOMPARE(m_server->calls().size(), 1);
    QCOMPARE(m_serverError->count() + m_networkError->count(), 0);
}

void TestSyncHandler::parentCycleFromServerEndsTheRun()
{
    // GIVEN two folders the server files into each other, and a task below them
    m_server->putObject(Login, QStringLiteral("project"),
                        TestRecord().set("ID", "f-a").set("NAME", "A").set("FOLDER", "1").set("PARENT", "f-b"));
    m_server->putObject(Login, QStringLiteral("project"),
                        TestRecord().set("ID", "f-b").set("NAME", "B").set("FOLDER", "1").set("PARENT", "f-a"));
    m_server->putObject(Login, QStringLiteral("project"),
                        TestRecord().set("ID", "p").set("NAME", "P").set("FOLDER", "0").set("PARENT", "f-a"));
    insertTask(QStringLiteral("t"), QStringLiteral("Local"), Now, false, true, 0, QStringLiteral("p"));

    // WHEN the engine runs twice, THEN both runs end and everything is stored
    QVERIFY(runSync());
    QVERIFY(runSync());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM project WHERE synced = 1")), 3);
    QCOMPARE(row(QStringLiteral("task"), QStringLiteral("t")).value(QStringLiteral("synced")).toBool(), true);
}

void TestSyncHandler::predefinedObject_data()
{
    QTest::addColumn<bool>("localPresent");
    QTest::newRow("local folder present: re-keyed") << true;
    QTest::newRow("local folder gone: an ordinary folder") << false;
}

void TestSyncHandler::predefinedObject()
{
    QFETCH(bool, localPresent);

    // GIVEN the predefined folder 1 recorded under a local ID
    {
        QSettings ini(dataFile(QStringLiteral("predefined_objects.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("1"), QStringLiteral("local-f1"));
        ini.setValue(QStringLiteral("predefined_ids"), QStringLiteral(",local-f1,local-c300"));
    }
    if (localPresent) {
        insert(QStringLiteral("project"),
               TestRecord()
                   .set("id", "local-f1")
                   .set("name", "Travail")
                   .set("folder", 1)
                   .set("timestamp", Now - 100)
                   .set("synced", 0)
                   .set("local", 1));
        insert(QStringLiteral("project"),
               TestRecord()
                   .set("id", "p")
                   .set("name", "Inside")
                   .set("folder", 0)
                   .set("parent", "local-f1")
                   .set("timestamp", Now - 100)
                   .set("synced", 0)
                   .set("local", 1));
    }
    // and the server's folder 1 under its own ID
    m_server->putObject(Login, QStringLiteral("project"),
                        TestRecord()
                            .set("ID", "server-f1")
                            .set("NAME", "Work")
                            .set("FOLDER", "1")
                            .set("PREDEFINED", "1")
                            .set("TIMESTAMP", QString::number(Now - 200)));

    // WHEN the engine runs
    QVERIFY(runSync());

    QSettings ini(dataFile(QStringLiteral("predefined_objects.ini")), QSettings::IniFormat);
    const QVariantMap folder = row(QStringLiteral("project"), QStringLiteral("server-f1"));
    QVERIFY(!folder.isEmpty());
    QVERIFY(row(QStringLiteral("project"), QStringLiteral("local-f1")).isEmpty());
    if (localPresent) {
        // THEN the local folder takes the server's ID, keeps its name, and goes back
        QCOMPARE(folder.value(QStringLiteral("name")).toString(), QStringLiteral("Travail"));
        QCOMPARE(row(QStringLiteral("project"), QStringLiteral("p")).value(QStringLiteral("parent")).toString(),
                 QStringLiteral("server-f1"));
        QCOMPARE(m_server->object(Login, QStringLiteral("server-f1")).fields.value(QStringLiteral("NAME")),
                 QStringLiteral("Travail"));
        QCOMPARE(m_server->object(Login, QStringLiteral("p")).fields.value(QStringLiteral("PARENT")),
                 QStringLiteral("server-f1"));
        QCOMPARE(ini.value(QStringLiteral("1")).toString(), QStringLiteral("server-f1"));
        QCOMPARE(ini.value(QStringLiteral("predefined_ids")).toString(), QStringLiteral(",server-f1,local-c300"));
        QCOMPARE(m_cacheReload->count(), 1);
    } else {
        // THEN the server's folder is simply stored
        QCOMPARE(folder.value(QStringLiteral("name")).toString(), QStringLiteral("Work"));
        QCOMPARE(folder.value(QStringLiteral("synced")).toBool(), true);
        QCOMPARE(m_cacheReload->count(), 0);
        QCOMPARE(m_server->calls().size(), 1);
    }
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM project WHERE synced = 0")), 0);
}

void TestSyncHandler::repeatingTaskWithoutDueStopsRepeating()
{
    // GIVEN a daily task from the server without a due date
    m_server->putObject(Login, QStringLiteral("task"),
                        TestRecord()
                            .set("ID", "t-server")
                            .set("NAME", "Daily")
                            .set("PARENT", Inbox)
                            .set("STATE", "0")
                            .set("PERIOD", "d;1")
                            .set("TIMESTAMP", QString::number(Now - 100)));
    // and one whose local copy is newer and has a due date the server's lacks
    const uint due = Now + 86400;
    insert(QStringLiteral("task"),
           TestRecord()
               .set("id", "t-local")
               .set("name", "Mine")
               .set("parent", Inbox)
               .set("period", "d;1")
               .set("due", due)
               .set("timestamp", QString::number(Now - 10))
               .set("synced", 0)
               .set("local", 0));
    m_server->putObject(Login, QStringLiteral("task"),
                        TestRecord()
                            .set("ID", "t-local")
                            .set("NAME", "Theirs")
                            .set("PARENT", Inbox)
                            .set("STATE", "0")
                            .set("PERIOD", "d;1")
                            .set("TIMESTAMP", QString::number(Now - 500)));

    // WHEN the engine runs
    QVERIFY(runSync());

    // THEN the server's task stops repeating, on both sides
    QCOMPARE(row(QStringLiteral("task"), QStringLiteral("t-server")).value(QStringLiteral("period")).toString(),
             QString());
    QCOMPARE(row(QStringLiteral("task"), QStringLiteral("t-server")).value(QStringLiteral("synced")).toBool(), true);
    QCOMPARE(m_server->object(Login, QStringLiteral("t-server")).fields.value(QStringLiteral("PERIOD")), QString());
    // and the newer local copy keeps its repetition and goes to the server
    QCOMPARE(row(QStringLiteral("task"), QStringLiteral("t-local")).value(QStringLiteral("period")).toString(),
             QStringLiteral("d;1"));
    QCOMPARE(m_server->object(Login, QStringLiteral("t-local")).fields.value(QStringLiteral("PERIOD")),
             QStringLiteral("d;1"));
    QCOMPARE(m_server->object(Login, QStringLiteral("t-local")).fields.value(QStringLiteral("NAME")),
             QStringLiteral("Mine"));
}

void TestSyncHandler::finishedTasksLoseTheirReminders()
{
    // GIVEN reminder types kept for four tasks
    RepeatedTaskHelper *helper = RepeatedTaskHelper::instance();
    const QStringList ids = {QStringLiteral("t-removed"), QStringLiteral("t-completed"), QStringLiteral("t-active"),
                             QStringLiteral("t-removed-there-newer-here")};
    for (const QString &id : ids)
        helper->setDueDateReminder(id, NotificationManager::Hour);
    // and the server removing, completing or keeping them
    const QStringList states = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("1")};
    for (int i = 0; i < ids.size(); ++i)
        m_server->putObject(Login, QStringLiteral("task"),
                            TestRecord()
                                .set("ID", ids.at(i))
                                .set("NAME", ids.at(i))
                                .set("PARENT", Inbox)
                                .set("STATE", states.at(i))
                                .set("TIMESTAMP", QString::number(Now - 100)));
    insertTask(ids.last(), QStringLiteral("Still active here"), Now - 10, false, false);

    // WHEN the engine runs
    QVERIFY(runSync());

    // THEN only the task removed for good loses its reminder types
    QVERIFY(helper->getDueDateReminders(QStringLiteral("t-removed")).isEmpty());
    QCOMPARE(helper->getDueDateReminders(QStringLiteral("t-completed")).size(), 1);
    QCOMPARE(helper->getDueDateReminders(QStringLiteral("t-active")).size(), 1);
    QCOMPARE(helper->getDueDateReminders(ids.last()).size(), 1);
    QCOMPARE(row(QStringLiteral("task"), ids.last()).value(QStringLiteral("state")).toInt(), 0);
}

void TestSyncHandler::serverChangeDuringUploadRestartsTheRun()
{
    // GIVEN two tasks to send, and another device changing the account as the first arrives
    insertTask(QStringLiteral("a"), QStringLiteral("A"), Now - 20, false, true);
    insertTask(QStringLiteral("b"), QStringLiteral("B"), Now - 10, false, true);
    m_server->setRevisionCheck(true);
    connect(m_server.get(), &SyncServerStandIn::callReceived, this, [this](const SyncServerStandIn::Call &call) {
        if (call.field(QStringLiteral("ID")) == QStringLiteral("a") && m_server->revision(Login) == 0)
            m_server->putObject(Login, QStringLiteral("task"),
                                serverTask(QStringLiteral("elsewhere"), QStringLiteral("From elsewhere"), Now - 5));
    });

    // WHEN the engine runs, THEN the outdated requests are refused, and the
    // new run fetches the change and sends both
    QVERIFY(runSync());
    QCOMPARE(m_started->count(), 2);
    QCOMPARE(m_finished->count(), 1);
    QCOMPARE(row(QStringLiteral("task"), QStringLiteral("elsewhere")).value(QStringLiteral("synced")).toBool(), true);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM task WHERE synced = 1")), 3);
    QCOMPARE(m_server->object(Login, QStringLiteral("a")).fields.value(QStringLiteral("NAME")), QStringLiteral("A"));
    QCOMPARE(m_server->object(Login, QStringLiteral("b")).fields.value(QStringLiteral("NAME")), QStringLiteral("B"));
    QCOMPARE(syncValue(QStringLiteral("LastClientRevision")).toInt(), m_server->revision(Login));
}

void TestSyncHandler::restartRequestsAreBounded()
{
    // GIVEN a server that always asks for a new run
    insertTask(QStringLiteral("t"), QStringLiteral("Task"), Now, false, true);
    m_server->alwaysFailWithStatus(QStringLiteral("create_task"), SyncServerStandIn::RevisionOutdated,
                                   QStringLiteral("Outdated"));

    // WHEN the engine runs, THEN the restarts stop and the run ends once
    QVERIFY(runSync());
    QCOMPARE(m_started->count(), SyncHandler::MaximumRestarts + 1);
    QCOMPARE(m_finished->count(), 1);
    QCOMPARE(intsOf(*m_progress).count(100), 1);
    QCOMPARE(row(QStringLiteral("task"), QStringLiteral("t")).value(QStringLiteral("synced")).toBool(), false);
    QVERIFY(!m_engine->isActive());

    // and once the server accepts again, the next run sends the task
    m_server->clearFailures();
    m_started->clear();
    QVERIFY(runSync());
    QCOMPARE(m_started->count(), 1);
    QCOMPARE(row(QStringLiteral("task"), QStringLiteral("t")).value(QStringLiteral("synced")).toBool(), true);
}

void TestSyncHandler::restartWithoutCredentialsStillEnds()
{
    // GIVEN a run the server asks to restart, during which the user logs out
    insertTask(QStringLiteral("t"), QStringLiteral("Task"), Now, false, true);
    m_server->failNextWithStatus(QStringLiteral("create_task"), SyncServerStandIn::RevisionOutdated,
                                 QStringLiteral("Outdated"));
    connect(m_engine.get(), &SyncHandler::progressChanged, this, [](int percentage) {
        if (percentage == 92)
            Settings::instance()->unsetClientLogin();
    });

    // WHEN the restart cannot begin, THEN the interrupted run still ends
    const bool ended = runSync();
    Settings::instance()->setClientLogin(Login);
    QVERIFY(ended);
    QCOMPARE(m_started->count(), 1);
    QCOMPARE(m_finished->count(), 1);
    QVERIFY(!m_engine->isActive());
}

void TestSyncHandler::proxyCredentials_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("authorized");

    QTest::newRow("user name and password given") << "both" << true;
    QTest::newRow("only a user name") << "user" << false;
    QTest::newRow("nothing given") << "none" << false;
    QTest::newRow("no control server") << "unreachable" << false;
}

void TestSyncHandler::proxyCredentials()
{
    QFETCH(QString, answer);
    QFETCH(bool, authorized);

    // GIVEN a proxy that asks for credentials in front of the sync server. Qt
    // never sends loopback requests through a proxy, so the address is a
    // reserved name that the proxy is asked to tunnel to (and never does).
    m_server->requireProxyCredentials(QStringLiteral("proxy-user"), QStringLiteral("proxy pass"));
    const ScopedProxy viaStandIn(m_server->url());
    Settings::instance()->setSyncServerAddress(QStringLiteral("https://sync.brenik.example"));

    // and the control server's "proxy" service, which asks the user
    QStringList asked;
    JsonRpcServer control;
    if (answer != QStringLiteral("unreachable")) {
        auto *service = new ProxyService;
        service->setCredentialsPrompt([&asked, &answer](const QString &proxyName) {
            asked << proxyName;
            QJsonObject credentials;
            if (answer != QStringLiteral("none"))
                credentials.insert(QStringLiteral("username"), QStringLiteral("proxy-user"));
            if (answer == QStringLiteral("both"))
                credentials.insert(QStringLiteral("password"), QStringLiteral("proxy pass"));
            return credentials;
        });
        QVERIFY(control.addService(service));
        QVERIFY(control.listen(LocalSocketPath::controlServerPath()));
    }

    // WHEN the engine runs
    QVERIFY(runSync());

    // THEN the proxy saw the credentials only when the user gave both
    QCOMPARE(m_server->sawProxyCredentials(QStringLiteral("proxy-user"), QStringLiteral("proxy pass")), authorized);
    QVERIFY(m_server->proxyChallenges() >= 1);
    if (answer != QStringLiteral("unreachable")) {
        QVERIFY(!asked.isEmpty());
        QCOMPARE(asked.first(), QStringLiteral("127.0.0.1:%1").arg(m_server->port()));
    }
    // the tunnel is never opened: the run ends with a network error
    QCOMPARE(m_networkError->count(), 1);
    QCOMPARE(m_finished->count(), 1);
}

void TestSyncHandler::startRefusedWhileRunningOrWithoutCredentials()
{
    // a second start during a run changes nothing
    m_server->delayNext(QStringLiteral("get_changes_ex"), 200);
    QVERIFY(m_engine->start());
    QVERIFY(!m_engine->start());
    QVERIFY(m_finished->wait(10000));
    QCOMPARE(m_started->count(), 1);
    QCOMPARE(m_server->calls().size(), 1);

    // without a login no run begins, and none is announced
    Settings::instance()->unsetClientLogin();
    QVERIFY(!m_engine->start());
    Settings::instance()->setClientLogin(Login);
    QCOMPARE(m_started->count(), 1);
    QCOMPARE(m_server->calls().size(), 1);

    // a logout cleared "sync.ini": the next run asks from revision 0 again
    m_server->putObject(Login, QStringLiteral("task"), serverTask(QStringLiteral("t"), QStringLiteral("Task"), Now));
    QVERIFY(runSync());
    QCOMPARE(m_server->lastCall().field(QStringLiteral("REVISION")), QStringLiteral("0"));
    QVERIFY(runSync());
    QCOMPARE(m_server->lastCall().field(QStringLiteral("REVISION")), QString::number(m_server->revision(Login)));
    clearIni(QStringLiteral("sync.ini"));
    QVERIFY(runSync());
    QCOMPARE(m_server->lastCall().field(QStringLiteral("REVISION")), QStringLiteral("0"));
}

void TestSyncHandler::stopWhileWaitingForChanges()
{
    QVERIFY(!m_engine->stop());
    QCOMPARE(m_finished->count(), 0);

    // GIVEN a run waiting for the server's changes
    m_server->putObject(Login, QStringLiteral("task"), serverTask(QStringLiteral("t"), QStringLiteral("Task"), Now));
    m_server->delayNext(QStringLiteral("get_changes_ex"), 100);
    m_server->delayNext(QStringLiteral("get_changes_ex"), 300);
    QVERIFY(m_engine->start());

    // WHEN it is stopped, THEN it has ended before stop() returns
    QVERIFY(m_engine->stop());
    QCOMPARE(m_finished->count(), 1);
    QVERIFY(!m_engine->isActive());

    // and its answer is never applied: only the next run's is
    QVERIFY(runSync());
    QCOMPARE(m_started->count(), 2);
    QCOMPARE(intsOf(*m_progress).count(10), 1);
    QCOMPARE(idsOf(*m_tasks), QStringList{QStringLiteral("t")});
    QCOMPARE(row(QStringLiteral("task"), QStringLiteral("t")).value(QStringLiteral("synced")).toBool(), true);
}

void TestSyncHandler::stopDuringUpload()
{
    // GIVEN two tasks to send, and a stop while the engine waits for the second answer
    insertTask(QStringLiteral("a"), QStringLiteral("A"), Now - 20, false, true);
    insertTask(QStringLiteral("b"), QStringLiteral("B"), Now - 10, false, true);
    m_server->delayNext(QStringLiteral("create_task"), 200, 1);
    bool stopped = false;
    connect(m_server.get(), &SyncServerStandIn::callReceived, this, [&](const SyncServerStandIn::Call &call) {
        if (call.method == QStringLiteral("create_task") && call.field(QStringLiteral("ID")) == QStringLiteral("b"))
            stopped = m_engine->stop();
    });

    // WHEN the engine runs
    QVERIFY(runSync());

    // THEN the run ends once, there and then, and writes nothing more
    QVERIFY(stopped);
    QCOMPARE(m_finished->count(), 1);
    QCOMPARE(m_started->count(), 1);
    QCOMPARE(intsOf(*m_progress), (QList<int>{10, 60, 64, 68, 72}));
    QCOMPARE(m_tasks->count(), 0);
    QCOMPARE(row(QStringLiteral("task"), QStringLiteral("a")).value(QStringLiteral("synced")).toBool(), true);
    QCOMPARE(row(QStringLiteral("task"), QStringLiteral("b")).value(QStringLiteral("synced")).toBool(), false);
    QCOMPARE(syncValue(QStringLiteral("LastClientRevision")).toInt(), 1);
    QVERIFY(!m_engine->isActive());
    QTRY_COMPARE(m_server->calls().size(), 3);
    QCOMPARE(m_finished->count(), 1);
}

void TestSyncHandler::stopWithRestartPending()
{
    // GIVEN a run the server asks to restart, stopped before the new run begins
    insertTask(QStringLiteral("t"), QStringLiteral("Task"), Now, false, true);
    m_server->failNextWithStatus(QStringLiteral("create_task"), SyncServerStandIn::RevisionOutdated,
                                 QStringLiteral("Outdated"));
    bool stopped = false;
    connect(m_engine.get(), &SyncHandler::progressChanged, this, [&](int percentage) {
        if (percentage == 92)
            QTimer::singleShot(0, this, [&] { stopped = m_engine->stop(); });
    });

    // WHEN it runs, THEN it ends with the stop, and no new run follows
    QVERIFY(runSync());
    QVERIFY(stopped);
    QCOMPARE(m_finished->count(), 1);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(m_started->count(), 1);
    QVERIFY(!m_engine->isActive());
}

void TestSyncHandler::stopWhileReadingCredentials()
{
    // GIVEN two contexts to send, and a stop that arrives while the engine
    // reads the credentials for the second (the credential store waits in a
    // nested event loop)
    for (const QString &id : {QStringLiteral("c-1"), QStringLiteral("c-2")})
        insert(QStringLiteral("context"),
               TestRecord().set("id", id).set("name", id).set("timestamp", Now).set("synced", 0).set("local", 1));
    const QString digest = ApiHandler::passwordDigest(Password);
    int reads = 0;
    bool stopped = false;
    m_engine->setCredentialSource([&]() -> SyncHandler::Credentials {
        // The start, the first context, then the second.
        if (++reads == 3) {
            QEventLoop wait;
            QTimer::singleShot(0, &wait, [&] {
                stopped = m_engine->stop();
                wait.quit();
            });
            wait.exec();
        }
        return {Login, digest};
    });

    // WHEN the engine runs
    QVERIFY(runSync());

    // THEN the run ends there, without touching the records the stop released
    QVERIFY(stopped);
    QCOMPARE(reads, 3);
    QCOMPARE(m_finished->count(), 1);
    QCOMPARE(m_started->count(), 1);
    QVERIFY(!m_engine->isActive());
    QStringList sent;
    for (const SyncServerStandIn::Call &call : m_server->calls())
        sent << call.method;
    QCOMPARE(sent, (QStringList{QStringLiteral("get_changes_ex"), QStringLiteral("create_context")}));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM context WHERE synced = 0")), 1);
}

void TestSyncHandler::silentServerEndsTheRun_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QList<int>>("progress");

    QTest::newRow("no answer to the change list") << QStringLiteral("get_changes_ex") << QList<int>{};
    QTest::newRow("no answer during the upload")
        << QStringLiteral("create_task") << QList<int>{10, 60, 64, 68, 72, 76, 80, 84, 88, 92, 100};
}

void TestSyncHandler::silentServerEndsTheRun()
{
    QFETCH(QString, method);
    QFETCH(QList<int>, progress);

    // GIVEN a server that takes a request and never answers it
    insertTask(QStringLiteral("t"), QStringLiteral("Task"), Now, false, true);
    m_server->neverAnswerNext(method);
    m_engine->setRequestIdleTimeout(300);

    // WHEN the engine runs, THEN the silent request fails as a network error
    // and the run ends
    QVERIFY(runSync());
    QCOMPARE(m_networkError->count(), 1);
    QCOMPARE(m_serverError->count(), 0);
    QCOMPARE(m_finished->count(), 1);
    QCOMPARE(intsOf(*m_progress), progress);
    QVERIFY(!m_engine->isActive());
    QCOMPARE(row(QStringLiteral("task"), QStringLiteral("t")).value(QStringLiteral("synced")).toBool(), false);

    // and the next run goes through
    QVERIFY(runSync());
    QCOMPARE(row(QStringLiteral("task"), QStringLiteral("t")).value(QStringLiteral("synced")).toBool(), true);
}

void TestSyncHandler::timeDifferenceOnlyFromAnswersWithTime()
{
    m_server->setServerTime(Now + 100);
    QVERIFY(runSync());
    QCOMPARE(m_engine->timeDifference(), 100);

    // an answer without the server's clock leaves the difference alone
    QByteArray noTime = SyncServerStandIn::successAnswer(Now, QStringLiteral("revision"), QStringLiteral("0"));
    noTime.replace("<time>" + QByteArray::number(Now) + "</time>", "");
    m_server->answerNextWith(QStringLiteral("get_changes_ex"), noTime);
    QVERIFY(runSync());
    QCOMPARE(m_engine->timeDifference(), 100);

    // and a refused call does too
    m_server->setServerTime(Now - 30);
    m_server->failNextWithStatus(QStringLiteral("get_changes_ex"), 300, QStringLiteral("Busy"));
    QVERIFY(runSync());
    QCOMPARE(m_engine->timeDifference(), 100);
    QCOMPARE(m_serverError->count(), 1);
    QVERIFY(runSync());
    QCOMPARE(m_engine->timeDifference(), -30);
}

void TestSyncHandler::accountCalls()
{
    const QString digest = ApiHandler::passwordDigest(Password);
    QVERIFY(m_engine->checkLogin(Login, digest));

    QVERIFY(!m_engine->checkLogin(Login, ApiHandler::passwordDigest(QStringLiteral("wrong"))));
    QCOMPARE(m_serverError->count(), 1);
    QCOMPARE(m_serverError->first().at(0).toInt(), int(SyncServerStandIn::WrongPassword));

    QVERIFY(m_engine->registerUser(QStringLiteral("new@example.com"), digest));
    QCOMPARE(m_server->passwordDigest(QStringLiteral("new@example.com")), digest);
    QVERIFY(m_engine->resetPassword(Login));
    QVERIFY(m_server->resetRequested(Login));

    // an empty argument sends nothing and reports nothing
    const int calls = m_server->calls().size();
    QVERIFY(!m_engine->resetPassword(QString()));
    QVERIFY(!m_engine->checkLogin(Login, QString()));
    QCOMPARE(m_server->calls().size(), calls);
    QCOMPARE(m_serverError->count(), 1);

    // an unreachable server is a network error
    m_server->dropNext(QStringLiteral("check_login"));
    m_server->dropNext(QStringLiteral("check_login"));
    QVERIFY(!m_engine->checkLogin(Login, digest));
    QCOMPARE(m_networkError->count(), 1);
}

void TestSyncHandler::passwordChangeUsesTheCurrentDigest()
{
    // GIVEN a run made with the first password
    QVERIFY(runSync());

    // WHEN the password changed elsewhere meanwhile and the settings hold the new digest
    const QString second = ApiHandler::passwordDigest(QStringLiteral("second"));
    m_server->addAccount(Login, second);
    QVERIFY(Settings::instance()->setClientPassword(second));

    // THEN a change of password signs in with the current digest
    const bool changed = m_engine->changePassword(Login, QStringLiteral("second"), QStringLiteral("third"));
    QVERIFY(Settings::instance()->setClientPassword(ApiHandler::passwordDigest(Password)));
    QVERIFY(changed);
    QCOMPARE(m_server->lastCall().field(QStringLiteral("PASS"), true), second);
    QCOMPARE(m_server->passwordDigest(Login), ApiHandler::passwordDigest(QStringLiteral("third")));
}

QTEST_GUILESS_MAIN(TestSyncHandler)
#include "tst_synchandler.moc"
