/*
 * Checks the sorting and filtering proxy models over project, folder and context trees and over
 * flat lists. It covers sibling order, manual moves saved as position hashes in Settings, hiding a
 * chosen subtree, built-in entries kept last, and parent cycles in the store. Each test gets a
 * fresh store and settings file from init. Models are set up with setSettings, an optional filter
 * and then setSourceModel, and many are watched by QAbstractItemModelTester. The helpers in the
 * anonymous namespace build a tree the store does not know, open every row, and check that rows
 * sit under their parents.
 */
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
#include "settingsfile.h"
#include "storefixture.h"
#include "treemodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

using Positions = QHash<QString, int>;

namespace {

// Returns -1 when no shown row has the name. With duplicate names it returns the topmost match.
int rowOfName(const QAbstractItemModel &model, const QString &name)
{
    return shownNames(model).indexOf(name);
}

// A tree of records owned by the test, none of them known to the store.
class FakeTree
{
public:
    // Every record becomes a top-level row, because Level is forced to 0 whatever the caller
    // passed.
    explicit FakeTree(const QList<QVariantMap> &roots)
    {
        // The record is taken by value, so setting Level leaves the caller's list unchanged.
        for (QVariantMap record : roots) {
            record.insert(RecordKey::Level, 0);
            // Each record lives in its own heap allocation, so the raw pointers handed to the
            // model stay valid however m_records grows.
            m_records.append(std::make_shared<QVariantMap>(record));
        }
        // The first lambda captures this and reads m_records on each call, so the tree must stay
        // where it was built. A moved FakeTree would leave the model reading the old object. The
        // second lambda resolves every id to nullptr, so no id lookup through the store finds
        // anything.
        model = std::make_unique<TreeModel>(
            [this] {
                QList<QVariantMap *> items;
                for (const auto &record : m_records)
                    items.append(record.get());
                return items;
            },
            [](const QString &) { return nullptr; });
    }

    std::unique_ptr<TreeModel> model;

private:
    QList<std::shared_ptr<QVariantMap>> m_records;
};

// Opens every row that can be opened, until nothing more shows.
void openEverything(TreeSortModel &model)
{
    // Each id is opened only once, so the loop ends even when a parent cycle keeps revealing rows.
    QSet<QString> opened;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString id = model.getObjectIdByIndex(row);
        if (!opened.contains(id)) {
            opened.insert(id);
            // Opening inserts rows, so the scan restarts. Setting row to -1 lets the loop's ++row
            // bring it back to 0. For example, opening Top starts the scan over, Top is then
            // skipped as already opened, and the next unopened row is opened.
            model.openItem(id);
            row = -1;
        }
    }
}

// Each row below the top stands right under its parent's subtree: the nearest
// row above it one level up is its parent.
bool rowsFollowTheirParents(const TreeSortModel &model)
{
    // For each row below the top level, the scan walks upward to the nearest row one level higher.
    // It fails if none exists or if that row's id is not the record's Parent. With rows Folder(0),
    // X(1), Y(1), the scan from Y passes X and stops at Folder, whose id must equal Y's parent.
    for (int row = 0; row < model.rowCount(); ++row) {
        const QVariantMap record = model.getObjectByIndex(row).toMap();
        const int level = record.value(RecordKey::Level).toInt();
        if (level == 0)
            continue;
        int above = row - 1;
        while (above >= 0 && model.getObjectByIndex(above).toMap().value(RecordKey::Level).toInt() != level - 1)
            --above;
        if (above < 0 || model.getObjectIdByIndex(above) != record.value(RecordKey::Parent).toString())
            return false;
    }
    return true;
}

// The id comes from extra when extra has one, otherwise it is the name. All other keys in extra
// are kept.
QVariantMap named(const QString &name, const QVariantMap &extra = {})
{
    QVariantMap record = extra;
    record.insert(RecordKey::Id, extra.value(RecordKey::Id, name));
    record.insert(RecordKey::Name, name);
    return record;
}

} // namespace

// Each slot runs against a freshly renewed store and its own settings file, both prepared in init.
class TestTreeSortModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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
    void parentCyclesShowUnderTheRoot();

private:
    // Renewed before every test, so records created by one test never reach the next.
    std::unique_ptr<StoreFixture> m_store;
    // The lists' manual order lives in a settings file of each test's own.
    std::unique_ptr<SettingsFile> m_settingsFile;
    // Opened from m_settingsFile and shared by every model a test builds, so positions written by
    // one model are read by the others.
    std::unique_ptr<Settings> m_settings;
};

