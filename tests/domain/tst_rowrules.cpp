/*
 * Checks the decisions RowRules makes about rows. It covers whether a drag may drop or be
 * reordered given the completed, available and onPlan flags, and whether a target is the object
 * itself or one of its descendants. It also covers the order in which selected records are
 * removed, the title and question asked before deletion, the contents summary text, and what a
 * list or tree click means for a given button and modifiers. Most cases call the static forms with
 * a parent lookup built from a QHash of child to parent IDs. rulesReadTheStore and
 * deletionQuestion instead build a RowRules over the fixture's store, and init renews the fixture
 * before each test function.
 */
#include "objectrecord.h"
#include "predefineddatahelper.h"
#include "rowrules.h"
#include "storefixture.h"

#include <QtTest>

#include <memory>

namespace {

using Parents = QHash<QString, QString>;

QString text(const char *latin1)
{
    // Test IDs and names are plain ASCII literals, so a Latin-1 conversion is enough.
    return QString::fromLatin1(latin1);
}

QStringList texts(std::initializer_list<const char *> latin1)
{
    QStringList list;
    for (const char *item : latin1)
        list << text(item);
    return list;
}

// Maps each child ID to its parent ID; a repeated child keeps the last parent given, since
// QHash::insert replaces.
Parents parentsOf(std::initializer_list<std::pair<const char *, const char *>> pairs)
{
    Parents parents;
    for (const auto &pair : pairs)
        parents.insert(text(pair.first), text(pair.second));
    return parents;
}

RowRules::ParentLookup lookupIn(const Parents &parents)
{
    // The lookup answers an empty QString for any ID with no entry, which the cases use as having
    // no parent.
    return [parents](const QString &id) { return parents.value(id); };
}

QVariantList recordsWithIds(const QStringList &ids)
{
    QVariantList records;
    // Each record holds only an ID; the ordering and tree rules need nothing more.
    for (const QString &id : ids)
        records.append(QVariantMap{{RecordKey::Id, id}});
    return records;
}

QStringList idsOf(const QVariantList &records)
{
    QStringList ids;
    for (const QVariant &record : records)
        ids << record.toMap().value(RecordKey::Id).toString();
    return ids;
}

} // namespace

// The rows' rules on data: drops, re-filing into oneself, the order and the
// question of a removal.
class TestRowRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void dropRefused_data();
    void dropRefused();
    void listDrop_data();
    void listDrop();
    void selfOrDescendant_data();
    void selfOrDescendant();
    void removalOrder();
    void rulesReadTheStore();
    void deletionQuestion_data();
    void deletionQuestion();
    void contentsText_data();
    void contentsText();
    void listClick_data();
    void listClick();
    void treeClick_data();
    void treeClick();

private:
    std::unique_ptr<StoreFixture> m_fixture;
};

void TestRowRules::init()
{
    // Runs before each test function, so each starts from a fresh fixture and store.
    StoreFixture::renew(m_fixture);
}

void TestRowRules::dropRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariantMap>("dragged");
    QTest::addColumn<QVariantMap>("target");
    QTest::addColumn<bool>("refused");

    // Three flag states: neither flag set, completed, and available without being completed.
    const QVariantMap active{{QStringLiteral("completed"), false}, {QStringLiteral("available"), false}};
    const QVariantMap done{{QStringLiteral("completed"), true}, {QStringLiteral("available"), false}};
    const QVariantMap underWay{{QStringLiteral("completed"), false}, {QStringLiteral("available"), true}};
    const QString task = QStringLiteral("task");
    const QString project = QStringLiteral("project");
    // For tasks a drop is refused when the completed flags differ; two completed tasks may still
    // meet.
    QTest::newRow("task: active on active") << task << active << active << false;
    QTest::newRow("task: completed on active") << task << done << active << true;
    QTest::newRow("task: active on completed") << task << active << done << true;
    QTest::newRow("task: completed on completed") << task << done << done << false;
    // The rule is one-way: a due task may not land on an available one, but the reverse is
    // allowed.
    QTest::newRow("task: due on under way") << task << active << underWay << true;
    QTest::newRow("task: under way on due") << task << underWay << active << false;
    QTest::newRow("task: under way on under way") << task << underWay << underWay << false;
    // A dragged map with no flags behaves like an active one and is not refused.
    QTest::newRow("task: flags missing") << task << QVariantMap() << active << false;
    // Projects follow the completed rule but have no available case here.
    QTest::newRow("project: active on active") << project << active << active << false;
    QTest::newRow("project: completed on active") << project << done << active << true;
    QTest::newRow("project: active on completed") << project << active << done << true;
    // For folders and contexts only the dragged object's completed flag varies here; the target
    // stays active.
    QTest::newRow("folder: active") << QStringLiteral("folder") << active << active << false;
    QTest::newRow("folder: completed") << QStringLiteral("folder") << done << active << true;
    QTest::newRow("context: active") << QStringLiteral("context") << active << active << false;
    QTest::newRow("context: completed") << QStringLiteral("context") << done << active << true;
}

