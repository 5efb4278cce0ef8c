/*
 * Checks that a record has one set of keys and value types whichever path produced it. Each test
 * gets its own copy of the template database, writes rows straight into it through StoredRows,
 * then connects the singleton store. The first signature, taken from the loaded row, is the
 * reference. Each later way is compared against it: the handler's copy, a list model row, creation
 * and update signals, the cache after a refresh or reload. The handlers are created per test and
 * destroyed in cleanup before the store disconnects.
 */
#include "contexthandler.h"
#include "databasehandler.h"
#include "listmodel.h"
#include "objectrecord.h"
#include "predefineddatahelper.h"
#include "projecthandler.h"
#include "settingsfile.h"
#include "sortmodel.h"
#include "storedrows.h"
#include "taskhandler.h"
#include "testsupport.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// A record reaches the screens in one form whatever made it: loaded from the
// file (rows as an earlier run or a synchronisation left them), created,
// updated, refreshed after a synchronisation, or handed back by a handler.
// Every way gives the same keys with the same value types, so a screen that
// reads FOLDER or a date never meets a number or a text in its place.
class TestRecordForm : public QObject
{
    Q_OBJECT

private:
    // "KEY type" for every key, in key order.
    static QStringList signature(const QVariantMap &record)
    {
        // QVariantMap iterates in key order, so equal maps give equal lists. For example, a key
        // holding a QString gives "<key> QString", and a key with an invalid QVariant gives "<key>
        // invalid".
        QStringList result;
        for (auto it = record.cbegin(); it != record.cend(); ++it)
            result.append(it.key() + QLatin1Char(' ') + QLatin1String(it->isValid() ? it->typeName() : "invalid"));
        return result;
    }

    static QDateTime utc(int year, int month, int day, int hour)
    {
        // The dates are built in UTC so every row means the same instant, whatever the machine's
        // time zone.
        return QDateTime(QDate(year, month, day), QTime(hour, 0), Qt::UTC);
    }

    DatabaseHandler *store() const { return DatabaseHandler::instance(); }

    // The handler's copy of the object, told by its kind.
    QVariantMap handedBack(const QString &kind, const QString &id) const
    {
        // Any kind other than context, folder or project is treated as a task.
        if (kind == QLatin1String("context"))
            return m_contexts->getContextById(id).toMap();
        if (kind == QLatin1String("folder") || kind == QLatin1String("project"))
            return m_projects->getProjectById(id).toMap();
        return m_tasks->getTaskById(id).toMap();
    }

    QVariantMap cached(const QString &kind, const QString &id) const
    {
        // Reads the singleton store's cache directly, bypassing the handlers; folders and projects
        // share one lookup.
        const QVariantMap *record = kind == QLatin1String("context") ? store()->getContextById(id)
            : kind == QLatin1String("task")                          ? store()->getTaskById(id)
                                                                     : store()->getProjectById(id);
        // A missing record gives an empty map, which compareForms then reports as a failure.
        return record ? *record : QVariantMap();
    }

    QString write(StoredRows &rows, const QString &kind, const QVariantMap &record) const
    {
        // Folder and project use separate writers, while a task needs its Parent already set in
        // the record.
        if (kind == QLatin1String("context"))
            return rows.addContext(record);
        if (kind == QLatin1String("folder"))
            return rows.addFolder(record);
        if (kind == QLatin1String("project"))
            return rows.addProject(record);
        return rows.addTask(record);
    }

