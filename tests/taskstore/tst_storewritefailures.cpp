#include "databasehandler.h"
#include "fulldisk.h"
#include "predefineddatahelper.h"
#include "seedconnection.h"
#include "testsupport.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

using WriteError = DatabaseHandler::WriteError;

enum class Cause {
    // Every write of the disk fails for lack of space.
    DiskFull,
    // The file was renamed away while the store had it open: SQLite refuses
    // to write a file that is no longer at its path, and the store says so.
    FileMovedAway,
    // Another program holds the write lock longer than the store waits.
    LockHeld,
};

QByteArray fileDigest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

} // namespace

Q_DECLARE_METATYPE(Cause)

// GIVEN a store whose writes fail for a reason outside the program, WHEN a
// screen asks for a write, THEN the write answers false, names the reason in
// the user's words, leaves the file and the cache as they were and emits
// nothing; and once the reason is gone the same write succeeds.
class TestStoreWriteFailures : public QObject
{
    Q_OBJECT

    using Write = std::function<bool(DatabaseHandler &store, const QString &taskId)>;

private Q_SLOTS:
    void initTestCase()
    {
        ObjectRecords::registerMetaTypes();
        // Before any connection opens: SQLite gives a connection its file layer then.
        QVERIFY(FullDisk::install());
    }

    void init()
    {
        QVERIFY(m_dir.isValid());
        QFile::remove(m_dir.filePath(QStringLiteral("zelvo_data.db")));
        m_path = TestSupport::copyTemplateDatabase(m_dir.path());
        QVERIFY(!m_path.isEmpty());
    }

    void cleanup() { FullDisk::setFull(false); }

    void writeFailsForAReasonTheUserCanRead_data()
    {
        QTest::addColumn<Cause>("cause");
        QTest::addColumn<QString>("writeName");
        QTest::addColumn<WriteError>("expected");
        QTest::addColumn<QString>("words");

        const QList<QPair<QString, Cause>> causes{{QStringLiteral("disk full"), Cause::DiskFull},
                                                  {QStringLiteral("file moved away"), Cause::FileMovedAway},
                                                  {QStringLiteral("lock held"), Cause::LockHeld}};
        for (const auto &cause : causes) {
            const WriteError expected = cause.second == Cause::DiskFull ? WriteError::DiskFull
                : cause.second == Cause::FileMovedAway                  ? WriteError::FileGone
                                                                        : WriteError::InUse;
            const QString words = cause.second == Cause::DiskFull ? QStringLiteral("The disk is full")
                : cause.second == Cause::FileMovedAway            ? QStringLiteral("was removed or replaced")
                                                                  : QStringLiteral("in use by another program");
            for (const QString &write : writes().keys()) {
                QTest::addRow("%s: %s", qPrintable(cause.first), qPrintable(write))
                    << cause.second << write << expected << words;
            }
        }
    }

    void writeFailsForAReasonTheUserCanRead()
    {
        QFETCH(Cause, cause);
        QFETCH(QString, writeName);
        QFETCH(WriteError, expected);
        QFETCH(QString, words);
        const Write write = writes().value(writeName);

        // GIVEN a folder with a project, a context and a task in both
        DatabaseHandler store(QStringLiteral("tst_write_failures"));
        QVERIFY(store.connectDatabase(m_path));
        QVERIFY(store.createProject({{RecordKey::Name, QStringLiteral("Home")}, {RecordKey::Folder, true}}));
        const QString folderId = store.getProjectsHash().keys().first();
        QVERIFY(store.createProject({{RecordKey::Name, QStringLiteral("Garden")}, {RecordKey::Parent, folderId}}));
        QVERIFY(store.createContext({{RecordKey::Name, QStringLiteral("Errands")}}));
        const QString contextId = store.getContextsHash().keys().first();
        QString projectId;
        for (const QVariantMap *project : store.getProjectsHash()) {
            if (project->value(RecordKey::Name) == QLatin1String("Garden"))
                projectId = project->value(RecordKey::Id).toString();
        }
        QVERIFY(store.createTask({{RecordKey::Name, QStringLiteral("Buy seeds")},
                                  {RecordKey::Parent, projectId},
                                  {RecordKey::Context, contextId}}));
        QString taskId;
        for (const QVariantMap *task : store.getTasksHash())
            taskId = task->value(RecordKey::Id).toString();
        const QVariantMap taskBefore = *store.getTaskById(taskId);
        const int objectsBefore = store.getAllObjects().size();
        QSignalSpy reported(&store, &DatabaseHandler::lastWriteErrorChanged);
        QSignalSpy added(&store, &DatabaseHandler::taskAdded);
        QSignalSpy updated(&store, &DatabaseHandler::taskUpdated);
        QSignalSpy projectUpdated(&store, &DatabaseHandler::projectUpdated);
        QSignalSpy contextUpdated(&store, &DatabaseHandler::contextUpdated);
        QSignalSpy contextAdded(&store, &DatabaseHandler::contextAdded);

        // WHEN the cause sets in and the screens ask for the write
        const QString movedPath = m_path + QStringLiteral(".moved");
        QSqlDatabase holder;
        switch (cause) {
        case Cause::DiskFull:
            FullDisk::setFull(true);
            break;
        case Cause::FileMovedAway:
            QVERIFY(QFile::rename(m_path, movedPath));
            break;
        case Cause::LockHeld:
            holder = SeedConnection::open(m_path);
            QVERIFY(QSqlQuery(holder).exec(QStringLiteral("BEGIN IMMEDIATE")));
            break;
        }
        const QString filePath = cause == Cause::FileMovedAway ? movedPath : m_path;
        const QByteArray fileBefore = fileDigest(filePath);
        const bool written = write(store, taskId);

        // THEN it is refused for that reason, in the user's words, and nothing changed
        QVERIFY(!written);
        QCOMPARE(store.lastWriteError(), expected);
        QVERIFY2(store.lastWriteErrorString().contains(words), qPrintable(store.lastWriteErrorString()));
        QCOMPARE(reported.count(), 1);
        QCOMPARE(added.count() + updated.count() + projectUpdated.count() + contextUpdated.count()
                     + contextAdded.count(),
                 0);
        QCOMPARE(*store.getTaskById(taskId), taskBefore);
        QCOMPARE(store.getAllObjects().size(), objectsBefore);
        QCOMPARE(fileDigest(filePath), fileBefore);

        // WHEN the cause is gone THEN the same write succeeds and the reason is cleared
        switch (cause) {
        case Cause::DiskFull:
            FullDisk::setFull(false);
            break;
        case Cause::FileMovedAway:
            QVERIFY(QFile::rename(movedPath, m_path));
            break;
        case Cause::LockHeld:
            QVERIFY(QSqlQuery(holder).exec(QStringLiteral("ROLLBACK")));
            SeedConnection::close(holder);
            break;
        }
        QVERIFY(write(store, taskId));
        QCOMPARE(store.lastWriteError(), WriteError::None);
        QVERIFY(store.lastWriteErrorString().isEmpty());
        QCOMPARE(reported.count(), 2);
        QVERIFY(fileDigest(m_path) != fileBefore);
    }

