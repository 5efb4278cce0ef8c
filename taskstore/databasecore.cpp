/*
 * Keeps one named Qt SQLite connection for the task store and runs its reads and writes.
 * Statements go through a per-connection cache that Lease lends for one run at a time, and the
 * first failure since clearWriteError() is kept. A user's create first drops keys that are not
 * columns, then stamps every ancestor's timestamp and, once committed, updates the DataStorage
 * cache; a synchronisation's records skip the transaction, the stamping and the cache. Bulk loads
 * read with SQLite's own functions, on the driver's handle or on a connection from openRaw(), and
 * hand one new QVariantMap per row to a receiver.
 */
#include "databasecore.h"

#include "dayfields.h"

#include "datastorage.h"
#include "logger.h"
#include "parentchain.h"
#include "predefineddatahelper.h"
#include "repeatedtexts.h"
#include "repeatrule.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QVector>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include <sqlite3.h>

// Every table argument is compared with these names by value; readObjectsOn() reads any other name
// as contexts and loadStatement() gives it the task statement.
const QString DatabaseCore::TaskTable = QStringLiteral("task");
const QString DatabaseCore::ProjectTable = QStringLiteral("project");
const QString DatabaseCore::ContextTable = QStringLiteral("context");

// The columns each load selects, in this order; readObjectsOn() and readRecordsOn() then arrange
// them by upper-case key, so this order does not fix a record's layout.
const QString DatabaseCore::ContextColumns = QStringLiteral("id, name, parent, memo, timestamp, state, synced, local");
const QString DatabaseCore::ProjectColumns = QStringLiteral(
    "id, name, parent, memo, timestamp, state, synced, local, context, folder, start, due");
const QString DatabaseCore::TaskColumns = QStringLiteral(
    "id, name, parent, memo, start, due, context, timestamp, state, synced, local, period");

namespace {

// Keys come from callers and, through the synchronisation, from the server:
// only the known columns of the table ever reach the statement text.
bool keepColumnsOnly(const QString &table, QVariantMap &record)
{
    // An unknown table has no column list, so the whole record is refused rather than any key let
    // through. The match is exact: a key in another case than the list's is dropped.
    const QStringList columns = DatabaseCore::columnKeys(table);
    if (columns.isEmpty()) {
        QLOG_ERROR() << "Unknown table:" << table;
        return false;
    }
    for (auto it = record.begin(); it != record.end();) {
        if (columns.contains(it.key())) {
            ++it;
            continue;
        }
        QLOG_WARN() << "Dropping a key that is not a column of" << table << ":" << it.key();
        // erase() hands back the next entry, so the loop goes on from there without stepping past
        // an erased one.
        it = record.erase(it);
    }
    return true;
}

void bindValues(QSqlQuery &query, const QVariantList &values)
{
    // Values bind by position, the i-th to the i-th '?', each first turned into its stored form,
    // so a null or invalid value becomes empty text.
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, DatabaseCore::storedValue(values.at(i)));
}

// Whether every byte of the text is below 0x80, read eight at a time.
bool isAscii(const char *text, int size)
{
    // The top bit of each of the eight bytes in a word. All words are OR-ed together and tested
    // once at the end: for 11 bytes, one 8-byte word, then 3 bytes singly; any byte of 0x80 or
    // more leaves its top bit set.
    constexpr quint64 HighBits = 0x8080808080808080ULL;
    quint64 seen = 0;
    int at = 0;
    for (; at + int(sizeof(quint64)) <= size; at += int(sizeof(quint64))) {
        quint64 word;
        // memcpy reads the word whatever the alignment of the text.
        std::memcpy(&word, text + at, sizeof word);
        seen |= word;
    }
    for (; at < size; ++at)
        seen |= static_cast<uchar>(text[at]);
    return (seen & HighBits) == 0;
}

// The loads read their rows with SQLite's own functions on the connection of
// Qt's driver: the driver converts every text to UTF-16 in a buffer of its
// own and copies it again, and makes a QSqlRecord per row. Each value comes
// out as the driver gives it, so that NULL, '' and numbers stay apart.
// A column's value is taken once (sqlite3_column_value) and read from there:
// each sqlite3_column_ call looks the column up again. The connections are
// read on one thread at a time, as reading such a value needs.
QVariant sqliteValue(sqlite3_value *value)
{
    // The value's storage class, not the column's declared type, picks the QVariant form: a '5'
    // stored as text stays a QString.
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_value_int64(value)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(value));
    case SQLITE_NULL:
        // A NULL becomes a null QString rather than an invalid QVariant, while an empty text
        // becomes a QString that is empty but not null, so the two stay apart.
        return QVariant(QMetaType::QString, nullptr);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_value_blob(value)), sqlite3_value_bytes(value));
    case SQLITE_TEXT: {
        // The size is read after the UTF-8 text, so it counts the bytes of that form.
        const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
        const int size = sqlite3_value_bytes(value);
        // ASCII bytes mean the same in Latin-1 and UTF-8, so the cheaper Latin-1 conversion gives
        // the same string.
        if (isAscii(text, size))
            return QString::fromLatin1(text, size);
        break;
    }
    default:
        break;
    }
    // Other texts as SQLite converts them to UTF-16, as the driver reads them.
    return QString(static_cast<const QChar *>(sqlite3_value_text16(value)),
                   sqlite3_value_bytes16(value) / int(sizeof(QChar)));
}

// Digits alone, the way the change times are stored (in a column of text
// affinity), read in place rather than through a text; false for anything
// else, which takes the general conversion.
bool readDigits(const char *text, int size, qint64 *number)
{
    // Eighteen digits always fit.
    constexpr int MostDigits = 18;
    // Empty, or longer than 18 digits, gives false; eighteen nines stay below 2^63, so the sum
    // cannot overflow a qint64.
    if (size < 1 || size > MostDigits)
        return false;
    qint64 value = 0;
    for (int i = 0; i < size; ++i) {
        // A byte below '0' wraps round in unsigned arithmetic to a large number, so one comparison
        // rejects both sides: '-' or a space gives false, '7' gives 7.
        const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned('0');
        if (digit > 9)
            return false;
        // For "1234" the value runs 1, 12, 123, 1234.
        value = value * 10 + digit;
    }
    *number = value;
    return true;
}

