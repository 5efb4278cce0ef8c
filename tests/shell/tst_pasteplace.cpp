/*
 * Tests PastePlace, which writes a copy of a clipboard object into the place a page shows. Each
 * test gets a store freshly renewed by StoreFixture, plus task, project and context handlers built
 * on it. init() fills the store with named records and keeps their ids in m_ids, and stored()
 * reads a record back by name. pasted() puts the record on a Clipboard, catches the first record
 * the store announces as added, and returns it with the paste outcome. The tests then compare that
 * copy with its source: same name, new id, the place's id under the parent or context key, and
 * unchanged start, due and memo.
 */
#include "pasteplace.h"

#include "../domain/storefixture.h"
#include "clipboard.h"
#include "contexthandler.h"
#include "projecthandler.h"
#include "settingsfile.h"
#include "taskhandler.h"

#include <QtTest>

// GIVEN a project Beds with the task Call and a dated task Plant, the folders
// Shelf and Garden (with a subfolder), and the contexts Places > Market,
// WHEN one of them is copied as the rows copy it and pasted into a page's
// place, THEN the place writes a copy where it belongs or says what it takes.
class TestPastePlace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void paste_data();
    void paste();
    void dayTakesTheDueTime();
    void nothingCopied();

private:
    // Returns the store's record for the id noted under the name, or an empty map.
    QVariantMap stored(const QString &name) const;
    // Pastes the named record into place, stores the outcome map in outcome and returns the first
    // record the store added.
    QVariantMap pasted(PastePlace &place, const QString &name, QVariantMap *outcome);

    // Recreated per test in init; cleanup resets the handlers before the settings they were given.
    std::unique_ptr<StoreFixture> m_fixture;
    SettingsFile m_settingsFile;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<TaskHandler> m_tasks;
    std::unique_ptr<ProjectHandler> m_projects;
    std::unique_ptr<ContextHandler> m_contexts;
    // Names from init mapped to record ids. A missing name, such as "" for the root, yields an
    // empty id.
    QHash<QString, QString> m_ids;
};

void TestPastePlace::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // The settings file must be usable before init opens settings from it.
    QVERIFY(m_settingsFile.isValid());
}

void TestPastePlace::init()
{
    // A fresh store for each test, so copies written by one row do not show in the next.
    StoreFixture::renew(m_fixture);
    m_settings = m_settingsFile.open();
    DatabaseHandler *store = StoreFixture::store();
    // Each handler gets no parent, the test's settings and the shared store; PastePlace writes
    // through them.
    m_tasks = std::make_unique<TaskHandler>(nullptr, m_settings.get(), store);
    m_projects = std::make_unique<ProjectHandler>(nullptr, m_settings.get(), store);
    m_contexts = std::make_unique<ContextHandler>(nullptr, m_settings.get(), store);
    m_ids.clear();
    const auto note = [this](const QString &name, const QString &id) { m_ids.insert(name, id); };
    note(QStringLiteral("Beds"), StoreFixture::createProject(QStringLiteral("Beds")));
    note(QStringLiteral("Shelf"), StoreFixture::createFolder(QStringLiteral("Shelf")));
    note(QStringLiteral("Garden"), StoreFixture::createFolder(QStringLiteral("Garden")));
    // Tools sits under Garden and Market under Places, giving the nested folders and contexts the
    // rows paste.
    note(QStringLiteral("Tools"),
         StoreFixture::createFolder(QStringLiteral("Tools"), m_ids.value(QStringLiteral("Garden"))));
    note(QStringLiteral("Places"), StoreFixture::createContext(QStringLiteral("Places")));
    note(QStringLiteral("Market"),
         StoreFixture::createContext(QStringLiteral("Market"), m_ids.value(QStringLiteral("Places"))));
    note(QStringLiteral("Call"), StoreFixture::createTask(QStringLiteral("Call"), m_ids.value(QStringLiteral("Beds"))));
    // Plant has a start, a due one day later and the Market context, so the rows can check that
    // dates and context are handled.
    const QDateTime start(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC);
    note(QStringLiteral("Plant"),
         StoreFixture::createTask(QStringLiteral("Plant"), m_ids.value(QStringLiteral("Beds")),
                                  {{RecordKey::Start, start},
                                   {RecordKey::Due, start.addDays(1)},
                                   {RecordKey::Context, m_ids.value(QStringLiteral("Market"))}}));
    // Fails setup and names any record whose creation returned an empty id.
    for (auto it = m_ids.cbegin(); it != m_ids.cend(); ++it)
        QVERIFY2(!it.value().isEmpty(), qPrintable(it.key()));
}

