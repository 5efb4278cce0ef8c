/*
 * Tests TreeModel, a flat list model of a folder and project tree in which an opened row is
 * followed by its shown descendants, each row's record carrying its Id, Level and Parent. The
 * model reads roots and looks up records through the two functions it is built with; update brings
 * its rows in line with them, while openItem, closeItem and clear change what is shown. The
 * helpers rebuild each row's path of IDs from the levels and hold it against a fresh depth-first
 * listing of the store's tree opened at the same rows. FolderTreeModel and ProjectTreeSortModel
 * are checked on the same data.
 */
#include "foldertreemodel.h"
#include "predefineddatahelper.h"
#include "projecttreesortmodel.h"
#include "settings.h"
#include "settingsfile.h"
#include "storefixture.h"
#include "treemodel.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

QString rowId(const QAbstractItemModel &model, int row)
{
    // Reads the record from treeItemRole in column 0; a row outside the model gives an invalid
    // value, which ends as an empty string.
    return model.index(row, 0).data(TreeModel::treeItemRole).toMap().value(RecordKey::Id).toString();
}

QStringList rowIds(const QAbstractItemModel &model)
{
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << rowId(model, row);
    return ids;
}

QSet<QString> openedIds(const QAbstractItemModel &model)
{
    QSet<QString> ids;
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.index(row, 0).data(TreeModel::isItemOpenedRole).toBool())
            ids.insert(rowId(model, row));
    }
    return ids;
}

// Each visible row as the path of IDs from its root, in the model's row order.
// Fails (empty list plus a message) when a row's level does not fit its place.
QStringList modelPaths(const QAbstractItemModel &model, QString *error)
{
    // stack holds the IDs from the root down to the previous row, one per level.
    QStringList paths;
    QStringList stack;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QVariantMap record = model.index(row, 0).data(TreeModel::treeItemRole).toMap();
        const int level = record.value(RecordKey::Level).toInt();
        // A row may be at most one level below the row before it: after a level 0 row the stack
        // has one entry, so a level 2 row fails here.
        if (level > stack.size()) {
            *error = QStringLiteral("row %1 (%2) jumps to level %3").arg(row).arg(rowId(model, row)).arg(level);
            return {};
        }
        // Keeps only the ancestors above this row's level; rows A at 0, B at 1 and C at 1 give
        // [A], then [A, B], then [A] again before C is pushed, so C's path is "A/C".
        stack = stack.mid(0, level);
        // The last ancestor kept must be the row's Parent, or the row sits under the wrong one.
        if (level > 0 && record.value(RecordKey::Parent).toString() != stack.last()) {
            *error = QStringLiteral("row %1 (%2) is not below its parent").arg(row).arg(rowId(model, row));
            return {};
        }
        stack.append(record.value(RecordKey::Id).toString());
        paths.append(stack.join(QLatin1Char('/')));
    }
    return paths;
}

// The same listing made afresh from the store's tree, opening what the model opened.
void flatten(const QList<QVariantMap *> &records, const QString &prefix, const QSet<QString> &opened,
             QStringList *paths)
{
    // Walks depth-first, each record before its children, and goes into a record's Children only
    // when its Id is in opened.
    for (const QVariantMap *record : records) {
        const QString id = record->value(RecordKey::Id).toString();
        const QString path = prefix.isEmpty() ? id : prefix + QLatin1Char('/') + id;
        paths->append(path);
        // Children are read back as a QList<QVariantMap *>; a record without that key gives an
        // empty list.
        if (opened.contains(id))
            flatten(record->value(RecordKey::Children).value<QList<QVariantMap *>>(), path, opened, paths);
    }
}

QStringList storePaths(const QSet<QString> &opened)
{
    QStringList paths;
    // Starts at the store's current project tree with an empty prefix, so root paths are bare IDs.
    flatten(DatabaseHandler::instance()->getProjectTree(), QString(), opened, &paths);
    return paths;
}

} // namespace

class TestTreeModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void initialFillAndUnchangedUpdate();
    void emptyAtFirstThenFilled();
    void openAndClose();
    void hasChildren();
    void followsTheStore_data();
    void followsTheStore();
    void rootDeletedWithOpenedDescendants();
    void entryUnknownToTheStoreReturnsCollapsed();
    void clearThenUpdate();
    void randomOperations();

