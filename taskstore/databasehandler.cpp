/*
 * Opens a SQLite task file for the program and keeps DatabaseCore's cache filled from it. It first
 * checks the file and its folder and opens it. It then fills the whole cache, either from rows a
 * StorePrefetch read ahead or by its own reads, while a quick_check runs on a second connection.
 * Creating and updating tasks, projects and contexts runs in one transaction per top-level call:
 * cascades to children run as nested calls inside it, and the cache and signals follow only after
 * the commit. Failures become ConnectionError and WriteError values, with texts built in the
 * language of the moment. Calendar export bookkeeping lives in calendar_info; reports are written
 * by one background thread, which every other calendar call waits for first.
 */
#include "databasehandler.h"

#include "databasecore.h"
#include "datafilewatch.h"
#include "datastorage.h"
#include "logger.h"
#include "predefineddatahelper.h"
#include "storeprefetch.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureInterface>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <QThreadPool>

#include <functional>
#include <future>
#include <memory>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

// Name of the Qt SQL connection that instance() registers its core under; an empty name would give
// Qt's default connection instead.
const QString DatabaseHandler::ConnectionName = QStringLiteral("zelvora_app");

namespace {

// Keeps the number of bound values of one refresh statement well below SQLite's limit.
constexpr int RefreshChunkSize = 500;

// A state is a set of bits: any state that carries the deleted bit counts as deleted, whatever
// other bits it also has.
bool isStateDeleted(int state)
{
    return (state & DeletedObjectState) != 0;
}

// Hands on the rows of the IDs a chunk at a time: a refresh after a large
// synchronisation never holds all its rows at once.
void readRowsById(DatabaseCore *core, const QString &columns, const QString &table, const QStringList &ids,
                  const std::function<void(const QList<QSqlRecord> &rows)> &receive)
{
    // Steps through the IDs in slices of RefreshChunkSize. For example, 1200 IDs give slices
    // starting at 0, 500 and 1000, so three statements run, the last with 200 values.
    for (int from = 0; from < ids.size(); from += RefreshChunkSize) {
        // mid() gives fewer than RefreshChunkSize IDs for the last slice, and never more, so each
        // statement binds at most that many values.
        const QStringList chunk = ids.mid(from, RefreshChunkSize);
        QStringList placeholders;
        QVariantList values;
        for (const QString &id : chunk) {
            placeholders.append(QStringLiteral("?"));
            values.append(id);
        }
        // One "?" per ID in the slice; the values are bound in the same order, so placeholder i
        // takes chunk[i].
        const QString statement = QStringLiteral("SELECT %1 FROM %2 WHERE id IN (%3)")
                                      .arg(columns, table, placeholders.join(QLatin1Char(',')));
        // executeListQuery gives an empty list when the statement fails, so the receiver is called
        // once per slice either way, with nothing to file for a slice that could not be read.
        receive(core->executeListQuery(statement, values));
    }
}

// Collects every slice into one list, for callers that file a whole batch at once rather than
// slice by slice.
QList<QSqlRecord> readRowsById(DatabaseCore *core, const QString &columns, const QString &table, const QStringList &ids)
{
    QList<QSqlRecord> rows;
    readRowsById(core, columns, table, ids, [&rows](const QList<QSqlRecord> &chunk) { rows += chunk; });
    return rows;
}

// Each row's "id" field as text, in row order; a row without that field gives an empty text.
QStringList idsOf(const QList<QSqlRecord> &rows)
{
    QStringList ids;
    ids.reserve(rows.size());
    for (const QSqlRecord &row : rows)
        ids.append(row.value(QStringLiteral("id")).toString());
    return ids;
}

// "The task's row still holds these values" as SQL over the task table, with
// its bound values; columns come from the table's fixed list, other keys are
// not compared. Unset reads back as '' or NULL, and a date also as 0.
QString taskStillHolds(const QString &taskId, const QVariantMap &values, QVariantList *bound)
{
    // The ID condition comes first and its value is bound first, so the bound values stay in the
    // order of the "?" in the text.
    QStringList conditions{QStringLiteral("id = ?")};
    bound->append(taskId);
    const QStringList columns = DatabaseCore::columnKeys(DatabaseCore::TaskTable);
    // QVariantMap iterates in key order, and each condition and its value are appended together,
    // so the text and the values always agree.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // The ID is already the first condition. Keys that are not columns of the task table
        // (derived or local keys) are left out of the comparison.
        if (it.key() == RecordKey::Id || !columns.contains(it.key()))
            continue;
        // Record keys are the upper-cased column names, so lower-casing a key gives its column.
        const QString column = it.key().toLower();
        const bool date = it.key() == RecordKey::Start || it.key() == RecordKey::Due;
        // Each value is turned into the form it was stored in: dates through dateToStored,
        // everything else through storedValue (booleans 1/0, null or invalid as ''), so that the
        // comparison meets the value as the file holds it.
        const QVariant value = date ? ObjectRecords::dateToStored(it.value()) : DatabaseCore::storedValue(it.value());
        // An empty stored form matches every way an unset value can read back. For example, a sent
        // due date that was unset gives "(due IS NULL OR due = '' OR due = 0)" and binds nothing.
        if (value.toString().isEmpty()) {
            conditions.append(date ? QStringLiteral("(%1 IS NULL OR %1 = '' OR %1 = 0)").arg(column)
                                   : QStringLiteral("(%1 IS NULL OR %1 = '')").arg(column));
        } else {
            // A set value must match exactly; its stored form is bound to the placeholder.
            conditions.append(column + QStringLiteral(" = ?"));
            bound->append(value);
        }
    }
    // Wrapped in EXISTS, so the same text can stand in a WHERE clause or inside a CASE. A task
    // sent with only a non-empty name gives EXISTS (SELECT 1 FROM task WHERE id = ? AND name = ?),
    // bound to the ID and the name.
    return QStringLiteral("EXISTS (SELECT 1 FROM task WHERE %1)").arg(conditions.join(QStringLiteral(" AND ")));
}

// How long the bookkeeping's writer waits for the window's own writes.
constexpr int CalendarReportLockWaitMs = 5000;

// The statements that record one event report, with their values.
QList<QPair<QString, QVariantList>> reportStatements(const QString &taskId, const QVariantMap &sent, bool created)
{
    // An update report clears "updated" only while the task still holds what was sent. A task
    // edited while its event was being sent keeps updated = 1 and is listed again by
    // getCalendarTasksToUpdate.
    if (!created) {
        // The first value serves "task_id = ?", and taskStillHolds appends its own values behind
        // it (the ID again, then the compared values), in the order their placeholders appear in
        // the statement.
        QVariantList values{taskId};
        const QString unchanged = taskStillHolds(taskId, sent, &values);
        return {
            {QStringLiteral("UPDATE calendar_info SET updated = 0 WHERE task_id = ? AND %1").arg(unchanged), values}};
    }
    // The CASE placeholders stand before "task_id = ?" in the UPDATE text, so the compared values
    // come first there. In the INSERT the order is the selected task_id, then the CASE values,
    // then the ID for NOT EXISTS.
    QVariantList unchanged;
    // 0 when the task still holds what was sent, otherwise 1, so a change made during the send is
    // exported again as an update. The UPDATE marks an existing row; the INSERT adds a row only
    // when none exists, so exactly one of the two takes effect.
    const QString updated =
        QStringLiteral("CASE WHEN %1 THEN 0 ELSE 1 END").arg(taskStillHolds(taskId, sent, &unchanged));
    // Reporting the same event twice must not leave a second row: the task
    // would then be listed twice and get two events.
    return {{QStringLiteral("UPDATE calendar_info SET synced = 1, updated = %1 WHERE task_id = ?").arg(updated),
             unchanged + QVariantList{taskId}},
            {QStringLiteral("INSERT INTO calendar_info (task_id, synced, updated) SELECT ?, 1, %1"
                            " WHERE NOT EXISTS (SELECT 1 FROM calendar_info WHERE task_id = ?)")
                 .arg(updated),
             QVariantList{taskId} + unchanged + QVariantList{taskId}}};
}

// Records the reports in one transaction on a connection of its own. Runs off
// the window's thread, so it writes no log line; false when nothing was written.
bool writeCalendarReports(const QString &path, const QList<DatabaseHandler::CalendarReport> &reports)
{
    // A connection of this function's own: the handler's Qt connection belongs to the window's
    // thread.
    sqlite3 *connection = nullptr;
    // READWRITE without CREATE opens an existing file only, and NOMUTEX suits a connection that
    // only this one thread uses.
    const int opened = sqlite3_open_v2(QFile::encodeName(path).constData(), &connection,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Set up before the result is checked, because SQLite can hand out a handle even when opening
    // fails, and that handle must be closed as well.
    const std::unique_ptr<sqlite3, int (*)(sqlite3 *)> guard(connection, sqlite3_close);
    if (opened != SQLITE_OK)
        return false;
    // The window's own writes hold the file for moments: waited for here, off its thread.
    sqlite3_busy_timeout(connection, CalendarReportLockWaitMs);
    // Every statement, BEGIN and COMMIT included, goes through readRecordsOn, which writes no log
    // line. Rows it hands on are dropped at once.
    const auto run = [&connection](const QString &statement, const QVariantList &values) {
        return DatabaseCore::readRecordsOn(connection, statement, values, [](QVariantMap *row) { delete row; });
    };
    // IMMEDIATE takes the write lock at the start, so the busy wait covers the start. This keeps
    // the transaction from failing halfway when a read lock would otherwise have to be raised to a
    // write lock.
    if (!run(QStringLiteral("BEGIN IMMEDIATE"), {}))
        return false;
    // Every report of the batch goes into the one transaction: a single failing statement rolls
    // back the whole batch, so no report is left half recorded.
    for (const DatabaseHandler::CalendarReport &report : reports) {
        for (const auto &statement : reportStatements(report.taskId, report.sent, report.created)) {
            if (!run(statement.first, statement.second)) {
                run(QStringLiteral("ROLLBACK"), {});
                return false;
            }
        }
    }
    // A commit that fails is rolled back too, so false always means that nothing of the batch
    // stands in the file.
    if (run(QStringLiteral("COMMIT"), {}))
        return true;
    run(QStringLiteral("ROLLBACK"), {});
    return false;
}

// Counts the records the test accepts; an empty list gives 0.
template<typename Test>
int countTasks(const QList<QVariantMap *> &tasks, Test counts)
{
    int count = 0;
    for (const QVariantMap *task : tasks) {
        if (counts(*task))
            ++count;
    }
    return count;
}

// Exact comparison: a state with any extra bit, such as completed or deleted, does not count.
bool isDefaultState(const QVariantMap &task)
{
    return task.value(RecordKey::State).toInt() == DefaultObjectState;
}

// The due time of a task that is not completed; invalid otherwise or without one.
QDateTime openTaskDue(const QVariantMap &task)
{
    // Also an exact comparison: only the plain completed state excludes a task here.
    if (task.value(RecordKey::State).toInt() == CompletedObjectState)
        return {};
    // storedToDate gives the stored wall-clock value, or an invalid date-time when the task has no
    // due date.
    return ObjectRecords::storedToDate(task.value(RecordKey::Due));
}

// Compares with a moment read the same wall-clock-as-UTC way as the stored dates.
bool isOverdueAt(const QVariantMap &task, const QDateTime &moment)
{
    const QDateTime due = openTaskDue(task);
    // Strictly earlier: a task due at 10:00 is not yet overdue at exactly 10:00.
    return due.isValid() && due < moment;
}

} // namespace

