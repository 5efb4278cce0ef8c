/*
 * Gives the synchronisation engine its own handle on an existing database file and a cache that is
 * filled only when asked. Each record written here is first stripped by writableCopy and then
 * written through the core. After that, noteWritten updates a per-table cache of row versions.
 * That cache is cleared whenever a transaction starts or ends, and after any write that moves IDs.
 * Writing an active project, task or context walks up its parent chain and revives removed
 * ancestors, noting their IDs for takeRevived*. The change lists select IDs and resolve them
 * through this handler's cache. markSynced clears the unsent flag only while the row still matches
 * what was sent.
 */
#include "syncdatabasehandler.h"

#include "databasecore.h"
#include "datastorage.h"
#include "logger.h"
#include "parentchain.h"
#include "predefineddatahelper.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>
#include <utility>

namespace {

// Both removed states count, so a parent in either one is revived by reviveRemovedAncestors.
bool isRemovedState(int state)
{
    return state == DeletedObjectState || state == CompletedAndDeletedObjectState;
}

// SYNCED and LOCAL are this store's own bookkeeping: the core sets them from
// SYNC, and no record handed in (the server's least of all) may set them.
// The tree keys of cached records are no columns either.
QString tableOf(const QVariantMap &record)
{
    // Folders share the project table. Contexts, and any kind the switch does not return for, fall
    // through to the context table.
    switch (ObjectRecords::kindOf(record)) {
    case ObjectRecords::Kind::Task:
        return DatabaseCore::TaskTable;
    case ObjectRecords::Kind::Project:
    case ObjectRecords::Kind::Folder:
        return DatabaseCore::ProjectTable;
    case ObjectRecords::Kind::Context:
        break;
    }
    return DatabaseCore::ContextTable;
}

// Only the copy loses these keys, and the copy is what gets written and noted; the caller's
// record, which may be a cache entry, keeps them.
QVariantMap writableCopy(const QVariantMap &record)
{
    QVariantMap copy = record;
    copy.remove(RecordKey::Synced);
    copy.remove(RecordKey::Local);
    copy.remove(RecordKey::Level);
    copy.remove(RecordKey::Children);
    return copy;
}

} // namespace

// Holds the core, the version cache per table, and the revived IDs. The revived IDs accumulate
// across calls until takeRevivedProjectIds or takeRevivedContextIds drains them.
class SyncDatabaseHandlerPrivate
{
public:
    DataStorage *storage() const { return core->storage(); }

    // The statement needs to select only id. Each ID is resolved through the storage's context
    // lookup, so the records point into this handler's cache, which cacheContexts fills.
    QList<QVariantMap *> cachedContexts(const QString &statement) const
    {
        DataStorage *cache = storage();
        return DatabaseCore::getCachedObjects(core->executeListQuery(statement),
                                              [cache](const QString &id) { return cache->getContextById(id); });
    }

    QList<QVariantMap *> cachedProjects(const QString &statement) const
    {
        DataStorage *cache = storage();
        return DatabaseCore::getCachedObjects(core->executeListQuery(statement),
                                              [cache](const QString &id) { return cache->getProjectById(id); });
    }

    // Takes the list by value and sorts that copy by level. The update lists ask for ascending
    // order and the delete lists for descending.
    static QList<QVariantMap *> sortedByLevel(QList<QVariantMap *> records, bool ascending)
    {
        if (!records.isEmpty())
            DatabaseCore::sortObjectsByLevel(records, ascending);
        return records;
    }

    // Binds the record's ID as the only parameter. True when the statement returns at least one
    // row.
    bool anyRow(const QString &statement, const QVariantMap &record) const
    {
        return !core->executeListQuery(statement, {record.value(RecordKey::Id).toString()}).isEmpty();
    }

    // An empty result gives null. Otherwise the row becomes a new record that the caller owns.
    QVariantMap *readObject(const QString &statement, const QString &id) const
    {
        const QSqlRecord row = core->executeObjectQuery(statement, {id});
        return row.isEmpty() ? nullptr : DataStorage::createObjectFromRecord(row);
    }

