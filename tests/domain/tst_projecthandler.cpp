/*
 * Tests the project handler against the program's shared store and against a store of its own.
 * StoreFixture renews the store before each test, and each test gets a fresh settings file whose
 * Settings the handler reads. Objects are built directly through the fixture or the
 * DatabaseHandler singleton, then read back through the handler's lists, counts, name chains and
 * models. The namespace helpers read the singleton store, not the handler, so they check what was
 * actually stored. Tests that change shared state, such as the built-in IDs or database triggers,
 * set it up themselves and rely on the next renewal or undo it at the end.
 */
#include "listmodel.h"
#include "modelhelpers.h"
#include "predefineddatahelper.h"
#include "projecthandler.h"
#include "settings.h"
#include "settingsfile.h"
#include "sortmodel.h"
#include "storefixture.h"
#include "testsupport.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Keeps the list's order and reads only the Name key of each entry; an entry that is not a map
// gives an empty name.
QStringList listNames(const QVariantList &list)
{
    QStringList names;
    for (const QVariant &entry : list)
        names << entry.toMap().value(RecordKey::Name).toString();
    return names;
}

// Makes the database refuse to store an object with the given name.
bool refuseName(const QString &table, const QString &name)
{
    // The query runs on the program's named connection, so the trigger lands in the same database
    // the handler writes to. The trigger is named after the table, so only one name can be refused
    // per table. A second call for the same table fails, because CREATE TRIGGER does not replace
    // an existing trigger. The result is whether exec succeeded, and RAISE(ABORT) makes each
    // matching insert fail.
    QSqlQuery query(QSqlDatabase::database(DatabaseHandler::ConnectionName));
    return query.exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE INSERT ON %1 WHEN NEW.name = '%2' "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                          .arg(table, name));
}

// Sorting makes the result independent of store order. Nested objects and tasks are mixed into one
// list, so a folder and a project with the same name would both appear.
QStringList namesUnder(const QString &parentId)
{
    QStringList names;
    for (const QVariantMap *record : DatabaseHandler::instance()->getNestedObjects(parentId))
        names << record->value(RecordKey::Name).toString();
    for (const QVariantMap *record : DatabaseHandler::instance()->getProjectTasks(parentId))
        names << record->value(RecordKey::Name).toString();
    names.sort();
    return names;
}

// Searches only nested projects and folders, never tasks, and returns the first match. Returns an
// empty string when nothing matches, which callers then pass on as a parent ID.
QString childNamed(const QString &parentId, const QString &name)
{
    for (const QVariantMap *record : DatabaseHandler::instance()->getNestedObjects(parentId)) {
        if (record->value(RecordKey::Name).toString() == name)
            return record->value(RecordKey::Id).toString();
    }
    return QString();
}

} // namespace

// QtTest calls init before every slot below, so each test starts from a renewed store and an empty
// settings file.
class TestProjectHandler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void lastCreatedIdAndSignals();
    void nestedCounts();
    void pickerLists();
    void namesChain();
    void cloneProject();
    void cloneFolder();
    void cloneIntoItselfCopiesTheContentOnce_data();
    void cloneIntoItselfCopiesTheContentOnce();
    void failedCopiesReturnFalse();
    void moveIntoOwnSubfolderIsRefused();
    void removeProject_data();
    void removeProject();
    void modelFactories();
    void builtInIdsFollowChanges();
    void ownStore();

private:
    // Renewed, not just reset, before each test by StoreFixture::renew.
    std::unique_ptr<StoreFixture> m_store;
    // The lists' manual order lives in a settings file of each test's own.
    std::unique_ptr<SettingsFile> m_settingsFile;
    // Handlers receive only the raw pointer, so this must outlive every handler a test creates.
    std::unique_ptr<Settings> m_settings;
};

void TestProjectHandler::initTestCase()
{
    // Redirects QStandardPaths to test locations so the user's real data and settings are never
    // touched.
    QStandardPaths::setTestModeEnabled(true);
}

void TestProjectHandler::init()
{
    // The store is renewed first so no handler from the previous test sees stale data.
    StoreFixture::renew(m_store);
    // The old Settings is destroyed before the file it was opened from is replaced on the next
    // line.
    m_settings.reset();
    m_settingsFile = std::make_unique<SettingsFile>();
    // A settings file that could not be created would make every later list-order check
    // meaningless, so the test stops here.
    QVERIFY(m_settingsFile->isValid());
    m_settings = m_settingsFile->open();
}

