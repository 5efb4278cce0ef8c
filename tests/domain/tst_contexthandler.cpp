/*
 * Qt Test cases for ContextHandler: creating, renaming, moving and removing contexts, counting
 * contexts and tasks over the nested tree, the picker list with its names chains, and the models
 * the handler hands out. Before each test, init renews the shared store fixture and opens a fresh
 * settings file, so every test starts from an empty store. Most tests then call buildTree to lay
 * down one fixed tree and check the handler against it. The handler writes through the shared
 * store, except in ownStore, where it gets a DatabaseHandler connected to a copied template file.
 * QSignalSpy catches the handler's signals, and QAbstractItemModelTester with shownNames checks
 * the models it returns.
 */
#include "contexthandler.h"
#include "modelhelpers.h"
#include "predefineddatahelper.h"
#include "settings.h"
#include "settingsfile.h"
#include "sortmodel.h"
#include "storefixture.h"
#include "testsupport.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TestContextHandler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void relaysAndWrites();
    void nestedContextCount();
    void pickerListAndChains();
    void nestedTaskCount();
    void moveIntoOwnChildIsRefused();
    void removeContext();
    void modelFactories();
    void ownStore();

private:
    void buildTree();

    // Renewed by init before every test, so no context or task carries over from one test to the
    // next.
    std::unique_ptr<StoreFixture> m_store;
    // The lists' manual order lives in a settings file of each test's own.
    std::unique_ptr<SettingsFile> m_settingsFile;
    // Opened from m_settingsFile and handed to each ContextHandler as its settings.
    std::unique_ptr<Settings> m_settings;
    // Ids of the tree from buildTree, read by the tests that compare counts, chains and moves.
    QString m_a, m_a1, m_a1x, m_a2, m_b;
};

void TestContextHandler::initTestCase()
{
    // Makes QStandardPaths resolve to test locations, so runs stay out of the user's own data
    // folders.
    QStandardPaths::setTestModeEnabled(true);
}

void TestContextHandler::init()
{
    StoreFixture::renew(m_store);
    // The old Settings is dropped before the file it was opened from is replaced.
    m_settings.reset();
    m_settingsFile = std::make_unique<SettingsFile>();
    QVERIFY(m_settingsFile->isValid());
    m_settings = m_settingsFile->open();
}

// A (A1 (A1x), A2) and B.
void TestContextHandler::buildTree()
{
    // Each parent's id feeds the next call, which gives A three descendants (A1, A1x, A2) and B
    // none.
    m_a = StoreFixture::createContext(QStringLiteral("A"));
    m_a1 = StoreFixture::createContext(QStringLiteral("A1"), m_a);
    m_a1x = StoreFixture::createContext(QStringLiteral("A1x"), m_a1);
    m_a2 = StoreFixture::createContext(QStringLiteral("A2"), m_a);
    m_b = StoreFixture::createContext(QStringLiteral("B"));
}

void TestContextHandler::relaysAndWrites()
{
    ContextHandler handler(nullptr, m_settings.get());
    QSignalSpy added(&handler, &ContextHandler::contextAdded);
    QSignalSpy updated(&handler, &ContextHandler::contextUpdated);
    QVERIFY(handler.createContext({{RecordKey::Name, QStringLiteral("Office")}}));
    QCOMPARE(added.size(), 1);
    // The contextAdded argument is the stored record, so the store-made id is read from it.
    const QString id = added.first().first().toMap().value(RecordKey::Id).toString();
    QVERIFY(handler.updateContext({{RecordKey::Id, id}, {RecordKey::Name, QStringLiteral("Work")}}));
    QCOMPARE(updated.size(), 1);
    QCOMPARE(handler.getContextById(id).toMap().value(RecordKey::Name).toString(), QString(QStringLiteral("Work")));
    QVERIFY(handler.getContextById(QStringLiteral("missing")).toMap().isEmpty());

    // A create without a name, or with a blank one, and an update without an id all fail, and the
    // add count stays at 1, so a refused create emits nothing.
    QVERIFY(!handler.createContext({{RecordKey::Memo, QStringLiteral("no name")}}));
    QVERIFY(!handler.createContext({{RecordKey::Name, QStringLiteral(" ")}}));
    QVERIFY(!handler.updateContext({{RecordKey::Name, QStringLiteral("no id")}}));
    QCOMPARE(added.size(), 1);
}

