/*
 * Checks how StoreFollower turns change signals from the task, project and context handlers into
 * update() calls on the lists behind the page's sort models, and into its storeChanged,
 * objectUpdated and reloaded signals. init builds fresh sources, three counting lists and a
 * follower wired as the projects page wires it, and cleanup deletes them again. Each test fires
 * handler signals or sync and reload changes, then compares the per-list update and clear counters
 * with the expected ones. The order of the counters in every comparison is task list, folder list,
 * tree.
 */
#include "storefollower.h"

#include "contexthandler.h"
#include "databasehandler.h"
#include "fakesyncmanager.h"
#include "projecthandler.h"
#include "sortmodel.h"
#include "taskhandler.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// A list that counts what the page's sort model asked of it.
class Model : public QAbstractListModel
{
    Q_OBJECT

public:
    // Raised by each update() call that reaches this list; the tests compare it against expected
    // counts.
    int updates = 0;
    int clears = 0;

    // The lists stay empty, since the tests only count calls and never read rows.
    int rowCount(const QModelIndex & = {}) const override { return 0; }
    QVariant data(const QModelIndex &, int) const override { return {}; }
    // Q_INVOKABLE makes these callable by name through the meta-object system, not only from C++.
    Q_INVOKABLE void update() { ++updates; }
    Q_INVOKABLE void clear() { ++clears; }
};

// The handlers, the sync manager and the store the follower hears.
struct Sources
{
    TaskHandler tasks;
    ProjectHandler projects;
    ContextHandler contexts;
    FakeSyncManager sync;
    DatabaseHandler store{QStringLiteral("follower")};
};

} // namespace

class TestStoreFollower : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void changes_data();
    void changes();
    void synchronisationDefersChanges();
    void reloadEmptiesModels_data();
    void reloadEmptiesModels();
    void objectUpdateCarriesRecord();
    void sourcesCanBeReplaced();

private:
    void fire(const QString &change);

    QVariant sorted(Model *model);

    // These are owned by the test, created fresh in init and deleted in cleanup, so no count
    // carries over between rows.
    Sources *m_sources = nullptr;
    Model *m_tasks = nullptr;
    Model *m_list = nullptr;
    Model *m_tree = nullptr;
    // Holds every sort model made by sorted() so that cleanup can delete them.
    QList<SortModel *> m_sortModels;
    StoreFollower *m_follower = nullptr;
};

void TestStoreFollower::initTestCase()
{
    // Test mode sends QStandardPaths locations to test folders, so the store opened by Sources
    // does not use the user's files.
    QStandardPaths::setTestModeEnabled(true);
}

// The page hands the follower sort models over its lists.
QVariant TestStoreFollower::sorted(Model *model)
{
    // Each call makes a new sort model, so one list can sit under several of them; the task list,
    // for example, is wrapped three times in init.
    auto *sortModel = new SortModel;
    sortModel->setSourceModel(model);
    m_sortModels.append(sortModel);
    return QVariant::fromValue<QObject *>(sortModel);
}

void TestStoreFollower::init()
{
    m_sources = new Sources;
    m_tasks = new Model;
    m_list = new Model;
    m_tree = new Model;
    // As the projects page sets it up: the task list, the folder list and the tree.
    m_follower = new StoreFollower;
    // Gives the tree, the folder list and the task list, in that order.
    m_follower->setModels({sorted(m_tree), sorted(m_list), sorted(m_tasks)});
    m_follower->setTaskAddedModels({sorted(m_tasks), sorted(m_list)});
    // The empty QVariant is a slot with no model; the taskUpdated row still expects only the task
    // list to move.
    m_follower->setTaskUpdatedModels({sorted(m_tasks), QVariant()});
    m_follower->setObjectAddedModels({sorted(m_tree), sorted(m_list)});
    m_follower->setObjectUpdatedModels({sorted(m_tree)});
    // Projects is followed, so context signals change nothing, as the last two rows of
    // changes_data expect.
    m_follower->setObjectKinds(StoreFollower::Projects);
    m_follower->setTaskSource(&m_sources->tasks);
    m_follower->setProjectSource(&m_sources->projects);
    m_follower->setContextSource(&m_sources->contexts);
    m_follower->setSyncSource(&m_sources->sync);
    m_follower->setStoreSource(&m_sources->store);
}

