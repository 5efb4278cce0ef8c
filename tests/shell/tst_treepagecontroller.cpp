/*
 * Tests TreePageController against a store from StoreFixture, filled anew in init with folders,
 * projects, contexts and a task. m_ids maps each name to its store ID, so data rows are written by
 * name and results are turned back into names by named(). The rules the controller answers from
 * records alone are tested with no wiring: ancestors, drop refusal, open action, drop field and
 * removability. Some are also tested through setLookup with records built by hand. The actions are
 * tested with the handlers and UpdateQueue from Writers, a tree model opened down to the node,
 * TreeSelection, TreePageSelection and signal spies on what the controller emits.
 */
#include "treepagecontroller.h"

#include "../domain/storefixture.h"
#include "clipboard.h"
#include "contexthandler.h"
#include "listmodel.h"
#include "predefineddatahelper.h"
#include "projecthandler.h"
#include "settingsfile.h"
#include "sortmodel.h"
#include "taskhandler.h"
#include "treepageselection.h"
#include "treeselection.h"
#include "treesortmodel.h"
#include "updatequeue.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// The handlers over the store and the update queue that writes through them,
// as the main window wires them.
struct Writers
{
    // Each handler gets the settings and the shared store. The queue is wired to all three
    // handlers and to the store, so updates handed to it reach the store through them.
    explicit Writers(Settings *settings)
        : tasks(nullptr, settings, StoreFixture::store()), projects(nullptr, settings, StoreFixture::store()),
          contexts(nullptr, settings, StoreFixture::store())
    {
        queue.setTaskHandler(&tasks);
        queue.setProjectHandler(&projects);
        queue.setContextHandler(&contexts);
        queue.setStore(StoreFixture::store());
    }

    // The handlers are declared before the queue, so they are built before it and destroyed after
    // it.
    TaskHandler tasks;
    ProjectHandler projects;
    ContextHandler contexts;
    UpdateQueue queue;
};

// A list model with one row; sorting it again reads its source anew.
class SortedList
{
public:
    // The lambda captures this, so a copy would still read the first object's record; copying is
    // deleted at 514 for that reason.
    SortedList()
    {
        m_list = new ListModel([this] { return QList<QVariantMap *>{&m_record}; });
        model.setSourceModel(m_list);
    }
    ~SortedList()
    {
        // The source is detached before the list is deleted, so the sort model never holds a
        // deleted pointer.
        model.setSourceModel(nullptr);
        delete m_list;
    }
    SortedList(const SortedList &) = delete;
    SortedList &operator=(const SortedList &) = delete;

    ListModel *source() const { return m_list; }

    SortModel model;

private:
    QVariantMap m_record{{RecordKey::Id, QStringLiteral("row")}, {RecordKey::Name, QStringLiteral("row")}};
    ListModel *m_list = nullptr;
};

// The usage events told, as "category/action".
QStringList eventsOf(const QSignalSpy &spy)
{
    // Each spied emission gives its first two arguments, category and action.
    QStringList told;
    for (const QList<QVariant> &event : spy)
        told.append(event.at(0).toString() + QLatin1Char('/') + event.at(1).toString());
    return told;
}

// An object no longer stands in its tree: gone from the store or marked removed.
bool isRemoved(const QVariantMap *record)
{
    // A record missing from the store counts as removed, just as one marked removed does.
    return !record || ObjectRecords::isRemoved(*record);
}

} // namespace

// GIVEN folders Home > Garden > project Beds, a root folder Shelf and the
// contexts Places > Shops > Market, WHEN a tree page asks what to open or
// whether a drop may land, THEN the answer follows the parents in the store.
class TestTreePageController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void ancestors_data();
    void ancestors();
    void cycleEndsTheWalk();
    void keptCopyFollowsAMove();
    void refusesDrop_data();
    void refusesDrop();
    void openAction_data();
    void openAction();
    void dropField_data();
    void dropField();
    void drop_data();
    void drop();
    void openListRow_data();
    void openListRow();
    void copyToClipboard_data();
    void copyToClipboard();
    void resortTreeModel_data();
    void resortTreeModel();
    void removeFromHeader_data();
    void removeFromHeader();
    void removedBeforeTheAnswer();
    void removeById_data();
    void removeById();
    void releaseRemovedNode_data();
    void releaseRemovedNode();

private:
    QVariantMap project(const QString &name) const;
    QVariantMap context(const QString &name) const;
    // The store's IDs in a text read as the names the objects were given.
    QString named(QString text) const;
    // The tree over the store, with the chain to the named node opened.
    std::unique_ptr<SortModel> tree(Writers &writers, bool contexts, const QString &name) const;

    // Gives the Settings that init opens again for each test and that Writers and
    // TreePageSelection read.
    SettingsFile m_settingsFile;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<StoreFixture> m_fixture;
    // The name-to-ID map for the objects init creates.
    QHash<QString, QString> m_ids;
};

void TestTreePageController::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_settingsFile.isValid());
}

