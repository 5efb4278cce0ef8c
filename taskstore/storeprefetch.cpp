#include "storeprefetch.h"

#include "databasecore.h"
#include "heapprefill.h"
#include "objectrecord.h"
#include "recordfield.h"

#include <QFile>
#include <QHash>
#include <QSqlError>
#include <QStringList>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <future>
#include <mutex>

#include <sqlite3.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// SQLite's file change counter (header bytes 24-27) and the file's size: a
// commit in rollback-journal mode changes the counter.
struct FileVersion
{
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
    for (auto *table : {&rows.contexts, &rows.projects}) {
        for (QVariantMap *record : *table)
            delete record;
        table->clear();
    }
    rows.tasks.freeTasks();
}

struct Reading
{
    bool complete = false;
    StorePrefetch::Rows rows;
    FileVersion version;
};

// Opens the file read-only and starts a read transaction: its shared lock
// keeps writers out until the connection goes, so that the counter read
// before it goes belongs to the rows read. Null when the file cannot be read
// this way (a file in WAL mode keeps its change counter still). Once
// cancelled (when given) is set, a statement under way stops, failing.
DatabaseCore::RawConnection openForReading(const QString &path, const std::atomic_bool *cancelled = nullptr)
{
    DatabaseCore::RawConnection guard = DatabaseCore::openRaw(path, SQLITE_OPEN_READONLY, cancelled);
    sqlite3 *connection = guard.get();
    if (!connection)
        return guard;
    // Each page is read once, in order: a few cached pages do, and the freed
    // cache would leave holes among the records in this thread's heap.
    sqlite3_exec(connection, "PRAGMA cache_size = 16", nullptr, nullptr, nullptr);
    QString journalMode;
    DatabaseCore::readRecordsOn(connection, QStringLiteral("PRAGMA journal_mode"), {},
                                [&journalMode](QVariantMap *row) {
                                    journalMode = row->first().toString().toLower();
                                    delete row;
                                });
    if (journalMode == QLatin1String("wal")
        || sqlite3_exec(connection, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        return {nullptr, sqlite3_close};
    return guard;
}

DatabaseCore::ObjectReceiver into(std::vector<QVariantMap *> &table)
{
    return [&table](QVariantMap *record, const DayEntries::DayFields &, const DatabaseCore::RowTexts &) {
        table.push_back(record);
    };
}

// The ID texts of the projects and contexts the tasks name, shared by every
// part of the reading: the tasks of one project or context share its text, as
// the cache makes them share it. Each part asks for a text once, the first
// time it meets it, and its rows hold the shared one from then on: none of
// them leaves a copy of its own for the cache to drop on the window's thread,
// where it would leave a hole in the readers' heaps that nothing fills again.
struct SharedTexts
{
    std::mutex mutex;
    QHash<QString, QString> texts;
};

QString sharedText(SharedTexts &shared, const QString &text)
{
    const std::lock_guard<std::mutex> lock(shared.mutex);
    const auto known = shared.texts.constFind(text);
    if (known != shared.texts.cend())
        return known.value();
    shared.texts.insert(text, text);
    return text;
}

// A text field of a task in the record form, where the reading found none.
QString textOf(const QVariantMap &task, const QString &key)
{
    const QVariant *value = RecordField::find(task, key);
    return value ? value->toString() : QString();
}

// Files each task of one part, with the texts the reading found.
DatabaseCore::ObjectReceiver tasksInto(ReadTasks &tasks)
{
    return [&tasks](QVariantMap *record, const DayEntries::DayFields &day, const DatabaseCore::RowTexts &texts) {
        if (texts.id && texts.parent && texts.context) {
            tasks.add(record, day, *texts.id, *texts.parent, *texts.context);
            return;
        }
        tasks.add(record, day, textOf(*record, RecordKey::Id), textOf(*record, RecordKey::Parent),
                  textOf(*record, RecordKey::Context));
    };
}

// One part of the tasks: those whose row ID lies from first (when given) up
// to before end (when given).
struct Part
{
    QString condition;
    QVariantList bounds;
    // About as many tasks as it holds, for the room its thread makes ahead.
    quint64 tasks = 0;
};

// The least a task takes in the file: its row, without a memo.
constexpr quint64 SmallestTaskBytes = 128;

// At most the given number of parts, each of at least the given number of
// row IDs where the parts allow it, and at least two parts.
std::vector<Part> splitTasks(sqlite3 *connection, int parts, quint64 partRowIds)
{
    qint64 first = 0;
    qint64 last = 0;
    quint64 usedBytes = 0;
    // Each bound on its own: so SQLite takes it from the end of the table
    // instead of reading every row. The pages in use come from the file's header.
    DatabaseCore::readRecordsOn(connection,
                                QStringLiteral("SELECT (SELECT min(rowid) FROM task) AS first, "
                                               "(SELECT max(rowid) FROM task) AS last, "
                                               "(SELECT page_count FROM pragma_page_count) AS pages, "
                                               "(SELECT freelist_count FROM pragma_freelist_count) AS free, "
                                               "(SELECT page_size FROM pragma_page_size) AS page_size"),
                                {}, [&first, &last, &usedBytes](QVariantMap *row) {
                                    first = row->value(QStringLiteral("FIRST")).toLongLong();
                                    last = row->value(QStringLiteral("LAST")).toLongLong();
                                    const qint64 pages = row->value(QStringLiteral("PAGES")).toLongLong()
                                        - row->value(QStringLiteral("FREE")).toLongLong();
                                    usedBytes = static_cast<quint64>(std::max<qint64>(0, pages))
                                        * row->value(QStringLiteral("PAGE_SIZE")).toULongLong();
                                    delete row;
                                });
    // Even steps over the IDs; unsigned, so that any two IDs have a span.
    const quint64 span = static_cast<quint64>(last) - static_cast<quint64>(first);
    const quint64 count = std::max<quint64>(2, std::min(static_cast<quint64>(parts), span / partRowIds + 1));
    const auto bound = [first, span, count](quint64 i) {
        return static_cast<qint64>(static_cast<quint64>(first) + span / count * i + span % count * i / count);
    };
    std::vector<Part> split;
    for (quint64 i = 0; i < count; ++i) {
        Part part;
        QStringList conditions;
        if (i > 0) {
            conditions << QStringLiteral("AND rowid >= ?");
            part.bounds << bound(i);
        }
        if (i + 1 < count) {
            conditions << QStringLiteral("AND rowid < ?");
            part.bounds << bound(i + 1);
        }
        part.condition = conditions.join(QLatin1Char(' '));
        // As many tasks as row IDs where they follow each other; where many
        // were deleted, no more than the file's pages in use hold.
        const quint64 rowIds = static_cast<quint64>(bound(i + 1)) - static_cast<quint64>(bound(i))
            + (i + 1 == count ? 1 : 0);
        part.tasks = std::min(rowIds, usedBytes / SmallestTaskBytes / count);
        split.push_back(part);
    }
    return split;
}

// One part of the tasks on a connection of its own.
Reading readTasks(const QString &path, const Part &part, SharedTexts *texts, const std::atomic_bool *cancelled)
{
    // A task's record takes about 1.2 KB of a reading thread's heap (its
    // lists are blocks of their own). The room made covers a little more:
    // beyond it, the heap of a thread grows page by page, each page a system
    // call and a fault of its own, while the few pages left unused are given
    // back with the rest once the rows are taken. 40 MiB at most.
    constexpr quint64 PrefillPerTask = 1280;
    constexpr quint64 PrefillTasks = 32768;
    const HeapPrefill prefill(static_cast<size_t>(std::min(part.tasks, PrefillTasks) * PrefillPerTask));
    Reading reading;
    // The part's lists at about their full size, where growing them would
    // copy them and leave the old blocks behind.
    reading.rows.tasks.reserve(static_cast<size_t>(part.tasks));
    const auto connection = openForReading(path);
    reading.complete = connection
        && DatabaseCore::readObjectsOn(connection.get(), DatabaseCore::TaskTable, part.condition, part.bounds,
                                       tasksInto(reading.rows.tasks), nullptr, cancelled,
                                       [texts](const QString &text) { return sharedText(*texts, text); });
    reading.rows.tasks.sortPlaces();
    reading.version = fileVersion(path);
    return reading;
}

Reading readFile(const QString &path, int parts, quint64 partRowIds, const std::atomic_bool *cancelled)
{
    Reading reading;
    const auto connection = openForReading(path);
    if (!connection)
        return reading;
    // The tasks, most of the rows, are read in parts at once, each on a
    // thread of its own, while this one reads the contexts and projects and
    // then files each part as it comes.
    SharedTexts texts;
    std::vector<std::future<Reading>> tasks;
    quint64 expected = 0;
    for (const Part &part : splitTasks(connection.get(), parts, partRowIds)) {
        tasks.push_back(std::async(std::launch::async, readTasks, path, part, &texts, cancelled));
        expected += part.tasks;
    }
    reading.complete = DatabaseCore::readObjectsOn(connection.get(), DatabaseCore::ContextTable, {}, {},
                                                   into(reading.rows.contexts), nullptr, cancelled)
        && DatabaseCore::readObjectsOn(connection.get(), DatabaseCore::ProjectTable, {}, {},
                                       into(reading.rows.projects), nullptr, cancelled);
    reading.version = fileVersion(path);
    reading.complete = reading.complete && reading.version.size >= 0;
    // The joined lists are made at about their full size while the parts are
    // read, and each part is appended as soon as it and those before it are
    // done: after the last part, only its own tasks are left to join.
    reading.rows.tasks.reserve(static_cast<size_t>(expected));
    for (std::future<Reading> &task : tasks) {
        Reading part = task.get();
        reading.complete = reading.complete && part.complete && part.version == reading.version;
        reading.rows.tasks.append(std::move(part.rows.tasks));
    }
    if (!reading.complete)
        freeRows(reading.rows);
    else
        reading.rows.tasks.finish();
    return reading;
}

// What the reading threads freed (their lists once filed, their pages) lies
// in holes among the records of their heaps: given back to the system, it
// does not stay with the program for good.
void giveBackFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// SQLite's quick check of the file's structure: a damaged index shows in no
// reading of the tables, only once a write goes through it.
struct StructureCheck
{
    bool sound = false;
    FileVersion version;
};

StructureCheck checkStructure(const QString &path, const std::atomic_bool *cancelled)
{
    StructureCheck check;
    const auto connection = openForReading(path, cancelled);
    if (!connection)
        return check;
    // The check walks every page of every table and index once. Read through
    // a mapping of the file, the pages need no copy into the page cache: at
    // 10 000 tasks the check then takes a quarter of the time. The read
    // transaction keeps other writers from shrinking the file meanwhile.
    sqlite3_exec(connection.get(), "PRAGMA cache_size = -2000", nullptr, nullptr, nullptr);
    sqlite3_exec(connection.get(), "PRAGMA mmap_size = 1073741824", nullptr, nullptr, nullptr);
    QStringList lines;
    const bool read = DatabaseCore::readRecordsOn(connection.get(), QStringLiteral("PRAGMA quick_check"), {},
                                                  [&lines](QVariantMap *row) {
                                                      lines.append(row->first().toString());
                                                      delete row;
                                                  });
    check.version = fileVersion(path);
    check.sound = read && lines == QStringList{QStringLiteral("ok")} && check.version.size >= 0;
    return check;
}

} // namespace

class StorePrefetchPrivate
{
public:
    QString path;
    std::atomic_bool cancelled{false};
    std::future<Reading> reading;
    std::future<StructureCheck> check;
    std::future<void> trim;
    bool taken = false;
};

StorePrefetch::StorePrefetch(const QString &path, int taskParts) : d(std::make_unique<StorePrefetchPrivate>())
{
    d->path = path;
    // A thread of its own costs more than it saves on fewer tasks than this.
    constexpr quint64 PartRowIds = 1024;
    // A part for every core besides the window's: the window's thread soon
    // waits for the rows (at many tasks it asks for them well before they
    // are read), and from then on the parts have the other cores to
    // themselves once the documents and fonts read ahead are done.
    const int parts = taskParts > 0 ? taskParts : QThread::idealThreadCount() - 1;
    d->reading = std::async(std::launch::async, readFile, path, std::max(parts, 2),
                            taskParts > 0 ? quint64(1) : PartRowIds, &d->cancelled);
    d->check = std::async(std::launch::async, checkStructure, path, &d->cancelled);
}

StorePrefetch::~StorePrefetch()
{
    d->cancelled = true;
    if (d->taken)
        return;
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
    const bool usable = reading.complete && fileVersion(d->path) == reading.version;
    if (usable)
        *rows = std::move(reading.rows);
    else
        freeRows(reading.rows);
    // On a thread of its own: it takes a while at many tasks, and the rows
    // are wanted now.
    d->trim = std::async(std::launch::async, giveBackFreedMemory);
    return usable;
}

bool StorePrefetch::isStructureSound()
{
    if (!d->check.valid())
        return false;
    const StructureCheck check = d->check.get();
    return check.sound && fileVersion(d->path) == check.version;
}