// Everything the handler's public calls share: the core with its connection and cache, the
// calendar writer, the file watch, and the state of connection errors, write errors and running
// cascades.
class DatabaseHandlerPrivate
{
public:
    // The core is created here, but its connection is only opened later, by connect().
    explicit DatabaseHandlerPrivate(const QString &connectionName)
        : core(std::make_unique<DatabaseCore>(connectionName))
    {
        // One thread, so queued report batches are written one after another, in the order given,
        // and two of them never hold transactions at the same time.
        calendarWriter.setMaxThreadCount(1);
    }

    // Detached records are owned here, so they are freed together with the handler.
    ~DatabaseHandlerPrivate() { qDeleteAll(detachedTasks); }

    // Empties the detached records, handing them to the caller to free.
    QList<QVariantMap *> takeDetachedTasks()
    {
        // The hash holds each record once, so the list holds no duplicates. reloadDatabase frees
        // the list only after databaseReloaded has been handled.
        const QList<QVariantMap *> tasks = detachedTasks.values();
        detachedTasks.clear();
        return tasks;
    }

    DataStorage *storage() const { return core->storage(); }

    // The rows go straight into the cache as records: building a QSqlRecord
    // per row first would cost more than the rest of the loading.
    // Opens the file and loads the cache whole, or leaves the file closed,
    // the cache empty and the reason set. Nothing is written into the file.
    bool connect(const QString &path, StorePrefetch *prefetch)
    {
        using Error = DatabaseHandler::ConnectionError;
        // The file is checked before SQLite sees it: SQLite would create a missing file and fill
        // an empty one, and connect must write nothing.
        QString fileDetail;
        const Error fileProblem = checkFile(path, &fileDetail);
        if (fileProblem != Error::None) {
            failConnection(path, fileProblem, fileDetail);
            return false;
        }
        // SQLite opens anything lazily: the first statement tells what the file is.
        if (!core->openExistingFile(path)) {
            // The error lives on the database object, since no statement has run yet.
            const QSqlError error = core->database().lastError();
            failConnection(path, classify(error), error.databaseText());
            return false;
        }
        // The open connection is used by the checks and the load that follow.
        QSqlDatabase database = core->database();
        // The way out for every failure after opening: close the file, empty the cache and build
        // the empty trees, so that nothing half loaded stays visible. It returns false, so callers
        // write "return fail(...)".
        const auto fail = [this, &path, &database](Error reason, const QString &detail) {
            failConnection(path, reason, detail);
            database.close();
            storage()->clearCache();
            storage()->generateProjectTree();
            storage()->generateContextTree();
            return false;
        };
        // While connecting, statements wait ConnectLockWaitMs for locks. Once everything is
        // loaded, the wait goes back to the store's BusyTimeoutMs.
        QSqlQuery busyWait(database);
        busyWait.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(DatabaseHandler::ConnectLockWaitMs));
        QSqlQuery tables(database);
        // This is the first statement that reads the file, so a file that is not a database fails
        // here, and classify turns the code into NotTaskDatabase.
        if (!tables.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
            return fail(classify(tables.lastError()), tables.lastError().databaseText());
        QStringList names;
        // An error after the loop means the reading broke off partway; the names read up to then
        // are not used.
        while (tables.next())
            names.append(tables.value(0).toString());
        // Checked after the loop because next() returning false does not tell the end of the rows
        // from a failure.
        if (tables.lastError().isValid())
            return fail(classify(tables.lastError()), tables.lastError().databaseText());
        // All three tables are needed; a file without one of them is a database but not a task
        // database, and is reported with no detail.
        for (const QString &table : {DatabaseCore::ContextTable, DatabaseCore::ProjectTable, DatabaseCore::TaskTable}) {
            if (!names.contains(table))
                return fail(Error::NotTaskDatabase, {});
        }
        // The load reads the tables alone; a damaged index would only show
        // when a write went through it. The check reads every page on its
        // own connection while the load runs, or was made beside the
        // read-ahead; what it found there the check here tells in full.
        const bool readAhead = prefetch && prefetch->path() == path;
        std::future<StructureCheck> check;
        // The quick_check starts unless the read-ahead already found the structure sound. It runs
        // on its own thread and its own connection while the load below runs.
        if (!readAhead || !prefetch->isStructureSound())
            check = std::async(std::launch::async, checkStructure, path);
        QSqlError loadError;
        StorePrefetch::Rows rowsReadAhead;
        bool loaded = false;
        // take() can fail (for example when the read-ahead did not finish); the tables are then
        // loaded here in the usual way.
        if (readAhead && prefetch->take(&rowsReadAhead)) {
            fileReadAhead(rowsReadAhead);
            loaded = true;
        } else {
            loaded = loadAll(&loadError);
        }
        // Waits for the check even when the load failed, so that the thread and its connection are
        // finished before fail closes anything. An empty StructureCheck stands for "no check was
        // needed".
        const StructureCheck checked = check.valid() ? check.get() : StructureCheck();
        // A load error is reported before anything the check found.
        if (!loaded)
            return fail(classify(loadError), loadError.databaseText());
        // A check that could not run at all is classified like any other SQLite error.
        if (checked.error.isValid())
            return fail(classify(checked.error), checked.error.databaseText());
        if (!checked.problems.isEmpty()) {
            // SQLite's own words go to the log; the user reads what it means.
            QLOG_ERROR() << "The quick check of the database found:" << checked.problems;
            // The user is shown a short cause; the three lines SQLite gave go to the log above.
            return fail(Error::Damaged, DatabaseHandler::tr("its structure check failed"));
        }
        // Back to the short wait, so that a write blocked by another connection fails quickly
        // instead of hanging.
        busyWait.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(DatabaseCore::BusyTimeoutMs));
        // Clears the reason; with None nothing is logged and the detail becomes empty.
        failConnection(path, Error::None);
        return true;
    }

    // What SQLite's quick_check found: nothing when problems and error are empty.
    struct StructureCheck
    {
        // At most the first three lines quick_check gave, joined by "; ".
        QString problems;
        // Set when the check could not open the file or run, or when its reading broke off.
        QSqlError error;
    };

    // Runs on a worker thread with a Qt connection of its own, opened read-only.
    static StructureCheck checkStructure(const QString &path)
    {
        // The counter gives every check a connection name of its own, so that checks on different
        // threads never share one entry in Qt's connection list.
        static QAtomicInt checks;
        const QString name = QStringLiteral("zelvora_structure_check_%1").arg(checks.fetchAndAddRelaxed(1));
        StructureCheck result;
        {
            // Inside its own scope, so that this handle is gone before removeDatabase runs; Qt
            // needs no live handles to a connection when it removes it.
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            // Read-only, so the check can never change the file, with the same lock wait that
            // connect uses.
            database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1")
                                           .arg(DatabaseHandler::ConnectLockWaitMs));
            database.setDatabaseName(path);
            if (!database.open()) {
                result.error = database.lastError();
            } else {
                QSqlQuery query(database);
                // Forward only: the rows are read once, in order.
                query.setForwardOnly(true);
                // quick_check answers with one row "ok" for a sound file, and otherwise with one
                // row per problem it found.
                if (!query.exec(QStringLiteral("PRAGMA quick_check"))) {
                    result.error = query.lastError();
                } else {
                    // Any answer other than exactly one "ok" counts as a problem. For example,
                    // five problem lines give the first three, joined by "; ".
                    QStringList lines;
                    while (query.next())
                        lines.append(query.value(0).toString());
                    if (query.lastError().isValid())
                        result.error = query.lastError();
                    else if (lines != QStringList{QStringLiteral("ok")})
                        result.problems = lines.mid(0, 3).join(QStringLiteral("; "));
                }
            }
            // Closed before the scope ends; the name is removed only after the handle is gone.
            database.close();
        }
        QSqlDatabase::removeDatabase(name);
        return result;
    }

    // Each record goes into the cache as soon as it is read, so no list of rows is ever built.
    bool loadContexts(QSqlError *error)
    {
        DataStorage *cache = storage();
        const bool read = core->readRecords(
            DatabaseCore::loadStatement(DatabaseCore::ContextTable), {},
            [cache](QVariantMap *record) { cache->saveContextRecord(record); }, error);
        // The tree is built even when the reading failed, so that it matches what the cache holds.
        cache->generateContextTree();
        return read;
    }

    // Projects are read after contexts, and the project tree is built from what was read, even
    // after a failure.
    bool loadProjects(QSqlError *error)
    {
        DataStorage *cache = storage();
        const bool read = core->readRecords(
            DatabaseCore::loadStatement(DatabaseCore::ProjectTable), {},
            [cache](QVariantMap *record) { cache->saveProjectRecord(record); }, error);
        cache->generateProjectTree();
        return read;
    }

    // Tasks come last and have no tree; failure is reported the same way.
    bool loadTasks(QSqlError *error)
    {
        DataStorage *cache = storage();
        return core->readRecords(
            DatabaseCore::loadStatement(DatabaseCore::TaskTable), {},
            [cache](QVariantMap *record) { cache->saveTaskRecord(record); }, error);
    }

    // The rows read ahead, filed as the loads above file theirs.
    void fileReadAhead(StorePrefetch::Rows &rows)
    {
        // Logs the same load statements the reading path would run, so that the log shows the same
        // steps either way.
        DataStorage *cache = storage();
        QLOG_INFO() << "Executing SQL List query:" << DatabaseCore::loadStatement(DatabaseCore::ContextTable);
        for (QVariantMap *record : rows.contexts)
            cache->saveReadContext(record);
        cache->generateContextTree();
        QLOG_INFO() << "Executing SQL List query:" << DatabaseCore::loadStatement(DatabaseCore::ProjectTable);
        for (QVariantMap *record : rows.projects)
            cache->saveReadProject(record);
        cache->generateProjectTree();
        QLOG_INFO() << "Executing SQL List query:" << DatabaseCore::loadStatement(DatabaseCore::TaskTable);
        // Tasks are handed over as one list; contexts and projects go one by one, as the loading
        // path files them.
        cache->saveReadTasks(rows.tasks);
        // Emptied, so that the caller's rows no longer list records that now sit in the cache.
        rows = {};
    }

    // Stops at the first table that cannot be read whole.
    bool loadAll(QSqlError *error = nullptr) { return loadContexts(error) && loadProjects(error) && loadTasks(error); }

    // Why the file at path cannot be used, from what is there and the first
    // failed statement; fills connectionError and its text.
    void failConnection(const QString &path, DatabaseHandler::ConnectionError reason, const QString &detail = {});
    // Built from connectionError, connectionErrorPath and connectionErrorDetail whenever it is
    // asked for.
    QString connectionErrorText() const;
    static DatabaseHandler::ConnectionError checkFile(const QString &path, QString *detail);
    static DatabaseHandler::ConnectionError classify(const QSqlError &error);

    // Read from the file, not the cache: the cache does not hold removed tasks (see
    // detachedTasks). The caller owns the returned records.
    QList<QVariantMap *> deletedProjectTasks(const QString &projectId, bool *ok) const
    {
        const QList<QSqlRecord> rows =
            core->executeListQuery(QStringLiteral("SELECT %1 FROM task WHERE (state = 1 OR state = 3) AND parent = ?")
                                       .arg(DatabaseCore::TaskColumns),
                                   {projectId}, ok);
        // The records are normalized so that they have the same form as cached ones. When ok is
        // given, an empty list together with ok false means the read failed.
        QList<QVariantMap *> tasks = DatabaseCore::createObjectsFromRecords(rows);
        for (QVariantMap *task : tasks)
            ObjectRecords::normalize(*task);
        return tasks;
    }

    // An ID that is not a cached project counts as not a folder.
    bool isFolder(const QString &id) const
    {
        const QVariantMap *project = storage()->getProjectById(id);
        return project && project->value(RecordKey::Folder).toBool();
    }

    // What a signal carries: the object as the cache holds it after the
    // write, or, for an object the cache does not hold, the written record;
    // either way in the one record form.
    static QVariantMap signalled(const QVariantMap *cached, QVariantMap written)
    {
        // The cached object already has the record form and holds whatever the cache added.
        if (cached)
            return *cached;
        // The copy is normalized, so that handlers never see the form before conversion.
        ObjectRecords::normalize(written);
        return written;
    }

    // Same wall-clock-as-UTC reading as the stored dates.
    static QDateTime wallClock(const QDateTime &dateTime)
    {
        // Keeps the date and time fields as they read and only labels them UTC, without
        // converting: 09:00 local becomes 09:00 UTC, never shifted by the zone offset.
        return QDateTime(dateTime.date(), dateTime.time(), Qt::UTC);
    }

    // Whether the open file still stands at its path; false when it is lost.
    // Emits dataFileLostChanged when that changed.
    bool recheckFile(DatabaseHandler *q)
    {
        // A closed file is never reported as lost.
        const bool nowLost = core->database().isOpen() && !fileWatch.isInPlace();
        // Without a change nothing is logged and no signal is sent, so the check is cheap to
        // repeat.
        if (nowLost == fileLost)
            return !fileLost;
        fileLost = nowLost;
        if (fileLost) {
            QLOG_ERROR() << "The database file was removed or replaced while open:" << fileWatch.path();
        } else {
            QLOG_INFO() << "The database file is back at its path:" << fileWatch.path();
        }
        // Sent once for each change in either direction, including when the file is back in place.
        Q_EMIT q->dataFileLostChanged();
        return !fileLost;
    }

    // Owned here; it holds the connection and the cache the handler works on.
    std::unique_ptr<DatabaseCore> core;
    // One thread that writes the calendar bookkeeping, in the order given.
    QThreadPool calendarWriter;
    // Follows the opened path, and after saveIntoNewFile the new file.
    DataFileWatch fileWatch;
    // Whether the open file is no longer at its path; it changes only through recheckFile and
    // disconnectDatabase.
    bool fileLost = false;
    // True only after a connect or reload that read every table.
    bool loadedWhole = false;
    // The path connectDatabase opened.
    QString openedPath;
    // The outcome of the last outermost write; WriteReport changes it and sends
    // lastWriteErrorChanged.
    DatabaseHandler::WriteError writeError = DatabaseHandler::WriteError::None;
    QString writeErrorDetail;
    // Writes under way: only the outermost one reports.
    int writeDepth = 0;
    DatabaseHandler::ConnectionError connectionError = DatabaseHandler::ConnectionError::None;
    // The file (or folder) the reason is about, and what the system or SQLite said.
    QString connectionErrorPath;
    QString connectionErrorDetail;
    // Removed tasks read by getTaskById: not cached, but kept (and freed) with the cache.
    // One record per ID: asking again refreshes it in place, so earlier pointers stay valid.
    mutable QHash<QString, QVariantMap *> detachedTasks;
    // The objects a running cascade has reached: a parent cycle in the data ends it.
    QSet<QString> cascadeVisited;
    // Goes up in CascadeScope's constructor and down in its destructor; at 0 the next scope starts
    // a new visited set.
    int cascadeDepth = 0;

    // Maps SQLite's code for a failed write to a reason shown to the user.
    static DatabaseHandler::WriteError classifyWrite(const QSqlError &error);

    // Reports how one create or update of the handler ended: a write that
    // leaves without succeed() failed, for the reason SQLite gave.
    class WriteReport
    {
    public:
        // Created first in every create and update, so that an early return counts as a failed
        // write. Only the outermost report clears the core's write error, so the first failing
        // statement of the whole write, cascade included, is what gets reported.
        WriteReport(DatabaseHandler *q, DatabaseHandlerPrivate *d) : m_q(q), m_d(d)
        {
            m_outermost = m_d->writeDepth++ == 0;
            if (m_outermost)
                m_d->core->clearWriteError();
        }
        // Any path that leaves without succeed() reports a failure, including validation failures
        // that never reach SQLite.
        ~WriteReport()
        {
            if (!m_finished)
                finish(false);
        }
        WriteReport(const WriteReport &) = delete;
        WriteReport &operator=(const WriteReport &) = delete;

        // Before the write's signal: a write its handlers make reports on its own.
        void succeed() { finish(true); }

    private:
        // Marks the report finished, so the destructor does not report a second time.
        void finish(bool succeeded)
        {
            m_finished = true;
            // Every report steps the depth down, the nested ones too, so the next outermost write
            // is found again.
            --m_d->writeDepth;
            // Nested writes leave the outcome to the outermost one.
            if (!m_outermost)
                return;
            const QSqlError error = m_d->core->writeError();
            // SQLite says "read-only" of a file that was removed or replaced;
            // its path tells what happened. A stat per failure, and per write
            // while it is lost, to see it put back.
            if (!succeeded || m_d->fileLost)
                m_d->recheckFile(m_q);
            // A lost file takes precedence over SQLite's code. An invalid error (nothing failed in
            // SQLite) becomes Refused inside classifyWrite.
            const DatabaseHandler::WriteError reason = succeeded ? DatabaseHandler::WriteError::None
                : m_d->fileLost                                  ? DatabaseHandler::WriteError::FileGone
                                                                 : classifyWrite(error);
            // The detail is SQLite's own text, for the Failed message.
            const QString detail = succeeded ? QString() : error.databaseText();
            if (!succeeded) {
                QLOG_ERROR() << "The change was not stored:" << reason << detail;
            }
            // A success that changes nothing sends no signal. A failure always sends one, even
            // when it is the same as the last, so that a repeated failure is reported again.
            if (reason == m_d->writeError && detail == m_d->writeErrorDetail && succeeded)
                return;
            // Stored before the signal, so that handlers read the new reason.
            m_d->writeError = reason;
            m_d->writeErrorDetail = detail;
            Q_EMIT m_q->lastWriteErrorChanged();
        }

        DatabaseHandler *m_q;
        DatabaseHandlerPrivate *m_d;
        bool m_outermost = false;
        bool m_finished = false;
    };

    // Marks one write of a cascade; the outermost write starts a fresh visited
    // set, whether it is a top-level write or a caller's batch step.
    class CascadeScope
    {
    public:
        // The first scope of a cascade empties the set that the previous cascade left behind.
        CascadeScope(DatabaseHandlerPrivate *d, const QString &id) : m_d(d)
        {
            if (m_d->cascadeDepth++ == 0)
                m_d->cascadeVisited.clear();
            // The object's own ID is entered, so a child that leads back to any object already
            // reached is skipped and the cascade ends.
            m_d->cascadeVisited.insert(id);
        }
        // The visited set is kept when the scope ends; the next outermost scope clears it.
        ~CascadeScope() { --m_d->cascadeDepth; }
        CascadeScope(const CascadeScope &) = delete;
        CascadeScope &operator=(const CascadeScope &) = delete;

    private:
        DatabaseHandlerPrivate *m_d;
    };
};

