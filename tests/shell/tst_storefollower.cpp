#include "storefollower.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Stand-ins for the handlers, the sync manager and the store: the follower
// knows them by their signals only.
class Sources : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool active MEMBER active NOTIFY activeChanged)

public:
    bool active = false;

Q_SIGNALS:
    void taskAdded(QVariantMap task);
    void taskUpdated(QVariantMap task);
    void projectAdded(QVariantMap project);
    void projectUpdated(QVariantMap project);
    void contextAdded(QVariantMap context);
    void contextUpdated(QVariantMap context);
    void activeChanged(bool active);
    void databaseReloaded();
};

// A sync manager as a document declares one: its change signal carries nothing.
class BareSync : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool active MEMBER active NOTIFY activeChanged)

public:
    bool active = false;

Q_SIGNALS:
    void activeChanged();
};

// A model that counts what it was asked to do.
class Model : public QObject
{
    Q_OBJECT

public:
    int updates = 0;
    int clears = 0;

    Q_INVOKABLE void update() { ++updates; }
    Q_INVOKABLE void clear() { ++clears; }
};

} // namespace

class TestStoreFollower : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void changes_data();
    void changes();
    void synchronisationDefersChanges_data();
    void synchronisationDefersChanges();
    void reloadEmptiesModels_data();
    void reloadEmptiesModels();
    void objectUpdateCarriesRecord();
    void sourcesCanBeReplaced();

private:
    void fire(const QString &change);

    Sources *m_sources = nullptr;
    Model *m_tasks = nullptr;
    Model *m_list = nullptr;
    Model *m_tree = nullptr;
    StoreFollower *m_follower = nullptr;
};

void TestStoreFollower::init()
{
    m_sources = new Sources;
    m_tasks = new Model;
    m_list = new Model;
    m_tree = new Model;
    // As the projects page sets it up: the task list, the folder list and the tree.
    m_follower = new StoreFollower;
    m_follower->setModels({QVariant::fromValue<QObject *>(m_tree), QVariant::fromValue<QObject *>(m_list),
                           QVariant::fromValue<QObject *>(m_tasks)});
    m_follower->setTaskAddedModels({QVariant::fromValue<QObject *>(m_tasks), QVariant::fromValue<QObject *>(m_list)});
    m_follower->setTaskUpdatedModels({QVariant::fromValue<QObject *>(m_tasks), QVariant()});
    m_follower->setObjectAddedModels({QVariant::fromValue<QObject *>(m_tree), QVariant::fromValue<QObject *>(m_list)});
    m_follower->setObjectUpdatedModels({QVariant::fromValue<QObject *>(m_tree)});
    m_follower->setObjectKinds(StoreFollower::Projects);
    m_follower->setTaskSource(m_sources);
    m_follower->setProjectSource(m_sources);
    m_follower->setContextSource(m_sources);
    m_follower->setSyncSource(m_sources);
    m_follower->setStoreSource(m_sources);
}

void TestStoreFollower::cleanup()
{
    delete m_follower;
    delete m_tree;
    delete m_list;
    delete m_tasks;
    delete m_sources;
}

void TestStoreFollower::fire(const QString &change)
{
    const QVariantMap record{{QStringLiteral("ID"), QStringLiteral("7")}, {QStringLiteral("PARENT"), QStringLiteral("inbox")}};
    if (change == QLatin1String("taskAdded"))
        Q_EMIT m_sources->taskAdded(record);
    else if (change == QLatin1String("taskUpdated"))
        Q_EMIT m_sources->taskUpdated(record);
    else if (change == QLatin1String("projectAdded"))
        Q_EMIT m_sources->projectAdded(record);
    else if (change == QLatin1String("projectUpdated"))
        Q_EMIT m_sources->projectUpdated(record);
    else if (change == QLatin1String("contextAdded"))
        Q_EMIT m_sources->contextAdded(record);
    else if (change == QLatin1String("contextUpdated"))
        Q_EMIT m_sources->contextUpdated(record);
    else
        QFAIL(qPrintable(change));
}

void TestStoreFollower::changes_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("addedTaskParent");
    // Updates of the task list, the folder list and the tree.
    QTest::addColumn<QList<int>>("updates");
    QTest::addColumn<int>("storeChanges");

    QTest::newRow("a task added updates the task and folder lists") << "taskAdded" << "" << QList<int>{1, 1, 0} << 1;
    QTest::newRow("a task added under the followed parent counts") << "taskAdded" << "inbox" << QList<int>{1, 1, 0} << 1;
    QTest::newRow("a task added elsewhere is not the page's") << "taskAdded" << "other" << QList<int>{0, 0, 0} << 0;
    QTest::newRow("a task updated updates the task list only") << "taskUpdated" << "" << QList<int>{1, 0, 0} << 1;
    QTest::newRow("a project added updates the tree and the list") << "projectAdded" << "" << QList<int>{0, 1, 1} << 1;
    QTest::newRow("a project updated updates the tree") << "projectUpdated" << "" << QList<int>{0, 0, 1} << 1;
    QTest::newRow("contexts are not followed here") << "contextAdded" << "" << QList<int>{0, 0, 0} << 0;
    QTest::newRow("nor their updates") << "contextUpdated" << "" << QList<int>{0, 0, 0} << 0;
}