void TestTreePageController::init()
{
    // The objects are created again in every init, so m_ids is cleared and filled with the new
    // IDs.
    StoreFixture::renew(m_fixture);
    m_settings = m_settingsFile.open();
    m_ids.clear();
    m_ids.insert(QStringLiteral("Home"), StoreFixture::createFolder(QStringLiteral("Home")));
    m_ids.insert(QStringLiteral("Garden"),
                 StoreFixture::createFolder(QStringLiteral("Garden"), m_ids.value(QStringLiteral("Home"))));
    m_ids.insert(QStringLiteral("Beds"),
                 StoreFixture::createProject(QStringLiteral("Beds"), m_ids.value(QStringLiteral("Garden"))));
    // Shelf holds the project Porch, which serves as a drop target and as a removal that happens
    // meanwhile. The task Call lies in Beds.
    m_ids.insert(QStringLiteral("Shelf"), StoreFixture::createFolder(QStringLiteral("Shelf")));
    m_ids.insert(QStringLiteral("Porch"),
                 StoreFixture::createProject(QStringLiteral("Porch"), m_ids.value(QStringLiteral("Shelf"))));
    m_ids.insert(QStringLiteral("Places"), StoreFixture::createContext(QStringLiteral("Places")));
    m_ids.insert(QStringLiteral("Shops"),
                 StoreFixture::createContext(QStringLiteral("Shops"), m_ids.value(QStringLiteral("Places"))));
    m_ids.insert(QStringLiteral("Market"),
                 StoreFixture::createContext(QStringLiteral("Market"), m_ids.value(QStringLiteral("Shops"))));
    m_ids.insert(QStringLiteral("Call"),
                 StoreFixture::createTask(QStringLiteral("Call"), m_ids.value(QStringLiteral("Beds"))));
    // Every creation must have returned an ID; the name is printed if one is empty.
    for (auto it = m_ids.cbegin(); it != m_ids.cend(); ++it)
        QVERIFY2(!it.value().isEmpty(), qPrintable(it.key()));
}

QVariantMap TestTreePageController::project(const QString &name) const
{
    // An unknown name looks up an empty ID and gives an empty map. refusesDrop relies on that to
    // fall back to the contexts.
    const QVariantMap *record = StoreFixture::store()->getProjectById(m_ids.value(name));
    return record ? *record : QVariantMap();
}

QVariantMap TestTreePageController::context(const QString &name) const
{
    const QVariantMap *record = StoreFixture::store()->getContextById(m_ids.value(name));
    return record ? *record : QVariantMap();
}

QString TestTreePageController::named(QString text) const
{
    for (auto it = m_ids.cbegin(); it != m_ids.cend(); ++it)
        text.replace(it.value(), it.key());
    return text;
}

std::unique_ptr<SortModel> TestTreePageController::tree(Writers &writers, bool contexts, const QString &name) const
{
    // The handler hands its model over as a QVariant; the unique_ptr takes ownership of it.
    std::unique_ptr<SortModel> model(
        qvariant_cast<SortModel *>(contexts ? writers.contexts.getContextTreeModel(QStringLiteral("do_not_filter"))
                                            : writers.projects.getProjectTreeModel()));
    auto *treeModel = qobject_cast<TreeSortModel *>(model.get());
    // Callers QVERIFY the result, so a model that is not a TreeSortModel fails the test.
    if (!treeModel)
        return nullptr;
    const QVariantMap record = contexts ? context(name) : project(name);
    QStringList chain;
    // Walks up from the node's parent and prepends each parent, so the chain runs from the root
    // down. For Beds, Garden and then Home are added, giving [Home, Garden]. The node itself is
    // not opened.
    for (QString parent = record.value(RecordKey::Parent).toString(); !parent.isEmpty();) {
        chain.prepend(parent);
        const QVariantMap *above = contexts ? StoreFixture::store()->getContextById(parent)
                                            : StoreFixture::store()->getProjectById(parent);
        // A parent with no record in the store ends the walk.
        parent = above ? above->value(RecordKey::Parent).toString() : QString();
    }
    for (const QString &id : qAsConst(chain))
        treeModel->openItem(id);
    return model;
}

void TestTreePageController::ancestors_data()
{
    QTest::addColumn<bool>("contexts");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QStringList>("ancestors");

    // ancestorIds lists the nearest parent first, the reverse of the chain that tree() opens.
    QTest::newRow("a project two folders deep: nearest first")
        << false << "Beds" << QStringList{QStringLiteral("Garden"), QStringLiteral("Home")};
    QTest::newRow("a root folder") << false << "Shelf" << QStringList();
    QTest::newRow("a context two levels deep")
        << true << "Market" << QStringList{QStringLiteral("Shops"), QStringLiteral("Places")};
    // "nocontext" is not in m_ids, so it is passed as a plain string; an empty name gives an
    // invalid QVariant.
    QTest::newRow("\"No context\" is not a record") << true << "nocontext" << QStringList();
    QTest::newRow("nothing selected") << false << "" << QStringList();
}

void TestTreePageController::ancestors()
{
    QFETCH(bool, contexts);
    QFETCH(QString, object);
    QFETCH(QStringList, ancestors);

    TreePageController controller;
    controller.setContexts(contexts);
    QVariant value;
    if (m_ids.contains(object))
        value = contexts ? context(object) : project(object);
    else if (!object.isEmpty())
        value = object;
    QStringList expected;
    for (const QString &name : qAsConst(ancestors))
        expected.append(m_ids.value(name));
    QCOMPARE(controller.ancestorIds(value), expected);
}