// Stores the reason, the path it is about and the detail, and logs the text for every reason other
// than None.
void DatabaseHandlerPrivate::failConnection(const QString &path, DatabaseHandler::ConnectionError reason,
                                            const QString &detail)
{
    connectionError = reason;
    // For FolderUnusable the message is about the folder, so the path becomes the folder that
    // holds the file.
    connectionErrorPath = reason == DatabaseHandler::ConnectionError::FolderUnusable ? QFileInfo(path).absolutePath()
                                                                                     : path;
    connectionErrorDetail = detail;
    // Clearing the reason logs nothing.
    if (reason != DatabaseHandler::ConnectionError::None) {
        QLOG_ERROR() << "Unable to use the database:" << connectionErrorText();
    }
}

// Put together from the stored reason each time it is asked for; the detail appears only in the
// messages that have a place for it.
QString DatabaseHandlerPrivate::connectionErrorText() const
{
    using Error = DatabaseHandler::ConnectionError;
    // The path with the platform's separators, as the user would type it.
    const QString file = QDir::toNativeSeparators(connectionErrorPath);
    const QString &detail = connectionErrorDetail;
    switch (connectionError) {
    case Error::None:
        // No reason, so no text.
        return {};
    case Error::MissingFile:
        return DatabaseHandler::tr("The database file %1 does not exist. Start Zelvora again to create a new one.")
            .arg(file);
    case Error::FolderInPlace:
        return DatabaseHandler::tr("%1 is a folder, not a database file. Move the folder away, then start Zelvora "
                                   "again.")
            .arg(file);
    case Error::EmptyFile:
        return DatabaseHandler::tr("The database file %1 is empty. Put back a copy from your backup, or move the file "
                                   "away to start with a new database.")
            .arg(file);
    case Error::Unreadable:
        return DatabaseHandler::tr("The database file %1 cannot be read: %2. Allow reading it, then start Zelvora "
                                   "again.")
            .arg(file, detail);
    case Error::NotTaskDatabase:
        return DatabaseHandler::tr("%1 is not a task database. Put back a copy from your backup, or move the file "
                                   "away to start with a new database.")
            .arg(file);
    case Error::Damaged:
        return DatabaseHandler::tr("The database file %1 is damaged: %2. Put back a copy from your backup, or move "
                                   "the file away to start with a new database.")
            .arg(file, detail);
    case Error::Locked:
        return DatabaseHandler::tr("The database file %1 is locked by another program. Close that program, then "
                                   "start Zelvora again.")
            .arg(file);
    case Error::ReadOnly:
        return DatabaseHandler::tr("The database file %1 is read-only, so nothing could be saved. Allow writing to "
                                   "it, then start Zelvora again.")
            .arg(file);
    case Error::FolderUnusable:
        return DatabaseHandler::tr("The folder %1 that holds the database cannot be used: %2. Make it a folder you "
                                   "can write to, then start Zelvora again.")
            .arg(file, detail);
    case Error::NoSpace:
        return DatabaseHandler::tr("There is no space on the disk for the database file %1. Free some space, then "
                                   "start Zelvora again.")
            .arg(file);
    case Error::BrokenLink:
        return DatabaseHandler::tr("The database file %1 is a link to %2, which does not exist. Connect the disk "
                                   "that holds it, or remove the link to start with a new database.")
            .arg(file, QDir::toNativeSeparators(detail));
    }
    // Reached only by a value outside the enumeration.
    return {};
}