    // Created through the handler as the screens call it: a date from a
    // screen arrives in local time, a flag as a bool. Answers the signal's record.
    QVariantMap create(const QString &kind, QVariantMap record, QString *id)
    {
        // Converting keeps the same instant but changes the time spec, as a screen would hand it
        // over.
        for (const QString &key : {RecordKey::Start, RecordKey::Due}) {
            if (record.contains(key))
                record.insert(key, record.value(key).toDateTime().toLocalTime());
        }
        QVariantMap signalled;
        // Connections are tied to the local context object, so they vanish when it is destroyed on
        // return. The added signals are emitted in this thread, so signalled is already filled
        // when the create call returns.
        const auto keep = [&signalled](const QVariantMap &written) { signalled = written; };
        QObject context;
        connect(store(), &DatabaseHandler::taskAdded, &context, keep);
        connect(store(), &DatabaseHandler::projectAdded, &context, keep);
        connect(store(), &DatabaseHandler::contextAdded, &context, keep);
        bool written = false;
        if (kind == QLatin1String("context"))
            written = m_contexts->createContext(record);
        else if (kind == QLatin1String("folder"))
            written = m_projects->createFolder(record);
        else if (kind == QLatin1String("project"))
            written = m_projects->createProject(record);
        else
            written = m_tasks->createTask(record);
        // On failure the caller's id is left unchanged.
        if (!written)
            return {};
        *id = signalled.value(RecordKey::Id).toString();
        return signalled;
    }

    QVariantMap update(const QString &kind, const QString &id)
    {
        // Starts from the handler's copy so the written record is in screen form, changing only
        // the name.
        QVariantMap record = handedBack(kind, id);
        record.insert(RecordKey::Name, QStringLiteral("renamed"));
        QVariantMap signalled;
        const auto keep = [&signalled](const QVariantMap &written) { signalled = written; };
        QObject context;
        connect(store(), &DatabaseHandler::taskUpdated, &context, keep);
        connect(store(), &DatabaseHandler::projectUpdated, &context, keep);
        connect(store(), &DatabaseHandler::contextUpdated, &context, keep);
        // Folders fall through to updateProject.
        const bool written = kind == QLatin1String("context") ? m_contexts->updateContext(record)
            : kind == QLatin1String("task")                   ? m_tasks->updateTask(record)
                                                              : m_projects->updateProject(record);
        return written ? signalled : QVariantMap();
    }

    // As the synchronisation leaves a changed row: written through another
    // connection, then the store's cache refreshed by ID.
    void refresh(const QString &kind, const QString &id)
    {
        // Folders and projects live in the same table.
        const QString table = kind == QLatin1String("context") ? QStringLiteral("context")
            : kind == QLatin1String("task")                    ? QStringLiteral("task")
                                                               : QStringLiteral("project");
        StoredRows rows(m_path);
        // The row is marked synced and not local, and its memo is set to NULL, as a server row
        // could be.
        QVERIFY(rows.execute(QStringLiteral("UPDATE %1 SET name = 'from the server', memo = NULL, synced = 1, "
                                            "local = 0 WHERE id = ?")
                                 .arg(table),
                             {id}));
        // Only the changed ID is refreshed in the cache, not the whole store.
        if (table == QLatin1String("context"))
            store()->updateContextsCache({id});
        else if (table == QLatin1String("task"))
            store()->updateTasksCache({id});
        else
            store()->updateProjectsCache({id});
    }