private:
    std::unique_ptr<StoreFixture> m_store;
    // The sort model's manual order lives in a settings file of each test's own.
    std::unique_ptr<SettingsFile> m_settingsFile;
    std::unique_ptr<Settings> m_settings;
};

void TestTreeModel::initTestCase()
{
    // Test mode points QStandardPaths at test locations, keeping the settings written here apart
    // from a user's.
    QStandardPaths::setTestModeEnabled(true);
}

void TestTreeModel::init()
{
    StoreFixture::renew(m_store);
    // The Settings opened from the previous file are dropped before the SettingsFile they came
    // from is replaced.
    m_settings.reset();
    m_settingsFile = std::make_unique<SettingsFile>();
    // A settings file that could not be made fails the test here.
    QVERIFY(m_settingsFile->isValid());
    m_settings = m_settingsFile->open();
}

void TestTreeModel::initialFillAndUnchangedUpdate()
{
    const QString folder = StoreFixture::createFolder(QStringLiteral("Home"));
    StoreFixture::createProject(QStringLiteral("Garden"), folder);
    auto model = StoreFixture::projectTree();
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);

    // The folder and the store's One Step Actions entry, both collapsed.
    const QStringList ids = rowIds(*model);
    // Compared as sets, so the order of the two root rows does not matter.
    QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()),
             QSet<QString>({folder, PredefinedDataHelper::instance()->oneStepActionsId()}));
    QVERIFY(openedIds(*model).isEmpty());
    // A closed row's record carries no Children key.
    QVERIFY(!model->index(ids.indexOf(folder), 0).data(TreeModel::treeItemRole).toMap().contains(RecordKey::Children));
    QCOMPARE(model->roleNames().keys().size(), 3);

    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(model.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model.get(), &QAbstractItemModel::rowsRemoved);
    // With the store unchanged, update sends one dataChanged over both rows, 0 to 1, and neither
    // inserts nor removes.
    model->update();
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex().row(), 0);
    QCOMPARE(changed.first().at(1).toModelIndex().row(), 1);
    QCOMPARE(inserted.size(), 0);
    QCOMPARE(removed.size(), 0);
    // Past the last row, and for Qt::DisplayRole on any row, data is invalid: records are read
    // only through the model's own roles.
    QVERIFY(!model->data(model->index(2, 0), TreeModel::treeItemRole).isValid());
    QVERIFY(!model->data(model->index(0, 0), Qt::DisplayRole).isValid());
}

void TestTreeModel::emptyAtFirstThenFilled()
{
    QList<QVariantMap *> roots;
    QVariantMap a{{RecordKey::Id, QStringLiteral("a")}, {RecordKey::Level, 0}};
    QVariantMap b{{RecordKey::Id, QStringLiteral("b")}, {RecordKey::Level, 0}};
    // The roots function returns the list captured by reference, so assigning roots later changes
    // what update sees; the lookup finds no record for any id.
    TreeModel model([&roots] { return roots; }, [](const QString &) { return nullptr; });
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 0);

    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // Both roots arrive in one rowsInserted covering rows 0 to 1.
    roots = {&a, &b};
    model.update();
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted.first().at(1).toInt(), 0);
    QCOMPARE(inserted.first().at(2).toInt(), 1);
    QCOMPARE(rowIds(model), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
}

