#include "treepagecontroller.h"

#include "../domain/storefixture.h"
#include "predefineddatahelper.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <QtTest>

namespace {

// A dragged row as the rows offer themselves to a drop, and the page's
// models, noting what was asked of them.
class Calls : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariant rowObject MEMBER rowObject)
    Q_PROPERTY(QVariant dragKey MEMBER dragKey)
    Q_PROPERTY(int currentItemIndex MEMBER currentItemIndex)

public:
    QVariant rowObject;
    QVariant dragKey;
    int currentItemIndex = -1;
    QStringList calls;

    Q_INVOKABLE void changeParent(const QVariant &id) { calls.append(QStringLiteral("changeParent ") + id.toString()); }
    Q_INVOKABLE void changeParentFolder(const QVariant &id)
    {
        calls.append(QStringLiteral("changeParentFolder ") + id.toString());
    }
    Q_INVOKABLE void moveItem(int from, int to) { calls.append(QStringLiteral("moveItem %1 %2").arg(from).arg(to)); }
    Q_INVOKABLE void sort() { calls.append(QStringLiteral("sort")); }
};

// The page, its tree's selection, the clipboard and the usage events, noting
// in one list what was asked of them, in order.
class PageParts : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariant lastDoubleClickedItem MEMBER lastDoubleClickedItem)
    Q_PROPERTY(bool treeInProcessOfSorting READ sorting WRITE setSorting)
    Q_PROPERTY(QVariant selectedObject MEMBER selectedObject)
    Q_PROPERTY(QVariantMap object MEMBER object)
    Q_PROPERTY(int currentIndex MEMBER currentIndex)

public:
    QVariant lastDoubleClickedItem;
    QVariant selectedObject;
    QVariantMap object;
    int currentIndex = -1;
    QStringList calls;
    QJSValue yes;

    Q_INVOKABLE QVariant record(int index) const
    {
        return QVariantMap{{RecordKey::Id, QStringLiteral("row%1").arg(index)}};
    }
    Q_INVOKABLE void showQuestionDialog(const QString &title, const QString &message, const QJSValue &accepted,
                                        const QString &, const QString &, bool)
    {
        calls.append(title + QStringLiteral(": ") + message);
        yes = accepted;
    }
    Q_INVOKABLE bool removeProject(const QVariantMap &record)
    {
        calls.append(QStringLiteral("removeProject ") + record.value(RecordKey::Id).toString());
        return true;
    }
    Q_INVOKABLE bool removeContext(const QVariantMap &record)
    {
        calls.append(QStringLiteral("removeContext ") + record.value(RecordKey::Id).toString());
        return true;
    }

    bool sorting() const { return m_sorting; }
    void setSorting(bool sorting)
    {
        m_sorting = sorting;
        calls.append(sorting ? QStringLiteral("sorting") : QStringLiteral("sorted"));
    }
    Q_INVOKABLE void selectTreeItem(const QVariant &node, const QVariant &historyItem, const QVariant &report)
    {
        const QVariantMap record = node.toMap();
        calls.append(QStringLiteral("selectTreeItem %1 %2 %3")
                         .arg(record.isEmpty() ? node.toString() : record.value(RecordKey::Id).toString(),
                              historyItem.isValid() ? QStringLiteral("history") : QStringLiteral("-"),
                              report.toString()));
    }
    Q_INVOKABLE void selectById(const QVariant &id, bool report)
    {
        calls.append(QStringLiteral("selectById %1 %2").arg(id.isValid() ? id.toString() : QStringLiteral("none"))
                         .arg(report));
    }
    Q_INVOKABLE void sendEvent(const QString &category, const QString &action)
    {
        calls.append(category + QLatin1Char('/') + action);
    }
    Q_INVOKABLE void sort() { calls.append(QStringLiteral("sort")); }

private:
    bool m_sorting = false;
};

// A controller of the projects' or the contexts' page with all its parts
// handed over.
void wire(TreePageController &controller, PageParts &parts)
{
    for (const char *name : {"page", "treeSelection", "clipboard", "analytics", "popups"})
        controller.setProperty(name, QVariant::fromValue<QObject *>(&parts));
    controller.setTreeModel(&parts);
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
    void refusesDrop_data();
    void refusesDrop();
    void openAction_data();
    void openAction();
    void dropMove_data();
    void dropMove();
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

private:
    QVariantMap project(const QString &name) const;
    QVariantMap context(const QString &name) const;

    std::unique_ptr<StoreFixture> m_fixture;
    QHash<QString, QString> m_ids;
};