// A column's value in the record form of its field: the common forms
// straight from SQLite's value, every other through the value as read.
QVariant formValue(sqlite3_value *value, ObjectRecords::Field field)
{
    using ObjectRecords::Field;
    // The storage class picks the path: an integer is shaped for the field here, a text of a text
    // field is kept as read, an empty text is no date, and a digits-only text is a stamp; every
    // other pairing goes to ObjectRecords::fieldValue().
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_INTEGER) {
        const qint64 number = sqlite3_value_int64(value);
        switch (field) {
        case Field::Integer:
            return QVariant(static_cast<int>(number));
        case Field::Stamp:
            return QVariant(qlonglong(number));
        case Field::Flag:
            return QVariant(number != 0);
        case Field::Date: {
            // A number that storedToDate() does not read as a date gives an invalid QVariant, the
            // same as no date at all.
            const QDateTime date = ObjectRecords::storedToDate(QVariant(qlonglong(number)));
            return date.isValid() ? QVariant(date) : QVariant();
        }
        case Field::Text:
        case Field::Other:
            // An integer in a text field falls through to the general conversion below.
            break;
        }
    } else if (type == SQLITE_TEXT && (field == Field::Text || field == Field::Other)) {
        return sqliteValue(value);
    } else if (type == SQLITE_TEXT && field == Field::Date && sqlite3_value_bytes(value) == 0) {
        return {};
    } else if (type == SQLITE_TEXT && field == Field::Stamp) {
        const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
        qint64 number = 0;
        // A stamp stored as text with anything but digits (a sign, a space, more than 18 digits)
        // still reaches fieldValue() below.
        if (readDigits(text, sqlite3_value_bytes(value), &number))
            return QVariant(qlonglong(number));
    }
    return ObjectRecords::fieldValue(field, sqliteValue(value));
}

// Binds as Qt's driver does.
int bindSqliteValue(sqlite3_stmt *query, int index, const QVariant &value)
{
    // A null QVariant binds SQL NULL whatever its type; stepRows() passes every value through
    // storedValue() first, which has already turned null values into empty text.
    if (value.isNull())
        return sqlite3_bind_null(query, index);
    switch (value.userType()) {
    case QMetaType::Bool:
    case QMetaType::Int:
        // Bool and Int fit a 32-bit binding; true binds 1.
        return sqlite3_bind_int(query, index, value.toInt());
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // UInt goes through the 64-bit binding, so a value above 2^31 - 1, such as a change time
        // of 3000000000, stays positive rather than wrapping.
        return sqlite3_bind_int64(query, index, value.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(query, index, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once: the QByteArray and QString here
        // end when the function returns.
        return sqlite3_bind_blob(query, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
    }
    case QMetaType::QDateTime: {
        // Date-times bind as ISO text with milliseconds.
        const QString text = value.toDateTime().toString(Qt::ISODateWithMs);
        return sqlite3_bind_text16(query, index, text.utf16(), text.size() * int(sizeof(QChar)), SQLITE_TRANSIENT);
    }
    default: {
        const QString text = value.toString();
        return sqlite3_bind_text16(query, index, text.utf16(), text.size() * int(sizeof(QChar)), SQLITE_TRANSIENT);
    }
    }
}

// The error as Qt's driver reports it: SQLite's message and result code.
QSqlError sqliteError(sqlite3 *connection, const QString &what, QSqlError::ErrorType type, int code)
{
    // sqlite3_errmsg() describes the latest call on the connection, so this must run right after
    // the failing call.
    return QSqlError(what, QString::fromUtf8(sqlite3_errmsg(connection)), type, QString::number(code));
}

// Distinct statement texts kept prepared per connection. The texts are fixed
// per table and column set, so a handful are in use; the bound only guards
// against a caller that builds texts without end.
constexpr int MaximumPreparedStatements = 256;

} // namespace

// The state behind DatabaseCore: the connection, the object cache, the clock, the statement cache
// with its count of preparations, and the first write error.
class DatabaseCorePrivate
{
public:
    // A cached statement; inUse is set while a Lease holds it, so a second run cannot reuse it in
    // the middle of a read.
    struct Statement
    {
        QSqlQuery query;
        bool inUse = false;
    };

    // Lends the prepared statement of the text for one run, preparing it on
    // first use. A statement already lent (a run inside another run of the
    // same text) is prepared anew for this run alone.
    class Lease
    {
    public:
        Lease(DatabaseCorePrivate &core, const QString &text) : m_core(core), m_text(text)
        {
            // A cached, idle statement is reused with no new prepare. A busy one, or a text not
            // yet cached, gets a new forward-only query, for which the driver keeps no rows for
            // going back.
            auto cached = core.statements.constFind(text);
            if (cached != core.statements.constEnd() && !(*cached)->inUse) {
                m_statement = *cached;
            } else {
                m_statement = std::make_shared<Statement>();
                m_statement->query = QSqlQuery(core.database);
                m_statement->query.setForwardOnly(true);
                // Counts every preparation, failed ones too, while a reuse adds nothing, so
                // preparedStatementCount() shows how often the cache missed.
                ++core.preparedStatements;
                m_prepared = m_statement->query.prepare(text);
                // Only a text not yet cached enters the cache: a second statement made because the
                // first was lent stays private to this run, and a failed prepare is never kept. A
                // full cache is emptied at once; leases still holding those statements keep them
                // alive through the shared_ptr.
                if (m_prepared && cached == core.statements.constEnd()) {
                    if (core.statements.size() >= MaximumPreparedStatements)
                        core.statements.clear();
                    core.statements.insert(text, m_statement);
                }
            }
            m_statement->inUse = true;
        }

        ~Lease()
        {
            // Ends the run (and any read it holds) but keeps the statement;
            // one that failed is prepared afresh next time rather than trusted.
            m_statement->query.finish();
            m_statement->inUse = false;
            if (m_statement->query.lastError().isValid()) {
                // The entry is dropped only when the cache still holds this very statement, not
                // one prepared for a nested run or put in after a clear.
                auto cached = m_core.statements.find(m_text);
                if (cached != m_core.statements.end() && *cached == m_statement)
                    m_core.statements.erase(cached);
            }
        }

        // Not copyable: two copies would each finish the run and mark the statement idle.
        Lease(const Lease &) = delete;
        Lease &operator=(const Lease &) = delete;

        bool isPrepared() const { return m_prepared; }
        QSqlQuery &query() { return m_statement->query; }

    private:
        DatabaseCorePrivate &m_core;
        // A reference to the caller's text, so the lease must end before that text does; each
        // caller here keeps it in a local or a parameter.
        const QString &m_text;
        std::shared_ptr<Statement> m_statement;
        // True for a reused statement, which was prepared when it was cached.
        bool m_prepared = true;
    };

    // The name given to QSqlDatabase, or Qt's default connection name when none is given;
    // removeDatabase() in the destructor needs it.
    QString connectionName;
    QSqlDatabase database;
    // Made with the core and destroyed first in the destructor.
    std::unique_ptr<DataStorage> storage = std::make_unique<DataStorage>();
    Clock clock;
    // Statement text to its prepared statement; emptied on each open, on close, and when it
    // reaches MaximumPreparedStatements.
    QHash<QString, std::shared_ptr<Statement>> statements;
    quint64 preparedStatements = 0;
    // The first failure since clearWriteError(): what a write reports, not a
    // rollback that failed after it.
    QSqlError writeError;

    void noteError(const QSqlError &error)
    {
        // Later failures, such as the rollback that follows a failed write, do not overwrite the
        // first.
        if (!writeError.isValid() && error.isValid())
            writeError = error;
    }

    // BEGIN, COMMIT and ROLLBACK as statements of their own: the driver's
    // transaction calls drop SQLite's result code, which tells a full disk
    // from a lock held by another program.
    bool runTransactionStatement(const QString &statement, QSqlError *error)
    {
        // A fresh query each time, outside the statement cache.
        QSqlQuery query(database);
        if (query.exec(statement))
            return true;
        *error = query.lastError();
        noteError(*error);
        return false;
    }
};

DatabaseCore::DatabaseCore(const QString &connectionName) : d(std::make_unique<DatabaseCorePrivate>())
{
    // An empty name means Qt's default connection, the one a QSqlDatabase asked for without a name
    // also reaches.
    d->connectionName = connectionName.isEmpty() ? QString::fromLatin1(QSqlDatabase::defaultConnection)
                                                 : connectionName;
    // addDatabase() with a name already in use replaces that connection, so each core needs a name
    // of its own.
    d->database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), d->connectionName);
    // A lock held by another connection is waited on for up to BusyTimeoutMs before a statement
    // fails as busy.
    d->database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
}

