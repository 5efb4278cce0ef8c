/*
 * Tests a tree page selection against a small store that is rebuilt before each test. init renews
 * the fixture, opens settings with no recent projects, creates the task, project and context
 * handlers, and records by name the ID of every folder, project, context and task it creates. Each
 * test builds a selection on those settings and wires it to the handlers for either the project
 * tree or the context tree. It then selects records fetched from the store by name and checks the
 * node, IDs, level, list rows, summary and signals the selection offers. Every test ends by asking
 * the selection's last list to delete itself.
 */
#include "treepageselection.h"

#include "../domain/storefixture.h"
#include "contexthandler.h"
#include "projecthandler.h"
#include "settingsfile.h"
#include "sortmodel.h"
#include "taskhandler.h"
#include "treepagetexts.h"

#include <QtTest>

// GIVEN the folders Home > Garden with the project Beds (the tasks Sow and
// Water), the root folder Shelf and the root project Errands, the contexts
// Places > Shops with the task Call in Shops, and the task Loose without a
// context, WHEN a tree page selects a node, THEN it offers that node's IDs,
// depth, list (the root's with One Step Actions or "No context") and summary
// (a folder's counts all below it), and frees the list it replaced.
class TestTreePageSelection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void select_data();
    void select();
    void projectKeepsTheLevel();
    void replacedListIsFreed();
    void listLetGoComesBack_data();
    void listLetGoComesBack();
    void projectJoinsTheRecentOnes();
    void refresh();

private:
    void wire(TreePageSelection &selection, bool contexts) const;
    QVariantMap node(bool contexts, const QString &name) const;
    static QStringList names(QObject *model);

    // Renewed by init, so each test sees only the records init creates.
    std::unique_ptr<StoreFixture> m_fixture;
    SettingsFile m_settingsFile;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<TaskHandler> m_tasks;
    std::unique_ptr<ProjectHandler> m_projects;
    std::unique_ptr<ContextHandler> m_contexts;
    // Maps each fixture name to the ID the store gave it. init clears and refills it, and node and
    // the expected-ID checks look names up here.
    QHash<QString, QString> m_ids;
};