    // A record in the default state brings its removed ancestors back with it,
    // up to the root or the first ID isRoot accepts. The server's data may hold
    // a parent cycle: the walk ends where it returns.
    //
    // A revived ancestor is a local change: the server still holds it removed,
    // so it is marked unsent (and stamped) to go back in this run's upload, and
    // its ID is noted for the screens.
    bool reviveRemovedAncestors(const QVariantMap &record, const QString &table, const QString &columns,
                                const char *kind, const std::function<bool(const QString &id)> &isRoot,
                                QStringList &revived)
    {
        // Removed or completed records leave their ancestors as they are and count as success.
        if (record.value(RecordKey::State).toInt() != DefaultObjectState)
            return true;
        const QString select = QStringLiteral("SELECT %1 FROM %2 WHERE id = ?").arg(columns, table);
        const QString revive =
            QStringLiteral("UPDATE %1 SET state = ?, synced = 0, timestamp = ? WHERE id = ?").arg(table);
        bool result = true;
        // The chain is seeded with the record's own ID and then steps to each parent in turn.
        // isRoot stops the walk before an accepted ID is read or revived.
        ParentChain chain(record.value(RecordKey::Id).toString());
        for (chain.next(record.value(RecordKey::Parent).toString()); !chain.atEnd() && !isRoot(chain.current());) {
            const QString id = chain.current();
            // An ancestor without a row ends the walk, which keeps the result gathered so far. The
            // unique_ptr frees each record that is read.
            const std::unique_ptr<QVariantMap> parent(readObject(select, id));
            if (!parent)
                break;
            if (isRemovedState(parent->value(RecordKey::State).toInt())) {
                QLOG_INFO().nospace() << "Trying to restore " << kind << "'s state...";
                const uint now = core->clock().currentTimestamp();
                // A failed update sets the result to false, but the walk still goes on upward, so
                // higher ancestors can still come back.
                if (core->executeQuery(revive, {DefaultObjectState, now, id})) {
                    revived.append(id);
                    // Only a table already loaded gets the new version (unsent, stamped now). A
                    // table that is not loaded yet reads the revived row on its first lookup.
                    auto loaded = versions.find(table);
                    if (loaded != versions.end() && loaded->contains(id))
                        loaded->insert(id, {true, now, false});
                } else {
                    result = false;
                }
            }
            // The next step comes from the parent's row as the database holds it, not from any
            // cached copy.
            chain.next(parent->value(RecordKey::Parent).toString());
        }
        // A cycle is only logged; it leaves the result unchanged.
        if (chain.cycled()) {
            QLOG_WARN() << "The" << kind << "chain above" << record.value(RecordKey::Id).toString()
                        << "returns to itself; the revival stops there.";
        }
        return result;
    }

    // Runs the statements in order, each only after the one before succeeded.
    bool runInOrder(const QList<QPair<QString, QVariantList>> &statements)
    {
        // The first failure stops the run, so no later statement is executed.
        for (const auto &statement : statements) {
            if (!core->executeQuery(statement.first, statement.second))
                return false;
        }
        return true;
    }

    // The versions of the rows of each table read so far (a table that is not
    // here is read on its first lookup), kept in step with the writes below.
    using Versions = QHash<QString, SyncDatabaseHandler::LocalVersion>;

    // The first lookup of a table reads every row in one query. For example, 5000 tasks cost one
    // query instead of 5000. An ID that has no row gives the default LocalVersion, with exists
    // false.
    Versions &versionsOf(const QString &table)
    {
        auto loaded = versions.find(table);
        if (loaded != versions.end())
            return *loaded;
        // The entry is created before reading, so a table with no rows still counts as loaded and
        // is not read again.
        Versions &rows = versions[table];
        core->readRows(QStringLiteral("SELECT id, timestamp, synced FROM %1").arg(table), {},
                       [&rows](const QSqlQuery &row) {
                           rows.insert(row.value(0).toString(), {true, row.value(1).toUInt(), row.value(2).toBool()});
                       });
        return rows;
    }

    // After a generic write of the record (as written) succeeded.
    void noteWritten(const QString &table, const QVariantMap &written, bool created)
    {
        // A table that is not loaded has nothing to keep in step; its first lookup reads the row
        // as written.
        auto loaded = versions.find(table);
        if (loaded == versions.end())
            return;
        const QString id = written.value(RecordKey::Id).toString();
        // An update of an ID without a row writes nothing.
        if (!created && !loaded->contains(id))
            return;
        // Records the written copy's timestamp and synced value for the ID.
        loaded->insert(id,
                       {true, written.value(RecordKey::Timestamp).toUInt(), written.value(RecordKey::Synced).toBool()});
    }