void TestTreeModel::openAndClose()
{
    const QString folder = StoreFixture::createFolder(QStringLiteral("Home"));
    const QString inner = StoreFixture::createFolder(QStringLiteral("Rooms"), folder);
    const QString kitchen = StoreFixture::createProject(QStringLiteral("Kitchen"), inner);
    const QString garden = StoreFixture::createProject(QStringLiteral("Garden"), folder);
    auto model = StoreFixture::projectTree();
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);

    // at is the folder's row, found by id because root order is not assumed.
    const int at = rowIds(*model).indexOf(folder);
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(model.get(), &QAbstractItemModel::rowsInserted);
    // Opening sends one dataChanged for the folder's opened flag and one rowsInserted for its two
    // children, which follow it directly.
    model->openItem(folder);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(rowIds(*model).mid(at, 3), QStringList({folder, inner, garden}));
    QVERIFY(model->index(at, 0).data(TreeModel::isItemOpenedRole).toBool());

    // Opening a row already open, or an unknown id, inserts nothing.
    model->openItem(folder); // already open
    model->openItem(QStringLiteral("no such id"));
    QCOMPARE(inserted.size(), 1);

    // The inner folder's child goes right below it, before garden.
    model->openItem(inner);
    QCOMPARE(rowIds(*model).mid(at, 4), QStringList({folder, inner, kitchen, garden}));

    // Closing the top removes every descendant; the inner folder is closed too.
    QSignalSpy removed(model.get(), &QAbstractItemModel::rowsRemoved);
    // Three rows leave in one rowsRemoved, at+1 to at+3: inner, kitchen and garden; the folder and
    // One Step Actions stay.
    model->closeItem(folder);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.first().at(1).toInt(), at + 1);
    QCOMPARE(removed.first().at(2).toInt(), at + 3);
    QCOMPARE(model->rowCount(), 2);
    QVERIFY(openedIds(*model).isEmpty());

    // Reopening shows only the direct children; inner's earlier opened state is gone, so kitchen
    // stays hidden.
    model->openItem(folder);
    QCOMPARE(rowIds(*model).mid(at, 3), QStringList({folder, inner, garden}));
    QCOMPARE(openedIds(*model), QSet<QString>({folder}));

    // A row without children still counts as opened.
    changed.clear();
    // Opening and closing garden each send one dataChanged but move no rows, leaving four.
    model->openItem(garden);
    QCOMPARE(changed.size(), 1);
    QVERIFY(model->index(at + 2, 0).data(TreeModel::isItemOpenedRole).toBool());
    model->closeItem(garden);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(model->rowCount(), 4);
}

void TestTreeModel::hasChildren()
{
    const QString done = StoreFixture::createFolder(QStringLiteral("Done"));
    const QString finished = StoreFixture::createProject(QStringLiteral("Finished"), done);
    // Done's only child is now completed.
    QVERIFY(StoreFixture::updateProject(finished, {{RecordKey::State, CompletedObjectState}}));
    const QString archive = StoreFixture::createFolder(QStringLiteral("Archive"));
    const QString old = StoreFixture::createFolder(QStringLiteral("Old"), archive);
    // Archive's only child is a completed folder.
    QVERIFY(StoreFixture::updateProject(old, {{RecordKey::State, CompletedObjectState}}));
    const QString plain = StoreFixture::createFolder(QStringLiteral("Plain"));
    StoreFixture::createProject(QStringLiteral("Only a project"), plain);

    auto model = StoreFixture::projectTree();
    // Built on the store with the same two functions the project tree uses.
    FolderTreeModel folders([] { return DatabaseHandler::instance()->getProjectTree(); },
                            [](const QString &id) { return DatabaseHandler::instance()->getProjectById(id); });
    QAbstractItemModelTester tester(&folders, QAbstractItemModelTester::FailureReportingMode::QtTest);
    auto hasChildren = [](const QAbstractItemModel &m, const QString &id) {
        return m.index(rowIds(m).indexOf(id), 0).data(TreeModel::hasChildrenRole).toBool();
    };

    // Every child completed: nothing to show in the project tree...
    QVERIFY(!hasChildren(*model, done));
    // A completed folder counts no more than a completed project.
    QVERIFY(!hasChildren(*model, archive));
    QVERIFY(hasChildren(*model, plain));
    // ...yet opening still lists them.
    model->openItem(done);
    QVERIFY(rowIds(*model).contains(finished));

    // The folder picker asks for sub-folders, completed or not.
    QVERIFY(hasChildren(folders, archive));
    // Plain's only child is a project, so the folder model finds no sub-folder.
    QVERIFY(!hasChildren(folders, plain));
    // Row 99 does not exist, so data is invalid.
    QVERIFY(!folders.data(folders.index(99, 0), TreeModel::hasChildrenRole).isValid());
}

