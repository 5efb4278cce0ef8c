/*
 * Checks DataStorage, the in-memory cache of contexts, projects and tasks, by feeding it
 * QSqlRecord rows built here and reading back its lookups, parent trees, indexes by parent,
 * context and day, and the results of updates and removals. The helpers make rows with the column
 * names the store reads, and loadFixture fills one storage in a fixed order: contexts, the context
 * tree, projects, the project tree, then tasks. treeIsForest walks the CHILDREN links the store
 * writes and rejects any record reached twice. Every slot builds its own DataStorage, and only the
 * PredefinedDataHelper singleton is shared between slots, which is why cleanup resets it. The
 * ReadTasks slots check that tasks gathered in parts and merged with finish() behave like tasks
 * saved one at a time.
 */
#include "datastorage.h"
#include "dayfields.h"
#include "predefineddatahelper.h"
#include "readtasks.h"
#include "storetestdata.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QtTest>

// Lets a QSqlRecord live in a QVariant, which the data-driven cycle test needs for its
// QList<QSqlRecord> column.
Q_DECLARE_METATYPE(QSqlRecord)

namespace {

using namespace StoreTestData;

using Fields = QList<QPair<QString, QVariant>>;

// Builds a record with one column per pair, kept in the given order by append. Each column's type
// is taken from its value's QVariant type, so the same helper makes int, text or null columns.
QSqlRecord makeRow(const Fields &fields)
{
    QSqlRecord row;
    for (const auto &field : fields) {
        // The column type follows the value. A start given as 1700000000 becomes an int column,
        // while the default QString() becomes a text column, so the store is fed both forms.
        QSqlField column(field.first, field.second.type());
        column.setValue(field.second);
        row.append(column);
    }
    return row;
}

// A context row whose name is "Context " plus the ID, so tests can check that the name was read.
// Timestamp 100, synced 1 and local 0 are fixed. A state of 1 is what the removal tests pass.
QSqlRecord contextRow(const QString &id, const QString &parent = {}, int state = 0)
{
    return makeRow({{QStringLiteral("id"), id},
                    {QStringLiteral("name"), QString(QStringLiteral("Context ") + id)},
                    {QStringLiteral("parent"), parent},
                    {QStringLiteral("memo"), QStringLiteral("")},
                    {QStringLiteral("timestamp"), 100},
                    {QStringLiteral("state"), state},
                    {QStringLiteral("synced"), 1},
                    {QStringLiteral("local"), 0}});
}

// A project row with the context row's columns plus context, folder (stored as 1 or 0), start and
// due. The start is a QVariant so callers can pass int seconds or leave the empty text, which must
// read as unset.
QSqlRecord projectRow(const QString &id, const QString &parent, bool folder, int state = 0,
                      const QVariant &start = QString())
{
    return makeRow({{QStringLiteral("id"), id},
                    {QStringLiteral("name"), QString(QStringLiteral("Project ") + id)},
                    {QStringLiteral("parent"), parent},
                    {QStringLiteral("memo"), QStringLiteral("")},
                    {QStringLiteral("timestamp"), 100},
                    {QStringLiteral("state"), state},
                    {QStringLiteral("synced"), 1},
                    {QStringLiteral("local"), 0},
                    {QStringLiteral("context"), QStringLiteral("")},
                    {QStringLiteral("folder"), folder ? 1 : 0},
                    {QStringLiteral("start"), start},
                    {QStringLiteral("due"), QStringLiteral("")}});
}

// A task row in which parent holds the project ID and context may be empty. Start is a QVariant
// for the same reason as in projectRow, and due and period are empty text unless a test sets them
// afterwards.
QSqlRecord taskRow(const QString &id, const QString &parent, const QString &context, int state = 0,
                   const QVariant &start = QString())
{
    return makeRow({{QStringLiteral("id"), id},
                    {QStringLiteral("name"), QString(QStringLiteral("Task ") + id)},
                    {QStringLiteral("parent"), parent},
                    {QStringLiteral("memo"), QStringLiteral("")},
                    {QStringLiteral("start"), start},
                    {QStringLiteral("due"), QStringLiteral("")},
                    {QStringLiteral("context"), context},
                    {QStringLiteral("timestamp"), 100},
                    {QStringLiteral("state"), state},
                    {QStringLiteral("synced"), 1},
                    {QStringLiteral("local"), 0},
                    {QStringLiteral("period"), QStringLiteral("")}});
}

// Returns the CHILDREN list the store keeps on a record. When the key is absent, value<T>() on the
// invalid QVariant yields an empty list, so leaves and unplaced records both read as childless
// here.
QList<QVariantMap *> childrenOf(const QVariantMap *record)
{
    return record->value(RecordKey::Children).value<QList<QVariantMap *>>();
}

// These are the helper's default IDs for the inbox and One Step Actions. Tasks are filed under
// them, and the project tree's pseudo entry carries osaId, as long as no other ID has been set.
const QString inboxId = PredefinedDataHelper::DefaultZelvoBoxId;
const QString osaId = PredefinedDataHelper::DefaultOneStepActionsId;

// Walks CHILDREN from the roots and fails when a record is met twice: the
// trees must stay a forest whatever the parent IDs say.
bool treeIsForest(const QList<QVariantMap *> &roots)
{
    QSet<const QVariantMap *> seen;
    QList<QVariantMap *> pending = roots;
    while (!pending.isEmpty()) {
        // Depth-first via takeLast. A record that is listed under two parents, or that sits on a
        // cycle reachable from a root, is met twice and fails the check. Records not reachable
        // from the given roots are never visited.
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
    storage.saveContexts({contextRow(QStringLiteral("home")),
                          contextRow(QStringLiteral("work"), QStringLiteral("home")),
                          contextRow(QStringLiteral("desk"), QStringLiteral("work"))});
    // The context tree is built from the contexts saved so far, before any project or task exists,
    // and tests read Level and CHILDREN only after this call.
    storage.generateContextTree();
    storage.saveProjects({projectRow(QStringLiteral("F1"), QStringLiteral(""), true),
                          projectRow(QStringLiteral("F2"), QStringLiteral("F1"), true),
                          projectRow(QStringLiteral("P1"), QStringLiteral("F2"), false, 0, 1700000000),
                          projectRow(QStringLiteral("P2"), QStringLiteral(""), false)});
    // P1's start is an int column here, while the other projects have empty text, so the fixture
    // covers both forms.
    storage.generateProjectTree();
    // Tasks come after both trees. T1 has a context, T2 has none, T3 is in the inbox and T4 is in
    // One Step Actions with the nested context desk, which gives each lookup below a known
    // expected list.
    storage.saveTasks({taskRow(QStringLiteral("T1"), QStringLiteral("P1"), QStringLiteral("work")),
                       taskRow(QStringLiteral("T2"), QStringLiteral("P1"), QStringLiteral("")),
                       taskRow(QStringLiteral("T3"), inboxId, QStringLiteral("")),
                       taskRow(QStringLiteral("T4"), osaId, QStringLiteral("desk"))});
}

} // namespace

// QtTest runs each private slot as a test in declaration order. The slots ending in _data supply
// rows for the slot of the same name, and cleanup runs after every one of them.
class TestDataStorage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test. refilesBuiltInProjectTasks sets server IDs on the helper singleton,
    // and without this reset later tests that compare with osaId or file tasks under inboxId would
    // see those IDs.
    void cleanup()
    {
        PredefinedDataHelper::instance()->unsetOneStepActionsId();
        PredefinedDataHelper::instance()->unsetZelvoBoxId();
    }