void TestRowRules::dropRefused()
{
    QFETCH(QString, kind);
    QFETCH(QVariantMap, dragged);
    QFETCH(QVariantMap, target);
    QFETCH(bool, refused);
    QCOMPARE(RowRules::dropRefused(kind, dragged, target), refused);
}

void TestRowRules::listDrop_data()
{
    QTest::addColumn<QString>("targetKind");
    QTest::addColumn<QString>("draggedKind");
    QTest::addColumn<QVariantMap>("dragged");
    QTest::addColumn<QVariantMap>("target");
    QTest::addColumn<RowRules::ListDrop>("drop");

    const QVariantMap active{{QStringLiteral("completed"), false}, {QStringLiteral("available"), false}};
    const QVariantMap done{{QStringLiteral("completed"), true}, {QStringLiteral("available"), false}};
    const QVariantMap underWay{{QStringLiteral("completed"), false}, {QStringLiteral("available"), true}};
    // The onPlan flag is added on top of the three states so the same target can be on or off the
    // plan.
    QVariantMap dueOnPlan = active;
    dueOnPlan.insert(QStringLiteral("onPlan"), true);
    QVariantMap underWayOnPlan = underWay;
    underWayOnPlan.insert(QStringLiteral("onPlan"), true);
    QVariantMap doneOnPlan = done;
    doneOnPlan.insert(QStringLiteral("onPlan"), true);
    const QString task = QStringLiteral("task");
    const QString project = QStringLiteral("project");
    // The first column is the target's kind and the second the dragged object's kind, as listDrop
    // takes them.
    QTest::newRow("task among tasks") << task << task << active << active << RowRules::Reorder;
    // An available task onto a due task gives MoveToPlanDay only when the target is on the plan;
    // off the plan it is refused.
    QTest::newRow("under way onto due on the plan") << task << task << underWay << dueOnPlan << RowRules::MoveToPlanDay;
    QTest::newRow("under way onto due off any plan") << task << task << underWay << active << RowRules::RefuseDrop;
    // Two available tasks just reorder, as do two completed tasks on the plan.
    QTest::newRow("under way among under way") << task << task << underWay << underWayOnPlan << RowRules::Reorder;
    QTest::newRow("due onto under way") << task << task << active << underWayOnPlan << RowRules::RefuseDrop;
    QTest::newRow("under way onto completed") << task << task << underWay << doneOnPlan << RowRules::RefuseDrop;
    QTest::newRow("completed among completed on the plan") << task << task << done << doneOnPlan << RowRules::Reorder;
    QTest::newRow("project among projects") << project << project << active << active << RowRules::Reorder;
    QTest::newRow("completed project onto an active one")
        << project << project << done << active << RowRules::RefuseDrop;
    // The same flags that give MoveToPlanDay for a task target give Reorder when the target kind
    // is project.
    QTest::newRow("a task onto a project reorders") << project << task << underWay << dueOnPlan << RowRules::Reorder;
}

void TestRowRules::listDrop()
{
    QFETCH(QString, targetKind);
    QFETCH(QString, draggedKind);
    QFETCH(QVariantMap, dragged);
    QFETCH(QVariantMap, target);
    QFETCH(RowRules::ListDrop, drop);
    QCOMPARE(RowRules::listDrop(targetKind, draggedKind, dragged, target), drop);
}

void TestRowRules::selfOrDescendant_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("refused");

    // Using the tree built in selfOrDescendant: the object itself and any depth below it are
    // refused, while parents and siblings are not.
    QTest::newRow("itself") << text("a") << text("a") << true;
    QTest::newRow("a child") << text("a") << text("b") << true;
    QTest::newRow("a grandchild") << text("a") << text("c") << true;
    QTest::newRow("its parent") << text("b") << text("a") << false;
    QTest::newRow("a sibling") << text("b") << text("d") << false;
    // An empty target has no parent and stands for the top, so it is never refused.
    QTest::newRow("the top") << text("a") << text("") << false;
    // x sits in an x–y cycle that never reaches a, so the walk has to end and answer false.
    QTest::newRow("a cycle elsewhere") << text("a") << text("x") << false;
    // An object with an empty ID is never refused.
    QTest::newRow("an object without an ID") << text("") << text("a") << false;
}