void TestStoreFollower::changes()
{
    QFETCH(QString, change);
    QFETCH(QString, addedTaskParent);
    QFETCH(QList<int>, updates);
    QFETCH(int, storeChanges);

    m_follower->setAddedTaskParent(addedTaskParent);
    QSignalSpy changed(m_follower, &StoreFollower::storeChanged);
    fire(change);
    QCOMPARE((QList<int>{m_tasks->updates, m_list->updates, m_tree->updates}), updates);
    QCOMPARE(changed.count(), storeChanges);
    QCOMPARE(m_tasks->clears + m_list->clears + m_tree->clears, 0);
}

void TestStoreFollower::synchronisationDefersChanges_data()
{
    QTest::addColumn<bool>("bareSignal");

    QTest::newRow("the sync manager's signal carries its state") << false;
    QTest::newRow("a signal without the state") << true;
}

// What a running synchronisation changes is read once, at its end.
void TestStoreFollower::synchronisationDefersChanges()
{
    QFETCH(bool, bareSignal);

    BareSync bare;
    if (bareSignal)
        m_follower->setSyncSource(&bare);
    const auto setActive = [&](bool active) {
        if (bareSignal) {
            bare.active = active;
            Q_EMIT bare.activeChanged();
        } else {
            m_sources->active = active;
            Q_EMIT m_sources->activeChanged(active);
        }
    };
    QSignalSpy changed(m_follower, &StoreFollower::storeChanged);
    QSignalSpy updated(m_follower, &StoreFollower::objectUpdated);
    setActive(true);
    for (const char *change : {"taskAdded", "taskUpdated", "projectAdded", "projectUpdated"})
        fire(QLatin1String(change));
    QCOMPARE(m_tasks->updates + m_list->updates + m_tree->updates, 0);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(updated.count(), 0);

    setActive(false);
    QCOMPARE((QList<int>{m_tasks->updates, m_list->updates, m_tree->updates}), (QList<int>{1, 1, 1}));
    QCOMPARE(changed.count(), 1);
}

void TestStoreFollower::reloadEmptiesModels_data()
{
    QTest::addColumn<bool>("clearsOnReload");
    QTest::addColumn<int>("clears");

    QTest::newRow("the records are gone: every model is emptied and read again") << true << 1;
    QTest::newRow("models that read themselves again are left") << false << 0;
}

void TestStoreFollower::reloadEmptiesModels()
{
    QFETCH(bool, clearsOnReload);
    QFETCH(int, clears);

    m_follower->setClearsOnReload(clearsOnReload);
    QSignalSpy reloaded(m_follower, &StoreFollower::reloaded);
    Q_EMIT m_sources->databaseReloaded();
    QCOMPARE((QList<int>{m_tasks->clears, m_list->clears, m_tree->clears}), (QList<int>{clears, clears, clears}));
    QCOMPARE(reloaded.count(), 1);
    QCOMPARE((QList<int>{m_tasks->updates, m_list->updates, m_tree->updates}), (QList<int>{clears, clears, clears}));
}

// The page selects the changed object again after its models were updated.
void TestStoreFollower::objectUpdateCarriesRecord()
{
    m_follower->setObjectKinds(StoreFollower::Contexts);
    int treeUpdatesSeen = -1;
    connect(m_follower, &StoreFollower::objectUpdated, this, [this, &treeUpdatesSeen] { treeUpdatesSeen = m_tree->updates; });
    QSignalSpy updated(m_follower, &StoreFollower::objectUpdated);
    fire(QStringLiteral("projectUpdated"));
    QCOMPARE(updated.count(), 0);
    fire(QStringLiteral("contextUpdated"));
    QCOMPARE(updated.count(), 1);
    QCOMPARE(updated.at(0).at(0).toMap().value(QStringLiteral("ID")).toString(), QStringLiteral("7"));
    QCOMPARE(treeUpdatesSeen, 1);
}

// A follower set to other sources forgets the earlier ones.
void TestStoreFollower::sourcesCanBeReplaced()
{
    Sources other;
    m_follower->setTaskSource(&other);
    fire(QStringLiteral("taskUpdated"));
    QCOMPARE(m_tasks->updates, 0);
    Q_EMIT other.taskUpdated(QVariantMap());
    QCOMPARE(m_tasks->updates, 1);
}

QTEST_GUILESS_MAIN(TestStoreFollower)
#include "tst_storefollower.moc"