namespace {

// Whether the user may write to the file or folder. The owner's write bit is
// their own choice even when the system would let them past it (root).
bool userMayWrite(const QString &path, bool folder)
{
    // The path is encoded as the system expects it.
    const QByteArray encoded = QFile::encodeName(path);
    // stat() gives the owner and mode bits to check below.
    struct stat info;
    // A path that cannot be stat'ed counts as not writable.
    if (::stat(encoded.constData(), &info) != 0)
        return false;
    // A folder also needs search permission (X_OK) before files can be made inside it.
    const int access = W_OK | (folder ? X_OK : 0);
    // When the user owns the path, a missing owner bit refuses it even though access() would let
    // root past. For example, a file with mode 0444 owned by root is not writable here.
    if (info.st_uid == ::geteuid()) {
        const mode_t needed = S_IWUSR | (folder ? S_IXUSR : 0);
        if ((info.st_mode & needed) != needed)
            return false;
    }
    // For everything else the system decides, through access().
    return ::access(encoded.constData(), access) == 0;
}

// Less than this free beside a missing file: the template could not be copied for lack of space.
constexpr qint64 NoSpaceBelowBytes = 1024 * 1024;

} // namespace

// Tells why the file cannot be used, or None. The checks run from the link, through the folder, to
// the file, so that the reason given is the first one met. detail is set only for some of the
// reasons and left as it was for the others.
DatabaseHandler::ConnectionError DatabaseHandlerPrivate::checkFile(const QString &path, QString *detail)
{
    using Error = DatabaseHandler::ConnectionError;
    // QFileInfo follows links for exists(), so a link whose target is gone reads as missing.
    const QFileInfo file(path);
    // A link that leads nowhere may stand for a disk not mounted yet: a new
    // database in its place would hide the user's tasks.
    if (file.isSymLink() && !file.exists()) {
        *detail = file.symLinkTarget();
        return Error::BrokenLink;
    }
    // The folder that holds the file, whether or not the file itself exists.
    const QFileInfo folder(file.absolutePath());
    // A folder that is not there.
    if (!folder.exists()) {
        *detail = DatabaseHandler::tr("it does not exist");
        return Error::FolderUnusable;
    }
    // Something other than a folder stands where the folder should be.
    if (!folder.isDir()) {
        *detail = DatabaseHandler::tr("it is not a folder");
        return Error::FolderUnusable;
    }
    // SQLite writes its journal beside the file.
    if (!userMayWrite(folder.absoluteFilePath(), true)) {
        *detail = DatabaseHandler::tr("it is read-only");
        return Error::FolderUnusable;
    }
    // A missing file: either the disk lacked space to make it, or it was never made.
    if (!file.exists()) {
        // The volume of the folder, since the file is not there to ask.
        const QStorageInfo volume(folder.absoluteFilePath());
        // bytesAvailable() is negative when it is unknown, and that does not count as no space.
        // For example, 512 KiB free is below the 1 MiB bound and gives NoSpace.
        if (volume.isValid() && volume.bytesAvailable() >= 0 && volume.bytesAvailable() < NoSpaceBelowBytes)
            return Error::NoSpace;
        return Error::MissingFile;
    }
    // A folder at the file's path.
    if (file.isDir())
        return Error::FolderInPlace;
    // Tested before the size: a file that cannot be read would be reported as damaged or empty
    // instead.
    if (!file.isReadable()) {
        *detail = DatabaseHandler::tr("permission denied");
        return Error::Unreadable;
    }
    // SQLite takes an empty file for a new database and would fill it.
    if (file.size() == 0)
        return Error::EmptyFile;
    // Tested last: a read-only file could be loaded, but every write would then fail.
    if (!userMayWrite(file.absoluteFilePath(), false))
        return Error::ReadOnly;
    return Error::None;
}

// Maps an error met while connecting to a reason; any code not listed counts as damage.
DatabaseHandler::ConnectionError DatabaseHandlerPrivate::classify(const QSqlError &error)
{
    // SQLite's primary result codes.
    constexpr int Busy = 5;
    constexpr int Locked = 6;
    constexpr int NotADatabase = 26;
    constexpr int Permission = 3;
    constexpr int CannotOpen = 14;
    // The native code is compared just as the driver gives it.
    switch (error.nativeErrorCode().toInt()) {
    case Busy:
    case Locked:
        return DatabaseHandler::ConnectionError::Locked;
    case NotADatabase:
        return DatabaseHandler::ConnectionError::NotTaskDatabase;
    case Permission:
    case CannotOpen:
        return DatabaseHandler::ConnectionError::Unreadable;
    default:
        return DatabaseHandler::ConnectionError::Damaged;
    }
}

// Maps a write's SQLite error to what the user is told.
DatabaseHandler::WriteError DatabaseHandlerPrivate::classifyWrite(const QSqlError &error)
{
    using Error = DatabaseHandler::WriteError;
    // No SQLite error recorded: the write was refused before reaching SQLite, for example a record
    // without a required key.
    if (!error.isValid())
        return Error::Refused;
    // SQLite's primary result codes (extended codes keep them in the low byte).
    constexpr int Permission = 3;
    constexpr int Busy = 5;
    constexpr int Locked = 6;
    constexpr int ReadOnly = 8;
    constexpr int Corrupt = 11;
    constexpr int Full = 13;
    constexpr int CannotOpen = 14;
    constexpr int NotADatabase = 26;
    // Extended codes keep the primary code in the low byte. For example, 1288 & 0xff gives 8,
    // which is ReadOnly.
    switch (error.nativeErrorCode().toInt() & 0xff) {
    case Full:
        return Error::DiskFull;
    case ReadOnly:
        return Error::ReadOnly;
    case Busy:
    case Locked:
        return Error::InUse;
    case Permission:
    case CannotOpen:
        return Error::FolderUnwritable;
    case Corrupt:
    case NotADatabase:
        return Error::Damaged;
    default:
        // Anything else is shown with SQLite's own text.
        return Error::Failed;
    }
}

// The core is created here; the connection is opened by connectDatabase.
DatabaseHandler::DatabaseHandler(const QString &connectionName, QObject *parent)
    : QObject(parent), d(std::make_unique<DatabaseHandlerPrivate>(connectionName))
{
    // Registers the record types, so that they can travel in signals and properties.
    ObjectRecords::registerMetaTypes();
    // A change in the watched folder rechecks the file at once, so that a removed file is shown
    // without waiting for a write.
    connect(&d->fileWatch, &DataFileWatch::folderChanged, this, [this] { d->recheckFile(this); });
}

DatabaseHandler::~DatabaseHandler() = default;

// The shared handler, on ConnectionName; it is created on the first call and the same one is
// returned after that.
DatabaseHandler *DatabaseHandler::instance()
{
    // A function-local static is initialized once, even when several threads call this first.
    static DatabaseHandler *handler = new DatabaseHandler(ConnectionName);
    return handler;
}

void DatabaseHandler::setClock(const Clock &clock)
{
    d->core->setClock(clock);
}

const Clock &DatabaseHandler::clock() const
{
    return d->core->clock();
}

DatabaseCore *DatabaseHandler::core() const
{
    return d->core.get();
}