void TestProjectHandler::lastCreatedIdAndSignals()
{
    // No parent object is given; the handler works on the program's shared store and this test's
    // settings.
    ProjectHandler handler(nullptr, m_settings.get());
    QSignalSpy added(&handler, &ProjectHandler::projectAdded);
    QSignalSpy updated(&handler, &ProjectHandler::projectUpdated);
    // createFolder must emit projectAdded exactly once, with the stored record including its new
    // ID.
    QVERIFY(handler.createFolder({{RecordKey::Name, QStringLiteral("Home")}, {RecordKey::Folder, true}}));
    QCOMPARE(added.size(), 1);
    const QString id = added.first().first().toMap().value(RecordKey::Id).toString();
    QVERIFY(!id.isEmpty());
    // lastCreatedProjectId must agree with the ID carried by the signal.
    QCOMPARE(handler.lastCreatedProjectId(), id);
    QVERIFY(handler.getProjectById(id).toMap().value(RecordKey::Folder).toBool());
    // An unknown ID gives an empty map, not an error.
    QVERIFY(handler.getProjectById(QStringLiteral("missing")).toMap().isEmpty());

    // A successful update is announced once through projectUpdated.
    QVERIFY(handler.updateProject(
        {{RecordKey::Id, id}, {RecordKey::Name, QStringLiteral("House")}, {RecordKey::Folder, true}}));
    QCOMPARE(updated.size(), 1);
    // A name of spaces only counts as no name and is refused, as is a record with no Name key at
    // all.
    QVERIFY(!handler.createProject({{RecordKey::Name, QStringLiteral("   ")}}));
    QVERIFY(!handler.createProject({{RecordKey::Memo, QStringLiteral("no name")}}));
    // Neither refused creation emitted projectAdded, so the count is still the folder's one.
    QCOMPARE(added.size(), 1);
}

// Builds Folder > {One, Two, Inner > Three, Done > {Hidden, Hidden folder}} plus a top-level Top.
// Done is then completed.
void TestProjectHandler::nestedCounts()
{
    ProjectHandler handler(nullptr, m_settings.get());
    const QString folder = StoreFixture::createFolder(QStringLiteral("Folder"));
    StoreFixture::createProject(QStringLiteral("One"), folder);
    StoreFixture::createProject(QStringLiteral("Two"), folder);
    const QString inner = StoreFixture::createFolder(QStringLiteral("Inner"), folder);
    StoreFixture::createProject(QStringLiteral("Three"), inner);
    const QString done = StoreFixture::createFolder(QStringLiteral("Done"), folder);
    StoreFixture::createProject(QStringLiteral("Hidden"), done);
    StoreFixture::createFolder(QStringLiteral("Hidden folder"), done);
    QVERIFY(StoreFixture::updateProject(done, {{RecordKey::State, CompletedObjectState}}));
    StoreFixture::createFolder(QStringLiteral("Top"));

    // Three matches One, Two and Three. The count goes down through the active subfolder Inner,
    // but nothing under the completed Done is counted.
    QCOMPARE(handler.getNestedProjectCount(folder), 3);
    // Only Inner counts: Done is completed, and Hidden folder sits under it.
    QCOMPARE(handler.getNestedFolderCount(folder), 1);
    // From the root the active folders are Folder, Inner and Top.
    QCOMPARE(handler.getNestedFolderCount(QStringLiteral("")), 3);
    QCOMPARE(handler.getNestedProjectCount(QStringLiteral("")), 3);
    // An ID the store does not hold gives the same 3 as the empty root ID.
    QCOMPARE(handler.getNestedProjectCount(QStringLiteral("not held")), 3);
}