void TestRowRules::selfOrDescendant()
{
    QFETCH(QString, object);
    QFETCH(QString, target);
    QFETCH(bool, refused);
    // a is the parent of b and d, and b is the parent of c; x and y are each other's parent,
    // forming a cycle.
    const Parents parents = parentsOf({{"b", "a"}, {"c", "b"}, {"d", "a"}, {"x", "y"}, {"y", "x"}});
    QCOMPARE(RowRules::isSelfOrDescendant(object, target, lookupIn(parents)), refused);
}

// Ancestors go first, whatever the order of the selection; a cycle ends the
// count; what may not be removed stays out.
void TestRowRules::removalOrder()
{
    // A chain of task under project under folder, plus an x–y cycle.
    const Parents parents = parentsOf({{"task", "project"}, {"project", "folder"}, {"x", "y"}, {"y", "x"}});
    const QString oneStepActions = text("osa");
    // The expected output fits sorting by number of ancestors, with selection order kept among
    // equals. other and folder have none and stay in input order, then project, then task.
    QCOMPARE(idsOf(RowRules::removalOrder(recordsWithIds(texts({"task", "other", "folder", "project"})),
                                          lookupIn(parents), oneStepActions)),
             texts({"other", "folder", "project", "task"}));
    // The record with an empty ID is dropped. x, caught in the cycle, still gets a finite place
    // between folder and task.
    QCOMPARE(idsOf(RowRules::removalOrder(recordsWithIds(texts({"x", "task", "", "folder"})), lookupIn(parents),
                                          oneStepActions)),
             texts({"folder", "x", "task"}));
    // A record whose ID equals the One Step Actions ID passed in is left out.
    QCOMPARE(idsOf(RowRules::removalOrder(recordsWithIds({oneStepActions, text("other")}), lookupIn(parents),
                                          oneStepActions)),
             texts({"other"}));
}

// GIVEN a folder with a project holding a task, and a context with a child
// context, the rules walk the store's parents.
void TestRowRules::rulesReadTheStore()
{
    const QString folder = StoreFixture::createFolder(QStringLiteral("Folder"));
    const QString project = StoreFixture::createProject(QStringLiteral("Project"), folder);
    const QString task = StoreFixture::createTask(QStringLiteral("Task"), project);
    const QString context = StoreFixture::createContext(QStringLiteral("Context"));
    const QString child = StoreFixture::createContext(QStringLiteral("Child"), context);
    // Empty IDs would mean the fixture failed to create the task or child context, and the checks
    // below would then test nothing.
    QVERIFY(!task.isEmpty() && !child.isEmpty());

    // Built over the store, the instance methods look parents up there instead of taking a lookup.
    const RowRules rules(StoreFixture::store());
    // Project sits under folder, so filing folder into project is refused, but not the reverse;
    // the two contexts follow the same rule.
    QVERIFY(rules.isSelfOrDescendant(folder, project));
    QVERIFY(!rules.isSelfOrDescendant(project, folder));
    QVERIFY(rules.isSelfOrDescendant(context, child));
    QVERIFY(!rules.isSelfOrDescendant(child, context));
    // context and folder have no parents and keep their input order, then child and project, then
    // task. The parentheses stop the comma inside the braces from splitting the QCOMPARE
    // arguments.
    QCOMPARE(idsOf(rules.removalOrder(recordsWithIds({task, child, project, context, folder}))),
             (QStringList{context, folder, child, project, task}));
}

