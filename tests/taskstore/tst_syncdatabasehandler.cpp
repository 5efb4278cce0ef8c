/*
 * Tests SyncDatabaseHandler, the sync engine's store, against a fresh copy of a template database
 * for every test function and data row. Fixtures are written, and results read back, through a
 * separate seed connection on the same file, so neither step goes through the code under test. The
 * tests cover the change lists the upload takes, the checks on what removed objects still hold,
 * how server records are written (key filtering, date conversion, revival of removed ancestors,
 * refusal of incomplete records), re-keying of predefined objects, and local versions that follow
 * writes inside a transaction. Further tests mark uploaded objects as synced and run a
 * DatabaseHandler and the sync handler on one file, including their locks.
 */
#include "databasecore.h"
#include "databasehandler.h"
#include "datastorage.h"
#include "predefineddatahelper.h"
#include "seedconnection.h"
#include "storetestdata.h"
#include "syncdatabasehandler.h"
#include "testrecord.h"
#include "testsupport.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using namespace StoreTestData;

// Timestamp that the records built as server changes carry. Several tests check that it reaches
// the timestamp column as given, while the handler's own writes are compared against Now instead.
constexpr uint Server = 1500;
// Built-in ID that serves as the usual task parent. revivalStopsAtBuiltInAndMissingParents expects
// the upward walk of a revival to end at a parent with this ID, and case 4 of
// localVersionsFollowTheWrites moves every task off it.
const QString Inbox = PredefinedDataHelper::DefaultZelvoBoxId;

} // namespace