void TestTreePageController::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestTreePageController::init()
{
    StoreFixture::renew(m_fixture);
    m_ids.clear();
    m_ids.insert(QStringLiteral("Home"), StoreFixture::createFolder(QStringLiteral("Home")));
    m_ids.insert(QStringLiteral("Garden"), StoreFixture::createFolder(QStringLiteral("Garden"), m_ids.value(QStringLiteral("Home"))));
    m_ids.insert(QStringLiteral("Beds"), StoreFixture::createProject(QStringLiteral("Beds"), m_ids.value(QStringLiteral("Garden"))));
    m_ids.insert(QStringLiteral("Shelf"), StoreFixture::createFolder(QStringLiteral("Shelf")));
    m_ids.insert(QStringLiteral("Places"), StoreFixture::createContext(QStringLiteral("Places")));
    m_ids.insert(QStringLiteral("Shops"), StoreFixture::createContext(QStringLiteral("Shops"), m_ids.value(QStringLiteral("Places"))));
    m_ids.insert(QStringLiteral("Market"), StoreFixture::createContext(QStringLiteral("Market"), m_ids.value(QStringLiteral("Shops"))));
    m_ids.insert(QStringLiteral("Call"), StoreFixture::createTask(QStringLiteral("Call"), m_ids.value(QStringLiteral("Beds"))));
    for (auto it = m_ids.cbegin(); it != m_ids.cend(); ++it)
        QVERIFY2(!it.value().isEmpty(), qPrintable(it.key()));
}

QVariantMap TestTreePageController::project(const QString &name) const
{
    const QVariantMap *record = StoreFixture::store()->getProjectById(m_ids.value(name));
    return record ? *record : QVariantMap();
}

QVariantMap TestTreePageController::context(const QString &name) const
{
    const QVariantMap *record = StoreFixture::store()->getContextById(m_ids.value(name));
    return record ? *record : QVariantMap();
}