void TestRowRules::deletionQuestion_data()
{
    QTest::addColumn<QVariantList>("records");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("question");

    const QString repeating = QStringLiteral("This operation will remove all instances of this repetitive task "
                                             "from all dates. Are you sure you want to proceed?");
    auto one = [](const QVariantMap &record) { return QVariantList{record}; };
    // The cases tell the kinds apart only by which keys a record carries. A task has Period and
    // Context, a project has Folder false and Context, a folder has Folder true, and a context has
    // only an ID.
    const QVariantMap task{{RecordKey::Id, text("t")}, {RecordKey::Period, QString()}, {RecordKey::Context, QString()}};
    QTest::newRow("a task") << one(task) << text("Delete Task") << text("Are you sure you want to delete this task?");
    QVariantMap series = task;
    // Any non-empty Period makes the task a series, which gets the warning about all dates.
    series.insert(RecordKey::Period, QStringLiteral("d;1"));
    QTest::newRow("a repeating task") << one(series) << text("Delete Task") << repeating;
    QVariantMap occurrence = task;
    // A single occurrence marked Repeated gets the same warning as the series.
    occurrence.insert(RecordKey::Repeated, true);
    QTest::newRow("a repeat occurrence") << one(occurrence) << text("Delete Task") << repeating;
    QTest::newRow("a project") << one(
        {{RecordKey::Id, text("p")}, {RecordKey::Folder, false}, {RecordKey::Context, QString()}})
                               << text("Delete Project")
                               << text("Are you sure you want to delete this project and all of its tasks?");
    QTest::newRow("a folder") << one({{RecordKey::Id, text("f")}, {RecordKey::Folder, true}}) << text("Delete Folder")
                              << text("Are you sure you want to delete this folder and all of its content?");
    QTest::newRow("a context") << one({{RecordKey::Id, text("c")}}) << text("Delete Context")
                               << text("Are you sure you want to delete this context?");
    // Two records get the general plural title, whatever their kinds.
    QTest::newRow("several") << QVariantList{task, QVariantMap{{RecordKey::Id, text("c")}}} << text("Delete objects")
                             << text("Are you sure you want to delete all these objects?");
    // No question is asked for a record with an empty ID, nor for the One Step Actions project.
    QTest::newRow("the row without an ID") << one({{RecordKey::Id, QString()}}) << QString() << QString();
    QTest::newRow("One Step Actions") << one(
        {{RecordKey::Id, PredefinedDataHelper::instance()->oneStepActionsId()}, {RecordKey::Folder, false}})
                                      << QString() << QString();
}

void TestRowRules::deletionQuestion()
{
    QFETCH(QVariantList, records);
    QFETCH(QString, title);
    QFETCH(QString, question);
    const QVariantMap asked =
        RowRules(StoreFixture::store(), PredefinedDataHelper::instance()).deletionQuestion(records);
    QCOMPARE(asked.value(QStringLiteral("title")).toString(), title);
    QCOMPARE(asked.value(QStringLiteral("question")).toString(), question);
    // The returned map is empty exactly when no title is expected, and never holds only half of
    // the pair.
    QCOMPARE(asked.isEmpty(), title.isEmpty());
}

void TestRowRules::contentsText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("text");

    // Without a translation the plural forms read as written.
    const QString folder = QStringLiteral("folder");
    const QString context = QStringLiteral("context");
    const QString project = QStringLiteral("project");
    // For a folder, first counts folders and second counts projects; with both zero the text is
    // "No projects".
    QTest::newRow("an empty folder") << folder << 0 << 0 << QStringLiteral("No projects");
    QTest::newRow("a folder of folders") << folder << 2 << 0 << QStringLiteral("2 folder(s)");
    QTest::newRow("a folder of projects") << folder << 0 << 3 << QStringLiteral("3 project(s)");
    // With both counts present, the first kind comes first, joined by a comma.
    QTest::newRow("a folder of both, folders first") << folder << 1 << 3 << QStringLiteral("1 folder(s), 3 project(s)");
    // For a context, first counts child contexts and second counts tasks.
    QTest::newRow("an empty context") << context << 0 << 0 << QStringLiteral("No tasks");
    QTest::newRow("a context of tasks") << context << 0 << 1 << QStringLiteral("1 task(s)");
    QTest::newRow("a context of both, contexts first")
        << context << 2 << 5 << QStringLiteral("2 context(s), 5 task(s)");
    // For a project only first is read, as its task count, so (0, 7) reads "No tasks" and (4, 0)
    // reads "4 task(s)".
    QTest::newRow("an empty project") << project << 0 << 7 << QStringLiteral("No tasks");
    QTest::newRow("a project of tasks") << project << 4 << 0 << QStringLiteral("4 task(s)");
}

void TestRowRules::contentsText()
{
    QFETCH(QString, kind);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QString, text);
    QCOMPARE(RowRules::contentsText(kind, first, second), text);
}