    // A write the store turns down before SQL is a reason of its own; the
    // next good write clears it.
    void refusedWriteIsNamedToo()
    {
        DatabaseHandler store(QStringLiteral("tst_write_failures"));
        QVERIFY(store.connectDatabase(m_path));
        QVERIFY(!store.createTask({{RecordKey::Name, QStringLiteral("No project")}}));
        QCOMPARE(store.lastWriteError(), WriteError::Refused);
        QVERIFY(!store.lastWriteErrorString().isEmpty());
        QVERIFY(store.createTask({{RecordKey::Name, QStringLiteral("In the inbox")},
                                  {RecordKey::Parent, PredefinedDataHelper::DefaultZelvoBoxId}}));
        QCOMPARE(store.lastWriteError(), WriteError::None);
    }

private:
    // The writes the screens ask for: creating, editing, completing and
    // removing, and the cascades behind completing a project and removing a
    // context.
    static QMap<QString, Write> writes()
    {
        return {
            {QStringLiteral("create a task"),
             [](DatabaseHandler &store, const QString &taskId) {
                 return store.createTask({{RecordKey::Name, QStringLiteral("Water the beds")},
                                          {RecordKey::Parent, store.getTaskById(taskId)->value(RecordKey::Parent)}});
             }},
            {QStringLiteral("rename a task"),
             [](DatabaseHandler &store, const QString &taskId) {
                 QVariantMap task = *store.getTaskById(taskId);
                 task.insert(RecordKey::Name, QStringLiteral("Buy seeds and bulbs"));
                 return store.updateTask(task);
             }},
            {QStringLiteral("complete a task"),
             [](DatabaseHandler &store, const QString &taskId) {
                 QVariantMap task = *store.getTaskById(taskId);
                 task.insert(RecordKey::State, CompletedObjectState);
                 return store.updateTask(task);
             }},
            {QStringLiteral("remove a task"),
             [](DatabaseHandler &store, const QString &taskId) {
                 QVariantMap task = *store.getTaskById(taskId);
                 task.insert(RecordKey::State, DeletedObjectState);
                 return store.updateTask(task);
             }},
            {QStringLiteral("complete a project with its task"),
             [](DatabaseHandler &store, const QString &taskId) {
                 const QString projectId = store.getTaskById(taskId)->value(RecordKey::Parent).toString();
                 QVariantMap project = *store.getProjectById(projectId);
                 project.insert(RecordKey::State, CompletedObjectState);
                 return store.updateProject(project);
             }},
            {QStringLiteral("create a context"),
             [](DatabaseHandler &store, const QString &) {
                 return store.createContext({{RecordKey::Name, QStringLiteral("Garden centre")}});
             }},
            {QStringLiteral("remove a context from its task"),
             [](DatabaseHandler &store, const QString &taskId) {
                 const QString contextId = store.getTaskById(taskId)->value(RecordKey::Context).toString();
                 QVariantMap context = *store.getContextById(contextId);
                 context.insert(RecordKey::State, DeletedObjectState);
                 return store.updateContext(context);
             }},
        };
    }

    QTemporaryDir m_dir;
    QString m_path;
};

QTEST_GUILESS_MAIN(TestStoreWriteFailures)
#include "tst_storewritefailures.moc"
