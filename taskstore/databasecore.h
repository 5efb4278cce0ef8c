#pragma once

#include "clock.h"
#include "objectrecord.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantList>

#include <atomic>
#include <functional>
#include <memory>

struct sqlite3;
class DataStorage;
namespace DayEntries {
struct DayFields;
}
class DatabaseCorePrivate;
class QSqlError;
class QSqlQuery;

// The SQL core each store object owns: its connection, its object cache, and
// the statements, transactions and generic writes both stores are built from.
class TASKSTORE_EXPORT DatabaseCore
{
public:
    // A lookup in the cache by ID (getContextById, getProjectById, getTaskById).
    using CacheLookup = std::function<QVariantMap *(const QString &id)>;

    // How long a statement waits for a lock held by the other store's
    // connection before it fails: short, so a write the other side blocks
    // fails cleanly instead of freezing the program.
    static constexpr int BusyTimeoutMs = 300;

    static const QString TaskTable;
    static const QString ProjectTable;
    static const QString ContextTable;
    // The columns the stores read from each table, for "SELECT %1 FROM ...".
    static const QString ContextColumns;
    static const QString ProjectColumns;
    static const QString TaskColumns;

    // Registers a "QSQLITE" connection under the name (Qt's default connection
    // for an empty name) and creates an empty cache. The owner opens it.
    explicit DatabaseCore(const QString &connectionName);
    ~DatabaseCore();
    DatabaseCore(const DatabaseCore &) = delete;
    DatabaseCore &operator=(const DatabaseCore &) = delete;

    QSqlDatabase database() const;
    // Opens the connection on an existing file only: SQLite would quietly
    // create a missing one. False, with a log line, when it does not open.
    bool openExistingFile(const QString &path);
    void closeDatabase();
    DataStorage *storage() const;

    // "now" for change times and "today" for the day lists.
    const Clock &clock() const;
    void setClock(const Clock &clock);

    bool beginTransaction();
    // A commit that fails is rolled back before it reports false.
    bool commitChanges();
    bool rollbackChanges();
    // The first statement or transaction step that failed since
    // clearWriteError(), with SQLite's result code; invalid when none did.
    QSqlError writeError() const;
    void clearWriteError();

    // Statement runners: the values are bound in order to the statement's
    // placeholders (booleans as 1/0, null or invalid values as ''). Every
    // statement text, theirs and the generic writes', is prepared once per
    // opening of the connection and reused for each later run of that text.
    // How many statements this core has prepared so far.
    quint64 preparedStatementCount() const;
    bool executeQuery(const QString &statement, const QVariantList &values = {});
    // Every row; empty when it fails (ok, when given, tells the two apart).
    QList<QSqlRecord> executeListQuery(const QString &statement, const QVariantList &values = {}, bool *ok = nullptr);
    // The first row; empty when there is none or it fails.
    QSqlRecord executeObjectQuery(const QString &statement, const QVariantList &values = {});
    // Hands every row, as soon as it is read, to the receiver as a new record
    // it owns: one key per column (recordKey of its name) with the value
    // Qt's driver would give (NULL a null text, integers 64-bit, other texts
    // as texts), dates not converted. Reads with SQLite's own functions on the
    // driver's connection, the fast form for loading; false when it fails,
    // also after some rows (a damaged page), with the cause in error as the
    // driver reports it.
    using RecordReceiver = std::function<void(QVariantMap *record)>;
    bool readRecords(const QString &statement, const QVariantList &values, const RecordReceiver &receive,
                     QSqlError *error = nullptr);
    // A connection of SQLite's own to the file at path, for one thread alone
    // (flags as sqlite3_open_v2 takes them), with the store's lock wait;
    // once cancelled (when given) is set, a statement under way stops,
    // failing. Null when the file cannot be opened.
    using RawConnection = std::unique_ptr<sqlite3, int (*)(sqlite3 *)>;
    static RawConnection openRaw(const QString &path, int flags, const std::atomic_bool *cancelled = nullptr);
    // The same on a connection of SQLite's own, on any thread, without a log
    // line; a reading stops, failing, once cancelled (when given) is set.
    static bool readRecordsOn(sqlite3 *connection, const QString &statement, const QVariantList &values,
                              const RecordReceiver &receive, QSqlError *error = nullptr,
                              const std::atomic_bool *cancelled = nullptr);
    // The statement the store's cache loads the table's objects with:
    // "context", "project" or "task".
    static QString loadStatement(const QString &table);
    // The rows of the table's load statement, narrowed by the condition (an
    // "AND ..." clause for its values), on a connection of SQLite's own, on
    // any thread. Each record comes in the record form (as normalize makes
    // it, built once), a task's with its day entry taken from the values as
    // the file holds them. The rows that name one PARENT or CONTEXT share its
    // text, converted once: shareText, when given, is asked once for each
    // such text and gives the one the rows hold in its place. Fails as
    // readRecordsOn does.
    // The texts of a task's ID, PARENT and CONTEXT in its record, found while
    // it is made; null for other tables and for a value that is not a text.
    struct RowTexts
    {
        const QString *id = nullptr;
        const QString *parent = nullptr;
        const QString *context = nullptr;
    };
    using ObjectReceiver =
        std::function<void(QVariantMap *record, const DayEntries::DayFields &day, const RowTexts &texts)>;
    using TextSharer = std::function<QString(const QString &text)>;
    static bool readObjectsOn(sqlite3 *connection, const QString &table, const QString &condition,
                              const QVariantList &values, const ObjectReceiver &receive, QSqlError *error = nullptr,
                              const std::atomic_bool *cancelled = nullptr, const TextSharer &shareText = {});