void TestTreeModel::followsTheStore_data()
{
    // Each row names one store change made after First, Inner and Second are opened; the expected
    // order is worked out from the rows shown before the change.
    QTest::addColumn<QString>("change");
    QTest::newRow("new child of an opened folder goes after its last descendant") << "add under opened";
    QTest::newRow("new child of a closed folder stays hidden") << "add under closed";
    QTest::newRow("child moved between opened folders") << "move between opened";
    QTest::newRow("child moved to the top level is appended") << "move to top";
    QTest::newRow("removed child goes with its descendants") << "remove child";
}

void TestTreeModel::followsTheStore()
{
    QFETCH(QString, change);
    // First holds Inner, which holds Deep; Second and Closed are empty top folders beside One Step
    // Actions.
    const QString first = StoreFixture::createFolder(QStringLiteral("First"));
    const QString inner = StoreFixture::createFolder(QStringLiteral("Inner"), first);
    const QString deep = StoreFixture::createProject(QStringLiteral("Deep"), inner);
    const QString second = StoreFixture::createFolder(QStringLiteral("Second"));
    const QString closed = StoreFixture::createFolder(QStringLiteral("Closed"));

    auto model = StoreFixture::projectTree();
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    model->openItem(first);
    model->openItem(inner);
    model->openItem(second);

    QStringList expected;
    if (change == QStringLiteral("add under opened")) {
        const QString added = StoreFixture::createProject(QStringLiteral("Added"), first);
        expected = rowIds(*model);
        // Added is First's last child and Deep the last row shown under First, so Added comes
        // right after Deep.
        expected.insert(expected.indexOf(deep) + 1, added);
    } else if (change == QStringLiteral("add under closed")) {
        StoreFixture::createProject(QStringLiteral("Hidden"), closed);
        // Closed is not opened, so its new child changes no row.
        expected = rowIds(*model);
    } else if (change == QStringLiteral("move between opened")) {
        QVERIFY(StoreFixture::updateProject(inner, {{RecordKey::Parent, second}}));
        expected = rowIds(*model);
        // The moved Inner arrives collapsed right after Second, so Deep is no longer shown.
        expected.removeAll(inner);
        expected.removeAll(deep);
        expected.insert(expected.indexOf(second) + 1, inner);
    } else if (change == QStringLiteral("move to top")) {
        QVERIFY(StoreFixture::updateProject(deep, {{RecordKey::Parent, QString()}}));
        expected = rowIds(*model);
        expected.removeAll(deep);
        // A row moved to the top level goes after every existing row.
        expected.append(deep);
    } else {
        // Marking Inner deleted drops it and Deep, its shown descendant.
        QVERIFY(StoreFixture::updateProject(inner, {{RecordKey::State, DeletedObjectState}}));
        expected = rowIds(*model);
        expected.removeAll(inner);
        expected.removeAll(deep);
    }
    model->update();
    QCOMPARE(rowIds(*model), expected);
    QString error;
    QStringList paths = modelPaths(*model, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The expected paths come from the store, opened at the rows the model reports opened.
    QStringList fresh = storePaths(openedIds(*model));
    // Both lists are sorted, so this compares which paths are shown; rowIds above already checked
    // the order.
    std::sort(paths.begin(), paths.end());
    std::sort(fresh.begin(), fresh.end());
    QCOMPARE(paths, fresh);
}

void TestTreeModel::rootDeletedWithOpenedDescendants()
{
    const QString root = StoreFixture::createFolder(QStringLiteral("Root"));
    const QString child = StoreFixture::createFolder(QStringLiteral("Child"), root);
    StoreFixture::createProject(QStringLiteral("Grandchild"), child);
    auto model = StoreFixture::projectTree();
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    const int at = rowIds(*model).indexOf(root);
    model->openItem(root);
    model->openItem(child);
    // Four rows: Root, Child, Grandchild and One Step Actions.
    QCOMPARE(model->rowCount(), 4);

    QVERIFY(StoreFixture::updateProject(root, {{RecordKey::State, DeletedObjectState}}));
    QSignalSpy removed(model.get(), &QAbstractItemModel::rowsRemoved);
    model->update();
    // Deleting the root removes it and its shown descendants in one rowsRemoved, rows at to at+2,
    // and forgets that they were opened.
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.first().at(1).toInt(), at);
    QCOMPARE(removed.first().at(2).toInt(), at + 2);
    QCOMPARE(model->rowCount(), 1);
    QVERIFY(openedIds(*model).isEmpty());
}