    void forgetVersions() { versions.clear(); }

    // versions is reset by forgetVersions; the revived lists grow until a take call empties them.
    std::unique_ptr<DatabaseCore> core = std::make_unique<DatabaseCore>(QString());
    QHash<QString, Versions> versions;
    QStringList revivedProjectIds;
    QStringList revivedContextIds;
};

SyncDatabaseHandler::SyncDatabaseHandler(QObject *parent)
    : QObject(parent), d(std::make_unique<SyncDatabaseHandlerPrivate>())
{
}

SyncDatabaseHandler::~SyncDatabaseHandler() = default;

void SyncDatabaseHandler::setClock(const Clock &clock)
{
    d->core->setClock(clock);
}

DatabaseCore *SyncDatabaseHandler::core() const
{
    return d->core.get();
}

bool SyncDatabaseHandler::connectDatabase(const QString &path)
{
    // Forgetting before opening ensures that versions read from an earlier file never answer
    // lookups on this one.
    d->forgetVersions();
    // The engine must never sync into an empty database of its own making.
    if (!d->core->openExistingFile(path))
        return false;
    // A first synchronisation writes thousands of rows in one transaction.
    // Pages spilled from a full cache are written to the file before the
    // commit (the journal synced first) and written again when they change:
    // the transaction's pages stay in memory until the commit instead.
    QSqlQuery spill(d->core->database());
    // A refusal is only logged. The connection is still usable, and the method still reports
    // success.
    if (!spill.exec(QStringLiteral("PRAGMA cache_spill = OFF"))) {
        QLOG_WARN() << "Unable to keep the synchronisation's pages in memory:" << spill.lastError().text();
    }
    return true;
}

void SyncDatabaseHandler::disconnectDatabase()
{
    d->forgetVersions();
    d->core->closeDatabase();
}

// Between transactions the application's store may write: what was read
// stays valid inside one transaction only.
bool SyncDatabaseHandler::beginTransaction()
{
    d->forgetVersions();
    return d->core->beginTransaction();
}

bool SyncDatabaseHandler::commitChanges()
{
    d->forgetVersions();
    return d->core->commitChanges();
}

bool SyncDatabaseHandler::rollbackChanges()
{
    d->forgetVersions();
    return d->core->rollbackChanges();
}

// Loads the table's versions on first use, then answers from memory.
SyncDatabaseHandler::LocalVersion SyncDatabaseHandler::localVersion(const QString &table, const QString &id) const
{
    return d->versionsOf(table).value(id);
}

void SyncDatabaseHandler::cacheContexts()
{
    // Reads every row whatever its state. The tree is then built from the saved records; it
    // supplies the level that the change lists sort by.
    d->storage()->saveContexts(
        d->core->executeListQuery(QStringLiteral("SELECT %1 FROM context").arg(DatabaseCore::ContextColumns)));
    d->storage()->generateContextTree();
}

void SyncDatabaseHandler::cacheProjects()
{
    d->storage()->saveProjects(
        d->core->executeListQuery(QStringLiteral("SELECT %1 FROM project").arg(DatabaseCore::ProjectColumns)));
    d->storage()->generateProjectTree();
}

void SyncDatabaseHandler::clearCache()
{
    d->storage()->clearCache();
}

QList<QVariantMap *> SyncDatabaseHandler::getContextsToUpdate() const
{
    // Unsent contexts in the default state, sorted by ascending level.
    return SyncDatabaseHandlerPrivate::sortedByLevel(d->cachedContexts(QStringLiteral(
                                                         "SELECT id FROM context WHERE synced = 0 AND state = 0")),
                                                     true);
}

QList<QVariantMap *> SyncDatabaseHandler::getContextsToDelete() const
{
    // Only objects the server already holds (local = 0) are listed for deletion. A local object
    // that was never sent appears in neither context list. Sorted by descending level.
    return SyncDatabaseHandlerPrivate::sortedByLevel(
        d->cachedContexts(QStringLiteral("SELECT id FROM context WHERE synced = 0 AND local = 0 AND state = 1")),
        false);
}