void TestPastePlace::cleanup()
{
    // Handlers are reset before the settings they point to.
    m_contexts.reset();
    m_projects.reset();
    m_tasks.reset();
    m_settings.reset();
}

QVariantMap TestPastePlace::stored(const QString &name) const
{
    DatabaseHandler *store = StoreFixture::store();
    const QString id = m_ids.value(name);
    // The id may belong to any of these kinds, so each getter is tried in turn. A null result or
    // one without an id means that kind does not hold it.
    for (const QVariantMap *record : {store->getTaskById(id), store->getProjectById(id), store->getContextById(id)}) {
        if (record && !record->value(RecordKey::Id).toString().isEmpty())
            return *record;
    }
    return {};
}

// The first record the store added while the named object was pasted.
QVariantMap TestPastePlace::pasted(PastePlace &place, const QString &name, QVariantMap *outcome)
{
    Clipboard clipboard;
    clipboard.setObject(stored(name));
    QVariantMap added;
    // The three connections below use this object as their context, so they end when it is
    // destroyed on return and do not catch later pastes.
    QObject context;
    // Keeps only the first added record, so further additions in the same paste do not replace the
    // copy.
    const auto take = [&added](const QVariantMap &record) {
        if (added.isEmpty())
            added = record;
    };
    DatabaseHandler *store = StoreFixture::store();
    connect(store, &DatabaseHandler::taskAdded, &context, take);
    connect(store, &DatabaseHandler::projectAdded, &context, take);
    connect(store, &DatabaseHandler::contextAdded, &context, take);
    // Handlers are set on every call, so a place built by a test needs nothing else before
    // pasting.
    place.setHandlers(m_tasks.get(), m_projects.get(), m_contexts.get());
    *outcome = place.paste(clipboard.object());
    return added;
}

void TestPastePlace::paste_data()
{
    // kind is a PastePlace::Kind stored as int, and parent is a name from init, where "" means the
    // root or no context. noContext selects the "No context" list, and refusal is the expected
    // message, "" when the copy should be written.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<bool>("noContext");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("refusal");
    // The key of the copy that names its place (PARENT or CONTEXT).
    QTest::addColumn<QString>("placeKey");

    const QString tasksOnly = QStringLiteral("One can paste only tasks into this list.");
    const QString foldersOnly = QStringLiteral("One can paste only folders or projects into this list.");
    const QString tasksOrContexts = QStringLiteral("One can paste only tasks or contexts into this list.");
    const QString parent = RecordKey::Parent;
    const QString context = RecordKey::Context;
    const int project = PastePlace::ProjectPlace;
    const int folder = PastePlace::FolderPlace;
    const int contexts = PastePlace::ContextPlace;

    QTest::newRow("a task into a project") << project << "Beds" << false << "Call"
                                           << "" << parent;
    QTest::newRow("a dated task into a project keeps its dates") << project << "Beds" << false << "Plant"
                                                                 << "" << parent;
    // A refused row has an empty placeKey, because no copy is compared.
    QTest::newRow("a folder into a project") << project << "Beds" << false << "Shelf" << tasksOnly << "";
    QTest::newRow("a project into a folder") << folder << "Shelf" << false << "Beds"
                                             << "" << parent;
    QTest::newRow("a folder with its subfolder into the root") << folder << "" << false << "Garden"
                                                               << "" << parent;
    QTest::newRow("a task into a folder") << folder << "Shelf" << false << "Call" << foldersOnly << "";
    QTest::newRow("a task into a context") << contexts << "Places" << false << "Plant"
                                           << "" << context;
    // With noContext and an empty parent, the copy's context must come out empty, moving the task
    // out of Market.
    QTest::newRow("a task into \"No context\"") << contexts << "" << true << "Plant"
                                                << "" << context;
    QTest::newRow("a task at the contexts' root") << contexts << "" << false << "Call" << tasksOrContexts << "";
    // Pasting Places under Market, so the copy's parent must become Market's id.
    QTest::newRow("a context under a context") << contexts << "Market" << false << "Places"
                                               << "" << parent;
    QTest::newRow("a context at the root") << contexts << "" << false << "Market"
                                           << "" << parent;
    QTest::newRow("a project into a context") << contexts << "Market" << false << "Beds" << tasksOrContexts << "";
}

