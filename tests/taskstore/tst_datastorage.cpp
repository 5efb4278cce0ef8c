#include "datastorage.h"
#include "predefineddatahelper.h"
#include "storetestdata.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QtTest>

Q_DECLARE_METATYPE(QSqlRecord)

namespace {

using namespace StoreTestData;

using Fields = QList<QPair<QString, QVariant>>;

QSqlRecord makeRow(const Fields &fields)
{
    QSqlRecord row;
    for (const auto &field : fields) {
        QSqlField column(field.first, field.second.type());
        column.setValue(field.second);
        row.append(column);
    }
    return row;
}

QSqlRecord contextRow(const QString &id, const QString &parent = {}, int state = 0)
{
    return makeRow({{"id", id}, {"name", "Context " + id}, {"parent", parent}, {"memo", ""},
                    {"timestamp", 100}, {"state", state}, {"synced", 1}, {"local", 0}});
}

QSqlRecord projectRow(const QString &id, const QString &parent, bool folder, int state = 0,
                      const QVariant &start = QString())
{
    return makeRow({{"id", id}, {"name", "Project " + id}, {"parent", parent}, {"memo", ""},
                    {"timestamp", 100}, {"state", state}, {"synced", 1}, {"local", 0},
                    {"context", ""}, {"folder", folder ? 1 : 0}, {"start", start}, {"due", ""}});
}

QSqlRecord taskRow(const QString &id, const QString &parent, const QString &context, int state = 0,
                   const QVariant &start = QString())
{
    return makeRow({{"id", id}, {"name", "Task " + id}, {"parent", parent}, {"memo", ""},
                    {"start", start}, {"due", ""}, {"context", context}, {"timestamp", 100},
                    {"state", state}, {"synced", 1}, {"local", 0}, {"period", ""}});
}

QList<QVariantMap *> childrenOf(const QVariantMap *record)
{
    return record->value(RecordKey::Children).value<QList<QVariantMap *>>();
}

const QString inboxId = PredefinedDataHelper::DefaultZelvoBoxId;
const QString osaId = PredefinedDataHelper::DefaultOneStepActionsId;

// Walks CHILDREN from the roots and fails when a record is met twice: the
// trees must stay a forest whatever the parent IDs say.
bool treeIsForest(const QList<QVariantMap *> &roots)
{
    QSet<const QVariantMap *> seen;
    QList<QVariantMap *> pending = roots;
    while (!pending.isEmpty()) {
        QVariantMap *record = pending.takeLast();
        if (seen.contains(record))
            return false;
        seen.insert(record);
        pending << childrenOf(record);
    }
    return true;
}

// Contexts home > work > desk, a project tree F1 > F2 > P1 plus a root
// project P2, and tasks in P1, the inbox and One Step Actions.
void loadFixture(DataStorage &storage)
{
    storage.saveContexts({contextRow("home"), contextRow("work", "home"), contextRow("desk", "work")});
    storage.generateContextTree();
    storage.saveProjects({projectRow("F1", "", true), projectRow("F2", "F1", true),
                          projectRow("P1", "F2", false, 0, 1700000000), projectRow("P2", "", false)});
    storage.generateProjectTree();
    storage.saveTasks({taskRow("T1", "P1", "work"), taskRow("T2", "P1", ""), taskRow("T3", inboxId, ""),
                       taskRow("T4", osaId, "desk")});
}

} // namespace