// Sets up Alpha inside Folder, Beta at the top, a completed project Finished and a completed
// folder Archive.
void TestProjectHandler::pickerLists()
{
    ProjectHandler handler(nullptr, m_settings.get());
    const QString folder = StoreFixture::createFolder(QStringLiteral("Folder"));
    StoreFixture::createProject(QStringLiteral("Alpha"), folder);
    StoreFixture::createProject(QStringLiteral("Beta"));
    const QString finished = StoreFixture::createProject(QStringLiteral("Finished"));
    QVERIFY(StoreFixture::updateProject(finished, {{RecordKey::State, CompletedObjectState}}));
    const QString archive = StoreFixture::createFolder(QStringLiteral("Archive"));
    QVERIFY(StoreFixture::updateProject(archive, {{RecordKey::State, CompletedObjectState}}));

    const QVariantList projects = handler.getProjectList();
    // Completed Finished is left out. Zelvo Box and One Step Actions come first, then the
    // top-level Beta, then Alpha from inside Folder.
    QCOMPARE(listNames(projects),
             QStringList({QStringLiteral("Zelvo Box"), QStringLiteral("One Step Actions"), QStringLiteral("Beta"),
                          QStringLiteral("Alpha")}));
    QCOMPARE(projects.at(0).toMap().value(RecordKey::Id).toString(), PredefinedDataHelper::instance()->zelvoBoxId());
    // The built-in entry carries two keys only, unlike the other entries.
    QCOMPARE(projects.at(0).toMap().size(), 2);
    // A nested project's chain joins folder and project with a colon and two spaces.
    QCOMPARE(projects.at(3).toMap().value(RecordKey::NamesChain).toString(), QString(QStringLiteral("Folder:  Alpha")));

    const QVariantList folders = handler.getFolderList();
    // Unlike the project list, the completed folder Archive is kept. It appears after the "No
    // folder" entry and before Folder.
    QCOMPARE(listNames(folders),
             QStringList({QStringLiteral("No folder"), QStringLiteral("Archive"), QStringLiteral("Folder")}));
    // "No folder" stands for the top level, so its ID is empty; like the built-in project entry it
    // has two keys.
    QCOMPARE(folders.at(0).toMap().value(RecordKey::Id).toString(), QString());
    QCOMPARE(folders.at(0).toMap().size(), 2);
}

void TestProjectHandler::namesChain()
{
    ProjectHandler handler(nullptr, m_settings.get());
    const QString folder = StoreFixture::createFolder(QStringLiteral("Office"));
    const QString project = StoreFixture::createProject(QStringLiteral("Calls"), folder);
    // The empty ID has no chain at all.
    QVERIFY(handler.getProjectNamesChain(QStringLiteral("")).isEmpty());
    // Each built-in project gives a one-element chain of its own name.
    QCOMPARE(handler.getProjectNamesChain(PredefinedDataHelper::instance()->zelvoBoxId()),
             QVariantList({QStringLiteral("Zelvo Box")}));
    QCOMPARE(handler.getProjectNamesChain(PredefinedDataHelper::instance()->oneStepActionsId()),
             QVariantList({QStringLiteral("One Step Actions")}));
    // The chain runs from the top-level folder down to the project itself.
    QCOMPARE(handler.getProjectNamesChain(project), QVariantList({QStringLiteral("Office"), QStringLiteral("Calls")}));
}

void TestProjectHandler::cloneProject()
{
    ProjectHandler handler(nullptr, m_settings.get());
    // The source has three tasks: Book stays active, Pack is completed and Cancelled is deleted.
    const QString source = StoreFixture::createProject(QStringLiteral("Trip"), QString(), false,
                                                       {{RecordKey::Memo, QStringLiteral("summer")}});
    StoreFixture::createTask(QStringLiteral("Book"), source);
    const QString packed = StoreFixture::createTask(QStringLiteral("Pack"), source);
    const QString dropped = StoreFixture::createTask(QStringLiteral("Cancelled"), source);
    QVariantMap task = *DatabaseHandler::instance()->getTaskById(packed);
    task.insert(RecordKey::State, CompletedObjectState);
    QVERIFY(DatabaseHandler::instance()->updateTask(task));
    task = *DatabaseHandler::instance()->getTaskById(dropped);
    task.insert(RecordKey::State, DeletedObjectState);
    QVERIFY(DatabaseHandler::instance()->updateTask(task));

    QVariantMap copied{{RecordKey::Name, QStringLiteral("Trip")},
                       {RecordKey::Memo, QStringLiteral("summer")},
                       {RecordKey::Parent, QString()}};
    // Without an ID the handler cannot find the source, so the clone fails.
    QVERIFY(!handler.cloneProject(copied));
    // A failed clone leaves lastCreatedProjectId unchanged, and here it reports the project the
    // fixture created.
    QCOMPARE(handler.lastCreatedProjectId(), source);

    copied.insert(RecordKey::Id, source);
    // With the ID present the clone succeeds, and lastCreatedProjectId moves to the new copy.
    QVERIFY(handler.cloneProject(copied));
    const QString copy = handler.lastCreatedProjectId();
    QVERIFY(copy != source);
    QCOMPARE(handler.getProjectById(copy).toMap().value(RecordKey::Memo).toString(), QString(QStringLiteral("summer")));
    const QList<QVariantMap *> tasks = DatabaseHandler::instance()->getProjectTasks(copy);
    // The deleted task is not copied, so three source tasks give two copies.
    QCOMPARE(tasks.size(), 2);
    for (const QVariantMap *copiedTask : tasks) {
        const bool wasPacked = copiedTask->value(RecordKey::Name).toString() == QStringLiteral("Pack");
        // The copied completed task keeps its state; the other copy stays in the default state.
        QCOMPARE(copiedTask->value(RecordKey::State).toInt(), wasPacked ? CompletedObjectState : DefaultObjectState);
    }
}