void TestStoreFollower::cleanup()
{
    // The follower goes first so it never holds deleted sort models or sources, and the sort
    // models go before the lists they wrap.
    delete m_follower;
    qDeleteAll(m_sortModels);
    m_sortModels.clear();
    delete m_tree;
    delete m_list;
    delete m_tasks;
    delete m_sources;
}

void TestStoreFollower::fire(const QString &change)
{
    // Every fired record has ID 7 and PARENT inbox, which the addedTaskParent column is matched
    // against.
    const QVariantMap record{{QStringLiteral("ID"), QStringLiteral("7")},
                             {QStringLiteral("PARENT"), QStringLiteral("inbox")}};
    if (change == QLatin1String("taskAdded"))
        Q_EMIT m_sources->tasks.taskAdded(record);
    else if (change == QLatin1String("taskUpdated"))
        Q_EMIT m_sources->tasks.taskUpdated(record);
    else if (change == QLatin1String("projectAdded"))
        Q_EMIT m_sources->projects.projectAdded(record);
    else if (change == QLatin1String("projectUpdated"))
        Q_EMIT m_sources->projects.projectUpdated(record);
    else if (change == QLatin1String("contextAdded"))
        Q_EMIT m_sources->contexts.contextAdded(record);
    else if (change == QLatin1String("contextUpdated"))
        Q_EMIT m_sources->contexts.contextUpdated(record);
    else
        QFAIL(qPrintable(change));
}

void TestStoreFollower::changes_data()
{
    QTest::addColumn<QString>("change");
    // An empty parent, the record's own parent, or another one.
    QTest::addColumn<QString>("addedTaskParent");
    // Updates of the task list, the folder list and the tree.
    QTest::addColumn<QList<int>>("updates");
    QTest::addColumn<int>("storeChanges");

    // For example, taskAdded with no parent set moves the task list and the folder list once each,
    // leaves the tree at 0, and emits storeChanged once.
    QTest::newRow("a task added updates the task and folder lists") << "taskAdded"
                                                                    << "" << QList<int>{1, 1, 0} << 1;
    QTest::newRow("a task added under the followed parent counts") << "taskAdded"
                                                                   << "inbox" << QList<int>{1, 1, 0} << 1;
    // The record's parent "inbox" differs from "other", so nothing is updated and storeChanged is
    // not emitted.
    QTest::newRow("a task added elsewhere is not the page's") << "taskAdded"
                                                              << "other" << QList<int>{0, 0, 0} << 0;
    QTest::newRow("a task updated updates the task list only") << "taskUpdated"
                                                               << "" << QList<int>{1, 0, 0} << 1;
    QTest::newRow("a project added updates the tree and the list") << "projectAdded"
                                                                   << "" << QList<int>{0, 1, 1} << 1;
    QTest::newRow("a project updated updates the tree") << "projectUpdated"
                                                        << "" << QList<int>{0, 0, 1} << 1;
    QTest::newRow("contexts are not followed here") << "contextAdded"
                                                    << "" << QList<int>{0, 0, 0} << 0;
    QTest::newRow("nor their updates") << "contextUpdated"
                                       << "" << QList<int>{0, 0, 0} << 0;
}

void TestStoreFollower::changes()
{
    QFETCH(QString, change);
    QFETCH(QString, addedTaskParent);
    QFETCH(QList<int>, updates);
    QFETCH(int, storeChanges);

    m_follower->setAddedTaskParent(addedTaskParent);
    // The spy starts after the parent is set, so it counts only what fire causes.
    QSignalSpy changed(m_follower, &StoreFollower::storeChanged);
    fire(change);
    QCOMPARE((QList<int>{m_tasks->updates, m_list->updates, m_tree->updates}), updates);
    QCOMPARE(changed.count(), storeChanges);
    // Plain changes must never empty a list.
    QCOMPARE(m_tasks->clears + m_list->clears + m_tree->clears, 0);
}