void TestTreeSortModel::initTestCase()
{
    // Qt's test mode points the standard paths at test-only locations, so the run leaves real user
    // data untouched.
    QStandardPaths::setTestModeEnabled(true);
}

void TestTreeSortModel::init()
{
    StoreFixture::renew(m_store);
    // The old Settings is released before the file it was opened from is replaced.
    m_settings.reset();
    m_settingsFile = std::make_unique<SettingsFile>();
    QVERIFY(m_settingsFile->isValid());
    m_settings = m_settingsFile->open();
}

void TestTreeSortModel::siblingOrder_data()
{
    // A fixed UTC time keeps the date rows independent of the clock and the time zone.
    const QDateTime monday(QDate(2026, 12, 14), QTime(9, 0), Qt::UTC);
    QTest::addColumn<QList<QVariantMap>>("records");
    QTest::addColumn<Positions>("positions");
    QTest::addColumn<QStringList>("expected");

    // None of these has a stored position. The two folders come first in name order, and the
    // project follows them.
    QTest::newRow("unplaced folders before unplaced projects")
        << QList<QVariantMap>{named(QStringLiteral("Alpha"), {{RecordKey::Folder, false}}),
                              named(QStringLiteral("Zulu"), {{RecordKey::Folder, true}}),
                              named(QStringLiteral("Beta"), {{RecordKey::Folder, true}})}
        << QHash<QString, int>()
        << QStringList{QStringLiteral("Beta"), QStringLiteral("Zulu"), QStringLiteral("Alpha")};
    // C has no entry in the hash, so it goes above A (position 0) and B (position 1).
    QTest::newRow("an unplaced sibling stands above placed ones")
        << QList<QVariantMap>{named(QStringLiteral("A")), named(QStringLiteral("B")), named(QStringLiteral("C"))}
        << QHash<QString, int>{{QStringLiteral("A"), 0}, {QStringLiteral("B"), 1}}
        << QStringList{QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")};
    // Once every sibling has a position, B's folder flag does not move it. Order follows the
    // positions 0, 1, 2.
    QTest::newRow("placed siblings by position, a folder among them")
        << QList<QVariantMap>{named(QStringLiteral("A")), named(QStringLiteral("B"), {{RecordKey::Folder, true}}),
                              named(QStringLiteral("C"))}
        << QHash<QString, int>{{QStringLiteral("A"), 2}, {QStringLiteral("B"), 1}, {QStringLiteral("C"), 0}}
        << QStringList{QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")};
    // A record with a due date goes before one with only a start date, which goes before an
    // undated one.
    QTest::newRow("due only, then start only, then undated")
        << QList<QVariantMap>{named(QStringLiteral("Undated")),
                              named(QStringLiteral("Starts"), {{RecordKey::Start, monday}}),
                              named(QStringLiteral("Due"), {{RecordKey::Due, monday.addDays(3)}})}
        << QHash<QString, int>()
        << QStringList{QStringLiteral("Due"), QStringLiteral("Starts"), QStringLiteral("Undated")};
    QTest::newRow("earlier due first")
        << QList<QVariantMap>{named(QStringLiteral("Later"), {{RecordKey::Due, monday.addDays(2)}}),
                              named(QStringLiteral("Sooner"), {{RecordKey::Due, monday}})}
        << QHash<QString, int>() << QStringList{QStringLiteral("Sooner"), QStringLiteral("Later")};
    // Both names are equal, so the tie goes to the lower Timestamp. The names cannot show the
    // order, so the id is checked in the test body.
    QTest::newRow("equal names: the one changed earlier first")
        << QList<QVariantMap>{named(QStringLiteral("Same"),
                                    {{RecordKey::Id, QStringLiteral("new")}, {RecordKey::Timestamp, 200}}),
                              named(QStringLiteral("Same"),
                                    {{RecordKey::Id, QStringLiteral("old")}, {RecordKey::Timestamp, 100}})}
        << QHash<QString, int>() << QStringList{QStringLiteral("Same"), QStringLiteral("Same")};
}

void TestTreeSortModel::siblingOrder()
{
    QFETCH(QList<QVariantMap>, records);
    QFETCH(Positions, positions);
    QFETCH(QStringList, expected);
    // The positions go under the root key because FakeTree makes every record top-level. They are
    // stored before the model is built so it reads them on its first sort.
    m_settings->setProjectListSortHash(QStringLiteral("root_projects"), positions);

    FakeTree tree(records);
    ProjectTreeSortModel model;
    model.setSettings(m_settings.get());
    model.setSourceModel(tree.model.get());
    // Any break of the item-model contract during the test is reported as a QtTest failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(shownNames(model), expected);
    // Only this row needs the id check, because it is the one data row whose names are identical.
    if (QTest::currentDataTag() == QByteArray("equal names: the one changed earlier first"))
        QCOMPARE(model.getObjectIdByIndex(0), QString(QStringLiteral("old")));
}

void TestTreeSortModel::builtInEntriesLast()
{
    const PredefinedDataHelper *builtIn = PredefinedDataHelper::instance();
    // The completed record is expected to be hidden. The entry with an empty id is a folder with
    // no stored position, yet it is expected after Work.
    FakeTree tree({named(QStringLiteral("One Step Actions"), {{RecordKey::Id, builtIn->oneStepActionsId()}}),
                   named(QStringLiteral("Zelvo Box"), {{RecordKey::Id, builtIn->zelvoBoxId()}}),
                   named(QStringLiteral("No folder"), {{RecordKey::Id, QString()}, {RecordKey::Folder, true}}),
                   named(QStringLiteral("Work")),
                   named(QStringLiteral("Done"), {{RecordKey::State, CompletedObjectState}})});
    // Dragged to the top by hand, yet still last.
    m_settings->setProjectListSortHash(QStringLiteral("root_projects"),
                                       {{builtIn->oneStepActionsId(), 0},
                                        {builtIn->zelvoBoxId(), 1},
                                        {QStringLiteral("Work"), 2}});
    // The expected order puts Work first. After it come the no-folder entry, the Zelvo box and One
    // Step Actions, in that order, whatever positions the hash gives the built-ins.
    ProjectTreeSortModel model;
    model.setSettings(m_settings.get());
    model.setSourceModel(tree.model.get());
    QCOMPARE(shownNames(model),
             QStringList({QStringLiteral("Work"), QStringLiteral("No folder"), QStringLiteral("Zelvo Box"),
                          QStringLiteral("One Step Actions")}));
}

// The source lists the rows deepest first: only the comparison itself can
// put every ancestor above its descendants.
void TestTreeSortModel::descendantsFollowTheirAncestors()
{
    // The store holds Zeta > Yak > Alpha and Beta > Aardvark.
    const QString zeta = StoreFixture::createFolder(QStringLiteral("Zeta"));
    const QString yak = StoreFixture::createFolder(QStringLiteral("Yak"), zeta);
    const QString alpha = StoreFixture::createProject(QStringLiteral("Alpha"), yak);
    const QString beta = StoreFixture::createFolder(QStringLiteral("Beta"));
    const QString aardvark = StoreFixture::createProject(QStringLiteral("Aardvark"), beta);
    // The flat source returns store records with no opening step, so all five rows are shown. Ids
    // are captured by copy, so the lambda stays valid after this scope.
    ListModel source([=] {
        DatabaseHandler *store = DatabaseHandler::instance();
        return QList<QVariantMap *>{store->getProjectById(alpha), store->getProjectById(aardvark),
                                    store->getProjectById(yak), store->getProjectById(zeta),
                                    store->getProjectById(beta)};
    });
    ProjectTreeSortModel model;
    model.setSettings(m_settings.get());
    model.setSourceModel(&source);
    // The roots sort as Beta before Zeta, and each subtree follows its own root even though the
    // source listed the deepest records first.
    QCOMPARE(shownNames(model),
             QStringList({QStringLiteral("Beta"), QStringLiteral("Aardvark"), QStringLiteral("Zeta"),
                          QStringLiteral("Yak"), QStringLiteral("Alpha")}));
}

void TestTreeSortModel::moveInTreeAndList()
{
    const QString a = StoreFixture::createProject(QStringLiteral("A"));
    const QString b = StoreFixture::createProject(QStringLiteral("B"));
    const QString c = StoreFixture::createProject(QStringLiteral("C"));
    // One Step Actions comes from the store fixture itself, not from the three projects created
    // above.
    auto source = StoreFixture::projectTree();
    ProjectTreeSortModel tree;
    tree.setSettings(m_settings.get());
    tree.setSourceModel(source.get());
    QAbstractItemModelTester tester(&tree, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(shownNames(tree),
             QStringList(
                 {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("One Step Actions")}));

    // Moves change only the saved positions. The spy shows that the source records are never
    // edited.
    QSignalSpy changed(source.get(), &QAbstractItemModel::dataChanged);
    // All three moves are ignored. The first drops a row on itself, the second targets row 4 of a
    // four-row list (rows 0 to 3), and the third starts from row 7, which does not exist.
    tree.moveItem(1, 1);
    tree.moveItem(0, 4);
    tree.moveItem(7, 0);
    QCOMPARE(changed.size(), 0);
    QVERIFY(m_settings->getProjectListSortHash(QStringLiteral("root_projects")).isEmpty());

    // Dropping A onto B's row saves a position for every project at the root level. B gets 0, A
    // gets 1 and C gets 2.
    tree.moveItem(0, 1);
    QHash<QString, int> stored = m_settings->getProjectListSortHash(QStringLiteral("root_projects"));
    QCOMPARE(stored.value(b), 0);
    QCOMPARE(stored.value(a), 1);
    QCOMPARE(stored.value(c), 2);
    QCOMPARE(shownNames(tree),
             QStringList(
                 {QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("One Step Actions")}));

    // A new tree and the flat list of the same level read the same order.
    auto otherSource = StoreFixture::projectTree();
    ProjectTreeSortModel otherTree;
    otherTree.setSettings(m_settings.get());
    otherTree.setSourceModel(otherSource.get());
    QCOMPARE(shownNames(otherTree),
             QStringList(
                 {QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("One Step Actions")}));
    // The flat list reads the same root_projects hash because of the key given to setModelType.
    ListModel rootList([] { return DatabaseHandler::instance()->getProjectTree(); });
    ProjectFolderSortModel list;
    list.setSettings(m_settings.get());
    list.setModelType(QStringLiteral("project"), QStringLiteral("root_projects"));
    list.setSourceModel(&rootList);
    QCOMPARE(shownNames(list),
             QStringList(
                 {QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("One Step Actions")}));

    // A move in the list replaces every position the tree stored.
    list.moveItem(2, 0);
    // The list's move rewrites the whole hash. C takes 0 and the others shift down one.
    stored = m_settings->getProjectListSortHash(QStringLiteral("root_projects"));
    QCOMPARE(stored.value(c), 0);
    QCOMPARE(stored.value(b), 1);
    QCOMPARE(stored.value(a), 2);
    // The tree shows the new hash only after it is sorted again explicitly.
    tree.sort();
    QCOMPARE(shownNames(tree),
             QStringList(
                 {QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("One Step Actions")}));
}

void TestTreeSortModel::moveChildAndAcrossLevels()
{
    const QString folder = StoreFixture::createFolder(QStringLiteral("Folder"));
    const QString x = StoreFixture::createProject(QStringLiteral("X"), folder);
    const QString y = StoreFixture::createProject(QStringLiteral("Y"), folder);
    auto source = StoreFixture::projectTree();
    ProjectTreeSortModel tree;
    tree.setSettings(m_settings.get());
    tree.setSourceModel(source.get());
    QAbstractItemModelTester tester(&tree, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Opening is done on the proxy, which then shows the folder's children right below it.
    tree.openItem(folder);
    QCOMPARE(shownNames(tree),
             QStringList({QStringLiteral("Folder"), QStringLiteral("X"), QStringLiteral("Y"),
                          QStringLiteral("One Step Actions")}));
    // Tree rows map to indexes among siblings. X (row 1) is 0 and Y (row 2) is 1 under Folder. One
    // Step Actions (row 3) is 1 because it is the second root after Folder.
    QCOMPARE(tree.convertToSameLevelListIndex(1), 0);
    QCOMPARE(tree.convertToSameLevelListIndex(2), 1);
    QCOMPARE(tree.convertToSameLevelListIndex(3), 1);

    // A drop onto a row of another level changes nothing.
    tree.moveItem(2, 0);
    QVERIFY(m_settings->getProjectListSortHash(QStringLiteral("root_projects")).isEmpty());
    QVERIFY(m_settings->getProjectListSortHash(folder).isEmpty());

    // Y and X share a parent, so the move is saved under the folder's id and the root hash stays
    // empty.
    tree.moveItem(2, 1);
    const QHash<QString, int> stored = m_settings->getProjectListSortHash(folder);
    QCOMPARE(stored, (QHash<QString, int>{{y, 0}, {x, 1}}));
    QVERIFY(m_settings->getProjectListSortHash(QStringLiteral("root_projects")).isEmpty());
    QCOMPARE(shownNames(tree),
             QStringList({QStringLiteral("Folder"), QStringLiteral("Y"), QStringLiteral("X"),
                          QStringLiteral("One Step Actions")}));

    // Closing the folder hides both children again.
    tree.closeItem(folder);
    QCOMPARE(shownNames(tree), QStringList({QStringLiteral("Folder"), QStringLiteral("One Step Actions")}));
}

void TestTreeSortModel::contextTreeFilterAndOrder()
{
    // The tree is A > A1 > A1x, A > A2, and the roots B and C.
    const QString a = StoreFixture::createContext(QStringLiteral("A"));
    const QString a1 = StoreFixture::createContext(QStringLiteral("A1"), a);
    StoreFixture::createContext(QStringLiteral("A1x"), a1);
    StoreFixture::createContext(QStringLiteral("A2"), a);
    const QString b = StoreFixture::createContext(QStringLiteral("B"));
    const QString c = StoreFixture::createContext(QStringLiteral("C"));
    m_settings->setContextListSortHash(QStringLiteral("root_contexts"), {{a, 0}, {b, 1}, {QString(), -1}});

    // Each row is looked up again before opening, because earlier openings shift rows. Names not
    // shown (row -1) are skipped.
    auto openAll = [](ContextTreeSortModel &model) {
        for (const QString &name : {QStringLiteral("A"), QStringLiteral("A1"), QStringLiteral("B")}) {
            const int row = rowOfName(model, name);
            if (row >= 0)
                model.openItem(model.getObjectIdByIndex(row));
        }
    };

    auto source = StoreFixture::contextTree();
    ContextTreeSortModel all;
    all.setSettings(m_settings.get());
    // With this filtered id set, every context is shown and a "No context" row is added.
    all.setFilteredObjectId(QStringLiteral("do_not_filter"));
    all.setSourceModel(source.get());
    QAbstractItemModelTester tester(&all, QAbstractItemModelTester::FailureReportingMode::QtTest);
    openAll(all);
    // C has no stored place and comes first; "No context" stays last.
    QCOMPARE(shownNames(all),
             QStringList({QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("A1"), QStringLiteral("A1x"),
                          QStringLiteral("A2"), QStringLiteral("B"), QStringLiteral("No context")}));

    auto otherSource = StoreFixture::contextTree();
    ContextTreeSortModel withoutA;
    withoutA.setSettings(m_settings.get());
    // Filtering by A hides A and all its descendants, even though they are opened on the source
    // itself.
    withoutA.setFilteredObjectId(a);
    withoutA.setSourceModel(otherSource.get());
    otherSource->openItem(a);
    otherSource->openItem(a1);
    // The source has seven rows (A, A1, A1x, A2, B, C and No context), so the proxy is the one
    // dropping A's subtree.
    QCOMPARE(otherSource->rowCount(), 7);
    QCOMPARE(shownNames(withoutA),
             QStringList({QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("No context")}));

    auto thirdSource = StoreFixture::contextTree();
    // With no filtered id set, only the unopened roots show and no "No context" row is added.
    ContextTreeSortModel unfiltered;
    unfiltered.setSettings(m_settings.get());
    unfiltered.setSourceModel(thirdSource.get());
    QCOMPARE(shownNames(unfiltered), QStringList({QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")}));
    // C is referred to only through its name in the expected lists.
    Q_UNUSED(c)
}

void TestTreeSortModel::contextMovesStoredUnderTheirKeys()
{
    const QString a = StoreFixture::createContext(QStringLiteral("A"));
    const QString b = StoreFixture::createContext(QStringLiteral("B"));
    const QString a1 = StoreFixture::createContext(QStringLiteral("A1"), a);
    const QString a2 = StoreFixture::createContext(QStringLiteral("A2"), a);
    auto source = StoreFixture::contextTree();
    ContextTreeSortModel model;
    model.setSettings(m_settings.get());
    model.setFilteredObjectId(QStringLiteral("do_not_filter"));
    model.setSourceModel(source.get());
    model.openItem(a);
    QCOMPARE(shownNames(model),
             QStringList({QStringLiteral("A"), QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("B"),
                          QStringLiteral("No context")}));

    // B (row 3) is dropped onto A (row 0). Both are roots, so positions go under root_contexts,
    // and A's opened children move with it.
    model.moveItem(3, 0);
    QCOMPARE(m_settings->getContextListSortHash(QStringLiteral("root_contexts")).value(b), 0);
    QCOMPARE(m_settings->getContextListSortHash(QStringLiteral("root_contexts")).value(a), 1);
    QCOMPARE(shownNames(model),
             QStringList({QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("A1"), QStringLiteral("A2"),
                          QStringLiteral("No context")}));

    // The rows are now B, A, A1, A2. Dropping A2 (row 3) onto A1 (row 2) saves under A's id,
    // because both are A's children.
    model.moveItem(3, 2);
    QCOMPARE(m_settings->getContextListSortHash(a), (QHash<QString, int>{{a2, 0}, {a1, 1}}));
    QCOMPARE(shownNames(model),
             QStringList({QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("A2"), QStringLiteral("A1"),
                          QStringLiteral("No context")}));
}

void TestTreeSortModel::folderTree()
{
    // This local record is appended to each source's rows by pointer. It must outlive every source
    // made in this test.
    QVariantMap noFolder{{RecordKey::Id, QString()},
                         {RecordKey::Name, QStringLiteral("No folder")},
                         {RecordKey::Level, 0},
                         {RecordKey::Folder, true}};
    const QString home = StoreFixture::createFolder(QStringLiteral("Home"));
    const QString rooms = StoreFixture::createFolder(QStringLiteral("Rooms"), home);
    StoreFixture::createProject(QStringLiteral("Kitchen"), rooms);
    const QString archive = StoreFixture::createFolder(QStringLiteral("Archive"));
    // Archive is completed, so the folder picker and the project tree treat it differently below.
    QVERIFY(StoreFixture::updateProject(archive, {{RecordKey::State, CompletedObjectState}}));
    StoreFixture::createProject(QStringLiteral("Loose"));

    // Each proxy gets its own source. The first lambda returns the store's tree plus the local
    // record, and the second resolves ids through the store.
    auto makeSource = [&noFolder] {
        return std::make_unique<FolderTreeModel>(
            [&noFolder] { return DatabaseHandler::instance()->getProjectTree() << &noFolder; },
            [](const QString &id) { return DatabaseHandler::instance()->getProjectById(id); });
    };
    auto source = makeSource();
    FolderTreeSortModel picker;
    picker.setSettings(m_settings.get());
    picker.setFilteredObjectId(QStringLiteral("do_not_filter"));
    picker.setSourceModel(source.get());
    QAbstractItemModelTester tester(&picker, QAbstractItemModelTester::FailureReportingMode::QtTest);
    picker.openItem(home);
    picker.openItem(rooms);
    // Projects never show; the completed folder does; "No folder" is last.
    QCOMPARE(shownNames(picker),
             QStringList({QStringLiteral("Archive"), QStringLiteral("Home"), QStringLiteral("Rooms"),
                          QStringLiteral("No folder")}));

    auto hidingSource = makeSource();
    FolderTreeSortModel hiding;
    hiding.setSettings(m_settings.get());
    // Filtering by Home hides Home and Rooms even after the source opens Home. Only Archive and No
    // folder remain.
    hiding.setFilteredObjectId(home);
    hiding.setSourceModel(hidingSource.get());
    hidingSource->openItem(home);
    QCOMPARE(shownNames(hiding), QStringList({QStringLiteral("Archive"), QStringLiteral("No folder")}));

    auto plainSource = makeSource();
    FolderTreeSortModel plain;
    plain.setSettings(m_settings.get());
    // With no filtered id set, the No folder row is not shown and only the unopened root folders
    // remain.
    plain.setSourceModel(plainSource.get());
    QCOMPARE(shownNames(plain), QStringList({QStringLiteral("Archive"), QStringLiteral("Home")}));

    // The project tree hides what is completed.
    auto projectSource = StoreFixture::projectTree();
    ProjectTreeSortModel projects;
    projects.setSettings(m_settings.get());
    projects.setSourceModel(projectSource.get());
    // Archive is completed and absent here. Home is a folder and comes before the project Loose,
    // then the built-in entry.
    QCOMPARE(shownNames(projects),
             QStringList({QStringLiteral("Home"), QStringLiteral("Loose"), QStringLiteral("One Step Actions")}));
}

void TestTreeSortModel::flatProjectList()
{
    // Zulu is a folder and Done is completed. The expected order is the unplaced folder, then the
    // project, then One Step Actions, and last the completed entry.
    StoreFixture::createProject(QStringLiteral("Alpha"));
    StoreFixture::createFolder(QStringLiteral("Zulu"));
    const QString done = StoreFixture::createProject(QStringLiteral("Done"));
    QVERIFY(StoreFixture::updateProject(done, {{RecordKey::State, CompletedObjectState}}));
    ListModel source([] { return DatabaseHandler::instance()->getProjectTree(); });
    ProjectFolderSortModel list;
    list.setSettings(m_settings.get());
    list.setModelType(QStringLiteral("project"), QStringLiteral("root_projects"));
    list.setSourceModel(&source);
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(shownNames(list),
             QStringList({QStringLiteral("Zulu"), QStringLiteral("Alpha"), QStringLiteral("One Step Actions"),
                          QStringLiteral("Done")}));

    // Dragged to the top, One Step Actions still ends the active rows.
    list.moveItem(2, 0);
    QCOMPARE(shownNames(list),
             QStringList({QStringLiteral("Zulu"), QStringLiteral("Alpha"), QStringLiteral("One Step Actions"),
                          QStringLiteral("Done")}));

    // Turning on the exclusion drops the completed row and leaves the active order as it was.
    list.setExcludeCompletedObjects(true);
    QCOMPARE(shownNames(list),
             QStringList({QStringLiteral("Zulu"), QStringLiteral("Alpha"), QStringLiteral("One Step Actions")}));
}

void TestTreeSortModel::flatContextLists()
{
    // Office holds a child context, Zeta, and two tasks filed in the Zelvo box.
    const QString office = StoreFixture::createContext(QStringLiteral("Office"));
    StoreFixture::createContext(QStringLiteral("Zeta"), office);
    StoreFixture::createTask(QStringLiteral("Call"), PredefinedDataHelper::instance()->zelvoBoxId(),
                             {{RecordKey::Context, office}, {RecordKey::Period, QString()}});
    StoreFixture::createTask(QStringLiteral("Answer"), PredefinedDataHelper::instance()->zelvoBoxId(),
                             {{RecordKey::Context, office}, {RecordKey::Period, QString()}});
    ListModel childrenSource([office] { return DatabaseHandler::instance()->getContextChildren(office); });
    ContextTaskSortModel children;
    children.setSettings(m_settings.get());
    // The context's own id is the key here, so positions for these rows are kept apart from the
    // root list.
    children.setModelType(QStringLiteral("context"), office);
    children.setSourceModel(&childrenSource);
    QAbstractItemModelTester tester(&children, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The child context comes before the tasks, and the tasks follow in name order.
    QCOMPARE(shownNames(children),
             QStringList({QStringLiteral("Zeta"), QStringLiteral("Answer"), QStringLiteral("Call")}));

    StoreFixture::createContext(QStringLiteral("Home"));
    ListModel rootSource([] { return DatabaseHandler::instance()->getContextTree(); });
    // No Settings object is passed to this model. The test checks only the order it shows.
    RootContextsListModel roots;
    roots.setModelType(QStringLiteral("context"), QStringLiteral("root_contexts"));
    roots.setSourceModel(&rootSource);
    QAbstractItemModelTester rootTester(&roots, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(shownNames(roots),
             QStringList({QStringLiteral("Home"), QStringLiteral("Office"), QStringLiteral("No context")}));
    // Moving "No context" to the top leaves it last.
    roots.moveItem(2, 0);
    QCOMPARE(shownNames(roots).last(), QString(QStringLiteral("No context")));
    // Dropping Office onto Home swaps the two, and "No context" stays at the end.
    roots.moveItem(1, 0);
    QCOMPARE(shownNames(roots),
             QStringList({QStringLiteral("Office"), QStringLiteral("Home"), QStringLiteral("No context")}));
}

void TestTreeSortModel::withoutSource()
{
    // The model has no source. Opening, closing and moving must all do nothing and leave it empty.
    ContextTreeSortModel model;
    model.setSettings(m_settings.get());
    model.openItem(QStringLiteral("anything"));
    model.closeItem(QStringLiteral("anything"));
    model.moveItem(0, 1);
    QCOMPARE(model.rowCount(), 0);
}

void TestTreeSortModel::parentCyclesShowUnderTheRoot()
{
    // GIVEN rings of folders and of contexts in the database, each with something below it
    const QString top = StoreFixture::createFolder(QStringLiteral("Top"));
    QStringList ring;
    for (const QString &name : {QStringLiteral("Ring 1"), QStringLiteral("Ring 2"), QStringLiteral("Ring 3")})
        ring << StoreFixture::createFolder(name);
    // Inside sits under the second ring folder. Below, created further down, sits under the second
    // context.
    StoreFixture::createProject(QStringLiteral("Inside"), ring.at(1));
    QStringList contextRing;
    for (const QString &name : {QStringLiteral("Context 1"), QStringLiteral("Context 2"), QStringLiteral("Context 3")})
        contextRing << StoreFixture::createContext(name);
    StoreFixture::createContext(QStringLiteral("Below"), contextRing.at(1));
    // The parent links are written with raw SQL, because closing a ring needs each record's parent
    // set to a record created after it.
    QSqlQuery query(QSqlDatabase::database(DatabaseHandler::ConnectionName));
    for (int i = 0; i < 3; ++i) {
        QVERIFY(query.prepare(QStringLiteral("UPDATE project SET parent = ? WHERE id = ?")));
        // Each member's parent is set to the member before it, so the links form one loop. With
        // i=0, ring[0] gets ring[2] as parent. With i=1, ring[1] gets ring[0]. With i=2, ring[2]
        // gets ring[1].
        query.addBindValue(ring.at((i + 2) % 3));
        query.addBindValue(ring.at(i));
        QVERIFY(query.exec());
        QVERIFY(query.prepare(QStringLiteral("UPDATE context SET parent = ? WHERE id = ?")));
        query.addBindValue(contextRing.at((i + 2) % 3));
        query.addBindValue(contextRing.at(i));
        QVERIFY(query.exec());
    }
    // The store is reloaded so it reads the parent links changed behind its back.
    DatabaseHandler::instance()->reloadDatabase();

    // WHEN the trees are opened all the way down
    auto projectSource = StoreFixture::projectTree();
    ProjectTreeSortModel projects;
    projects.setSettings(m_settings.get());
    projects.setSourceModel(projectSource.get());
    QAbstractItemModelTester projectTester(&projects, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // This finishes despite the loop, because each id is opened at most once.
    openEverything(projects);
    auto contextSource = StoreFixture::contextTree();
    ContextTreeSortModel contexts;
    contexts.setSettings(m_settings.get());
    contexts.setFilteredObjectId(QStringLiteral("do_not_filter"));
    contexts.setSourceModel(contextSource.get());
    QAbstractItemModelTester contextTester(&contexts, QAbstractItemModelTester::FailureReportingMode::QtTest);
    openEverything(contexts);

    // THEN every object shows once, below its parent, the ring cut where it closes
    QStringList shown = shownNames(projects);
    // The test does not fix which ring member ends up at the top level, so the names are compared
    // sorted.
    shown.sort();
    QCOMPARE(shown,
             QStringList({QStringLiteral("Inside"), QStringLiteral("One Step Actions"), QStringLiteral("Ring 1"),
                          QStringLiteral("Ring 2"), QStringLiteral("Ring 3"), QStringLiteral("Top")}));
    // Order is checked separately: every shown row must sit below its own parent.
    QVERIFY(rowsFollowTheirParents(projects));
    shown = shownNames(contexts);
    shown.sort();
    QCOMPARE(shown,
             QStringList({QStringLiteral("Below"), QStringLiteral("Context 1"), QStringLiteral("Context 2"),
                          QStringLiteral("Context 3"), QStringLiteral("No context")}));
    QVERIFY(rowsFollowTheirParents(contexts));

    // AND removing any member of the ring takes the whole ring and what is below it
    QVERIFY(StoreFixture::updateProject(ring.at(2), {{RecordKey::State, DeletedObjectState}}));
    QVERIFY(StoreFixture::updateContext(contextRing.at(0), {{RecordKey::State, DeletedObjectState}}));
    // Ring 3 and Context 1 were marked deleted above. After the sources re-read the store, each
    // whole ring and the items below it are gone.
    projectSource->update();
    contextSource->update();
    QCOMPARE(shownNames(projects), QStringList({QStringLiteral("Top"), QStringLiteral("One Step Actions")}));
    QCOMPARE(shownNames(contexts), QStringList({QStringLiteral("No context")}));
    // The store itself keeps only Top among the created folders and projects, and no contexts at
    // all.
    QCOMPARE(DatabaseHandler::instance()->getProjectsHash().keys(), QStringList{top});
    QVERIFY(DatabaseHandler::instance()->getContextsHash().isEmpty());
}

// Runs the tests with a core application only, with no GUI.
QTEST_GUILESS_MAIN(TestTreeSortModel)
#include "tst_treesortmodel.moc"