DatabaseCore::~DatabaseCore()
{
    // Teardown runs in order: the object cache, then every cached query, then the connection. The
    // core's own QSqlDatabase copy is dropped before removeDatabase(), which warns and leaves
    // queries void while any copy is still alive.
    d->storage.reset();
    d->statements.clear();
    d->database.close();
    d->database = QSqlDatabase();
    QSqlDatabase::removeDatabase(d->connectionName);
}

QSqlDatabase DatabaseCore::database() const
{
    return d->database;
}

bool DatabaseCore::openExistingFile(const QString &path)
{
    // The file must already exist, since SQLite would otherwise create an empty database at the
    // path.
    if (!QFileInfo(path).isFile()) {
        QLOG_ERROR() << "The database file does not exist:" << path;
        return false;
    }
    // Statements prepared on an earlier opening are void.
    d->statements.clear();
    d->database.setDatabaseName(path);
    if (!d->database.open()) {
        QLOG_ERROR() << "Unable to open the database:" << d->database.lastError().text();
        return false;
    }
    return true;
}

void DatabaseCore::closeDatabase()
{
    // Cached statements are dropped before the connection closes, so none outlives it.
    d->statements.clear();
    d->database.close();
}

quint64 DatabaseCore::preparedStatementCount() const
{
    return d->preparedStatements;
}

DataStorage *DatabaseCore::storage() const
{
    return d->storage.get();
}

const Clock &DatabaseCore::clock() const
{
    return d->clock;
}

void DatabaseCore::setClock(const Clock &clock)
{
    d->clock = clock;
}

bool DatabaseCore::beginTransaction()
{
    QSqlError error;
    // BEGIN fails, for example, while a transaction is already open on this connection; the error
    // also goes to writeError().
    const bool begun = d->runTransactionStatement(QStringLiteral("BEGIN"), &error);
    QLOG_INFO() << "Begin transaction:" << begun;
    if (!begun) {
        QLOG_ERROR() << "Unable to begin a transaction. Error description:" << error.databaseText();
    }
    return begun;
}

bool DatabaseCore::commitChanges()
{
    QSqlError error;
    if (d->runTransactionStatement(QStringLiteral("COMMIT"), &error)) {
        QLOG_INFO() << "Changes successfully saved into DB.";
        return true;
    }
    QLOG_ERROR() << "Unable to save changes into DB. Error description:" << error.databaseText();
    // A commit refused (for example while another connection reads) leaves the
    // transaction open; end it so the next write starts clean.
    rollbackChanges();
    // The result is false even when the rollback succeeds, since nothing of the transaction was
    // saved.
    return false;
}

bool DatabaseCore::rollbackChanges()
{
    QSqlError error;
    if (d->runTransactionStatement(QStringLiteral("ROLLBACK"), &error)) {
        QLOG_WARN() << "Rollback successfully completed.";
        return true;
    }
    QLOG_ERROR() << "Unable to rollback changes. Error description:" << error.databaseText();
    return false;
}

QSqlError DatabaseCore::writeError() const
{
    // Stays set until clearWriteError(); clearing it before a batch of writes and reading it after
    // gives the first cause.
    return d->writeError;
}

void DatabaseCore::clearWriteError()
{
    d->writeError = QSqlError();
}

bool DatabaseCore::executeQuery(const QString &statement, const QVariantList &values)
{
    // Run once per object by a synchronisation's upload: a debug line.
    QLOG_DEBUG() << "Executing SQL query:" << statement;
    // A nested run of the same text, as from a readRows() receiver, gets its own statement through
    // the lease.
    DatabaseCorePrivate::Lease lease(*d, statement);
    QSqlQuery &query = lease.query();
    // Prepare and exec failures both leave the query's lastError() for the log and for
    // writeError().
    if (!lease.isPrepared()) {
        QLOG_ERROR() << "SQL query error:" << query.lastError().text();
        d->noteError(query.lastError());
        return false;
    }
    bindValues(query, values);
    if (!query.exec()) {
        QLOG_ERROR() << "SQL query error:" << query.lastError().text();
        d->noteError(query.lastError());
        return false;
    }
    return true;
}