class TestDataStorage : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        PredefinedDataHelper::instance()->unsetOneStepActionsId();
        PredefinedDataHelper::instance()->unsetZelvoBoxId();
    }

    void convertsDates_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QDateTime>("expected");
        const QDateTime date = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
        QTest::newRow("zero is unset") << QVariant(0) << QDateTime();
        QTest::newRow("empty text is unset") << QVariant(QString()) << QDateTime();
        QTest::newRow("null is unset") << QVariant() << QDateTime();
        QTest::newRow("seconds") << QVariant(1700000000) << date;
        QTest::newRow("seconds as digits") << QVariant("1700000000") << date;
        // Converting a record twice (an update touching other keys) keeps its dates.
        QTest::newRow("date-time is kept") << QVariant(date) << date;
    }

    void convertsDates()
    {
        QFETCH(QVariant, stored);
        QFETCH(QDateTime, expected);
        QVariantMap record{{RecordKey::Start, stored}, {RecordKey::Name, "x"}};
        DataStorage::convertDatesTimestampToDateTime(&record);
        QVERIFY(!record.contains(RecordKey::Due));
        QCOMPARE(record.value(RecordKey::Start).toDateTime(), expected);
        QCOMPARE(record.value(RecordKey::Start).isValid(), expected.isValid());
        if (expected.isValid())
            QCOMPARE(record.value(RecordKey::Start).toDateTime().timeSpec(), Qt::UTC);
    }

    void loadsRowsWithUpperCaseKeys()
    {
        DataStorage storage;
        loadFixture(storage);
        const QVariantMap *home = storage.getContextById("home");
        QVERIFY(home);
        QCOMPARE(home->value(RecordKey::Name).toString(), QStringLiteral("Context home"));
        QCOMPARE(home->value(RecordKey::Timestamp).toInt(), 100);
        QVERIFY(!home->contains(RecordKey::Start));
        const QVariantMap *p1 = storage.getProjectById("P1");
        QCOMPARE(p1->value(RecordKey::Start).toDateTime(), QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC));
        QVERIFY(!p1->value(RecordKey::Due).isValid());
        QCOMPARE(storage.getTasksHash().size(), 4);
        QCOMPARE(storage.getProjectsHash().size(), 4);
        QCOMPARE(storage.getContextsHash().size(), 3);
    }

    void looksTasksUp()
    {
        DataStorage storage;
        loadFixture(storage);
        QCOMPARE(sortedIdsOf(storage.getContextTasks("")), QStringList({"T2", "T3"}));
        QCOMPARE(sortedIdsOf(storage.getProjectTasks("P1")), QStringList({"T1", "T2"}));
        QCOMPARE(idsOf(storage.getProjectTasks(inboxId)), QStringList({"T3"}));
        QVERIFY(storage.getContextTasks("nowhere").isEmpty());
        QCOMPARE(idsOf(storage.getTasks({"T1", "missing", "T1"})), QStringList({"T1", "T1"}));
        QVERIFY(!storage.getTaskById("missing"));
    }

    void readsTaskRows()
    {
        DataStorage storage;
        loadFixture(storage);
        QVariantMap *cached = storage.getTaskById("T1");
        QCOMPARE(storage.getTaskFromRecord(taskRow("T1", "P2", "home")), cached);
        QCOMPARE(cached->value(RecordKey::Parent).toString(), QStringLiteral("P1"));

        std::unique_ptr<QVariantMap> loose(storage.getTaskFromRecord(taskRow("T9", "P1", "", 3, 1700000000)));
        QVERIFY(loose);
        QVERIFY(!storage.getTaskById("T9"));
        QCOMPARE(loose->value(RecordKey::Start).toDateTime(), QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC));
        QVERIFY(!storage.getTaskFromRecord(taskRow("", "P1", "")));

        storage.addTasks({taskRow("T1", "P2", "home"), taskRow("T5", "P2", "home")});
        QCOMPARE(storage.getTaskById("T1"), cached);
        QCOMPARE(cached->value(RecordKey::Parent).toString(), QStringLiteral("P1"));
        QCOMPARE(idsOf(storage.getProjectTasks("P2")), QStringList({"T5"}));
        QCOMPARE(idsOf(storage.getContextTasks("home")), QStringList({"T5"}));
    }

    void stampsCachedRecordsOnly()
    {
        DataStorage storage;
        loadFixture(storage);
        storage.updateProjectsTimestamp({"F1", "missing"}, 4000000000u);
        storage.updateContextsTimestamp({"home"}, 500);
        QCOMPARE(storage.getProjectById("F1")->value(RecordKey::Timestamp).toUInt(), 4000000000u);
        QCOMPARE(storage.getProjectById("P2")->value(RecordKey::Timestamp).toUInt(), 100u);
        QCOMPARE(storage.getContextById("home")->value(RecordKey::Timestamp).toUInt(), 500u);
        QVERIFY(!storage.getProjectById("missing"));
    }

    void emptyCacheHasOnlyPseudoEntries()
    {
        DataStorage storage;
        storage.generateContextTree();
        storage.generateProjectTree();
        const auto contexts = storage.getContextTree();
        QCOMPARE(contexts.size(), 1);
        QCOMPARE(*contexts.first(), QVariantMap({{RecordKey::Id, QString()},
                                                 {RecordKey::Name, "No context"},
                                                 {RecordKey::Level, 0},
                                                 {RecordKey::Enabled, false}}));
        const auto projects = storage.getProjectTree();
        QCOMPARE(projects.size(), 1);
        QCOMPARE(*projects.first(), QVariantMap({{RecordKey::Id, osaId},
                                                 {RecordKey::Name, "One Step Actions"},
                                                 {RecordKey::Level, 0},
                                                 {RecordKey::Folder, false}}));
    }

    void buildsLevelsAndChildren()
    {
        DataStorage storage;
        loadFixture(storage);
        const auto level = [](const QVariantMap *record) { return record->value(RecordKey::Level).toInt(); };
        QCOMPARE(level(storage.getContextById("home")), 0);
        QCOMPARE(level(storage.getContextById("work")), 1);
        QCOMPARE(level(storage.getContextById("desk")), 2);
        QCOMPARE(idsOf(childrenOf(storage.getContextById("home"))), QStringList({"work"}));
        QVERIFY(!storage.getContextById("desk")->contains(RecordKey::Children));
        QCOMPARE(idsOf(storage.getContextTree()), QStringList({"home", ""}));

        QVariantMap *f1 = storage.getProjectById("F1");
        QCOMPARE(level(f1), 0);
        QCOMPARE(level(storage.getProjectById("F2")), 1);
        QCOMPARE(level(storage.getProjectById("P1")), 2);
        QCOMPARE(childrenOf(f1), QList<QVariantMap *>({storage.getProjectById("F2")}));
        QVERIFY(!storage.getProjectById("P1")->contains(RecordKey::Children));
        QVERIFY(!storage.getTaskById("T1")->contains(RecordKey::Level));
        const auto roots = storage.getProjectTree();
        QCOMPARE(roots.size(), 3);
        QCOMPARE(sortedIdsOf(roots.mid(0, 2)), QStringList({"F1", "P2"}));
        QCOMPARE(roots.last()->value(RecordKey::Id).toString(), osaId);

        QCOMPARE(idsOf(storage.getNestedObjects("F2")), QStringList({"P1"}));
        QVERIFY(storage.getNestedObjects("P1").isEmpty());
        QVERIFY(storage.getNestedObjects("T1").isEmpty());
        QVERIFY(storage.getNestedObjects("").isEmpty());
        QCOMPARE(idsOf(storage.getNestedContexts("work")), QStringList({"desk"}));
        QCOMPARE(storage.getParentContext("desk"), storage.getContextById("desk"));
        QVERIFY(!storage.getParentContext("missing"));
    }

    void regeneratesFromCurrentParents()
    {
        DataStorage storage;
        loadFixture(storage);
        const QVariantMap *pseudo = storage.getProjectTree().last();
        storage.generateProjectTree();
        const auto roots = storage.getProjectTree();
        QCOMPARE(roots.size(), 3);
        QCOMPARE(roots.last(), pseudo);

        // desk moves from work to home.
        QVariantMap move{{RecordKey::Id, "desk"}, {RecordKey::Parent, "home"}};
        storage.updateContext(move);
        QCOMPARE(storage.getContextById("desk")->value(RecordKey::Level).toInt(), 1);
        QCOMPARE(sortedIdsOf(childrenOf(storage.getContextById("home"))), QStringList({"desk", "work"}));
        QVERIFY(!storage.getContextById("work")->contains(RecordKey::Children));
    }

    void leavesOrphansOutOfTheTree()
    {
        DataStorage storage;
        storage.saveContexts({contextRow("a"), contextRow("orphan", "gone"), contextRow("below", "orphan")});
        storage.generateContextTree();
        QCOMPARE(idsOf(storage.getContextTree()), QStringList({"a", ""}));
        QVERIFY(!storage.getContextById("orphan")->contains(RecordKey::Level));
        QVERIFY(!storage.getContextById("below")->contains(RecordKey::Level));
        QVERIFY(!storage.getContextById("orphan")->contains(RecordKey::Children));
        QVERIFY(!storage.getParentContext("below"));
        // A cascade still reaches what lies below an unplaced record.
        QCOMPARE(idsOf(storage.getAllNestedContexts("orphan")), QStringList({"below"}));
    }

    void survivesParentCycles_data()
    {
        QTest::addColumn<QList<QSqlRecord>>("rows");
        QTest::addColumn<QStringList>("placed");
        QTest::newRow("own parent") << QList<QSqlRecord>{contextRow("root"), contextRow("self", "self")}
                                    << QStringList({"root"});
        QTest::newRow("two in a ring")
            << QList<QSqlRecord>{contextRow("root"), contextRow("a", "b"), contextRow("b", "a")}
            << QStringList({"root"});
        QTest::newRow("ring of three with a branch")
            << QList<QSqlRecord>{contextRow("root"), contextRow("child", "root"), contextRow("a", "c"),
                                 contextRow("b", "a"), contextRow("c", "b"), contextRow("leaf", "b")}
            << QStringList({"child", "root"});
    }

    void survivesParentCycles()
    {
        QFETCH(QList<QSqlRecord>, rows);
        QFETCH(QStringList, placed);
        DataStorage storage;
        storage.saveContexts(rows);
        storage.generateContextTree();
        QVERIFY(treeIsForest(storage.getContextTree()));
        QStringList levelled;
        const auto contexts = storage.getContextsHash();
        for (const QVariantMap *context : contexts) {
            if (context->contains(RecordKey::Level))
                levelled << context->value(RecordKey::Id).toString();
        }
        levelled.sort();
        QCOMPARE(levelled, placed);
        QVERIFY(!storage.getParentContext("a"));
        // Walks down a ring end too.
        const auto nested = storage.getAllNestedContexts("a");
        QVERIFY(nested.size() < contexts.size());
        // An edit that closes a ring is refused by the tree, not looped over.
        QVariantMap ring{{RecordKey::Id, "root"}, {RecordKey::Parent, "child"}};
        storage.updateContext(ring);
        QVERIFY(treeIsForest(storage.getContextTree()));
        QCOMPARE(idsOf(storage.getContextTree()), QStringList({""}));
    }

    void projectMovesCannotCloseARing()
    {
        DataStorage storage;
        storage.saveProjects({projectRow("F", "", true), projectRow("G", "F", true), projectRow("P", "G", false)});
        storage.generateProjectTree();
        QVariantMap folderIntoChild{{RecordKey::Id, "F"}, {RecordKey::Parent, "G"}, {RecordKey::Folder, true}};
        storage.updateProject(folderIntoChild);
        QVERIFY(treeIsForest(storage.getProjectTree()));
        QCOMPARE(storage.getProjectTree().size(), 1);
        // A project that carries children (bad data) is not hung below itself.
        storage.saveProjects({projectRow("Q", "", false), projectRow("R", "Q", false)});
        storage.generateProjectTree();
        QVariantMap projectIntoChild{{RecordKey::Id, "Q"}, {RecordKey::Parent, "R"}};
        storage.updateProject(projectIntoChild);
        QVERIFY(!projectIntoChild.contains(RecordKey::Level));
        QVERIFY(treeIsForest(storage.getProjectTree()));
        QVERIFY(!storage.getProjectTree().contains(storage.getProjectById("Q")));
    }

    void listsNestedProjectsDeepestFirst()
    {
        DataStorage storage;
        loadFixture(storage);
        QCOMPARE(idsOf(storage.getAllNestedProjects("F1")), QStringList({"P1", "F2"}));
        QVERIFY(storage.getAllNestedProjects("P2").isEmpty());
        QVERIFY(storage.getAllNestedProjects("").isEmpty());
    }

    void refilesBuiltInProjectTasks()
    {
        DataStorage storage;
        loadFixture(storage);
        PredefinedDataHelper::instance()->setOneStepActionsId("server-osa");
        PredefinedDataHelper::instance()->setZelvoBoxId("server-inbox");
        QVariantMap *pseudo = storage.getProjectTree().last();
        storage.updateBuildInProjects();
        QCOMPARE(pseudo->value(RecordKey::Id).toString(), QStringLiteral("server-osa"));
        QCOMPARE(idsOf(storage.getProjectTasks("server-osa")), QStringList({"T4"}));
        QCOMPARE(storage.getTaskById("T4")->value(RecordKey::Parent).toString(), QStringLiteral("server-osa"));
        QCOMPARE(idsOf(storage.getProjectTasks("server-inbox")), QStringList({"T3"}));
        QVERIFY(storage.getProjectTasks(osaId).isEmpty());
        QCOMPARE(sortedIdsOf(storage.getProjectTasks("P1")), QStringList({"T1", "T2"}));

        PredefinedDataHelper::instance()->setOneStepActionsId("newer-osa");
        storage.generateProjectTree();
        QCOMPARE(storage.getProjectTree().last(), pseudo);
        QCOMPARE(pseudo->value(RecordKey::Id).toString(), QStringLiteral("newer-osa"));

        storage.updateTaskParents("P1", "P2");
        QCOMPARE(sortedIdsOf(storage.getProjectTasks("P2")), QStringList({"T1", "T2"}));
        QVERIFY(storage.getProjectTasks("P1").isEmpty());
    }

    void createsObjects()
    {
        DataStorage storage;
        loadFixture(storage);
        QVariantMap task{{RecordKey::Id, "N1"}, {RecordKey::Parent, inboxId}, {RecordKey::Context, ""},
                         {RecordKey::Start, 1700000000}, {RecordKey::Period, ""}};
        storage.createTask(task);
        QVERIFY(storage.getContextTasks("").contains(storage.getTaskById("N1")));
        QVERIFY(storage.getProjectTasks(inboxId).contains(storage.getTaskById("N1")));
        QCOMPARE(storage.getTaskById("N1")->value(RecordKey::Start).toDateTime(),
                 QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC));
        QCOMPARE(task.value(RecordKey::Start).toInt(), 1700000000);

        QVariantMap noParent{{RecordKey::Id, "N2"}, {RecordKey::Context, "home"}};
        storage.createTask(noParent);
        QVERIFY(storage.getProjectTasks("").isEmpty());
        QCOMPARE(idsOf(storage.getContextTasks("home")), QStringList({"N2"}));

        QVariantMap noId{{RecordKey::Id, ""}, {RecordKey::Context, "home"}};
        storage.createTask(noId);
        QCOMPARE(storage.getTasksHash().size(), 6);

        QVariantMap context{{RecordKey::Id, "C9"}, {RecordKey::Parent, "work"}};
        storage.createContext(context);
        QCOMPARE(context.value(RecordKey::Level).toInt(), 2);
        QCOMPARE(storage.getContextById("C9")->value(RecordKey::Level).toInt(), 2);
        QCOMPARE(childrenOf(storage.getContextById("work")).last(), storage.getContextById("C9"));

        QVariantMap stray{{RecordKey::Id, "C10"}, {RecordKey::Parent, "gone"}};
        storage.createContext(stray);
        QCOMPARE(stray.value(RecordKey::Level).toInt(), 0);
        QCOMPARE(storage.getContextTree().last(), storage.getContextById("C10"));

        QVariantMap project{{RecordKey::Id, "P9"}, {RecordKey::Parent, "F2"}, {RecordKey::Folder, false},
                            {RecordKey::Start, ""}, {RecordKey::Due, 1700000000}};
        storage.createProject(project);
        QCOMPARE(project.value(RecordKey::Level).toInt(), 2);
        const QVariantMap *cached = storage.getProjectById("P9");
        QVERIFY(!cached->value(RecordKey::Start).isValid());
        QCOMPARE(cached->value(RecordKey::Due).toDateTime(), QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC));
        QCOMPARE(sortedIdsOf(storage.getNestedObjects("F2")), QStringList({"P1", "P9"}));
    }

    void updatesTasks()
    {
        DataStorage storage;
        loadFixture(storage);
        QVariantMap *t1 = storage.getTaskById("T1");
        QVariantMap change{{RecordKey::Id, "T1"}, {RecordKey::Context, ""}, {RecordKey::Start, 1700000000}};
        storage.updateTask(change);
        QVERIFY(storage.getContextTasks("work").isEmpty());
        QVERIFY(storage.getContextTasks("").contains(t1));
        QCOMPARE(t1->value(RecordKey::Start).toDateTime(), QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC));

        // Keys the update leaves out keep their values and their indexes.
        QVariantMap rename{{RecordKey::Id, "T1"}, {RecordKey::Name, "Renamed"}};
        storage.updateTask(rename);
        QCOMPARE(t1->value(RecordKey::Start).toDateTime(), QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC));
        QCOMPARE(t1->value(RecordKey::Name).toString(), QStringLiteral("Renamed"));
        QVERIFY(storage.getProjectTasks("P1").contains(t1));
        QCOMPARE(storage.getTaskById("T1"), t1);

        QVariantMap move{{RecordKey::Id, "T1"}, {RecordKey::Parent, "P2"}};
        storage.updateTask(move);
        QCOMPARE(idsOf(storage.getProjectTasks("P2")), QStringList({"T1"}));
        QCOMPARE(idsOf(storage.getProjectTasks("P1")), QStringList({"T2"}));

        QVariantMap missing{{RecordKey::Id, "nope"}, {RecordKey::State, 0}};
        storage.updateTask(missing);
        QVERIFY(!storage.getTaskById("nope"));
    }

    void tasksShareProjectAndContextIdTexts()
    {
        DataStorage storage;
        // Every row carries its own copy of the texts.
        storage.saveTasks({taskRow("T1", "P1", "work"), taskRow("T2", "P1", "work"), taskRow("T3", "P1", QString())});
        const QVariantMap *t1 = storage.getTaskById("T1");
        QVariantMap *t2 = storage.getTaskById("T2");
        const QVariantMap *t3 = storage.getTaskById("T3");
        const auto sameText = [](const QVariantMap *a, const QVariantMap *b, const QString &key) {
            return a->value(key).toString().isSharedWith(b->value(key).toString());
        };
        QVERIFY(sameText(t1, t2, RecordKey::Parent));
        QVERIFY(sameText(t1, t3, RecordKey::Parent));
        QVERIFY(sameText(t1, t2, RecordKey::Context));
        // A NULL context stays NULL.
        QVERIFY(t3->value(RecordKey::Context).isNull());

        // An update bringing a fresh copy of an unchanged ID shares it again.
        QVariantMap update{{RecordKey::Id, "T2"}, {RecordKey::Parent, QString("P") + QString("1")},
                           {RecordKey::Context, QString("wo") + QString("rk")}};
        storage.updateTask(update);
        QVERIFY(sameText(t1, t2, RecordKey::Parent));
        QVERIFY(sameText(t1, t2, RecordKey::Context));
        QCOMPARE(sortedIdsOf(storage.getProjectTasks("P1")), QStringList({"T1", "T2", "T3"}));
    }

    void taskStates_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("kept");
        QTest::newRow("completed stays") << int(CompletedObjectState) << true;
        QTest::newRow("active stays") << int(DefaultObjectState) << true;
        QTest::newRow("removed leaves") << int(DeletedObjectState) << false;
        QTest::newRow("completed and removed leaves") << int(CompletedAndDeletedObjectState) << false;
    }

    void taskStates()
    {
        QFETCH(int, state);
        QFETCH(bool, kept);
        DataStorage storage;
        loadFixture(storage);
        QVariantMap *t1 = storage.getTaskById("T1");
        QVariantMap change{{RecordKey::Id, "T1"}, {RecordKey::State, state}, {RecordKey::Parent, "P1"},
                           {RecordKey::Context, "work"}};
        storage.updateTask(change);
        QCOMPARE(storage.getTaskById("T1") == t1, kept);
        QCOMPARE(storage.getProjectTasks("P1").contains(t1), kept);
        QCOMPARE(storage.getContextTasks("work").contains(t1), kept);
        // The pointer handed out earlier is still readable.
        QCOMPARE(t1->value(RecordKey::State).toInt(), state);
        QCOMPARE(t1->value(RecordKey::Id).toString(), QStringLiteral("T1"));
    }

    void removesContexts()
    {
        DataStorage storage;
        loadFixture(storage);
        QVariantMap *work = storage.getContextById("work");
        QVariantMap removal{{RecordKey::Id, "work"}, {RecordKey::State, 1}, {RecordKey::Parent, "home"}};
        storage.updateContext(removal);
        QVERIFY(!storage.getContextById("work"));
        QVERIFY(childrenOf(storage.getContextById("home")).isEmpty());
        QVERIFY(!storage.getContextTree().contains(work));
        QVERIFY(storage.getContextTasks("work").isEmpty());
        QVERIFY(storage.getTaskById("T1"));
        QCOMPARE(work->value(RecordKey::State).toInt(), 1);

        // State 3 is not a removal for a context.
        QVariantMap odd{{RecordKey::Id, "home"}, {RecordKey::State, 3}};
        storage.updateContext(odd);
        QVERIFY(storage.getContextById("home"));
    }

    void movesProjects()
    {
        DataStorage storage;
        loadFixture(storage);
        QVariantMap *p1 = storage.getProjectById("P1");
        QVariantMap *f1 = storage.getProjectById("F1");
        QVariantMap *f2 = storage.getProjectById("F2");

        QVariantMap toF1{{RecordKey::Id, "P1"}, {RecordKey::Parent, "F1"}, {RecordKey::Folder, false}};
        storage.updateProject(toF1);
        QCOMPARE(toF1.value(RecordKey::Level).toInt(), 1);
        QCOMPARE(p1->value(RecordKey::Level).toInt(), 1);
        QVERIFY(childrenOf(f2).isEmpty());
        QVERIFY(f2->contains(RecordKey::Children));
        QCOMPARE(sortedIdsOf(childrenOf(f1)), QStringList({"F2", "P1"}));

        // A caller's stale CHILDREN never overwrites the cache's tree.
        QVariantMap toF2{{RecordKey::Id, "P1"}, {RecordKey::Parent, "F2"}, {RecordKey::Folder, false},
                         {RecordKey::Children, QVariant::fromValue(QList<QVariantMap *>{f1})}};
        storage.updateProject(toF2);
        QCOMPARE(toF2.value(RecordKey::Level).toInt(), 2);
        QCOMPARE(childrenOf(f2), QList<QVariantMap *>({p1}));
        QCOMPARE(childrenOf(f1), QList<QVariantMap *>({f2}));
        QVERIFY(childrenOf(p1).isEmpty());

        QVariantMap toRoot{{RecordKey::Id, "P1"}, {RecordKey::Parent, ""}, {RecordKey::Folder, false}};
        storage.updateProject(toRoot);
        QCOMPARE(toRoot.value(RecordKey::Level).toInt(), 0);
        QVERIFY(storage.getProjectTree().contains(p1));
        QVERIFY(childrenOf(f2).isEmpty());
        QCOMPARE(storage.getProjectById("P1"), p1);
    }

    void movingAFolderRelevelsItsContents()
    {
        DataStorage storage;
        loadFixture(storage);
        QVariantMap f2ToRoot{{RecordKey::Id, "F2"}, {RecordKey::Parent, ""}, {RecordKey::Folder, true}};
        storage.updateProject(f2ToRoot);
        QCOMPARE(storage.getProjectById("F2")->value(RecordKey::Level).toInt(), 0);
        QCOMPARE(storage.getProjectById("P1")->value(RecordKey::Level).toInt(), 1);
        QVERIFY(storage.getProjectTree().contains(storage.getProjectById("F2")));
        QVERIFY(!storage.getProjectById("F1")->contains(RecordKey::Children));
    }

    void removesProjects()
    {
        DataStorage storage;
        loadFixture(storage);
        storage.saveProjects({projectRow("lost", "gone", false)});
        storage.generateProjectTree();
        const QList<QVariantMap *> before = storage.getProjectsHash().values();
        QVariantMap removal{{RecordKey::Id, "lost"}, {RecordKey::State, 1}, {RecordKey::Parent, "gone"}};
        storage.updateProject(removal);
        QVERIFY(!storage.getProjectById("lost"));
        QCOMPARE(storage.getProjectsHash().size(), before.size() - 1);
        QCOMPARE(sortedIdsOf(childrenOf(storage.getProjectById("F2"))), QStringList({"P1"}));
    }

    void cascadesAFolderRemoval()
    {
        DataStorage storage;
        loadFixture(storage);
        QVariantMap *f1 = storage.getProjectById("F1");
        QVariantMap *t1 = storage.getTaskById("T1");
        // The store's order: everything nested first, the folder last.
        const auto nested = storage.getAllNestedProjects("F1");
        for (const QVariantMap *project : nested) {
            const QString id = project->value(RecordKey::Id).toString();
            const auto tasks = storage.getProjectTasks(id);
            for (const QVariantMap *task : tasks) {
                QVariantMap update{{RecordKey::Id, task->value(RecordKey::Id)}, {RecordKey::State, 1}};
                storage.updateTask(update);
            }
            QVariantMap update{{RecordKey::Id, id}, {RecordKey::State, 1}};
            storage.updateProject(update);
        }
        QVariantMap update{{RecordKey::Id, "F1"}, {RecordKey::State, 1}};
        storage.updateProject(update);

        QCOMPARE(sortedIdsOf(storage.getProjectsHash().values()), QStringList({"P2"}));
        QCOMPARE(sortedIdsOf(storage.getTasksHash().values()), QStringList({"T3", "T4"}));
        QCOMPARE(idsOf(storage.getProjectTree()), QStringList({"P2", osaId}));
        QVERIFY(storage.getProjectTasks("P1").isEmpty());
        QVERIFY(!storage.getContextTasks("work").contains(t1));
        QCOMPARE(f1->value(RecordKey::State).toInt(), 1);
        QCOMPARE(t1->value(RecordKey::State).toInt(), 1);
    }

    void refreshesContextRows()
    {
        DataStorage storage;
        loadFixture(storage);
        QVariantMap *desk = storage.getContextById("desk");
        storage.updateContexts({contextRow("work", "home", 1), contextRow("new", "home"),
                                contextRow("gone", "", 1), contextRow("home", "", 0)});
        QVERIFY(!storage.getContextById("work"));
        QVERIFY(!storage.getContextById("gone"));
        QVERIFY(storage.getContextById("new"));
        QCOMPARE(storage.getContextById("desk"), desk);
        QVERIFY(!desk->contains(RecordKey::Level));
        QCOMPARE(idsOf(childrenOf(storage.getContextById("home"))), QStringList({"new"}));
        QVERIFY(treeIsForest(storage.getContextTree()));
        QCOMPARE(idsOf(storage.getContextTree()), QStringList({"home", ""}));
    }

    void refreshesProjectRows()
    {
        DataStorage storage;
        loadFixture(storage);
        QVariantMap *p2 = storage.getProjectById("P2");
        storage.updateProjects({projectRow("P2", "F1", false, 2, 1700000000), projectRow("F2", "F1", true, 3),
                                projectRow("P5", "", false)});
        QCOMPARE(storage.getProjectById("P2"), p2);
        QCOMPARE(p2->value(RecordKey::State).toInt(), 2);
        QCOMPARE(p2->value(RecordKey::Start).toDateTime(), QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC));
        QCOMPARE(p2->value(RecordKey::Level).toInt(), 1);
        QVERIFY(!storage.getProjectById("F2"));
        QVERIFY(storage.getProjectTasks("F2").isEmpty());
        QCOMPARE(idsOf(childrenOf(storage.getProjectById("F1"))), QStringList({"P2"}));
        QCOMPARE(sortedIdsOf(storage.getProjectTree().mid(0, 2)), QStringList({"F1", "P5"}));
        QVERIFY(!storage.getProjectById("P1")->contains(RecordKey::Level));
    }

    void refreshesTaskRows()
    {
        DataStorage storage;
        loadFixture(storage);
        QVariantMap *t2 = storage.getTaskById("T2");
        storage.updateTasks({taskRow("X1", "P1", "", 3), taskRow("X2", "P2", "home"),
                             taskRow("T2", "P2", "desk", 0, 1700000000), taskRow("T1", "P1", "work", 1)});
        QVERIFY(!storage.getTaskById("X1"));
        QVERIFY(storage.getTaskById("X2"));
        QVERIFY(storage.getProjectTasks("P2").contains(storage.getTaskById("X2")));
        QCOMPARE(idsOf(storage.getContextTasks("home")), QStringList({"X2"}));
        QCOMPARE(storage.getTaskById("T2"), t2);
        QVERIFY(storage.getProjectTasks("P2").contains(t2));
        QVERIFY(storage.getContextTasks("desk").contains(t2));
        QVERIFY(!storage.getContextTasks("").contains(t2));
        QCOMPARE(t2->value(RecordKey::Start).toDateTime(), QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC));
        QVERIFY(!storage.getTaskById("T1"));
        QVERIFY(storage.getProjectTasks("P1").isEmpty());
        QVERIFY(storage.getContextTasks("work").isEmpty());
    }

    void clearsEverything()
    {
        DataStorage storage;
        loadFixture(storage);
        storage.clearCache();
        QVERIFY(storage.getContextTree().isEmpty());
        QVERIFY(storage.getProjectTree().isEmpty());
        QVERIFY(!storage.getTaskById("T1"));
        QVERIFY(!storage.getContextById("home"));
        QVERIFY(!storage.getProjectById("F1"));
        QVERIFY(storage.getProjectTasks("P1").isEmpty());
        QVERIFY(storage.getContextTasks("").isEmpty());
        QVERIFY(storage.getTasksHash().isEmpty());
        storage.generateContextTree();
        storage.generateProjectTree();
        QCOMPARE(storage.getContextTree().size(), 1);
        QCOMPARE(storage.getProjectTree().size(), 1);
    }

    void retiredRecordsOutliveTheReload()
    {
        DataStorage storage;
        loadFixture(storage);
        QVariantMap *t1 = storage.getTaskById("T1");
        QVariantMap *oldNoContext = storage.getContextTree().last();
        QVariantMap removal{{RecordKey::Id, "T2"}, {RecordKey::State, 1}};
        QVariantMap *t2 = storage.getTaskById("T2");
        storage.updateTask(removal);

        storage.retireCache();
        loadFixture(storage);
        // Whoever handles the reload signal may still read the old records.
        QVERIFY(storage.getTaskById("T1") != t1);
        QCOMPARE(t1->value(RecordKey::Id).toString(), QStringLiteral("T1"));
        QCOMPARE(t2->value(RecordKey::State).toInt(), 1);
        QCOMPARE(oldNoContext->value(RecordKey::Name).toString(), QStringLiteral("No context"));
        storage.freeRetiredRecords();
        QCOMPARE(storage.getTaskById("T1")->value(RecordKey::Id).toString(), QStringLiteral("T1"));
        QCOMPARE(storage.getContextTree().last()->value(RecordKey::Name).toString(), QStringLiteral("No context"));
    }
};

QTEST_GUILESS_MAIN(TestDataStorage)
#include "tst_datastorage.moc"