QList<QVariantMap *> SyncDatabaseHandler::getFoldersToUpdate() const
{
    return SyncDatabaseHandlerPrivate::sortedByLevel(
        d->cachedProjects(QStringLiteral("SELECT id FROM project WHERE folder = 1 AND synced = 0 AND state <> 1")),
        true);
}

QList<QVariantMap *> SyncDatabaseHandler::getFoldersToDelete() const
{
    return SyncDatabaseHandlerPrivate::sortedByLevel(
        d->cachedProjects(
            QStringLiteral("SELECT id FROM project WHERE folder = 1 AND synced = 0 AND local = 0 AND state = 1")),
        false);
}

QList<QVariantMap *> SyncDatabaseHandler::getProjectsToUpdate() const
{
    // State 2 appears here only for local objects. The other project list takes state 2 only when
    // local = 0, and a local project in state 1 is in neither list.
    return d->cachedProjects(QStringLiteral(
        "SELECT id FROM project WHERE folder = 0 AND synced = 0 AND (state = 0 OR (state = 2 AND local = 1))"));
}

QList<QVariantMap *> SyncDatabaseHandler::getProjectsToDeleteOrComplete() const
{
    return d->cachedProjects(
        QStringLiteral("SELECT id FROM project WHERE folder = 0 AND synced = 0 AND local = 0 AND state <> 0"));
}

QList<QVariantMap *> SyncDatabaseHandler::getTasksToUpdate() const
{
    // Tasks are read whole rather than taken from the cache, so each list holds new records that
    // the caller must free.
    return DatabaseCore::createObjectsFromRecords(d->core->executeListQuery(
        QStringLiteral("SELECT %1 FROM task WHERE synced = 0 AND state = 0").arg(DatabaseCore::TaskColumns)));
}

QList<QVariantMap *> SyncDatabaseHandler::getTasksToDeleteOrComplete() const
{
    // Unlike projects, a local task in state 2 is listed here as a removal or completion, not as
    // an update.
    return DatabaseCore::createObjectsFromRecords(d->core->executeListQuery(
        QStringLiteral(
            "SELECT %1 FROM task WHERE synced = 0 AND ((local = 0 AND state <> 0) OR (local = 1 AND state = 2))")
            .arg(DatabaseCore::TaskColumns)));
}

bool SyncDatabaseHandler::projectHasTasks(const QVariantMap &project) const
{
    // Counts tasks in state 0 or 2. projectHasActiveTasks below counts state 0 only.
    return d->anyRow(QStringLiteral("SELECT id FROM task WHERE parent = ? AND (state = 0 OR state = 2)"), project);
}

bool SyncDatabaseHandler::projectHasActiveTasks(const QVariantMap &project) const
{
    return d->anyRow(QStringLiteral("SELECT id FROM task WHERE parent = ? AND state = 0"), project);
}

bool SyncDatabaseHandler::folderHasActiveObjects(const QVariantMap &folder) const
{
    return d->anyRow(QStringLiteral("SELECT id FROM project WHERE parent = ? AND (state = 0 OR state = 2)"), folder);
}

bool SyncDatabaseHandler::contextHasActiveObjects(const QVariantMap &context) const
{
    // All three queries always run. Child contexts count only in state 0, while projects and tasks
    // count in state 0 or 2.
    const bool childContexts = d->anyRow(QStringLiteral("SELECT id FROM context WHERE parent = ? AND state = 0"),
                                         context);
    const bool projects =
        d->anyRow(QStringLiteral("SELECT id FROM project WHERE context = ? AND (state = 0 OR state = 2)"), context);
    const bool tasks = d->anyRow(QStringLiteral("SELECT id FROM task WHERE context = ? AND (state = 0 OR state = 2)"),
                                 context);
    return childContexts || projects || tasks;
}