void TestContextHandler::nestedContextCount()
{
    ContextHandler handler(nullptr, m_settings.get());
    buildTree();
    // An empty id counts every context: A, A1, A1x, A2 and B make 5.
    QCOMPARE(handler.getNestedContextCount(QStringLiteral("")), 5);
    // Descendants at any depth count: A1, A1x and A2 give 3.
    QCOMPARE(handler.getNestedContextCount(m_a), 3);
    QCOMPARE(handler.getNestedContextCount(m_a1), 1);
    QCOMPARE(handler.getNestedContextCount(m_b), 0);
}

void TestContextHandler::pickerListAndChains()
{
    ContextHandler handler(nullptr, m_settings.get());
    buildTree();
    const QVariantList list = handler.getContextList();
    // Five contexts plus a leading "No context" entry with an empty id.
    QCOMPARE(list.size(), 6);
    const QVariantMap first = list.first().toMap();
    QCOMPARE(first, (QVariantMap{{RecordKey::Id, QString()}, {RecordKey::Name, QStringLiteral("No context")}}));
    QStringList chains;
    for (int i = 1; i < list.size(); ++i)
        chains << list.at(i).toMap().value(RecordKey::NamesChain).toString();
    // Depth-first, each parent before its children, with names joined by a colon and two spaces.
    QCOMPARE(chains,
             QStringList({QStringLiteral("A"), QStringLiteral("A:  A1"), QStringLiteral("A:  A1:  A1x"),
                          QStringLiteral("A:  A2"), QStringLiteral("B")}));

    // The empty id has no chain, while A1x gives its ancestors' names from the root down.
    QVERIFY(handler.getContextNamesChain(QStringLiteral("")).isEmpty());
    QCOMPARE(handler.getContextNamesChain(m_a1x),
             QVariantList({QStringLiteral("A"), QStringLiteral("A1"), QStringLiteral("A1x")}));
}

void TestContextHandler::nestedTaskCount()
{
    ContextHandler handler(nullptr, m_settings.get());
    buildTree();
    // Tasks sit under the predefined box, and each gets its context only through
    // RecordKey::Context.
    const QString inbox = PredefinedDataHelper::instance()->zelvoBoxId();
    StoreFixture::createTask(QStringLiteral("In A"), inbox,
                             {{RecordKey::Context, m_a}, {RecordKey::Period, QString()}});
    StoreFixture::createTask(QStringLiteral("In A1x"), inbox,
                             {{RecordKey::Context, m_a1x}, {RecordKey::Period, QString()}});
    StoreFixture::createTask(QStringLiteral("In A2"), inbox,
                             {{RecordKey::Context, m_a2}, {RecordKey::Period, QString()}});
    StoreFixture::createTask(QStringLiteral("Done in A"), inbox,
                             {{RecordKey::Context, m_a},
                              {RecordKey::Period, QString()},
                              {RecordKey::State, CompletedObjectState}});
    StoreFixture::createTask(QStringLiteral("Nowhere"), inbox, {{RecordKey::Period, QString()}});

    // Only "In A" counts directly, because the completed "Done in A" is left out.
    QCOMPARE(handler.getContextTaskCount(m_a), 1);
    // In A, In A1x and In A2: descendants' tasks count, while the completed task still does not.
    QCOMPARE(handler.getNestedTaskCount(m_a), 3);
    QCOMPARE(handler.getNestedTaskCount(QStringLiteral("missing")), 0);
    // With no context both counts agree; at least "Nowhere" has no context, so the count is at
    // least 1.
    QCOMPARE(handler.getNestedTaskCount(QStringLiteral("")), handler.getContextTaskCount(QStringLiteral("")));
    QVERIFY(handler.getContextTaskCount(QStringLiteral("")) >= 1);

    // A completed sub-context adds nothing, its own children included.
    QVERIFY(StoreFixture::updateContext(m_a1, {{RecordKey::State, CompletedObjectState}}));
    // Completing A1 drops A1x's task as well: 3 becomes 2.
    QCOMPARE(handler.getNestedTaskCount(m_a), 2);
}