// Returns true with the whole cache loaded; otherwise the file is left closed and connectionError
// tells why.
bool DatabaseHandler::connectDatabase(const QString &path, StorePrefetch *prefetch)
{
    // An open file is closed first, which also empties the cache and sends
    // connectedChanged(false).
    if (isConnected()) {
        QLOG_WARN() << "The database is already open; reconnecting.";
        disconnectDatabase();
    }
    // The old values are kept so that connectionErrorChanged is sent only when something really
    // changed.
    const ConnectionError previousError = d->connectionError;
    const QString previousPath = d->connectionErrorPath;
    const QString previousDetail = d->connectionErrorDetail;
    // connect() sets or clears the reason in every case.
    const bool connected = d->connect(path, prefetch);
    // A successful connect has read every table.
    d->loadedWhole = connected;
    if (connected) {
        // The watch follows the file only once it is open.
        d->fileWatch.follow(path);
        d->openedPath = path;
    }
    if (d->connectionError != previousError || d->connectionErrorPath != previousPath
        || d->connectionErrorDetail != previousDetail)
        Q_EMIT connectionErrorChanged();
    // A failed connect sends no connectedChanged: the file never opened.
    if (connected)
        Q_EMIT connectedChanged(true);
    return connected;
}

QString DatabaseHandler::connectionErrorString() const
{
    // Put together when asked, so that it is in the language of the moment.
    return d->connectionErrorText();
}

DatabaseHandler::ConnectionError DatabaseHandler::connectionError() const
{
    return d->connectionError;
}

DatabaseHandler::WriteError DatabaseHandler::lastWriteError() const
{
    return d->writeError;
}

QString DatabaseHandler::lastWriteErrorString() const
{
    // Put together when asked, so that it is in the language of the moment.
    switch (d->writeError) {
    case WriteError::None:
        return {};
    case WriteError::DiskFull:
        return tr("The disk is full. Free some space on it and try again.");
    case WriteError::ReadOnly:
        return tr("The database file is read-only. Allow writing to it and try again.");
    case WriteError::InUse:
        return tr("The database is in use by another program. Wait a moment and try again.");
    case WriteError::FolderUnwritable:
        return tr("The folder that holds the database cannot be written to. Allow writing to it and try again.");
    case WriteError::Damaged:
        return tr("The database file is damaged, so the change could not be saved. Zelvora checks the file now and "
                  "tells you what can be done.");
    case WriteError::FileGone:
        return tr("The data file %1 was removed or replaced while Zelvora was running, so the change could not be "
                  "saved. Your records are still in Zelvora: save them into a new file when Zelvora offers it (it "
                  "asks again when you quit).")
            .arg(QDir::toNativeSeparators(d->fileWatch.path()));
    case WriteError::Refused:
        return tr("The change could not be saved.");
    case WriteError::Failed:
        break;
    }
    // Failed, and any other case, ends here: SQLite's text when there is one.
    return d->writeErrorDetail.isEmpty() ? tr("The change could not be saved.")
                                         : tr("The change could not be saved: %1").arg(d->writeErrorDetail);
}

// Closes the file and empties everything loaded from it.
void DatabaseHandler::disconnectDatabase()
{
    // Report writes still queued finish first, so that none runs against a file being closed.
    d->calendarWriter.waitForDone();
    // Taken before the close, so that connectedChanged(false) is sent only when something was
    // open.
    const bool wasOpen = isConnected();
    QLOG_INFO() << "Disconnecting from database...";
    d->core->closeDatabase();
    d->fileWatch.stop();
    d->openedPath.clear();
    // A closed file is never lost; the flag is cleared with its signal.
    if (d->fileLost) {
        d->fileLost = false;
        Q_EMIT dataFileLostChanged();
    }
    d->loadedWhole = false;
    QLOG_INFO() << "Clearing internal cache...";
    // The cache is emptied and the detached records freed; the trees are then built empty.
    d->storage()->clearCache();
    qDeleteAll(d->takeDetachedTasks());
    QLOG_INFO() << "Regenerating project and context trees...";
    d->storage()->generateProjectTree();
    d->storage()->generateContextTree();
    // Sent only when a file was open.
    if (wasOpen)
        Q_EMIT connectedChanged(false);
}

QString DatabaseHandler::filePath() const
{
    return d->fileWatch.path();
}

bool DatabaseHandler::isDataFileLost() const
{
    return d->fileLost;
}

// The watched path differs from the opened one once saveIntoNewFile has had to choose another
// name.
bool DatabaseHandler::isSavedAside() const
{
    return isConnected() && d->fileWatch.path() != d->openedPath;
}

namespace {

// A name beside the file for another one, telling what it is ("recovered",
// "before-repair") and when it was made.
QString besideName(const QString &path, const QString &what, const QDateTime &when, int attempt)
{
    // For example, tasks.db with "recovered" and attempt 0 gives tasks-recovered-<time>.db in the
    // same folder; attempt 2 appends "-3".
    const QFileInfo file(path);
    QString name = file.completeBaseName() + QLatin1Char('-') + what + QLatin1Char('-')
        + when.toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    // Attempt 0 has no number, so the numbers added start at 2.
    if (attempt > 0)
        name += QStringLiteral("-%1").arg(attempt + 1);
    // The file's suffix is kept, so the copy is still recognised as a database file.
    return file.absoluteDir().filePath(name + QLatin1Char('.') + file.suffix());
}

} // namespace

// Writes everything the open connection still holds into a new file after the original was lost,
// then works on that file. Returns its path, or an empty text when nothing was done.
QString DatabaseHandler::saveIntoNewFile()
{
    const QString path = d->fileWatch.path();
    // A file back in its place holds the records already.
    if (!isConnected() || path.isEmpty() || d->recheckFile(this)) {
        QLOG_WARN() << "Not saving into a new file: the database file is in its place";
        return {};
    }
    // The folder can have gone with the file, so it is made again.
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        QLOG_ERROR() << "Unable to make the folder for a new database file:" << folder;
        return {};
    }
    // Written under a name of its own first, so that a file only ever stands
    // complete at the name the user is told.
    QTemporaryFile written(QDir(folder).filePath(QStringLiteral("zelvora-save-XXXXXX")));
    // Opening creates the temporary file, so its name is taken before anything is written.
    if (!written.open()) {
        QLOG_ERROR() << "Unable to make a new database file in" << folder << written.errorString();
        return {};
    }
    // VACUUM INTO copies the database the connection still has open, so the records reach the new
    // file even though the old path is gone.
    QSqlQuery vacuum(d->core->database());
    vacuum.prepare(QStringLiteral("VACUUM INTO ?"));
    vacuum.addBindValue(written.fileName());
    if (!vacuum.exec()) {
        QLOG_ERROR() << "Unable to write the records into a new file:" << vacuum.lastError().text();
        return {};
    }
    // Ends the statement before the connection is closed below.
    vacuum.finish();
    // Never over a file standing at the name (rename refuses to replace one).
    const QDateTime now = QDateTime::currentDateTime();
    QString target;
    // At most ten names. The original path is tried only on the first attempt and only when
    // nothing stands there; after that come names beside it.
    for (int attempt = 0; attempt < 10 && target.isEmpty(); ++attempt) {
        // A dangling link counts as taken, since renaming over it would replace the link.
        const bool pathTaken = QFileInfo::exists(path) || QFileInfo(path).isSymLink();
        const QString candidate = attempt == 0 && !pathTaken
            ? path
            : besideName(path, QStringLiteral("recovered"), now, attempt);
        // A failed rename moves on to the next attempt with the next name.
        if (written.rename(candidate))
            target = candidate;
    }
    if (target.isEmpty()) {
        QLOG_ERROR() << "Unable to name the new database file beside" << path << written.errorString();
        return {};
    }
    // Kept once it has a name, so that closing leaves it in place.
    written.setAutoRemove(false);
    written.close();
    QLOG_INFO() << "The records were written into a new database file:" << target;

    // The connection moves to the new file, so that later writes go there.
    d->core->closeDatabase();
    // When the new file does not open, the watch stops and the handler is left closed.
    if (!d->core->openExistingFile(target)) {
        QLOG_ERROR() << "Unable to open the new database file:" << target;
        d->fileWatch.stop();
        return {};
    }
    QSqlQuery busyWait(d->core->database());
    // The lock wait is a setting of the connection, so a new connection needs it again.
    busyWait.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(DatabaseCore::BusyTimeoutMs));
    // The watch follows the new file from now on.
    d->fileWatch.follow(target);
    // The file is in place again, so the lost flag is cleared and its signal sent.
    d->recheckFile(this);
    return target;
}

// Keeps a copy of the file beside it and rebuilds every index. Returns the copy's path, or an
// empty text when either step fails.
QString DatabaseHandler::repairIndexes()
{
    const QString path = d->fileWatch.path();
    // Needs the file open and at its path.
    if (!isConnected() || d->fileLost)
        return {};
    // Between the store's transactions the file is whole on the disk.
    const QDateTime now = QDateTime::currentDateTime();
    QString copy;
    // Up to ten names; each attempt adds a number, so an earlier copy is never touched.
    for (int attempt = 0; attempt < 10 && copy.isEmpty(); ++attempt) {
        const QString candidate = besideName(path, QStringLiteral("before-repair"), now, attempt);
        // Copying never replaces a file standing at the name.
        if (QFile::copy(path, candidate))
            copy = candidate;
    }
    if (copy.isEmpty()) {
        QLOG_ERROR() << "Unable to keep a copy of the database file before its repair:" << path;
        return {};
    }
    // Readable and writable by the owner alone.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    QSqlQuery reindex(d->core->database());
    // REINDEX rebuilds every index from the table rows; when it fails the copy is kept and nothing
    // is returned.
    if (!reindex.exec(QStringLiteral("REINDEX"))) {
        QLOG_ERROR() << "Unable to rebuild the indexes of the database file:" << reindex.lastError().text();
        return {};
    }
    QLOG_INFO() << "The indexes of the database file were rebuilt; the file as it was is kept at" << copy;
    return copy;
}

void DatabaseHandler::reloadDatabase()
{
    // Whoever still holds a record from before gets to drop it while handling
    // databaseReloaded; only then are the old records freed.
    d->storage()->retireCache();
    // The detached records are freed together with the old cache records, after the signal.
    const QList<QVariantMap *> oldDetached = d->takeDetachedTasks();
    // A failed read leaves in the cache only what was read, and isLoadedWhole then reports false.
    d->loadedWhole = d->loadAll();
    if (!d->loadedWhole) {
        QLOG_ERROR() << "The database could not be read whole; the cache lacks what was not read.";
    }
    Q_EMIT databaseReloaded();
    // Frees the records retired before the reload, once handlers have dropped them.
    d->storage()->freeRetiredRecords();
    qDeleteAll(oldDetached);
}