void TestRowRules::listClick_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("hasCurrent");
    QTest::addColumn<RowRules::ListClick>("click");

    const int none = Qt::NoModifier;
    QTest::newRow("plain") << int(Qt::LeftButton) << none << true << RowRules::MakeCurrent;
    // The keypad modifier is ignored, so this counts as a plain click.
    QTest::newRow("plain with a keypad key")
        << int(Qt::LeftButton) << int(Qt::KeypadModifier) << true << RowRules::MakeCurrent;
    QTest::newRow("Ctrl") << int(Qt::LeftButton) << int(Qt::ControlModifier) << true << RowRules::ToggleSelected;
    // Shift extends from the current row when there is one and starts a range when there is none.
    QTest::newRow("Shift from the current row")
        << int(Qt::LeftButton) << int(Qt::ShiftModifier) << true << RowRules::SelectRange;
    QTest::newRow("Shift with no current row")
        << int(Qt::LeftButton) << int(Qt::ShiftModifier) << false << RowRules::StartRange;
    // Ctrl with Shift, Alt alone and the middle button all give NoListClick.
    QTest::newRow("Ctrl and Shift together")
        << int(Qt::LeftButton) << int(Qt::ControlModifier | Qt::ShiftModifier) << true << RowRules::NoListClick;
    QTest::newRow("Alt") << int(Qt::LeftButton) << int(Qt::AltModifier) << true << RowRules::NoListClick;
    // The right button opens the menu whatever modifiers are held and whether or not a row is
    // current.
    QTest::newRow("right, whatever is held")
        << int(Qt::RightButton) << int(Qt::ControlModifier) << false << RowRules::OpenListMenu;
    QTest::newRow("middle") << int(Qt::MiddleButton) << none << true << RowRules::NoListClick;
}

void TestRowRules::listClick()
{
    QFETCH(int, button);
    QFETCH(int, modifiers);
    QFETCH(bool, hasCurrent);
    QFETCH(RowRules::ListClick, click);
    QCOMPARE(RowRules::listClick(button, modifiers, hasCurrent), click);
}

void TestRowRules::treeClick_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("multiSelection");
    QTest::addColumn<RowRules::TreeClick>("click");

    // The arrow's corner at (20, 8), 10 by 12: the fold reaches x 50 and y 44.
    const int left = Qt::LeftButton;
    const int none = Qt::NoModifier;
    // Every case uses the arrow rectangle passed in treeClick. A point counts as on the arrow up
    // to and including (50, 44); x of 51, or a point left of the row, chooses instead.
    QTest::newRow("on the arrow") << left << none << QPointF(24, 14) << true << RowRules::Fold;
    QTest::newRow("at the edge of the reach") << left << none << QPointF(50, 44) << true << RowRules::Fold;
    QTest::newRow("right of the reach") << left << none << QPointF(51, 14) << true << RowRules::Choose;
    QTest::newRow("left of the row") << left << none << QPointF(-1, 14) << true << RowRules::Choose;
    // A left click on the arrow folds even with Ctrl held.
    QTest::newRow("the arrow wins over Ctrl")
        << left << int(Qt::ControlModifier) << QPointF(24, 14) << true << RowRules::Fold;
    QTest::newRow("Ctrl on the name") << left << int(Qt::ControlModifier) << QPointF(80, 14) << true
                                      << RowRules::Toggle;
    QTest::newRow("Shift on the name") << left << int(Qt::ShiftModifier) << QPointF(80, 14) << true
                                       << RowRules::ExtendTo;
    // Ctrl toggles only when the tree allows multiple selection; otherwise it chooses like a plain
    // click.
    QTest::newRow("Ctrl in a tree of one choice")
        << left << int(Qt::ControlModifier) << QPointF(80, 14) << false << RowRules::Choose;
    // The right button opens the menu even on the arrow, not a fold.
    QTest::newRow("right on the arrow") << int(Qt::RightButton) << none << QPointF(24, 14) << true
                                        << RowRules::OpenTreeMenu;
}

void TestRowRules::treeClick()
{
    QFETCH(int, button);
    QFETCH(int, modifiers);
    QFETCH(QPointF, point);
    QFETCH(bool, multiSelection);
    QFETCH(RowRules::TreeClick, click);
    // Every case passes the same arrow rectangle, with its corner at (20, 8) and a size of 10 by
    // 12.
    QCOMPARE(RowRules::treeClick(button, modifiers, point, QRectF(20, 8, 10, 12), multiSelection), click);
}

// Runs the tests under a core application, with no GUI.
QTEST_GUILESS_MAIN(TestRowRules)
#include "tst_rowrules.moc"
