#include "treepagecontroller.h"

#include "../domain/storefixture.h"
#include "predefineddatahelper.h"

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

QTEST_GUILESS_MAIN(TestTreePageController)
#include "tst_treepagecontroller.moc"