QList<QSqlRecord> DatabaseCore::executeListQuery(const QString &statement, const QVariantList &values, bool *ok)
{
    QLOG_INFO() << "Executing SQL List query:" << statement;
    QList<QSqlRecord> rows;
    DatabaseCorePrivate::Lease lease(*d, statement);
    QSqlQuery &query = lease.query();
    // The comma operator binds only once preparing has worked, and exec runs only after the
    // binding.
    const bool ran = lease.isPrepared() && (bindValues(query, values), query.exec());
    // With ok absent, an empty list from a failure looks the same as a result with no rows.
    if (ok)
        *ok = ran;
    if (!ran) {
        QLOG_ERROR() << "SQL List query error:" << query.lastError().text();
        d->noteError(query.lastError());
        return rows;
    }
    // The driver builds the field list anew for every record() call; build it
    // once and fill in each row's values.
    const QSqlRecord fields = query.record();
    const int count = fields.count();
    while (query.next()) {
        // Each copy keeps the field names and types; only the values are set, by column index.
        QSqlRecord row = fields;
        for (int i = 0; i < count; ++i)
            row.setValue(i, query.value(i));
        rows.append(row);
    }
    return rows;
}

bool DatabaseCore::readRecords(const QString &statement, const QVariantList &values, const RecordReceiver &receive,
                               QSqlError *error)
{
    QLOG_INFO() << "Executing SQL List query:" << statement;
    // The driver's handle is read only while the connection is open; a type name other than
    // sqlite3*, as from another driver, gives no connection and a ConnectionError.
    const QVariant handle = d->database.isOpen() ? d->database.driver()->handle() : QVariant();
    sqlite3 *connection = qstrcmp(handle.typeName(), "sqlite3*") == 0
        ? *static_cast<sqlite3 *const *>(handle.constData())
        : nullptr;
    QSqlError cause;
    if (!connection) {
        cause = QSqlError(QStringLiteral("Unable to execute statement"), QStringLiteral("The database is not open"),
                          QSqlError::ConnectionError);
    } else if (readRecordsOn(connection, statement, values, receive, &cause)) {
        return true;
    }
    // With a connection present, a ConnectionError comes only from stepRows() failing while
    // stepping; prepare and bind failures are StatementErrors.
    if (cause.type() == QSqlError::ConnectionError && connection) {
        // A row that cannot be read (a damaged page) ended the reading.
        QLOG_ERROR() << "SQL List query stopped early:" << cause.text();
    } else {
        QLOG_ERROR() << "SQL List query error:" << cause.text();
    }
    if (error)
        *error = cause;
    return false;
}

namespace {

// Runs the statement on the connection: start sees the prepared statement
// once, row each row it stands on, until the rows end, a row cannot be read
// (a damaged page) or the reading is cancelled.
template<typename Start, typename Row>
bool stepRows(sqlite3 *connection, const QString &statement, const QVariantList &values, QSqlError *error,
              const std::atomic_bool *cancelled, Start start, Row row)
{
    // Every failure ends here, copying the cause out when the caller asked for it.
    const auto fail = [error](const QSqlError &cause) {
        if (error)
            *error = cause;
        return false;
    };
    // SQLite takes the text as UTF-8 together with its byte length.
    const QByteArray text = statement.toUtf8();
    sqlite3_stmt *prepared = nullptr;
    int code = sqlite3_prepare_v2(connection, text.constData(), text.size(), &prepared, nullptr);
    // The statement is finalized on every return, including the failures below; finalizing a null
    // statement does nothing.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> query(prepared, sqlite3_finalize);
    if (code != SQLITE_OK)
        return fail(
            sqliteError(connection, QStringLiteral("Unable to execute statement"), QSqlError::StatementError, code));
    // Parameters count from 1 in SQLite, hence i + 1; binding stops at the first code that is not
    // SQLITE_OK.
    for (int i = 0; i < values.size() && code == SQLITE_OK; ++i)
        code = bindSqliteValue(query.get(), i + 1, DatabaseCore::storedValue(values.at(i)));
    if (code != SQLITE_OK)
        return fail(
            sqliteError(connection, QStringLiteral("Unable to bind parameters"), QSqlError::StatementError, code));
    // start runs after preparing and before the first step, when the column count and names are
    // already known.
    start(query.get());
    // The flag is checked before each step; a long step is itself cut short by the progress
    // handler that openRaw() installs on the same flag.
    while ((!cancelled || !cancelled->load(std::memory_order_relaxed))
           && (code = sqlite3_step(query.get())) == SQLITE_ROW)
        row(query.get());
    // Checked first, so a cancel wins over the error code of an interrupted step, and over a
    // reading that reached its end just as the flag was set.
    if (cancelled && cancelled->load(std::memory_order_relaxed))
        return fail(QSqlError(QStringLiteral("Unable to fetch row"), QStringLiteral("The reading was cancelled"),
                              QSqlError::StatementError));
    if (code != SQLITE_DONE) {
        // A bare SQLITE_ERROR is replaced by the code sqlite3_reset() returns for the failure,
        // when that is not SQLITE_OK.
        if (code == SQLITE_ERROR) {
            const int cause = sqlite3_reset(query.get());
            if (cause != SQLITE_OK)
                code = cause;
        }
        // Any end other than SQLITE_DONE is a ConnectionError, which readRecords() logs as a
        // reading stopped early.
        return fail(sqliteError(connection, QStringLiteral("Unable to fetch row"), QSqlError::ConnectionError, code));
    }
    return true;
}

} // namespace

DatabaseCore::RawConnection DatabaseCore::openRaw(const QString &path, int flags, const std::atomic_bool *cancelled)
{
    sqlite3 *connection = nullptr;
    // SQLITE_OPEN_NOMUTEX is added to the caller's flags, so SQLite takes no lock on the
    // connection and one thread at a time must use it.
    const int opened = sqlite3_open_v2(QFile::encodeName(path).constData(), &connection, flags | SQLITE_OPEN_NOMUTEX,
                                       nullptr);
    // SQLite may hand back a connection even when opening fails; the guard closes it on the
    // failure return too.
    RawConnection guard(connection, sqlite3_close);
    if (opened != SQLITE_OK)
        return {nullptr, sqlite3_close};
    sqlite3_busy_timeout(connection, BusyTimeoutMs);
    if (cancelled) {
        constexpr int StepsBetweenLooks = 1000;
        // Every 1000 virtual-machine steps SQLite calls the handler, and a non-zero return
        // interrupts the running statement. The flag must outlive the connection; the const_cast
        // only fits the void pointer, as the handler just loads it.
        sqlite3_progress_handler(
            connection, StepsBetweenLooks,
            [](void *flag) { return static_cast<const std::atomic_bool *>(flag)->load() ? 1 : 0; },
            const_cast<std::atomic_bool *>(cancelled));
    }
    return guard;
}