// GIVEN rows written straight into a template copy, WHEN the sync engine's
// store lists, tests and writes them, THEN the database holds exactly what the
// engine and the server agreed on.
class TestSyncDatabaseHandler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before any test, so the registration already holds for every data row that is
    // fetched and for every record passed through invokeMethod.
    void initTestCase() { ObjectRecords::registerMetaTypes(); }

    // Runs before every test function and every data row. The order matters: the template copy
    // must exist before the seed connection opens it, and the calendar_info table is created on
    // the seed connection before the handler connects to the file.
    void init()
    {
        // Replacing the previous QTemporaryDir destroys it, and its files with it, so no test sees
        // rows that an earlier test wrote.
        m_dir = std::make_unique<QTemporaryDir>();
        // An empty path means the copy failed. The check on the next line stops the test before
        // any connection tries to open a file.
        m_path = TestSupport::copyTemplateDatabase(m_dir->path());
        QVERIFY(!m_path.isEmpty());
        // A second connection on the same file, independent of the handler's connection. Fixtures
        // are inserted through it and columns are read through it, so what a test sees is what the
        // handler committed.
        m_seed = SeedConnection::open(m_path);
        QVERIFY(m_seed.isOpen());
        // Gives the revival code a calendar row per task whose updated flag it can set.
        // activeTaskRevivesItsRemovedAncestors reads that flag back through calendarUpdated.
        QVERIFY(QSqlQuery(m_seed).exec(
            QStringLiteral("CREATE TABLE calendar_info (id Integer NOT NULL PRIMARY KEY AUTOINCREMENT, task_id Text "
                           "NOT NULL, synced Boolean NOT NULL DEFAULT 0, updated Boolean NOT NULL DEFAULT 0)")));
        // The clock is set before connecting, so every stamp the handler writes comes from the
        // fixed clock. That is what lets the tests compare stamps with Now.
        m_sync = std::make_unique<SyncDatabaseHandler>();
        m_sync->setClock(fixedClock());
        // connectDatabase returns false on failure, as missingFileIsNotCreated shows, so a test
        // cannot go on without a working handler.
        QVERIFY(m_sync->connectDatabase(m_path));
    }

    void cleanup()
    {
        // The handler is destroyed before the seed connection closes. The file itself stays until
        // the next init replaces m_dir.
        m_sync.reset();
        SeedConnection::close(m_seed);
    }

    // The handler runs on Qt's default connection name. The DatabaseHandler instances in later
    // tests are constructed with their own name, "tst_app", so both can be open on one file at the
    // same time.
    void usesQtsDefaultConnection()
    {
        QCOMPARE(m_sync->core()->database().connectionName(), QString::fromLatin1(QSqlDatabase::defaultConnection));
    }

    // Opening a path that does not exist must fail and must leave no file behind, so a wrong path
    // can never turn into a new, empty database.
    void missingFileIsNotCreated()
    {
        // A separate handler, because m_sync already holds the default connection to the template
        // copy.
        SyncDatabaseHandler other;
        const QString missing = m_dir->filePath(QStringLiteral("missing.db"));
        QVERIFY(!other.connectDatabase(missing));
        QVERIFY(!QFile::exists(missing));
    }

    // Change lists

    void changeListsSelectExactly_data()
    {
        // Which insert helper the row uses: "context", "task", or "folder"/"project", which share
        // the project table and differ only in the folder flag.
        QTest::addColumn<QString>("kind");
        // State, synced and local are seeded as given. The row names read state 0 as live, 1 as
        // removed, 2 as completed and 3 as completed and removed.
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("synced");
        QTest::addColumn<bool>("local");
        // Names of the lists, as keyed by allLists, that must hold the object. Every other list
        // must be empty.
        QTest::addColumn<QStringList>("lists");

        // Expectation for objects that no list may hold, such as an object removed before the
        // server ever saw it.
        const QStringList none;
        // A local, unsent context with state 0 goes out as an update. The same holds for one that
        // was sent and changed since (local false, synced false).
        QTest::newRow("context created, not yet sent")
            << QStringLiteral("context") << 0 << false << true << QStringList{QStringLiteral("contextsToUpdate")};
        QTest::newRow("context changed after it was sent")
            << QStringLiteral("context") << 0 << false << false << QStringList{QStringLiteral("contextsToUpdate")};
        QTest::newRow("context already sent") << "context" << 0 << true << false << none;
        QTest::newRow("context removed after it was sent")
            << QStringLiteral("context") << 1 << false << false << QStringList{QStringLiteral("contextsToDelete")};
        // A context that is both local and removed never reached the server, so there is nothing
        // to update or delete.
        QTest::newRow("context removed before it was sent") << "context" << 1 << false << true << none;
        QTest::newRow("folder created") << QStringLiteral("folder") << 0 << false << true
                                        << QStringList{QStringLiteral("foldersToUpdate")};
        // A folder with state 3 goes to the update list, not to the delete list that state 1
        // chooses.
        QTest::newRow("folder completed and removed")
            << QStringLiteral("folder") << 3 << false << false << QStringList{QStringLiteral("foldersToUpdate")};
        QTest::newRow("folder removed after it was sent")
            << QStringLiteral("folder") << 1 << false << false << QStringList{QStringLiteral("foldersToDelete")};
        QTest::newRow("folder removed before it was sent") << "folder" << 1 << false << true << none;
        QTest::newRow("project created") << QStringLiteral("project") << 0 << false << true
                                         << QStringList{QStringLiteral("projectsToUpdate")};
        // A project created and completed before its first upload is sent as an update. Once it
        // has been sent, completing it moves it to projectsToDeleteOrComplete.
        QTest::newRow("project created and completed")
            << QStringLiteral("project") << 2 << false << true << QStringList{QStringLiteral("projectsToUpdate")};
        QTest::newRow("project created and removed") << "project" << 1 << false << true << none;
        QTest::newRow("project completed after it was sent")
            << QStringLiteral("project") << 2 << false << false
            << QStringList{QStringLiteral("projectsToDeleteOrComplete")};
        QTest::newRow("project removed after it was sent") << QStringLiteral("project") << 3 << false << false
                                                           << QStringList{QStringLiteral("projectsToDeleteOrComplete")};
        QTest::newRow("project already sent") << "project" << 0 << true << false << none;
        QTest::newRow("task created") << QStringLiteral("task") << 0 << false << true
                                      << QStringList{QStringLiteral("tasksToUpdate")};
        QTest::newRow("task already sent") << "task" << 0 << true << false << none;
        // Unlike projects, a local task with state 2 goes to tasksToDeleteOrComplete, not to
        // tasksToUpdate.
        QTest::newRow("task created and completed")
            << QStringLiteral("task") << 2 << false << true << QStringList{QStringLiteral("tasksToDeleteOrComplete")};
        QTest::newRow("task created and removed") << "task" << 1 << false << true << none;
        // State 3 on a task that never left the store selects no list, the same as state 1.
        QTest::newRow("task created, completed and removed") << "task" << 3 << false << true << none;
        QTest::newRow("task removed after it was sent")
            << QStringLiteral("task") << 1 << false << false << QStringList{QStringLiteral("tasksToDeleteOrComplete")};
        QTest::newRow("task completed after it was sent")
            << QStringLiteral("task") << 2 << false << false << QStringList{QStringLiteral("tasksToDeleteOrComplete")};
    }

    // Seeds one object with the ID "object", fills the caches, then checks every list. For
    // example, the row "task created and completed" (task, state 2, synced false, local true) must
    // leave tasksToDeleteOrComplete as ["object"] and tasksToUpdate and the six context, folder
    // and project lists empty.
    void changeListsSelectExactly()
    {
        QFETCH(QString, kind);
        QFETCH(int, state);
        QFETCH(bool, synced);
        QFETCH(bool, local);
        QFETCH(QStringList, lists);

        // These keys replace the insert helpers' defaults, because insertRow lets values win over
        // defaults key by key.
        const QVariantMap flags{{QStringLiteral("state"), state},
                                {QStringLiteral("synced"), synced},
                                {QStringLiteral("local"), local}};
        if (kind == QLatin1String("context"))
            insertContext(QStringLiteral("object"), QString(), flags);
        else if (kind == QLatin1String("task"))
            insertTask(QStringLiteral("object"), Inbox, flags);
        else
            insertProject(QStringLiteral("object"), QString(), kind == QLatin1String("folder"), flags);

        // Context and project lists are served from caches, which are empty until these calls, as
        // cachedListsAreEmptyBeforeCaching shows. Task lists come back from their getters as owned
        // maps that allLists deletes.
        m_sync->cacheContexts();
        m_sync->cacheProjects();
        const QMap<QString, QStringList> found = allLists();
        // Walks every list allLists built, not only the expected ones, so an object that shows up
        // in one extra list fails the row as well.
        for (auto it = found.cbegin(); it != found.cend(); ++it) {
            const QStringList expected = lists.contains(it.key()) ? QStringList{QStringLiteral("object")}
                                                                  : QStringList();
            if (it.value() != expected)
                QFAIL(qPrintable(QStringLiteral("%1 holds %2").arg(it.key(), it.value().join(QLatin1Char(',')))));
        }
    }

    // Children are inserted before their parents, so the expected update order, parent then child,
    // cannot come from insertion order. The delete lists must put children before parents.
    void treeListsSendParentsFirstAndRemoveChildrenFirst()
    {
        // Both contexts are local and unsent, so both land in contextsToUpdate.
        insertContext(QStringLiteral("child"), QStringLiteral("parent"),
                      {{QStringLiteral("synced"), false}, {QStringLiteral("local"), true}});
        insertContext(QStringLiteral("parent"), QString(),
                      {{QStringLiteral("synced"), false}, {QStringLiteral("local"), true}});
        // Both folders are removed after being sent, which selects foldersToDelete.
        insertProject(QStringLiteral("subfolder"), QStringLiteral("folder"), true,
                      {{QStringLiteral("state"), 1}, {QStringLiteral("local"), false}});
        insertProject(QStringLiteral("folder"), QString(), true,
                      {{QStringLiteral("state"), 1}, {QStringLiteral("local"), false}});
        m_sync->cacheContexts();
        m_sync->cacheProjects();

        QCOMPARE(idsOf(m_sync->getContextsToUpdate()),
                 (QStringList{QStringLiteral("parent"), QStringLiteral("child")}));
        QCOMPARE(idsOf(m_sync->getFoldersToDelete()),
                 (QStringList{QStringLiteral("subfolder"), QStringLiteral("folder")}));

        // The contexts are turned into removed-after-sent rows directly in the table, with no
        // cacheContexts call afterwards, and the delete list still holds both, child first.
        QVERIFY(execSeed(QStringLiteral("UPDATE context SET state = 1, local = 0")));
        QCOMPARE(idsOf(m_sync->getContextsToDelete()),
                 (QStringList{QStringLiteral("child"), QStringLiteral("parent")}));
    }

    // Rows inserted with the defaults (state 0, unsynced, not local) count as changed after
    // sending. Even so, the cached lists stay empty until the cache is filled, and clearCache
    // empties them again.
    void cachedListsAreEmptyBeforeCaching()
    {
        insertContext(QStringLiteral("context"), QString(), {});
        insertProject(QStringLiteral("project"), QString(), false, {});
        QVERIFY(m_sync->getContextsToUpdate().isEmpty());
        QVERIFY(m_sync->getProjectsToUpdate().isEmpty());
        m_sync->cacheContexts();
        QCOMPARE(idsOf(m_sync->getContextsToUpdate()), QStringList{QStringLiteral("context")});
        m_sync->clearCache();
        QVERIFY(m_sync->getContextsToUpdate().isEmpty());
    }

    // Tests of what removed objects still hold

    void activeObjectTests()
    {
        // A removed project holding only a completed task, a removed folder whose only child has
        // state 3, and a removed context used by a completed task.
        insertProject(QStringLiteral("project"), QString(), false, {{QStringLiteral("state"), 1}});
        insertTask(QStringLiteral("done"), QStringLiteral("project"), {{QStringLiteral("state"), 2}});
        insertProject(QStringLiteral("folder"), QString(), true, {{QStringLiteral("state"), 1}});
        insertProject(QStringLiteral("inner"), QStringLiteral("folder"), false, {{QStringLiteral("state"), 3}});
        insertContext(QStringLiteral("context"), QString(), {{QStringLiteral("state"), 1}});
        insertTask(QStringLiteral("tagged"), Inbox,
                   {{QStringLiteral("state"), 2}, {QStringLiteral("context"), QStringLiteral("context")}});

        const QVariantMap project{{RecordKey::Id, QStringLiteral("project")}};
        // projectHasTasks counts the completed task, and projectHasActiveTasks does not, so state
        // 2 is not active for a project's tasks.
        QVERIFY(m_sync->projectHasTasks(project));
        QVERIFY(!m_sync->projectHasActiveTasks(project));
        // A child with state 3 leaves the folder without active objects, and the context's
        // completed task still counts as active for contextHasActiveObjects.
        QVERIFY(!m_sync->folderHasActiveObjects({{RecordKey::Id, QStringLiteral("folder")}}));
        QVERIFY(m_sync->contextHasActiveObjects({{RecordKey::Id, QStringLiteral("context")}}));
        // The ID is bound as a value, never read as SQL.
        QVERIFY(!m_sync->projectHasTasks({{RecordKey::Id, QStringLiteral("x' OR '1'='1")}}));

        // Setting the folder's child to state 2 is enough for folderHasActiveObjects to turn true.
        // A completed project therefore counts for folders, and only state 3 does not.
        QVERIFY(execSeed(QStringLiteral("UPDATE project SET state = 2 WHERE id = 'inner'")));
        QVERIFY(m_sync->folderHasActiveObjects({{RecordKey::Id, QStringLiteral("folder")}}));
    }

    // updateTaskParents moves every task under one parent to another and stamps each moved task
    // with the clock, but leaves its synced flag as it was: "sent" keeps 1 and "unsent" keeps 0.
    void updateTaskParentsMovesTasksAndKeepsTheirFlags()
    {
        insertTask(QStringLiteral("sent"), QStringLiteral("old-inbox"),
                   {{QStringLiteral("synced"), true}, {QStringLiteral("local"), false}});
        insertTask(QStringLiteral("unsent"), QStringLiteral("old-inbox"), {{QStringLiteral("synced"), false}});
        insertTask(QStringLiteral("elsewhere"), QStringLiteral("project"), {{QStringLiteral("synced"), true}});

        // A parent that matches no task still returns true and writes nothing.
        QVERIFY(m_sync->updateTaskParents(QStringLiteral("no-such-parent"), QStringLiteral("new-inbox")));
        // "elsewhere" still carries Old, so the call that matched nothing touched no row.
        QCOMPARE(column(QStringLiteral("task"), QStringLiteral("elsewhere"), QStringLiteral("timestamp")).toUInt(),
                 Old);

        QVERIFY(m_sync->updateTaskParents(QStringLiteral("old-inbox"), QStringLiteral("new-inbox")));
        QCOMPARE(column(QStringLiteral("task"), QStringLiteral("sent"), QStringLiteral("parent")).toString(),
                 QStringLiteral("new-inbox"));
        QCOMPARE(column(QStringLiteral("task"), QStringLiteral("sent"), QStringLiteral("synced")).toInt(), 1);
        QCOMPARE(column(QStringLiteral("task"), QStringLiteral("sent"), QStringLiteral("timestamp")).toUInt(), Now);
        QCOMPARE(column(QStringLiteral("task"), QStringLiteral("unsent"), QStringLiteral("parent")).toString(),
                 QStringLiteral("new-inbox"));
        QCOMPARE(column(QStringLiteral("task"), QStringLiteral("unsent"), QStringLiteral("synced")).toInt(), 0);
        QCOMPARE(column(QStringLiteral("task"), QStringLiteral("elsewhere"), QStringLiteral("parent")).toString(),
                 QStringLiteral("project"));
    }

    // Writing the server's changes

    void serverObjectIsCreatedSyncedWithItsOwnTime()
    {
        // Server records carry Sync true. Created inside one transaction, each must end up with
        // synced 1, local 0 and the record's own timestamp, Server, rather than the clock's time.
        QVERIFY(m_sync->beginTransaction());
        QVERIFY(m_sync->createContext({{RecordKey::Id, QStringLiteral("c1")},
                                       {RecordKey::Name, QStringLiteral("@home")},
                                       {RecordKey::Timestamp, Server},
                                       {RecordKey::Sync, true}}));
        QVERIFY(m_sync->createProject({{RecordKey::Id, QStringLiteral("p1")},
                                       {RecordKey::Name, QStringLiteral("Garden")},
                                       {RecordKey::Folder, false},
                                       {RecordKey::Timestamp, Server},
                                       {RecordKey::Sync, true}}));
        QVERIFY(m_sync->createTask({{RecordKey::Id, QStringLiteral("t1")},
                                    {RecordKey::Name, QStringLiteral("Dig")},
                                    {RecordKey::Parent, QStringLiteral("p1")},
                                    {RecordKey::Timestamp, Server},
                                    {RecordKey::Sync, true}}));
        QVERIFY(m_sync->commitChanges());

        // The first element is written as a std::pair so that the brace-initialized entries after
        // it deduce the same type.
        for (const auto &[table, id] : {std::pair(QStringLiteral("context"), QStringLiteral("c1")),
                                        {QStringLiteral("project"), QStringLiteral("p1")},
                                        {QStringLiteral("task"), QStringLiteral("t1")}}) {
            QCOMPARE(column(table, id, QStringLiteral("synced")).toInt(), 1);
            QCOMPARE(column(table, id, QStringLiteral("local")).toInt(), 0);
            QCOMPARE(column(table, id, QStringLiteral("timestamp")).toUInt(), Server);
        }
    }

    // createTask keeps only the task's own columns. COLOUR is not a column, the key shaped like a
    // column list would change the statement if it were pasted in, FOLDER belongs to projects, and
    // SYNCED and LOCAL are flags the store sets itself.
    void serverRecordIsFilteredToTheColumnsOfItsKind()
    {
        // Unknown keys, keys of another kind and the store's own flags.
        const QVariantMap record{{RecordKey::Id, QStringLiteral("t1")},
                                 {RecordKey::Name, QStringLiteral("Dig")},
                                 {RecordKey::Parent, Inbox},
                                 {RecordKey::Timestamp, Server},
                                 {RecordKey::Sync, true},
                                 {QStringLiteral("COLOUR"), QStringLiteral("red")},
                                 {QStringLiteral("NAME) VALUES('x');--"), QStringLiteral("evil")},
                                 {RecordKey::Folder, true},
                                 {RecordKey::Synced, false},
                                 {RecordKey::Local, true}};
        QVERIFY(m_sync->beginTransaction());
        // Because Sync is true, the stored row reads synced 1 and local 0, even though the record
        // says the opposite.
        QVERIFY(m_sync->createTask(record));
        QVERIFY(m_sync->commitChanges());
        QCOMPARE(column(QStringLiteral("task"), QStringLiteral("t1"), QStringLiteral("name")).toString(),
                 QStringLiteral("Dig"));
        QCOMPARE(column(QStringLiteral("task"), QStringLiteral("t1"), QStringLiteral("synced")).toInt(), 1);
        QCOMPARE(column(QStringLiteral("task"), QStringLiteral("t1"), QStringLiteral("local")).toInt(), 0);
        // A single task row shows that no extra row came from any of the stray keys.
        QCOMPARE(rowCount(QStringLiteral("task")), 1);

        // LOCAL stays the store's on an update as well.
        QVariantMap update = record;
        update.insert(RecordKey::Name, QStringLiteral("Dig deeper"));
        update.insert(RecordKey::Local, true);
        QVERIFY(m_sync->updateTask(update));
        QCOMPARE(column(QStringLiteral("task"), QStringLiteral("t1"), QStringLiteral("name")).toString(),
                 QStringLiteral("Dig deeper"));
        QCOMPARE(column(QStringLiteral("task"), QStringLiteral("t1"), QStringLiteral("local")).toInt(), 0);
        // The record went in by const reference, and its Sync key must still be there for the
        // caller.
        QCOMPARE(record.value(RecordKey::Sync).toBool(), true); // the caller's map is untouched
    }

    // Dates may arrive as QDateTime, as integer seconds, or as seconds in text, and all three must
    // be stored as the same seconds. An invalid QDateTime, or no key at all, stores an empty
    // string.
    void serverDatesAreStoredAsSeconds_data()
    {
        QTest::addColumn<QVariant>("start");
        QTest::addColumn<QVariant>("due");
        QTest::addColumn<QVariant>("storedStart");
        QTest::addColumn<QVariant>("storedDue");
        const QDateTime start = utc(2015, 3, 1, 8, 0);
        const QDateTime due = utc(2015, 3, 4, 17, 30);
        // The expectations come from converting the same QDateTime values, so they follow whatever
        // utc() builds.
        const QVariant startSeconds = start.toSecsSinceEpoch();
        const QVariant dueSeconds = due.toSecsSinceEpoch();
        QTest::newRow("date-times") << QVariant(start) << QVariant(due) << startSeconds << dueSeconds;
        QTest::newRow("seconds") << startSeconds << dueSeconds << startSeconds << dueSeconds;
        QTest::newRow("seconds as text") << QVariant(startSeconds.toString()) << QVariant(dueSeconds.toString())
                                         << startSeconds << dueSeconds;
        // An invalid QDateTime for start stores an empty string, while the valid due is still
        // converted.
        QTest::newRow("start unset") << QVariant(QDateTime()) << QVariant(due) << QVariant(QString()) << dueSeconds;
        // An invalid QVariant makes the test leave the key out of the record (see below), so both
        // columns keep their empty default.
        QTest::newRow("both absent") << QVariant() << QVariant() << QVariant(QString()) << QVariant(QString());
    }

    void serverDatesAreStoredAsSeconds()
    {
        QFETCH(QVariant, start);
        QFETCH(QVariant, due);
        QFETCH(QVariant, storedStart);
        QFETCH(QVariant, storedDue);
        // No transaction is opened here: createTask and updateTask are also expected to succeed
        // outside one.
        QVariantMap record = serverTask(QStringLiteral("t1"), Inbox, 0);
        if (start.isValid())
            record.insert(RecordKey::Start, start);
        if (due.isValid())
            record.insert(RecordKey::Due, due);

        QVERIFY(m_sync->createTask(record));
        // Both sides are compared as text, so an integer and a text column holding the same
        // seconds compare equal.
        QCOMPARE(column(QStringLiteral("task"), QStringLiteral("t1"), QStringLiteral("start")).toString(),
                 storedStart.toString());
        QCOMPARE(column(QStringLiteral("task"), QStringLiteral("t1"), QStringLiteral("due")).toString(),
                 storedDue.toString());
        // Updating with the same record must store the same values, so create and update convert
        // dates alike.
        QVERIFY(m_sync->updateTask(record));
        QCOMPARE(column(QStringLiteral("task"), QStringLiteral("t1"), QStringLiteral("start")).toString(),
                 storedStart.toString());
        QCOMPARE(column(QStringLiteral("task"), QStringLiteral("t1"), QStringLiteral("due")).toString(),
                 storedDue.toString());
    }

    // The local row has an unsent name change. The server's version, built from the handler's own
    // lookup with a new name, the Server timestamp and Sync true, still overwrites it and leaves
    // the row synced with the server's time.
    void serverChangeOverwritesTheLocalRecord()
    {
        insertTask(QStringLiteral("t1"), Inbox,
                   {{QStringLiteral("name"), QStringLiteral("local name")},
                    {QStringLiteral("synced"), false},
                    {QStringLiteral("local"), false}});
        // getTaskById hands over a map the caller deletes, hence the QScopedPointer.
        QScopedPointer<QVariantMap> server(m_sync->getTaskById(QStringLiteral("t1")));
        QVERIFY(server);
        server->insert(RecordKey::Name, QStringLiteral("server name"));
        server->insert(RecordKey::Timestamp, Server);
        server->insert(RecordKey::Sync, true);

        QVERIFY(m_sync->beginTransaction());
        QVERIFY(m_sync->updateTask(*server));
        QVERIFY(m_sync->commitChanges());
        QCOMPARE(column(QStringLiteral("task"), QStringLiteral("t1"), QStringLiteral("name")).toString(),
                 QStringLiteral("server name"));
        QCOMPARE(column(QStringLiteral("task"), QStringLiteral("t1"), QStringLiteral("synced")).toInt(), 1);
        QCOMPARE(column(QStringLiteral("task"), QStringLiteral("t1"), QStringLiteral("timestamp")).toUInt(), Server);
    }

    // A task that the server sends as active (state 0) under a removed project inside a
    // completed-and-removed folder brings both back to state 0. Each revived object is stamped
    // with the clock and marked unsynced, and the task's calendar row is flagged.
    void activeTaskRevivesItsRemovedAncestors()
    {
        insertProject(QStringLiteral("folder"), QString(), true,
                      {{QStringLiteral("state"), 3}, {QStringLiteral("synced"), true}});
        insertProject(QStringLiteral("project"), QStringLiteral("folder"), false,
                      {{QStringLiteral("state"), 1}, {QStringLiteral("synced"), false}});
        insertTask(QStringLiteral("t1"), QStringLiteral("project"), {{QStringLiteral("state"), 1}});
        insertCalendarRow(QStringLiteral("t1"));

        QVERIFY(m_sync->updateTask(serverTask(QStringLiteral("t1"), QStringLiteral("project"), 0)));
        // The walk goes past the direct parent: the folder is revived as well.
        QCOMPARE(column(QStringLiteral("project"), QStringLiteral("project"), QStringLiteral("state")).toInt(), 0);
        QCOMPARE(column(QStringLiteral("project"), QStringLiteral("folder"), QStringLiteral("state")).toInt(), 0);
        // The server still holds them removed: both go back in the upload, and
        // the screens are told.
        for (const QString &id : {QStringLiteral("project"), QStringLiteral("folder")}) {
            QCOMPARE(column(QStringLiteral("project"), id, QStringLiteral("synced")).toInt(), 0);
            QCOMPARE(column(QStringLiteral("project"), id, QStringLiteral("timestamp")).toUInt(), Now);
            // The insert helpers set name to id, so this shows that revival changes state, synced
            // and timestamp but leaves other columns alone.
            QCOMPARE(column(QStringLiteral("project"), id, QStringLiteral("name")).toString(), id);
        }
        // Revived IDs come back child first, and taking them empties the list, as the next call
        // shows. Project and context IDs are kept apart.
        QCOMPARE(m_sync->takeRevivedProjectIds(), (QStringList{QStringLiteral("project"), QStringLiteral("folder")}));
        QVERIFY(m_sync->takeRevivedProjectIds().isEmpty());
        QVERIFY(m_sync->takeRevivedContextIds().isEmpty());
        // The calendar row for t1 was inserted with updated 0, so 1 shows that the revival flagged
        // it.
        QCOMPARE(calendarUpdated(QStringLiteral("t1")), 1);

        // The same holds for contexts: an active child coming from the server revives its removed
        // parent, which goes unsynced, while the child, being the server's own write, stays
        // synced.
        insertContext(QStringLiteral("removed"), QString(),
                      {{QStringLiteral("state"), 1}, {QStringLiteral("synced"), true}});
        insertContext(QStringLiteral("child"), QStringLiteral("removed"),
                      {{QStringLiteral("state"), 1}, {QStringLiteral("synced"), true}});
        QVERIFY(m_sync->updateContext({{RecordKey::Id, QStringLiteral("child")},
                                       {RecordKey::Name, QStringLiteral("child")},
                                       {RecordKey::Parent, QStringLiteral("removed")},
                                       {RecordKey::State, 0},
                                       {RecordKey::Timestamp, Server},
                                       {RecordKey::Sync, true}}));
        QCOMPARE(column(QStringLiteral("context"), QStringLiteral("removed"), QStringLiteral("state")).toInt(), 0);
        QCOMPARE(column(QStringLiteral("context"), QStringLiteral("removed"), QStringLiteral("synced")).toInt(), 0);
        QCOMPARE(column(QStringLiteral("context"), QStringLiteral("child"), QStringLiteral("synced")).toInt(), 1);
        QCOMPARE(m_sync->takeRevivedContextIds(), QStringList{QStringLiteral("removed")});
        QVERIFY(m_sync->takeRevivedProjectIds().isEmpty());
    }

    // A completed task (state 2) from the server revives nothing: the removed project keeps state
    // 1.
    void finishedTaskRevivesNothing()
    {
        insertProject(QStringLiteral("project"), QString(), false, {{QStringLiteral("state"), 1}});
        insertTask(QStringLiteral("t1"), QStringLiteral("project"), {{QStringLiteral("state"), 0}});
        QVERIFY(m_sync->updateTask(serverTask(QStringLiteral("t1"), QStringLiteral("project"), 2)));
        QCOMPARE(column(QStringLiteral("project"), QStringLiteral("project"), QStringLiteral("state")).toInt(), 1);
        QVERIFY(m_sync->takeRevivedProjectIds().isEmpty());
    }

    // One project sits under the built-in ID and the other under an ID with no row. Both are
    // revived themselves, and each walk ends at that parent instead of failing the update.
    void revivalStopsAtBuiltInAndMissingParents()
    {
        insertProject(QStringLiteral("in-inbox"), Inbox, false, {{QStringLiteral("state"), 1}});
        insertProject(QStringLiteral("orphan"), QStringLiteral("gone"), false, {{QStringLiteral("state"), 1}});
        insertTask(QStringLiteral("t1"), QStringLiteral("in-inbox"), {});
        insertTask(QStringLiteral("t2"), QStringLiteral("orphan"), {});
        QVERIFY(m_sync->updateTask(serverTask(QStringLiteral("t1"), QStringLiteral("in-inbox"), 0)));
        QVERIFY(m_sync->updateTask(serverTask(QStringLiteral("t2"), QStringLiteral("orphan"), 0)));
        QCOMPARE(column(QStringLiteral("project"), QStringLiteral("in-inbox"), QStringLiteral("state")).toInt(), 0);
        QCOMPARE(column(QStringLiteral("project"), QStringLiteral("orphan"), QStringLiteral("state")).toInt(), 0);
    }

    // Projects a and b name each other as parents. The walk must end after reviving both instead
    // of looping, and the same holds for contexts x and y.
    void revivalEndsOnAParentCycle()
    {
        insertProject(QStringLiteral("a"), QStringLiteral("b"), true, {{QStringLiteral("state"), 1}});
        insertProject(QStringLiteral("b"), QStringLiteral("a"), true, {{QStringLiteral("state"), 1}});
        insertTask(QStringLiteral("t1"), QStringLiteral("a"), {});
        QVERIFY(m_sync->updateTask(serverTask(QStringLiteral("t1"), QStringLiteral("a"), 0)));
        QCOMPARE(column(QStringLiteral("project"), QStringLiteral("a"), QStringLiteral("state")).toInt(), 0);
        QCOMPARE(column(QStringLiteral("project"), QStringLiteral("b"), QStringLiteral("state")).toInt(), 0);

        insertContext(QStringLiteral("x"), QStringLiteral("y"), {{QStringLiteral("state"), 1}});
        insertContext(QStringLiteral("y"), QStringLiteral("x"), {{QStringLiteral("state"), 1}});
        QVERIFY(m_sync->updateContext({{RecordKey::Id, QStringLiteral("x")},
                                       {RecordKey::Name, QStringLiteral("x")},
                                       {RecordKey::Parent, QStringLiteral("y")},
                                       {RecordKey::State, 0},
                                       {RecordKey::Timestamp, Server},
                                       {RecordKey::Sync, true}}));
        QCOMPARE(column(QStringLiteral("context"), QStringLiteral("y"), QStringLiteral("state")).toInt(), 0);

        // A project that names itself as its parent.
        insertProject(QStringLiteral("self"), QStringLiteral("self"), false, {{QStringLiteral("state"), 0}});
        // A project that is its own parent must not hang the update either. It already has state
        // 0, so nothing is left to revive.
        QVERIFY(m_sync->updateProject({{RecordKey::Id, QStringLiteral("self")},
                                       {RecordKey::Name, QStringLiteral("self")},
                                       {RecordKey::Parent, QStringLiteral("self")},
                                       {RecordKey::State, 0},
                                       {RecordKey::Timestamp, Server},
                                       {RecordKey::Sync, true}}));
    }

    // Creating a context or a project needs NAME, creating a task needs PARENT, and every update
    // needs ID, task updates needing PARENT as well. Each record below lacks exactly one of these
    // keys.
    void recordsWithoutRequiredKeysWriteNothing_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QVariantMap>("record");
        // noName still has ID n1. The seeded task n1 shows that a refused record does not write a
        // row under that ID in any table.
        const QVariantMap noName{{RecordKey::Id, QStringLiteral("n1")},
                                 {RecordKey::Parent, Inbox},
                                 {RecordKey::Sync, true}};
        const QVariantMap noId{{RecordKey::Name, QStringLiteral("No ID")},
                               {RecordKey::Parent, Inbox},
                               {RecordKey::Sync, true}};
        const QVariantMap noParent{{RecordKey::Id, QStringLiteral("n1")},
                                   {RecordKey::Name, QStringLiteral("No parent")},
                                   {RecordKey::Sync, true}};
        QTest::newRow("context without NAME") << "createContext" << noName;
        QTest::newRow("project without NAME") << "createProject" << noName;
        QTest::newRow("task without PARENT") << "createTask" << noParent;
        QTest::newRow("context update without ID") << "updateContext" << noId;
        QTest::newRow("project update without ID") << "updateProject" << noId;
        QTest::newRow("task update without ID") << "updateTask" << noId;
        QTest::newRow("task update without PARENT") << "updateTask" << noParent;
    }

    // Calls the named public slot through invokeMethod, which itself returns false for an unknown
    // name, so a misspelt operation fails the test instead of passing.
    void recordsWithoutRequiredKeysWriteNothing()
    {
        QFETCH(QString, operation);
        QFETCH(QVariantMap, record);
        insertTask(QStringLiteral("n1"), Inbox, {{QStringLiteral("name"), QStringLiteral("kept")}});
        // result starts as true, so only an actual false return from the handler passes the check
        // below.
        bool result = true;
        QVERIFY(QMetaObject::invokeMethod(this, qPrintable(operation), Qt::DirectConnection, Q_RETURN_ARG(bool, result),
                                          Q_ARG(QVariantMap, record)));
        QVERIFY(!result);
        // Only the seeded task n1 may exist in the three tables, and its name must still be
        // "kept". The update without PARENT uses n1's ID, so it must not have touched that row.
        QCOMPARE(rowCount(QStringLiteral("context")) + rowCount(QStringLiteral("project"))
                     + rowCount(QStringLiteral("task")),
                 1);
        QCOMPARE(column(QStringLiteral("task"), QStringLiteral("n1"), QStringLiteral("name")).toString(),
                 QStringLiteral("kept"));
    }

    // Predefined objects take the server's IDs

    void predefinedContextMovesEverythingToTheServersId()
    {
        // A local, unsent context with a locally made ID, referenced by a child context, a task
        // and a project.
        insertContext(QStringLiteral("local-home"), QString(),
                      {{QStringLiteral("local"), true}, {QStringLiteral("synced"), false}});
        insertContext(QStringLiteral("child"), QStringLiteral("local-home"), {{QStringLiteral("synced"), true}});
        insertTask(QStringLiteral("task"), Inbox,
                   {{QStringLiteral("context"), QStringLiteral("local-home")}, {QStringLiteral("synced"), true}});
        insertProject(QStringLiteral("project"), QString(), false,
                      {{QStringLiteral("context"), QStringLiteral("local-home")}, {QStringLiteral("synced"), true}});

        // Re-keys the predefined context to the server's ID. Afterwards no row has the old ID, and
        // the new row is synced, not local and stamped with the clock.
        QVERIFY(m_sync->updatePredefinedContext(QStringLiteral("local-home"), QStringLiteral("server-home")));
        QVERIFY(!exists(QStringLiteral("context"), QStringLiteral("local-home")));
        QCOMPARE(column(QStringLiteral("context"), QStringLiteral("server-home"), QStringLiteral("synced")).toInt(), 1);
        QCOMPARE(column(QStringLiteral("context"), QStringLiteral("server-home"), QStringLiteral("local")).toInt(), 0);
        QCOMPARE(column(QStringLiteral("context"), QStringLiteral("server-home"), QStringLiteral("timestamp")).toUInt(),
                 Now);
        // Every row that pointed at the old ID now points at the new one and is marked unsynced,
        // so the changed reference goes out in the next upload.
        QCOMPARE(column(QStringLiteral("context"), QStringLiteral("child"), QStringLiteral("parent")).toString(),
                 QStringLiteral("server-home"));
        QCOMPARE(column(QStringLiteral("context"), QStringLiteral("child"), QStringLiteral("synced")).toInt(), 0);
        QCOMPARE(column(QStringLiteral("task"), QStringLiteral("task"), QStringLiteral("context")).toString(),
                 QStringLiteral("server-home"));
        QCOMPARE(column(QStringLiteral("task"), QStringLiteral("task"), QStringLiteral("synced")).toInt(), 0);
        QCOMPARE(column(QStringLiteral("project"), QStringLiteral("project"), QStringLiteral("context")).toString(),
                 QStringLiteral("server-home"));
        QCOMPARE(column(QStringLiteral("project"), QStringLiteral("project"), QStringLiteral("synced")).toInt(), 0);
    }

    // Same as for contexts, for a predefined folder: the folder row takes the server's ID and its
    // children follow.
    void predefinedFolderMovesItsChildren()
    {
        insertProject(QStringLiteral("local-business"), QString(), true, {{QStringLiteral("local"), true}});
        insertProject(QStringLiteral("inside"), QStringLiteral("local-business"), false,
                      {{QStringLiteral("synced"), true}});
        // Another folder named "Business" keeps its synced flag, so the re-key matches by ID only.
        insertProject(QStringLiteral("own-business"), QString(), true,
                      {{QStringLiteral("name"), QStringLiteral("Business")}, {QStringLiteral("synced"), true}});

        QVERIFY(m_sync->updatePredefinedFolder(QStringLiteral("local-business"), QStringLiteral("server-business")));
        QCOMPARE(column(QStringLiteral("project"), QStringLiteral("server-business"), QStringLiteral("local")).toInt(),
                 0);
        QCOMPARE(column(QStringLiteral("project"), QStringLiteral("server-business"), QStringLiteral("synced")).toInt(),
                 1);
        QCOMPARE(column(QStringLiteral("project"), QStringLiteral("inside"), QStringLiteral("parent")).toString(),
                 QStringLiteral("server-business"));
        QCOMPARE(column(QStringLiteral("project"), QStringLiteral("inside"), QStringLiteral("synced")).toInt(), 0);
        QCOMPARE(column(QStringLiteral("project"), QStringLiteral("own-business"), QStringLiteral("synced")).toInt(),
                 1);
    }

    // A row written through the seed connection can be read without any cache call, so lookups go
    // to the database. PERIOD is part of the result, and unknown IDs give null for every kind.
    void lookupsReadTheDatabase()
    {
        insertTask(QStringLiteral("t1"), Inbox, {{QStringLiteral("name"), QStringLiteral("Read me")}});
        QScopedPointer<QVariantMap> task(m_sync->getTaskById(QStringLiteral("t1")));
        QVERIFY(task);
        QCOMPARE(task->value(RecordKey::Name).toString(), QStringLiteral("Read me"));
        QVERIFY(task->contains(RecordKey::Period));
        QVERIFY(!m_sync->getTaskById(QStringLiteral("nothing")));
        QVERIFY(!m_sync->getProjectById(QStringLiteral("nothing")));
        QVERIFY(!m_sync->getContextById(QStringLiteral("nothing")));
    }

    // The versions the merge compares are read once per table and then follow
    // every kind of write of the transaction: they always agree with the row.
    void localVersionsFollowTheWrites_data()
    {
        QTest::addColumn<int>("write");
        QTest::newRow("server's new object") << 0;
        QTest::newRow("server's change") << 1;
        QTest::newRow("local change") << 2;
        QTest::newRow("change of an ID without a row") << 3;
        QTest::newRow("tasks moved to a new built-in ID") << 4;
        QTest::newRow("predefined context re-keyed") << 5;
    }

    // Seeds a synced context and a synced task that uses it. Inside the transaction, t1 reads as
    // existing, Old and synced, while t2 does not exist.
    void localVersionsFollowTheWrites()
    {
        QFETCH(int, write);
        insertContext(QStringLiteral("ctx"), QString(), {{QStringLiteral("synced"), true}});
        insertTask(QStringLiteral("t1"), Inbox,
                   {{QStringLiteral("context"), QStringLiteral("ctx")}, {QStringLiteral("synced"), true}});

        QVERIFY(m_sync->beginTransaction());
        QCOMPARE(version(QStringLiteral("task"), QStringLiteral("t1")), (QVariantList{true, Old, true}));
        // Only the exists flag is compared, since version reports 0 and false for the other fields
        // of a missing ID.
        QCOMPARE(version(QStringLiteral("task"), QStringLiteral("t2")).constFirst(), QVariant(false));
        // After any one of these writes, localVersion must match a fresh read of the same row
        // through the sync connection, for both tasks and for both the old and the new context ID.
        switch (write) {
        case 0:
            QVERIFY(m_sync->createTask({{QStringLiteral("ID"), QStringLiteral("t2")},
                                        {QStringLiteral("NAME"), QStringLiteral("n")},
                                        {QStringLiteral("PARENT"), Inbox},
                                        {QStringLiteral("TIMESTAMP"), Server},
                                        {QStringLiteral("SYNC"), true}}));
            break;
        case 1:
            QVERIFY(m_sync->updateTask({{QStringLiteral("ID"), QStringLiteral("t1")},
                                        {QStringLiteral("NAME"), QStringLiteral("n")},
                                        {QStringLiteral("PARENT"), Inbox},
                                        {QStringLiteral("TIMESTAMP"), Server},
                                        {QStringLiteral("SYNC"), true}}));
            break;
        case 2:
            QVERIFY(m_sync->updateTask({{QStringLiteral("ID"), QStringLiteral("t1")},
                                        {QStringLiteral("NAME"), QStringLiteral("n")},
                                        {QStringLiteral("PARENT"), Inbox}}));
            break;
        case 3:
            // Updating an ID that has no row must still return true, and the version must agree
            // with whatever row, if any, the update produced.
            QVERIFY(m_sync->updateTask({{QStringLiteral("ID"), QStringLiteral("t2")},
                                        {QStringLiteral("NAME"), QStringLiteral("n")},
                                        {QStringLiteral("PARENT"), Inbox},
                                        {QStringLiteral("TIMESTAMP"), Server},
                                        {QStringLiteral("SYNC"), true}}));
            break;
        case 4:
            QVERIFY(m_sync->updateTaskParents(Inbox, QStringLiteral("new-inbox")));
            break;
        case 5:
            // Re-keying deletes ctx and creates server-ctx, and it marks t1 unsynced because its
            // context reference changed. All three versions must follow.
            QVERIFY(m_sync->updatePredefinedContext(QStringLiteral("ctx"), QStringLiteral("server-ctx")));
            break;
        }
        for (const QString &id : QStringList{QStringLiteral("t1"), QStringLiteral("t2")})
            QCOMPARE(version(QStringLiteral("task"), id), truth(QStringLiteral("task"), id));
        for (const QString &id : QStringList{QStringLiteral("ctx"), QStringLiteral("server-ctx")})
            QCOMPARE(version(QStringLiteral("context"), id), truth(QStringLiteral("context"), id));
        // After the rollback, t1 must read as before any write, so versions changed inside the
        // transaction do not outlive it.
        QVERIFY(m_sync->rollbackChanges());
        QCOMPARE(version(QStringLiteral("task"), QStringLiteral("t1")), (QVariantList{true, Old, true}));
    }

    // Upload

    void uploadedTaskKeepsItsDates()
    {
        // The app side writes the task through its own named connection, the way a user would
        // create one.
        DatabaseHandler app(QStringLiteral("tst_app"));
        QVERIFY(app.connectDatabase(m_path));
        const QDateTime start = utc(2015, 3, 1, 8, 0);
        const QDateTime due = utc(2015, 3, 4, 17, 30);
        QVERIFY(app.createTask({{RecordKey::Id, QStringLiteral("t1")},
                                {RecordKey::Name, QStringLiteral("Plan")},
                                {RecordKey::Parent, Inbox},
                                {RecordKey::Start, start},
                                {RecordKey::Due, due},
                                {RecordKey::Period, QString()}}));

        // A new local task is listed for upload. The list hands over owned maps, so the one map is
        // copied before they are deleted.
        const QList<QVariantMap *> listed = m_sync->getTasksToUpdate();
        QCOMPARE(listed.size(), 1);
        QVariantMap sent = *listed.first();
        qDeleteAll(listed);

        // What the converters make of the listed seconds, both ways.
        QVariantMap asStored = sent;
        // The listed dates must survive conversion in both directions, back to stored seconds and
        // on to the cached QDateTime form, and still equal the QDateTime values the app wrote.
        DatabaseCore::convertDatesDateTimeToTimestamp(asStored);
        QCOMPARE(ObjectRecords::storedToDate(asStored.value(RecordKey::Start)), start);
        QCOMPARE(ObjectRecords::storedToDate(asStored.value(RecordKey::Due)), due);
        QVariantMap asCached = sent;
        ObjectRecords::normalize(asCached);
        QCOMPARE(asCached.value(RecordKey::Start).toDateTime(), start);
        QCOMPARE(asCached.value(RecordKey::Due).toDateTime(), due);

        // The server's answer written back as-is keeps both dates.
        QVariantMap answer = sent;
        // The server's answer is the listed map plus Sync true. Writing it back and refreshing the
        // app's cache must leave both dates unchanged.
        answer.insert(RecordKey::Sync, true);
        QVERIFY(m_sync->updateTask(answer));
        app.updateTasksCache({QStringLiteral("t1")});
        QCOMPARE(app.getTaskById(QStringLiteral("t1"))->value(RecordKey::Start).toDateTime(), start);
        QCOMPARE(app.getTaskById(QStringLiteral("t1"))->value(RecordKey::Due).toDateTime(), due);
    }

    void acceptedObjectIsMarkedOnlyWhileUnchanged_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QVariantMap>("row");
        // edit is a SET clause run directly on the table after listing and before markSynced.
        // Without a timestamp, the edit keeps the change time the object was listed with.
        QTest::addColumn<QString>("edit"); // made during the upload, in the second of the last change
        QTest::addColumn<bool>("marked");

        // Unset columns in three forms: a NULL memo, an empty-string start, a zero due and a NULL
        // context. An object listed from such a row must still count as unchanged.
        const QVariantMap task{{QStringLiteral("memo"), QVariant()},
                               {QStringLiteral("start"), QString()},
                               {QStringLiteral("due"), 0},
                               {QStringLiteral("context"), QVariant()}};
        // Dates, a repetition and a memo, so that changes to each of them can be detected.
        const QVariantMap dated{{QStringLiteral("start"), 1700000000},
                                {QStringLiteral("due"), 1700086400},
                                {QStringLiteral("period"), QStringLiteral("d;1")},
                                {QStringLiteral("memo"), QStringLiteral("note")}};
        QTest::newRow("task unchanged, unset columns as NULL, '' and 0")
            << QStringLiteral("task") << task << QString() << true;
        QTest::newRow("task unchanged, with dates and repetition")
            << QStringLiteral("task") << dated << QString() << true;
        QTest::newRow("task renamed") << QStringLiteral("task") << task << QStringLiteral("name = 'renamed'") << false;
        QTest::newRow("task memo written")
            << QStringLiteral("task") << task << QStringLiteral("memo = 'a note'") << false;
        QTest::newRow("task memo emptied") << QStringLiteral("task") << dated << QStringLiteral("memo = ''") << false;
        QTest::newRow("task completed") << QStringLiteral("task") << task << QStringLiteral("state = 2") << false;
        QTest::newRow("task moved") << QStringLiteral("task") << task << QStringLiteral("parent = 'elsewhere'")
                                    << false;
        QTest::newRow("task given a context")
            << QStringLiteral("task") << task << QStringLiteral("context = 'c1'") << false;
        QTest::newRow("task given a due date")
            << QStringLiteral("task") << task << QStringLiteral("due = 1700000000") << false;
        QTest::newRow("task due date moved")
            << QStringLiteral("task") << dated << QStringLiteral("due = 1700172800") << false;
        QTest::newRow("task due date cleared")
            << QStringLiteral("task") << dated << QStringLiteral("due = ''") << false;
        QTest::newRow("task repetition changed")
            << QStringLiteral("task") << dated << QStringLiteral("period = 'w;1'") << false;
        // Here the edit also writes a new timestamp, and markSynced must leave this row unmarked
        // as well.
        QTest::newRow("task edited and stamped")
            << QStringLiteral("task") << task << QStringLiteral("name = 'renamed', timestamp = 1200") << false;

        const QVariantMap project{{QStringLiteral("memo"), QVariant()},
                                  {QStringLiteral("start"), QVariant()},
                                  {QStringLiteral("due"), 1700086400}};
        QTest::newRow("project unchanged") << QStringLiteral("project") << project << QString() << true;
        QTest::newRow("project renamed") << QStringLiteral("project") << project << QStringLiteral("name = 'renamed'")
                                         << false;
        QTest::newRow("project due date moved")
            << QStringLiteral("project") << project << QStringLiteral("due = 1700172800") << false;
        QTest::newRow("project start set")
            << QStringLiteral("project") << project << QStringLiteral("start = 1700000000") << false;
        QTest::newRow("project made a folder")
            << QStringLiteral("project") << project << QStringLiteral("folder = 1") << false;

        QTest::newRow("context unchanged")
            << QStringLiteral("context") << QVariantMap(TestRecord().set("memo", QVariant())) << QString() << true;
        QTest::newRow("context renamed") << QStringLiteral("context") << QVariantMap{}
                                         << QStringLiteral("name = 'renamed'") << false;
        QTest::newRow("context moved") << QStringLiteral("context") << QVariantMap{}
                                       << QStringLiteral("parent = 'other'") << false;
    }

    // An object listed for upload is edited behind the handler's back and then reported as
    // accepted. markSynced must compare the listed values with the current row and set synced only
    // when they match. It clears local either way.
    void acceptedObjectIsMarkedOnlyWhileUnchanged()
    {
        QFETCH(QString, table);
        QFETCH(QVariantMap, row);
        QFETCH(QString, edit);
        QFETCH(bool, marked);

        // GIVEN an object listed for the upload, as its list gives it
        row.insert(QStringLiteral("local"), true);
        if (table == QStringLiteral("task"))
            insertTask(QStringLiteral("o"), Inbox, row);
        else if (table == QStringLiteral("project"))
            insertProject(QStringLiteral("o"), QString(), false, row);
        else
            insertContext(QStringLiteral("o"), QString(), row);
        // insertRow cannot be relied on to store an invalid QVariant as NULL, so each such column
        // is set to NULL explicitly.
        for (auto it = row.cbegin(); it != row.cend(); ++it) {
            if (!it.value().isValid())
                QVERIFY(execSeed(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE id = 'o'").arg(table, it.key())));
        }
        // Only the task list hands over owned maps. Project and context maps belong to the
        // handler's cache, which clearCache drops below.
        QList<QVariantMap *> owned;
        QVariantMap *sent = nullptr;
        if (table == QStringLiteral("task")) {
            owned = m_sync->getTasksToUpdate();
            sent = owned.value(0);
        } else if (table == QStringLiteral("project")) {
            m_sync->cacheProjects();
            sent = m_sync->getProjectsToUpdate().value(0);
        } else {
            m_sync->cacheContexts();
            sent = m_sync->getContextsToUpdate().value(0);
        }
        QVERIFY(sent);

        // WHEN the user edits it while it is on its way, and the server accepts what was sent
        if (!edit.isEmpty())
            QVERIFY(execSeed(QStringLiteral("UPDATE %1 SET %2 WHERE id = 'o'").arg(table, edit)));
        // sent points into owned, or into the cache, so the maps are released only after
        // markSynced has read it.
        QVERIFY(m_sync->markSynced(*sent));
        qDeleteAll(owned);
        m_sync->clearCache();

        // THEN only an unchanged row is marked sent; an edited one keeps its
        // edit, unsent, to go as a change of what the server now holds
        QCOMPARE(column(table, QStringLiteral("o"), QStringLiteral("synced")).toInt(), marked ? 1 : 0);
        // local is cleared even for an edited row, because the server now holds the object and the
        // edit goes out as a change to it.
        QCOMPARE(column(table, QStringLiteral("o"), QStringLiteral("local")).toInt(), 0);
        if (marked)
            QCOMPARE(column(table, QStringLiteral("o"), QStringLiteral("timestamp")).toUInt(), Now);
    }

    // A removed project is listed from the cache, then edited in the table before
    // restoreObjectState runs. The restore writes only state 0 over the edit, marks the row
    // unsynced, stamps it, and refreshes the listed map in place from the row as it is now.
    void restoringWritesOnlyTheStateOntoTheCurrentRow()
    {
        // GIVEN a removed folder holding a removed project, listed from the cache
        insertProject(QStringLiteral("folder"), QString(), true,
                      {{QStringLiteral("state"), 1}, {QStringLiteral("synced"), true}});
        insertProject(QStringLiteral("project"), QStringLiteral("folder"), false,
                      {{QStringLiteral("state"), 1}, {QStringLiteral("memo"), QStringLiteral("old memo")}});
        // A completed task inside the project. The folder is synced, so only the project is listed
        // for deletion or completion.
        insertTask(QStringLiteral("t1"), QStringLiteral("project"),
                   {{QStringLiteral("state"), 2}, {QStringLiteral("synced"), true}});
        m_sync->cacheProjects();
        const QList<QVariantMap *> listed = m_sync->getProjectsToDeleteOrComplete();
        QCOMPARE(listed.size(), 1);
        QVariantMap *project = listed.first();

        // WHEN the user edits the project after the list was made, and the upload restores it
        QVERIFY(execSeed(QStringLiteral("UPDATE project SET name = 'renamed', memo = 'new memo', due = 1700086400 "
                                        "WHERE id = 'project'")));
        // The pointer comes from the cache, so the handler updates that same map, and the checks
        // below read it.
        QVERIFY(m_sync->restoreObjectState(project));

        // THEN the edit stands and only the state changed, as an unsent local change
        QCOMPARE(column(QStringLiteral("project"), QStringLiteral("project"), QStringLiteral("name")).toString(),
                 QStringLiteral("renamed"));
        QCOMPARE(column(QStringLiteral("project"), QStringLiteral("project"), QStringLiteral("memo")).toString(),
                 QStringLiteral("new memo"));
        QCOMPARE(column(QStringLiteral("project"), QStringLiteral("project"), QStringLiteral("state")).toInt(), 0);
        QCOMPARE(column(QStringLiteral("project"), QStringLiteral("project"), QStringLiteral("synced")).toInt(), 0);
        QCOMPARE(column(QStringLiteral("project"), QStringLiteral("project"), QStringLiteral("timestamp")).toUInt(),
                 Now);
        // and what is sent is the row as it is now
        QCOMPARE(project->value(RecordKey::Name).toString(), QStringLiteral("renamed"));
        QCOMPARE(project->value(RecordKey::State).toInt(), 0);
        // due went in as plain seconds and comes back in the map as a UTC QDateTime.
        QCOMPARE(project->value(RecordKey::Due).toDateTime(), QDateTime::fromSecsSinceEpoch(1700086400, Qt::UTC));
        // The map now matches the row, so markSynced can mark it synced.
        QVERIFY(m_sync->markSynced(*project));
        QCOMPARE(column(QStringLiteral("project"), QStringLiteral("project"), QStringLiteral("synced")).toInt(), 1);
        // and the removed folder above came back with it
        QCOMPARE(column(QStringLiteral("project"), QStringLiteral("folder"), QStringLiteral("state")).toInt(), 0);
        QCOMPARE(column(QStringLiteral("project"), QStringLiteral("folder"), QStringLiteral("synced")).toInt(), 0);
        QCOMPARE(m_sync->takeRevivedProjectIds(), (QStringList{QStringLiteral("project"), QStringLiteral("folder")}));

        // A context likewise.
        insertContext(QStringLiteral("ctx"), QString(), {{QStringLiteral("state"), 1}});
        m_sync->cacheContexts();
        QVariantMap *context = m_sync->getContextsToDelete().value(0);
        QVERIFY(context);
        QVERIFY(execSeed(QStringLiteral("UPDATE context SET name = 'renamed context' WHERE id = 'ctx'")));
        QVERIFY(m_sync->restoreObjectState(context));
        QCOMPARE(column(QStringLiteral("context"), QStringLiteral("ctx"), QStringLiteral("name")).toString(),
                 QStringLiteral("renamed context"));
        QCOMPARE(column(QStringLiteral("context"), QStringLiteral("ctx"), QStringLiteral("state")).toInt(), 0);
        QCOMPARE(context->value(RecordKey::Name).toString(), QStringLiteral("renamed context"));
        QCOMPARE(m_sync->takeRevivedContextIds(), QStringList{QStringLiteral("ctx")});
    }

    // Two connections on one file

    void bothStoresSeeEachOthersCommits()
    {
        // A DatabaseHandler with its own connection name writes to the same file. The sync handler
        // must read that commit and write over it, and the app must read the server's change after
        // refreshing its cache.
        DatabaseHandler app(QStringLiteral("tst_app"));
        QVERIFY(app.connectDatabase(m_path));
        QVERIFY(app.createTask({{RecordKey::Id, QStringLiteral("t1")},
                                {RecordKey::Name, QStringLiteral("From the app")},
                                {RecordKey::Parent, Inbox},
                                {RecordKey::Period, QString()}}));
        QScopedPointer<QVariantMap> seen(m_sync->getTaskById(QStringLiteral("t1")));
        QVERIFY(seen);

        QVERIFY(m_sync->beginTransaction());
        QVERIFY(m_sync->updateTask(serverTask(QStringLiteral("t1"), Inbox, 0, QStringLiteral("From the server"))));
        QVERIFY(m_sync->commitChanges());
        app.updateTasksCache({QStringLiteral("t1")});
        QCOMPARE(app.getTaskById(QStringLiteral("t1"))->value(RecordKey::Name).toString(),
                 QStringLiteral("From the server"));
    }

    // Two connections on one file share its write lock. A write on either side fails while the
    // other holds an open write transaction, and the failure must leave the database and the app's
    // cache untouched.
    void aHeldLockMakesTheOtherStoreFailCleanly()
    {
        DatabaseHandler app(QStringLiteral("tst_app"));
        QVERIFY(app.connectDatabase(m_path));
        QVERIFY(app.createTask({{RecordKey::Id, QStringLiteral("t1")},
                                {RecordKey::Name, QStringLiteral("Original")},
                                {RecordKey::Parent, Inbox},
                                {RecordKey::Period, QString()}}));
        QVariantMap edit = *app.getTaskById(QStringLiteral("t1"));
        edit.insert(RecordKey::Name, QStringLiteral("Edited in the app"));

        // The engine holds its write transaction: the app's write fails and
        // leaves its cache as it was; the engine's commit still goes through.
        QVERIFY(m_sync->beginTransaction());
        QVERIFY(m_sync->updateTask(serverTask(QStringLiteral("t1"), Inbox, 0, QStringLiteral("From the server"))));
        // The sync handler's transaction holds the lock after its update, so the app's update
        // returns false, and its cached name stays "Original".
        QVERIFY(!app.updateTask(edit));
        QCOMPARE(app.getTaskById(QStringLiteral("t1"))->value(RecordKey::Name).toString(), QStringLiteral("Original"));
        QVERIFY(m_sync->commitChanges());
        // Once the commit releases the lock, the same edit succeeds. The row then holds the app's
        // name, which the final checks read.
        QVERIFY(app.updateTask(edit));

        // And the other way round: the engine's write fails, it rolls back.
        QVERIFY(app.core()->beginTransaction());
        QVERIFY(app.core()->executeQuery(QStringLiteral("UPDATE task SET memo = 'app' WHERE id = ?"),
                                         {QStringLiteral("t1")}));
        // beginTransaction itself succeeds while the app holds the lock. The failure shows up on
        // the first write.
        QVERIFY(m_sync->beginTransaction());
        QVERIFY(
            !m_sync->updateTask(serverTask(QStringLiteral("t1"), Inbox, 0, QStringLiteral("Second server change"))));
        // After the failed write and the rollback, the app's commit keeps its memo, and the second
        // server name never reached the row.
        QVERIFY(m_sync->rollbackChanges());
        QVERIFY(app.core()->commitChanges());
        QCOMPARE(column(QStringLiteral("task"), QStringLiteral("t1"), QStringLiteral("name")).toString(),
                 QStringLiteral("Edited in the app"));
        QCOMPARE(column(QStringLiteral("task"), QStringLiteral("t1"), QStringLiteral("memo")).toString(),
                 QStringLiteral("app"));
    }

public Q_SLOTS:
    // Entry points for the table of refused records.
    bool createContext(const QVariantMap &record) { return m_sync->createContext(record); }
    // These slots let recordsWithoutRequiredKeysWriteNothing call each write by name through
    // invokeMethod. Each one passes the record to the handler unchanged.
    bool createProject(const QVariantMap &record) { return m_sync->createProject(record); }
    bool createTask(const QVariantMap &record) { return m_sync->createTask(record); }
    bool updateContext(const QVariantMap &record) { return m_sync->updateContext(record); }
    bool updateProject(const QVariantMap &record) { return m_sync->updateProject(record); }
    bool updateTask(const QVariantMap &record) { return m_sync->updateTask(record); }

private:
    // Collects the eight upload lists as ID lists. The task lists hand over owned maps, so they
    // are held in locals and deleted after idsOf has read them. The cached context and project
    // maps are not deleted.
    QMap<QString, QStringList> allLists() const
    {
        const QList<QVariantMap *> tasksToUpdate = m_sync->getTasksToUpdate();
        const QList<QVariantMap *> tasksToFinish = m_sync->getTasksToDeleteOrComplete();
        QMap<QString, QStringList> lists{
            {QStringLiteral("contextsToUpdate"), idsOf(m_sync->getContextsToUpdate())},
            {QStringLiteral("contextsToDelete"), idsOf(m_sync->getContextsToDelete())},
            {QStringLiteral("foldersToUpdate"), idsOf(m_sync->getFoldersToUpdate())},
            {QStringLiteral("foldersToDelete"), idsOf(m_sync->getFoldersToDelete())},
            {QStringLiteral("projectsToUpdate"), idsOf(m_sync->getProjectsToUpdate())},
            {QStringLiteral("projectsToDeleteOrComplete"), idsOf(m_sync->getProjectsToDeleteOrComplete())},
            {QStringLiteral("tasksToUpdate"), idsOf(tasksToUpdate)},
            {QStringLiteral("tasksToDeleteOrComplete"), idsOf(tasksToFinish)},
        };
        qDeleteAll(tasksToUpdate);
        qDeleteAll(tasksToFinish);
        return lists;
    }

    // A task record as the server sends it: Sync true, the Server timestamp, an empty PERIOD and
    // the given state and parent.
    static QVariantMap serverTask(const QString &id, const QString &parent, int state,
                                  const QString &name = QStringLiteral("From the server"))
    {
        return {{RecordKey::Id, id},       {RecordKey::Name, name},        {RecordKey::Parent, parent},
                {RecordKey::State, state}, {RecordKey::Timestamp, Server}, {RecordKey::Period, QString()},
                {RecordKey::Sync, true}};
    }

    // Merges values over defaults and inserts the row through the seed connection. Example:
    // defaults {id, name} and values {name: "x", synced: true} give the columns "id,name,synced",
    // three '?' placeholders and the bindings id, "x", true.
    bool insertRow(const QString &table, const QVariantMap &defaults, const QVariantMap &values)
    {
        QVariantMap row = defaults;
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row.insert(it.key(), it.value());
        QStringList placeholders;
        // One placeholder per merged column. keys() and the value loop below both follow the map's
        // sorted key order, so names and bound values line up.
        for (int i = 0; i < row.size(); ++i)
            placeholders << QStringLiteral("?");
        QSqlQuery query(m_seed);
        // Table and column names are pasted into the statement, and only values are bound, so
        // callers pass fixed names only.
        query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(table, row.keys().join(QLatin1Char(',')), placeholders.join(QLatin1Char(','))));
        // Each value goes through DatabaseCore::storedValue before it is bound.
        for (const QVariant &value : row)
            query.addBindValue(DatabaseCore::storedValue(value));
        // Failure is logged and returned. Every caller wraps the call in QVERIFY, so a bad fixture
        // stops the test.
        if (!query.exec()) {
            qWarning() << query.lastError().text();
            return false;
        }
        return true;
    }

    // What the merge sees of a row, and what the row holds, read on the sync
    // connection inside its transaction: exists, change time, synced.
    QVariantList version(const QString &table, const QString &id) const
    {
        const SyncDatabaseHandler::LocalVersion local = m_sync->localVersion(table, id);
        // A missing ID reads as {false, 0, false} whatever the other fields hold, which is the
        // same shape truth gives for a missing row.
        return {local.exists, local.exists ? local.timestamp : 0u, local.exists && local.synced};
    }

    QVariantList truth(const QString &table, const QString &id) const
    {
        // Reads through the sync handler's own connection, so inside its transaction it sees the
        // uncommitted writes the versions must match. Any table other than task is read as a
        // context. unique_ptr deletes the returned map.
        const std::unique_ptr<QVariantMap> row(table == QLatin1String("task") ? m_sync->getTaskById(id)
                                                                              : m_sync->getContextById(id));
        if (!row)
            return {false, 0u, false};
        return {true, row->value(RecordKey::Timestamp).toUInt(), row->value(RecordKey::Synced).toBool()};
    }

    // The defaults describe an object that was sent and changed since: unsynced, not local, state
    // 0, stamped Old, and named after its ID.
    void insertContext(const QString &id, const QString &parent, const QVariantMap &values)
    {
        QVERIFY(insertRow(QStringLiteral("context"),
                          {{QStringLiteral("id"), id},
                           {QStringLiteral("name"), id},
                           {QStringLiteral("parent"), parent},
                           {QStringLiteral("timestamp"), Old},
                           {QStringLiteral("state"), 0},
                           {QStringLiteral("synced"), false},
                           {QStringLiteral("local"), false}},
                          values));
    }

    // The project defaults add the folder flag and store an empty string for context, start and
    // due while they are unset.
    void insertProject(const QString &id, const QString &parent, bool folder, const QVariantMap &values)
    {
        QVERIFY(insertRow(QStringLiteral("project"),
                          {{QStringLiteral("id"), id},
                           {QStringLiteral("name"), id},
                           {QStringLiteral("parent"), parent},
                           {QStringLiteral("folder"), folder},
                           {QStringLiteral("timestamp"), Old},
                           {QStringLiteral("state"), 0},
                           {QStringLiteral("synced"), false},
                           {QStringLiteral("local"), false},
                           {QStringLiteral("context"), QString()},
                           {QStringLiteral("start"), QString()},
                           {QStringLiteral("due"), QString()}},
                          values));
    }

    // The task defaults also set period to an empty string, so lookups return a PERIOD key.
    void insertTask(const QString &id, const QString &parent, const QVariantMap &values)
    {
        QVERIFY(insertRow(QStringLiteral("task"),
                          {{QStringLiteral("id"), id},
                           {QStringLiteral("name"), id},
                           {QStringLiteral("parent"), parent},
                           {QStringLiteral("timestamp"), Old},
                           {QStringLiteral("state"), 0},
                           {QStringLiteral("synced"), false},
                           {QStringLiteral("local"), false},
                           {QStringLiteral("context"), QString()},
                           {QStringLiteral("start"), QString()},
                           {QStringLiteral("due"), QString()},
                           {QStringLiteral("period"), QString()}},
                          values));
    }

    void insertCalendarRow(const QString &taskId)
    {
        QSqlQuery query(m_seed);
        // The row starts as synced with updated 0, so a revival that flags the task shows as
        // updated 1.
        query.prepare(QStringLiteral("INSERT INTO calendar_info (task_id, synced, updated) VALUES (?, 1, 0)"));
        query.addBindValue(taskId);
        QVERIFY(query.exec());
    }

    // Raw SQL on the seed connection, for edits made behind the handler's back. It returns whether
    // the statement succeeded.
    bool execSeed(const QString &statement) { return QSqlQuery(m_seed).exec(statement); }

    QVariant column(const QString &table, const QString &id, const QString &name) const
    {
        // The ID is bound, while table and column are pasted in. No row gives an invalid QVariant,
        // which exists() relies on.
        return SeedConnection::scalar(m_seed, QStringLiteral("SELECT %1 FROM %2 WHERE id = ?").arg(name, table), {id});
    }

    bool exists(const QString &table, const QString &id) const
    {
        return column(table, id, QStringLiteral("id")).isValid();
    }

    int rowCount(const QString &table) const
    {
        const QVariant count = SeedConnection::scalar(m_seed, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
        // -1 stands for a failed count, which no test expects.
        return count.isValid() ? count.toInt() : -1;
    }

    int calendarUpdated(const QString &taskId) const
    {
        const QVariant updated =
            SeedConnection::scalar(m_seed, QStringLiteral("SELECT updated FROM calendar_info WHERE task_id = ?"),
                                   {taskId});
        // -1 when the task has no calendar row.
        return updated.isValid() ? updated.toInt() : -1;
    }

    // Owns the temporary directory, so the database copy lives exactly as long as one test.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    // Fixture connection, opened in init and closed in cleanup after the handler is gone.
    QSqlDatabase m_seed;
    // The handler under test, rebuilt in init with the fixed clock.
    std::unique_ptr<SyncDatabaseHandler> m_sync;
};

// Runs without a GUI application object, since only database and event-free code is tested.
QTEST_GUILESS_MAIN(TestSyncDatabaseHandler)
#include "tst_syncdatabasehandler.moc"