    void compareForms(const QStringList &expected, const QVariantMap &record, const char *way)
    {
        QVERIFY2(!record.isEmpty(), way);
        const QStringList actual = signature(record);
        // Prints both signatures before failing, so the differing key or type is visible in the
        // log.
        if (actual != expected) {
            qWarning() << way << "expected" << expected << "\n      actual" << actual;
            QFAIL(way);
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // In test mode this is a test directory, created here so code writing there finds it.
        QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    }

    void init()
    {
        // Each test gets a new temporary directory and a fresh copy of the template database.
        m_dir = std::make_unique<QTemporaryDir>();
        m_path = TestSupport::copyTemplateDatabase(m_dir->path());
        QVERIFY(!m_path.isEmpty());
        m_settingsFile = std::make_unique<SettingsFile>();
        m_settings = m_settingsFile->open();
        // The handlers are created after the settings so they can be given them; the store is
        // connected later, by each test.
        m_tasks = std::make_unique<TaskHandler>(nullptr, m_settings.get());
        m_projects = std::make_unique<ProjectHandler>(nullptr, m_settings.get());
        m_contexts = std::make_unique<ContextHandler>(nullptr, m_settings.get());
    }

    void cleanup()
    {
        // Handlers go before the store disconnects, and settings before its file. The temporary
        // directory holding the database goes last.
        m_contexts.reset();
        m_projects.reset();
        m_tasks.reset();
        store()->disconnectDatabase();
        m_settings.reset();
        m_settingsFile.reset();
        m_dir.reset();
    }

    void everyWayGivesOneForm_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariantMap>("record");
        // Chooses whether the row is written as this program or as a synchronisation would leave
        // it.
        QTest::addColumn<bool>("synchronised");

        const QVariantMap noDates{{RecordKey::Name, QStringLiteral("Plain")}};
        QTest::newRow("context") << "context" << noDates << false;
        QTest::newRow("context from a synchronisation") << "context" << noDates << true;
        QTest::newRow("folder") << "folder" << noDates << false;
        QTest::newRow("folder from a synchronisation") << "folder" << noDates << true;
        QTest::newRow("project without dates") << "project" << noDates << false;
        // Both dates are given, so the Due check after loading also applies.
        QTest::newRow("dated project") << "project"
                                       << QVariantMap{{RecordKey::Name, QStringLiteral("Dated")},
                                                      {RecordKey::Start, utc(2026, 3, 1, 8)},
                                                      {RecordKey::Due, utc(2026, 3, 20, 18)}}
                                       << false;
        QTest::newRow("task without dates")
            << "task" << QVariantMap{{RecordKey::Name, QStringLiteral("Plain")}, {RecordKey::Period, QString()}}
            << false;
        QTest::newRow("dated task") << "task"
                                    << QVariantMap{{RecordKey::Name, QStringLiteral("Dated")},
                                                   {RecordKey::Memo, QStringLiteral("memo")},
                                                   {RecordKey::Period, QString()},
                                                   {RecordKey::Start, utc(2026, 3, 1, 8)},
                                                   {RecordKey::Due, utc(2026, 3, 2, 18)}}
                                    << false;
        // A repeating task from a synchronisation carries a period text and a due date.
        QTest::newRow("repeating task from a synchronisation")
            << "task"
            << QVariantMap{{RecordKey::Name, QStringLiteral("Weekly")},
                           {RecordKey::Period, QStringLiteral("w;1;1,3")},
                           {RecordKey::Due, utc(2026, 3, 2, 9)}}
            << true;
        // A completed state must survive loading as the same int.
        QTest::newRow("completed task") << "task"
                                        << QVariantMap{{RecordKey::Name, QStringLiteral("Done")},
                                                       {RecordKey::Period, QString()},
                                                       {RecordKey::State, CompletedObjectState},
                                                       {RecordKey::Due, utc(2026, 2, 2, 9)}}
                                        << false;
    }