void TestPastePlace::paste()
{
    QFETCH(int, kind);
    QFETCH(QString, parent);
    QFETCH(bool, noContext);
    QFETCH(QString, copied);
    QFETCH(QString, refusal);
    QFETCH(QString, placeKey);

    PastePlace place;
    // The int column is cast back to the enum it came from.
    place.setKind(static_cast<PastePlace::Kind>(kind));
    place.setParentId(m_ids.value(parent));
    place.setNoContext(noContext);
    QVariantMap outcome;
    const QVariantMap copy = pasted(place, copied, &outcome);

    QCOMPARE(outcome.value(QStringLiteral("refused")).toString(), refusal);
    QCOMPARE(outcome.value(QStringLiteral("written")).toBool(), refusal.isEmpty());
    // failed stays false in every row; a refusal is reported through refused and written instead.
    QCOMPARE(outcome.value(QStringLiteral("failed")).toBool(), false);
    if (!refusal.isEmpty()) {
        // A refused paste adds no record.
        QVERIFY(copy.isEmpty());
        return;
    }
    const QVariantMap source = stored(copied);
    QCOMPARE(copy.value(RecordKey::Name), source.value(RecordKey::Name));
    // The copy must be a new record, not the source.
    QVERIFY(copy.value(RecordKey::Id).toString() != source.value(RecordKey::Id).toString());
    // m_ids.value("") is empty, so rows pasting at the root or into "No context" expect an empty
    // place key.
    QCOMPARE(copy.value(placeKey).toString(), m_ids.value(parent));
    // Start, due and memo pass over unchanged; records without them compare empty on both sides.
    for (const QString &key : {RecordKey::Start, RecordKey::Due, RecordKey::Memo})
        QCOMPARE(copy.value(key), source.value(key));
}

// The daily plan takes a task due on its day at the default due time, with no start.
void TestPastePlace::dayTakesTheDueTime()
{
    PastePlace place;
    place.setKind(PastePlace::DayPlace);
    place.setDay(QDateTime(QDate(2026, 5, 20), QTime(0, 0)));
    // The due time is "hours:minutes" text, so with the day set here the copy is due at 9:15 UTC
    // that day, as compared below.
    place.setDueTime(QStringLiteral("9:15"));
    QVariantMap outcome;
    const QVariantMap copy = pasted(place, QStringLiteral("Plant"), &outcome);
    QCOMPARE(outcome.value(QStringLiteral("written")).toBool(), true);
    QCOMPARE(copy.value(RecordKey::Due).toDateTime(), QDateTime(QDate(2026, 5, 20), QTime(9, 15), Qt::UTC));
    // Plant's start is not carried onto the day's copy.
    QVERIFY(!copy.value(RecordKey::Start).toDateTime().isValid());
    // The copy stays in Plant's project.
    QCOMPARE(copy.value(RecordKey::Parent).toString(), m_ids.value(QStringLiteral("Beds")));

    // A context pasted into the daily plan gets the tasks-only refusal.
    pasted(place, QStringLiteral("Market"), &outcome);
    QCOMPARE(outcome.value(QStringLiteral("refused")).toString(),
             QStringLiteral("One can paste only tasks into this list."));
}

// With nothing copied nothing is written and nothing said.
void TestPastePlace::nothingCopied()
{
    PastePlace place;
    place.setHandlers(m_tasks.get(), m_projects.get(), m_contexts.get());
    // A default Clipboard holds no object.
    const QVariantMap outcome = place.paste(Clipboard().object());
    QCOMPARE(outcome.value(QStringLiteral("written")).toBool(), false);
    QCOMPARE(outcome.value(QStringLiteral("failed")).toBool(), false);
    QCOMPARE(outcome.value(QStringLiteral("refused")).toString(), QString());
}

// Creates a QCoreApplication, so these tests run without a GUI application.
QTEST_GUILESS_MAIN(TestPastePlace)
#include "tst_pasteplace.moc"
