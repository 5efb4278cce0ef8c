/*
 * Tests DatabaseCore directly on a template copy. Creates and updates must fill in their IDs,
 * change times and flags, and stamp every ancestor's change time in both the file and the cache.
 * Statements must be prepared once per column set, values bound rather than spliced, and unknown
 * tables and keys that are not columns kept out. Failed writes must roll back. readRecords and
 * readObjectsOn must build records exactly as Qt's SQLite driver reads the values. init opens the
 * core's connection with a short busy timeout, inserts a chain of folders, a project and two
 * nested contexts, and loads them into the core's DataStorage with loadCache. Tests then compare
 * the file through the helpers exec, select and count with the cache.
 */
#include "databasecore.h"
#include "datastorage.h"
#include "dayfields.h"
#include "predefineddatahelper.h"
#include "storetestdata.h"
#include "testrecord.h"
#include "testsupport.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

namespace {

using namespace StoreTestData;

// Fixed IDs let data rows name the ancestors they expect stamped. The chain is Folder1 > Folder2 >
// Project, and ChildContext sits under ParentContext.
const QString Folder1 = QStringLiteral("11111111-0000-0000-0000-000000000001");
const QString Folder2 = QStringLiteral("11111111-0000-0000-0000-000000000002");
const QString Project = QStringLiteral("11111111-0000-0000-0000-000000000003");
const QString ParentContext = QStringLiteral("22222222-0000-0000-0000-000000000001");
const QString ChildContext = QStringLiteral("22222222-0000-0000-0000-000000000002");

} // namespace

