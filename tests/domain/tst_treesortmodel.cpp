#include "contexttasksortmodel.h"
#include "contexttreesortmodel.h"
#include "foldertreemodel.h"
#include "foldertreesortmodel.h"
#include "listmodel.h"
#include "modelhelpers.h"
#include "predefineddatahelper.h"
#include "projectfoldersortmodel.h"
#include "projecttreesortmodel.h"
#include "rootcontextslistmodel.h"
#include "settings.h"
#include "storefixture.h"
#include "treemodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using Positions = QHash<QString, int>;

namespace {

int rowOfName(const QAbstractItemModel &model, const QString &name)
{
    return shownNames(model).indexOf(name);
}

// A tree of records owned by the test, none of them known to the store.
class FakeTree
{
public:
    explicit FakeTree(const QList<QVariantMap> &roots)
    {
        for (QVariantMap record : roots) {
            record.insert(RecordKey::Level, 0);
            m_records.append(std::make_shared<QVariantMap>(record));
        }
        model = std::make_unique<TreeModel>(
            [this] {
                QList<QVariantMap *> roots;
                for (const auto &record : m_records)
                    roots.append(record.get());
                return roots;
            },
            [](const QString &) { return nullptr; });
    }

    std::unique_ptr<TreeModel> model;

private:
    QList<std::shared_ptr<QVariantMap>> m_records;
};

QVariantMap named(const QString &name, const QVariantMap &extra = {})
{
    QVariantMap record = extra;
    record.insert(RecordKey::Id, extra.value(RecordKey::Id, name));
    record.insert(RecordKey::Name, name);
    return record;
}

} // namespace

class TestTreeSortModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void siblingOrder_data();
    void siblingOrder();
    void builtInEntriesLast();
    void descendantsFollowTheirAncestors();
    void moveInTreeAndList();
    void moveChildAndAcrossLevels();
    void contextTreeFilterAndOrder();
    void contextMovesStoredUnderTheirKeys();
    void folderTree();
    void flatProjectList();
    void flatContextLists();
    void withoutSource();

private:
    std::unique_ptr<StoreFixture> m_store;
};

void TestTreeSortModel::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestTreeSortModel::init()
{
    StoreFixture::renew(m_store);
    Settings::instance()->unsetProjectListSortHash();
    Settings::instance()->unsetContextListSortHash();
}

void TestTreeSortModel::siblingOrder_data()
{
    const QDateTime monday(QDate(2026, 12, 14), QTime(9, 0), Qt::UTC);
    QTest::addColumn<QList<QVariantMap>>("records");
    QTest::addColumn<Positions>("positions");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("unplaced folders before unplaced projects")
        << QList<QVariantMap>{named("Alpha", {{RecordKey::Folder, false}}), named("Zulu", {{RecordKey::Folder, true}}),
                              named("Beta", {{RecordKey::Folder, true}})}
        << QHash<QString, int>() << QStringList{"Beta", "Zulu", "Alpha"};
    QTest::newRow("an unplaced sibling stands above placed ones")
        << QList<QVariantMap>{named("A"), named("B"), named("C")} << QHash<QString, int>{{"A", 0}, {"B", 1}}
        << QStringList{"C", "A", "B"};
    QTest::newRow("placed siblings by position, a folder among them")
        << QList<QVariantMap>{named("A"), named("B", {{RecordKey::Folder, true}}), named("C")}
        << QHash<QString, int>{{"A", 2}, {"B", 1}, {"C", 0}} << QStringList{"C", "B", "A"};
    QTest::newRow("due only, then start only, then undated")
        << QList<QVariantMap>{named("Undated"), named("Starts", {{RecordKey::Start, monday}}),
                              named("Due", {{RecordKey::Due, monday.addDays(3)}})}
        << QHash<QString, int>() << QStringList{"Due", "Starts", "Undated"};
    QTest::newRow("earlier due first")
        << QList<QVariantMap>{named("Later", {{RecordKey::Due, monday.addDays(2)}}),
                              named("Sooner", {{RecordKey::Due, monday}})}
        << QHash<QString, int>() << QStringList{"Sooner", "Later"};
    QTest::newRow("equal names: the one changed earlier first")
        << QList<QVariantMap>{named("Same", {{RecordKey::Id, "new"}, {RecordKey::Timestamp, 200}}),
                              named("Same", {{RecordKey::Id, "old"}, {RecordKey::Timestamp, 100}})}
        << QHash<QString, int>() << QStringList{"Same", "Same"};
}

void TestTreeSortModel::siblingOrder()
{
    QFETCH(QList<QVariantMap>, records);
    QFETCH(Positions, positions);
    QFETCH(QStringList, expected);
    Settings::instance()->setProjectListSortHash("root_projects", positions);

    FakeTree tree(records);
    ProjectTreeSortModel model;
    model.setSourceModel(tree.model.get());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(shownNames(model), expected);
    if (QTest::currentDataTag() == QByteArray("equal names: the one changed earlier first"))
        QCOMPARE(model.getObjectIdByIndex(0), QString("old"));
}