void TestContextHandler::moveIntoOwnChildIsRefused()
{
    ContextHandler handler(nullptr, m_settings.get());
    buildTree();
    // A can be neither its own parent nor the child of its grandchild A1x; both updates fail and
    // leave A at the root.
    for (const QString &parent : {m_a, m_a1x}) {
        QVERIFY(!handler.updateContext(
            {{RecordKey::Id, m_a}, {RecordKey::Name, QStringLiteral("A")}, {RecordKey::Parent, parent}}));
    }
    QCOMPARE(handler.getContextById(m_a).toMap().value(RecordKey::Parent).toString(), QString());
    QVERIFY(handler.updateContext(
        {{RecordKey::Id, m_a}, {RecordKey::Name, QStringLiteral("A")}, {RecordKey::Parent, m_b}}));
    // A moved under B brings its subtree along: A, A1, A1x and A2 make 4.
    QCOMPARE(handler.getNestedContextCount(m_b), 4);
}

void TestContextHandler::removeContext()
{
    ContextHandler handler(nullptr, m_settings.get());
    buildTree();
    QSignalSpy updated(&handler, &ContextHandler::contextUpdated);
    QVERIFY(
        handler.removeContext({{RecordKey::Id, m_a}, {RecordKey::Name, QStringLiteral("A")}, {RecordKey::State, 0}}));
    // Removal goes out as an update whose record has State 1, not as a row deletion.
    QCOMPARE(updated.last().first().toMap().value(RecordKey::State).toInt(), 1);
    // A is gone, and so is its descendant A1x; only B remains in the count at 170.
    QVERIFY(handler.getContextById(m_a).toMap().isEmpty());
    QVERIFY(handler.getContextById(m_a1x).toMap().isEmpty());
    QCOMPARE(handler.getNestedContextCount(QStringLiteral("")), 1);
}

void TestContextHandler::modelFactories()
{
    ContextHandler handler(nullptr, m_settings.get());
    buildTree();
    const QString inbox = PredefinedDataHelper::instance()->zelvoBoxId();
    StoreFixture::createTask(QStringLiteral("Call"), inbox,
                             {{RecordKey::Context, m_a}, {RecordKey::Period, QString()}});
    StoreFixture::createTask(QStringLiteral("Loose"), inbox, {{RecordKey::Period, QString()}});

    // The tree starts collapsed: roots only, with "No context" last.
    Handed tree(handler.getContextTreeModel(QStringLiteral("do_not_filter")));
    QAbstractItemModelTester tester(tree.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(shownNames(*tree.model),
             QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("No context")}));
    // openItem is reached through the meta-object by name; it shows A's children but leaves A1
    // closed, so A1x stays hidden.
    QVERIFY(QMetaObject::invokeMethod(tree.model, "openItem", Q_ARG(QString, m_a)));
    QCOMPARE(shownNames(*tree.model),
             QStringList({QStringLiteral("A"), QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("B"),
                          QStringLiteral("No context")}));

    // Given a context id, the tree leaves out that context and its subtree.
    Handed hidden(handler.getContextTreeModel(m_a));
    QCOMPARE(shownNames(*hidden.model), QStringList({QStringLiteral("B"), QStringLiteral("No context")}));

    Handed roots(handler.getRootContextListModel());
    QCOMPARE(roots.model->modelId(), QString(QStringLiteral("root_contexts")));
    QCOMPARE(shownNames(*roots.model),
             QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("No context")}));

    // Six rows: five contexts and "No context". The lowercase search "no con" still matches "No
    // context".
    Handed search(handler.getAllContextsSearchModel());
    QCOMPARE(search.model->rowCount(), 6);
    search.model->setProperty("searchString", QStringLiteral("no con"));
    QCOMPARE(shownNames(*search.model), QStringList({QStringLiteral("No context")}));

    // Sub-contexts come first, then the tasks set to that context; the model's id is the context
    // id.
    Handed children(handler.getContextChildren(m_a));
    QCOMPARE(children.model->modelId(), m_a);
    QCOMPARE(shownNames(*children.model),
             QStringList({QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("Call")}));
    // The empty id lists the tasks that have no context.
    Handed withoutContext(handler.getContextChildren(QStringLiteral("")));
    QCOMPARE(shownNames(*withoutContext.model), QStringList({QStringLiteral("Loose")}));
}