// Makes the table only when it is missing, so rows already there are kept; a failure is only
// logged.
void DatabaseHandler::createCalendarInfoTable()
{
    QSqlQuery query(d->core->database());
    if (!query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS calendar_info (\"id\" Integer NOT NULL PRIMARY KEY "
                                   "AUTOINCREMENT, \"task_id\" Text NOT NULL, \"synced\" Boolean NOT NULL DEFAULT 0, "
                                   "\"updated\" Boolean NOT NULL DEFAULT 0)"))) {
        QLOG_ERROR() << "Unable to create calendar_info table: Reason:" << query.lastError().text();
    }
}

// Refreshes the given contexts from the file; an empty list reads nothing.
void DatabaseHandler::updateContextsCache(const QStringList &ids)
{
    QLOG_INFO() << "Updating contexts in cache... Count:" << ids.size();
    if (ids.isEmpty())
        return;
    // All rows are collected first and handed over in one call.
    d->storage()->updateContexts(
        readRowsById(d->core.get(), DatabaseCore::ContextColumns, DatabaseCore::ContextTable, ids));
}

void DatabaseHandler::updateProjectsCache(const QStringList &ids)
{
    QLOG_INFO() << "Updating projects in cache... Count:" << ids.size();
    if (ids.isEmpty())
        return;
    // As for contexts: one call with every row.
    d->storage()->updateProjects(
        readRowsById(d->core.get(), DatabaseCore::ProjectColumns, DatabaseCore::ProjectTable, ids));
}

void DatabaseHandler::updateTasksCache(const QStringList &ids)
{
    QLOG_INFO() << "Updating tasks in cache... Count:" << ids.size();
    if (ids.isEmpty())
        return;
    // Tasks are filed one by one (no tree to build afterwards), so chunk by chunk.
    DataStorage *storage = d->storage();
    // Each slice is filed as soon as it is read.
    readRowsById(d->core.get(), DatabaseCore::TaskColumns, DatabaseCore::TaskTable, ids,
                 [storage](const QList<QSqlRecord> &rows) { storage->updateTasks(rows); });
}

void DatabaseHandler::updateBuildInProjects(const QString &previousZelvoBoxId, const QString &previousOneStepActionsId)
{
    d->storage()->updateBuildInProjects(previousZelvoBoxId, previousOneStepActionsId);
}

// Projects, then contexts, then tasks; the order within each group is the hashes' order.
QList<QVariantMap *> DatabaseHandler::getAllObjects() const
{
    QLOG_INFO() << "Getting all objects from cache...";
    return d->storage()->getProjectsHash().values() + d->storage()->getContextsHash().values()
        + d->storage()->getTasksHash().values();
}

QHash<QString, QVariantMap *> DatabaseHandler::getProjectsHash() const
{
    return d->storage()->getProjectsHash();
}

QHash<QString, QVariantMap *> DatabaseHandler::getContextsHash() const
{
    return d->storage()->getContextsHash();
}

QHash<QString, QVariantMap *> DatabaseHandler::getTasksHash() const
{
    return d->storage()->getTasksHash();
}

bool DatabaseHandler::isConnected() const
{
    return d->core->database().isOpen();
}

// True only while open after a complete load.
bool DatabaseHandler::isLoadedWhole() const
{
    return isConnected() && d->loadedWhole;
}

bool DatabaseHandler::createProject(const QVariantMap &record)
{
    // Created first, so that the return for a missing name reports a refused write.
    DatabaseHandlerPrivate::WriteReport report(this, d.get());
    QLOG_INFO() << "Creating a new project...\n" << record;
    if (!record.contains(RecordKey::Name)) {
        QLOG_WARN() << "Project does not contain the name!";
        return false;
    }
    // A copy, because createObject fills in what it wrote (the ID among it) and the caller's
    // record is const.
    QVariantMap copy = record;
    // Every project carries FOLDER; an absent one means a plain project.
    if (!copy.contains(RecordKey::Folder))
        copy.insert(RecordKey::Folder, false);
    // Dates are stored as seconds, not date-times.
    DatabaseCore::convertDatesDateTimeToTimestamp(copy);
    if (!d->core->createObject(DatabaseCore::ProjectTable, copy))
        return false;
    // Before the signal, so that a handler that writes starts a report of its own.
    report.succeed();
    // The ID is read from the copy, which createObject filled in.
    Q_EMIT projectAdded(d->signalled(d->storage()->getProjectById(copy.value(RecordKey::Id).toString()), copy));
    return true;
}

bool DatabaseHandler::createTask(const QVariantMap &record)
{
    DatabaseHandlerPrivate::WriteReport report(this, d.get());
    QLOG_INFO() << "Creating a new task...\n" << record;
    // A task needs both a name and a parent.
    if (!record.contains(RecordKey::Name) || !record.contains(RecordKey::Parent)) {
        QLOG_WARN() << "Task does not contain NAME or PARENT!";
        return false;
    }
    // A folder holds only projects; a task is refused before anything is written.
    if (d->isFolder(record.value(RecordKey::Parent).toString())) {
        QLOG_WARN() << "A task cannot be placed in a folder!";
        return false;
    }
    QVariantMap copy = record;
    // A record's kind is told by its keys: every task carries PERIOD, empty
    // when it does not repeat, as every project carries FOLDER.
    if (!copy.contains(RecordKey::Period))
        copy.insert(RecordKey::Period, QString());
    // Dates are converted after PERIOD was added.
    DatabaseCore::convertDatesDateTimeToTimestamp(copy);
    if (!d->core->createObject(DatabaseCore::TaskTable, copy))
        return false;
    report.succeed();
    Q_EMIT taskAdded(d->signalled(d->storage()->getTaskById(copy.value(RecordKey::Id).toString()), copy));
    return true;
}

// Contexts have no dates, so there is nothing to convert.
bool DatabaseHandler::createContext(const QVariantMap &record)
{
    DatabaseHandlerPrivate::WriteReport report(this, d.get());
    QLOG_INFO() << "Creating a new context...\n" << record;
    if (!record.contains(RecordKey::Name)) {
        QLOG_WARN() << "Context does not contain NAME!";
        return false;
    }
    QVariantMap copy = record;
    // createObject runs the insert, the commit and the cache update.
    if (!d->core->createObject(DatabaseCore::ContextTable, copy))
        return false;
    report.succeed();
    Q_EMIT contextAdded(d->signalled(d->storage()->getContextById(copy.value(RecordKey::Id).toString()), copy));
    return true;
}

// Updates one task. Called without written it is a top-level update with its own transaction.
// Called with written it is one step of a cascade inside the caller's transaction: then there is
// no folder check, no repeat handling, no stamps, commit or cache change, and the stored copy goes
// back through written.
bool DatabaseHandler::updateTask(const QVariantMap &record, QVariantMap *written)
{
    DatabaseHandlerPrivate::WriteReport report(this, d.get());
    QLOG_INFO() << "Updating the task...\n" << record;
    if (!record.contains(RecordKey::Id) || !record.contains(RecordKey::Parent)) {
        QLOG_WARN() << "Task does not contain ID or PARENT!";
        return false;
    }
    // A cascade caller always passes written, so a null pointer marks a top-level call.
    const bool topLevel = !written;
    if (topLevel && d->isFolder(record.value(RecordKey::Parent).toString())) {
        QLOG_WARN() << "A task cannot be placed in a folder!";
        return false;
    }
    QVariantMap copy = record;
    // LOCAL is not stored.
    copy.remove(RecordKey::Local);
    // Only completing the task itself moves a series on. A cascade (its
    // project or folder completed) completes it, and so does a rule without a
    // next occurrence; an edit of a task already completed keeps it completed.
    if (topLevel && copy.value(RecordKey::State).toInt() == CompletedObjectState
        && !copy.value(RecordKey::Period).toString().isEmpty()) {
        // Only a change into completed moves the series on. For example, a repeating task
        // completed by the user gets its next dates and goes back to the default state, so it
        // stays open at its next occurrence.
        const QVariantMap *cached = d->storage()->getTaskById(copy.value(RecordKey::Id).toString());
        if (!cached || cached->value(RecordKey::State).toInt() != CompletedObjectState) {
            QLOG_INFO() << "Repeating task completed. Setting up new dates...";
            if (DatabaseCore::setNextRepeatDates(copy))
                copy.insert(RecordKey::State, DefaultObjectState);
            else
                QLOG_INFO() << "The repeating task has no next occurrence: it is completed.";
        }
    }
    // Converted after the repeat handling, which works on date-times.
    DatabaseCore::convertDatesDateTimeToTimestamp(copy);

    // A cascade step already runs inside its caller's transaction.
    if (topLevel && !d->core->beginTransaction())
        return false;
    QStringList stampedIds;
    uint changeTime = 0;
    // Ancestors are stamped only for a top-level update.
    if (!d->core->updateObject(DatabaseCore::TaskTable, copy, &stampedIds, &changeTime, topLevel)) {
        if (topLevel)
            d->core->rollbackChanges();
        return false;
    }
    // The calendar export rewrites the task's event; a task without a row is not exported.
    d->core->executeQuery(QStringLiteral("UPDATE calendar_info SET updated = 1 WHERE task_id = ?"),
                          {copy.value(RecordKey::Id)});
    // A cascade step returns what it stored; the outermost caller updates the cache after its
    // commit.
    if (!topLevel) {
        *written = copy;
        return true;
    }
    // A failed commit is rolled back by the core, so neither the cache nor any signal sees the
    // change.
    if (!d->core->commitChanges())
        return false;
    // Taken before the update: a task it removes leaves the lookups, not memory.
    const QVariantMap *cached = d->storage()->getTaskById(copy.value(RecordKey::Id).toString());
    // The ancestors stamped in the file get the same change time in the cache.
    d->storage()->updateProjectsTimestamp(stampedIds, changeTime);
    d->storage()->updateTask(copy);
    report.succeed();
    Q_EMIT taskUpdated(d->signalled(cached, copy));
    return true;
}