void TestTreeSortModel::builtInEntriesLast()
{
    const PredefinedDataHelper *builtIn = PredefinedDataHelper::instance();
    FakeTree tree({named("One Step Actions", {{RecordKey::Id, builtIn->oneStepActionsId()}}),
                   named("Zelvo Box", {{RecordKey::Id, builtIn->zelvoBoxId()}}),
                   named("No folder", {{RecordKey::Id, QString()}, {RecordKey::Folder, true}}), named("Work"),
                   named("Done", {{RecordKey::State, CompletedObjectState}})});
    // Dragged to the top by hand, yet still last.
    Settings::instance()->setProjectListSortHash(
        "root_projects", {{builtIn->oneStepActionsId(), 0}, {builtIn->zelvoBoxId(), 1}, {"Work", 2}});
    ProjectTreeSortModel model;
    model.setSourceModel(tree.model.get());
    QCOMPARE(shownNames(model), QStringList({"Work", "No folder", "Zelvo Box", "One Step Actions"}));
}

// The source lists the rows deepest first: only the comparison itself can
// put every ancestor above its descendants.
void TestTreeSortModel::descendantsFollowTheirAncestors()
{
    const QString zeta = StoreFixture::createFolder("Zeta");
    const QString yak = StoreFixture::createFolder("Yak", zeta);
    const QString alpha = StoreFixture::createProject("Alpha", yak);
    const QString beta = StoreFixture::createFolder("Beta");
    const QString aardvark = StoreFixture::createProject("Aardvark", beta);
    ListModel source([=] {
        DatabaseHandler *store = DatabaseHandler::instance();
        return QList<QVariantMap *>{store->getProjectById(alpha), store->getProjectById(aardvark),
                                    store->getProjectById(yak), store->getProjectById(zeta),
                                    store->getProjectById(beta)};
    });
    ProjectTreeSortModel model;
    model.setSourceModel(&source);
    QCOMPARE(shownNames(model), QStringList({"Beta", "Aardvark", "Zeta", "Yak", "Alpha"}));
}