bool SyncDatabaseHandler::updateTaskParents(const QString &oldId, const QString &newId)
{
    QLOG_INFO() << "Updating task parents... Old ID:" << oldId << "   New ID:" << newId;
    // A single statement restamps any number of tasks, which noteWritten cannot follow, so the
    // version cache is dropped.
    d->forgetVersions();
    return d->core->executeQuery(QStringLiteral("UPDATE task SET parent = ?, timestamp = ? WHERE parent = ?"),
                                 {newId, d->core->clock().currentTimestamp(), oldId});
}

bool SyncDatabaseHandler::createProject(const QVariantMap &record)
{
    // The whole record only at debug level: it holds the user's names and memos, and a first
    // synchronisation would write every one of them.
    QLOG_DEBUG() << "Creating a new project...\n" << record;
    if (!record.contains(RecordKey::Name)) {
        QLOG_WARN() << "Project does not contain the name!";
        return false;
    }
    // Dates are converted on the stripped copy, and the copy is what is written.
    QVariantMap copy = writableCopy(record);
    DatabaseCore::convertDatesDateTimeToTimestamp(copy);
    if (!d->core->createObject(DatabaseCore::ProjectTable, copy))
        return false;
    // Passing created as true records the ID even though no version was loaded for it yet.
    d->noteWritten(DatabaseCore::ProjectTable, copy, true);
    return true;
}

bool SyncDatabaseHandler::updateProject(const QVariantMap &record)
{
    if (!record.contains(RecordKey::Id) || !record.contains(RecordKey::Name)) {
        QLOG_WARN() << "Project/folder does not contain ID or NAME!";
        return false;
    }
    QVariantMap copy = writableCopy(record);
    DatabaseCore::convertDatesDateTimeToTimestamp(copy);
    if (!d->core->updateObject(DatabaseCore::ProjectTable, copy, nullptr, nullptr, false))
        return false;
    d->noteWritten(DatabaseCore::ProjectTable, copy, false);
    // The project is already written at this point. A false result here means only that reviving
    // an ancestor failed.
    return restoreParentsStateIfNeeded(copy);
}

bool SyncDatabaseHandler::createContext(const QVariantMap &record)
{
    QLOG_DEBUG() << "Creating a new context...\n" << record;
    if (!record.contains(RecordKey::Name)) {
        QLOG_WARN() << "Context does not contain NAME!";
        return false;
    }
    QVariantMap copy = writableCopy(record);
    // Contexts are written without date conversion.
    if (!d->core->createObject(DatabaseCore::ContextTable, copy))
        return false;
    d->noteWritten(DatabaseCore::ContextTable, copy, true);
    return true;
}

bool SyncDatabaseHandler::updateContext(const QVariantMap &record)
{
    if (!record.contains(RecordKey::Id) || !record.contains(RecordKey::Name)) {
        QLOG_WARN() << "Context does not contain ID or NAME!";
        return false;
    }
    QVariantMap copy = writableCopy(record);
    if (!d->core->updateObject(DatabaseCore::ContextTable, copy, nullptr, nullptr, false))
        return false;
    d->noteWritten(DatabaseCore::ContextTable, copy, false);
    return restoreContextsStateIfNeeded(copy);
}

bool SyncDatabaseHandler::createTask(const QVariantMap &record)
{
    QLOG_DEBUG() << "Creating a new task...\n" << record;
    if (!record.contains(RecordKey::Name) || !record.contains(RecordKey::Parent)) {
        QLOG_WARN() << "Task does not contain NAME or PARENT!";
        return false;
    }
    QVariantMap copy = writableCopy(record);
    DatabaseCore::convertDatesDateTimeToTimestamp(copy);
    if (!d->core->createObject(DatabaseCore::TaskTable, copy))
        return false;
    d->noteWritten(DatabaseCore::TaskTable, copy, true);
    return true;
}

bool SyncDatabaseHandler::updateTask(const QVariantMap &record)
{
    QLOG_DEBUG() << "Updating the task...\n" << record;
    if (!record.contains(RecordKey::Id) || !record.contains(RecordKey::Parent)) {
        QLOG_WARN() << "Task does not contain ID or PARENT!";
        return false;
    }
    QVariantMap copy = writableCopy(record);
    DatabaseCore::convertDatesDateTimeToTimestamp(copy);
    if (!d->core->updateObject(DatabaseCore::TaskTable, copy, nullptr, nullptr, false))
        return false;
    // Passing created as false leaves versions alone when the ID had no row before, because such
    // an update writes nothing.
    d->noteWritten(DatabaseCore::TaskTable, copy, false);
    // The calendar export rewrites the task's event; a task without a row is not exported.
    d->core->executeQuery(QStringLiteral("UPDATE calendar_info SET updated = 1 WHERE task_id = ?"),
                          {copy.value(RecordKey::Id)});
    return restoreParentsStateIfNeeded(copy);
}