// Clones Home > {Rooms > Kitchen (task Paint), Garden (completed, task Mow completed)} into a
// separate top-level folder Target.
void TestProjectHandler::cloneFolder()
{
    ProjectHandler handler(nullptr, m_settings.get());
    const QString home = StoreFixture::createFolder(QStringLiteral("Home"));
    const QString rooms = StoreFixture::createFolder(QStringLiteral("Rooms"), home);
    const QString kitchen = StoreFixture::createProject(QStringLiteral("Kitchen"), rooms);
    StoreFixture::createTask(QStringLiteral("Paint"), kitchen);
    const QString garden = StoreFixture::createProject(QStringLiteral("Garden"), home);
    const QString mow = StoreFixture::createTask(QStringLiteral("Mow"), garden);
    QVariantMap task = *DatabaseHandler::instance()->getTaskById(mow);
    task.insert(RecordKey::State, CompletedObjectState);
    QVERIFY(DatabaseHandler::instance()->updateTask(task));
    QVERIFY(StoreFixture::updateProject(garden, {{RecordKey::State, CompletedObjectState}}));
    const QString target = StoreFixture::createFolder(QStringLiteral("Target"));

    // The record's Parent decides where the copy goes; the Id names the source folder.
    QVERIFY(handler.cloneFolder({{RecordKey::Id, home},
                                 {RecordKey::Name, QStringLiteral("Home")},
                                 {RecordKey::Folder, true},
                                 {RecordKey::Parent, target}}));
    // The copy keeps the source's name, so it is found by name under Target.
    const QString copy = childNamed(target, QStringLiteral("Home"));
    QVERIFY(!copy.isEmpty());
    // The folder structure is copied at every depth, including the task under Kitchen.
    QCOMPARE(namesUnder(copy), QStringList({QStringLiteral("Garden"), QStringLiteral("Rooms")}));
    QCOMPARE(namesUnder(childNamed(copy, QStringLiteral("Rooms"))), QStringList({QStringLiteral("Kitchen")}));
    QCOMPARE(namesUnder(childNamed(childNamed(copy, QStringLiteral("Rooms")), QStringLiteral("Kitchen"))),
             QStringList({QStringLiteral("Paint")}));
    // The completed project is active in the copy; its completed task stays completed.
    const QString gardenCopy = childNamed(copy, QStringLiteral("Garden"));
    // A completed project comes back active in the copy.
    QCOMPARE(handler.getProjectById(gardenCopy).toMap().value(RecordKey::State).toInt(), int(DefaultObjectState));
    const QList<QVariantMap *> tasks = DatabaseHandler::instance()->getProjectTasks(gardenCopy);
    QCOMPARE(tasks.size(), 1);
    QCOMPARE(tasks.first()->value(RecordKey::State).toInt(), int(CompletedObjectState));
    // The source is untouched.
    QCOMPARE(namesUnder(home), QStringList({QStringLiteral("Garden"), QStringLiteral("Rooms")}));
}