bool DatabaseCore::readRecordsOn(sqlite3 *connection, const QString &statement, const QVariantList &values,
                                 const RecordReceiver &receive, QSqlError *error, const std::atomic_bool *cancelled)
{
    // Every record starts as a copy of one with all the keys, whose values are
    // then filled in key order: copying a map is cheaper than inserting each
    // key into a new one.
    QVariantMap keys;
    QVector<int> columns;
    // The map keeps its keys sorted, so walking it gives them in order, and columns records which
    // SQL column fills each. With "name, id" the keys are ID then NAME and columns is [1, 0].
    const auto start = [&keys, &columns](sqlite3_stmt *query) {
        const int count = sqlite3_column_count(query);
        // Two columns with the same upper-case name keep one key, holding the later column's
        // index.
        for (int i = 0; i < count; ++i)
            keys.insert(recordKey(QString::fromUtf8(sqlite3_column_name(query, i))), i);
        columns.reserve(keys.size());
        for (const QVariant &column : qAsConst(keys))
            columns.append(column.toInt());
    };
    // Each record goes to the receiver while it is still in the processor's
    // cache, and the texts the receiver drops are reused by the next rows.
    const auto row = [&keys, &columns, &receive](sqlite3_stmt *query) {
        // The copy starts with the column indices as values; each is overwritten in the same key
        // order.
        auto *record = new QVariantMap(keys);
        auto column = columns.cbegin();
        for (auto value = record->begin(); value != record->end(); ++value)
            *value = sqliteValue(sqlite3_column_value(query, *column++));
        // Ownership of the new map passes to receive; nothing here deletes it.
        receive(record);
    };
    return stepRows(connection, statement, values, error, cancelled, start, row);
}

bool DatabaseCore::readObjectsOn(sqlite3 *connection, const QString &table, const QString &condition,
                                 const QVariantList &values, const ObjectReceiver &receive, QSqlError *error,
                                 const std::atomic_bool *cancelled, const TextSharer &shareText)
{
    const ObjectRecords::Kind kind = table == TaskTable ? ObjectRecords::Kind::Task
        : table == ProjectTable                         ? ObjectRecords::Kind::Project
                                                        : ObjectRecords::Kind::Context;
    // What a task's column gives the day lists besides its value.
    enum class DayField { None, State, Due, Start, Period };
    // Where a task's column leaves its text for the receiver.
    using TextSlot = const QString *RowTexts::*;
    // One selected column as the row loop uses it: where its value lies, how its field converts,
    // what it gives the day lists, whether its texts are shared, and which RowTexts slot it fills.
    struct Column
    {
        QString key;
        int index;
        ObjectRecords::Field field;
        DayField day;
        bool repeated;
        TextSlot text;
    };
    std::vector<Column> columns;
    QVariantMap keys;
    const auto start = [&columns, &keys, kind](sqlite3_stmt *query) {
        const int count = sqlite3_column_count(query);
        for (int i = 0; i < count; ++i) {
            const QString key = recordKey(QString::fromUtf8(sqlite3_column_name(query, i)));
            DayField day = DayField::None;
            // Only a task's columns feed the day lists and the RowTexts slots.
            if (kind == ObjectRecords::Kind::Task) {
                day = key == RecordKey::State  ? DayField::State
                    : key == RecordKey::Due    ? DayField::Due
                    : key == RecordKey::Start  ? DayField::Start
                    : key == RecordKey::Period ? DayField::Period
                                               : DayField::None;
            }
            // PARENT and CONTEXT texts repeat across many rows, so their strings are shared.
            const bool repeated = key == RecordKey::Parent || key == RecordKey::Context;
            TextSlot text = nullptr;
            if (kind == ObjectRecords::Kind::Task) {
                text = key == RecordKey::Id     ? &RowTexts::id
                    : key == RecordKey::Parent  ? &RowTexts::parent
                    : key == RecordKey::Context ? &RowTexts::context
                                                : nullptr;
            }
            columns.push_back({key, i, ObjectRecords::fieldOf(kind, key), day, repeated, text});
            keys.insert(key, QVariant());
        }
        // Sorted by key, the columns line up with the nodes of keys, which the map keeps in the
        // same order, so the row loop walks both together.
        std::sort(columns.begin(), columns.end(), [](const Column &a, const Column &b) { return a.key < b.key; });
    };
    RepeatedTexts texts;
    // A text of a repeated column as its rows share it.
    const auto repeatedText = [&texts, &shareText](sqlite3_value *value) -> QString {
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_value_text(value));
        const int size = sqlite3_value_bytes(value);
        if (const QString *known = texts.find(bytes, size))
            return *known;
        // Converted to UTF-16 by SQLite, a text no longer holds its bytes.
        const QByteArray utf8(bytes, size);
        const QString text = sqliteValue(value).toString();
        // shareText, when given, sees each distinct text once, before it is remembered.
        return texts.add(utf8.constData(), size, shareText ? shareText(text) : text);
    };
    // A column's value in the record form, noting what the day lists take
    // of it: the common forms straight from SQLite's value, every other as
    // the value read converts.
    const auto value = [&repeatedText](sqlite3_value *read, const Column &column, DayEntries::DayFields &day) {
        const int type = sqlite3_value_type(read);
        // Integer START and DUE are seconds: 0 or less, or End and beyond, count as unset and give
        // a null value; otherwise the seconds are kept for the day lists and the value is a UTC
        // date-time, 86400 giving one day past the epoch.
        if (type == SQLITE_INTEGER && (column.day == DayField::Due || column.day == DayField::Start)) {
            const qint64 seconds = sqlite3_value_int64(read);
            auto &stored = column.day == DayField::Due ? day.dueKind : day.startKind;
            // Out of the range a date is read in, as ObjectRecords::storedToDate has it.
            constexpr qint64 End = 253402300800;
            if (seconds <= 0 || seconds >= End) {
                stored = DayEntries::StoredKind::Unset;
                return QVariant();
            }
            stored = DayEntries::StoredKind::Seconds;
            (column.day == DayField::Due ? day.due : day.start) = seconds;
            return QVariant(QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC));
        }
        // An empty text in START or DUE is unset as well.
        if (type == SQLITE_TEXT && (column.day == DayField::Due || column.day == DayField::Start)
            && sqlite3_value_bytes(read) == 0) {
            (column.day == DayField::Due ? day.dueKind : day.startKind) = DayEntries::StoredKind::Unset;
            return QVariant();
        }
        // An integer STATE goes to the day lists as an int.
        if (type == SQLITE_INTEGER && column.day == DayField::State) {
            day.state = static_cast<int>(sqlite3_value_int64(read));
            return QVariant(day.state);
        }
        // A PERIOD text is kept as read; the day lists note only whether it is empty.
        if (type == SQLITE_TEXT && column.day == DayField::Period) {
            day.periodEmpty = sqlite3_value_bytes(read) == 0;
            return sqliteValue(read);
        }
        // Any other storage of a day column, such as a date held as text, is noted by DayEntries
        // from the value as read and then converted for the field.
        if (column.day != DayField::None) {
            const QVariant asRead = sqliteValue(read);
            DayEntries::noteDayField(day, column.key, asRead, DayEntries::ValueSource::Read);
            return ObjectRecords::fieldValue(column.field, asRead);
        }
        // An empty text skips the sharing and is read through formValue() like any other.
        if (type == SQLITE_TEXT && column.repeated && sqlite3_value_bytes(read) > 0)
            return QVariant(repeatedText(read));
        return formValue(read, column.field);
    };
    // Each record starts as a copy of one with every key, its nodes made
    // without a search or a rebalancing per key, and takes its values in key
    // order, moved in rather than copied.
    const auto row = [&columns, &keys, &value, &receive](sqlite3_stmt *query) {
        // Each row starts from the map of all keys with null values; field walks its nodes in step
        // with the sorted columns.
        auto *record = new QVariantMap(keys);
        DayEntries::DayFields day;
        RowTexts found;
        auto field = record->begin();
        for (const Column &column : columns) {
            *field = value(sqlite3_column_value(query, column.index), column, day);
            // Only a QString value fills a RowTexts slot; the pointer aims into the record itself,
            // so it holds only while that value stays in place.
            if (column.text && field->userType() == QMetaType::QString)
                found.*column.text = static_cast<const QString *>(field->constData());
            ++field;
        }
        // receive takes the new record, the day fields and the text pointers; nothing here deletes
        // the record.
        receive(record, day, found);
    };
    // condition is put after the WHERE of the load, so it must continue that clause or follow it,
    // as "AND parent = ?" does.
    return stepRows(connection, loadStatement(table) + QLatin1Char(' ') + condition, values, error, cancelled, start,
                    row);
}