// What a running synchronisation changes is read once, at its end.
void TestStoreFollower::synchronisationDefersChanges()
{
    const auto setActive = [this](bool active) { m_sources->sync.setActive(active); };
    QSignalSpy changed(m_follower, &StoreFollower::storeChanged);
    QSignalSpy updated(m_follower, &StoreFollower::objectUpdated);
    // While the sync is active, all four changes are expected to reach no list and emit no signal.
    setActive(true);
    for (const char *change : {"taskAdded", "taskUpdated", "projectAdded", "projectUpdated"})
        fire(QLatin1String(change));
    QCOMPARE(m_tasks->updates + m_list->updates + m_tree->updates, 0);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(updated.count(), 0);

    setActive(false);
    // Once the sync ends, each list is updated once, even though the task list got both a
    // taskAdded and a taskUpdated, and storeChanged fires only once.
    QCOMPARE((QList<int>{m_tasks->updates, m_list->updates, m_tree->updates}), (QList<int>{1, 1, 1}));
    QCOMPARE(changed.count(), 1);
}

void TestStoreFollower::reloadEmptiesModels_data()
{
    QTest::addColumn<bool>("clearsOnReload");
    QTest::addColumn<int>("clears");

    // With clearing on, each list gets one clear and then one update; with it off, it gets
    // neither. reloaded fires in both cases.
    QTest::newRow("the records are gone: every model is emptied and read again") << true << 1;
    QTest::newRow("models that read themselves again are left") << false << 0;
}

void TestStoreFollower::reloadEmptiesModels()
{
    QFETCH(bool, clearsOnReload);
    QFETCH(int, clears);

    m_follower->setClearsOnReload(clearsOnReload);
    QSignalSpy reloaded(m_follower, &StoreFollower::reloaded);
    Q_EMIT m_sources->store.databaseReloaded();
    QCOMPARE((QList<int>{m_tasks->clears, m_list->clears, m_tree->clears}), (QList<int>{clears, clears, clears}));
    QCOMPARE(reloaded.count(), 1);
    QCOMPARE((QList<int>{m_tasks->updates, m_list->updates, m_tree->updates}), (QList<int>{clears, clears, clears}));
}

// The page selects the changed object again after its models were updated.
void TestStoreFollower::objectUpdateCarriesRecord()
{
    // With Contexts followed, projectUpdated is ignored and contextUpdated is followed.
    m_follower->setObjectKinds(StoreFollower::Contexts);
    // -1 means objectUpdated was never heard. The lambda reads the tree's count at the moment of
    // emission, so 1 shows the tree was updated before the signal.
    int treeUpdatesSeen = -1;
    connect(m_follower, &StoreFollower::objectUpdated, this,
            [this, &treeUpdatesSeen] { treeUpdatesSeen = m_tree->updates; });
    QSignalSpy updated(m_follower, &StoreFollower::objectUpdated);
    fire(QStringLiteral("projectUpdated"));
    QCOMPARE(updated.count(), 0);
    fire(QStringLiteral("contextUpdated"));
    QCOMPARE(updated.count(), 1);
    // The signal's first argument is the fired record itself.
    QCOMPARE(updated.at(0).at(0).toMap().value(QStringLiteral("ID")).toString(), QStringLiteral("7"));
    QCOMPARE(treeUpdatesSeen, 1);
}

// A follower set to other sources forgets the earlier ones.
void TestStoreFollower::sourcesCanBeReplaced()
{
    TaskHandler other;
    // After the switch, signals from the handler in Sources must reach no model.
    m_follower->setTaskSource(&other);
    fire(QStringLiteral("taskUpdated"));
    QCOMPARE(m_tasks->updates, 0);
    // Even an empty record on the new handler is enough to update the task list.
    Q_EMIT other.taskUpdated(QVariantMap());
    QCOMPARE(m_tasks->updates, 1);
}

QTEST_GUILESS_MAIN(TestStoreFollower)
#include "tst_storefollower.moc"