// Each row places the copy of Home inside Home's own subtree, at depths zero, one and two.
void TestProjectHandler::cloneIntoItselfCopiesTheContentOnce_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("into the folder itself") << "Home";
    QTest::newRow("into its subfolder") << "Rooms";
    QTest::newRow("into a subfolder two levels down") << "Attic";
}

// Copying a folder into itself or below must not copy the copy as it appears during the walk.
void TestProjectHandler::cloneIntoItselfCopiesTheContentOnce()
{
    QFETCH(QString, target);
    ProjectHandler handler(nullptr, m_settings.get());
    // Home > Rooms > Attic, Home > Rooms > Kitchen (task Paint), Home > Garden (task Mow)
    const QString home = StoreFixture::createFolder(QStringLiteral("Home"));
    const QString rooms = StoreFixture::createFolder(QStringLiteral("Rooms"), home);
    const QString attic = StoreFixture::createFolder(QStringLiteral("Attic"), rooms);
    StoreFixture::createTask(QStringLiteral("Paint"), StoreFixture::createProject(QStringLiteral("Kitchen"), rooms));
    StoreFixture::createTask(QStringLiteral("Mow"), StoreFixture::createProject(QStringLiteral("Garden"), home));
    const QHash<QString, QString> ids{{QStringLiteral("Home"), home},
                                      {QStringLiteral("Rooms"), rooms},
                                      {QStringLiteral("Attic"), attic}};
    // Maps the row's name to the ID created in this run.
    const QString parent = ids.value(target);
    // The totals are taken before cloning, so the growth can be measured as an exact count.
    const int projects = DatabaseHandler::instance()->getProjectsHash().size();
    const int tasks = DatabaseHandler::instance()->getTasksHash().size();

    QVERIFY(handler.cloneFolder({{RecordKey::Id, home},
                                 {RecordKey::Name, QStringLiteral("Home")},
                                 {RecordKey::Folder, true},
                                 {RecordKey::Parent, parent}}));

    // One copy of each of the five source objects and of each task, and no copy of a copy.
    QCOMPARE(DatabaseHandler::instance()->getProjectsHash().size(), projects + 5);
    // Two means Paint and Mow were each copied once.
    QCOMPARE(DatabaseHandler::instance()->getTasksHash().size(), tasks + 2);
    const QString copy = childNamed(parent, QStringLiteral("Home"));
    QVERIFY(!copy.isEmpty());
    // The copy is a new object even when placed inside the source.
    QVERIFY(copy != home);
    QCOMPARE(namesUnder(copy), QStringList({QStringLiteral("Garden"), QStringLiteral("Rooms")}));
    const QString roomsCopy = childNamed(copy, QStringLiteral("Rooms"));
    QCOMPARE(namesUnder(roomsCopy), QStringList({QStringLiteral("Attic"), QStringLiteral("Kitchen")}));
    QVERIFY(namesUnder(childNamed(roomsCopy, QStringLiteral("Attic"))).isEmpty());
    QCOMPARE(namesUnder(childNamed(roomsCopy, QStringLiteral("Kitchen"))), QStringList({QStringLiteral("Paint")}));
    QCOMPARE(namesUnder(childNamed(copy, QStringLiteral("Garden"))), QStringList({QStringLiteral("Mow")}));
    // The source keeps its content, with the copy added where it was placed.
    QStringList expected = QStringList{QStringLiteral("Attic"), QStringLiteral("Kitchen")};
    if (target == QStringLiteral("Rooms"))
        expected = QStringList{QStringLiteral("Attic"), QStringLiteral("Home"), QStringLiteral("Kitchen")};
    // Rooms gains the copy only when Rooms was the target; the Attic row leaves Rooms unchanged.
    QCOMPARE(namesUnder(rooms), expected);
    // Likewise Home shows the copy beside its own children only when Home itself was the target.
    QCOMPARE(namesUnder(home),
             target == QStringLiteral("Home")
                 ? QStringList({QStringLiteral("Garden"), QStringLiteral("Home"), QStringLiteral("Rooms")})
                 : QStringList({QStringLiteral("Garden"), QStringLiteral("Rooms")}));

    // Without a source Id, cloneFolder refuses.
    QVERIFY(!handler.cloneFolder({{RecordKey::Name, QStringLiteral("Home")}, {RecordKey::Folder, true}}));
}