bool SyncDatabaseHandler::updatePredefinedFolder(const QString &oldId, const QString &newId)
{
    QLOG_INFO() << "Updating  predefined folder... Old ID:" << oldId << "   New ID:" << newId;
    d->forgetVersions();
    const uint now = d->core->clock().currentTimestamp();
    // The first statement gives the folder the server's ID and marks it synced. The second points
    // child projects at the new ID as unsent changes. IDs move, so the version cache is dropped
    // first.
    return d->runInOrder({
        {QStringLiteral("UPDATE project SET id = ?, local = 0, synced = 1, timestamp = ? WHERE id = ?"),
         {newId, now, oldId}},
        {QStringLiteral("UPDATE project SET parent = ?, synced = 0, timestamp = ? WHERE parent = ?"),
         {newId, now, oldId}},
    });
}

bool SyncDatabaseHandler::updatePredefinedContext(const QString &oldId, const QString &newId)
{
    QLOG_INFO() << "Updating  predefined context... Old ID:" << oldId << "   New ID:" << newId;
    d->forgetVersions();
    const uint now = d->core->clock().currentTimestamp();
    // Renames the context, then re-points child contexts, tasks and projects. Each is an unsent
    // change, and each runs only if the previous one succeeded.
    return d->runInOrder({
        {QStringLiteral("UPDATE context SET id = ?, local = 0, synced = 1, timestamp = ? WHERE id = ?"),
         {newId, now, oldId}},
        {QStringLiteral("UPDATE context SET parent = ?, synced = 0, timestamp = ? WHERE parent = ?"),
         {newId, now, oldId}},
        {QStringLiteral("UPDATE task SET context = ?, synced = 0, timestamp = ? WHERE context = ?"),
         {newId, now, oldId}},
        {QStringLiteral("UPDATE project SET context = ?, synced = 0, timestamp = ? WHERE context = ?"),
         {newId, now, oldId}},
    });
}

bool SyncDatabaseHandler::markSynced(const QVariantMap &sentRecord)
{
    const QString table = tableOf(sentRecord);
    // Every column that went to the server must still hold what was sent: the
    // change time alone has whole seconds and cannot tell apart two edits made
    // in the same second.
    QStringList conditions{QStringLiteral("id = ?")};
    // The values follow the placeholders in order: the new timestamp for SET, then the ID, then
    // one value for each compared column. For example, a context record {ID "c1", NAME "Home",
    // PARENT ""} gives "id = ? AND name = ? AND (parent IS NULL OR parent = '')" with the values
    // now, "c1", "Home".
    QVariantList values{d->core->clock().currentTimestamp(), sentRecord.value(RecordKey::Id)};
    for (const QString &key : DatabaseCore::columnKeys(table)) {
        if (key == RecordKey::Id || key == RecordKey::Synced || key == RecordKey::Local || !sentRecord.contains(key))
            continue;
        // Column names are the record keys in lower case.
        const QString column = key.toLower();
        const bool date = key == RecordKey::Start || key == RecordKey::Due;
        // Dates go through the stored date form and other values through the core's stored form,
        // so each one compares as the row holds it.
        const QVariant value = date ? ObjectRecords::dateToStored(sentRecord.value(key))
                                    : DatabaseCore::storedValue(sentRecord.value(key));
        // A value whose text is empty is compared as unset instead of being bound.
        if (value.toString().isEmpty()) {
            // Unset reads back as '' or NULL, and a date also as 0.
            conditions.append(date ? QStringLiteral("(%1 IS NULL OR %1 = '' OR %1 = 0)").arg(column)
                                   : QStringLiteral("(%1 IS NULL OR %1 = '')").arg(column));
        } else {
            conditions.append(column + QStringLiteral(" = ?"));
            values.append(value);
        }
    }
    // Which rows the update touches depends on the match, so the versions are read again on the
    // next lookup.
    d->forgetVersions();
    const QString statement = QStringLiteral("UPDATE %1 SET synced = 1, local = 0, timestamp = ? WHERE %2")
                                  .arg(table, conditions.join(QStringLiteral(" AND ")));
    // A statement that matches no row still succeeds, so a row edited during the upload stays
    // unsent and counts as done.
    if (!d->core->executeQuery(statement, values))
        return false;
    // The server holds the object now, whatever was edited meanwhile: the
    // edit goes as a change, never as a second creation it would refuse.
    return d->core->executeQuery(QStringLiteral("UPDATE %1 SET local = 0 WHERE id = ?").arg(table),
                                 {sentRecord.value(RecordKey::Id)});
}