void TestTreePageController::ancestors_data()
{
    QTest::addColumn<bool>("contexts");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QStringList>("ancestors");

    QTest::newRow("a project two folders deep: nearest first") << false << "Beds" << QStringList{QStringLiteral("Garden"), QStringLiteral("Home")};
    QTest::newRow("a root folder") << false << "Shelf" << QStringList();
    QTest::newRow("a context two levels deep") << true << "Market" << QStringList{QStringLiteral("Shops"), QStringLiteral("Places")};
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
    add(QStringLiteral("a"), QStringLiteral("c"));
    add(QStringLiteral("b"), QStringLiteral("a"));
    add(QStringLiteral("c"), QStringLiteral("b"));
    TreePageController controller;
    controller.setLookup([&records](const QString &id) { return records.value(id); });
    QCOMPARE(controller.ancestorIds(records.value(QStringLiteral("c"))), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
    add(QStringLiteral("a"), QStringLiteral("a"));
    QCOMPARE(controller.ancestorIds(records.value(QStringLiteral("c"))), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
}

void TestTreePageController::refusesDrop_data()
{
    QTest::addColumn<bool>("contexts");
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("refused");

    QTest::newRow("a task onto a project") << false << "Call" << "Beds" << false;
    QTest::newRow("a project into a folder") << false << "Beds" << "Shelf" << false;
    QTest::newRow("a folder into another folder") << false << "Garden" << "Shelf" << false;
    QTest::newRow("a folder onto itself") << false << "Garden" << "Garden" << true;
    QTest::newRow("a folder onto its child") << false << "Home" << "Garden" << true;
    QTest::newRow("a folder onto the project below it") << false << "Home" << "Beds" << true;
    QTest::newRow("a project onto itself") << false << "Beds" << "Beds" << true;
    QTest::newRow("a task onto One Step Actions") << false << "Call" << "osa" << true;
    QTest::newRow("a context onto its grandchild") << true << "Places" << "Market" << true;
    QTest::newRow("a context onto its parent") << true << "Market" << "Shops" << false;
    QTest::newRow("a task onto a context") << true << "Call" << "Market" << false;
    QTest::newRow("a task onto \"No context\"") << true << "Call" << "none" << true;
    QTest::newRow("nothing dragged") << false << "" << "Shelf" << false;
    QTest::newRow("no target") << false << "Garden" << "" << false;
}

void TestTreePageController::refusesDrop()
{
    QFETCH(bool, contexts);
    QFETCH(QString, dragged);
    QFETCH(QString, target);
    QFETCH(bool, refused);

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
    QCOMPARE(controller.refusesDrop(record(target), record(dragged)), refused);
}

void TestTreePageController::openAction_data()
{
    QTest::addColumn<bool>("contexts");
    QTest::addColumn<QVariantMap>("row");
    QTest::addColumn<QString>("action");

    const auto record = [](const QString &id, std::initializer_list<std::pair<QString, QVariant>> fields) {
        QVariantMap map{{RecordKey::Id, id}};
        for (const auto &field : fields)
            map.insert(field.first, field.second);
        return map;
    };
    const QString osa = PredefinedDataHelper::instance()->oneStepActionsId();
    QTest::newRow("a folder") << false << record(QStringLiteral("f"), {{RecordKey::Folder, true}}) << "OPEN_FOLDER";
    QTest::newRow("a project") << false << record(QStringLiteral("p"), {{RecordKey::Folder, false}}) << "OPEN_PROJECT";
    QTest::newRow("One Step Actions") << false << record(osa, {{RecordKey::Folder, false}}) << "OPEN_ONE_STEP_ACTIONS";
    QTest::newRow("a completed project stays")
        << false << record(QStringLiteral("p"), {{RecordKey::Folder, false}, {RecordKey::State, CompletedObjectState}})
        << "";
    QTest::newRow("a task of a project") << false << record(QStringLiteral("t"), {{RecordKey::Period, QString()}}) << "";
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
    QCOMPARE(controller.openAction(QVariant()), QString());
}

void TestTreePageController::dropMove_data()
{
    QTest::addColumn<bool>("contexts");
    QTest::addColumn<QVariant>("dragKey");
    QTest::addColumn<QString>("move");
    QTest::newRow("a task to a project") << false << QVariant(QStringLiteral("task")) << "changeParent";
    QTest::newRow("a project to a folder") << false << QVariant(QStringLiteral("project")) << "changeParent";
    QTest::newRow("a folder to a folder") << false << QVariant(QStringLiteral("folder")) << "changeParentFolder";
    QTest::newRow("a context on the projects' tree") << false << QVariant(QStringLiteral("context")) << "";
    QTest::newRow("a task to a context") << true << QVariant(QStringLiteral("task")) << "changeContext";
    QTest::newRow("a context to a context") << true << QVariant(QStringLiteral("context")) << "changeParentContext";
    QTest::newRow("a folder on the contexts' tree") << true << QVariant(QStringLiteral("folder")) << "";
    // A tree row reorders; it tells no drag key of its own.
    QTest::newRow("a tree row of the projects") << false << QVariant() << "";
    QTest::newRow("a tree row of the contexts") << true << QVariant() << "";
}

void TestTreePageController::dropMove()
{
    QFETCH(bool, contexts);
    QFETCH(QVariant, dragKey);
    QFETCH(QString, move);

    TreePageController controller;
    controller.setContexts(contexts);
    QCOMPARE(controller.dropMove(dragKey), move);
}

// What a drop on the projects' tree does: the row's own move, a reorder of
// the tree, or nothing; the list is sorted again after every drop taken.
void TestTreePageController::drop_data()
{
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QVariant>("dragKey");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("rowCalls");
    QTest::addColumn<QStringList>("treeCalls");
    QTest::addColumn<bool>("sorted");
    QTest::newRow("a task row moves into the project") << "Call" << QVariant(QStringLiteral("task")) << "Beds"
                                                       << QStringList{QStringLiteral("changeParent Beds")}
                                                       << QStringList{} << true;
    QTest::newRow("a folder row moves into a folder") << "Shelf" << QVariant(QStringLiteral("folder")) << "Garden"
                                                      << QStringList{QStringLiteral("changeParentFolder Garden")}
                                                      << QStringList{} << true;
    QTest::newRow("a tree row takes the target's place") << "Shelf" << QVariant() << "Home" << QStringList{}
                                                         << QStringList{QStringLiteral("moveItem 4 1")} << true;
    QTest::newRow("a folder never goes below itself") << "Home" << QVariant(QStringLiteral("folder")) << "Garden"
                                                      << QStringList{} << QStringList{} << false;
    QTest::newRow("no target takes nothing") << "Call" << QVariant(QStringLiteral("task")) << "" << QStringList{}
                                             << QStringList{} << false;
}

void TestTreePageController::drop()
{
    QFETCH(QString, dragged);
    QFETCH(QVariant, dragKey);
    QFETCH(QString, target);
    QFETCH(QStringList, rowCalls);
    QFETCH(QStringList, treeCalls);
    QFETCH(bool, sorted);

    TreePageController controller;
    Calls tree;
    Calls list;
    controller.setTreeModel(&tree);
    controller.setListModel(&list);
    Calls row;
    row.rowObject = dragged == QLatin1String("Call") ? QVariant(*StoreFixture::store()->getTaskById(m_ids.value(dragged)))
                                                     : QVariant(project(dragged));
    row.dragKey = dragKey;
    row.currentItemIndex = 4;
    controller.drop(target.isEmpty() ? QVariant() : QVariant(project(target)), 1, &row);
    // The store's IDs read as the names the rows were given.
    QStringList named;
    for (QString call : qAsConst(row.calls)) {
        for (auto it = m_ids.cbegin(); it != m_ids.cend(); ++it)
            call.replace(it.value(), it.key());
        named.append(call);
    }
    QCOMPARE(named, rowCalls);
    QCOMPARE(tree.calls, treeCalls);
    QCOMPARE(list.calls, sorted ? QStringList{QStringLiteral("sort")} : QStringList{});
}

// A list row that opens its node selects it in the tree, with the usage
// event of its kind; a folder's row is kept for the page.
void TestTreePageController::openListRow_data()
{
    QTest::addColumn<bool>("contexts");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("keptRow");
    QTest::newRow("a folder") << false << "Garden"
                              << QStringList{QStringLiteral("PR_LIST/OPEN_FOLDER"),
                                             QStringLiteral("selectTreeItem Garden - true")}
                              << true;
    QTest::newRow("a project") << false << "Beds"
                               << QStringList{QStringLiteral("PR_LIST/OPEN_PROJECT"),
                                              QStringLiteral("selectTreeItem Beds - true")}
                               << false;
    QTest::newRow("a context") << true << "Shops"
                               << QStringList{QStringLiteral("CO_LIST/OPEN_CONTEXT"),
                                              QStringLiteral("selectTreeItem Shops - true")}
                               << false;
    QTest::newRow("\"No context\" selects the tree's last row")
        << true << "" << QStringList{QStringLiteral("CO_LIST/OPEN_NO_CONTEXT"), QStringLiteral("selectTreeItem nocontext - true")}
        << false;
    QTest::newRow("a task opens nothing") << false << "Call" << QStringList{} << false;
}

void TestTreePageController::openListRow()
{
    QFETCH(bool, contexts);
    QFETCH(QString, name);
    QFETCH(QStringList, calls);
    QFETCH(bool, keptRow);

    TreePageController controller;
    PageParts parts;
    wire(controller, parts);
    controller.setContexts(contexts);
    controller.setProperty("analyticsArea", contexts ? QStringLiteral("CO") : QStringLiteral("PR"));
    QVariantMap row;
    if (name == QLatin1String("Call"))
        row = *StoreFixture::store()->getTaskById(m_ids.value(name));
    else if (name.isEmpty())
        row = {{RecordKey::Id, QString()}, {RecordKey::Enabled, false}};
    else
        row = contexts ? context(name) : project(name);
    QObject listItem;
    controller.openListRow(row, &listItem);
    QStringList named;
    for (QString call : qAsConst(parts.calls)) {
        for (auto it = m_ids.cbegin(); it != m_ids.cend(); ++it)
            call.replace(it.value(), it.key());
        named.append(call);
    }
    QCOMPARE(named, calls);
    QCOMPARE(parts.lastDoubleClickedItem.value<QObject *>(), keptRow ? &listItem : nullptr);
}

void TestTreePageController::copyToClipboard_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("event");
    QTest::newRow("a folder") << "Garden" << "PR_TREE/COPY_FOLDER";
    QTest::newRow("a project") << "Beds" << "PR_TREE/COPY_PROJECT";
    QTest::newRow("a context") << "Shops" << "PR_TREE/COPY_CONTEXT";
}

// The object itself goes onto the clipboard, every field kept.
void TestTreePageController::copyToClipboard()
{
    QFETCH(QString, name);
    QFETCH(QString, event);

    TreePageController controller;
    PageParts parts;
    wire(controller, parts);
    const QVariantMap object = name == QLatin1String("Shops") ? context(name) : project(name);
    controller.copyToClipboard(object, QStringLiteral("PR_TREE"));
    QCOMPARE(parts.object, object);
    QCOMPARE(parts.calls, QStringList{event});
}

void TestTreePageController::resortTreeModel_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("select");
    QTest::newRow("the node shown is selected again") << "Beds" << "selectById Beds 0";
    QTest::newRow("the root stays without a node") << "" << "selectById none 0";
}