// GIVEN a copy of the template with folder F1 > folder F2 > project P and two
// nested contexts, all cached; WHEN the core writes; THEN rows, cache and
// stamps agree.
class TestDatabaseCore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_dir.isValid());
        const QString path = TestSupport::copyTemplateDatabase(m_dir.path());
        QVERIFY(!path.isEmpty());
        // A new core for each test, with its own connection name.
        m_core = std::make_unique<DatabaseCore>(QStringLiteral("tst_core"));
        // Every stamp a local write makes is Now, while the seeded rows carry Old, so each stamped
        // row stands out.
        m_core->setClock(fixedClock());
        QSqlDatabase db = m_core->database();
        db.setDatabaseName(path);
        // A 50 ms busy timeout makes the lock tests fail fast instead of waiting on the other
        // connection.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=50"));
        QVERIFY(db.open());

        // Each tuple is (id, parent, folder flag): two folders and one project, all stamped Old.
        for (const auto &row : {std::make_tuple(Folder1, QString(), true), std::make_tuple(Folder2, Folder1, true),
                                std::make_tuple(Project, Folder2, false)}) {
            QVERIFY(exec(QStringLiteral("INSERT INTO project (id, name, parent, folder, timestamp, start, due) "
                                        "VALUES (?, 'p', ?, ?, ?, '', '')"),
                         {std::get<0>(row), std::get<1>(row), std::get<2>(row) ? 1 : 0, Old}));
        }
        QVERIFY(exec(QStringLiteral("INSERT INTO context (id, name, parent, timestamp) VALUES (?, 'c', '', ?)"),
                     {ParentContext, Old}));
        QVERIFY(exec(QStringLiteral("INSERT INTO context (id, name, parent, timestamp) VALUES (?, 'c', ?, ?)"),
                     {ChildContext, ParentContext, Old}));
        // The cache is loaded after the inserts, so it holds these rows with their Old stamps.
        loadCache();
    }

    void cleanup()
    {
        // Only the lock test opens m_blocker. Its handle is dropped before removeDatabase, so Qt
        // does not warn about a connection still in use.
        if (m_blocker.isValid()) {
            m_blocker.close();
            m_blocker = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("tst_blocker"));
        }
        m_core.reset();
    }

    void createFillsIdTimestampStateAndFlags_data()
    {
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<bool>("keepsId");
        QTest::addColumn<uint>("timestamp");

        // Without ID or TIMESTAMP, creation supplies a UUID and the clock's time. With them, it
        // keeps both.
        QTest::newRow("no ID gets a new one, the clock's time")
            << QVariantMap(TestRecord().set("NAME", "t").set("PARENT", Project).set("PERIOD", "")) << false << Now;
        QTest::newRow("own ID and change time are kept") << QVariantMap(TestRecord()
                                                                            .set("ID", "own-id")
                                                                            .set("NAME", "t")
                                                                            .set("PARENT", Project)
                                                                            .set("PERIOD", "")
                                                                            .set("TIMESTAMP", 4242u))
                                                         << true << 4242u;
    }

    void createFillsIdTimestampStateAndFlags()
    {
        QFETCH(QVariantMap, record);
        QFETCH(bool, keepsId);
        QFETCH(uint, timestamp);

        // createObject writes the filled-in fields back into the map, and the checks below read
        // them from there.
        QVERIFY(m_core->createObject(QStringLiteral("task"), record));

        const QString id = record.value(QStringLiteral("ID")).toString();
        if (keepsId)
            QCOMPARE(id, QStringLiteral("own-id"));
        else
            QVERIFY(!QUuid::fromString(id).isNull());
        QCOMPARE(record.value(QStringLiteral("TIMESTAMP")).toUInt(), timestamp);
        QCOMPARE(record.value(QStringLiteral("STATE")).toInt(), 0);
        // The record keeps the flags as booleans, while the row holds them as 0 and 1.
        QCOMPARE(record.value(QStringLiteral("SYNCED")), QVariant(false));
        QCOMPARE(record.value(QStringLiteral("LOCAL")), QVariant(true));

        const QSqlRecord row = select(QStringLiteral("task"), id);
        QCOMPARE(row.value(QStringLiteral("timestamp")).toUInt(), timestamp);
        QCOMPARE(row.value(QStringLiteral("synced")).toInt(), 0);
        QCOMPARE(row.value(QStringLiteral("local")).toInt(), 1);
        QCOMPARE(row.value(QStringLiteral("state")).toInt(), 0);
        QVERIFY(m_core->storage()->getTaskById(id));
    }

    // stamped lists the IDs whose change time must turn to Now. Every other seeded row must keep
    // Old.
    void createStampsEveryAncestor_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<QStringList>("stamped");

        QTest::newRow("task two folders deep stamps three rows")
            << QStringLiteral("task")
            << QVariantMap(TestRecord().set("NAME", "t").set("PARENT", Project).set("PERIOD", ""))
            << QStringList{Project, Folder2, Folder1};
        // The default boxes are predefined parents with nothing above them to stamp.
        QTest::newRow("task in the inbox stamps nothing")
            << QStringLiteral("task")
            << QVariantMap(TestRecord()
                               .set("NAME", "t")
                               .set("PARENT", PredefinedDataHelper::DefaultZelvoBoxId)
                               .set("PERIOD", ""))
            << QStringList();
        QTest::newRow("task in One Step Actions stamps nothing")
            << "task"
            << QVariantMap(TestRecord()
                               .set("NAME", "t")
                               .set("PARENT", PredefinedDataHelper::DefaultOneStepActionsId)
                               .set("PERIOD", ""))
            << QStringList();
        QTest::newRow("project stamps the folders above it")
            << QStringLiteral("project")
            << QVariantMap(TestRecord().set("NAME", "p").set("PARENT", Folder2).set("FOLDER", false))
            << QStringList{Folder2, Folder1};
        QTest::newRow("context stamps its parent context")
            << QStringLiteral("context") << QVariantMap(TestRecord().set("NAME", "c").set("PARENT", ChildContext))
            << QStringList{ChildContext, ParentContext};
    }

    void createStampsEveryAncestor()
    {
        QFETCH(QString, table);
        QFETCH(QVariantMap, record);
        QFETCH(QStringList, stamped);

        QVERIFY(m_core->createObject(table, record));

        // Context chains live in the context table, projects and folders in the project table.
        const QString parentTable = table == QLatin1String("context") ? table : QStringLiteral("project");
        for (const QString &id : {Folder1, Folder2, Project, ParentContext, ChildContext}) {
            const QSqlRecord row = select(parentTable, id);
            // select gives an empty record for an ID from the other table, and that ID is skipped.
            if (row.isEmpty())
                continue;
            // The file and the cache must agree for every row that was checked.
            const uint expected = stamped.contains(id) ? Now : Old;
            QCOMPARE(row.value(QStringLiteral("timestamp")).toUInt(), expected);
            DataStorage *storage = m_core->storage();
            const QVariantMap *cached = parentTable == QLatin1String("context") ? storage->getContextById(id)
                                                                                : storage->getProjectById(id);
            QVERIFY(cached);
            QCOMPARE(cached->value(QStringLiteral("TIMESTAMP")).toUInt(), expected);
        }
    }

    void ancestorWalkEndsOnACycle()
    {
        // Two folders that name each other, as a bad server answer could leave them.
        QVERIFY(exec(QStringLiteral("UPDATE project SET parent = ? WHERE id = ?"), {Folder2, Folder1}));
        // The cache is cleared and reloaded from the file, so its trees hold the loop too.
        m_core->storage()->clearCache();
        loadCache();

        QStringList stamped;
        QVERIFY(m_core->updateParentsTimestamp(QStringLiteral("task"), Project, Now, &stamped));
        // Each ancestor comes once: Project, Folder2, Folder1, and the walk stops instead of going
        // round again.
        QCOMPARE(stamped, (QStringList{Project, Folder2, Folder1}));
    }

    // A parent missing from the cache makes the create fail with nothing written: no row, no
    // cached task, and Project still stamped Old.
    void createUnderAnUncachedParentFails()
    {
        QVariantMap record{{QStringLiteral("NAME"), QStringLiteral("t")},
                           {QStringLiteral("PARENT"), QStringLiteral("not-cached")},
                           {QStringLiteral("PERIOD"), QStringLiteral("")}};
        QVERIFY(!m_core->createObject(QStringLiteral("task"), record));
        QCOMPARE(count(QStringLiteral("task")), 0);
        QVERIFY(m_core->storage()->getTasksHash().isEmpty());
        QCOMPARE(select(QStringLiteral("project"), Project).value(QStringLiteral("timestamp")).toUInt(), Old);
    }

    // A record with SYNC keeps its given ID and change time and is stored as synced and not local.
    // It is not cached, its ancestors are not stamped, and the SYNC key is taken out of the map.
    void synchronisationRecordsTakeTheirOwnPath()
    {
        QVariantMap record{{QStringLiteral("ID"), QStringLiteral("from-server")},
                           {QStringLiteral("NAME"), QStringLiteral("t")},
                           {QStringLiteral("PARENT"), Project},
                           {QStringLiteral("PERIOD"), QStringLiteral("")},
                           {QStringLiteral("TIMESTAMP"), 777u},
                           {QStringLiteral("SYNC"), true}};
        // The write runs inside an explicit transaction that commitChanges ends.
        QVERIFY(m_core->beginTransaction());
        QVERIFY(m_core->createObject(QStringLiteral("task"), record));
        QVERIFY(m_core->commitChanges());

        QVERIFY(!record.contains(QStringLiteral("SYNC")));
        const QSqlRecord row = select(QStringLiteral("task"), QStringLiteral("from-server"));
        QCOMPARE(row.value(QStringLiteral("synced")).toInt(), 1);
        QCOMPARE(row.value(QStringLiteral("local")).toInt(), 0);
        QCOMPARE(row.value(QStringLiteral("timestamp")).toUInt(), 777u);
        QVERIFY(!m_core->storage()->getTaskById(QStringLiteral("from-server")));
        QCOMPARE(select(QStringLiteral("project"), Project).value(QStringLiteral("timestamp")).toUInt(), Old);

        QVariantMap update{{QStringLiteral("ID"), QStringLiteral("from-server")},
                           {QStringLiteral("NAME"), QStringLiteral("renamed")},
                           {QStringLiteral("TIMESTAMP"), 888u},
                           {QStringLiteral("SYNC"), true}};
        uint changeTime = 0;
        // An update with SYNC keeps its own change time and reports it through changeTime: 888,
        // not Now.
        QVERIFY(m_core->updateObject(QStringLiteral("task"), update, nullptr, &changeTime, false));
        QCOMPARE(changeTime, 888u);
        const QSqlRecord updated = select(QStringLiteral("task"), QStringLiteral("from-server"));
        QCOMPARE(updated.value(QStringLiteral("timestamp")).toUInt(), 888u);
        QCOMPARE(updated.value(QStringLiteral("synced")).toInt(), 1);
        QCOMPARE(updated.value(QStringLiteral("local")).toInt(), 0);
    }

    // A batch of one kind (the sync engine writes thousands) prepares its
    // statement once; each other column set is a statement of its own, and
    // every object still gets its own values.
    void statementsArePreparedOncePerTableAndColumnSet()
    {
        const auto task = [](int i, bool withMemo) {
            QVariantMap record{{QStringLiteral("ID"), QStringLiteral("t%1").arg(i)},
                               {QStringLiteral("NAME"), QStringLiteral("n%1").arg(i)},
                               {QStringLiteral("PARENT"), Project},
                               {QStringLiteral("TIMESTAMP"), 100u + uint(i)},
                               {QStringLiteral("SYNC"), true}};
            if (withMemo)
                record.insert(QStringLiteral("MEMO"), QStringLiteral("m%1").arg(i));
            return record;
        };
        QVERIFY(m_core->beginTransaction());
        // The counter is read inside the transaction, so only this test's statements are counted.
        const quint64 before = m_core->preparedStatementCount();
        for (int i = 0; i < 3; ++i) {
            QVariantMap record = task(i, false);
            QVERIFY(m_core->createObject(QStringLiteral("task"), record));
        }
        // Three inserts with the same keys prepare one statement between them.
        QCOMPARE(m_core->preparedStatementCount(), before + 1);

        for (int i = 3; i < 5; ++i) {
            QVariantMap record = task(i, true);
            QVERIFY(m_core->createObject(QStringLiteral("task"), record));
        }
        // Adding MEMO changes the column set, which takes one more statement.
        QCOMPARE(m_core->preparedStatementCount(), before + 2);

        // The first column set again, a context and the updates.
        QVariantMap again = task(5, false);
        QVERIFY(m_core->createObject(QStringLiteral("task"), again));
        // The first column set again reuses its statement, so the count stays the same.
        QCOMPARE(m_core->preparedStatementCount(), before + 2);
        QVariantMap context{{QStringLiteral("ID"), QStringLiteral("c1")},
                            {QStringLiteral("NAME"), QStringLiteral("c")},
                            {QStringLiteral("TIMESTAMP"), 1u},
                            {QStringLiteral("SYNC"), true}};
        QVERIFY(m_core->createObject(QStringLiteral("context"), context));
        QCOMPARE(m_core->preparedStatementCount(), before + 3);
        for (int i = 0; i < 3; ++i) {
            QVariantMap update{{QStringLiteral("ID"), QStringLiteral("t%1").arg(i)},
                               {QStringLiteral("NAME"), QStringLiteral("r%1").arg(i)},
                               {QStringLiteral("TIMESTAMP"), 200u + uint(i)},
                               {QStringLiteral("SYNC"), true}};
            QVERIFY(m_core->updateObject(QStringLiteral("task"), update, nullptr, nullptr, false));
        }
        // The three updates share one new statement: 4 in all.
        QCOMPARE(m_core->preparedStatementCount(), before + 4);
        QVERIFY(m_core->commitChanges());

        // Each row holds its own values. For example, t0 reads r0 with change time 200; t3 keeps
        // n3 with memo m3 and change time 103; t5 keeps n5 with no memo and change time 105.
        for (int i = 0; i < 6; ++i) {
            const QSqlRecord row = select(QStringLiteral("task"), QStringLiteral("t%1").arg(i));
            QCOMPARE(row.value(QStringLiteral("name")).toString(),
                     (i < 3 ? QStringLiteral("r%1") : QStringLiteral("n%1")).arg(i));
            QCOMPARE(row.value(QStringLiteral("memo")).toString(),
                     i == 3 || i == 4 ? QStringLiteral("m%1").arg(i) : QString());
            QCOMPARE(row.value(QStringLiteral("timestamp")).toUInt(), (i < 3 ? 200u : 100u) + uint(i));
        }
        QCOMPARE(select(QStringLiteral("context"), QStringLiteral("c1")).value(QStringLiteral("name")).toString(),
                 QStringLiteral("c"));
    }

    // A statement that failed is prepared afresh, and the next run succeeds.
    void aFailedStatementDoesNotSpoilTheNextRun()
    {
        const QString insert = QStringLiteral("INSERT INTO context (id, name, parent, timestamp) VALUES (?, ?, '', 1)");
        // The second insert repeats the ID c1, and the test expects it to fail.
        QVERIFY(m_core->executeQuery(insert, {QStringLiteral("c1"), QStringLiteral("first")}));
        QVERIFY(!m_core->executeQuery(insert, {QStringLiteral("c1"), QStringLiteral("same ID")}));
        QVERIFY(m_core->executeQuery(insert, {QStringLiteral("c2"), QStringLiteral("second")}));
        QCOMPARE(select(QStringLiteral("context"), QStringLiteral("c2")).value(QStringLiteral("name")).toString(),
                 QStringLiteral("second"));
    }

    // The row starts synced and not local with change time 5. A local update stamps Now, stamps
    // the whole chain, clears synced and leaves local at 0.
    void localUpdateStampsNowAndLeavesLocal()
    {
        QVERIFY(exec(QStringLiteral("INSERT INTO task (id, name, parent, timestamp, synced, local) "
                                    "VALUES ('t1', 'n', ?, '5', 1, 0)"),
                     {Project}));
        QVariantMap update{{QStringLiteral("ID"), QStringLiteral("t1")},
                           {QStringLiteral("NAME"), QStringLiteral("renamed")},
                           {QStringLiteral("PARENT"), Project}};
        QStringList stamped;
        uint changeTime = 0;
        QVERIFY(m_core->updateObject(QStringLiteral("task"), update, &stamped, &changeTime, true));
        QCOMPARE(changeTime, Now);
        QCOMPARE(stamped, (QStringList{Project, Folder2, Folder1}));
        const QSqlRecord row = select(QStringLiteral("task"), QStringLiteral("t1"));
        QCOMPARE(row.value(QStringLiteral("name")).toString(), QStringLiteral("renamed"));
        QCOMPARE(row.value(QStringLiteral("synced")).toInt(), 0);
        QCOMPARE(row.value(QStringLiteral("local")).toInt(), 0);
        QCOMPARE(row.value(QStringLiteral("timestamp")).toUInt(), Now);
    }

    void updateOfAMissingIdChangesNothing()
    {
        QVariantMap update{{QStringLiteral("ID"), QStringLiteral("nobody")},
                           {QStringLiteral("NAME"), QStringLiteral("x")}};
        // No row matches, yet the update returns true and the two contexts from init remain.
        QVERIFY(m_core->updateObject(QStringLiteral("context"), update, nullptr, nullptr, false));
        QCOMPARE(count(QStringLiteral("context")), 2);
    }

    // Memos with quotes, placeholder-like and statement-like text must come back byte for byte,
    // and the name must stay n.
    void valuesAreBoundNotSpliced_data()
    {
        QTest::addColumn<QString>("memo");
        QTest::newRow("single quote") << "it's Bob's";
        QTest::newRow("placeholder lookalike") << ":NAME and :ID";
        QTest::newRow("statement lookalike") << "'); DROP TABLE task; --";
    }

    void valuesAreBoundNotSpliced()
    {
        QFETCH(QString, memo);
        QVariantMap record{{QStringLiteral("NAME"), QStringLiteral("n")},
                           {QStringLiteral("PARENT"), Project},
                           {QStringLiteral("PERIOD"), QStringLiteral("")},
                           {QStringLiteral("MEMO"), memo}};
        QVERIFY(m_core->createObject(QStringLiteral("task"), record));
        const QSqlRecord row = select(QStringLiteral("task"), record.value(QStringLiteral("ID")).toString());
        QCOMPARE(row.value(QStringLiteral("memo")).toString(), memo);
        QCOMPARE(row.value(QStringLiteral("name")).toString(), QStringLiteral("n"));
    }

    void boundValueForms_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("stored");
        // storedValue turns booleans into 1 and 0, an invalid value or a null text into a non-null
        // empty text, and leaves numbers alone.
        QTest::newRow("true is 1") << QVariant(true) << QVariant(1);
        QTest::newRow("false is 0") << QVariant(false) << QVariant(0);
        QTest::newRow("invalid is the empty text") << QVariant() << QVariant(QString(QStringLiteral("")));
        QTest::newRow("null text is the empty text") << QVariant(QString()) << QVariant(QString(QStringLiteral("")));
        QTest::newRow("number stays a number") << QVariant(42) << QVariant(42);
    }

    void boundValueForms()
    {
        QFETCH(QVariant, value);
        QFETCH(QVariant, stored);
        const QVariant bound = DatabaseCore::storedValue(value);
        QCOMPARE(bound, stored);
        // No form the table lists becomes a null value.
        QVERIFY(!bound.isNull());
    }

    // Keys that name no column are dropped from the map and never reach the statement. The count
    // of 1 shows the task table still exists.
    void keysThatAreNotColumnsNeverReachTheStatement()
    {
        const QString hostile = QStringLiteral("name) VALUES('x','y','z'); DROP TABLE task; --");
        QVariantMap record{{QStringLiteral("NAME"), QStringLiteral("n")},
                           {QStringLiteral("PARENT"), Project},
                           {QStringLiteral("PERIOD"), QStringLiteral("")},
                           {hostile, QStringLiteral("boom")},
                           {QStringLiteral("NAMES_CHAIN"), QStringLiteral("a / b")}};
        QVERIFY(m_core->createObject(QStringLiteral("task"), record));
        QVERIFY(!record.contains(hostile));
        QVERIFY(!record.contains(QStringLiteral("NAMES_CHAIN")));
        QCOMPARE(count(QStringLiteral("task")), 1);

        // The update also skips its non-column key and still applies NAME.
        QVariantMap update{{QStringLiteral("ID"), record.value(QStringLiteral("ID"))},
                           {QStringLiteral("NAME"), QStringLiteral("m")},
                           {QStringLiteral("name; DROP TABLE task"), 1}};
        QVERIFY(m_core->updateObject(QStringLiteral("task"), update, nullptr, nullptr, false));
        QCOMPARE(count(QStringLiteral("task")), 1);
        QCOMPARE(select(QStringLiteral("task"), record.value(QStringLiteral("ID")).toString())
                     .value(QStringLiteral("name"))
                     .toString(),
                 QStringLiteral("m"));
    }

    // The test expects each of these table names to be refused, and all three projects to remain.
    void unknownTablesAreRefused()
    {
        QVariantMap record{{QStringLiteral("NAME"), QStringLiteral("n")}};
        QVERIFY(!m_core->createObject(QStringLiteral("task; DROP TABLE task"), record));
        QVERIFY(!m_core->updateObject(QStringLiteral("sqlite_master"), record, nullptr, nullptr, false));
        QVERIFY(!m_core->clearContextReferences(QStringLiteral("context"), ParentContext));
        QCOMPARE(count(QStringLiteral("project")), 3);
    }

    // The trigger refuses the stamp of Folder1, the last ancestor in the walk. The test expects
    // the whole create to roll back: no task, Project and Folder2 still Old in the file and in the
    // cache.
    void aRaisingTriggerRollsTheWriteBack()
    {
        QVERIFY(exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF timestamp ON project "
                                    "WHEN OLD.id = '%1' BEGIN SELECT RAISE(ABORT, 'refused'); END")
                         .arg(Folder1)));
        QVariantMap record{{QStringLiteral("NAME"), QStringLiteral("t")},
                           {QStringLiteral("PARENT"), Project},
                           {QStringLiteral("PERIOD"), QStringLiteral("")}};
        QVERIFY(!m_core->createObject(QStringLiteral("task"), record));

        QCOMPARE(count(QStringLiteral("task")), 0);
        QCOMPARE(select(QStringLiteral("project"), Project).value(QStringLiteral("timestamp")).toUInt(), Old);
        QCOMPARE(select(QStringLiteral("project"), Folder2).value(QStringLiteral("timestamp")).toUInt(), Old);
        QVERIFY(m_core->storage()->getTasksHash().isEmpty());
        QCOMPARE(m_core->storage()->getProjectById(Project)->value(QStringLiteral("TIMESTAMP")).toUInt(), Old);
    }

    void aWriteLockHeldElsewhereFailsTheWrite_data()
    {
        QTest::addColumn<QString>("lock");
        // A writer makes the insert wait and fail; a reader lets the insert
        // run but refuses the commit.
        QTest::newRow("another writer") << "BEGIN IMMEDIATE";
        QTest::newRow("another reader") << "BEGIN";
    }

    void aWriteLockHeldElsewhereFailsTheWrite()
    {
        QFETCH(QString, lock);
        // A second connection to the same file with the same 50 ms timeout.
        m_blocker = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tst_blocker"));
        m_blocker.setDatabaseName(m_core->database().databaseName());
        m_blocker.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=50"));
        QVERIFY(m_blocker.open());
        {
            QSqlQuery hold(m_blocker);
            QVERIFY2(hold.exec(lock), qPrintable(hold.lastError().text()));
            // A plain BEGIN takes no lock until its first read. The open SELECT holds the read,
            // and with it a shared lock.
            QVERIFY(hold.exec(QStringLiteral("SELECT count(*) FROM task")));
            QVERIFY(hold.next());

            QVariantMap record{{QStringLiteral("NAME"), QStringLiteral("t")},
                               {QStringLiteral("PARENT"), Project},
                               {QStringLiteral("PERIOD"), QStringLiteral("")}};
            // The cache must not take up a write that the file refused.
            QVERIFY(!m_core->createObject(QStringLiteral("task"), record));
            QVERIFY(m_core->storage()->getTasksHash().isEmpty());
            QCOMPARE(m_core->storage()->getProjectById(Project)->value(QStringLiteral("TIMESTAMP")).toUInt(), Old);
            // The rollback runs while hold is still in scope; it releases the other connection's
            // lock.
            QVERIFY(exec(QStringLiteral("ROLLBACK"), {}, m_blocker));
        }

        QCOMPARE(count(QStringLiteral("task")), 0);
        QCOMPARE(select(QStringLiteral("project"), Project).value(QStringLiteral("timestamp")).toUInt(), Old);
        // The failed write left no transaction open behind it.
        QVariantMap next{{QStringLiteral("NAME"), QStringLiteral("t")},
                         {QStringLiteral("PARENT"), Project},
                         {QStringLiteral("PERIOD"), QStringLiteral("")}};
        // A second create succeeds, which shows the failed one left no transaction open on the
        // core's connection.
        QVERIFY(m_core->createObject(QStringLiteral("task"), next));
        QCOMPARE(count(QStringLiteral("task")), 1);
    }

    void failedQueriesGiveEmptyResults()
    {
        // ok starts true, so the check below proves the failed query cleared it.
        bool ok = true;
        QVERIFY(m_core->executeListQuery(QStringLiteral("SELECT nothing FROM nowhere"), {}, &ok).isEmpty());
        QVERIFY(!ok);
        QVERIFY(m_core->executeObjectQuery(QStringLiteral("SELECT nothing FROM nowhere")).isEmpty());
        QVERIFY(!m_core->executeQuery(QStringLiteral("UPDATE nowhere SET x = 1")));

        const QString folders = QStringLiteral("SELECT id FROM project WHERE folder = ? ORDER BY id");
        // true binds as 1 and matches the two folders.
        const QList<QSqlRecord> rows = m_core->executeListQuery(folders, {true}, &ok);
        QVERIFY(ok);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(m_core->executeObjectQuery(QStringLiteral("SELECT id FROM project WHERE parent = ?"), {Folder2})
                     .value(QStringLiteral("id"))
                     .toString(),
                 Project);
    }

    void cachedObjectsFollowRowOrderAndSkipUncached()
    {
        // The rows are Project, 'missing' and Folder1, in that order.
        const QList<QSqlRecord> rows =
            m_core->executeListQuery(QStringLiteral("SELECT ? AS id UNION ALL SELECT 'missing' UNION ALL SELECT ?"),
                                     {Project, Folder1});
        DataStorage *storage = m_core->storage();
        // The lookup returns null for 'missing'. That row is skipped and the order of the others
        // is kept.
        const QList<QVariantMap *> objects = DatabaseCore::getCachedObjects(rows, [storage](const QString &id) {
            return storage->getProjectById(id);
        });
        QCOMPARE(objects.size(), 2);
        QCOMPARE(objects.at(0), storage->getProjectById(Project));
        QCOMPARE(objects.at(1), storage->getProjectById(Folder1));
    }

    void readRecordsGivesTheRowsWithSharedKeyTexts()
    {
        QVERIFY(exec(QStringLiteral("INSERT INTO task (id, name, parent, memo, start, due, context, timestamp, "
                                    "state, period) VALUES ('t1', 'n', ?, NULL, 5, '', 'home', '7', 2, 'd;1'), "
                                    "('t2', 'm', ?, 'x', '', 9, '', '8', 0, '')"),
                     {Project, Project}));
        const QString statement = QStringLiteral("SELECT id, name, parent, memo, start, due, context, timestamp, "
                                                 "state, period, task_id FROM task WHERE parent = ? ORDER BY id");
        QList<QVariantMap *> records;
        // readRecords hands each row's new map to collect. The test takes ownership through
        // unique_ptr.
        const auto collect = [&records](QVariantMap *record) { records.append(record); };
        QVERIFY(m_core->readRecords(statement, {Project}, collect));
        QCOMPARE(records.size(), 2);
        const std::unique_ptr<QVariantMap> first(records.at(0));
        const std::unique_ptr<QVariantMap> second(records.at(1));

        // The same record as made from the row, NULL kept as NULL.
        const std::unique_ptr<QVariantMap> fromRow(
            DataStorage::createObjectFromRecord(m_core->executeObjectQuery(statement, {Project})));
        QCOMPARE(*first, *fromRow);
        QVERIFY(first->value(RecordKey::Memo).isNull());
        QVERIFY(first->contains(QStringLiteral("TASK_ID")));
        QCOMPARE(second->value(RecordKey::Id).toString(), QStringLiteral("t2"));

        // Records hold one shared text per key, not a copy each.
        for (const QString &key : {RecordKey::Id, RecordKey::Parent, RecordKey::Due, QStringLiteral("TASK_ID")}) {
            const QString shared = first->constFind(key).key();
            QVERIFY2(second->constFind(key).key().isSharedWith(shared), qPrintable(key));
            if (key != QStringLiteral("TASK_ID"))
                QVERIFY2(fromRow->constFind(key).key().isSharedWith(shared), qPrintable(key));
        }

        records.clear();
        // A failing statement returns false and never calls collect.
        QVERIFY(!m_core->readRecords(QStringLiteral("SELECT nothing FROM nowhere"), {}, collect));
        QVERIFY(records.isEmpty());
    }

    // What the load relies on: each value read as Qt's driver reads it, so
    // that NULL, '' and numbers (integers, reals, numeric text) stay apart.
    void readRecordsReadsValuesAsTheDriverDoes_data()
    {
        QTest::addColumn<QString>("column");
        // The value is spliced into an UPDATE, so rows can store NULL, blobs and numbers of each
        // SQL type.
        QTest::addColumn<QString>("value"); // an SQL expression

        QTest::newRow("NULL text") << "memo"
                                   << "NULL";
        QTest::newRow("empty text") << "memo"
                                    << "''";
        QTest::newRow("ASCII text") << "name"
                                    << "'Water the plants'";
        QTest::newRow("Cyrillic and emoji") << "name"
                                            << "'Полить цветы \U0001F33C'";
        // Texts are looked over for bytes beyond ASCII eight at a time, then one by one.
        QTest::newRow("a letter beyond ASCII among the last bytes") << "name"
                                                                    << "'Buy flowers for a café'";
        QTest::newRow("a letter beyond ASCII in a later run of eight") << "memo"
                                                                       << "'Call the Zürich office, then write'";
        QTest::newRow("a symbol of four bytes after the first eight") << "memo"
                                                                      << "'Birthday \U0001F382 on Friday'";
        QTest::newRow("numeric text in a text column") << "memo"
                                                       << "'123'";
        // char(0) puts a NUL byte in the middle of the text.
        QTest::newRow("a text with a NUL inside") << "memo"
                                                  << "'a' || char(0) || 'b'";
        QTest::newRow("text that is not UTF-8") << "memo"
                                                << "CAST(x'41c328ff' AS TEXT)";
        QTest::newRow("a blob") << "memo"
                                << "x'00ff10'";
        QTest::newRow("an empty blob") << "memo"
                                       << "x''";
        QTest::newRow("NULL date") << "due"
                                   << "NULL";
        QTest::newRow("empty date") << "due"
                                    << "''";
        QTest::newRow("seconds") << "due"
                                 << "1773136800";
        QTest::newRow("seconds as text") << "due"
                                         << "'1773136800'";
        QTest::newRow("seconds with a fraction") << "due"
                                                 << "1773136800.5";
        QTest::newRow("zero") << "due"
                              << "0";
        QTest::newRow("negative") << "start"
                                  << "-5";
        // The largest signed 64-bit integer.
        QTest::newRow("the largest integer") << "start"
                                             << "9223372036854775807";
        QTest::newRow("a word in a date column") << "start"
                                                 << "'soon'";
        QTest::newRow("change time as text") << "timestamp"
                                             << "'1773136800'";
        QTest::newRow("state as text") << "state"
                                       << "'2'";
    }

    void readRecordsReadsValuesAsTheDriverDoes()
    {
        QFETCH(QString, column);
        QFETCH(QString, value);
        // A minimal row whose one column the UPDATE below overwrites.
        QVERIFY(exec(QStringLiteral("INSERT INTO task (id, name, parent, timestamp) VALUES ('v', 'n', ?, '1')"),
                     {Project}));
        QVERIFY(exec(QStringLiteral("UPDATE task SET %1 = %2 WHERE id = 'v'").arg(column, value)));
        // The test reads back every task column, not only the one that was set.
        const QString statement = QStringLiteral("SELECT %1 FROM task WHERE id = ?").arg(DatabaseCore::TaskColumns);

        QList<QVariantMap *> records;
        QVERIFY(m_core->readRecords(statement, {QStringLiteral("v")},
                                    [&records](QVariantMap *record) { records.append(record); }));
        QCOMPARE(records.size(), 1);
        const std::unique_ptr<QVariantMap> record(records.first());

        // The same statement through Qt's driver gives the reference values.
        QSqlQuery driver(m_core->database());
        QVERIFY(driver.prepare(statement));
        driver.addBindValue(QStringLiteral("v"));
        QVERIFY(driver.exec() && driver.next());
        const QSqlRecord row = driver.record();
        // Both readings must give the same number of fields.
        QCOMPARE(record->size(), row.count());
        for (int i = 0; i < row.count(); ++i) {
            // recordKey maps a column name to the key the record uses. Each value must match in
            // type, nullness, equality and, for texts, in content.
            const QVariant read = record->value(DatabaseCore::recordKey(row.fieldName(i)));
            const QVariant expected = row.value(i);
            const QByteArray what = row.fieldName(i).toUtf8();
            QVERIFY2(read.userType() == expected.userType(), what.constData());
            QVERIFY2(read.isNull() == expected.isNull(), what.constData());
            QVERIFY2(read == expected, what.constData());
            if (expected.userType() == QMetaType::QString)
                QVERIFY2(read.toString() == expected.toString(), what.constData());
        }
    }

    // The read-ahead builds each loaded record in its final form at once: it
    // must be the record the store's own load makes of the row (normalized
    // after reading), a task's day entry the one taken from the read values.
    void loadRowsComeInTheRecordForm_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value"); // an SQL expression

        // Setting memo to memo leaves the row as inserted.
        QTest::newRow("task: nothing changed") << "task"
                                               << "memo"
                                               << "memo";
        QTest::newRow("task: NULL text") << "task"
                                         << "memo"
                                         << "NULL";
        QTest::newRow("task: Cyrillic name") << "task"
                                             << "name"
                                             << "'Полить цветы'";
        QTest::newRow("task: a blob as a text") << "task"
                                                << "memo"
                                                << "x'00ff10'";
        QTest::newRow("task: numeric text") << "task"
                                            << "context"
                                            << "'123'";
        QTest::newRow("task: NULL period") << "task"
                                           << "period"
                                           << "NULL";
        QTest::newRow("task: empty period") << "task"
                                            << "period"
                                            << "''";
        QTest::newRow("task: a period") << "task"
                                        << "period"
                                        << "'d;1'";
        QTest::newRow("task: NULL due") << "task"
                                        << "due"
                                        << "NULL";
        QTest::newRow("task: empty due") << "task"
                                         << "due"
                                         << "''";
        QTest::newRow("task: due in seconds") << "task"
                                              << "due"
                                              << "1773136800";
        QTest::newRow("task: due as text") << "task"
                                           << "due"
                                           << "'1773136800'";
        QTest::newRow("task: due with a fraction") << "task"
                                                   << "due"
                                                   << "1773136800.5";
        QTest::newRow("task: zero start") << "task"
                                          << "start"
                                          << "0";
        QTest::newRow("task: negative start") << "task"
                                              << "start"
                                              << "-5";
        QTest::newRow("task: the largest start") << "task"
                                                 << "start"
                                                 << "9223372036854775807";
        // A state that does not fit an int.
        QTest::newRow("task: state beyond an int") << "task"
                                                   << "state"
                                                   << "4294967298";
        QTest::newRow("task: synced as a real") << "task"
                                                << "synced"
                                                << "1.5";
        QTest::newRow("project: the largest due") << "project"
                                                  << "due"
                                                  << "9223372036854775807";
        QTest::newRow("project: folder as a large number") << "project"
                                                           << "folder"
                                                           << "4294967296";
        QTest::newRow("task: a word as start") << "task"
                                               << "start"
                                               << "'soon'";
        QTest::newRow("task: state as text") << "task"
                                             << "state"
                                             << "'2'";
        QTest::newRow("task: state as a real") << "task"
                                               << "state"
                                               << "2.0";
        QTest::newRow("task: change time as text") << "task"
                                                   << "timestamp"
                                                   << "'1773136800'";
        // Leading zeros, a sign, spaces, more than 19 digits and a letter each test how a change
        // time kept as text reads back.
        QTest::newRow("task: change time with leading zeros") << "task"
                                                              << "timestamp"
                                                              << "'0001773136800'";
        QTest::newRow("task: change time with a sign") << "task"
                                                       << "timestamp"
                                                       << "'+1773136800'";
        QTest::newRow("task: change time between spaces") << "task"
                                                          << "timestamp"
                                                          << "' 1773136800 '";
        QTest::newRow("task: change time of 19 digits") << "task"
                                                        << "timestamp"
                                                        << "'9223372036854775807'";
        QTest::newRow("task: change time beyond 64 bits") << "task"
                                                          << "timestamp"
                                                          << "'99999999999999999999'";
        QTest::newRow("task: empty change time") << "task"
                                                 << "timestamp"
                                                 << "''";
        QTest::newRow("task: change time with a letter") << "task"
                                                         << "timestamp"
                                                         << "'17731368O0'";
        QTest::newRow("task: Cyrillic parent") << "task"
                                               << "parent"
                                               << "'Проект'";
        QTest::newRow("task: empty context") << "task"
                                             << "context"
                                             << "''";
        QTest::newRow("task: synced as a word") << "task"
                                                << "synced"
                                                << "'yes'";
        QTest::newRow("project: folder as text") << "project"
                                                 << "folder"
                                                 << "'1'";
        QTest::newRow("project: folder as a word") << "project"
                                                   << "folder"
                                                   << "'true'";
        QTest::newRow("project: due in seconds") << "project"
                                                 << "due"
                                                 << "1773136800";
        QTest::newRow("project: NULL start") << "project"
                                             << "start"
                                             << "NULL";
        QTest::newRow("project: NULL context") << "project"
                                               << "context"
                                               << "NULL";
        QTest::newRow("context: NULL memo") << "context"
                                            << "memo"
                                            << "NULL";
        QTest::newRow("context: local as text") << "context"
                                                << "local"
                                                << "'1'";
        QTest::newRow("context: the largest change time") << "context"
                                                          << "timestamp"
                                                          << "9223372036854775807";
    }

    void loadRowsComeInTheRecordForm()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, value);
        const QString id = QStringLiteral("v");
        // One minimal row for each table, with id v.
        if (table == DatabaseCore::TaskTable) {
            QVERIFY(exec(QStringLiteral("INSERT INTO task (id, name, parent, timestamp) VALUES (?, 'n', ?, '1')"),
                         {id, Project}));
        } else if (table == DatabaseCore::ProjectTable) {
            QVERIFY(exec(QStringLiteral("INSERT INTO project (id, name, parent, folder, timestamp, start, due) "
                                        "VALUES (?, 'p', ?, 0, '1', '', '')"),
                         {id, Folder1}));
        } else {
            QVERIFY(exec(QStringLiteral("INSERT INTO context (id, name, parent, timestamp) VALUES (?, 'c', '', '1')"),
                         {id}));
        }
        // The column is set through a spliced SQL expression, with the ID bound.
        QVERIFY(exec(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE id = ?").arg(table, column, value), {id}));

        QList<QVariantMap *> read;
        // The load statement is extended with an AND, so it already ends in a WHERE clause.
        QVERIFY(m_core->readRecords(DatabaseCore::loadStatement(table) + QStringLiteral(" AND id = ?"), {id},
                                    [&read](QVariantMap *record) { read.append(record); }));
        QCOMPARE(read.size(), 1);
        const std::unique_ptr<QVariantMap> expected(read.first());
        // The day fields come from the values as read, before normalize rewrites the record. That
        // order matches the comment above the data function.
        const DayEntries::DayFields expectedDay = DayEntries::dayFieldsOf(*expected, DayEntries::ValueSource::Read);
        ObjectRecords::normalize(*expected);

        // Takes the raw sqlite3 pointer from the driver's handle, so readObjectsOn runs on the
        // same connection.
        const QVariant handle = m_core->database().driver()->handle();
        sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.constData());
        QList<QVariantMap *> built;
        DayEntries::DayFields day;
        QVERIFY(DatabaseCore::readObjectsOn(connection, table, QStringLiteral("AND id = ?"), {id},
                                            [&built, &day](QVariantMap *record, const DayEntries::DayFields &fields,
                                                           const DatabaseCore::RowTexts &) {
                                                built.append(record);
                                                day = fields;
                                            }));
        QCOMPARE(built.size(), 1);
        const std::unique_ptr<QVariantMap> record(built.first());
        // Same keys, then the same type, nullness and value for each.
        QCOMPARE(record->keys(), expected->keys());
        for (auto it = expected->cbegin(); it != expected->cend(); ++it) {
            const QVariant got = record->value(it.key());
            const QByteArray what = it.key().toUtf8();
            QVERIFY2(got.userType() == it->userType(), what.constData());
            QVERIFY2(got.isNull() == it->isNull(), what.constData());
            QVERIFY2(got == *it, what.constData());
            // Every key shares the one text of its name.
            QVERIFY2(record->find(it.key()).key().isSharedWith(DatabaseCore::recordKey(it.key())), what.constData());
        }
        // Day fields are checked only for tasks.
        if (table == DatabaseCore::TaskTable) {
            QCOMPARE(day.state, expectedDay.state);
            QCOMPARE(day.dueKind, expectedDay.dueKind);
            QCOMPARE(day.due, expectedDay.due);
            QCOMPARE(day.startKind, expectedDay.startKind);
            QCOMPARE(day.start, expectedDay.start);
            QCOMPARE(day.periodEmpty, expectedDay.periodEmpty);
        }
    }

    // The tasks of one project or context hold one text of its ID, made
    // once per reading; the caller may put its own in its place.
    void loadRowsShareTheirRepeatedTexts()
    {
        // More projects than the texts' first table holds, so that it grows.
        constexpr int Projects = 40;
        // 80 tasks: each of the 40 projects is the parent of two. Even tasks have ParentContext,
        // odd ones an empty context.
        for (int i = 0; i < Projects * 2; ++i) {
            QVERIFY(exec(QStringLiteral("INSERT INTO task (id, name, parent, context, timestamp) "
                                        "VALUES (?, 'n', ?, ?, '1')"),
                         {QStringLiteral("t%1").arg(i), QStringLiteral("p%1").arg(i % Projects),
                          i % 2 == 0 ? ParentContext : QStringLiteral("")}));
        }
        const QVariant handle = m_core->database().driver()->handle();
        sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.constData());
        QHash<QString, QString> shared;
        QStringList asked;
        // Logs every text asked for and returns a fresh copy of it, kept in shared.
        const auto share = [&shared, &asked](const QString &text) {
            asked.append(text);
            // A copy of its own, not the reading's text.
            return shared.insert(text, QString(text.constData(), text.size())).value();
        };
        std::vector<std::unique_ptr<QVariantMap>> read;
        // No extra clause or bound values; the two null pointers leave those arguments unused.
        QVERIFY(DatabaseCore::readObjectsOn(
            connection, DatabaseCore::TaskTable, {}, {},
            [&read](QVariantMap *record, const DayEntries::DayFields &, const DatabaseCore::RowTexts &) {
                read.emplace_back(record);
            },
            nullptr, nullptr, share));
        QCOMPARE(read.size(), size_t(Projects * 2));

        // Each text once, the empty context never.
        QCOMPARE(asked.size(), Projects + 1);
        QCOMPARE(QSet<QString>(asked.cbegin(), asked.cend()).size(), asked.size());
        for (const auto &record : read) {
            const int i = record->value(QStringLiteral("ID")).toString().mid(1).toInt();
            const QString parent = record->value(QStringLiteral("PARENT")).toString();
            QCOMPARE(parent, QStringLiteral("p%1").arg(i % Projects));
            // The record holds the very copy that share returned.
            QVERIFY(parent.isSharedWith(shared.value(parent)));
            const QString context = record->value(QStringLiteral("CONTEXT")).toString();
            QCOMPARE(context, i % 2 == 0 ? ParentContext : QStringLiteral(""));
            QVERIFY(context.isEmpty() || context.isSharedWith(shared.value(context)));
        }
    }

    void readRecordsReportsErrorsAsTheDriverDoes()
    {
        QSqlError error;
        QVERIFY(!m_core->readRecords(
            QStringLiteral("SELECT nothing FROM nowhere"), {}, [](QVariantMap *record) { delete record; }, &error));
        QSqlQuery driver(m_core->database());
        QVERIFY(!driver.exec(QStringLiteral("SELECT nothing FROM nowhere")));
        // Code, type and text must match what QSqlQuery reports for the same failing statement.
        QCOMPARE(error.nativeErrorCode(), driver.lastError().nativeErrorCode());
        QCOMPARE(error.type(), driver.lastError().type());
        QCOMPARE(error.databaseText(), driver.lastError().databaseText());
    }

    void datesBecomeSeconds_data()
    {
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<QVariant>("start");
        QTest::addColumn<QVariant>("due");
        const QDateTime date = utc(2015, 3, 1, 8);
        const qint64 seconds = date.toSecsSinceEpoch();

        // A date-time becomes its seconds, and the due one day later adds 86400.
        QTest::newRow("date-times") << QVariantMap(TestRecord().set("START", date).set("DUE", date.addDays(1)))
                                    << QVariant(seconds) << QVariant(seconds + 86400);
        QTest::newRow("seconds stay seconds")
            << QVariantMap(TestRecord().set("START", seconds).set("DUE", QString::number(seconds))) << QVariant(seconds)
            << QVariant(seconds);
        // An empty START becomes unset, and a missing DUE is added as unset.
        QTest::newRow("unset and missing")
            << QVariantMap(TestRecord().set("START", QString())) << QVariant() << QVariant();
        // Zero and an invalid date-time both count as unset.
        QTest::newRow("zero is unset") << QVariantMap(TestRecord().set("START", 0).set("DUE", QDateTime()))
                                       << QVariant() << QVariant();
    }

    void datesBecomeSeconds()
    {
        QFETCH(QVariantMap, record);
        QFETCH(QVariant, start);
        QFETCH(QVariant, due);
        // Converts the map in place.
        DatabaseCore::convertDatesDateTimeToTimestamp(record);
        QVERIFY(record.contains(QStringLiteral("START")));
        QVERIFY(record.contains(QStringLiteral("DUE")));
        QCOMPARE(record.value(QStringLiteral("START")).isValid(), start.isValid());
        QCOMPARE(record.value(QStringLiteral("DUE")).isValid(), due.isValid());
        if (start.isValid())
            QCOMPARE(record.value(QStringLiteral("START")).toLongLong(), start.toLongLong());
        if (due.isValid())
            QCOMPARE(record.value(QStringLiteral("DUE")).toLongLong(), due.toLongLong());
    }

    void datesSurviveEveryConversion()
    {
        // Records listed for upload may pass the converters in either form, any number of times.
        const QDateTime start = utc(2026, 10, 25, 2, 30);
        const QDateTime due = utc(2027, 1, 31, 23, 59);
        QVariantMap record{{QStringLiteral("START"), start},
                           {QStringLiteral("DUE"), due},
                           {QStringLiteral("PERIOD"), QString()}};
        // Each converter runs twice in a row and must not change values the earlier pass already
        // converted.
        DatabaseCore::convertDatesDateTimeToTimestamp(record);
        DatabaseCore::convertDatesDateTimeToTimestamp(record);
        ObjectRecords::normalize(record);
        ObjectRecords::normalize(record);
        QCOMPARE(record.value(QStringLiteral("START")).toDateTime(), start);
        QCOMPARE(record.value(QStringLiteral("DUE")).toDateTime(), due);
        DatabaseCore::convertDatesDateTimeToTimestamp(record);
        // Converted back to seconds, DUE still gives the same date through storedToDate.
        QCOMPARE(ObjectRecords::storedToDate(record.value(QStringLiteral("DUE"))), due);
    }

    // A date another program or an old file left out of range reads as no
    // date (never "December 31, 1969" or a year below zero) and stays in the
    // file as it was.
    void datesOutOfRangeReadAsNone_data()
    {
        QTest::addColumn<QString>("stored"); // an SQL expression
        QTest::addColumn<QDateTime>("read");

        // The two valid rows give the bounds: 1 is read as a date, and so is 253402300799. One
        // second past the upper one, or below zero, reads as none.
        QTest::newRow("a second before 1970") << "-1" << QDateTime();
        QTest::newRow("a year below zero") << "-1000000000000000" << QDateTime();
        QTest::newRow("the year 10000") << "253402300800" << QDateTime();
        QTest::newRow("the largest integer") << "9223372036854775807" << QDateTime();
        QTest::newRow("the first second") << "1" << QDateTime::fromSecsSinceEpoch(1, Qt::UTC);
        QTest::newRow("the last second of 9999") << "253402300799" << utc(9999, 12, 31, 23, 59).addSecs(59);
    }

    void datesOutOfRangeReadAsNone()
    {
        QFETCH(QString, stored);
        QFETCH(QDateTime, read);
        QVERIFY(exec(QStringLiteral("INSERT INTO task (id, name, parent, timestamp) VALUES ('r', 'n', ?, '1')"),
                     {Project}));
        // The number is spliced in as stored, without any conversion by the core.
        QVERIFY(exec(QStringLiteral("UPDATE task SET due = %1 WHERE id = 'r'").arg(stored)));

        // The load reads the file on its own connection, as the read-ahead does.
        const QVariant handle = m_core->database().driver()->handle();
        sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.constData());
        QList<QVariantMap *> built;
        DayEntries::DayFields day;
        QVERIFY(DatabaseCore::readObjectsOn(connection, DatabaseCore::TaskTable, QStringLiteral("AND id = 'r'"), {},
                                            [&built, &day](QVariantMap *record, const DayEntries::DayFields &fields,
                                                           const DatabaseCore::RowTexts &) {
                                                built.append(record);
                                                day = fields;
                                            }));
        QCOMPARE(built.size(), 1);
        const std::unique_ptr<QVariantMap> record(built.first());
        QCOMPARE(record->value(QStringLiteral("DUE")).toDateTime(), read);
        // The day lists take it as the record does: undated, never overdue.
        QCOMPARE(day.dueKind, read.isValid() ? DayEntries::StoredKind::Seconds : DayEntries::StoredKind::Unset);
        // storedToDate agrees with the load for the same number.
        QCOMPARE(ObjectRecords::storedToDate(stored.toLongLong()), read);
        // The file keeps the number exactly as it was written.
        QCOMPARE(select(QStringLiteral("task"), QStringLiteral("r")).value(QStringLiteral("due")).toString(), stored);
    }

    void datesSurviveAWriteAndRead()
    {
        const QDateTime due = utc(2026, 3, 29, 2, 30);
        QVariantMap record{{QStringLiteral("NAME"), QStringLiteral("t")},
                           {QStringLiteral("PARENT"), Project},
                           {QStringLiteral("PERIOD"), QStringLiteral("")},
                           {QStringLiteral("DUE"), due},
                           {QStringLiteral("START"), QVariant()}};
        // DUE becomes seconds before the create, and the invalid START goes through storedValue.
        DatabaseCore::convertDatesDateTimeToTimestamp(record);
        QVERIFY(m_core->createObject(QStringLiteral("task"), record));
        const QSqlRecord row = select(QStringLiteral("task"), record.value(QStringLiteral("ID")).toString());
        // The unset START is stored as an empty text, not NULL.
        QCOMPARE(row.value(QStringLiteral("start")).toString(), QString(QStringLiteral("")));
        QVERIFY(!row.value(QStringLiteral("start")).isNull());
        QCOMPARE(ObjectRecords::storedToDate(row.value(QStringLiteral("due"))), due);
        QCOMPARE(m_core->storage()
                     ->getTaskById(record.value(QStringLiteral("ID")).toString())
                     ->value(QStringLiteral("DUE"))
                     .toDateTime(),
                 due);
    }

    void sortByLevel()
    {
        // c has no LEVEL; a, b and e hold 2, 0 and 1.
        QVariantMap a{{QStringLiteral("LEVEL"), 2}}, b{{QStringLiteral("LEVEL"), 0}}, c{},
            e{{QStringLiteral("LEVEL"), 1}};
        QList<QVariantMap *> records{&a, &b, &c, &e};
        // Ascending: b comes first, then c, e and a, so c sorts ahead of e.
        DatabaseCore::sortObjectsByLevel(records, true);
        QCOMPARE(records.first()->value(QStringLiteral("LEVEL")).toInt(), 0);
        QCOMPARE(records.at(2), &e);
        QCOMPARE(records.at(3), &a);
        // Descending: a and then e come first.
        DatabaseCore::sortObjectsByLevel(records, false);
        QCOMPARE(records.first(), &a);
        QCOMPARE(records.at(1), &e);
    }