void TestTreeSortModel::moveInTreeAndList()
{
    const QString a = StoreFixture::createProject("A");
    const QString b = StoreFixture::createProject("B");
    const QString c = StoreFixture::createProject("C");
    auto source = StoreFixture::projectTree();
    ProjectTreeSortModel tree;
    tree.setSourceModel(source.get());
    QAbstractItemModelTester tester(&tree, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(shownNames(tree), QStringList({"A", "B", "C", "One Step Actions"}));

    QSignalSpy changed(source.get(), &QAbstractItemModel::dataChanged);
    tree.moveItem(1, 1);
    tree.moveItem(0, 4);
    tree.moveItem(7, 0);
    QCOMPARE(changed.size(), 0);
    QVERIFY(Settings::instance()->getProjectListSortHash("root_projects").isEmpty());

    tree.moveItem(0, 1);
    QHash<QString, int> stored = Settings::instance()->getProjectListSortHash("root_projects");
    QCOMPARE(stored.value(b), 0);
    QCOMPARE(stored.value(a), 1);
    QCOMPARE(stored.value(c), 2);
    QCOMPARE(shownNames(tree), QStringList({"B", "A", "C", "One Step Actions"}));

    // A new tree and the flat list of the same level read the same order.
    auto otherSource = StoreFixture::projectTree();
    ProjectTreeSortModel otherTree;
    otherTree.setSourceModel(otherSource.get());
    QCOMPARE(shownNames(otherTree), QStringList({"B", "A", "C", "One Step Actions"}));
    ListModel rootList([] { return DatabaseHandler::instance()->getProjectTree(); });
    ProjectFolderSortModel list;
    list.setModelType("project", "root_projects");
    list.setSourceModel(&rootList);
    QCOMPARE(shownNames(list), QStringList({"B", "A", "C", "One Step Actions"}));

    // A move in the list replaces every position the tree stored.
    list.moveItem(2, 0);
    stored = Settings::instance()->getProjectListSortHash("root_projects");
    QCOMPARE(stored.value(c), 0);
    QCOMPARE(stored.value(b), 1);
    QCOMPARE(stored.value(a), 2);
    tree.sort();
    QCOMPARE(shownNames(tree), QStringList({"C", "B", "A", "One Step Actions"}));
}

void TestTreeSortModel::moveChildAndAcrossLevels()
{
    const QString folder = StoreFixture::createFolder("Folder");
    const QString x = StoreFixture::createProject("X", folder);
    const QString y = StoreFixture::createProject("Y", folder);
    auto source = StoreFixture::projectTree();
    ProjectTreeSortModel tree;
    tree.setSourceModel(source.get());
    QAbstractItemModelTester tester(&tree, QAbstractItemModelTester::FailureReportingMode::QtTest);
    tree.openItem(folder);
    QCOMPARE(shownNames(tree), QStringList({"Folder", "X", "Y", "One Step Actions"}));
    QCOMPARE(tree.convertToSameLevelListIndex(1), 0);
    QCOMPARE(tree.convertToSameLevelListIndex(2), 1);
    QCOMPARE(tree.convertToSameLevelListIndex(3), 1);

    // A drop onto a row of another level changes nothing.
    tree.moveItem(2, 0);
    QVERIFY(Settings::instance()->getProjectListSortHash("root_projects").isEmpty());
    QVERIFY(Settings::instance()->getProjectListSortHash(folder).isEmpty());

    tree.moveItem(2, 1);
    const QHash<QString, int> stored = Settings::instance()->getProjectListSortHash(folder);
    QCOMPARE(stored, (QHash<QString, int>{{y, 0}, {x, 1}}));
    QVERIFY(Settings::instance()->getProjectListSortHash("root_projects").isEmpty());
    QCOMPARE(shownNames(tree), QStringList({"Folder", "Y", "X", "One Step Actions"}));

    tree.closeItem(folder);
    QCOMPARE(shownNames(tree), QStringList({"Folder", "One Step Actions"}));
}

void TestTreeSortModel::contextTreeFilterAndOrder()
{
    const QString a = StoreFixture::createContext("A");
    const QString a1 = StoreFixture::createContext("A1", a);
    StoreFixture::createContext("A1x", a1);
    StoreFixture::createContext("A2", a);
    const QString b = StoreFixture::createContext("B");
    const QString c = StoreFixture::createContext("C");
    Settings::instance()->setContextListSortHash("root_contexts", {{a, 0}, {b, 1}, {QString(), -1}});

    auto openAll = [](ContextTreeSortModel &model) {
        for (const QString name : {"A", "A1", "B"}) {
            const int row = rowOfName(model, name);
            if (row >= 0)
                model.openItem(model.getObjectIdByIndex(row));
        }
    };

    auto source = StoreFixture::contextTree();
    ContextTreeSortModel all;
    all.setFilteredObjectId("do_not_filter");
    all.setSourceModel(source.get());
    QAbstractItemModelTester tester(&all, QAbstractItemModelTester::FailureReportingMode::QtTest);
    openAll(all);
    // C has no stored place and comes first; "No context" stays last.
    QCOMPARE(shownNames(all), QStringList({"C", "A", "A1", "A1x", "A2", "B", "No context"}));

    auto otherSource = StoreFixture::contextTree();
    ContextTreeSortModel withoutA;
    withoutA.setFilteredObjectId(a);
    withoutA.setSourceModel(otherSource.get());
    otherSource->openItem(a);
    otherSource->openItem(a1);
    QCOMPARE(otherSource->rowCount(), 7);
    QCOMPARE(shownNames(withoutA), QStringList({"C", "B", "No context"}));

    auto thirdSource = StoreFixture::contextTree();
    ContextTreeSortModel unfiltered;
    unfiltered.setSourceModel(thirdSource.get());
    QCOMPARE(shownNames(unfiltered), QStringList({"C", "A", "B"}));
    Q_UNUSED(c)
}

void TestTreeSortModel::contextMovesStoredUnderTheirKeys()
{
    const QString a = StoreFixture::createContext("A");
    const QString b = StoreFixture::createContext("B");
    const QString a1 = StoreFixture::createContext("A1", a);
    const QString a2 = StoreFixture::createContext("A2", a);
    auto source = StoreFixture::contextTree();
    ContextTreeSortModel model;
    model.setFilteredObjectId("do_not_filter");
    model.setSourceModel(source.get());
    model.openItem(a);
    QCOMPARE(shownNames(model), QStringList({"A", "A1", "A2", "B", "No context"}));

    model.moveItem(3, 0);
    QCOMPARE(Settings::instance()->getContextListSortHash("root_contexts").value(b), 0);
    QCOMPARE(Settings::instance()->getContextListSortHash("root_contexts").value(a), 1);
    QCOMPARE(shownNames(model), QStringList({"B", "A", "A1", "A2", "No context"}));

    model.moveItem(3, 2);
    QCOMPARE(Settings::instance()->getContextListSortHash(a), (QHash<QString, int>{{a2, 0}, {a1, 1}}));
    QCOMPARE(shownNames(model), QStringList({"B", "A", "A2", "A1", "No context"}));
}

void TestTreeSortModel::folderTree()
{
    QVariantMap noFolder{{RecordKey::Id, QString()}, {RecordKey::Name, "No folder"}, {RecordKey::Level, 0},
                         {RecordKey::Folder, true}};
    const QString home = StoreFixture::createFolder("Home");
    const QString rooms = StoreFixture::createFolder("Rooms", home);
    StoreFixture::createProject("Kitchen", rooms);
    const QString archive = StoreFixture::createFolder("Archive");
    QVERIFY(StoreFixture::updateProject(archive, {{RecordKey::State, CompletedObjectState}}));
    StoreFixture::createProject("Loose");

    auto makeSource = [&noFolder] {
        return std::make_unique<FolderTreeModel>(
            [&noFolder] { return DatabaseHandler::instance()->getProjectTree() << &noFolder; },
            [](const QString &id) { return DatabaseHandler::instance()->getProjectById(id); });
    };
    auto source = makeSource();
    FolderTreeSortModel picker;
    picker.setFilteredObjectId("do_not_filter");
    picker.setSourceModel(source.get());
    QAbstractItemModelTester tester(&picker, QAbstractItemModelTester::FailureReportingMode::QtTest);
    picker.openItem(home);
    picker.openItem(rooms);
    // Projects never show; the completed folder does; "No folder" is last.
    QCOMPARE(shownNames(picker), QStringList({"Archive", "Home", "Rooms", "No folder"}));

    auto hidingSource = makeSource();
    FolderTreeSortModel hiding;
    hiding.setFilteredObjectId(home);
    hiding.setSourceModel(hidingSource.get());
    hidingSource->openItem(home);
    QCOMPARE(shownNames(hiding), QStringList({"Archive", "No folder"}));

    auto plainSource = makeSource();
    FolderTreeSortModel plain;
    plain.setSourceModel(plainSource.get());
    QCOMPARE(shownNames(plain), QStringList({"Archive", "Home"}));

    // The project tree hides what is completed.
    auto projectSource = StoreFixture::projectTree();
    ProjectTreeSortModel projects;
    projects.setSourceModel(projectSource.get());
    QCOMPARE(shownNames(projects), QStringList({"Home", "Loose", "One Step Actions"}));
}

void TestTreeSortModel::flatProjectList()
{
    StoreFixture::createProject("Alpha");
    StoreFixture::createFolder("Zulu");
    const QString done = StoreFixture::createProject("Done");
    QVERIFY(StoreFixture::updateProject(done, {{RecordKey::State, CompletedObjectState}}));
    ListModel source([] { return DatabaseHandler::instance()->getProjectTree(); });
    ProjectFolderSortModel list;
    list.setModelType("project", "root_projects");
    list.setSourceModel(&source);
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(shownNames(list), QStringList({"Zulu", "Alpha", "One Step Actions", "Done"}));

    // Dragged to the top, One Step Actions still ends the active rows.
    list.moveItem(2, 0);
    QCOMPARE(shownNames(list), QStringList({"Zulu", "Alpha", "One Step Actions", "Done"}));

    list.setExcludeCompletedObjects(true);
    QCOMPARE(shownNames(list), QStringList({"Zulu", "Alpha", "One Step Actions"}));
}

void TestTreeSortModel::flatContextLists()
{
    const QString office = StoreFixture::createContext("Office");
    StoreFixture::createContext("Zeta", office);
    StoreFixture::createTask("Call", PredefinedDataHelper::instance()->zelvoBoxId(),
                             {{RecordKey::Context, office}, {RecordKey::Period, QString()}});
    StoreFixture::createTask("Answer", PredefinedDataHelper::instance()->zelvoBoxId(),
                             {{RecordKey::Context, office}, {RecordKey::Period, QString()}});
    ListModel childrenSource([office] { return DatabaseHandler::instance()->getContextChildren(office); });
    ContextTaskSortModel children;
    children.setModelType("context", office);
    children.setSourceModel(&childrenSource);
    QAbstractItemModelTester tester(&children, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(shownNames(children), QStringList({"Zeta", "Answer", "Call"}));

    StoreFixture::createContext("Home");
    ListModel rootSource([] { return DatabaseHandler::instance()->getContextTree(); });
    RootContextsListModel roots;
    roots.setModelType("context", "root_contexts");
    roots.setSourceModel(&rootSource);
    QAbstractItemModelTester rootTester(&roots, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(shownNames(roots), QStringList({"Home", "Office", "No context"}));
    roots.moveItem(2, 0);
    QCOMPARE(shownNames(roots).last(), QString("No context"));
    roots.moveItem(1, 0);
    QCOMPARE(shownNames(roots), QStringList({"Office", "Home", "No context"}));
}

void TestTreeSortModel::withoutSource()
{
    ContextTreeSortModel model;
    model.openItem("anything");
    model.closeItem("anything");
    model.moveItem(0, 1);
    QCOMPARE(model.rowCount(), 0);
}

QTEST_GUILESS_MAIN(TestTreeSortModel)
#include "tst_treesortmodel.moc"