// Every load leaves out rows of state 1, and projects and tasks also those of state 3; any table
// but context or project gets the task statement.
QString DatabaseCore::loadStatement(const QString &table)
{
    if (table == ContextTable)
        return QStringLiteral("SELECT %1 FROM context WHERE state <> 1").arg(ContextColumns);
    if (table == ProjectTable)
        return QStringLiteral("SELECT %1 FROM project WHERE state <> 1 AND state <> 3").arg(ProjectColumns);
    return QStringLiteral("SELECT %1 FROM task WHERE state <> 1 AND state <> 3").arg(TaskColumns);
}

bool DatabaseCore::readRows(const QString &statement, const QVariantList &values, const RowReceiver &receive)
{
    QLOG_INFO() << "Executing SQL List query:" << statement;
    // receive sees the query standing on each row and must not keep it, since the lease finishes
    // it on return.
    DatabaseCorePrivate::Lease lease(*d, statement);
    QSqlQuery &query = lease.query();
    if (!lease.isPrepared() || (bindValues(query, values), !query.exec())) {
        QLOG_ERROR() << "SQL List query error:" << query.lastError().text();
        d->noteError(query.lastError());
        return false;
    }
    while (query.next())
        receive(query);
    return true;
}

// Column names become upper-case keys. A name whose upper case is among the listed keys comes back
// as that key's own string, so records share one copy of each key; any other comes back
// upper-cased, as "altitude" gives "ALTITUDE".
QString DatabaseCore::recordKey(const QString &columnName)
{
    // Built once, on the first call, and only read afterwards.
    static const QHash<QString, QString> known = [] {
        QHash<QString, QString> keys;
        for (const QString &key :
             {RecordKey::Id, RecordKey::Name, RecordKey::Parent, RecordKey::Memo, RecordKey::Timestamp,
              RecordKey::State, RecordKey::Synced, RecordKey::Local, RecordKey::Context, RecordKey::Folder,
              RecordKey::Start, RecordKey::Due, RecordKey::Period})
            keys.insert(key, key);
        return keys;
    }();
    const QString key = columnName.toUpper();
    return known.value(key, key);
}

// Only the first row is returned. An empty record means a failure or no row alike; writeError(),
// cleared beforehand, tells them apart.
QSqlRecord DatabaseCore::executeObjectQuery(const QString &statement, const QVariantList &values)
{
    QLOG_INFO() << "Executing SQL Object query:" << statement;
    DatabaseCorePrivate::Lease lease(*d, statement);
    QSqlQuery &query = lease.query();
    if (!lease.isPrepared() || (bindValues(query, values), !query.exec())) {
        QLOG_ERROR() << "SQL List query error:" << query.lastError().text();
        d->noteError(query.lastError());
        return {};
    }
    if (!query.next())
        return {};
    return query.record();
}

QList<QVariantMap *> DatabaseCore::getCachedObjects(const QList<QSqlRecord> &rows, const CacheLookup &lookup)
{
    QList<QVariantMap *> objects;
    for (const QSqlRecord &row : rows) {
        // Rows whose id the lookup does not find are left out; the others keep the order of rows.
        if (QVariantMap *object = lookup(row.value(QStringLiteral("id")).toString()))
            objects.append(object);
    }
    return objects;
}

QList<QVariantMap *> DatabaseCore::createObjectsFromRecords(const QList<QSqlRecord> &rows)
{
    QList<QVariantMap *> objects;
    objects.reserve(rows.size());
    // One new object per row, in the rows' order.
    for (const QSqlRecord &row : rows)
        objects.append(DataStorage::createObjectFromRecord(row));
    return objects;
}

void DatabaseCore::convertDatesDateTimeToTimestamp(QVariantMap &record)
{
    // A missing START or DUE is added as null, and a value storedToDate() reads becomes its
    // seconds since the epoch, so one day past it in UTC gives 86400.
    for (const QString &key : {RecordKey::Start, RecordKey::Due}) {
        const QDateTime date = ObjectRecords::storedToDate(record.value(key));
        record.insert(key, date.isValid() ? QVariant(date.toSecsSinceEpoch()) : QVariant());
    }
}