// Updates a project or folder. Called with neither pointer it is top-level and owns the
// transaction. Called with changed it is a cascade step and adds everything it stored to changed.
// Called with written it is a step that only clears a context: it has no cascade and hands back
// its stored copy.
bool DatabaseHandler::updateProject(const QVariantMap &record, QList<QVariantMap> *changed, QVariantMap *written)
{
    DatabaseHandlerPrivate::WriteReport report(this, d.get());
    if (written) {
        QLOG_INFO() << "Updating the project when removing contexts...\n" << record;
    } else if (changed) {
        QLOG_INFO() << "Updating the project/folder(recursive call)...\n" << record;
    } else {
        QLOG_INFO() << "Updating the project/folder...\n" << record;
    }
    if (!record.contains(RecordKey::Id) || !record.contains(RecordKey::Name)) {
        QLOG_WARN() << "Project/folder does not contain ID or NAME!";
        return false;
    }
    // Only a top-level call opens, commits or rolls back, and only it touches the cache.
    const bool topLevel = !changed && !written;
    if (topLevel && !d->core->beginTransaction())
        return false;
    const QString id = record.value(RecordKey::Id).toString();
    // Entered before the children are reached, so that a child leading back here is skipped.
    const DatabaseHandlerPrivate::CascadeScope scope(d.get(), id);

    // The state the cascade spreads to the tasks and children.
    const int state = record.value(RecordKey::State).toInt();
    bool result = true;
    QList<QVariantMap> collected;
    // A default state spreads nothing, and a context-clearing step never cascades.
    if (!written && state != DefaultObjectState) {
        if (!record.value(RecordKey::Folder).toBool()) {
            // Folders hold no tasks; only a project's own tasks are updated.
            bool readRemoved = false;
            const QList<QVariantMap *> removedTasks = d->deletedProjectTasks(id, &readRemoved);
            // A failed read of removed tasks fails the whole update.
            result = readRemoved;
            // The cached tasks together with the removed ones the cache does not hold.
            const QList<QVariantMap *> tasks = d->storage()->getProjectTasks(id) + removedTasks;
            if (!tasks.isEmpty()) {
                QLOG_INFO() << "Updating project tasks...";
            }
            // Adding the completed bit yields CompletedAndDeleted only when the deleted bit is
            // present. So a removed or completed-and-removed project counts as removing, and a
            // completed one does not.
            const bool removing = (state | CompletedObjectState) == CompletedAndDeletedObjectState;
            // With LOCAL, the tasks of a project being removed move to the one-step-actions
            // project instead of being removed with it.
            const bool moveToOneStepActions = record.value(RecordKey::Local).toBool() && removing;
            for (const QVariantMap *task : tasks) {
                QVariantMap taskCopy = *task;
                // The task keeps its own bits and gains the project's.
                taskCopy.insert(RecordKey::State, task->value(RecordKey::State).toInt() | state);
                if (moveToOneStepActions)
                    taskCopy.insert(RecordKey::Parent, PredefinedDataHelper::instance()->oneStepActionsId());
                QVariantMap taskWritten;
                // updateTask runs before "&& result", so every task is tried even after one fails.
                result = updateTask(taskCopy, &taskWritten) && result;
                collected.append(taskWritten);
            }
            // A cascade caller also gets the task copies, for its cache update.
            if (changed)
                changed->append(collected);
            // The removed tasks were read for this call alone, and the copies needed have already
            // been made.
            qDeleteAll(removedTasks);
        }
        // The children come from the cache by ID: a caller's copy may carry a
        // stale list. They include a child whose link the tree cut to end a
        // parent cycle, and whatever bad data files below a project, so that
        // nothing below stays active out of sight.
        const QList<QVariantMap *> children = d->storage()->getChildObjects(id);
        // Every child gets the same state added and cascades further below.
        for (const QVariantMap *child : children) {
            const QString childId = child->value(RecordKey::Id).toString();
            // The visited set stops a parent cycle in the data.
            if (d->cascadeVisited.contains(childId)) {
                QLOG_WARN() << "The folder tree returns to" << childId << "; the cascade stops there.";
                continue;
            }
            QVariantMap childCopy = *child;
            childCopy.insert(RecordKey::State, child->value(RecordKey::State).toInt() | state);
            // Nested steps add to the caller's list, or to this call's own, so that one list
            // gathers the whole cascade.
            result = updateProject(childCopy, changed ? changed : &collected) && result;
        }
    }
    // One failed step undoes the whole transaction; a nested step leaves the rollback to the
    // outermost call.
    if (!result) {
        if (topLevel)
            d->core->rollbackChanges();
        return false;
    }

    QVariantMap copy = record;
    // Children, level and LOCAL belong to the tree or the window, not to the file.
    copy.remove(RecordKey::Children);
    copy.remove(RecordKey::Level);
    copy.remove(RecordKey::Local);
    DatabaseCore::convertDatesDateTimeToTimestamp(copy);
    QStringList stampedIds;
    uint changeTime = 0;
    const bool updated = d->core->updateObject(DatabaseCore::ProjectTable, copy, &stampedIds, &changeTime, topLevel);
    // The copy is handed back before it is known whether it was stored; a failure ends the
    // outermost call with a rollback.
    if (written)
        *written = copy;
    if (changed)
        changed->append(copy);
    if (!updated) {
        if (topLevel)
            d->core->rollbackChanges();
        return false;
    }
    // A cascade step ends here; the outermost call commits.
    if (!topLevel)
        return true;
    if (!d->core->commitChanges())
        return false;

    // PERIOD tells a task's copy from a project's, since every task carries it.
    for (QVariantMap &object : collected) {
        if (object.contains(RecordKey::Period))
            d->storage()->updateTask(object);
        else
            d->storage()->updateProject(object);
    }
    // Taken before the update, so that the signal carries the cached object.
    const QVariantMap *cached = d->storage()->getProjectById(id);
    // The stamps go into the cache before the project itself is updated there.
    d->storage()->updateProjectsTimestamp(stampedIds, changeTime);
    d->storage()->updateProject(copy);
    report.succeed();
    Q_EMIT projectUpdated(d->signalled(cached, copy));
    return true;
}

// Updates a context. When it is removed, every task and project loses it and every child context
// is removed as well. Called with changed it is a cascade step that adds its stored copies to
// changed.
bool DatabaseHandler::updateContext(const QVariantMap &record, QList<QVariantMap> *changed)
{
    DatabaseHandlerPrivate::WriteReport report(this, d.get());
    if (changed) {
        QLOG_INFO() << "Updating the context(recursive call)...\n" << record;
    } else {
        QLOG_INFO() << "Updating the context...\n" << record;
    }
    if (!record.contains(RecordKey::Id) || !record.contains(RecordKey::Name)) {
        QLOG_WARN() << "Context does not contain ID or NAME!";
        return false;
    }
    // Only a top-level call opens the transaction and later updates the cache.
    const bool topLevel = !changed;
    if (topLevel && !d->core->beginTransaction())
        return false;
    const QString id = record.value(RecordKey::Id).toString();
    // Entered before the children, so that a child leading back here is skipped.
    const DatabaseHandlerPrivate::CascadeScope scope(d.get(), id);

    bool result = true;
    QList<QVariantMap> collected;
    // Nested results go to the caller's list, or to this call's own.
    QList<QVariantMap> &produced = changed ? *changed : collected;
    // An exact comparison: only a state that is exactly deleted cascades.
    if (record.value(RecordKey::State).toInt() == DeletedObjectState) {
        // Tasks and projects only lose the context; their states stay as they are.
        const QList<QVariantMap *> tasks = d->storage()->getContextTasks(id);
        for (const QVariantMap *task : tasks) {
            QVariantMap taskCopy = *task;
            taskCopy.insert(RecordKey::Context, QString());
            QVariantMap taskWritten;
            result = updateTask(taskCopy, &taskWritten) && result;
            produced.append(taskWritten);
        }
        // Clears the context from the rows the cache does not hold, such as removed tasks.
        result = d->core->clearContextReferences(DatabaseCore::TaskTable, id) && result;
        // The projects come from the file by state, then from the cache; IDs that are not cached
        // are skipped.
        const QList<QVariantMap *> projects = getContextProjects(id);
        for (const QVariantMap *project : projects) {
            QVariantMap projectCopy = *project;
            projectCopy.insert(RecordKey::Context, QString());
            QVariantMap projectWritten;
            // With written, the project step only clears the context and does not cascade.
            result = updateProject(projectCopy, nullptr, &projectWritten) && result;
            produced.append(projectWritten);
        }
        // As for tasks: clears the project rows that were not reached one by one.
        result = d->core->clearContextReferences(DatabaseCore::ProjectTable, id) && result;
        const QList<QVariantMap *> children = d->storage()->getChildContexts(id);
        for (const QVariantMap *child : children) {
            const QString childId = child->value(RecordKey::Id).toString();
            if (d->cascadeVisited.contains(childId)) {
                QLOG_WARN() << "The context tree returns to" << childId << "; the cascade stops there.";
                continue;
            }
            QVariantMap childCopy = *child;
            // The child gains the deleted bit and keeps its other bits.
            childCopy.insert(RecordKey::State, child->value(RecordKey::State).toInt() | DeletedObjectState);
            // Nested results go into the same list.
            result = updateContext(childCopy, &produced) && result;
        }
    }
    if (!result) {
        if (topLevel)
            d->core->rollbackChanges();
        return false;
    }

    QVariantMap copy = record;
    copy.remove(RecordKey::Children);
    copy.remove(RecordKey::Level);
    copy.remove(RecordKey::Local);
    QStringList stampedIds;
    uint changeTime = 0;
    const bool updated = d->core->updateObject(DatabaseCore::ContextTable, copy, &stampedIds, &changeTime, topLevel);
    // A cascade step hands back its copy and its outcome; the outermost call commits or rolls
    // back.
    if (changed) {
        changed->append(copy);
        return updated;
    }
    if (!updated) {
        d->core->rollbackChanges();
        return false;
    }
    if (!d->core->commitChanges())
        return false;

    // Told by the cache, not by the keys of the collected copies.
    for (QVariantMap &object : collected) {
        const QString objectId = object.value(RecordKey::Id).toString();
        // Tasks are looked up first, then projects, and anything else is taken for a context.
        if (d->storage()->getTaskById(objectId))
            d->storage()->updateTask(object);
        else if (d->storage()->getProjectById(objectId))
            d->storage()->updateProject(object);
        else
            d->storage()->updateContext(object);
    }
    // Taken before the update, for the signal.
    const QVariantMap *cached = d->storage()->getContextById(id);
    d->storage()->updateContextsTimestamp(stampedIds, changeTime);
    d->storage()->updateContext(copy);
    report.succeed();
    Q_EMIT contextUpdated(d->signalled(cached, copy));
    return true;
}