// The triggers refuse any task or project named Poison, so one item in each copy fails to be
// stored.
void TestProjectHandler::failedCopiesReturnFalse()
{
    ProjectHandler handler(nullptr, m_settings.get());
    const QString project = StoreFixture::createProject(QStringLiteral("Errands"));
    StoreFixture::createTask(QStringLiteral("Poison"), project);
    StoreFixture::createTask(QStringLiteral("Fine"), project);
    const QString folder = StoreFixture::createFolder(QStringLiteral("Folder"));
    StoreFixture::createProject(QStringLiteral("Poison"), folder);
    StoreFixture::createProject(QStringLiteral("Healthy"), folder);
    QVERIFY(refuseName(QStringLiteral("task"), QStringLiteral("Poison")));
    QVERIFY(refuseName(QStringLiteral("project"), QStringLiteral("Poison")));

    // The rest is still copied, but the copy reports the failure.
    QVERIFY(!handler.cloneProject({{RecordKey::Id, project}, {RecordKey::Name, QStringLiteral("Errands copy")}}));
    // The project copy itself was created and reported as last created. Only the task Fine reached
    // it.
    const QList<QVariantMap *> tasks = DatabaseHandler::instance()->getProjectTasks(handler.lastCreatedProjectId());
    QCOMPARE(tasks.size(), 1);
    // In the folder copy the project Poison fails, so the whole folder clone reports failure.
    QVERIFY(!handler.cloneFolder(
        {{RecordKey::Id, folder}, {RecordKey::Name, QStringLiteral("Folder copy")}, {RecordKey::Folder, true}}));
    // Here the new project's own name is refused, so nothing can be created.
    QVERIFY(!handler.cloneProject({{RecordKey::Id, project}, {RecordKey::Name, QStringLiteral("Poison")}}));
}

// Home contains Rooms; Other is unrelated, so it is the one legal new parent.
void TestProjectHandler::moveIntoOwnSubfolderIsRefused()
{
    ProjectHandler handler(nullptr, m_settings.get());
    const QString home = StoreFixture::createFolder(QStringLiteral("Home"));
    const QString rooms = StoreFixture::createFolder(QStringLiteral("Rooms"), home);
    const QString other = StoreFixture::createFolder(QStringLiteral("Other"));
    const QVariantMap record{{RecordKey::Id, home},
                             {RecordKey::Name, QStringLiteral("Home")},
                             {RecordKey::Folder, true}};

    QVariantMap moved = record;
    // Both Home itself and its subfolder Rooms must be refused as new parents.
    for (const QString &parent : {home, rooms}) {
        moved.insert(RecordKey::Parent, parent);
        QVERIFY(!handler.updateProject(moved));
    }
    // The refused updates left Home at the top level.
    QCOMPARE(handler.getProjectById(home).toMap().value(RecordKey::Parent).toString(), QString());
    moved.insert(RecordKey::Parent, other);
    // A parent outside Home's subtree is accepted and stored.
    QVERIFY(handler.updateProject(moved));
    QCOMPARE(handler.getProjectById(home).toMap().value(RecordKey::Parent).toString(), other);
}

// The ints stand for object states, translated as each row's name describes.
void TestProjectHandler::removeProject_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("stored");
    QTest::newRow("active becomes removed") << 0 << 1;
    QTest::newRow("completed becomes completed and removed") << 2 << 3;
}

// Removal is written as a state change and announced through projectUpdated.
void TestProjectHandler::removeProject()
{
    QFETCH(int, state);
    QFETCH(int, stored);
    ProjectHandler handler(nullptr, m_settings.get());
    const QString id = StoreFixture::createProject(QStringLiteral("Old"));
    QSignalSpy updated(&handler, &ProjectHandler::projectUpdated);
    QVERIFY(handler.removeProject(
        {{RecordKey::Id, id}, {RecordKey::Name, QStringLiteral("Old")}, {RecordKey::State, state}}));
    // The last signal carries the state as stored, which depends on the state the project had
    // before.
    QCOMPARE(updated.last().first().toMap().value(RecordKey::State).toInt(), stored);
    // Once removed, the project is no longer returned by the handler.
    QVERIFY(handler.getProjectById(id).toMap().isEmpty());
}