bool DatabaseCore::createObject(const QString &table, QVariantMap &record)
{
    // A synchronisation writes thousands at once: its objects are logged at
    // debug level, and the sync logs their counts.
    const bool syncRecord = record.contains(RecordKey::Sync);
    if (syncRecord) {
        QLOG_DEBUG() << "Creating an object in database...(Sync object)";
    } else {
        QLOG_INFO() << "Creating an object in database...";
    }

    if (syncRecord) {
        // Sync is removed before the column filter, so it never reaches the statement or draws a
        // warning.
        record.remove(RecordKey::Sync);
        record.insert(RecordKey::Synced, true);
        record.insert(RecordKey::Local, false);
    } else {
        record.insert(RecordKey::Synced, false);
        record.insert(RecordKey::Local, true);
    }
    // A missing state defaults to 0.
    if (!record.contains(RecordKey::State))
        record.insert(RecordKey::State, 0);
    if (!keepColumnsOnly(table, record))
        return false;
    // The id and the change time are added only when absent: a timestamp already in the record
    // wins over the clock.
    if (!record.contains(RecordKey::Id))
        record.insert(RecordKey::Id, ObjectRecords::createId());
    const uint changeTime = record.contains(RecordKey::Timestamp) ? record.value(RecordKey::Timestamp).toUInt()
                                                                  : d->clock.currentTimestamp();
    if (!record.contains(RecordKey::Timestamp))
        record.insert(RecordKey::Timestamp, changeTime);

    // record.keys() comes sorted, so records with the same keys give the same statement text and
    // reuse one prepared statement; for keys A and B the text is INSERT INTO task(A,B)
    // VALUES(:A,:B).
    const QStringList columns = record.keys();
    QStringList placeholders;
    for (const QString &column : columns)
        placeholders.append(QLatin1Char(':') + column);
    const QString statement = QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                                  .arg(table, columns.join(QLatin1Char(',')), placeholders.join(QLatin1Char(',')));
    if (syncRecord) {
        QLOG_DEBUG() << "SQL query for creation:" << statement;
    } else {
        QLOG_INFO() << "SQL query for creation:" << statement;
    }

    bool result = false;
    {
        DatabaseCorePrivate::Lease lease(*d, statement);
        QSqlQuery &query = lease.query();
        if (!lease.isPrepared()) {
            QLOG_ERROR() << "SQL query error:" << query.lastError().text();
            d->noteError(query.lastError());
            return false;
        }
        // Preparing and binding come before BEGIN, so a prepare failure returns with no
        // transaction left open.
        bindQueryValues(query, record, placeholders, columns);

        // A failed BEGIN returns at once, with nothing written.
        if (!syncRecord && !beginTransaction())
            return false;

        result = query.exec();
        if (!result) {
            QLOG_ERROR() << "SQL query error:" << query.lastError().text();
            d->noteError(query.lastError());
        }
    }
    // A synchronisation's record ends here with the insert's result.
    if (syncRecord)
        return result;

    QStringList stampedIds;
    if (result) {
        QLOG_INFO() << "Object was create in DB. Updating parents timestamp...";
        // Ancestors are stamped with the same change time, and stampedIds collects their ids for
        // the cache update below.
        result = updateParentsTimestamp(table, record.value(RecordKey::Parent).toString(), changeTime, &stampedIds);
    }
    // Any failure undoes the insert and the stamps together.
    if (!result) {
        rollbackChanges();
        return false;
    }
    if (!commitChanges())
        return false;

    QLOG_INFO() << "Timestamps were updated in DB. Updating application's data cache...";
    // The cache changes only after the commit, so a failed write leaves it matching the database;
    // tasks and projects both stamp ancestors among the projects.
    if (table == ContextTable) {
        d->storage->updateContextsTimestamp(stampedIds, changeTime);
        d->storage->createContext(record);
    } else {
        d->storage->updateProjectsTimestamp(stampedIds, changeTime);
        if (table == TaskTable)
            d->storage->createTask(record);
        else
            d->storage->createProject(record);
    }
    QLOG_INFO() << "Application's cache successfully updated.";
    return true;
}

bool DatabaseCore::updateObject(const QString &table, QVariantMap &record, QStringList *stampedIds, uint *changeTime,
                                bool stampAncestors)
{
    // A synchronisation's objects are logged at debug level, as in createObject.
    const bool syncRecord = record.contains(RecordKey::Sync);
    if (syncRecord) {
        QLOG_DEBUG() << "Updating the object in database...";
    } else {
        QLOG_INFO() << "Updating the object in database...";
    }
    uint time = 0;
    if (syncRecord) {
        time = record.value(RecordKey::Timestamp).toUInt();
        record.remove(RecordKey::Sync);
        record.insert(RecordKey::Synced, true);
    } else {
        time = d->clock.currentTimestamp();
        record.insert(RecordKey::Timestamp, time);
        record.insert(RecordKey::Synced, false);
    }
    // changeTime gets the time even when the write fails after this point.
    if (changeTime)
        *changeTime = time;
    if (!keepColumnsOnly(table, record))
        return false;

    // Every key, the id included, is assigned from its own placeholder; the row is found through
    // :WHERE_ID, a separate placeholder bound from the record's id. For keys A and B the text is
    // UPDATE task SET A=:A,B=:B WHERE id = :WHERE_ID.
    const QStringList columns = record.keys();
    QStringList assignments;
    QStringList placeholders;
    for (const QString &column : columns) {
        placeholders.append(QLatin1Char(':') + column);
        assignments.append(column + QLatin1Char('=') + placeholders.constLast());
    }
    const QString statement =
        QStringLiteral("UPDATE %1 SET %2 WHERE id = :WHERE_ID").arg(table, assignments.join(QLatin1Char(',')));
    if (syncRecord) {
        QLOG_DEBUG() << "Executing SQL query:" << statement;
    } else {
        QLOG_INFO() << "Executing SQL query:" << statement;
    }
    {
        DatabaseCorePrivate::Lease lease(*d, statement);
        QSqlQuery &query = lease.query();
        bool result = lease.isPrepared();
        if (result) {
            bindQueryValues(query, record, placeholders, columns);
            // An id with no row makes the UPDATE change nothing and still succeed.
            query.bindValue(QStringLiteral(":WHERE_ID"), storedValue(record.value(RecordKey::Id)));
            result = query.exec();
        }
        if (!result) {
            QLOG_ERROR() << "SQL query error:" << query.lastError().text();
            d->noteError(query.lastError());
            return false;
        }
    }
    // No transaction is begun here and the cache is not touched, so the update and the stamps are
    // undone together only inside a caller's transaction.
    if (!stampAncestors)
        return true;
    QLOG_INFO() << "Object was updated in DB. Updating parents timestamp...";
    QStringList ignored;
    // stampedIds, when given, receives the ids of the ancestors stamped.
    return updateParentsTimestamp(table, record.value(RecordKey::Parent).toString(), time,
                                  stampedIds ? stampedIds : &ignored);
}

