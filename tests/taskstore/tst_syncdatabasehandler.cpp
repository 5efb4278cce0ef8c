#include "databasecore.h"
#include "databasehandler.h"
#include "datastorage.h"
#include "predefineddatahelper.h"
#include "seedconnection.h"
#include "storetestdata.h"
#include "syncdatabasehandler.h"
#include "testsupport.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using namespace StoreTestData;

constexpr uint Server = 1500;
const QString Inbox = PredefinedDataHelper::DefaultZelvoBoxId;

} // namespace

// GIVEN rows written straight into a template copy, WHEN the sync engine's
// store lists, tests and writes them, THEN the database holds exactly what the
// engine and the server agreed on.
class TestSyncDatabaseHandler : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ObjectRecords::registerMetaTypes(); }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_path = TestSupport::copyTemplateDatabase(m_dir->path());
        QVERIFY(!m_path.isEmpty());
        m_seed = SeedConnection::open(m_path);
        QVERIFY(m_seed.isOpen());
        QVERIFY(QSqlQuery(m_seed).exec(
            QStringLiteral("CREATE TABLE calendar_info (id Integer NOT NULL PRIMARY KEY AUTOINCREMENT, task_id Text "
                           "NOT NULL, synced Boolean NOT NULL DEFAULT 0, updated Boolean NOT NULL DEFAULT 0)")));
        m_sync = std::make_unique<SyncDatabaseHandler>();
        m_sync->setClock(fixedClock());
        QVERIFY(m_sync->connectDatabase(m_path));
    }

    void cleanup()
    {
        m_sync.reset();
        SeedConnection::close(m_seed);
    }

    void usesQtsDefaultConnection()
    {
        QCOMPARE(m_sync->core()->database().connectionName(), QString::fromLatin1(QSqlDatabase::defaultConnection));
    }

    void missingFileIsNotCreated()
    {
        SyncDatabaseHandler other;
        const QString missing = m_dir->filePath(QStringLiteral("missing.db"));
        QVERIFY(!other.connectDatabase(missing));
        QVERIFY(!QFile::exists(missing));
    }

    // Change lists

    void changeListsSelectExactly_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("synced");
        QTest::addColumn<bool>("local");
        QTest::addColumn<QStringList>("lists");

        const QStringList none;
        QTest::newRow("context created, not yet sent") << "context" << 0 << false << true << QStringList{"contextsToUpdate"};
        QTest::newRow("context changed after it was sent") << "context" << 0 << false << false << QStringList{"contextsToUpdate"};
        QTest::newRow("context already sent") << "context" << 0 << true << false << none;
        QTest::newRow("context removed after it was sent") << "context" << 1 << false << false << QStringList{"contextsToDelete"};
        QTest::newRow("context removed before it was sent") << "context" << 1 << false << true << none;
        QTest::newRow("folder created") << "folder" << 0 << false << true << QStringList{"foldersToUpdate"};
        QTest::newRow("folder completed and removed") << "folder" << 3 << false << false << QStringList{"foldersToUpdate"};
        QTest::newRow("folder removed after it was sent") << "folder" << 1 << false << false << QStringList{"foldersToDelete"};
        QTest::newRow("folder removed before it was sent") << "folder" << 1 << false << true << none;
        QTest::newRow("project created") << "project" << 0 << false << true << QStringList{"projectsToUpdate"};
        QTest::newRow("project created and completed") << "project" << 2 << false << true << QStringList{"projectsToUpdate"};
        QTest::newRow("project created and removed") << "project" << 1 << false << true << none;
        QTest::newRow("project completed after it was sent") << "project" << 2 << false << false << QStringList{"projectsToDeleteOrComplete"};
        QTest::newRow("project removed after it was sent") << "project" << 3 << false << false << QStringList{"projectsToDeleteOrComplete"};
        QTest::newRow("project already sent") << "project" << 0 << true << false << none;
        QTest::newRow("task created") << "task" << 0 << false << true << QStringList{"tasksToUpdate"};
        QTest::newRow("task already sent") << "task" << 0 << true << false << none;
        QTest::newRow("task created and completed") << "task" << 2 << false << true << QStringList{"tasksToDeleteOrComplete"};
        QTest::newRow("task created and removed") << "task" << 1 << false << true << none;
        QTest::newRow("task created, completed and removed") << "task" << 3 << false << true << none;
        QTest::newRow("task removed after it was sent") << "task" << 1 << false << false << QStringList{"tasksToDeleteOrComplete"};
        QTest::newRow("task completed after it was sent") << "task" << 2 << false << false << QStringList{"tasksToDeleteOrComplete"};
    }

    void changeListsSelectExactly()
    {
        QFETCH(QString, kind);
        QFETCH(int, state);
        QFETCH(bool, synced);
        QFETCH(bool, local);
        QFETCH(QStringList, lists);

        const QVariantMap flags{{"state", state}, {"synced", synced}, {"local", local}};
        if (kind == QLatin1String("context"))
            insertContext("object", QString(), flags);
        else if (kind == QLatin1String("task"))
            insertTask("object", Inbox, flags);
        else
            insertProject("object", QString(), kind == QLatin1String("folder"), flags);

        m_sync->cacheContexts();
        m_sync->cacheProjects();
        const QMap<QString, QStringList> found = allLists();
        for (auto it = found.cbegin(); it != found.cend(); ++it) {
            const QStringList expected = lists.contains(it.key()) ? QStringList{"object"} : QStringList();
            if (it.value() != expected)
                QFAIL(qPrintable(QStringLiteral("%1 holds %2").arg(it.key(), it.value().join(','))));
        }
    }

    void treeListsSendParentsFirstAndRemoveChildrenFirst()
    {
        insertContext("child", "parent", {{"synced", false}, {"local", true}});
        insertContext("parent", QString(), {{"synced", false}, {"local", true}});
        insertProject("subfolder", "folder", true, {{"state", 1}, {"local", false}});
        insertProject("folder", QString(), true, {{"state", 1}, {"local", false}});
        m_sync->cacheContexts();
        m_sync->cacheProjects();

        QCOMPARE(idsOf(m_sync->getContextsToUpdate()), (QStringList{"parent", "child"}));
        QCOMPARE(idsOf(m_sync->getFoldersToDelete()), (QStringList{"subfolder", "folder"}));

        QVERIFY(execSeed("UPDATE context SET state = 1, local = 0"));
        QCOMPARE(idsOf(m_sync->getContextsToDelete()), (QStringList{"child", "parent"}));
    }

    void cachedListsAreEmptyBeforeCaching()
    {
        insertContext("context", QString(), {});
        insertProject("project", QString(), false, {});
        QVERIFY(m_sync->getContextsToUpdate().isEmpty());
        QVERIFY(m_sync->getProjectsToUpdate().isEmpty());
        m_sync->cacheContexts();
        QCOMPARE(idsOf(m_sync->getContextsToUpdate()), QStringList{"context"});
        m_sync->clearCache();
        QVERIFY(m_sync->getContextsToUpdate().isEmpty());
    }

    // Tests of what removed objects still hold

    void activeObjectTests()
    {
        insertProject("project", QString(), false, {{"state", 1}});
        insertTask("done", "project", {{"state", 2}});
        insertProject("folder", QString(), true, {{"state", 1}});
        insertProject("inner", "folder", false, {{"state", 3}});
        insertContext("context", QString(), {{"state", 1}});
        insertTask("tagged", Inbox, {{"state", 2}, {"context", "context"}});

        const QVariantMap project{{RecordKey::Id, "project"}};
        QVERIFY(m_sync->projectHasTasks(project));
        QVERIFY(!m_sync->projectHasActiveTasks(project));
        QVERIFY(!m_sync->folderHasActiveObjects({{RecordKey::Id, "folder"}}));
        QVERIFY(m_sync->contextHasActiveObjects({{RecordKey::Id, "context"}}));
        // The ID is bound as a value, never read as SQL.
        QVERIFY(!m_sync->projectHasTasks({{RecordKey::Id, "x' OR '1'='1"}}));

        QVERIFY(execSeed("UPDATE project SET state = 2 WHERE id = 'inner'"));
        QVERIFY(m_sync->folderHasActiveObjects({{RecordKey::Id, "folder"}}));
    }

    void updateTaskParentsMovesTasksAndKeepsTheirFlags()
    {
        insertTask("sent", "old-inbox", {{"synced", true}, {"local", false}});
        insertTask("unsent", "old-inbox", {{"synced", false}});
        insertTask("elsewhere", "project", {{"synced", true}});

        QVERIFY(m_sync->updateTaskParents("no-such-parent", "new-inbox"));
        QCOMPARE(column("task", "elsewhere", "timestamp").toUInt(), Old);

        QVERIFY(m_sync->updateTaskParents("old-inbox", "new-inbox"));
        QCOMPARE(column("task", "sent", "parent").toString(), QStringLiteral("new-inbox"));
        QCOMPARE(column("task", "sent", "synced").toInt(), 1);
        QCOMPARE(column("task", "sent", "timestamp").toUInt(), Now);
        QCOMPARE(column("task", "unsent", "parent").toString(), QStringLiteral("new-inbox"));
        QCOMPARE(column("task", "unsent", "synced").toInt(), 0);
        QCOMPARE(column("task", "elsewhere", "parent").toString(), QStringLiteral("project"));
    }

    // Writing the server's changes

    void serverObjectIsCreatedSyncedWithItsOwnTime()
    {
        QVERIFY(m_sync->beginTransaction());
        QVERIFY(m_sync->createContext({{RecordKey::Id, "c1"}, {RecordKey::Name, "@home"},
                                       {RecordKey::Timestamp, Server}, {RecordKey::Sync, true}}));
        QVERIFY(m_sync->createProject({{RecordKey::Id, "p1"}, {RecordKey::Name, "Garden"},
                                       {RecordKey::Folder, false}, {RecordKey::Timestamp, Server},
                                       {RecordKey::Sync, true}}));
        QVERIFY(m_sync->createTask({{RecordKey::Id, "t1"}, {RecordKey::Name, "Dig"}, {RecordKey::Parent, "p1"},
                                    {RecordKey::Timestamp, Server}, {RecordKey::Sync, true}}));
        QVERIFY(m_sync->commitChanges());

        for (const auto &[table, id] : {std::pair("context", "c1"), {"project", "p1"}, {"task", "t1"}}) {
            QCOMPARE(column(table, id, "synced").toInt(), 1);
            QCOMPARE(column(table, id, "local").toInt(), 0);
            QCOMPARE(column(table, id, "timestamp").toUInt(), Server);
        }
    }

    void serverRecordIsFilteredToTheColumnsOfItsKind()
    {
        // Unknown keys, keys of another kind and the store's own flags.
        const QVariantMap record{{RecordKey::Id, "t1"},
                                 {RecordKey::Name, "Dig"},
                                 {RecordKey::Parent, Inbox},
                                 {RecordKey::Timestamp, Server},
                                 {RecordKey::Sync, true},
                                 {"COLOUR", "red"},
                                 {"NAME) VALUES('x');--", "evil"},
                                 {RecordKey::Folder, true},
                                 {RecordKey::Synced, false},
                                 {RecordKey::Local, true}};
        QVERIFY(m_sync->beginTransaction());
        QVERIFY(m_sync->createTask(record));
        QVERIFY(m_sync->commitChanges());
        QCOMPARE(column("task", "t1", "name").toString(), QStringLiteral("Dig"));
        QCOMPARE(column("task", "t1", "synced").toInt(), 1);
        QCOMPARE(column("task", "t1", "local").toInt(), 0);
        QCOMPARE(rowCount("task"), 1);

        // LOCAL stays the store's on an update as well.
        QVariantMap update = record;
        update.insert(RecordKey::Name, "Dig deeper");
        update.insert(RecordKey::Local, true);
        QVERIFY(m_sync->updateTask(update));
        QCOMPARE(column("task", "t1", "name").toString(), QStringLiteral("Dig deeper"));
        QCOMPARE(column("task", "t1", "local").toInt(), 0);
        QCOMPARE(record.value(RecordKey::Sync).toBool(), true); // the caller's map is untouched
    }

    void serverDatesAreStoredAsSeconds_data()
    {
        QTest::addColumn<QVariant>("start");
        QTest::addColumn<QVariant>("due");
        QTest::addColumn<QVariant>("storedStart");
        QTest::addColumn<QVariant>("storedDue");
        const QDateTime start = utc(2015, 3, 1, 8, 0);
        const QDateTime due = utc(2015, 3, 4, 17, 30);
        const QVariant startSeconds = start.toSecsSinceEpoch();
        const QVariant dueSeconds = due.toSecsSinceEpoch();
        QTest::newRow("date-times") << QVariant(start) << QVariant(due) << startSeconds << dueSeconds;
        QTest::newRow("seconds") << startSeconds << dueSeconds << startSeconds << dueSeconds;
        QTest::newRow("seconds as text") << QVariant(startSeconds.toString()) << QVariant(dueSeconds.toString())
                                         << startSeconds << dueSeconds;
        QTest::newRow("start unset") << QVariant(QDateTime()) << QVariant(due) << QVariant(QString()) << dueSeconds;
        QTest::newRow("both absent") << QVariant() << QVariant() << QVariant(QString()) << QVariant(QString());
    }

    void serverDatesAreStoredAsSeconds()
    {
        QFETCH(QVariant, start);
        QFETCH(QVariant, due);
        QFETCH(QVariant, storedStart);
        QFETCH(QVariant, storedDue);
        QVariantMap record = serverTask("t1", Inbox, 0);
        if (start.isValid())
            record.insert(RecordKey::Start, start);
        if (due.isValid())
            record.insert(RecordKey::Due, due);

        QVERIFY(m_sync->createTask(record));
        QCOMPARE(column("task", "t1", "start").toString(), storedStart.toString());
        QCOMPARE(column("task", "t1", "due").toString(), storedDue.toString());
        QVERIFY(m_sync->updateTask(record));
        QCOMPARE(column("task", "t1", "start").toString(), storedStart.toString());
        QCOMPARE(column("task", "t1", "due").toString(), storedDue.toString());
    }

    void serverChangeOverwritesTheLocalRecord()
    {
        insertTask("t1", Inbox, {{"name", "local name"}, {"synced", false}, {"local", false}});
        QScopedPointer<QVariantMap> server(m_sync->getTaskById("t1"));
        QVERIFY(server);
        server->insert(RecordKey::Name, "server name");
        server->insert(RecordKey::Timestamp, Server);
        server->insert(RecordKey::Sync, true);

        QVERIFY(m_sync->beginTransaction());
        QVERIFY(m_sync->updateTask(*server));
        QVERIFY(m_sync->commitChanges());
        QCOMPARE(column("task", "t1", "name").toString(), QStringLiteral("server name"));
        QCOMPARE(column("task", "t1", "synced").toInt(), 1);
        QCOMPARE(column("task", "t1", "timestamp").toUInt(), Server);
    }

    void activeTaskRevivesItsRemovedAncestors()
    {
        insertProject("folder", QString(), true, {{"state", 3}, {"synced", true}});
        insertProject("project", "folder", false, {{"state", 1}, {"synced", false}});
        insertTask("t1", "project", {{"state", 1}});
        insertCalendarRow("t1");

        QVERIFY(m_sync->updateTask(serverTask("t1", "project", 0)));
        QCOMPARE(column("project", "project", "state").toInt(), 0);
        QCOMPARE(column("project", "folder", "state").toInt(), 0);
        // Only the state is revived.
        QCOMPARE(column("project", "folder", "synced").toInt(), 1);
        QCOMPARE(column("project", "project", "synced").toInt(), 0);
        QCOMPARE(column("project", "project", "timestamp").toUInt(), Old);
        QCOMPARE(calendarUpdated("t1"), 1);
    }

    void finishedTaskRevivesNothing()
    {
        insertProject("project", QString(), false, {{"state", 1}});
        insertTask("t1", "project", {{"state", 0}});
        QVERIFY(m_sync->updateTask(serverTask("t1", "project", 2)));
        QCOMPARE(column("project", "project", "state").toInt(), 1);
    }

    void revivalStopsAtBuiltInAndMissingParents()
    {
        insertProject("in-inbox", Inbox, false, {{"state", 1}});
        insertProject("orphan", "gone", false, {{"state", 1}});
        insertTask("t1", "in-inbox", {});
        insertTask("t2", "orphan", {});
        QVERIFY(m_sync->updateTask(serverTask("t1", "in-inbox", 0)));
        QVERIFY(m_sync->updateTask(serverTask("t2", "orphan", 0)));
        QCOMPARE(column("project", "in-inbox", "state").toInt(), 0);
        QCOMPARE(column("project", "orphan", "state").toInt(), 0);
    }

    void revivalEndsOnAParentCycle()
    {
        insertProject("a", "b", true, {{"state", 1}});
        insertProject("b", "a", true, {{"state", 1}});
        insertTask("t1", "a", {});
        QVERIFY(m_sync->updateTask(serverTask("t1", "a", 0)));
        QCOMPARE(column("project", "a", "state").toInt(), 0);
        QCOMPARE(column("project", "b", "state").toInt(), 0);

        insertContext("x", "y", {{"state", 1}});
        insertContext("y", "x", {{"state", 1}});
        QVERIFY(m_sync->updateContext({{RecordKey::Id, "x"}, {RecordKey::Name, "x"}, {RecordKey::Parent, "y"},
                                       {RecordKey::State, 0}, {RecordKey::Timestamp, Server},
                                       {RecordKey::Sync, true}}));
        QCOMPARE(column("context", "y", "state").toInt(), 0);

        // A project that names itself as its parent.
        insertProject("self", "self", false, {{"state", 0}});
        QVERIFY(m_sync->updateProject({{RecordKey::Id, "self"}, {RecordKey::Name, "self"},
                                       {RecordKey::Parent, "self"}, {RecordKey::State, 0},
                                       {RecordKey::Timestamp, Server}, {RecordKey::Sync, true}}));
    }

    void recordsWithoutRequiredKeysWriteNothing_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QVariantMap>("record");
        const QVariantMap noName{{RecordKey::Id, "n1"}, {RecordKey::Parent, Inbox}, {RecordKey::Sync, true}};
        const QVariantMap noId{{RecordKey::Name, "No ID"}, {RecordKey::Parent, Inbox}, {RecordKey::Sync, true}};
        const QVariantMap noParent{{RecordKey::Id, "n1"}, {RecordKey::Name, "No parent"}, {RecordKey::Sync, true}};
        QTest::newRow("context without NAME") << "createContext" << noName;
        QTest::newRow("project without NAME") << "createProject" << noName;
        QTest::newRow("task without PARENT") << "createTask" << noParent;
        QTest::newRow("context update without ID") << "updateContext" << noId;
        QTest::newRow("project update without ID") << "updateProject" << noId;
        QTest::newRow("task update without ID") << "updateTask" << noId;
        QTest::newRow("task update without PARENT") << "updateTask" << noParent;
    }

    void recordsWithoutRequiredKeysWriteNothing()
    {
        QFETCH(QString, operation);
        QFETCH(QVariantMap, record);
        insertTask("n1", Inbox, {{"name", "kept"}});
        bool result = true;
        QVERIFY(QMetaObject::invokeMethod(this, qPrintable(operation), Qt::DirectConnection,
                                          Q_RETURN_ARG(bool, result), Q_ARG(QVariantMap, record)));
        QVERIFY(!result);
        QCOMPARE(rowCount("context") + rowCount("project") + rowCount("task"), 1);
        QCOMPARE(column("task", "n1", "name").toString(), QStringLiteral("kept"));
    }

    // Predefined objects take the server's IDs

    void predefinedContextMovesEverythingToTheServersId()
    {
        insertContext("local-home", QString(), {{"local", true}, {"synced", false}});
        insertContext("child", "local-home", {{"synced", true}});
        insertTask("task", Inbox, {{"context", "local-home"}, {"synced", true}});
        insertProject("project", QString(), false, {{"context", "local-home"}, {"synced", true}});

        QVERIFY(m_sync->updatePredefinedContext("local-home", "server-home"));
        QVERIFY(!exists("context", "local-home"));
        QCOMPARE(column("context", "server-home", "synced").toInt(), 1);
        QCOMPARE(column("context", "server-home", "local").toInt(), 0);
        QCOMPARE(column("context", "server-home", "timestamp").toUInt(), Now);
        QCOMPARE(column("context", "child", "parent").toString(), QStringLiteral("server-home"));
        QCOMPARE(column("context", "child", "synced").toInt(), 0);
        QCOMPARE(column("task", "task", "context").toString(), QStringLiteral("server-home"));
        QCOMPARE(column("task", "task", "synced").toInt(), 0);
        QCOMPARE(column("project", "project", "context").toString(), QStringLiteral("server-home"));
        QCOMPARE(column("project", "project", "synced").toInt(), 0);
    }

    void predefinedFolderMovesItsChildren()
    {
        insertProject("local-business", QString(), true, {{"local", true}});
        insertProject("inside", "local-business", false, {{"synced", true}});
        insertProject("own-business", QString(), true, {{"name", "Business"}, {"synced", true}});

        QVERIFY(m_sync->updatePredefinedFolder("local-business", "server-business"));
        QCOMPARE(column("project", "server-business", "local").toInt(), 0);
        QCOMPARE(column("project", "server-business", "synced").toInt(), 1);
        QCOMPARE(column("project", "inside", "parent").toString(), QStringLiteral("server-business"));
        QCOMPARE(column("project", "inside", "synced").toInt(), 0);
        QCOMPARE(column("project", "own-business", "synced").toInt(), 1);
    }

    void lookupsReadTheDatabase()
    {
        insertTask("t1", Inbox, {{"name", "Read me"}});
        QScopedPointer<QVariantMap> task(m_sync->getTaskById("t1"));
        QVERIFY(task);
        QCOMPARE(task->value(RecordKey::Name).toString(), QStringLiteral("Read me"));
        QVERIFY(task->contains(RecordKey::Period));
        QVERIFY(!m_sync->getTaskById("nothing"));
        QVERIFY(!m_sync->getProjectById("nothing"));
        QVERIFY(!m_sync->getContextById("nothing"));
    }

    // Upload

    void uploadedTaskKeepsItsDates()
    {
        DatabaseHandler app(QStringLiteral("tst_app"));
        QVERIFY(app.connectDatabase(m_path));
        const QDateTime start = utc(2015, 3, 1, 8, 0);
        const QDateTime due = utc(2015, 3, 4, 17, 30);
        QVERIFY(app.createTask({{RecordKey::Id, "t1"}, {RecordKey::Name, "Plan"}, {RecordKey::Parent, Inbox},
                                {RecordKey::Start, start}, {RecordKey::Due, due}, {RecordKey::Period, QString()}}));

        const QList<QVariantMap *> listed = m_sync->getTasksToUpdate();
        QCOMPARE(listed.size(), 1);
        QVariantMap sent = *listed.first();
        qDeleteAll(listed);

        // What the converters make of the listed seconds, both ways.
        QVariantMap asStored = sent;
        DatabaseCore::convertDatesDateTimeToTimestamp(asStored);
        QCOMPARE(DatabaseCore::storedToDate(asStored.value(RecordKey::Start)), start);
        QCOMPARE(DatabaseCore::storedToDate(asStored.value(RecordKey::Due)), due);
        QVariantMap asCached = sent;
        DataStorage::convertDatesTimestampToDateTime(&asCached);
        QCOMPARE(asCached.value(RecordKey::Start).toDateTime(), start);
        QCOMPARE(asCached.value(RecordKey::Due).toDateTime(), due);

        // The server's answer written back as-is keeps both dates.
        QVariantMap answer = sent;
        answer.insert(RecordKey::Sync, true);
        QVERIFY(m_sync->updateTask(answer));
        app.updateTasksCache({"t1"});
        QCOMPARE(app.getTaskById("t1")->value(RecordKey::Start).toDateTime(), start);
        QCOMPARE(app.getTaskById("t1")->value(RecordKey::Due).toDateTime(), due);
    }

    void acceptedObjectIsMarkedOnlyWhileUnchanged()
    {
        insertTask("kept", Inbox, {{"local", true}});
        insertTask("edited", Inbox, {{"local", true}});
        insertProject("project", QString(), false, {{"local", true}});
        const QList<QVariantMap *> tasks = m_sync->getTasksToUpdate();
        m_sync->cacheProjects();
        const QList<QVariantMap *> projects = m_sync->getProjectsToUpdate();
        QCOMPARE(tasks.size(), 2);
        QCOMPARE(projects.size(), 1);

        // The user edits one task while the upload runs.
        QVERIFY(execSeed("UPDATE task SET name = 'edited meanwhile', timestamp = 1200 WHERE id = 'edited'"));
        for (const QVariantMap *record : tasks + projects)
            QVERIFY(m_sync->markSynced(*record));
        qDeleteAll(tasks);

        QCOMPARE(column("task", "kept", "synced").toInt(), 1);
        QCOMPARE(column("task", "kept", "local").toInt(), 0);
        QCOMPARE(column("task", "kept", "timestamp").toUInt(), Now);
        QCOMPARE(column("project", "project", "synced").toInt(), 1);
        QCOMPARE(column("project", "project", "local").toInt(), 0);
        QCOMPARE(column("task", "edited", "synced").toInt(), 0);
        QCOMPARE(column("task", "edited", "local").toInt(), 1);
        QCOMPARE(column("task", "edited", "name").toString(), QStringLiteral("edited meanwhile"));
    }

    // Two connections on one file

    void bothStoresSeeEachOthersCommits()
    {
        DatabaseHandler app(QStringLiteral("tst_app"));
        QVERIFY(app.connectDatabase(m_path));
        QVERIFY(app.createTask({{RecordKey::Id, "t1"}, {RecordKey::Name, "From the app"},
                                {RecordKey::Parent, Inbox}, {RecordKey::Period, QString()}}));
        QScopedPointer<QVariantMap> seen(m_sync->getTaskById("t1"));
        QVERIFY(seen);

        QVERIFY(m_sync->beginTransaction());
        QVERIFY(m_sync->updateTask(serverTask("t1", Inbox, 0, "From the server")));
        QVERIFY(m_sync->commitChanges());
        app.updateTasksCache({"t1"});
        QCOMPARE(app.getTaskById("t1")->value(RecordKey::Name).toString(), QStringLiteral("From the server"));
    }

    void aHeldLockMakesTheOtherStoreFailCleanly()
    {
        DatabaseHandler app(QStringLiteral("tst_app"));
        QVERIFY(app.connectDatabase(m_path));
        QVERIFY(app.createTask({{RecordKey::Id, "t1"}, {RecordKey::Name, "Original"},
                                {RecordKey::Parent, Inbox}, {RecordKey::Period, QString()}}));
        QVariantMap edit = *app.getTaskById("t1");
        edit.insert(RecordKey::Name, "Edited in the app");

        // The engine holds its write transaction: the app's write fails and
        // leaves its cache as it was; the engine's commit still goes through.
        QVERIFY(m_sync->beginTransaction());
        QVERIFY(m_sync->updateTask(serverTask("t1", Inbox, 0, "From the server")));
        QVERIFY(!app.updateTask(edit));
        QCOMPARE(app.getTaskById("t1")->value(RecordKey::Name).toString(), QStringLiteral("Original"));
        QVERIFY(m_sync->commitChanges());
        QVERIFY(app.updateTask(edit));

        // And the other way round: the engine's write fails, it rolls back.
        QVERIFY(app.core()->beginTransaction());
        QVERIFY(app.core()->executeQuery(QStringLiteral("UPDATE task SET memo = 'app' WHERE id = ?"), {"t1"}));
        QVERIFY(m_sync->beginTransaction());
        QVERIFY(!m_sync->updateTask(serverTask("t1", Inbox, 0, "Second server change")));
        QVERIFY(m_sync->rollbackChanges());
        QVERIFY(app.core()->commitChanges());
        QCOMPARE(column("task", "t1", "name").toString(), QStringLiteral("Edited in the app"));
        QCOMPARE(column("task", "t1", "memo").toString(), QStringLiteral("app"));
    }