void TestTreeModel::entryUnknownToTheStoreReturnsCollapsed()
{
    // child is the only record the lookup finds; pseudo comes as a root but cannot be looked up by
    // Id.
    QVariantMap child{{RecordKey::Id, QStringLiteral("child")},
                      {RecordKey::Level, 1},
                      {RecordKey::Parent, QStringLiteral("pseudo")}};
    QList<QVariantMap *> children{&child};
    QVariantMap pseudo{{RecordKey::Id, QStringLiteral("pseudo")},
                       {RecordKey::Level, 0},
                       {RecordKey::Children, QVariant::fromValue(children)}};
    QVariantMap other{{RecordKey::Id, QStringLiteral("other")}, {RecordKey::Level, 0}};
    TreeModel model(
        [&] {
            return QList<QVariantMap *>{&pseudo, &other};
        },
        [&](const QString &id) { return id == QStringLiteral("child") ? &child : nullptr; });
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Opening pseudo shows child from pseudo's own Children list.
    model.openItem(QStringLiteral("pseudo"));
    QCOMPARE(rowIds(model), QStringList({QStringLiteral("pseudo"), QStringLiteral("child"), QStringLiteral("other")}));

    // After update pseudo comes back closed and after other, and child is gone.
    model.update();
    QCOMPARE(rowIds(model), QStringList({QStringLiteral("other"), QStringLiteral("pseudo")}));
    QVERIFY(openedIds(model).isEmpty());
}

void TestTreeModel::clearThenUpdate()
{
    const QString folder = StoreFixture::createFolder(QStringLiteral("Home"));
    StoreFixture::createProject(QStringLiteral("Garden"), folder);
    auto model = StoreFixture::projectTree();
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    model->openItem(folder);
    QCOMPARE(model->rowCount(), 3);

    // clear empties the model; a second clear on the empty model changes nothing.
    model->clear();
    QCOMPARE(model->rowCount(), 0);
    model->clear();
    // update refills the roots without the earlier opened state: Home and One Step Actions.
    model->update();
    QCOMPARE(model->rowCount(), 2);
    QVERIFY(openedIds(*model).isEmpty());
}