bool SyncDatabaseHandler::restoreObjectState(QVariantMap *cachedRecord)
{
    const QString table = tableOf(*cachedRecord);
    const QString id = cachedRecord->value(RecordKey::Id).toString();
    // Only the state and the change time: the row may hold an edit newer
    // than the cached copy, which must not be written back over it.
    d->forgetVersions();
    if (!d->core->executeQuery(QStringLiteral("UPDATE %1 SET state = ?, synced = 0, timestamp = ? WHERE id = ?")
                                   .arg(table),
                               {DefaultObjectState, d->core->clock().currentTimestamp(), id}))
        return false;
    const bool contexts = table == DatabaseCore::ContextTable;
    // The row is read after the update, so it carries the new state and change time.
    const std::unique_ptr<QVariantMap> row(contexts ? getContextById(id) : getProjectById(id));
    if (!row)
        return false;
    // What is sent, and later compared by markSynced, is the row as it is now.
    ObjectRecords::normalize(*row);
    // Copying key by key overwrites the row's columns and keeps the keys the row lacks, such as
    // the cached tree keys.
    for (auto it = row->cbegin(); it != row->cend(); ++it)
        cachedRecord->insert(it.key(), it.value());
    (contexts ? d->revivedContextIds : d->revivedProjectIds).append(id);
    // The row is now in the default state, so the ancestor walk runs for it.
    return contexts ? restoreContextsStateIfNeeded(*row) : restoreParentsStateIfNeeded(*row);
}

QStringList SyncDatabaseHandler::takeRevivedProjectIds()
{
    // The list is emptied as it is returned, so each ID is reported once.
    return std::exchange(d->revivedProjectIds, {});
}

QStringList SyncDatabaseHandler::takeRevivedContextIds()
{
    return std::exchange(d->revivedContextIds, {});
}

QVariantMap *SyncDatabaseHandler::getProjectById(const QString &id) const
{
    return d->readObject(QStringLiteral("SELECT %1 FROM project WHERE id = ?").arg(DatabaseCore::ProjectColumns), id);
}

QVariantMap *SyncDatabaseHandler::getContextById(const QString &id) const
{
    return d->readObject(QStringLiteral("SELECT %1 FROM context WHERE id = ?").arg(DatabaseCore::ContextColumns), id);
}

QVariantMap *SyncDatabaseHandler::getTaskById(const QString &id) const
{
    return d->readObject(QStringLiteral("SELECT %1 FROM task WHERE id = ?").arg(DatabaseCore::TaskColumns), id);
}

bool SyncDatabaseHandler::restoreParentsStateIfNeeded(const QVariantMap &record)
{
    const PredefinedDataHelper *helper = PredefinedDataHelper::instance();
    // Built-in project IDs end the walk; they are neither read nor revived.
    return d->reviveRemovedAncestors(
        record, DatabaseCore::ProjectTable, DatabaseCore::ProjectColumns, "parent",
        [helper](const QString &id) { return helper->isBuiltInProjectId(id); }, d->revivedProjectIds);
}

bool SyncDatabaseHandler::restoreContextsStateIfNeeded(const QVariantMap &record)
{
    // Contexts have no root ID, so the walk goes on until a missing row, a cycle or the end of the
    // chain.
    return d->reviveRemovedAncestors(
        record, DatabaseCore::ContextTable, DatabaseCore::ContextColumns, "context",
        [](const QString &) { return false; }, d->revivedContextIds);
}