private:
    // Runs one statement with bound values, on the core's connection unless db is given. On
    // failure it prints the driver's error and returns false.
    bool exec(const QString &statement, const QVariantList &values = {}, QSqlDatabase db = QSqlDatabase())
    {
        QSqlQuery query(db.isValid() ? db : m_core->database());
        if (!query.prepare(statement)) {
            qWarning() << query.lastError().text();
            return false;
        }
        for (const QVariant &value : values)
            query.addBindValue(value);
        if (!query.exec()) {
            qWarning() << query.lastError().text();
            return false;
        }
        return true;
    }

    // The table name is spliced and the ID bound. The result is an empty record when no row
    // matches or the query fails.
    QSqlRecord select(const QString &table, const QString &id)
    {
        QSqlQuery query(m_core->database());
        query.prepare(QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(table));
        query.addBindValue(id);
        if (!query.exec() || !query.next())
            return {};
        return query.record();
    }

    // Returns -1 when the count cannot be read.
    int count(const QString &table)
    {
        QSqlQuery query(m_core->database());
        if (!query.exec(QStringLiteral("SELECT count(*) FROM %1").arg(table)) || !query.next())
            return -1;
        return query.value(0).toInt();
    }

    // Loads contexts and then projects into the core's storage, building each tree after its rows
    // are saved.
    void loadCache()
    {
        DataStorage *storage = m_core->storage();
        storage->saveContexts(m_core->executeListQuery(
            QStringLiteral("SELECT id, name, parent, memo, timestamp, state, synced, local FROM context")));
        storage->generateContextTree();
        storage->saveProjects(
            m_core->executeListQuery(QStringLiteral("SELECT id, name, parent, memo, timestamp, state, synced, local, "
                                                    "context, folder, start, due FROM project")));
        storage->generateProjectTree();
    }

    // One folder for the whole test object.
    QTemporaryDir m_dir;
    std::unique_ptr<DatabaseCore> m_core;
    // Open only during aWriteLockHeldElsewhereFailsTheWrite; cleanup closes and removes it.
    QSqlDatabase m_blocker;
};

QTEST_GUILESS_MAIN(TestDatabaseCore)
#include "tst_databasecore.moc"