// Moves every task of one parent to another. It runs in no transaction of its own and makes no
// report; the file changes first, and the cache only when the statement succeeded.
bool DatabaseHandler::updateTaskParents(const QString &oldParentId, const QString &newParentId)
{
    QLOG_INFO() << "Updating task parents...";
    if (!d->core->executeQuery(QStringLiteral("UPDATE task SET parent = ? WHERE parent = ?"),
                               {newParentId, oldParentId}))
        return false;
    d->storage()->updateTaskParents(oldParentId, newParentId);
    return true;
}

QList<QVariantMap *> DatabaseHandler::getDeletedProjectTasks(const QString &projectId) const
{
    return d->deletedProjectTasks(projectId, nullptr);
}

// Returns a cached task, or a removed one read from the file, or null when the ID is not there or
// the reading fails.
QVariantMap *DatabaseHandler::getTaskById(const QString &id) const
{
    if (QVariantMap *task = d->storage()->getTaskById(id))
        return task;
    QSqlQuery query(d->core->database());
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("SELECT %1 FROM task WHERE id = ?").arg(DatabaseCore::TaskColumns)))
        return nullptr;
    query.addBindValue(id);
    if (!query.exec() || !query.next())
        return nullptr;
    const QSqlRecord row = query.record();
    // A removed task stays out of the cache and is kept as a detached record.
    if (isStateDeleted(row.value(QStringLiteral("state")).toInt())) {
        std::unique_ptr<QVariantMap> task(d->storage()->getTaskFromRecord(row));
        if (!task)
            return nullptr;
        // The reference creates an empty slot on first use.
        QVariantMap *&kept = d->detachedTasks[id];
        // A task asked for again is overwritten in place, so pointers handed out before stay
        // valid.
        if (kept)
            *kept = *task;
        else
            kept = task.release();
        return kept;
    }
    // A task the cache lacks but the file holds in another state is added to the cache, then
    // looked up there.
    d->storage()->addTasks({row});
    return d->storage()->getTaskById(id);
}

QVariantMap *DatabaseHandler::getProjectById(const QString &id) const
{
    return d->storage()->getProjectById(id);
}

QVariantMap *DatabaseHandler::getContextById(const QString &id) const
{
    return d->storage()->getContextById(id);
}

QList<QVariantMap *> DatabaseHandler::getProjectTasks(const QString &projectId) const
{
    return d->storage()->getProjectTasks(projectId);
}

QList<QVariantMap *> DatabaseHandler::getContextTasks(const QString &contextId) const
{
    return d->storage()->getContextTasks(contextId);
}

QList<QVariantMap *> DatabaseHandler::getNestedObjects(const QString &folderId) const
{
    return d->storage()->getNestedObjects(folderId);
}

// The nested contexts first, then the context's tasks.
QList<QVariantMap *> DatabaseHandler::getContextChildren(const QString &contextId) const
{
    return d->storage()->getNestedContexts(contextId) + d->storage()->getContextTasks(contextId);
}

QList<QVariantMap *> DatabaseHandler::getContextProjects(const QString &contextId) const
{
    // Only the projects with a stored state of 0 or 2; their IDs are then looked up in the cache.
    const QList<QSqlRecord> rows = d->core->executeListQuery(
        QStringLiteral("SELECT id FROM project WHERE context = ? AND (state = 0 OR state = 2)"), {contextId});
    DataStorage *storage = d->storage();
    return DatabaseCore::getCachedObjects(rows, [storage](const QString &id) { return storage->getProjectById(id); });
}

QList<QVariantMap *> DatabaseHandler::getProjectTree() const
{
    return d->storage()->getProjectTree();
}

QList<QVariantMap *> DatabaseHandler::getContextTree() const
{
    return d->storage()->getContextTree();
}

void DatabaseHandler::regenerateProjectTree() const
{
    d->storage()->generateProjectTree();
}

void DatabaseHandler::regenerateContextTree() const
{
    d->storage()->generateContextTree();
}

QList<QVariantMap *> DatabaseHandler::getActiveRepeatedTasks() const
{
    // From the cache, like the day lists: the calendar asks for every day it shows.
    return d->storage()->getActiveRepeatedTasks();
}

quint64 DatabaseHandler::taskRevision() const
{
    return d->storage()->taskRevision();
}

QList<QVariantMap *> DatabaseHandler::getDayTasks(const QDate &date) const
{
    // Answered from the cache, which keeps each task's dates as the file
    // holds them: a pass over the task table per call was too slow for the
    // calendar, which asks for every day it shows.
    return d->storage()->getDayTasks(date, d->core->clock().today());
}

int DatabaseHandler::getActiveDayTaskCount(const QDateTime &dateTime) const
{
    // Read as wall-clock UTC, like the stored dates.
    const QDateTime moment = DatabaseHandlerPrivate::wallClock(dateTime);
    // The calendar asks for the start of each day it shows.
    if (moment.time() == QTime(0, 0))
        return d->storage()->getDayCounts(moment.date(), d->core->clock().today()).active;
    // The side panel asks for both counts of the same moment, again on every change.
    return d->storage()->getDayCountsAt(moment, d->core->clock().today()).active;
}

int DatabaseHandler::getOverdueDayTaskCount(const QDateTime &dateTime) const
{
    const QDateTime moment = DatabaseHandlerPrivate::wallClock(dateTime);
    if (moment.time() == QTime(0, 0))
        return d->storage()->getDayCounts(moment.date(), d->core->clock().today()).overdue;
    return d->storage()->getDayCountsAt(moment, d->core->clock().today()).overdue;
}

// Counts only tasks in the exact default state.
int DatabaseHandler::getContextTaskCount(const QString &contextId) const
{
    return countTasks(d->storage()->getContextTasks(contextId), isDefaultState);
}

// Counts the project's tasks in the exact default state.
int DatabaseHandler::getProjectTaskCount(const QString &projectId) const
{
    return countTasks(d->storage()->getProjectTasks(projectId), isDefaultState);
}

int DatabaseHandler::getProjectOverdueTaskCount(const QString &projectId) const
{
    // Now as wall-clock UTC, the same reading the due dates have.
    const QDateTime now = d->core->clock().wallClockAsUtc();
    return countTasks(d->storage()->getProjectTasks(projectId),
                      [&now](const QVariantMap &task) { return isOverdueAt(task, now); });
}

QList<QVariantMap *> DatabaseHandler::getCalendarTasksToCreate() const
{
    // Queued report writes finish first, so that the list reflects them.
    d->calendarWriter.waitForDone();
    // Tasks in state 0 without any calendar_info row, which have never been sent.
    const QList<QSqlRecord> rows = d->core->executeListQuery(
        QStringLiteral("SELECT task.id FROM task LEFT JOIN calendar_info ON task.id = calendar_info.task_id"
                       " WHERE task.state = 0 AND calendar_info.synced IS NULL"));
    return d->storage()->getTasks(idsOf(rows));
}

void DatabaseHandler::handleCalendarTaskCreated(const QString &taskId, const QVariantMap &sent)
{
    // Waits for the writer so that this handler's connection and the writer's never hold the file
    // at the same time. The statements then run on this thread, one after another.
    d->calendarWriter.waitForDone();
    for (const auto &statement : reportStatements(taskId, sent, true))
        d->core->executeQuery(statement.first, statement.second);
}

QList<QVariantMap *> DatabaseHandler::getCalendarTasksToUpdate() const
{
    d->calendarWriter.waitForDone();
    // DISTINCT: the join gives one row per calendar_info row of a task.
    const QList<QSqlRecord> rows = d->core->executeListQuery(
        QStringLiteral("SELECT DISTINCT task.id FROM task LEFT JOIN calendar_info ON task.id = calendar_info.task_id"
                       " WHERE calendar_info.synced = 1 AND calendar_info.updated = 1"));
    return d->storage()->getTasks(idsOf(rows));
}

void DatabaseHandler::handleCalendarTaskUpdated(const QString &taskId, const QVariantMap &sent)
{
    d->calendarWriter.waitForDone();
    // The update form: it only clears "updated" while the task still holds what was sent.
    for (const auto &statement : reportStatements(taskId, sent, false))
        d->core->executeQuery(statement.first, statement.second);
}

QStringList DatabaseHandler::getCalendarTasksToDelete() const
{
    d->calendarWriter.waitForDone();
    // Tasks whose events were sent and have changed since, now in state 1 or 3.
    const QList<QSqlRecord> rows = d->core->executeListQuery(
        QStringLiteral("SELECT DISTINCT task.id FROM task LEFT JOIN calendar_info ON task.id = calendar_info.task_id"
                       " WHERE calendar_info.synced = 1 AND calendar_info.updated = 1"
                       " AND (task.state = 1 OR task.state = 3)"));
    return idsOf(rows);
}

// Records the reports on the writer thread and returns at once. The future gives true once they
// are stored.
QFuture<bool> DatabaseHandler::recordCalendarReports(const QList<CalendarReport> &reports)
{
    QFutureInterface<bool> promise;
    // Started here, so that a caller waiting on the future waits for the finish below.
    promise.reportStarted();
    const QFuture<bool> recorded = promise.future();
    // The path is taken on this thread; the writer opens a connection of its own to it.
    const QString path = d->core->database().databaseName();
    // An empty batch counts as written at once; with the file closed nothing is written and the
    // result is false.
    if (reports.isEmpty() || !isConnected()) {
        const bool written = reports.isEmpty();
        promise.reportFinished(&written);
        return recorded;
    }
    // The promise is copied into the task; its copies share one result. mutable allows
    // reportFinished on that copy.
    d->calendarWriter.start([promise, path, reports]() mutable {
        const bool written = writeCalendarReports(path, reports);
        // Finishing the promise hands the result to every copy of the future.
        promise.reportFinished(&written);
    });
    return recorded;
}

void DatabaseHandler::clearCalendarInfoTable()
{
    // The wait keeps a queued batch from writing rows after they are deleted.
    d->calendarWriter.waitForDone();
    d->core->executeQuery(QStringLiteral("DELETE FROM calendar_info"));
}

void DatabaseHandler::clearCalendarInfoKeepingDeletions()
{
    // Waits as well, so that a queued batch cannot bring back rows deleted here.
    d->calendarWriter.waitForDone();
    // The rows getCalendarTasksToDelete() lists stay.
    d->core->executeQuery(QStringLiteral("DELETE FROM calendar_info WHERE NOT (synced = 1 AND updated = 1"
                                         " AND task_id IN (SELECT id FROM task WHERE state = 1 OR state = 3))"));
}