void DatabaseCore::bindQueryValues(QSqlQuery &query, const QVariantMap &record, const QStringList &placeholders,
                                   const QStringList &keys)
{
    // Placeholders and keys pair by position; with lists of unequal length only the shorter count
    // binds.
    const int count = std::min(placeholders.size(), keys.size());
    for (int i = 0; i < count; ++i)
        query.bindValue(placeholders.at(i), storedValue(record.value(keys.at(i))));
}

bool DatabaseCore::updateParentsTimestamp(const QString &table, const QString &parentId, uint changeTime,
                                          QStringList *stampedIds)
{
    const bool contexts = table == ContextTable;
    // The parents of contexts are contexts; the parents of tasks and projects are projects.
    const QString statement = contexts ? QStringLiteral("UPDATE context SET timestamp = ? WHERE id = ?")
                                       : QStringLiteral("UPDATE project SET timestamp = ? WHERE id = ?");
    const PredefinedDataHelper *helper = PredefinedDataHelper::instance();
    // For a project under P, which is under Q, which is under a predefined root, P and then Q are
    // stamped, then the walk stops.
    ParentChain chain(parentId);
    while (!chain.atEnd()) {
        const QString id = chain.current();
        // Reaching either predefined root ends the walk with success, leaving that root and
        // anything above it unstamped.
        if (!contexts && (id == helper->zelvoBoxId() || id == helper->oneStepActionsId()))
            return true;
        const QVariantMap *parent = contexts ? d->storage->getContextById(id) : d->storage->getProjectById(id);
        // An ancestor missing from the cache ends the walk with false after the stamps already
        // made; createObject() then rolls them back.
        if (!parent) {
            QLOG_ERROR() << "The parent is not in the cache:" << id;
            return false;
        }
        // The same statement text each time, so the lease reuses one prepared statement all the
        // way up the chain.
        if (!executeQuery(statement, {changeTime, id}))
            return false;
        if (stampedIds)
            stampedIds->append(id);
        chain.next(parent->value(RecordKey::Parent).toString());
    }
    // A chain that comes back round ends the walk there; the stamps already made stand and the
    // result is still true.
    if (chain.cycled()) {
        QLOG_WARN() << "The parent chain above" << parentId << "returns to itself; stamping stops there.";
    }
    return true;
}

bool DatabaseCore::clearContextReferences(const QString &table, const QString &contextId)
{
    // Only tasks and projects have a context column.
    if (table != TaskTable && table != ProjectTable) {
        QLOG_ERROR() << "Unknown table:" << table;
        return false;
    }
    // Every row pointing at the context is cleared, marked unsynced and stamped with the clock's
    // time; the cache and the ancestors are not changed here.
    const QString statement =
        QStringLiteral("UPDATE %1 SET context = '', synced = 0, timestamp = ? WHERE context = ?").arg(table);
    return executeQuery(statement, {d->clock.currentTimestamp(), contextId});
}

void DatabaseCore::sortObjectsByLevel(QList<QVariantMap *> &records, bool ascending)
{
    // A missing LEVEL counts as 0; std::sort is not stable, so records of equal level end in no
    // set order.
    std::sort(records.begin(), records.end(), [ascending](const QVariantMap *a, const QVariantMap *b) {
        const int left = a->value(RecordKey::Level).toInt();
        const int right = b->value(RecordKey::Level).toInt();
        return ascending ? left < right : left > right;
    });
}

QStringList DatabaseCore::columnKeys(const QString &table)
{
    static const QStringList common{RecordKey::Id,        RecordKey::Name,  RecordKey::Parent, RecordKey::Memo,
                                    RecordKey::Timestamp, RecordKey::State, RecordKey::Synced, RecordKey::Local};
    // Contexts add three position columns and no dates, projects add FOLDER and tasks PERIOD; any
    // other table gives an empty list, which keepColumnsOnly() refuses.
    if (table == ContextTable)
        return common
            + QStringList{QStringLiteral("ALTITUDE"), QStringLiteral("LATITUDE"), QStringLiteral("LONGITUDE")};
    if (table == ProjectTable)
        return common + QStringList{RecordKey::Context, RecordKey::Folder, RecordKey::Start, RecordKey::Due};
    if (table == TaskTable)
        return common + QStringList{RecordKey::Context, RecordKey::Start, RecordKey::Due, RecordKey::Period};
    return {};
}

QVariant DatabaseCore::storedValue(const QVariant &value)
{
    // Null and invalid values are stored as empty text, never SQL NULL, so the columns these
    // writes fill hold '' for no value.
    if (!value.isValid() || value.isNull())
        return QString(QLatin1String(""));
    switch (static_cast<QMetaType::Type>(value.userType())) {
    case QMetaType::Bool:
        // true becomes 1 and false 0.
        return value.toBool() ? 1 : 0;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return value;
    default:
        // Every other type is stored as its text.
        return value.toString();
    }
}

bool DatabaseCore::setNextRepeatDates(ObjectRecord &record)
{
    // The rule comes from PERIOD, and the next due date is the rule's date after the current due
    // date; without one the record is left unchanged and false is returned.
    const RepeatRule rule(record.value(RecordKey::Period).toString());
    QDateTime start = ObjectRecords::storedToDate(record.value(RecordKey::Start));
    QDateTime due = ObjectRecords::storedToDate(record.value(RecordKey::Due));
    const QDate nextDue = rule.nextDate(due.date());
    if (!nextDue.isValid())
        return false;

    if (rule.unit() == RepeatRule::Unit::Months) {
        // Each date on its own: a clamped day of month must not clamp the other.
        start = start.isValid() ? start.addMonths(rule.interval()) : start;
        // With an interval of 1, a due on the 31st lands on the last day of a shorter month, while
        // a start on the 15th stays on the 15th.
        due = due.addMonths(rule.interval());
    } else {
        // Other units shift both dates by the days from due to the next due, keeping their gap: a
        // start 2 days before due stays 2 days before. An invalid start stays invalid.
        const qint64 days = due.date().daysTo(nextDue);
        start = start.isValid() ? start.addDays(days) : start;
        due = due.addDays(days);
    }
    // START and DUE go back into the record as date-times, replacing whatever stored form they
    // had.
    record.insert(RecordKey::Start, start);
    record.insert(RecordKey::Due, due);
    QLOG_INFO() << "Task dates updated. \n" << record;
    return true;
}