    // Hands every row to the receiver while the query stands on it; logged as
    // a list query. False when it fails.
    using RowReceiver = std::function<void(const QSqlQuery &row)>;
    bool readRows(const QString &statement, const QVariantList &values, const RowReceiver &receive);

    // The record key of a column: its name upper-cased, sharing the text of
    // the RecordKey constant of that name so that records do not each hold
    // their own copy.
    static QString recordKey(const QString &columnName);

    // The cached records of the rows' "id" fields, in row order; IDs that are
    // not cached are skipped.
    static QList<QVariantMap *> getCachedObjects(const QList<QSqlRecord> &rows, const CacheLookup &lookup);
    // New records (owned by the caller), one per row, dates not converted.
    static QList<QVariantMap *> createObjectsFromRecords(const QList<QSqlRecord> &rows);

    // START and DUE become seconds since 1970 or an invalid value; both keys
    // are present afterwards.
    static void convertDatesDateTimeToTimestamp(QVariantMap &record);

    // Inserts the record into "task", "project" or "context". A record with
    // SYNC takes the synchronisation path: no transaction, ancestor stamps or
    // cache change of its own. Otherwise one transaction, the ancestors'
    // change times, the commit and then the cache. The record holds what was
    // written afterwards.
    bool createObject(const QString &table, QVariantMap &record);
    // Updates the row of the record's ID; no transaction and no cache change.
    bool updateObject(const QString &table, QVariantMap &record, QStringList *stampedIds, uint *changeTime,
                      bool stampAncestors);
    // Binds record[keys[i]] to placeholders[i].
    static void bindQueryValues(QSqlQuery &query, const QVariantMap &record, const QStringList &placeholders,
                                const QStringList &keys);
    // Stamps the change time on the parent and every ancestor above it, up to
    // the root or a built-in project; a cycle ends the walk.
    bool updateParentsTimestamp(const QString &table, const QString &parentId, uint changeTime,
                                QStringList *stampedIds);
    // Empties "context" in every row of the table that names the context.
    bool clearContextReferences(const QString &table, const QString &contextId);

    // By LEVEL (missing counts as 0); equal levels in no defined order.
    static void sortObjectsByLevel(QList<QVariantMap *> &records, bool ascending);

    // The record keys a table stores; anything else is never written.
    static QStringList columnKeys(const QString &table);
    // A value as it is bound: booleans 1/0, null or invalid as ''.
    static QVariant storedValue(const QVariant &value);

    // Moves START and DUE of a completed repeating task to its next occurrence,
    // always forwards. False, with the record left alone, when there is none:
    // no due date, or a rule that does not repeat (see RepeatRule).
    // The dates are wall-clock fields held in UTC date-times, so the arithmetic
    // runs on the UTC fields and never shifts across a daylight-saving change.
    static bool setNextRepeatDates(ObjectRecord &record);

private:
    std::unique_ptr<DatabaseCorePrivate> d;
};