// Random changes to the store, the open rows and the manual order. After each,
// the tree model's rows are the store's tree flattened afresh, and the sort
// model on top lists every row directly below its parent.
void TestTreeModel::randomOperations()
{
    // A fixed seed, so a failing step repeats on every run.
    QRandomGenerator random(20261214);
    // IDs of every record this test creates; deleted ones are never taken out.
    QStringList ids;
    auto model = StoreFixture::projectTree();
    ProjectTreeSortModel sorted;
    // The sort model keeps its manual order in this test's own settings.
    sorted.setSettings(m_settings.get());
    sorted.setSourceModel(model.get());
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester sortedTester(&sorted, QAbstractItemModelTester::FailureReportingMode::QtTest);

    // Grows the set from id by adding each created record whose Parent is already in it, until a
    // full pass adds nothing; the result is id and all its descendants.
    auto descendantsOf = [&ids](const QString &id) {
        QSet<QString> below{id};
        bool grew = true;
        while (grew) {
            grew = false;
            for (const QString &candidate : qAsConst(ids)) {
                const QVariantMap *record = DatabaseHandler::instance()->getProjectById(candidate);
                if (record && !below.contains(candidate)
                    && below.contains(record->value(RecordKey::Parent).toString())) {
                    below.insert(candidate);
                    grew = true;
                }
            }
        }
        return below;
    };
    // Candidates are the top level, as an empty string, and each created folder not excluded, so a
    // move never picks the moved record or one below it as its new parent.
    auto pickFolder = [&](const QSet<QString> &excluded) {
        QStringList folders{QString()};
        for (const QString &id : qAsConst(ids)) {
            const QVariantMap *record = DatabaseHandler::instance()->getProjectById(id);
            if (record && record->value(RecordKey::Folder).toBool() && !excluded.contains(id))
                folders.append(id);
        }
        return folders.at(random.bounded(folders.size()));
    };

    // Half of the changes hit a shown row, where the model has most to do.
    auto pickObject = [&]() {
        if (random.bounded(2) == 0 && model->rowCount() > 0)
            return rowId(*model, random.bounded(model->rowCount()));
        return ids.at(random.bounded(ids.size()));
    };

    for (int step = 0; step < 160; ++step) {
        // Until four records exist every step creates one; after that the 22 values split as 7
        // create, 4 move, 1 remove, 5 open, 2 close, 1 drag and 2 reload.
        const int roll = ids.size() < 4 ? 0 : random.bounded(22);
        QString description;
        if (roll < 7) {
            const bool folder = random.bounded(2) == 0;
            const QString parent = pickFolder({});
            const QString id = StoreFixture::createProject(QStringLiteral("N%1").arg(step), parent, folder);
            QVERIFY(!id.isEmpty());
            ids.append(id);
            model->update();
            description = QStringLiteral("create");
        } else if (roll < 11) {
            const QString id = pickObject();
            // pickObject may return an id the store gives no record for; then nothing changes, but
            // update still runs.
            if (DatabaseHandler::instance()->getProjectById(id))
                QVERIFY(StoreFixture::updateProject(id, {{RecordKey::Parent, pickFolder(descendantsOf(id))}}));
            model->update();
            description = QStringLiteral("move");
        } else if (roll < 12) {
            const QString id = pickObject();
            if (DatabaseHandler::instance()->getProjectById(id))
                QVERIFY(StoreFixture::updateProject(id, {{RecordKey::State, DeletedObjectState}}));
            model->update();
            description = QStringLiteral("remove");
        } else if (roll < 17) {
            if (model->rowCount() > 0)
                model->openItem(rowId(*model, random.bounded(model->rowCount())));
            description = QStringLiteral("open");
        } else if (roll < 19) {
            if (model->rowCount() > 0)
                model->closeItem(rowId(*model, random.bounded(model->rowCount())));
            description = QStringLiteral("close");
        } else if (roll < 20) {
            // A drag within the sorted tree, stored as the manual order of the level.
            if (sorted.rowCount() > 1)
                sorted.moveItem(random.bounded(sorted.rowCount()), random.bounded(sorted.rowCount()));
            description = QStringLiteral("drag");
        } else {
            // Reloads the store without calling update; the checks below still hold the rows
            // against the store.
            DatabaseHandler::instance()->reloadDatabase();
            description = QStringLiteral("reload");
        }

        QString error;
        // Each step must leave rows whose levels and parents fit, and the same set of paths as a
        // fresh listing of the store.
        const QStringList paths = modelPaths(*model, &error);
        QVERIFY2(error.isEmpty(), qPrintable(QStringLiteral("step %1 (%2): %3").arg(step).arg(description, error)));
        QStringList expected = storePaths(openedIds(*model));
        QStringList actual = paths;
        std::sort(expected.begin(), expected.end());
        std::sort(actual.begin(), actual.end());
        QVERIFY2(actual == expected, qPrintable(QStringLiteral("step %1 (%2)").arg(step).arg(description)));

        // The sort model may reorder siblings, but each row must still sit directly below its
        // parent.
        const QStringList sortedPaths = modelPaths(sorted, &error);
        QVERIFY2(error.isEmpty(),
                 qPrintable(QStringLiteral("sorted, step %1 (%2): %3").arg(step).arg(description, error)));
        // Sorting drops no rows.
        QCOMPARE(sorted.rowCount(), model->rowCount());
        // One Step Actions stays the last sorted row, whatever is dragged.
        QCOMPARE(rowId(sorted, sorted.rowCount() - 1), PredefinedDataHelper::instance()->oneStepActionsId());
    }
}

QTEST_GUILESS_MAIN(TestTreeModel)
#include "tst_treemodel.moc"