    void everyWayGivesOneForm()
    {
        QFETCH(QString, kind);
        QFETCH(QVariantMap, record);
        QFETCH(bool, synchronised);

        // GIVEN the object as an earlier run left it in the file, beside a
        // parent of its kind where it needs one
        QString loadedId;
        QString parentId;
        {
            // The rows are closed at the end of the block, before the store opens the same file.
            StoredRows rows(m_path,
                            synchronised ? StoredRows::Origin::Synchronisation : StoredRows::Origin::ThisProgram);
            QVERIFY(rows.isOpen());
            if (kind == QLatin1String("task")) {
                // A task needs a parent project, written in the same file.
                parentId = rows.addProject({{RecordKey::Name, QStringLiteral("Parent")}});
                record.insert(RecordKey::Parent, parentId);
            }
            loadedId = write(rows, kind, record);
            QVERIFY(!loadedId.isEmpty());
        }
        QVERIFY(store()->connectDatabase(m_path));
        const QVariantMap loaded = cached(kind, loadedId);
        const QStringList form = signature(loaded);
        QVERIFY(!form.isEmpty());

        // THEN what the file gave holds the screens' types
        if (kind == QLatin1String("folder") || kind == QLatin1String("project"))
            QCOMPARE(loaded.value(RecordKey::Folder), QVariant(kind == QLatin1String("folder")));
        if (record.contains(RecordKey::Due))
            QCOMPARE(loaded.value(RecordKey::Due), QVariant(record.value(RecordKey::Due).toDateTime()));
        // The memo is never null after loading, even when the row was written without one.
        QVERIFY(!loaded.value(RecordKey::Memo).isNull());
        // A record with no State is expected to load as 0.
        QCOMPARE(loaded.value(RecordKey::State), QVariant(record.value(RecordKey::State, 0).toInt()));

        // AND every other way gives the same keys with the same types
        compareForms(form, handedBack(kind, loadedId), "handed back by the handler");
        if (kind == QLatin1String("task")) {
            // Both the sort model and its source model are owned and deleted by the test.
            std::unique_ptr<SortModel> model(qvariant_cast<SortModel *>(m_tasks->getProjectTasks(parentId)));
            QVERIFY(model);
            const std::unique_ptr<QAbstractItemModel> source(model->sourceModel());
            QCOMPARE(model->rowCount(), 1);
            // The list row for the one task must carry the same form as the cache.
            compareForms(form, model->data(model->index(0, 0), ListModel::listItemRole).toMap(), "a list model's row");
        }

        QString createdId;
        // The same record is created again, now through the handler as a screen would.
        const QVariantMap added = create(kind, record, &createdId);
        compareForms(form, added, "the signal of a creation");
        compareForms(form, cached(kind, createdId), "created");
        compareForms(form, handedBack(kind, createdId), "created, handed back");

        compareForms(form, update(kind, createdId), "the signal of an update");
        compareForms(form, cached(kind, createdId), "updated");
        // Updating a loaded object must also signal the same form.
        compareForms(form, update(kind, loadedId), "the signal of an update of a loaded object");

        refresh(kind, createdId);
        compareForms(form, cached(kind, createdId), "refreshed after a synchronisation");
        // The NULL memo written by refresh reads back as an empty string.
        QCOMPARE(cached(kind, createdId).value(RecordKey::Memo), QVariant(QString(QLatin1String(""))));
        refresh(kind, loadedId);
        compareForms(form, handedBack(kind, loadedId), "loaded, refreshed, handed back");

        // A full reload reads every row from the file again, including the created one.
        store()->reloadDatabase();
        compareForms(form, cached(kind, createdId), "created, then loaded again");
    }

    // A folder holds projects and folders only: a task placed in one would
    // vanish from every list.
    void taskIsRefusedInAFolder()
    {
        // The folder is written straight into the file before the store connects.
        QString folderId;
        {
            StoredRows rows(m_path);
            folderId = rows.addFolder({{RecordKey::Name, QStringLiteral("Home")}});
        }
        QVERIFY(store()->connectDatabase(m_path));
        QSignalSpy added(store(), &DatabaseHandler::taskAdded);
        QVERIFY(!m_tasks->createTask(
            {{RecordKey::Name, QStringLiteral("t")}, {RecordKey::Parent, folderId}, {RecordKey::Period, QString()}}));
        // A refused creation emits no taskAdded.
        QCOMPARE(added.count(), 0);

        QString taskId;
        // The task is first created legally in Zelvo Box, so only the move is tested next.
        QVERIFY(!create(QStringLiteral("task"),
                        {{RecordKey::Name, QStringLiteral("t")},
                         {RecordKey::Parent, PredefinedDataHelper::instance()->zelvoBoxId()},
                         {RecordKey::Period, QString()}},
                        &taskId)
                     .isEmpty());
        QVariantMap moved = handedBack(QStringLiteral("task"), taskId);
        moved.insert(RecordKey::Parent, folderId);
        // Moving the task into a folder is refused as well, and the cache keeps its old parent.
        QVERIFY(!m_tasks->updateTask(moved));
        QCOMPARE(cached(QStringLiteral("task"), taskId).value(RecordKey::Parent).toString(),
                 PredefinedDataHelper::instance()->zelvoBoxId());
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    // Path of this test's copy of the template database inside m_dir.
    QString m_path;
    std::unique_ptr<SettingsFile> m_settingsFile;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<TaskHandler> m_tasks;
    std::unique_ptr<ProjectHandler> m_projects;
    std::unique_ptr<ContextHandler> m_contexts;
};

QTEST_GUILESS_MAIN(TestRecordForm)
#include "tst_recordform.moc"
