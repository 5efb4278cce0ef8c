#include "storeprefetch.h"

#include "databasecore.h"
#include "objectrecord.h"

#include <QFile>
#include <QHash>
#include <QSqlError>
#include <QtEndian>

#include <atomic>
#include <functional>
#include <future>

#include <sqlite3.h>

namespace {

// SQLite's file change counter (header bytes 24-27) and the file's size: a
// commit in rollback-journal mode changes the counter.
struct FileVersion {
    quint32 changeCounter = 0;
    qint64 size = -1;

    bool operator==(const FileVersion &other) const
    {
        return changeCounter == other.changeCounter && size == other.size;
    }
};

FileVersion fileVersion(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray header = file.read(28);
    if (header.size() < 28)
        return {};
    return {qFromBigEndian<quint32>(header.constData() + 24), file.size()};
}

void freeRows(StorePrefetch::Rows &rows)
{
    for (auto *table : {&rows.contexts, &rows.projects, &rows.tasks}) {
        for (QVariantMap *record : *table)
            delete record;
        table->clear();
    }
    rows.taskDays.clear();
}

struct Reading {
    bool complete = false;
    StorePrefetch::Rows rows;
    FileVersion version;
};

// Opens the file read-only and starts a read transaction: its shared lock
// keeps writers out until the connection goes, so that the counter read
// before it goes belongs to the rows read. Null when the file cannot be read
// this way (a file in WAL mode keeps its change counter still).
std::unique_ptr<sqlite3, int (*)(sqlite3 *)> openForReading(const QString &path)
{
    sqlite3 *connection = nullptr;
    const QByteArray name = QFile::encodeName(path);
    const int opened = sqlite3_open_v2(name.constData(), &connection, SQLITE_OPEN_READONLY, nullptr);
    std::unique_ptr<sqlite3, int (*)(sqlite3 *)> guard(connection, sqlite3_close);
    if (opened != SQLITE_OK)
        return {nullptr, sqlite3_close};
    sqlite3_busy_timeout(connection, DatabaseCore::BusyTimeoutMs);
    QString journalMode;
    DatabaseCore::readRecordsOn(connection, QStringLiteral("PRAGMA journal_mode"), {},
                                [&journalMode](QVariantMap *row) {
                                    journalMode = row->first().toString().toLower();
                                    delete row;
                                });
    if (journalMode == QLatin1String("wal") || sqlite3_exec(connection, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        return {nullptr, sqlite3_close};
    return guard;
}

std::function<void(QVariantMap *)> into(std::vector<QVariantMap *> &table)
{
    return [&table](QVariantMap *record) { table.push_back(record); };
}

// The tasks of one project or context share its ID text, as the cache makes
// them share it when it files them. Shared here, on the reading thread, the
// texts it drops are freed where the next rows reuse them: dropped by the
// cache on the window's thread, they would leave holes in this thread's heap
// that nothing fills again (about 20 MB at 100 000 tasks). Each task's day
// entry is taken and its record converted to the record form here as well,
// work the window's thread did at the load (two thirds of filing a task).
std::function<void(QVariantMap *)> tasksInto(StorePrefetch::Rows &rows)
{
    return [&rows, ids = QHash<QString, QString>()](QVariantMap *record) mutable {
        for (const QString &key : {RecordKey::Parent, RecordKey::Context}) {
            const auto value = record->find(key);
            if (value == record->end() || value->userType() != QMetaType::QString)
                continue;
            const QString text = value->toString();
            if (text.isEmpty())
                continue;
            const auto known = ids.constFind(text);
            if (known == ids.cend())
                ids.insert(text, text);
            else
                *value = known.value();
        }
        rows.taskDays.push_back(DayEntries::dayFieldsOf(*record, DayEntries::ValueSource::Read));
        ObjectRecords::normalize(*record);
        rows.tasks.push_back(record);
    };
}

// The tasks past the row ID on a connection of their own.
Reading readLaterTasks(const QString &path, qint64 afterRowId, const std::atomic_bool *cancelled)
{
    Reading reading;
    const auto connection = openForReading(path);
    reading.complete = connection
                       && DatabaseCore::readRecordsOn(connection.get(),
                                                      DatabaseCore::loadStatement(DatabaseCore::TaskTable)
                                                          + QStringLiteral(" AND rowid > ?"),
                                                      {afterRowId}, tasksInto(reading.rows), nullptr, cancelled);
    reading.version = fileVersion(path);
    return reading;
}

Reading readFile(const QString &path, const std::atomic_bool *cancelled)
{
    Reading reading;
    const auto connection = openForReading(path);
    if (!connection)
        return reading;
    // The tasks, most of the rows, are read in two halves at once: the later
    // half on a thread of its own.
    qint64 lastRowId = 0;
    DatabaseCore::readRecordsOn(connection.get(), QStringLiteral("SELECT max(rowid) FROM task"), {},
                                [&lastRowId](QVariantMap *row) {
                                    lastRowId = row->first().toLongLong();
                                    delete row;
                                });
    const qint64 middle = lastRowId / 2;
    std::future<Reading> later = std::async(std::launch::async, readLaterTasks, path, middle, cancelled);
    reading.complete =
        DatabaseCore::readRecordsOn(connection.get(), DatabaseCore::loadStatement(DatabaseCore::ContextTable), {},
                                    into(reading.rows.contexts), nullptr, cancelled)
        && DatabaseCore::readRecordsOn(connection.get(), DatabaseCore::loadStatement(DatabaseCore::ProjectTable), {},
                                       into(reading.rows.projects), nullptr, cancelled)
        && DatabaseCore::readRecordsOn(connection.get(),
                                       DatabaseCore::loadStatement(DatabaseCore::TaskTable)
                                           + QStringLiteral(" AND rowid <= ?"),
                                       {middle}, tasksInto(reading.rows), nullptr, cancelled);
    reading.version = fileVersion(path);
    Reading laterHalf = later.get();
    reading.complete = reading.complete && laterHalf.complete && reading.version.size >= 0
                       && laterHalf.version == reading.version;
    reading.rows.tasks.insert(reading.rows.tasks.end(), laterHalf.rows.tasks.begin(), laterHalf.rows.tasks.end());
    reading.rows.taskDays.insert(reading.rows.taskDays.end(), laterHalf.rows.taskDays.begin(),
                                 laterHalf.rows.taskDays.end());
    if (!reading.complete)
        freeRows(reading.rows);
    return reading;
}

} // namespace

class StorePrefetchPrivate
{
public:
    QString path;
    std::atomic_bool cancelled{false};
    std::future<Reading> reading;
    bool taken = false;
};

StorePrefetch::StorePrefetch(const QString &path)
    : d(std::make_unique<StorePrefetchPrivate>())
{
    d->path = path;
    d->reading = std::async(std::launch::async, readFile, path, &d->cancelled);
}

StorePrefetch::~StorePrefetch()
{
    if (d->taken)
        return;
    d->cancelled = true;
    Reading reading = d->reading.get();
    freeRows(reading.rows);
}

QString StorePrefetch::path() const
{
    return d->path;
}

bool StorePrefetch::take(Rows *rows)
{
    if (d->taken)
        return false;
    d->taken = true;
    Reading reading = d->reading.get();
    if (!reading.complete || !(fileVersion(d->path) == reading.version)) {
        freeRows(reading.rows);
        return false;
    }
    *rows = std::move(reading.rows);
    return true;
}