// The tree is sorted while the page knows it is, and the node it showed is
// selected again without a selection signal.
void TestTreePageController::resortTreeModel()
{
    QFETCH(QString, shown);
    QFETCH(QString, select);

    TreePageController controller;
    PageParts parts;
    wire(controller, parts);
    parts.selectedObject = shown.isEmpty() ? QVariant() : QVariant(project(shown));
    controller.resortTreeModel();
    if (!shown.isEmpty())
        parts.calls.replaceInStrings(m_ids.value(shown), shown);
    QCOMPARE(parts.calls, (QStringList{QStringLiteral("sorting"), QStringLiteral("sort"), select,
                                       QStringLiteral("sorted")}));
}

// The header asks first; the user's yes removes the node shown, selects the
// tree row above it and names the kind in the usage event. One Step Actions
// and "No context" are never asked for.
void TestTreePageController::removeFromHeader_data()
{
    QTest::addColumn<bool>("contexts");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("a project; the row above is selected")
        << false << "Beds" << 3
        << QStringList{QStringLiteral("Delete Project: Are you sure you want to delete this project and all of its tasks?"),
                       QStringLiteral("removeProject Beds"), QStringLiteral("selectById row2 1"),
                       QStringLiteral("PR_LIST_HEADER/REMOVE_PROJECT")};
    QTest::newRow("a folder in the first row; no row above")
        << false << "Home" << 0
        << QStringList{QStringLiteral("Delete Folder: Are you sure you want to delete this folder and all of its content?"),
                       QStringLiteral("removeProject Home"), QStringLiteral("selectById none 1"),
                       QStringLiteral("PR_LIST_HEADER/REMOVE_FOLDER")};
    QTest::newRow("a context")
        << true << "Shops" << 1
        << QStringList{QStringLiteral("Delete Context: Are you sure you want to delete this context?"),
                       QStringLiteral("removeContext Shops"), QStringLiteral("selectById row0 1"),
                       QStringLiteral("CO_LIST_HEADER/REMOVE_CONTEXT")};
    QTest::newRow("One Step Actions is not asked for") << false << "osa" << 1 << QStringList{};
    QTest::newRow("\"No context\" is not asked for") << true << "" << 1 << QStringList{};
}