    // Each row pairs a raw Start value with the date normalize should leave. Zero, empty text and
    // null all mean unset; int seconds and the same number as digits give one UTC date; a
    // QDateTime passes through unchanged.
    void convertsDates_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QDateTime>("expected");
        const QDateTime date = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
        QTest::newRow("zero is unset") << QVariant(0) << QDateTime();
        QTest::newRow("empty text is unset") << QVariant(QString()) << QDateTime();
        QTest::newRow("null is unset") << QVariant() << QDateTime();
        QTest::newRow("seconds") << QVariant(1700000000) << date;
        QTest::newRow("seconds as digits") << QVariant(QStringLiteral("1700000000")) << date;
        // Converting a record twice (an update touching other keys) keeps its dates.
        QTest::newRow("date-time is kept") << QVariant(date) << date;
    }

    // normalize runs on a bare map with no Due key, so the test also checks that Due is not given
    // a valid value from nothing.
    void convertsDates()
    {
        QFETCH(QVariant, stored);
        QFETCH(QDateTime, expected);
        QVariantMap record{{RecordKey::Start, stored},
                           {RecordKey::Name, QStringLiteral("x")},
                           {RecordKey::Period, QString()}};
        ObjectRecords::normalize(record);
        QVERIFY(!record.value(RecordKey::Due).isValid());
        QCOMPARE(record.value(RecordKey::Start).toDateTime(), expected);
        // The compare above cannot tell an unset date from an unconverted 0 or "", because
        // toDateTime() of either is an invalid QDateTime. So validity is checked separately: an
        // unset Start must be absent or invalid.
        QCOMPARE(record.value(RecordKey::Start).isValid(), expected.isValid());
        // QDateTime equality compares instants, so a local-time value for the same second would
        // pass the compare above. The spec is therefore checked on its own to ensure the result is
        // UTC.
        if (expected.isValid())
            QCOMPARE(record.value(RecordKey::Start).toDateTime().timeSpec(), Qt::UTC);
    }

    // The rows use lower-case column names, and the records are read back under RecordKey names.
    // Contexts get no Start key because their rows have no start column. The counts leave out the
    // pseudo entries: 3 contexts and 4 projects (F1, F2, P1, P2).
    void loadsRowsWithUpperCaseKeys()
    {
        DataStorage storage;
        loadFixture(storage);
        const QVariantMap *home = storage.getContextById(QStringLiteral("home"));
        QVERIFY(home);
        QCOMPARE(home->value(RecordKey::Name).toString(), QStringLiteral("Context home"));
        QCOMPARE(home->value(RecordKey::Timestamp).toInt(), 100);
        QVERIFY(!home->contains(RecordKey::Start));
        const QVariantMap *p1 = storage.getProjectById(QStringLiteral("P1"));
        QCOMPARE(p1->value(RecordKey::Start).toDateTime(), QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC));
        QVERIFY(!p1->value(RecordKey::Due).isValid());
        QCOMPARE(storage.getTasksHash().size(), 4);
        QCOMPARE(storage.getProjectsHash().size(), 4);
        QCOMPARE(storage.getContextsHash().size(), 3);
    }

    // getContextTasks("") lists tasks with an empty context, here T2 and T3. The order is not
    // fixed, hence sortedIdsOf. An unknown context gives an empty list.
    void looksTasksUp()
    {
        DataStorage storage;
        loadFixture(storage);
        QCOMPARE(sortedIdsOf(storage.getContextTasks(QStringLiteral(""))),
                 QStringList({QStringLiteral("T2"), QStringLiteral("T3")}));
        QCOMPARE(sortedIdsOf(storage.getProjectTasks(QStringLiteral("P1"))),
                 QStringList({QStringLiteral("T1"), QStringLiteral("T2")}));
        QCOMPARE(idsOf(storage.getProjectTasks(inboxId)), QStringList({QStringLiteral("T3")}));
        QVERIFY(storage.getContextTasks(QStringLiteral("nowhere")).isEmpty());
        // getTasks keeps the requested order and duplicates and skips unknown IDs, so {T1,
        // missing, T1} gives {T1, T1}.
        QCOMPARE(idsOf(storage.getTasks({QStringLiteral("T1"), QStringLiteral("missing"), QStringLiteral("T1")})),
                 QStringList({QStringLiteral("T1"), QStringLiteral("T1")}));
        QVERIFY(!storage.getTaskById(QStringLiteral("missing")));
    }

    // For an ID already cached, getTaskFromRecord returns the cached map unchanged: the row's P2
    // parent is not applied, and T1 stays in P1. For a new ID it builds a map that is not filed in
    // the cache.
    void readsTaskRows()
    {
        DataStorage storage;
        loadFixture(storage);
        QVariantMap *cached = storage.getTaskById(QStringLiteral("T1"));
        QCOMPARE(storage.getTaskFromRecord(taskRow(QStringLiteral("T1"), QStringLiteral("P2"), QStringLiteral("home"))),
                 cached);
        QCOMPARE(cached->value(RecordKey::Parent).toString(), QStringLiteral("P1"));

        // The loose map is not in the cache, so the test owns it and deletes it through
        // unique_ptr. An empty ID gives null instead of a map.
        std::unique_ptr<QVariantMap> loose(storage.getTaskFromRecord(
            taskRow(QStringLiteral("T9"), QStringLiteral("P1"), QStringLiteral(""), 3, 1700000000)));
        QVERIFY(loose);
        QVERIFY(!storage.getTaskById(QStringLiteral("T9")));
        QCOMPARE(loose->value(RecordKey::Start).toDateTime(), QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC));
        QVERIFY(!storage.getTaskFromRecord(taskRow(QStringLiteral(""), QStringLiteral("P1"), QStringLiteral(""))));

        // addTasks skips T1 because it is already cached, so T1 keeps P1 and the same pointer, and
        // files only T5 under both P2 and home.
        storage.addTasks({taskRow(QStringLiteral("T1"), QStringLiteral("P2"), QStringLiteral("home")),
                          taskRow(QStringLiteral("T5"), QStringLiteral("P2"), QStringLiteral("home"))});
        QCOMPARE(storage.getTaskById(QStringLiteral("T1")), cached);
        QCOMPARE(cached->value(RecordKey::Parent).toString(), QStringLiteral("P1"));
        QCOMPARE(idsOf(storage.getProjectTasks(QStringLiteral("P2"))), QStringList({QStringLiteral("T5")}));
        QCOMPARE(idsOf(storage.getContextTasks(QStringLiteral("home"))), QStringList({QStringLiteral("T5")}));
    }

    // 4000000000 is above the signed 32-bit maximum, so reading it back through toUInt shows the
    // timestamp is kept unsigned. IDs that are not cached are skipped, not created.
    void stampsCachedRecordsOnly()
    {
        DataStorage storage;
        loadFixture(storage);
        storage.updateProjectsTimestamp({QStringLiteral("F1"), QStringLiteral("missing")}, 4000000000u);
        storage.updateContextsTimestamp({QStringLiteral("home")}, 500);
        QCOMPARE(storage.getProjectById(QStringLiteral("F1"))->value(RecordKey::Timestamp).toUInt(), 4000000000u);
        QCOMPARE(storage.getProjectById(QStringLiteral("P2"))->value(RecordKey::Timestamp).toUInt(), 100u);
        QCOMPARE(storage.getContextById(QStringLiteral("home"))->value(RecordKey::Timestamp).toUInt(), 500u);
        QVERIFY(!storage.getProjectById(QStringLiteral("missing")));
    }

    // With no rows, each tree holds only its pseudo entry. The whole map is compared, so the
    // entries carry exactly these four keys: an empty-ID "No context" with Enabled false, and One
    // Step Actions under osaId with Folder false.
    void emptyCacheHasOnlyPseudoEntries()
    {
        DataStorage storage;
        storage.generateContextTree();
        storage.generateProjectTree();
        const auto contexts = storage.getContextTree();
        QCOMPARE(contexts.size(), 1);
        QCOMPARE(*contexts.first(),
                 QVariantMap({{RecordKey::Id, QString()},
                              {RecordKey::Name, QStringLiteral("No context")},
                              {RecordKey::Level, 0},
                              {RecordKey::Enabled, false}}));
        const auto projects = storage.getProjectTree();
        QCOMPARE(projects.size(), 1);
        QCOMPARE(*projects.first(),
                 QVariantMap({{RecordKey::Id, osaId},
                              {RecordKey::Name, QStringLiteral("One Step Actions")},
                              {RecordKey::Level, 0},
                              {RecordKey::Folder, false}}));
    }

    // Level counts depth from 0 at a root: home 0, work 1, desk 2. A leaf has no CHILDREN key at
    // all rather than an empty list, and tasks get no Level.
    void buildsLevelsAndChildren()
    {
        DataStorage storage;
        loadFixture(storage);
        const auto level = [](const QVariantMap *record) { return record->value(RecordKey::Level).toInt(); };
        QCOMPARE(level(storage.getContextById(QStringLiteral("home"))), 0);
        QCOMPARE(level(storage.getContextById(QStringLiteral("work"))), 1);
        QCOMPARE(level(storage.getContextById(QStringLiteral("desk"))), 2);
        QCOMPARE(idsOf(childrenOf(storage.getContextById(QStringLiteral("home")))),
                 QStringList({QStringLiteral("work")}));
        QVERIFY(!storage.getContextById(QStringLiteral("desk"))->contains(RecordKey::Children));
        // Real roots come first and the pseudo entry last. The project tree has F1 and P2 in
        // either order, then One Step Actions.
        QCOMPARE(idsOf(storage.getContextTree()), QStringList({QStringLiteral("home"), QStringLiteral("")}));

        QVariantMap *f1 = storage.getProjectById(QStringLiteral("F1"));
        QCOMPARE(level(f1), 0);
        QCOMPARE(level(storage.getProjectById(QStringLiteral("F2"))), 1);
        QCOMPARE(level(storage.getProjectById(QStringLiteral("P1"))), 2);
        QCOMPARE(childrenOf(f1), QList<QVariantMap *>({storage.getProjectById(QStringLiteral("F2"))}));
        QVERIFY(!storage.getProjectById(QStringLiteral("P1"))->contains(RecordKey::Children));
        QVERIFY(!storage.getTaskById(QStringLiteral("T1"))->contains(RecordKey::Level));
        const auto roots = storage.getProjectTree();
        QCOMPARE(roots.size(), 3);
        QCOMPARE(sortedIdsOf(roots.mid(0, 2)), QStringList({QStringLiteral("F1"), QStringLiteral("P2")}));
        QCOMPARE(roots.last()->value(RecordKey::Id).toString(), osaId);

        // getNestedObjects gives direct children only: F2 gives P1 but not deeper records. A leaf
        // project, a task ID and the empty ID all give empty lists.
        QCOMPARE(idsOf(storage.getNestedObjects(QStringLiteral("F2"))), QStringList({QStringLiteral("P1")}));
        QVERIFY(storage.getNestedObjects(QStringLiteral("P1")).isEmpty());
        QVERIFY(storage.getNestedObjects(QStringLiteral("T1")).isEmpty());
        QVERIFY(storage.getNestedObjects(QStringLiteral("")).isEmpty());
        QCOMPARE(idsOf(storage.getNestedContexts(QStringLiteral("work"))), QStringList({QStringLiteral("desk")}));
        // For a placed context, getParentContext returns the record of that same ID, and null for
        // an unknown one.
        QCOMPARE(storage.getParentContext(QStringLiteral("desk")), storage.getContextById(QStringLiteral("desk")));
        QVERIFY(!storage.getParentContext(QStringLiteral("missing")));
    }

    // Regenerating keeps the same pseudo entry pointer instead of adding a second one, so the tree
    // still has three roots.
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
        QVariantMap move{{RecordKey::Id, QStringLiteral("desk")}, {RecordKey::Parent, QStringLiteral("home")}};
        storage.updateContext(move);
        QCOMPARE(storage.getContextById(QStringLiteral("desk"))->value(RecordKey::Level).toInt(), 1);
        QCOMPARE(sortedIdsOf(childrenOf(storage.getContextById(QStringLiteral("home")))),
                 QStringList({QStringLiteral("desk"), QStringLiteral("work")}));
        QVERIFY(!storage.getContextById(QStringLiteral("work"))->contains(RecordKey::Children));
    }

    // A context whose parent ID is unknown is left unplaced: it has no Level, no CHILDREN and no
    // place among the roots. Its descendant below gets the same treatment, and getParentContext
    // returns null for it.
    void leavesOrphansOutOfTheTree()
    {
        DataStorage storage;
        storage.saveContexts({contextRow(QStringLiteral("a")),
                              contextRow(QStringLiteral("orphan"), QStringLiteral("gone")),
                              contextRow(QStringLiteral("below"), QStringLiteral("orphan"))});
        storage.generateContextTree();
        QCOMPARE(idsOf(storage.getContextTree()), QStringList({QStringLiteral("a"), QStringLiteral("")}));
        QVERIFY(!storage.getContextById(QStringLiteral("orphan"))->contains(RecordKey::Level));
        QVERIFY(!storage.getContextById(QStringLiteral("below"))->contains(RecordKey::Level));
        QVERIFY(!storage.getContextById(QStringLiteral("orphan"))->contains(RecordKey::Children));
        QVERIFY(!storage.getParentContext(QStringLiteral("below")));
        // A cascade still reaches what lies below an unplaced record.
        QCOMPARE(idsOf(storage.getAllNestedContexts(QStringLiteral("orphan"))), QStringList({QStringLiteral("below")}));
    }

    void showsParentCyclesUnderTheRoot_data()
    {
        using Levels = QHash<QString, int>;
        QTest::addColumn<QList<QSqlRecord>>("rows");
        QTest::addColumn<Levels>("levels");
        // Each cycle is cut at its member with the lowest ID, which stands among the roots.
        QTest::newRow("own parent") << QList<QSqlRecord>{contextRow(QStringLiteral("root")),
                                                         contextRow(QStringLiteral("self"), QStringLiteral("self"))}
                                    << Levels{{QStringLiteral("root"), 0}, {QStringLiteral("self"), 0}};
        QTest::newRow("two in a ring") << QList<QSqlRecord>{contextRow(QStringLiteral("root")),
                                                            contextRow(QStringLiteral("b"), QStringLiteral("a")),
                                                            contextRow(QStringLiteral("a"), QStringLiteral("b"))}
                                       << Levels{{QStringLiteral("root"), 0},
                                                 {QStringLiteral("a"), 0},
                                                 {QStringLiteral("b"), 1}};
        QTest::newRow("ring of three with a branch")
            << QList<QSqlRecord>{contextRow(QStringLiteral("root")),
                                 contextRow(QStringLiteral("child"), QStringLiteral("root")),
                                 contextRow(QStringLiteral("c"), QStringLiteral("b")),
                                 contextRow(QStringLiteral("a"), QStringLiteral("c")),
                                 contextRow(QStringLiteral("b"), QStringLiteral("a")),
                                 contextRow(QStringLiteral("leaf"), QStringLiteral("b"))}
            << Levels{{QStringLiteral("root"), 0}, {QStringLiteral("child"), 1}, {QStringLiteral("a"), 0},
                      {QStringLiteral("b"), 1},    {QStringLiteral("c"), 2},     {QStringLiteral("leaf"), 2}};
        QTest::newRow("ring below a root") << QList<QSqlRecord>{contextRow(QStringLiteral("top")),
                                                                contextRow(QStringLiteral("x"), QStringLiteral("y")),
                                                                contextRow(QStringLiteral("y"), QStringLiteral("x")),
                                                                contextRow(QStringLiteral("z"), QStringLiteral("x"))}
                                           << Levels{{QStringLiteral("top"), 0},
                                                     {QStringLiteral("x"), 0},
                                                     {QStringLiteral("y"), 1},
                                                     {QStringLiteral("z"), 1}};
    }

    // Beyond the levels, every record must be returned by getParentContext and listed by
    // getChildContexts under its own PARENT. In "two in a ring", that means a is still among b's
    // children although a is shown at the root.
    void showsParentCyclesUnderTheRoot()
    {
        using Levels = QHash<QString, int>;
        QFETCH(QList<QSqlRecord>, rows);
        QFETCH(Levels, levels);
        DataStorage storage;
        storage.saveContexts(rows);
        storage.generateContextTree();

        QVERIFY(treeIsForest(storage.getContextTree()));
        QStringList roots;
        const auto contexts = storage.getContextsHash();
        // The hash holds exactly the rows given, so the pseudo "No context" entry is not in it.
        QCOMPARE(contexts.size(), levels.size());
        for (auto it = levels.cbegin(); it != levels.cend(); ++it) {
            const QVariantMap *context = storage.getContextById(it.key());
            QVERIFY2(context->contains(RecordKey::Level), qPrintable(it.key()));
            QCOMPARE(context->value(RecordKey::Level).toInt(), it.value());
            QCOMPARE(storage.getParentContext(it.key()), context);
            if (it.value() == 0)
                roots << it.key();
            // Every record is reachable by its own PARENT, the cut link too.
            const QString parent = context->value(RecordKey::Parent).toString();
            if (!parent.isEmpty())
                QVERIFY(storage.getChildContexts(parent).contains(storage.getContextById(it.key())));
        }
        // The empty ID stands for the pseudo entry, which the tree lists among its roots.
        roots << QStringLiteral("");
        roots.sort();
        QCOMPARE(sortedIdsOf(storage.getContextTree()), roots);
    }

    // Setting root's parent to child closes a two-record ring. "child" sorts below "root", so
    // child becomes the shown root at level 0 and root sits below it at level 1, while each child
    // list still holds the other.
    void contextEditThatClosesARingShowsItUnderTheRoot()
    {
        DataStorage storage;
        storage.saveContexts(
            {contextRow(QStringLiteral("root")), contextRow(QStringLiteral("child"), QStringLiteral("root"))});
        storage.generateContextTree();
        QVariantMap ring{{RecordKey::Id, QStringLiteral("root")}, {RecordKey::Parent, QStringLiteral("child")}};
        storage.updateContext(ring);
        QVERIFY(treeIsForest(storage.getContextTree()));
        QCOMPARE(storage.getContextById(QStringLiteral("child"))->value(RecordKey::Level).toInt(), 0);
        QCOMPARE(storage.getContextById(QStringLiteral("root"))->value(RecordKey::Level).toInt(), 1);
        QCOMPARE(sortedIdsOf(storage.getContextTree()), QStringList({QStringLiteral(""), QStringLiteral("child")}));
        QCOMPARE(storage.getChildContexts(QStringLiteral("root")),
                 QList<QVariantMap *>{storage.getContextById(QStringLiteral("child"))});
        QCOMPARE(storage.getChildContexts(QStringLiteral("child")),
                 QList<QVariantMap *>{storage.getContextById(QStringLiteral("root"))});
    }

    // Moving folder F under its own child G makes a ring. F has the lowest ID, so it stays a root,
    // G stays at level 1 and P at level 2.
    void projectMovesThatCloseARingShowUnderTheRoot()
    {
        DataStorage storage;
        storage.saveProjects({projectRow(QStringLiteral("F"), QStringLiteral(""), true),
                              projectRow(QStringLiteral("G"), QStringLiteral("F"), true),
                              projectRow(QStringLiteral("P"), QStringLiteral("G"), false)});
        storage.generateProjectTree();
        QVariantMap folderIntoChild{{RecordKey::Id, QStringLiteral("F")},
                                    {RecordKey::Parent, QStringLiteral("G")},
                                    {RecordKey::Folder, true}};
        storage.updateProject(folderIntoChild);
        QVERIFY(treeIsForest(storage.getProjectTree()));
        QCOMPARE(sortedIdsOf(storage.getProjectTree()), QStringList({QStringLiteral("F"), osaId}));
        QCOMPARE(storage.getProjectById(QStringLiteral("P"))->value(RecordKey::Level).toInt(), 2);
        // A project that carries children (bad data) is not hung below itself.
        storage.saveProjects({projectRow(QStringLiteral("Q"), QStringLiteral(""), false),
                              projectRow(QStringLiteral("R"), QStringLiteral("Q"), false)});
        storage.generateProjectTree();
        QVariantMap projectIntoChild{{RecordKey::Id, QStringLiteral("Q")}, {RecordKey::Parent, QStringLiteral("R")}};
        // Q and R are plain projects, yet R names Q as parent. Moving Q under R closes the ring: Q
        // is shown as a root, level 0 is written back into the caller's map, and R still lists Q
        // as a child.
        storage.updateProject(projectIntoChild);
        QCOMPARE(projectIntoChild.value(RecordKey::Level).toInt(), 0);
        QVERIFY(treeIsForest(storage.getProjectTree()));
        QVERIFY(storage.getProjectTree().contains(storage.getProjectById(QStringLiteral("Q"))));
        QCOMPARE(storage.getChildObjects(QStringLiteral("R")),
                 QList<QVariantMap *>{storage.getProjectById(QStringLiteral("Q"))});
        // Moved back out of the ring, it is an ordinary root again.
        QVariantMap projectOut{{RecordKey::Id, QStringLiteral("Q")}, {RecordKey::Parent, QStringLiteral("")}};
        // Moving Q back to the empty parent clears R's child list and leaves Q among the roots
        // once, not twice.
        storage.updateProject(projectOut);
        QVERIFY(storage.getChildObjects(QStringLiteral("R")).isEmpty());
        QCOMPARE(storage.getProjectTree().count(storage.getProjectById(QStringLiteral("Q"))), 1);
    }

    // getAllNestedProjects lists every descendant, deepest first: P1 before F2 under F1. A project
    // with no children, and the empty ID, give empty lists.
    void listsNestedProjectsDeepestFirst()
    {
        DataStorage storage;
        loadFixture(storage);
        QCOMPARE(idsOf(storage.getAllNestedProjects(QStringLiteral("F1"))),
                 QStringList({QStringLiteral("P1"), QStringLiteral("F2")}));
        QVERIFY(storage.getAllNestedProjects(QStringLiteral("P2")).isEmpty());
        QVERIFY(storage.getAllNestedProjects(QStringLiteral("")).isEmpty());
    }

    // The helper is given server IDs, then updateBuildInProjects is called with the default IDs as
    // the old ones. Tasks filed under the defaults move to the server IDs, T4's Parent is
    // rewritten, and the pseudo entry is renamed in place, while P1's tasks stay where they are.
    void refilesBuiltInProjectTasks()
    {
        DataStorage storage;
        loadFixture(storage);
        PredefinedDataHelper::instance()->setOneStepActionsId(QStringLiteral("server-osa"));
        PredefinedDataHelper::instance()->setZelvoBoxId(QStringLiteral("server-inbox"));
        // The pointer is kept to show that the rename and the later regeneration change this same
        // map rather than replacing it.
        QVariantMap *pseudo = storage.getProjectTree().last();
        storage.updateBuildInProjects(PredefinedDataHelper::DefaultZelvoBoxId,
                                      PredefinedDataHelper::DefaultOneStepActionsId);
        QCOMPARE(pseudo->value(RecordKey::Id).toString(), QStringLiteral("server-osa"));
        QCOMPARE(idsOf(storage.getProjectTasks(QStringLiteral("server-osa"))), QStringList({QStringLiteral("T4")}));
        QCOMPARE(storage.getTaskById(QStringLiteral("T4"))->value(RecordKey::Parent).toString(),
                 QStringLiteral("server-osa"));
        QCOMPARE(idsOf(storage.getProjectTasks(QStringLiteral("server-inbox"))), QStringList({QStringLiteral("T3")}));
        QVERIFY(storage.getProjectTasks(osaId).isEmpty());
        QCOMPARE(sortedIdsOf(storage.getProjectTasks(QStringLiteral("P1"))),
                 QStringList({QStringLiteral("T1"), QStringLiteral("T2")}));

        PredefinedDataHelper::instance()->setOneStepActionsId(QStringLiteral("newer-osa"));
        storage.generateProjectTree();
        QCOMPARE(storage.getProjectTree().last(), pseudo);
        QCOMPARE(pseudo->value(RecordKey::Id).toString(), QStringLiteral("newer-osa"));

        // updateTaskParents refiles every task of P1 under P2 and leaves P1 with no tasks.
        storage.updateTaskParents(QStringLiteral("P1"), QStringLiteral("P2"));
        QCOMPARE(sortedIdsOf(storage.getProjectTasks(QStringLiteral("P2"))),
                 QStringList({QStringLiteral("T1"), QStringLiteral("T2")}));
        QVERIFY(storage.getProjectTasks(QStringLiteral("P1")).isEmpty());
    }

    // createTask files the new task under its parent and its context, and converts Start on the
    // stored record. The caller's map still holds the int afterwards, so the argument itself is
    // not normalized.
    void createsObjects()
    {
        DataStorage storage;
        loadFixture(storage);
        QVariantMap task{{RecordKey::Id, QStringLiteral("N1")},
                         {RecordKey::Parent, inboxId},
                         {RecordKey::Context, QStringLiteral("")},
                         {RecordKey::Start, 1700000000},
                         {RecordKey::Period, QStringLiteral("")}};
        storage.createTask(task);
        QVERIFY(storage.getContextTasks(QStringLiteral("")).contains(storage.getTaskById(QStringLiteral("N1"))));
        QVERIFY(storage.getProjectTasks(inboxId).contains(storage.getTaskById(QStringLiteral("N1"))));
        QCOMPARE(storage.getTaskById(QStringLiteral("N1"))->value(RecordKey::Start).toDateTime(),
                 QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC));
        QCOMPARE(task.value(RecordKey::Start).toInt(), 1700000000);

        // A task without Parent is not listed under the empty project ID but is still filed under
        // its context.
        QVariantMap noParent{{RecordKey::Id, QStringLiteral("N2")}, {RecordKey::Context, QStringLiteral("home")}};
        storage.createTask(noParent);
        QVERIFY(storage.getProjectTasks(QStringLiteral("")).isEmpty());
        QCOMPARE(idsOf(storage.getContextTasks(QStringLiteral("home"))), QStringList({QStringLiteral("N2")}));

        QVariantMap noId{{RecordKey::Id, QStringLiteral("")}, {RecordKey::Context, QStringLiteral("home")}};
        storage.createTask(noId);
        // 4 fixture tasks plus N1 and N2 make 6, so the task with an empty ID is not stored.
        QCOMPARE(storage.getTasksHash().size(), 6);

        QVariantMap context{{RecordKey::Id, QStringLiteral("C9")}, {RecordKey::Parent, QStringLiteral("work")}};
        // createContext writes the computed Level back into the caller's map (2, under work at 1)
        // and appends the new record last in work's children.
        storage.createContext(context);
        QCOMPARE(context.value(RecordKey::Level).toInt(), 2);
        QCOMPARE(storage.getContextById(QStringLiteral("C9"))->value(RecordKey::Level).toInt(), 2);
        QCOMPARE(childrenOf(storage.getContextById(QStringLiteral("work"))).last(),
                 storage.getContextById(QStringLiteral("C9")));

        QVariantMap stray{{RecordKey::Id, QStringLiteral("C10")}, {RecordKey::Parent, QStringLiteral("gone")}};
        // With an unknown parent, the new context gets level 0 and is appended at the end of the
        // roots, after the pseudo entry.
        storage.createContext(stray);
        QCOMPARE(stray.value(RecordKey::Level).toInt(), 0);
        QCOMPARE(storage.getContextTree().last(), storage.getContextById(QStringLiteral("C10")));

        QVariantMap project{{RecordKey::Id, QStringLiteral("P9")},
                            {RecordKey::Parent, QStringLiteral("F2")},
                            {RecordKey::Folder, false},
                            {RecordKey::Start, QStringLiteral("")},
                            {RecordKey::Due, 1700000000}};
        // The stored project gets an invalid Start from the empty text and a UTC Due from the int,
        // and level 2 under F2.
        storage.createProject(project);
        QCOMPARE(project.value(RecordKey::Level).toInt(), 2);
        const QVariantMap *cached = storage.getProjectById(QStringLiteral("P9"));
        QVERIFY(!cached->value(RecordKey::Start).isValid());
        QCOMPARE(cached->value(RecordKey::Due).toDateTime(), QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC));
        QCOMPARE(sortedIdsOf(storage.getNestedObjects(QStringLiteral("F2"))),
                 QStringList({QStringLiteral("P1"), QStringLiteral("P9")}));
    }

    // Changing Context moves T1 from the work index to the empty-context index, and Start is
    // converted as on creation.
    void updatesTasks()
    {
        DataStorage storage;
        loadFixture(storage);
        QVariantMap *t1 = storage.getTaskById(QStringLiteral("T1"));
        QVariantMap change{{RecordKey::Id, QStringLiteral("T1")},
                           {RecordKey::Context, QStringLiteral("")},
                           {RecordKey::Start, 1700000000}};
        storage.updateTask(change);
        QVERIFY(storage.getContextTasks(QStringLiteral("work")).isEmpty());
        QVERIFY(storage.getContextTasks(QStringLiteral("")).contains(t1));
        QCOMPARE(t1->value(RecordKey::Start).toDateTime(), QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC));

        // Keys the update leaves out keep their values and their indexes.
        QVariantMap rename{{RecordKey::Id, QStringLiteral("T1")}, {RecordKey::Name, QStringLiteral("Renamed")}};
        storage.updateTask(rename);
        QCOMPARE(t1->value(RecordKey::Start).toDateTime(), QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC));
        QCOMPARE(t1->value(RecordKey::Name).toString(), QStringLiteral("Renamed"));
        QVERIFY(storage.getProjectTasks(QStringLiteral("P1")).contains(t1));
        QCOMPARE(storage.getTaskById(QStringLiteral("T1")), t1);

        // Changing Parent removes T1 from P1's list, leaving T2, and adds it to P2's.
        QVariantMap move{{RecordKey::Id, QStringLiteral("T1")}, {RecordKey::Parent, QStringLiteral("P2")}};
        storage.updateTask(move);
        QCOMPARE(idsOf(storage.getProjectTasks(QStringLiteral("P2"))), QStringList({QStringLiteral("T1")}));
        QCOMPARE(idsOf(storage.getProjectTasks(QStringLiteral("P1"))), QStringList({QStringLiteral("T2")}));

        QVariantMap missing{{RecordKey::Id, QStringLiteral("nope")}, {RecordKey::State, 0}};
        // An update for an unknown ID does not create a record.
        storage.updateTask(missing);
        QVERIFY(!storage.getTaskById(QStringLiteral("nope")));
    }

    // isSharedWith tells whether two QStrings point at one buffer. The test expects tasks with
    // equal parent or context IDs to hold the same buffer, though every row brought its own copy.
    void tasksShareProjectAndContextIdTexts()
    {
        DataStorage storage;
        // Every row carries its own copy of the texts.
        storage.saveTasks({taskRow(QStringLiteral("T1"), QStringLiteral("P1"), QStringLiteral("work")),
                           taskRow(QStringLiteral("T2"), QStringLiteral("P1"), QStringLiteral("work")),
                           taskRow(QStringLiteral("T3"), QStringLiteral("P1"), QString())});
        const QVariantMap *t1 = storage.getTaskById(QStringLiteral("T1"));
        QVariantMap *t2 = storage.getTaskById(QStringLiteral("T2"));
        const QVariantMap *t3 = storage.getTaskById(QStringLiteral("T3"));
        const auto sameText = [](const QVariantMap *a, const QVariantMap *b, const QString &key) {
            return a->value(key).toString().isSharedWith(b->value(key).toString());
        };
        QVERIFY(sameText(t1, t2, RecordKey::Parent));
        QVERIFY(sameText(t1, t3, RecordKey::Parent));
        QVERIFY(sameText(t1, t2, RecordKey::Context));
        // A NULL context reads as the empty text, never as null.
        QVERIFY(!t3->value(RecordKey::Context).isNull());
        QCOMPARE(t3->value(RecordKey::Context).toString(), QString());

        // An update bringing a fresh copy of an unchanged ID shares it again.
        QVariantMap update{{RecordKey::Id, QStringLiteral("T2")},
                           {RecordKey::Parent, QString(QStringLiteral("P") + QStringLiteral("1"))},
                           {RecordKey::Context, QString(QStringLiteral("wo") + QStringLiteral("rk"))}};
        storage.updateTask(update);
        QVERIFY(sameText(t1, t2, RecordKey::Parent));
        QVERIFY(sameText(t1, t2, RecordKey::Context));
        QCOMPARE(sortedIdsOf(storage.getProjectTasks(QStringLiteral("P1"))),
                 QStringList({QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3")}));
    }

    // Tasks filed ahead in parts and taken over whole act as the same tasks
    // filed one at a time: the same lists, and later changes find each task.
    void tasksFiledInPartsActAsTasksFiledOneByOne_data()
    {
        QTest::addColumn<QList<int>>("parts"); // how many tasks each part reads
        QTest::addColumn<int>("projects");     // the tasks go round this many projects
        QTest::addColumn<int>("room");         // made for this many tasks first; -1: none

        // With 24 tasks over 2 projects, each project has 12 tasks. Rows with room -1 skip
        // reserve, while the others reserve for all 400 tasks, for fewer than that, for more than
        // the 12 read, or for none.
        QTest::newRow("one part") << QList<int>{24} << 2 << -1;
        QTest::newRow("two parts") << QList<int>{9, 15} << 2 << -1;
        QTest::newRow("an empty part between") << QList<int>{1, 0, 23} << 2 << -1;
        QTest::newRow("many small parts") << QList<int>{4, 4, 4, 4, 4, 4} << 2 << -1;
        QTest::newRow("no tasks") << QList<int>{0, 0} << 2 << -1;
        // With 170 projects for 340 tasks, most projects get two tasks, which tests many small
        // lists instead of a few long ones.
        QTest::newRow("a project for nearly every task") << QList<int>{150, 190} << 170 << -1;
        QTest::newRow("room for all") << QList<int>{150, 190, 60} << 170 << 400;
        QTest::newRow("room for fewer") << QList<int>{150, 190, 60} << 170 << 100;
        QTest::newRow("room for more") << QList<int>{4, 4, 4} << 2 << 5000;
        QTest::newRow("room for none") << QList<int>{0, 0} << 2 << 0;
    }

    void tasksFiledInPartsActAsTasksFiledOneByOne()
    {
        QFETCH(QList<int>, parts);
        QFETCH(int, projects);
        QFETCH(int, room);
        const qint64 day = 24 * 60 * 60;
        const qint64 today = 1773100800;
        // Task i goes to project P(i mod projects) and gets context work unless i is a multiple of
        // 4, in which case its context is a null text. Due is today plus (i mod 5 - 2) days plus
        // an hour: T0 is two days back, T2 is today and T4 is two days ahead.
        const auto rowOf = [today, day, projects](int i) {
            QSqlRecord row = taskRow(QStringLiteral("T%1").arg(i), QStringLiteral("P%1").arg(i % projects),
                                     i % 4 ? QStringLiteral("work") : QString());
            row.setValue(QStringLiteral("due"), today + (i % 5 - 2) * day + 3600);
            return row;
        };

        DataStorage oneByOne;
        DataStorage inParts;
        ReadTasks all;
        if (room >= 0)
            all.reserve(static_cast<size_t>(room));
        int next = 0;
        for (const int size : parts) {
            ReadTasks part;
            for (int i = 0; i < size; ++i, ++next) {
                // Each task is built twice, so the two stores never share a map. The day fields
                // are taken before normalize converts the dates, while Due still holds the row's
                // value.
                QVariantMap *task = DataStorage::createObjectFromRecord(rowOf(next));
                const DayEntries::DayFields fields = DayEntries::dayFieldsOf(*task, DayEntries::ValueSource::Read);
                ObjectRecords::normalize(*task);
                part.add(task, fields, task->value(RecordKey::Id).toString(), task->value(RecordKey::Parent).toString(),
                         task->value(RecordKey::Context).toString());
                oneByOne.saveTaskRecord(DataStorage::createObjectFromRecord(rowOf(next)));
            }
            // Each part is sorted before it is appended. finish() runs once after all parts and
            // must succeed, as every ID T0, T1 and so on appears once.
            part.sortPlaces();
            all.append(std::move(part));
        }
        QVERIFY(all.finish());
        inParts.saveReadTasks(all);

        // Compares the whole ID sets and, in order, each project's list, both context lists and
        // the day lists for three days either side of today. Order matters because idsOf is not
        // sorted.
        const auto compare = [&]() {
            QCOMPARE(sortedIdsOf(inParts.getTasksHash().values()), sortedIdsOf(oneByOne.getTasksHash().values()));
            for (int project = 0; project < projects; ++project) {
                const QString key = QStringLiteral("P%1").arg(project);
                QCOMPARE(idsOf(inParts.getProjectTasks(key)), idsOf(oneByOne.getProjectTasks(key)));
            }
            for (const QString &key : {QStringLiteral("work"), QString()})
                QCOMPARE(idsOf(inParts.getContextTasks(key)), idsOf(oneByOne.getContextTasks(key)));
            const QDate date = QDateTime::fromSecsSinceEpoch(today, Qt::UTC).date();
            for (int offset = -3; offset <= 3; ++offset) {
                QCOMPARE(idsOf(inParts.getDayTasks(date.addDays(offset), date)),
                         idsOf(oneByOne.getDayTasks(date.addDays(offset), date)));
            }
        };
        compare();
        // Each task moved to another day, then every third one removed.
        for (int i = 0; i < next; ++i) {
            // The new Due has no extra hour: T0 moves to today, T1 to tomorrow and T2 to the day
            // after, so the day indexes must follow the move in both stores.
            QVariantMap change{{RecordKey::Id, QStringLiteral("T%1").arg(i)}, {RecordKey::Due, today + (i % 3) * day}};
            inParts.updateTask(change);
            oneByOne.updateTask(change);
        }
        compare();
        // Marking T0, T3, T6 and so on as deleted must take them out of every list the same way in
        // both stores.
        for (int i = 0; i < next; i += 3) {
            QVariantMap removal{{RecordKey::Id, QStringLiteral("T%1").arg(i)},
                                {RecordKey::State, int(DeletedObjectState)}};
            inParts.updateTask(removal);
            oneByOne.updateTask(removal);
        }
        compare();
    }

    void finishingTellsSharedIds_data()
    {
        QTest::addColumn<QList<QStringList>>("parts");
        QTest::addColumn<bool>("shared");
        // IDs T0 to T2999, cut into parts by the rows below.
        const QStringList many = [] {
            QStringList ids;
            for (int i = 0; i < 3000; ++i)
                ids << QStringLiteral("T%1").arg(i);
            return ids;
        }();
        QTest::newRow("all IDs different") << QList<QStringList>{many.mid(0, 1500), many.mid(1500)} << false;
        // The second part starts at T1499, which the first part already holds.
        QTest::newRow("one ID in two parts") << QList<QStringList>{many.mid(0, 1500), many.mid(1499)} << true;
        // The second part is T10 to T14 and then T12 again, so the repeat sits inside one part.
        QTest::newRow("one ID twice in a part")
            << QList<QStringList>{many.mid(0, 10), many.mid(10, 5) + QStringList{QStringLiteral("T12")}} << true;
        // The same letters in another case count as different IDs, so nothing is shared.
        QTest::newRow("IDs of one text in other cases")
            << QList<QStringList>{{QStringLiteral("t1"), QStringLiteral("Ид")},
                                  {QStringLiteral("T1"), QStringLiteral("ИД")}}
            << false;
        // T2 is in the first part and again after an empty part, so a shared ID is found across
        // the gap.
        QTest::newRow("an empty part between") << QList<QStringList>{many.mid(0, 3), {}, many.mid(2, 1)} << true;
    }

    // Whether two tasks share an ID is known once the lists are finished,
    // while the hash by ID may still be in the making; the later task stands.
    void finishingTellsSharedIds()
    {
        // finish() returns false when any ID repeats. byId must then match a QHash filled in the
        // same order, in which a later insert replaces an earlier one. Its size equals the
        // distinct IDs, so no duplicate entry remains.
        QFETCH(QList<QStringList>, parts);
        QFETCH(bool, shared);
        ReadTasks all;
        QSet<QString> ids;
        QHash<QString, QVariantMap *> latest;
        for (const QStringList &partIds : parts) {
            ReadTasks part;
            for (const QString &id : partIds) {
                QVariantMap *task = DataStorage::createObjectFromRecord(taskRow(id, QStringLiteral("P1"), {}));
                ObjectRecords::normalize(*task);
                // No day fields and an empty context are passed, as only the IDs matter here.
                part.add(task, {}, id, QStringLiteral("P1"), {});
                ids.insert(id);
                latest.insert(id, task);
            }
            part.sortPlaces();
            all.append(std::move(part));
        }
        QCOMPARE(all.finish(), !shared);
        QCOMPARE(all.byId(), latest);
        QCOMPARE(all.byId().size(), ids.size());
        // No DataStorage took these tasks over, so the test ends with freeTasks.
        all.freeTasks();
    }

    // Tasks added after the lists were finished are filed after the others
    // once they are finished again.
    void tasksAddedAfterFinishingComeLast()
    {
        // T1 and T2 are finished first. T3 and T4 come after, and the second finish must put them
        // behind the earlier tasks.
        ReadTasks tasks;
        const auto add = [&tasks](const QString &id, const QString &parent) {
            QVariantMap *task = DataStorage::createObjectFromRecord(taskRow(id, parent, QStringLiteral("work")));
            ObjectRecords::normalize(*task);
            tasks.add(task, {}, id, parent, QStringLiteral("work"));
        };
        add(QStringLiteral("T1"), QStringLiteral("P1"));
        add(QStringLiteral("T2"), QStringLiteral("P2"));
        QVERIFY(tasks.finish());
        add(QStringLiteral("T3"), QStringLiteral("P1"));
        add(QStringLiteral("T4"), QStringLiteral("P3"));
        QVERIFY(tasks.finish());
        // P1 lists T1 then T3, P3 appears only after the second finish, and the work index and
        // byId each hold all four tasks.
        QCOMPARE(idsOf(tasks.byParent().value(QStringLiteral("P1")).toList()),
                 QStringList({QStringLiteral("T1"), QStringLiteral("T3")}));
        QCOMPARE(idsOf(tasks.byParent().value(QStringLiteral("P3")).toList()), QStringList({QStringLiteral("T4")}));
        QCOMPARE(tasks.byContext().value(QStringLiteral("work")).size(), 4);
        QCOMPARE(tasks.byId().size(), 4);
        tasks.freeTasks();
    }

    // Completed and default tasks stay in the cache; deleted and completed-and-deleted ones leave
    // it.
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
        QVariantMap *t1 = storage.getTaskById(QStringLiteral("T1"));
        // Parent and context are sent unchanged, so only the state differs, and the checks below
        // show its effect on the hash and both indexes.
        QVariantMap change{{RecordKey::Id, QStringLiteral("T1")},
                           {RecordKey::State, state},
                           {RecordKey::Parent, QStringLiteral("P1")},
                           {RecordKey::Context, QStringLiteral("work")}};
        storage.updateTask(change);
        QCOMPARE(storage.getTaskById(QStringLiteral("T1")) == t1, kept);
        QCOMPARE(storage.getProjectTasks(QStringLiteral("P1")).contains(t1), kept);
        QCOMPARE(storage.getContextTasks(QStringLiteral("work")).contains(t1), kept);
        // The pointer handed out earlier is still readable.
        QCOMPARE(t1->value(RecordKey::State).toInt(), state);
        QCOMPARE(t1->value(RecordKey::Id).toString(), QStringLiteral("T1"));
    }

    // State 1 takes work out of the hash, out of home's children and the tree, and empties the
    // work task index, while T1 itself stays cached. The old map remains readable with state 1.
    void removesContexts()
    {
        DataStorage storage;
        loadFixture(storage);
        QVariantMap *work = storage.getContextById(QStringLiteral("work"));
        QVariantMap removal{{RecordKey::Id, QStringLiteral("work")},
                            {RecordKey::State, 1},
                            {RecordKey::Parent, QStringLiteral("home")}};
        storage.updateContext(removal);
        QVERIFY(!storage.getContextById(QStringLiteral("work")));
        QVERIFY(childrenOf(storage.getContextById(QStringLiteral("home"))).isEmpty());
        QVERIFY(!storage.getContextTree().contains(work));
        QVERIFY(storage.getContextTasks(QStringLiteral("work")).isEmpty());
        QVERIFY(storage.getTaskById(QStringLiteral("T1")));
        QCOMPARE(work->value(RecordKey::State).toInt(), 1);

        // State 3 is not a removal for a context.
        QVariantMap odd{{RecordKey::Id, QStringLiteral("home")}, {RecordKey::State, 3}};
        storage.updateContext(odd);
        QVERIFY(storage.getContextById(QStringLiteral("home")));
    }

    // Moving P1 from F2 to F1 writes level 1 both to the caller's map and to the cached record. F2
    // keeps a CHILDREN key holding an empty list.
    void movesProjects()
    {
        DataStorage storage;
        loadFixture(storage);
        QVariantMap *p1 = storage.getProjectById(QStringLiteral("P1"));
        QVariantMap *f1 = storage.getProjectById(QStringLiteral("F1"));
        QVariantMap *f2 = storage.getProjectById(QStringLiteral("F2"));

        QVariantMap toF1{{RecordKey::Id, QStringLiteral("P1")},
                         {RecordKey::Parent, QStringLiteral("F1")},
                         {RecordKey::Folder, false}};
        storage.updateProject(toF1);
        QCOMPARE(toF1.value(RecordKey::Level).toInt(), 1);
        QCOMPARE(p1->value(RecordKey::Level).toInt(), 1);
        QVERIFY(childrenOf(f2).isEmpty());
        QVERIFY(f2->contains(RecordKey::Children));
        QCOMPARE(sortedIdsOf(childrenOf(f1)), QStringList({QStringLiteral("F2"), QStringLiteral("P1")}));

        // A caller's stale CHILDREN never overwrites the cache's tree.
        QVariantMap toF2{{RecordKey::Id, QStringLiteral("P1")},
                         {RecordKey::Parent, QStringLiteral("F2")},
                         {RecordKey::Folder, false},
                         {RecordKey::Children, QVariant::fromValue(QList<QVariantMap *>{f1})}};
        storage.updateProject(toF2);
        QCOMPARE(toF2.value(RecordKey::Level).toInt(), 2);
        QCOMPARE(childrenOf(f2), QList<QVariantMap *>({p1}));
        QCOMPARE(childrenOf(f1), QList<QVariantMap *>({f2}));
        QVERIFY(childrenOf(p1).isEmpty());

        // A move to the empty parent gives level 0, puts P1 among the roots and keeps the same
        // pointer in the hash.
        QVariantMap toRoot{{RecordKey::Id, QStringLiteral("P1")},
                           {RecordKey::Parent, QStringLiteral("")},
                           {RecordKey::Folder, false}};
        storage.updateProject(toRoot);
        QCOMPARE(toRoot.value(RecordKey::Level).toInt(), 0);
        QVERIFY(storage.getProjectTree().contains(p1));
        QVERIFY(childrenOf(f2).isEmpty());
        QCOMPARE(storage.getProjectById(QStringLiteral("P1")), p1);
    }

    // Moving F2 to the root re-levels its child P1 from 2 to 1, and F1 loses its CHILDREN key
    // entirely.
    void movingAFolderRelevelsItsContents()
    {
        DataStorage storage;
        loadFixture(storage);
        QVariantMap f2ToRoot{{RecordKey::Id, QStringLiteral("F2")},
                             {RecordKey::Parent, QStringLiteral("")},
                             {RecordKey::Folder, true}};
        storage.updateProject(f2ToRoot);
        QCOMPARE(storage.getProjectById(QStringLiteral("F2"))->value(RecordKey::Level).toInt(), 0);
        QCOMPARE(storage.getProjectById(QStringLiteral("P1"))->value(RecordKey::Level).toInt(), 1);
        QVERIFY(storage.getProjectTree().contains(storage.getProjectById(QStringLiteral("F2"))));
        QVERIFY(!storage.getProjectById(QStringLiteral("F1"))->contains(RecordKey::Children));
    }

    // "lost" names an unknown parent, so it was never placed. Removing it shrinks the hash by one
    // and leaves F2's children unchanged.
    void removesProjects()
    {
        DataStorage storage;
        loadFixture(storage);
        storage.saveProjects({projectRow(QStringLiteral("lost"), QStringLiteral("gone"), false)});
        storage.generateProjectTree();
        const QList<QVariantMap *> before = storage.getProjectsHash().values();
        QVariantMap removal{{RecordKey::Id, QStringLiteral("lost")},
                            {RecordKey::State, 1},
                            {RecordKey::Parent, QStringLiteral("gone")}};
        storage.updateProject(removal);
        QVERIFY(!storage.getProjectById(QStringLiteral("lost")));
        QCOMPARE(storage.getProjectsHash().size(), before.size() - 1);
        QCOMPARE(sortedIdsOf(childrenOf(storage.getProjectById(QStringLiteral("F2")))),
                 QStringList({QStringLiteral("P1")}));
    }

    void cascadesAFolderRemoval()
    {
        DataStorage storage;
        loadFixture(storage);
        QVariantMap *f1 = storage.getProjectById(QStringLiteral("F1"));
        QVariantMap *t1 = storage.getTaskById(QStringLiteral("T1"));
        // The store's order: everything nested first, the folder last.
        const auto nested = storage.getAllNestedProjects(QStringLiteral("F1"));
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
        QVariantMap update{{RecordKey::Id, QStringLiteral("F1")}, {RecordKey::State, 1}};
        storage.updateProject(update);

        // Only P2 is left of the projects and only T3 and T4 of the tasks, yet the removed F1 and
        // T1 maps are still readable with state 1.
        QCOMPARE(sortedIdsOf(storage.getProjectsHash().values()), QStringList({QStringLiteral("P2")}));
        QCOMPARE(sortedIdsOf(storage.getTasksHash().values()),
                 QStringList({QStringLiteral("T3"), QStringLiteral("T4")}));
        QCOMPARE(idsOf(storage.getProjectTree()), QStringList({QStringLiteral("P2"), osaId}));
        QVERIFY(storage.getProjectTasks(QStringLiteral("P1")).isEmpty());
        QVERIFY(!storage.getContextTasks(QStringLiteral("work")).contains(t1));
        QCOMPARE(f1->value(RecordKey::State).toInt(), 1);
        QCOMPARE(t1->value(RecordKey::State).toInt(), 1);
    }

    // updateContexts removes work, which has state 1, adds new under home, ignores gone, which is
    // removed and not cached, and refreshes home. desk keeps its pointer but loses Level, as its
    // parent is gone.
    void refreshesContextRows()
    {
        DataStorage storage;
        loadFixture(storage);
        QVariantMap *desk = storage.getContextById(QStringLiteral("desk"));
        storage.updateContexts({contextRow(QStringLiteral("work"), QStringLiteral("home"), 1),
                                contextRow(QStringLiteral("new"), QStringLiteral("home")),
                                contextRow(QStringLiteral("gone"), QStringLiteral(""), 1),
                                contextRow(QStringLiteral("home"), QStringLiteral(""), 0)});
        QVERIFY(!storage.getContextById(QStringLiteral("work")));
        QVERIFY(!storage.getContextById(QStringLiteral("gone")));
        QVERIFY(storage.getContextById(QStringLiteral("new")));
        QCOMPARE(storage.getContextById(QStringLiteral("desk")), desk);
        QVERIFY(!desk->contains(RecordKey::Level));
        QCOMPARE(idsOf(childrenOf(storage.getContextById(QStringLiteral("home")))),
                 QStringList({QStringLiteral("new")}));
        QVERIFY(treeIsForest(storage.getContextTree()));
        QCOMPARE(idsOf(storage.getContextTree()), QStringList({QStringLiteral("home"), QStringLiteral("")}));
    }

    // P2 is refreshed in place: state 2, a converted start, and level 1 under F1. F2, with state
    // 3, is removed, so its child P1 becomes unplaced, and P5 joins the roots.
    void refreshesProjectRows()
    {
        DataStorage storage;
        loadFixture(storage);
        QVariantMap *p2 = storage.getProjectById(QStringLiteral("P2"));
        storage.updateProjects({projectRow(QStringLiteral("P2"), QStringLiteral("F1"), false, 2, 1700000000),
                                projectRow(QStringLiteral("F2"), QStringLiteral("F1"), true, 3),
                                projectRow(QStringLiteral("P5"), QStringLiteral(""), false)});
        QCOMPARE(storage.getProjectById(QStringLiteral("P2")), p2);
        QCOMPARE(p2->value(RecordKey::State).toInt(), 2);
        QCOMPARE(p2->value(RecordKey::Start).toDateTime(), QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC));
        QCOMPARE(p2->value(RecordKey::Level).toInt(), 1);
        QVERIFY(!storage.getProjectById(QStringLiteral("F2")));
        QVERIFY(storage.getProjectTasks(QStringLiteral("F2")).isEmpty());
        QCOMPARE(idsOf(childrenOf(storage.getProjectById(QStringLiteral("F1")))), QStringList({QStringLiteral("P2")}));
        QCOMPARE(sortedIdsOf(storage.getProjectTree().mid(0, 2)),
                 QStringList({QStringLiteral("F1"), QStringLiteral("P5")}));
        QVERIFY(!storage.getProjectById(QStringLiteral("P1"))->contains(RecordKey::Level));
    }

    // X1, with state 3, is not added, and X2 is. T2 keeps its pointer and moves to P2 and desk.
    // T1, with state 1, leaves the hash and both indexes.
    void refreshesTaskRows()
    {
        DataStorage storage;
        loadFixture(storage);
        QVariantMap *t2 = storage.getTaskById(QStringLiteral("T2"));
        storage.updateTasks({taskRow(QStringLiteral("X1"), QStringLiteral("P1"), QStringLiteral(""), 3),
                             taskRow(QStringLiteral("X2"), QStringLiteral("P2"), QStringLiteral("home")),
                             taskRow(QStringLiteral("T2"), QStringLiteral("P2"), QStringLiteral("desk"), 0, 1700000000),
                             taskRow(QStringLiteral("T1"), QStringLiteral("P1"), QStringLiteral("work"), 1)});
        QVERIFY(!storage.getTaskById(QStringLiteral("X1")));
        QVERIFY(storage.getTaskById(QStringLiteral("X2")));
        QVERIFY(storage.getProjectTasks(QStringLiteral("P2")).contains(storage.getTaskById(QStringLiteral("X2"))));
        QCOMPARE(idsOf(storage.getContextTasks(QStringLiteral("home"))), QStringList({QStringLiteral("X2")}));
        QCOMPARE(storage.getTaskById(QStringLiteral("T2")), t2);
        QVERIFY(storage.getProjectTasks(QStringLiteral("P2")).contains(t2));
        QVERIFY(storage.getContextTasks(QStringLiteral("desk")).contains(t2));
        QVERIFY(!storage.getContextTasks(QStringLiteral("")).contains(t2));
        QCOMPARE(t2->value(RecordKey::Start).toDateTime(), QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC));
        QVERIFY(!storage.getTaskById(QStringLiteral("T1")));
        QVERIFY(storage.getProjectTasks(QStringLiteral("P1")).isEmpty());
        QVERIFY(storage.getContextTasks(QStringLiteral("work")).isEmpty());
    }

    // clearCache empties the trees too, pseudo entries included. Regenerating afterwards restores
    // one pseudo entry per tree.
    void clearsEverything()
    {
        DataStorage storage;
        loadFixture(storage);
        storage.clearCache();
        QVERIFY(storage.getContextTree().isEmpty());
        QVERIFY(storage.getProjectTree().isEmpty());
        QVERIFY(!storage.getTaskById(QStringLiteral("T1")));
        QVERIFY(!storage.getContextById(QStringLiteral("home")));
        QVERIFY(!storage.getProjectById(QStringLiteral("F1")));
        QVERIFY(storage.getProjectTasks(QStringLiteral("P1")).isEmpty());
        QVERIFY(storage.getContextTasks(QStringLiteral("")).isEmpty());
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
        QVariantMap *t1 = storage.getTaskById(QStringLiteral("T1"));
        QVariantMap *oldNoContext = storage.getContextTree().last();
        QVariantMap removal{{RecordKey::Id, QStringLiteral("T2")}, {RecordKey::State, 1}};
        QVariantMap *t2 = storage.getTaskById(QStringLiteral("T2"));
        storage.updateTask(removal);

        // retireCache keeps the old maps alive through a reload, even the removed T2 and the old
        // pseudo entry, so stored pointers can still be read until freeRetiredRecords. None of
        // them may be read after that call.
        storage.retireCache();
        loadFixture(storage);
        // Whoever handles the reload signal may still read the old records.
        QVERIFY(storage.getTaskById(QStringLiteral("T1")) != t1);
        QCOMPARE(t1->value(RecordKey::Id).toString(), QStringLiteral("T1"));
        QCOMPARE(t2->value(RecordKey::State).toInt(), 1);
        QCOMPARE(oldNoContext->value(RecordKey::Name).toString(), QStringLiteral("No context"));
        storage.freeRetiredRecords();
        QCOMPARE(storage.getTaskById(QStringLiteral("T1"))->value(RecordKey::Id).toString(), QStringLiteral("T1"));
        QCOMPARE(storage.getContextTree().last()->value(RecordKey::Name).toString(), QStringLiteral("No context"));
    }
};

// Runs the slots with a QCoreApplication and no GUI. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestDataStorage)
#include "tst_datastorage.moc"