// Parents from the server or an edit that lead back end the walk.
void TestTreePageController::cycleEndsTheWalk()
{
    QHash<QString, QVariantMap> records;
    const auto add = [&records](const QString &id, const QString &parent) {
        records.insert(id, {{RecordKey::Id, id}, {RecordKey::Parent, parent}});
    };
    // a, b and c form a cycle. From c the walk gives b, then a, and stops at a's parent c instead
    // of going around again.
    add(QStringLiteral("a"), QStringLiteral("c"));
    add(QStringLiteral("b"), QStringLiteral("a"));
    add(QStringLiteral("c"), QStringLiteral("b"));
    TreePageController controller;
    // The lookup replaces the store. IDs missing from the hash come back as empty maps.
    controller.setLookup([&records](const QString &id) { return records.value(id); });
    QCOMPARE(controller.ancestorIds(records.value(QStringLiteral("c"))),
             (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
    // a now points at itself; a is still listed once, and the walk ends there.
    add(QStringLiteral("a"), QStringLiteral("a"));
    QCOMPARE(controller.ancestorIds(records.value(QStringLiteral("c"))),
             (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
}

// A copy kept from before the object moved (a place of the page's history)
// opens the folders it stands in now, not those it stood in.
void TestTreePageController::keptCopyFollowsAMove()
{
    QHash<QString, QVariantMap> records;
    const auto add = [&records](const QString &id, const QString &parent) {
        records.insert(id, {{RecordKey::Id, id}, {RecordKey::Parent, parent}});
    };
    add(QStringLiteral("work"), QString());
    add(QStringLiteral("side"), QString());
    // The kept copy has no parent, so "side" can only come from reading the record again by its
    // ID.
    const QVariantMap kept = records.value(QStringLiteral("work"));
    add(QStringLiteral("work"), QStringLiteral("side"));
    TreePageController controller;
    controller.setLookup([&records](const QString &id) { return records.value(id); });
    QCOMPARE(controller.ancestorIds(kept), QStringList{QStringLiteral("side")});
}

void TestTreePageController::refusesDrop_data()
{
    QTest::addColumn<bool>("contexts");
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("refused");

    // Drops are refused onto the node itself, onto anything below it, onto One Step Actions and
    // onto "No context". Nothing dragged or no target is not refused here.
    QTest::newRow("a task onto a project") << false << "Call"
                                           << "Beds" << false;
    QTest::newRow("a project into a folder") << false << "Beds"
                                             << "Shelf" << false;
    QTest::newRow("a folder into another folder") << false << "Garden"
                                                  << "Shelf" << false;
    QTest::newRow("a folder onto itself") << false << "Garden"
                                          << "Garden" << true;
    QTest::newRow("a folder onto its child") << false << "Home"
                                             << "Garden" << true;
    QTest::newRow("a folder onto the project below it") << false << "Home"
                                                        << "Beds" << true;
    QTest::newRow("a project onto itself") << false << "Beds"
                                           << "Beds" << true;
    QTest::newRow("a task onto One Step Actions") << false << "Call"
                                                  << "osa" << true;
    QTest::newRow("a context onto its grandchild") << true << "Places"
                                                   << "Market" << true;
    QTest::newRow("a context onto its parent") << true << "Market"
                                               << "Shops" << false;
    QTest::newRow("a task onto a context") << true << "Call"
                                           << "Market" << false;
    QTest::newRow("a task onto \"No context\"") << true << "Call"
                                                << "none" << true;
    QTest::newRow("nothing dragged") << false << ""
                                     << "Shelf" << false;
    QTest::newRow("no target") << false << "Garden"
                               << "" << false;
}

void TestTreePageController::refusesDrop()
{
    QFETCH(bool, contexts);
    QFETCH(QString, dragged);
    QFETCH(QString, target);
    QFETCH(bool, refused);

    // Call is read as a task. Other names are looked up as projects first and then as contexts,
    // and "osa" is built from the One Step Actions ID alone.
    const auto record = [this](const QString &name) -> QVariant {
        if (name.isEmpty())
            return QVariant();
        if (name == QLatin1String("osa"))
            return QVariantMap{{RecordKey::Id, PredefinedDataHelper::instance()->oneStepActionsId()}};
        // "No context": the one context record without an ID.
        if (name == QLatin1String("none"))
            return QVariantMap{{RecordKey::Id, QString()}, {RecordKey::Enabled, false}};
        if (name == QLatin1String("Call"))
            return *StoreFixture::store()->getTaskById(m_ids.value(name));
        const QVariantMap found = project(name);
        return found.isEmpty() ? context(name) : found;
    };
    TreePageController controller;
    controller.setContexts(contexts);
    // The target comes first and the dragged record second.
    QCOMPARE(controller.refusesDrop(record(target), record(dragged)), refused);
}

void TestTreePageController::openAction_data()
{
    QTest::addColumn<bool>("contexts");
    QTest::addColumn<QVariantMap>("row");
    QTest::addColumn<QString>("action");

    // Builds a record from an ID plus any fields given, so each row carries only the fields that
    // decide the action.
    const auto record = [](const QString &id, std::initializer_list<std::pair<QString, QVariant>> fields) {
        QVariantMap map{{RecordKey::Id, id}};
        for (const auto &field : fields)
            map.insert(field.first, field.second);
        return map;
    };
    const QString osa = PredefinedDataHelper::instance()->oneStepActionsId();
    // Folder chooses between folder and project; the One Step Actions ID wins over both. A
    // completed state, or a Period field that marks a task, opens nothing.
    QTest::newRow("a folder") << false << record(QStringLiteral("f"), {{RecordKey::Folder, true}}) << "OPEN_FOLDER";
    QTest::newRow("a project") << false << record(QStringLiteral("p"), {{RecordKey::Folder, false}}) << "OPEN_PROJECT";
    QTest::newRow("One Step Actions") << false << record(osa, {{RecordKey::Folder, false}}) << "OPEN_ONE_STEP_ACTIONS";
    QTest::newRow("a completed project stays")
        << false << record(QStringLiteral("p"), {{RecordKey::Folder, false}, {RecordKey::State, CompletedObjectState}})
        << "";
    QTest::newRow("a task of a project") << false << record(QStringLiteral("t"), {{RecordKey::Period, QString()}})
                                         << "";
    // On the contexts' tree a record with an ID opens a context. One with an empty ID and Enabled
    // false is "No context".
    QTest::newRow("a context") << true << record(QStringLiteral("c"), {}) << "OPEN_CONTEXT";
    QTest::newRow("\"No context\"") << true << record(QString(), {{RecordKey::Enabled, false}}) << "OPEN_NO_CONTEXT";
    QTest::newRow("a task of a context") << true << record(QStringLiteral("t"), {{RecordKey::Period, QString()}}) << "";
}

void TestTreePageController::openAction()
{
    QFETCH(bool, contexts);
    QFETCH(QVariantMap, row);
    QFETCH(QString, action);

    TreePageController controller;
    controller.setContexts(contexts);
    QCOMPARE(controller.openAction(row), action);
    // An invalid QVariant opens nothing.
    QCOMPARE(controller.openAction(QVariant()), QString());
}

void TestTreePageController::dropField_data()
{
    QTest::addColumn<bool>("contexts");
    QTest::addColumn<QVariant>("dragKey");
    QTest::addColumn<QString>("move");
    // The drag key picks the field a drop writes: tasks take the context on the contexts' tree and
    // the parent otherwise. Kinds foreign to the tree get no field.
    QTest::newRow("a task to a project") << false << QVariant(QStringLiteral("task")) << "PARENT";
    QTest::newRow("a project to a folder") << false << QVariant(QStringLiteral("project")) << "PARENT";
    QTest::newRow("a folder to a folder") << false << QVariant(QStringLiteral("folder")) << "PARENT";
    QTest::newRow("a context on the projects' tree") << false << QVariant(QStringLiteral("context")) << "";
    QTest::newRow("a task to a context") << true << QVariant(QStringLiteral("task")) << "CONTEXT";
    QTest::newRow("a context to a context") << true << QVariant(QStringLiteral("context")) << "PARENT";
    QTest::newRow("a folder on the contexts' tree") << true << QVariant(QStringLiteral("folder")) << "";
    // A tree row reorders; it tells no drag key of its own.
    QTest::newRow("a tree row of the projects") << false << QVariant() << "";
    QTest::newRow("a tree row of the contexts") << true << QVariant() << "";
}

void TestTreePageController::dropField()
{
    QFETCH(bool, contexts);
    QFETCH(QVariant, dragKey);
    QFETCH(QString, move);

    TreePageController controller;
    controller.setContexts(contexts);
    QCOMPARE(controller.dropField(dragKey), move);
}

// What a drop on a tree does: the row moves under the target in the store,
// a tree row takes the target's place, or nothing; the list is sorted again
// after every drop taken.
void TestTreePageController::drop_data()
{
    QTest::addColumn<bool>("contexts");
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QVariant>("dragKey");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("sorted");
    const QVariant none;
    // The after column names the object the field must point at once the drop is done. An empty
    // after with a field means the field must stay as it was.
    QTest::newRow("a task row moves into the project") << false << "Call" << QVariant(QStringLiteral("task")) << "Porch"
                                                       << "PARENT"
                                                       << "Porch" << true;
    QTest::newRow("a project row moves into a folder")
        << false << "Beds" << QVariant(QStringLiteral("project")) << "Shelf"
        << "PARENT"
        << "Shelf" << true;
    QTest::newRow("a folder row moves into a folder")
        << false << "Shelf" << QVariant(QStringLiteral("folder")) << "Garden"
        << "PARENT"
        << "Garden" << true;
    QTest::newRow("a task row takes the context") << true << "Call" << QVariant(QStringLiteral("task")) << "Market"
                                                  << "CONTEXT"
                                                  << "Market" << true;
    QTest::newRow("a context row moves into a context")
        << true << "Market" << QVariant(QStringLiteral("context")) << "Places"
        << "PARENT"
        << "Places" << true;
    // A tree row carries no drag key. The store is left alone and the row's place in the tree
    // changes; the test checks that at 943.
    QTest::newRow("a tree row takes the target's place") << false << "Shelf" << none << "Home"
                                                         << ""
                                                         << "" << true;
    // Home dropped on Garden would put a folder below itself. The drop is refused, the parent
    // stays, and no sort follows.
    QTest::newRow("a folder never goes below itself")
        << false << "Home" << QVariant(QStringLiteral("folder")) << "Garden"
        << "PARENT"
        << "" << false;
    QTest::newRow("no target takes nothing") << false << "Call" << QVariant(QStringLiteral("task")) << ""
                                             << "PARENT"
                                             << "" << false;
}

void TestTreePageController::drop()
{
    QFETCH(bool, contexts);
    QFETCH(QString, dragged);
    QFETCH(QVariant, dragKey);
    QFETCH(QString, target);
    QFETCH(QString, field);
    QFETCH(QString, after);
    QFETCH(bool, sorted);

    Writers writers(m_settings.get());
    // The tree is opened down to the target, or to the dragged row when there is no target, so
    // both rows have indices.
    std::unique_ptr<SortModel> treeModel = tree(writers, contexts, target.isEmpty() ? dragged : target);
    QVERIFY(treeModel);
    SortedList list;
    // Re-sorting the list reads its one row anew, so each drop taken shows up as dataChanged on
    // the source.
    QSignalSpy sorting(list.source(), &QAbstractItemModel::dataChanged);
    TreePageController controller(nullptr, StoreFixture::store());
    controller.setContexts(contexts);
    controller.setTreeModel(qobject_cast<TreeSortModel *>(treeModel.get()));
    controller.setListModel(&list.model);
    controller.setUpdater(&writers.queue);

    const auto record = [&](const QString &name) -> QVariant {
        if (name.isEmpty())
            return QVariant();
        if (name == QLatin1String("Call"))
            return *StoreFixture::store()->getTaskById(m_ids.value(name));
        return contexts ? context(name) : project(name);
    };
    // Taken before the drop, to check that a refused drop leaves the field as it was.
    const QVariantMap before = record(dragged).toMap();
    const int from = treeModel->getIndexByObjectId(m_ids.value(dragged));
    // Without a target the index is -1, and the target passed is an invalid QVariant.
    const int targetIndex = target.isEmpty() ? -1 : treeModel->getIndexByObjectId(m_ids.value(target));
    controller.drop(record(target), targetIndex, record(dragged), dragKey, from);

    const QVariantMap now = record(dragged).toMap();
    // The field holds the target's ID, which named turns back into its name.
    if (!after.isEmpty())
        QCOMPARE(named(now.value(field).toString()), after);
    else if (!field.isEmpty())
        QCOMPARE(now.value(field), before.value(field));
    // A tree row that was dropped and taken ends at the target's former index.
    if (!dragKey.isValid() && sorted)
        QCOMPARE(treeModel->getIndexByObjectId(m_ids.value(dragged)), targetIndex);
    QCOMPARE(sorting.isEmpty(), !sorted);
}

// A list row that opens its node has the page select it in the tree, with
// the usage event of its kind; a folder's row is told to the page.
void TestTreePageController::openListRow_data()
{
    QTest::addColumn<bool>("contexts");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("node");
    QTest::addColumn<bool>("folderRow");
    // The node column names the node the page must select. "nocontext" is the string sent for "No
    // context" instead of a record, as checked at 996.
    QTest::newRow("a folder") << false << "Garden" << QStringList{QStringLiteral("PR_LIST/OPEN_FOLDER")} << "Garden"
                              << true;
    QTest::newRow("a project") << false << "Beds" << QStringList{QStringLiteral("PR_LIST/OPEN_PROJECT")} << "Beds"
                               << false;
    QTest::newRow("a context") << true << "Shops" << QStringList{QStringLiteral("CO_LIST/OPEN_CONTEXT")} << "Shops"
                               << false;
    QTest::newRow("\"No context\" selects the tree's last row")
        << true << "" << QStringList{QStringLiteral("CO_LIST/OPEN_NO_CONTEXT")} << "nocontext" << false;
    QTest::newRow("a task opens nothing") << false << "Call" << QStringList{} << "" << false;
}

void TestTreePageController::openListRow()
{
    QFETCH(bool, contexts);
    QFETCH(QString, name);
    QFETCH(QStringList, events);
    QFETCH(QString, node);
    QFETCH(bool, folderRow);

    TreePageController controller;
    QSignalSpy analytics(&controller, &TreePageController::usageEvent);
    controller.setContexts(contexts);
    // The area plus "_LIST" makes the event category, so "PR" gives "PR_LIST".
    controller.setProperty("analyticsArea", contexts ? QStringLiteral("CO") : QStringLiteral("PR"));
    QSignalSpy requested(&controller, &TreePageController::nodeRequested);
    QSignalSpy folders(&controller, &TreePageController::folderRowOpened);
    QVariantMap row;
    if (name == QLatin1String("Call"))
        row = *StoreFixture::store()->getTaskById(m_ids.value(name));
    else if (name.isEmpty())
        row = {{RecordKey::Id, QString()}, {RecordKey::Enabled, false}};
    else
        row = contexts ? context(name) : project(name);
    // Stands for the list delegate; a folder's row hands it back in folderRowOpened.
    QObject listItem;
    controller.openListRow(row, &listItem);
    QCOMPARE(eventsOf(analytics), events);
    QCOMPARE(requested.count(), node.isEmpty() ? 0 : 1);
    if (!node.isEmpty()) {
        // The first argument is either a record, compared by the name of its ID, or a string.
        const QVariant asked = requested.first().first();
        const QVariantMap record = asked.toMap();
        QCOMPARE(record.isEmpty() ? asked.toString() : named(record.value(RecordKey::Id).toString()), node);
    }
    QCOMPARE(folders.count(), folderRow ? 1 : 0);
    if (folderRow)
        QCOMPARE(folders.first().first().value<QObject *>(), &listItem);
}

void TestTreePageController::copyToClipboard_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("event");
    // The category comes from the argument given to copyToClipboard, not from the area. The action
    // names the kind, contexts included.
    QTest::newRow("a folder") << "Garden"
                              << "PR_TREE/COPY_FOLDER";
    QTest::newRow("a project") << "Beds"
                               << "PR_TREE/COPY_PROJECT";
    QTest::newRow("a context") << "Shops"
                               << "PR_TREE/COPY_CONTEXT";
}

// The object itself goes onto the clipboard, every field kept.
void TestTreePageController::copyToClipboard()
{
    QFETCH(QString, name);
    QFETCH(QString, event);

    Clipboard clipboard;
    TreePageController controller;
    controller.setClipboard(&clipboard);
    QSignalSpy analytics(&controller, &TreePageController::usageEvent);
    // Shops is a context; the other names are projects.
    const QVariantMap object = name == QLatin1String("Shops") ? context(name) : project(name);
    controller.copyToClipboard(object, QStringLiteral("PR_TREE"));
    // The expected object is built by a second Clipboard from the same record, so any change
    // setObject makes applies to both sides.
    Clipboard copied;
    copied.setObject(object);
    QCOMPARE(clipboard.object(), copied.object());
    QCOMPARE(clipboard.object().value(RecordKey::Name), object.value(RecordKey::Name));
    QCOMPARE(eventsOf(analytics), QStringList{event});
}

void TestTreePageController::resortTreeModel_data()
{
    QTest::addColumn<QString>("shown");
    QTest::newRow("the node shown is selected again") << "Beds";
    QTest::newRow("the root stays without a node") << "";
}

// The tree is sorted while the page knows it is, and the node it showed is
// selected again without a selection signal.
void TestTreePageController::resortTreeModel()
{
    QFETCH(QString, shown);

    Writers writers(m_settings.get());
    std::unique_ptr<SortModel> treeModel = tree(writers, false, QStringLiteral("Beds"));
    QVERIFY(treeModel);
    TreeSelection treeSelection;
    treeSelection.setModel(treeModel.get());
    // Row 0 is current beforehand, so a root that comes back as -1 shows the resort cleared it.
    treeSelection.setCurrentIndex(0);
    TreePageSelection selection(nullptr, m_settings.get());
    selection.select(shown.isEmpty() ? QVariant() : QVariant(project(shown)));
    TreePageController controller;
    controller.setTreeModel(qobject_cast<TreeSortModel *>(treeModel.get()));
    controller.setSelection(&selection);
    controller.setTreeSelection(&treeSelection);
    QList<bool> sorting;
    // Records sorting() at each change. True and then false means the flag is on during the sort
    // and off after it.
    connect(&controller, &TreePageController::sortingChanged, &controller,
            [&] { sorting.append(controller.sorting()); });
    QSignalSpy reported(&treeSelection, &TreeSelection::itemSelected);

    controller.resortTreeModel();
    QCOMPARE(sorting, (QList<bool>{true, false}));
    // The current row is the shown node's row again, or -1 when the page shows the root.
    QCOMPARE(treeSelection.currentIndex(), shown.isEmpty() ? -1 : treeModel->getIndexByObjectId(m_ids.value(shown)));
    QVERIFY(shown.isEmpty() || treeSelection.currentIndex() >= 0);
    QCOMPARE(reported.count(), 0);
}

// The header asks first; the user's yes removes the node shown, selects the
// tree row above it and names the kind in the usage event. One Step Actions
// and "No context" are never asked for.
void TestTreePageController::removeFromHeader_data()
{
    QTest::addColumn<bool>("contexts");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("event");
    // The question is the signal's title and text joined with ": ", as built at 1139.
    QTest::newRow("a project; the row above is selected")
        << false << "Beds"
        << "Delete Project: Are you sure you want to delete this project and all of its tasks?"
        << "PR_LIST_HEADER/REMOVE_PROJECT";
    QTest::newRow("a folder; the row above is selected")
        << false << "Garden"
        << "Delete Folder: Are you sure you want to delete this folder and all of its content?"
        << "PR_LIST_HEADER/REMOVE_FOLDER";
    QTest::newRow("a context") << true << "Shops"
                               << "Delete Context: Are you sure you want to delete this context?"
                               << "CO_LIST_HEADER/REMOVE_CONTEXT";
    QTest::newRow("One Step Actions is not asked for") << false << "osa"
                                                       << ""
                                                       << "";
    QTest::newRow("\"No context\" is not asked for") << true << ""
                                                     << ""
                                                     << "";
}

void TestTreePageController::removeFromHeader()
{
    QFETCH(bool, contexts);
    QFETCH(QString, name);
    QFETCH(QString, question);
    QFETCH(QString, event);

    Writers writers(m_settings.get());
    // "osa" and the empty name are not in m_ids, so the chain is empty and no node is opened.
    std::unique_ptr<SortModel> treeModel = tree(writers, contexts, name);
    QVERIFY(treeModel);
    TreeSelection treeSelection;
    treeSelection.setModel(treeModel.get());
    TreePageSelection selection(nullptr, m_settings.get());
    selection.setContexts(contexts);
    TreePageController controller(nullptr, StoreFixture::store());
    controller.setContexts(contexts);
    controller.setSelection(&selection);
    controller.setTreeSelection(&treeSelection);
    QSignalSpy analytics(&controller, &TreePageController::usageEvent);
    controller.setProperty("analyticsArea", contexts ? QStringLiteral("CO") : QStringLiteral("PR"));
    QVariantMap shown;
    if (name == QLatin1String("osa"))
        shown = {{RecordKey::Id, PredefinedDataHelper::instance()->oneStepActionsId()}, {RecordKey::Folder, false}};
    else if (name.isEmpty())
        shown = {{RecordKey::Id, QString()}, {RecordKey::Enabled, false}};
    else
        shown = contexts ? context(name) : project(name);
    selection.select(shown);
    const QString id = shown.value(RecordKey::Id).toString();
    treeSelection.setCurrentIndex(treeModel->getIndexByObjectId(id));
    const int current = treeSelection.currentIndex();
    // The row above is read before removal, because that is the row the yes must select.
    const QString above = current > 0 ? treeSelection.record(current - 1).toMap().value(RecordKey::Id).toString()
                                      : QString();
    QSignalSpy asked(&controller, &TreePageController::headerRemovalAsked);
    QSignalSpy reported(&treeSelection, &TreeSelection::itemSelected);

    // Asking only emits headerRemovalAsked; the store keeps the node until removeAskedFromHeader,
    // as checked at 1140. The queue given here is the one the yes writes through.
    controller.removeSelectedFromHeader(&writers.queue);
    QCOMPARE(asked.count(), question.isEmpty() ? 0 : 1);
    if (question.isEmpty())
        return;
    QCOMPARE(asked.first().at(0).toString() + QStringLiteral(": ") + asked.first().at(1).toString(), question);
    QVERIFY(
        !isRemoved(contexts ? StoreFixture::store()->getContextById(id) : StoreFixture::store()->getProjectById(id)));

    controller.removeAskedFromHeader();
    QVERIFY(
        isRemoved(contexts ? StoreFixture::store()->getContextById(id) : StoreFixture::store()->getProjectById(id)));
    QVERIFY(!above.isEmpty());
    QCOMPARE(treeSelection.record(treeSelection.currentIndex()).toMap().value(RecordKey::Id).toString(), above);
    // Unlike a resort, the yes announces its new selection once.
    QCOMPARE(reported.count(), 1);
    QCOMPARE(eventsOf(analytics), QStringList{event});
}

// GIVEN the header's question about a project, WHEN the project goes (a
// synchronisation, another command) before the user says yes, THEN the yes
// writes nothing and selects nothing.
void TestTreePageController::removedBeforeTheAnswer()
{
    Writers writers(m_settings.get());
    TreePageSelection selection(nullptr, m_settings.get());
    TreeSelection treeSelection;
    TreePageController controller(nullptr, StoreFixture::store());
    controller.setSelection(&selection);
    controller.setTreeSelection(&treeSelection);
    QSignalSpy analytics(&controller, &TreePageController::usageEvent);
    selection.select(project(QStringLiteral("Beds")));
    QSignalSpy asked(&controller, &TreePageController::headerRemovalAsked);
    controller.removeSelectedFromHeader(&writers.queue);
    QCOMPARE(asked.count(), 1);

    // The project is removed through its handler directly, not through the queue. The spies start
    // afterwards, so they count only what the yes does.
    QVERIFY(writers.projects.removeProject(project(QStringLiteral("Beds"))));
    QSignalSpy queued(&writers.queue, &UpdateQueue::queueChanged);
    QSignalSpy reported(&treeSelection, &TreeSelection::itemSelected);
    controller.removeAskedFromHeader();
    QCOMPARE(queued.count(), 0);
    QCOMPARE(reported.count(), 0);
    QCOMPARE(eventsOf(analytics), QStringList{});
}

// GIVEN a node of the tree chosen by the user, WHEN the window's Delete asks
// about it and the user says yes THEN the node, read again by its ID, goes
// through the update queue; a node gone meanwhile, One Step Actions and "No
// context" are neither asked for nor removed.
void TestTreePageController::removeById_data()
{
    QTest::addColumn<bool>("contexts");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("goneMeanwhile");
    QTest::addColumn<bool>("removed");
    QTest::newRow("a project") << false << "Beds" << false << true;
    QTest::newRow("a folder with a project in it") << false << "Garden" << false << true;
    QTest::newRow("a context") << true << "Shops" << false << true;
    QTest::newRow("a project gone before the yes") << false << "Porch" << true << false;
    QTest::newRow("a context gone before the yes") << true << "Market" << true << false;
    QTest::newRow("One Step Actions") << false << "osa" << false << false;
    QTest::newRow("\"No context\"") << true << "" << false << false;
}

void TestTreePageController::removeById()
{
    QFETCH(bool, contexts);
    QFETCH(QString, name);
    QFETCH(bool, goneMeanwhile);
    QFETCH(bool, removed);

    Writers writers(m_settings.get());
    TreePageController controller(nullptr, StoreFixture::store());
    controller.setContexts(contexts);
    controller.setUpdater(&writers.queue);
    QVariantMap node;
    if (name == QLatin1String("osa"))
        node = {{RecordKey::Id, PredefinedDataHelper::instance()->oneStepActionsId()}, {RecordKey::Folder, false}};
    else if (name.isEmpty())
        node = {{RecordKey::Id, QString()}, {RecordKey::Enabled, false}};
    else
        node = contexts ? context(name) : project(name);
    const QString id = node.value(RecordKey::Id).toString();
    // Only One Step Actions and "No context" are not removable; the check comes before any removal
    // meanwhile.
    QCOMPARE(controller.removable(node), !name.isEmpty() && name != QLatin1String("osa"));
    // Removed through the handler first, so removeById, which reads the record again by ID, finds
    // it gone and returns false.
    if (goneMeanwhile)
        QVERIFY(contexts ? writers.contexts.removeContext(node) : writers.projects.removeProject(node));
    QSignalSpy queued(&writers.queue, &UpdateQueue::queueChanged);

    // Takes only the ID and reads the record again itself, so a node gone meanwhile is not removed
    // twice.
    QCOMPARE(controller.removeById(id), removed);
    if (!removed) {
        QCOMPARE(queued.count(), 0);
        return;
    }
    QVERIFY(
        isRemoved(contexts ? StoreFixture::store()->getContextById(id) : StoreFixture::store()->getProjectById(id)));
    // Removing Garden also removes Beds inside it.
    if (name == QLatin1String("Garden"))
        QVERIFY(isRemoved(StoreFixture::store()->getProjectById(m_ids.value(QStringLiteral("Beds")))));
}

// GIVEN a node shown by the page and current in its tree, WHEN an object
// is removed or completed in the store, THEN the page lets go of the node
// (the root, no current row) only when the node itself is gone from the
// store; the built-in nodes never go.
void TestTreePageController::releaseRemovedNode_data()
{
    QTest::addColumn<bool>("contexts");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QString>("completed");
    QTest::addColumn<bool>("released");
    // The node is released when it or any of its ancestors is removed, not when an unrelated
    // folder goes or when the node is completed. The built-in nodes stay whatever is removed.
    QTest::newRow("the project shown removed") << false << "Beds"
                                               << "Beds"
                                               << "" << true;
    QTest::newRow("a folder above the project shown removed") << false << "Beds"
                                                              << "Home"
                                                              << "" << true;
    QTest::newRow("another folder removed") << false << "Beds"
                                            << "Shelf"
                                            << "" << false;
    QTest::newRow("the project shown completed") << false << "Beds"
                                                 << ""
                                                 << "Beds" << false;
    QTest::newRow("the context shown removed") << true << "Shops"
                                               << "Shops"
                                               << "" << true;
    QTest::newRow("a context above the one shown removed") << true << "Market"
                                                           << "Places"
                                                           << "" << true;
    QTest::newRow("One Step Actions shown") << false << "osa"
                                            << "Shelf"
                                            << "" << false;
    QTest::newRow("\"No context\" shown") << true << ""
                                          << "Shops"
                                          << "" << false;
}

void TestTreePageController::releaseRemovedNode()
{
    QFETCH(bool, contexts);
    QFETCH(QString, shown);
    QFETCH(QString, removed);
    QFETCH(QString, completed);
    QFETCH(bool, released);

    Writers writers(m_settings.get());
    std::unique_ptr<SortModel> treeModel = tree(writers, contexts, shown);
    QVERIFY(treeModel);
    TreeSelection treeSelection;
    treeSelection.setModel(treeModel.get());
    TreePageSelection selection(nullptr, m_settings.get());
    selection.setContexts(contexts);
    TreePageController controller(nullptr, StoreFixture::store());
    controller.setContexts(contexts);
    controller.setSelection(&selection);
    controller.setTreeSelection(&treeSelection);
    QVariantMap record;
    if (shown == QLatin1String("osa"))
        record = {{RecordKey::Id, PredefinedDataHelper::instance()->oneStepActionsId()}, {RecordKey::Folder, false}};
    else if (shown.isEmpty())
        record = {{RecordKey::Id, QString()}, {RecordKey::Enabled, false}};
    else
        record = contexts ? context(shown) : project(shown);
    selection.select(record);
    // The row is taken from the tree opened down to the node; it is the row expected back when
    // nothing is released.
    const int current = treeModel->getIndexByObjectId(record.value(RecordKey::Id).toString());
    treeSelection.setCurrentIndex(current);

    if (!removed.isEmpty())
        QVERIFY(contexts ? writers.contexts.removeContext(context(removed))
                         : writers.projects.removeProject(project(removed)));
    if (!completed.isEmpty()) {
        // The project is updated through its handler rather than removed, so it is still in the
        // store.
        QVariantMap done = project(completed);
        done.insert(RecordKey::State, 2);
        QVERIFY(writers.projects.updateProject(done));
    }
    // Neither itemSelected nor itemDeselected may be emitted, whether or not the node is released.
    QSignalSpy reported(&treeSelection, &TreeSelection::itemSelected);
    QSignalSpy deselected(&treeSelection, &TreeSelection::itemDeselected);
    controller.releaseRemovedNode();

    const QVariantMap node = selection.node().toMap();
    // A released page shows the root, an empty node, and the tree has no current row.
    QCOMPARE(node.isEmpty(), released);
    QCOMPARE(treeSelection.currentIndex(), released ? -1 : current);
    if (!released)
        QCOMPARE(node.value(RecordKey::Id), record.value(RecordKey::Id));
    QCOMPARE(reported.count() + deselected.count(), 0);
}

QTEST_GUILESS_MAIN(TestTreePageController)
#include "tst_treepagecontroller.moc"