void TestTreePageController::removeFromHeader()
{
    QFETCH(bool, contexts);
    QFETCH(QString, name);
    QFETCH(int, current);
    QFETCH(QStringList, calls);

    QJSEngine engine;
    TreePageController controller;
    QQmlEngine::setObjectOwnership(&controller, QQmlEngine::CppOwnership);
    engine.newQObject(&controller);
    PageParts parts;
    QQmlEngine::setObjectOwnership(&parts, QQmlEngine::CppOwnership);
    wire(controller, parts);
    controller.setContexts(contexts);
    controller.setProperty("analyticsArea", contexts ? QStringLiteral("CO") : QStringLiteral("PR"));
    parts.currentIndex = current;
    if (name == QLatin1String("osa"))
        parts.selectedObject = QVariantMap{{RecordKey::Id, PredefinedDataHelper::instance()->oneStepActionsId()},
                                           {RecordKey::Folder, false}};
    else if (name.isEmpty())
        parts.selectedObject = QVariantMap{{RecordKey::Id, QString()}, {RecordKey::Enabled, false}};
    else
        parts.selectedObject = contexts ? context(name) : project(name);
    controller.removeSelectedFromHeader(&parts);
    QCOMPARE(parts.calls.size(), calls.isEmpty() ? 0 : 1);
    if (parts.yes.isCallable())
        parts.yes.call();
    QStringList named;
    for (QString call : qAsConst(parts.calls)) {
        for (auto it = m_ids.cbegin(); it != m_ids.cend(); ++it)
            call.replace(it.value(), it.key());
        named.append(call);
    }
    QCOMPARE(named, calls);
}

QTEST_GUILESS_MAIN(TestTreePageController)
#include "tst_treepagecontroller.moc"