public slots:
    // Entry points for the table of refused records.
    bool createContext(const QVariantMap &record) { return m_sync->createContext(record); }
    bool createProject(const QVariantMap &record) { return m_sync->createProject(record); }
    bool createTask(const QVariantMap &record) { return m_sync->createTask(record); }
    bool updateContext(const QVariantMap &record) { return m_sync->updateContext(record); }
    bool updateProject(const QVariantMap &record) { return m_sync->updateProject(record); }
    bool updateTask(const QVariantMap &record) { return m_sync->updateTask(record); }

private:
    QMap<QString, QStringList> allLists() const
    {
        const QList<QVariantMap *> tasksToUpdate = m_sync->getTasksToUpdate();
        const QList<QVariantMap *> tasksToFinish = m_sync->getTasksToDeleteOrComplete();
        QMap<QString, QStringList> lists{
            {"contextsToUpdate", idsOf(m_sync->getContextsToUpdate())},
            {"contextsToDelete", idsOf(m_sync->getContextsToDelete())},
            {"foldersToUpdate", idsOf(m_sync->getFoldersToUpdate())},
            {"foldersToDelete", idsOf(m_sync->getFoldersToDelete())},
            {"projectsToUpdate", idsOf(m_sync->getProjectsToUpdate())},
            {"projectsToDeleteOrComplete", idsOf(m_sync->getProjectsToDeleteOrComplete())},
            {"tasksToUpdate", idsOf(tasksToUpdate)},
            {"tasksToDeleteOrComplete", idsOf(tasksToFinish)},
        };
        qDeleteAll(tasksToUpdate);
        qDeleteAll(tasksToFinish);
        return lists;
    }

    static QVariantMap serverTask(const QString &id, const QString &parent, int state,
                                  const QString &name = QStringLiteral("From the server"))
    {
        return {{RecordKey::Id, id},         {RecordKey::Name, name},         {RecordKey::Parent, parent},
                {RecordKey::State, state},   {RecordKey::Timestamp, Server}, {RecordKey::Period, QString()},
                {RecordKey::Sync, true}};
    }

    bool insertRow(const QString &table, const QVariantMap &defaults, const QVariantMap &values)
    {
        QVariantMap row = defaults;
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row.insert(it.key(), it.value());
        QStringList placeholders;
        for (int i = 0; i < row.size(); ++i)
            placeholders << QStringLiteral("?");
        QSqlQuery query(m_seed);
        query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(table, row.keys().join(','), placeholders.join(',')));
        for (const QVariant &value : row)
            query.addBindValue(DatabaseCore::storedValue(value));
        if (!query.exec()) {
            qWarning() << query.lastError().text();
            return false;
        }
        return true;
    }

    void insertContext(const QString &id, const QString &parent, const QVariantMap &values)
    {
        QVERIFY(insertRow("context",
                          {{"id", id}, {"name", id}, {"parent", parent}, {"timestamp", Old}, {"state", 0},
                           {"synced", false}, {"local", false}},
                          values));
    }

    void insertProject(const QString &id, const QString &parent, bool folder, const QVariantMap &values)
    {
        QVERIFY(insertRow("project",
                          {{"id", id}, {"name", id}, {"parent", parent}, {"folder", folder}, {"timestamp", Old},
                           {"state", 0}, {"synced", false}, {"local", false}, {"context", QString()},
                           {"start", QString()}, {"due", QString()}},
                          values));
    }

    void insertTask(const QString &id, const QString &parent, const QVariantMap &values)
    {
        QVERIFY(insertRow("task",
                          {{"id", id}, {"name", id}, {"parent", parent}, {"timestamp", Old}, {"state", 0},
                           {"synced", false}, {"local", false}, {"context", QString()}, {"start", QString()},
                           {"due", QString()}, {"period", QString()}},
                          values));
    }

    void insertCalendarRow(const QString &taskId)
    {
        QSqlQuery query(m_seed);
        query.prepare(QStringLiteral("INSERT INTO calendar_info (task_id, synced, updated) VALUES (?, 1, 0)"));
        query.addBindValue(taskId);
        QVERIFY(query.exec());
    }

    bool execSeed(const QString &statement) { return QSqlQuery(m_seed).exec(statement); }

    QVariant column(const QString &table, const QString &id, const QString &name) const
    {
        return SeedConnection::scalar(m_seed, QStringLiteral("SELECT %1 FROM %2 WHERE id = ?").arg(name, table), {id});
    }

    bool exists(const QString &table, const QString &id) const { return column(table, id, "id").isValid(); }

    int rowCount(const QString &table) const
    {
        const QVariant count = SeedConnection::scalar(m_seed, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
        return count.isValid() ? count.toInt() : -1;
    }

    int calendarUpdated(const QString &taskId) const
    {
        const QVariant updated = SeedConnection::scalar(
            m_seed, QStringLiteral("SELECT updated FROM calendar_info WHERE task_id = ?"), {taskId});
        return updated.isValid() ? updated.toInt() : -1;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    QSqlDatabase m_seed;
    std::unique_ptr<SyncDatabaseHandler> m_sync;
};

QTEST_GUILESS_MAIN(TestSyncDatabaseHandler)
#include "tst_syncdatabasehandler.moc"