// Sets up Inside under Folder, a top-level Outside and a completed top-level Done.
void TestProjectHandler::modelFactories()
{
    ProjectHandler handler(nullptr, m_settings.get());
    const QString folder = StoreFixture::createFolder(QStringLiteral("Folder"));
    StoreFixture::createProject(QStringLiteral("Inside"), folder);
    StoreFixture::createProject(QStringLiteral("Outside"));
    const QString done = StoreFixture::createProject(QStringLiteral("Done"));
    QVERIFY(StoreFixture::updateProject(done, {{RecordKey::State, CompletedObjectState}}));

    Handed roots(handler.getRootObjects());
    QVERIFY(roots.model);
    // The root model has a fixed model ID, while a nested model's ID is its parent's ID.
    QCOMPARE(roots.model->modelId(), QString(QStringLiteral("root_projects")));
    // Roots show the folder, then Outside, One Step Actions and, last, the completed Done. Zelvo
    // Box is not among the roots.
    QCOMPARE(shownNames(*roots.model),
             QStringList({QStringLiteral("Folder"), QStringLiteral("Outside"), QStringLiteral("One Step Actions"),
                          QStringLiteral("Done")}));

    Handed nested(handler.getNestedObjects(folder));
    QCOMPARE(nested.model->modelId(), folder);
    QCOMPARE(shownNames(*nested.model), QStringList({QStringLiteral("Inside")}));

    Handed tree(handler.getProjectTreeModel());
    Handed withInbox(handler.getProjectTreeModelWithZelvoBox());
    // QAbstractItemModelTester checks the model's structural consistency while it lives, reporting
    // through QtTest.
    QAbstractItemModelTester tester(withInbox.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The variant with Zelvo Box has exactly one more source row than the plain tree.
    QCOMPARE(withInbox.model->sourceModel()->rowCount(), tree.model->sourceModel()->rowCount() + 1);
    // The two built-ins sit at the end of the shown rows, Zelvo Box first.
    QCOMPARE(shownNames(*withInbox.model).mid(withInbox.model->rowCount() - 2),
             QStringList({QStringLiteral("Zelvo Box"), QStringLiteral("One Step Actions")}));
    // The handler is the model's QObject parent.
    QCOMPARE(withInbox.model->parent(), &handler);

    Handed folders(handler.getFolderTreeModel(QStringLiteral("do_not_filter")));
    // The folder tree, built with the do_not_filter argument, ends with the "No folder" entry.
    QCOMPARE(shownNames(*folders.model), QStringList({QStringLiteral("Folder"), QStringLiteral("No folder")}));

    Handed projects(handler.getAllProjectsSearchModel());
    // The search model lists active projects including both built-ins; the completed Done is
    // absent.
    QCOMPARE(shownNames(*projects.model),
             QStringList({QStringLiteral("Inside"), QStringLiteral("Outside"), QStringLiteral("One Step Actions"),
                          QStringLiteral("Zelvo Box")}));
    Handed allFolders(handler.getAllFoldersSearchModel());
    QCOMPARE(shownNames(*allFolders.model), QStringList({QStringLiteral("Folder"), QStringLiteral("No folder")}));
}

// PredefinedDataHelper is a singleton, so the changed IDs affect every later test until they are
// unset.
void TestProjectHandler::builtInIdsFollowChanges()
{
    ProjectHandler handler(nullptr, m_settings.get());
    PredefinedDataHelper *builtIn = PredefinedDataHelper::instance();
    builtIn->setZelvoBoxId(QStringLiteral("new-inbox"));
    builtIn->setOneStepActionsId(QStringLiteral("new-osa"));

    // Models built after the change must use the new IDs; Zelvo Box is the last row of the tree.
    Handed tree(handler.getProjectTreeModelWithZelvoBox());
    QCOMPARE(tree.model->getIndexByObjectId(QStringLiteral("new-inbox")), tree.model->rowCount() - 1);
    Handed projects(handler.getAllProjectsSearchModel());
    QVERIFY(projects.model->getIndexByObjectId(QStringLiteral("new-inbox")) >= 0);
    QVERIFY(projects.model->getIndexByObjectId(QStringLiteral("new-osa")) >= 0);
    // In the project list, index 1 is One Step Actions, now with its new ID.
    QCOMPARE(handler.getProjectList().at(1).toMap().value(RecordKey::Id).toString(),
             QString(QStringLiteral("new-osa")));

    // Restores the built-in IDs for the tests that follow.
    builtIn->unsetZelvoBoxId();
    builtIn->unsetOneStepActionsId();
}

// A handler given a store of its own reads, writes, copies and lists there
// alone, and its lists follow that store's reloads.
void TestProjectHandler::ownStore()
{
    // This project is made in the program's store to prove the handler never sees it.
    const QString programsProject = StoreFixture::createProject(QStringLiteral("The program's"));
    QVERIFY(!programsProject.isEmpty());
    QTemporaryDir dir;
    // The own store is a fresh copy of the template database in a temporary directory.
    const QString path = TestSupport::copyTemplateDatabase(dir.path());
    QVERIFY(!path.isEmpty());
    // Gets its own connection name so it does not clash with the program's connection.
    DatabaseHandler own(QStringLiteral("own_store"));
    QVERIFY(own.connectDatabase(path));

    // The third argument makes every read and write of this handler go to the own store.
    ProjectHandler handler(nullptr, m_settings.get(), &own);
    QSignalSpy added(&handler, &ProjectHandler::projectAdded);
    QVERIFY(handler.createFolder({{RecordKey::Name, QStringLiteral("Home")}, {RecordKey::Folder, true}}));
    const QString folder = handler.lastCreatedProjectId();
    QVERIFY(handler.createProject({{RecordKey::Name, QStringLiteral("Garden")}, {RecordKey::Parent, folder}}));
    const QString project = handler.lastCreatedProjectId();
    QCOMPARE(added.size(), 2);
    QVERIFY(own.getProjectById(project));
    // The objects exist only in the own store, and the program's store still holds just its one
    // project.
    QVERIFY(!DatabaseHandler::instance()->getProjectById(project));
    QCOMPARE(DatabaseHandler::instance()->getProjectsHash().keys(), QStringList{programsProject});
    QVERIFY(!own.getProjectById(programsProject));

    QCOMPARE(handler.getNestedProjectCount(folder), 1);
    QCOMPARE(handler.getProjectNamesChain(project), (QVariantList{QStringLiteral("Home"), QStringLiteral("Garden")}));
    QCOMPARE(listNames(handler.getFolderList()), (QStringList{QStringLiteral("No folder"), QStringLiteral("Home")}));
    // Moving Home under its own project Garden is refused here too.
    QVERIFY(!handler.updateProject({{RecordKey::Id, folder},
                                    {RecordKey::Name, QStringLiteral("Home")},
                                    {RecordKey::Folder, true},
                                    {RecordKey::Parent, project}}));
    // Cloning through this handler copies within the own store, so Home now holds two projects.
    QVERIFY(handler.cloneProject(handler.getProjectById(project).toMap()));
    QCOMPARE(handler.getNestedProjectCount(folder), 2);

    Handed roots(handler.getRootObjects());
    Handed tree(handler.getProjectTreeModel());
    Handed search(handler.getAllProjectsSearchModel());
    // Roots come from the own store: Home and its built-in One Step Actions, with nothing of the
    // program's store.
    QCOMPARE(shownNames(roots.model), (QStringList{QStringLiteral("Home"), QStringLiteral("One Step Actions")}));
    QVERIFY(shownNames(tree.model).contains(QStringLiteral("Home")));
    QVERIFY(!shownNames(tree.model).contains(QStringLiteral("The program's")));
    // Both the original Garden and its copy appear in the search.
    QCOMPARE(shownNames(search.model).count(QStringLiteral("Garden")), 2);

    // The old records are freed once the reload is announced: the rows must have moved.
    QSignalSpy updated(qobject_cast<ListModel *>(roots.model->sourceModel()), &ListModel::updated);
    own.reloadDatabase();
    // One updated signal shows the source list rebuilt exactly once on reload.
    QCOMPARE(updated.size(), 1);
    QCOMPARE(shownNames(roots.model), (QStringList{QStringLiteral("Home"), QStringLiteral("One Step Actions")}));
    QVERIFY(shownNames(tree.model).contains(QStringLiteral("Home")));
    // Closes the own connection before the temporary directory holding its file is deleted.
    own.disconnectDatabase();
}

QTEST_GUILESS_MAIN(TestProjectHandler)
#include "tst_projecthandler.moc"