// A handler given a store of its own reads, writes and lists there alone, and
// its lists follow that store's reloads.
void TestContextHandler::ownStore()
{
    // The tree goes into the shared store first, so the check at 236 shows the handler ignoring
    // it.
    buildTree();
    QTemporaryDir dir;
    // An empty path means the template copy failed.
    const QString path = TestSupport::copyTemplateDatabase(dir.path());
    QVERIFY(!path.isEmpty());
    DatabaseHandler own(QStringLiteral("own_store"));
    QVERIFY(own.connectDatabase(path));

    // The third argument makes the handler read and write this store instead of the shared
    // instance.
    ContextHandler handler(nullptr, m_settings.get(), &own);
    QSignalSpy added(&handler, &ContextHandler::contextAdded);
    QVERIFY(handler.createContext({{RecordKey::Name, QStringLiteral("Work")}}));
    // The second context is parented to the first through the id from the first contextAdded.
    QVERIFY(handler.createContext({{RecordKey::Name, QStringLiteral("Calls")},
                                   {RecordKey::Parent, added.last().first().toMap().value(RecordKey::Id)}}));
    QCOMPARE(added.size(), 2);
    const QString work = added.first().first().toMap().value(RecordKey::Id).toString();
    const QString calls = added.last().first().toMap().value(RecordKey::Id).toString();
    QVERIFY(own.createTask({{RecordKey::Name, QStringLiteral("Ring Bob")},
                            {RecordKey::Context, calls},
                            {RecordKey::Parent, PredefinedDataHelper::instance()->zelvoBoxId()},
                            {RecordKey::Period, QString()}}));
    // Contexts written through the handler are not in the shared instance.
    QVERIFY(!DatabaseHandler::instance()->getContextById(work));
    QVERIFY(handler.getContextById(m_a).toMap().isEmpty());

    QCOMPARE(handler.getNestedContextCount(work), 1);
    QCOMPARE(handler.getNestedTaskCount(work), 1);
    QCOMPARE(handler.getContextTaskCount(calls), 1);
    QCOMPARE(handler.getContextNamesChain(calls), (QVariantList{QStringLiteral("Work"), QStringLiteral("Calls")}));
    // "No context", Work and Calls make 3.
    QCOMPARE(handler.getContextList().size(), 3);
    // The own-store path refuses a move under one's own child too.
    QVERIFY(!handler.updateContext(
        {{RecordKey::Id, work}, {RecordKey::Name, QStringLiteral("Work")}, {RecordKey::Parent, calls}}));

    Handed tree(handler.getContextTreeModel(QStringLiteral("do_not_filter")));
    Handed roots(handler.getRootContextListModel());
    Handed children(handler.getContextChildren(calls));
    Handed search(handler.getAllContextsSearchModel());
    QCOMPARE(shownNames(*tree.model), QStringList({QStringLiteral("Work"), QStringLiteral("No context")}));
    QCOMPARE(shownNames(*children.model), QStringList{QStringLiteral("Ring Bob")});
    QCOMPARE(search.model->rowCount(), 3);

    // After the reload, models handed out before still list the same rows from this store.
    own.reloadDatabase();
    QCOMPARE(shownNames(*roots.model), QStringList({QStringLiteral("Work"), QStringLiteral("No context")}));
    QCOMPARE(shownNames(*children.model), QStringList{QStringLiteral("Ring Bob")});
    QCOMPARE(shownNames(*tree.model), QStringList({QStringLiteral("Work"), QStringLiteral("No context")}));
    // Disconnects while the copied file still exists; QTemporaryDir removes its folder when it
    // leaves scope.
    own.disconnectDatabase();
}

// Runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestContextHandler)
#include "tst_contexthandler.moc"