namespace {

// The names in text, apart by blanks.
QStringList words(const char *text)
{
    // SkipEmptyParts keeps repeated blanks from adding empty names.
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

void TestTreePageSelection::initTestCase()
{
    // Test mode points QStandardPaths at test locations, so the settings file stays out of the
    // user's own settings.
    QStandardPaths::setTestModeEnabled(true);
    // Every test opens settings from this file, so an invalid file stops the whole run here.
    QVERIFY(m_settingsFile.isValid());
}

void TestTreePageSelection::init()
{
    StoreFixture::renew(m_fixture);
    m_settings = m_settingsFile.open();
    // Emptied so each test starts with no recent projects; projectJoinsTheRecentOnes counts from
    // zero.
    m_settings->setRecentProjects({});
    DatabaseHandler *store = StoreFixture::store();
    m_tasks = std::make_unique<TaskHandler>(nullptr, m_settings.get(), store);
    m_projects = std::make_unique<ProjectHandler>(nullptr, m_settings.get(), store);
    m_contexts = std::make_unique<ContextHandler>(nullptr, m_settings.get(), store);
    m_ids.clear();
    // Parents are created and noted before their children, because each child looks up its
    // parent's ID in m_ids.
    const auto note = [this](const QString &name, const QString &id) { m_ids.insert(name, id); };
    note(QStringLiteral("Home"), StoreFixture::createFolder(QStringLiteral("Home")));
    note(QStringLiteral("Garden"),
         StoreFixture::createFolder(QStringLiteral("Garden"), m_ids.value(QStringLiteral("Home"))));
    note(QStringLiteral("Beds"),
         StoreFixture::createProject(QStringLiteral("Beds"), m_ids.value(QStringLiteral("Garden"))));
    note(QStringLiteral("Shelf"), StoreFixture::createFolder(QStringLiteral("Shelf")));
    note(QStringLiteral("Errands"), StoreFixture::createProject(QStringLiteral("Errands")));
    note(QStringLiteral("Places"), StoreFixture::createContext(QStringLiteral("Places")));
    note(QStringLiteral("Shops"),
         StoreFixture::createContext(QStringLiteral("Shops"), m_ids.value(QStringLiteral("Places"))));
    note(QStringLiteral("Sow"), StoreFixture::createTask(QStringLiteral("Sow"), m_ids.value(QStringLiteral("Beds"))));
    note(QStringLiteral("Water"),
         StoreFixture::createTask(QStringLiteral("Water"), m_ids.value(QStringLiteral("Beds"))));
    // Call is the only task with a context (Shops). Loose, Sow and Water have none, which is why
    // the "No context" row expects exactly those three.
    note(QStringLiteral("Call"),
         StoreFixture::createTask(QStringLiteral("Call"), m_ids.value(QStringLiteral("Errands")),
                                  {{RecordKey::Context, m_ids.value(QStringLiteral("Shops"))}}));
    note(QStringLiteral("Loose"),
         StoreFixture::createTask(QStringLiteral("Loose"), m_ids.value(QStringLiteral("Errands"))));
    // Each created record must have an ID; on failure, QVERIFY2 prints the name whose ID is empty.
    for (auto it = m_ids.cbegin(); it != m_ids.cend(); ++it)
        QVERIFY2(!it.value().isEmpty(), qPrintable(it.key()));
}

void TestTreePageSelection::cleanup()
{
    // The handlers were given the settings pointer, so they are released before the settings.
    m_contexts.reset();
    m_projects.reset();
    m_tasks.reset();
    m_settings.reset();
}

void TestTreePageSelection::wire(TreePageSelection &selection, bool contexts) const
{
    // Chooses the context tree when true and the project tree when false; node must be called with
    // the same flag.
    selection.setContexts(contexts);
    selection.setTaskHandler(m_tasks.get());
    selection.setProjectHandler(m_projects.get());
    selection.setContextHandler(m_contexts.get());
}

// The tree's record of the named node; "No context" is the context record
// without an ID; an empty name is the root.
QVariantMap TestTreePageSelection::node(bool contexts, const QString &name) const
{
    // The root is selected as an empty map, which the select test expects to give a null node.
    if (name.isEmpty())
        return {};
    if (name == QLatin1String("No context"))
        return {{RecordKey::Id, QString()}, {RecordKey::Name, name}};
    DatabaseHandler *store = StoreFixture::store();
    const QString id = m_ids.value(name);
    // Copies the stored record so the test owns it. An unknown ID gives an empty map, the same as
    // the root.
    const QVariantMap *record = contexts ? store->getContextById(id) : store->getProjectById(id);
    return record ? *record : QVariantMap();
}

QStringList TestTreePageSelection::names(QObject *model)
{
    QStringList names;
    // A null or non-SortModel list gives no names, as when the list has been let go.
    auto *list = qobject_cast<SortModel *>(model);
    if (!list)
        return names;
    // Refreshes the rows before they are read.
    list->update();
    for (int row = 0; row < list->rowCount(); ++row)
        names << list->getObjectByIndex(row).toMap().value(RecordKey::Name).toString();
    // Sorted so row order does not matter; the tests sort the expected rows the same way before
    // comparing.
    names.sort();
    return names;
}

void TestTreePageSelection::select_data()
{
    QTest::addColumn<bool>("contexts");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("projectId");
    QTest::addColumn<QString>("folderId");
    QTest::addColumn<QString>("contextId");
    QTest::addColumn<bool>("noContext");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("summary");

    // Summaries come from TreePageTexts, so the rows do not depend on its wording.
    const TreePageTexts texts;
    // Only the root's direct children are listed, plus One Step Actions. The summary counts
    // everything below: three folders (Home, Garden, Shelf) and two projects (Beds, Errands).
    QTest::newRow("the projects' root") << false << ""
                                        << ""
                                        << ""
                                        << "" << false
                                        << words("Errands Home Shelf") + QStringList{QStringLiteral("One Step Actions")}
                                        << texts.folderSummary(3, 2);
    // Home holds one folder (Garden) and, below it, one project (Beds).
    QTest::newRow("a folder of folders") << false << "Home"
                                         << ""
                                         << "Home"
                                         << "" << false << words("Garden") << texts.folderSummary(1, 1);
    QTest::newRow("a folder of projects") << false << "Garden"
                                          << ""
                                          << "Garden"
                                          << "" << false << words("Beds") << texts.folderSummary(0, 1);
    QTest::newRow("a project") << false << "Beds"
                               << "Beds"
                               << ""
                               << "" << false << words("Sow Water") << texts.taskSummary(2);
    QTest::newRow("the contexts' root") << true << ""
                                        << ""
                                        << ""
                                        << "" << false << words("Places") + QStringList{QStringLiteral("No context")}
                                        << texts.contextSummary(2, 0, false);
    QTest::newRow("a context of contexts") << true << "Places"
                                           << ""
                                           << ""
                                           << "Places" << false << words("Shops") << texts.contextSummary(1, 1, true);
    QTest::newRow("a context of tasks") << true << "Shops"
                                        << ""
                                        << ""
                                        << "Shops" << false << words("Call") << texts.contextSummary(0, 1, true);
    // "No context" has no ID, so no ID is expected, and it offers no summary.
    QTest::newRow("no context") << true << "No context"
                                << ""
                                << ""
                                << "" << true << words("Loose Sow Water") << QString();
}

void TestTreePageSelection::select()
{
    QFETCH(bool, contexts);
    QFETCH(QString, name);
    QFETCH(QString, projectId);
    QFETCH(QString, folderId);
    QFETCH(QString, contextId);
    QFETCH(bool, noContext);
    QFETCH(QStringList, rows);
    QFETCH(QString, summary);

    TreePageSelection selection(nullptr, m_settings.get());
    wire(selection, contexts);
    QSignalSpy selected(&selection, &TreePageSelection::selectionChanged);
    const QVariantMap record = node(contexts, name);
    selection.select(record);
    // One select tells one selectionChanged.
    QCOMPARE(selected.count(), 1);
    // Only the root, an empty record, leaves the node null.
    QCOMPARE(selection.node().isNull(), record.isEmpty());
    QCOMPARE(selection.node().toMap().value(RecordKey::Id).toString(), record.value(RecordKey::Id).toString());
    // Level is checked only for non-projects, because a project keeps the level of the node
    // selected before it (see projectKeepsTheLevel).
    if (projectId.isEmpty())
        QCOMPARE(selection.level(), record.value(RecordKey::Level).toInt());
    QCOMPARE(selection.projectId(), m_ids.value(projectId));
    QCOMPARE(selection.folderId(), m_ids.value(folderId));
    QCOMPARE(selection.contextId(), m_ids.value(contextId));
    QCOMPARE(selection.noContext(), noContext);
    rows.sort();
    QCOMPARE(names(selection.listModel()), rows);
    QCOMPARE(selection.summary(), summary);
    // The groups of "No context" are headed by the projects.
    QCOMPARE(selection.projects().isEmpty(), !noContext);
    qobject_cast<SortModel *>(selection.listModel())->requestDeletion();
}

void TestTreePageSelection::projectKeepsTheLevel()
{
    TreePageSelection selection(nullptr, m_settings.get());
    wire(selection, false);
    const QVariantMap garden = node(false, QStringLiteral("Garden"));
    // Garden must lie below the root; otherwise a level kept from it could not be told apart from
    // the root's 0.
    QVERIFY(garden.value(RecordKey::Level).toInt() > 0);
    selection.select(garden);
    selection.select(node(false, QStringLiteral("Beds")));
    QCOMPARE(selection.level(), garden.value(RecordKey::Level).toInt());
    // Selecting the root in between makes Errands keep the root's level, 0.
    selection.select(QVariant());
    selection.select(node(false, QStringLiteral("Errands")));
    QCOMPARE(selection.level(), 0);
    qobject_cast<SortModel *>(selection.listModel())->requestDeletion();
}

void TestTreePageSelection::replacedListIsFreed()
{
    TreePageSelection selection(nullptr, m_settings.get());
    wire(selection, false);
    // The spy is set up before the first select, so the lists of both selections are counted.
    QSignalSpy lists(&selection, &TreePageSelection::listModelChanged);
    selection.select(QVariant());
    QPointer<QObject> root = selection.listModel();
    QVERIFY(root);
    selection.select(node(false, QStringLiteral("Beds")));
    QCOMPARE(lists.count(), 2);
    QVERIFY(selection.listModel() != root);
    // QTRY_VERIFY polls while processing events, so the replaced list may be freed later rather
    // than at once.
    QTRY_VERIFY(root.isNull());
    // The last list is the page's to free.
    QPointer<QObject> last = selection.listModel();
    qobject_cast<SortModel *>(last.data())->requestDeletion();
    QTRY_VERIFY(last.isNull());
}

void TestTreePageSelection::listLetGoComesBack_data()
{
    // Reuses select's rows, but only contexts, name, rows and summary are fetched.
    select_data();
}

// GIVEN a node selected WHEN the list is let go THEN it is freed and none is
// made, not even for a node selected meanwhile; held again, the list of the
// node selected last is made, as a selection would make it, with no
// selection told and the recent projects untouched.
void TestTreePageSelection::listLetGoComesBack()
{
    QFETCH(bool, contexts);
    QFETCH(QString, name);
    QFETCH(QStringList, rows);
    QFETCH(QString, summary);

    TreePageSelection selection(nullptr, m_settings.get());
    wire(selection, contexts);
    const QString other = contexts ? QStringLiteral("Shops") : QStringLiteral("Beds");
    // A first node is selected so a list exists before it is let go.
    selection.select(node(contexts, other));
    QPointer<QObject> first = selection.listModel();
    QVERIFY(first);

    selection.setListHeld(false);
    QVERIFY(!selection.listModel());
    // Letting go both drops the model at once and frees the old list.
    QTRY_VERIFY(first.isNull());
    // While the list is let go, selecting another node makes no list.
    selection.select(node(contexts, name));
    QVERIFY(!selection.listModel());
    // Recent projects are read after the select made while let go, so the check after holding
    // again shows that making the list adds none.
    const QVariantList recent = m_settings->recentProjects();
    QSignalSpy selected(&selection, &TreePageSelection::selectionChanged);
    QSignalSpy lists(&selection, &TreePageSelection::listModelChanged);

    selection.setListHeld(true);
    QCOMPARE(lists.count(), 1);
    QCOMPARE(selected.count(), 0);
    QCOMPARE(m_settings->recentProjects(), recent);
    rows.sort();
    QCOMPARE(names(selection.listModel()), rows);
    QCOMPARE(selection.summary(), summary);
    // Holding again while already held makes no further list.
    selection.setListHeld(true);
    QCOMPARE(lists.count(), 1);
    qobject_cast<SortModel *>(selection.listModel())->requestDeletion();
}

void TestTreePageSelection::projectJoinsTheRecentOnes()
{
    TreePageSelection selection(nullptr, m_settings.get());
    wire(selection, false);
    selection.select(node(false, QStringLiteral("Garden")));
    // Selecting a folder leaves the recent projects empty.
    QVERIFY(m_settings->recentProjects().isEmpty());
    selection.select(node(false, QStringLiteral("Beds")));
    // Selecting Beds adds exactly one entry, carrying Beds' ID.
    QCOMPARE(m_settings->recentProjects().size(), 1);
    QCOMPARE(m_settings->recentProjects().at(0).toMap().value(RecordKey::Id).toString(),
             m_ids.value(QStringLiteral("Beds")));
    qobject_cast<SortModel *>(selection.listModel())->requestDeletion();
}

void TestTreePageSelection::refresh()
{
    TreePageSelection selection(nullptr, m_settings.get());
    wire(selection, true);
    selection.select(node(true, QStringLiteral("Shops")));
    // The spies are set up after the first select, so they count only what refresh tells.
    QSignalSpy nodes(&selection, &TreePageSelection::nodeChanged);
    QSignalSpy selected(&selection, &TreePageSelection::selectionChanged);
    QVariantMap stored = node(true, QStringLiteral("Shops"));
    // The new name is set only in this copy; the store keeps the old one.
    stored.insert(RecordKey::Name, QStringLiteral("Shops and markets"));
    // A record with another node's ID is refused, as is an empty record, and neither tells
    // nodeChanged.
    QVERIFY(!selection.refresh(node(true, QStringLiteral("Places"))));
    QVERIFY(!selection.refresh(QVariantMap()));
    QCOMPARE(nodes.count(), 0);
    // The same ID with a new name is taken, and nodeChanged is told once.
    QVERIFY(selection.refresh(stored));
    QCOMPARE(nodes.count(), 1);
    QCOMPARE(selection.node().toMap().value(RecordKey::Name).toString(), QStringLiteral("Shops and markets"));
    // Only the node's record is new: its list and IDs stay.
    QCOMPARE(selected.count(), 0);
    QCOMPARE(selection.contextId(), m_ids.value(QStringLiteral("Shops")));
    qobject_cast<SortModel *>(selection.listModel())->requestDeletion();
}

// Runs the tests under a core application, with no GUI.
QTEST_GUILESS_MAIN(TestTreePageSelection)
#include "tst_treepageselection.moc"
