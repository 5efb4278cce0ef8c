// The store benchmark: loading (with SQLite's quick check beside it),
// creating tasks, today's day list and the memory of the cache, on generated
// databases. Run by hand (see README.md).

#include "benchdatagenerator.h"
#include "databasecore.h"
#include "databasehandler.h"
#include "predefineddatahelper.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <malloc.h>

#include <cstdio>

namespace {

// The shell reference and both core reads below use this one query, so all three read the same
// rows: twelve task columns, leaving out rows whose state is 1 or 3.
const QString LoadColumns = QStringLiteral(
    "SELECT id, name, parent, memo, start, due, context, timestamp, state, synced, local, period "
    "FROM task WHERE state <> 1 AND state <> 3");

double milliseconds(const QElapsedTimer &timer)
{
    // Turns nanoseconds into fractional milliseconds, so 1,500,000 ns gives 1.5 ms.
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

size_t heapInUse()
{
    // Uses glibc's mallinfo2, whose uordblks counts the bytes currently handed out by malloc, so
    // this only builds against glibc.
    return mallinfo2().uordblks;
}

// The sqlite3 shell reading the same task rows, process start included.
double sqliteShellMilliseconds(const QString &path)
{
    QProcess shell;
    // The shell's output is discarded, so printing the rows to a terminal does not add to the
    // time.
    shell.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), path, LoadColumns});
    // Returns -1 when the shell takes more than 60 seconds or exits with a nonzero code. Callers
    // skip any result that is not positive.
    if (!shell.waitForFinished(60000) || shell.exitCode() != 0)
        return -1;
    return milliseconds(timer);
}

// SQLite's quick check of the whole file on a read-only connection of its
// own, as connectDatabase runs it beside the load.
double quickCheckMilliseconds(const QString &path)
{
    // A named connection keeps this check apart from the store's own connection.
    const QString name = QStringLiteral("bench_quick_check");
    double ms = -1;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        database.setDatabaseName(path);
        QElapsedTimer timer;
        timer.start();
        if (database.open()) {
            QSqlQuery query(database);
            // The time counts only when the first result row reads "ok". Otherwise ms stays -1.
            if (query.exec(QStringLiteral("PRAGMA quick_check")) && query.next()
                && query.value(0).toString() == QLatin1String("ok"))
                ms = milliseconds(timer);
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ms;
}

void runShape(int tasks, const QString &folder)
{
    const QString path = folder + QStringLiteral("/bench_%1.db").arg(tasks);
    // QFile::copy does not overwrite, so the result of an earlier run with the same count is
    // removed first. The copy is then made writable for its owner.
    QFile::remove(path);
    if (!QFile::copy(QStringLiteral(ZELVORA_TEMPLATE_DB), path)
        || !QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        std::fprintf(stderr, "cannot copy the template database\n");
        return;
    }
    BenchDataGenerator::Shape shape;
    shape.tasks = tasks;
    const QDate today = QDate::currentDate();
    if (!BenchDataGenerator(shape, today).fill(path)) {
        std::fprintf(stderr, "cannot generate %d tasks\n", tasks);
        return;
    }

    // The reference first, the best of three: starting the shell from a
    // process that already holds the loaded cache costs more (the fork copies
    // its page tables), and single runs vary with the machine's other work.
    double shellMs = -1;
    for (int i = 0; i < 3; ++i) {
        const double ms = sqliteShellMilliseconds(path);
        // Keeps the smallest positive time. If all three runs fail, shellMs stays -1 and the ratio
        // printed below comes out negative.
        if (ms > 0 && (shellMs < 0 || ms < shellMs))
            shellMs = ms;
    }

    double checkMs = -1;
    for (int i = 0; i < 3; ++i) {
        const double ms = quickCheckMilliseconds(path);
        if (ms > 0 && (checkMs < 0 || ms < checkMs))
            checkMs = ms;
    }

    DatabaseHandler store(QStringLiteral("bench_store"));
    // The heap is sampled just around connectDatabase, so the difference is the memory taken by
    // loading the cache.
    const size_t heapBefore = heapInUse();
    QElapsedTimer timer;
    timer.start();
    if (!store.connectDatabase(path)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        return;
    }
    const double loadMs = milliseconds(timer);
    const size_t heapAfter = heapInUse();
    // The number of cached tasks can differ from the generated count, so both are printed.
    const int cachedTasks = store.getTasksHash().size();

    // Measured before the comparisons below free their rows: the first
    // allocation after that many frees pays for merging the free chunks.
    constexpr int DayListRuns = 20;
    int dayListSize = 0;
    timer.restart();
    // Averages 20 calls, since a single day list can take less time than the timer's noise.
    for (int i = 0; i < DayListRuns; ++i)
        dayListSize = store.getDayTasks(today).size();
    const double dayListMs = milliseconds(timer) / DayListRuns;

    timer.restart();
    const int rowCount = store.core()->executeListQuery(LoadColumns).size();
    const double rowsMs = milliseconds(timer);
    timer.restart();
    QList<QVariantMap *> records;
    // The benchmark takes each record map the callback receives and deletes them all once the
    // timing has stopped.
    store.core()->readRecords(LoadColumns, {}, [&records](QVariantMap *record) { records.append(record); });
    const double recordsMs = milliseconds(timer);
    qDeleteAll(records);

    constexpr int Creates = 500;
    // Only the bare inserts below use this parent: the first project in the tree, or the default
    // box id when there are no projects.
    const QString project = store.getProjectsHash().isEmpty()
        ? PredefinedDataHelper::DefaultZelvoBoxId
        : store.getProjectTree().first()->value(QStringLiteral("ID")).toString();
    timer.restart();
    for (int i = 0; i < Creates; ++i) {
        store.createTask({{QStringLiteral("NAME"), QStringLiteral("Created %1").arg(i)},
                          {QStringLiteral("PARENT"), PredefinedDataHelper::DefaultZelvoBoxId},
                          {QStringLiteral("PERIOD"), QStringLiteral("")},
                          {QStringLiteral("CONTEXT"), QStringLiteral("")}});
    }
    const double createMs = milliseconds(timer) / Creates;

    QSqlDatabase db = store.core()->database();
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO task (id, name, parent, memo, start, due, context, timestamp, state, "
                                  "synced, local, period) VALUES (?, ?, ?, '', '', '', '', ?, 0, 0, 1, '')"));
    timer.restart();
    for (int i = 0; i < Creates; ++i) {
        // Each insert gets its own transaction, so each one pays for a commit, as a single
        // createTask is timed here.
        db.transaction();
        insert.bindValue(0, ObjectRecords::createId());
        insert.bindValue(1, QStringLiteral("Bare %1").arg(i));
        insert.bindValue(2, project);
        insert.bindValue(3, QString::number(QDateTime::currentSecsSinceEpoch()));
        insert.exec();
        db.commit();
    }
    const double bareMs = milliseconds(timer) / Creates;

    std::printf("%d tasks (%d cached):\n", tasks, cachedTasks);
    std::printf("  load (connectDatabase)         %9.1f ms\n", loadMs);
    // For example, a 120 ms load against a 40 ms shell read prints "load 3.0x".
    std::printf("  sqlite3 shell, same task rows  %9.1f ms (load %.1fx)\n", shellMs, loadMs / shellMs);
    std::printf("  quick_check alone              %9.1f ms (run beside the load)\n", checkMs);
    std::printf("  the same rows as QSqlRecords   %9.1f ms (%d rows)\n", rowsMs, rowCount);
    std::printf("  the same rows as records       %9.1f ms\n", recordsMs);
    std::printf("  today's day list (%5d tasks) %9.2f ms\n", dayListSize, dayListMs);
    std::printf("  createTask                     %9.3f ms\n", createMs);
    std::printf("  bare insert + commit           %9.3f ms (createTask %.2fx)\n", bareMs, createMs / bareMs);
    // Counts the cached projects, folders and contexts from the generator's shape alongside the
    // tasks. A growth of 3,000,000 bytes over 12,000 objects would print 250 bytes.
    const int cachedObjects = cachedTasks + shape.projects + shape.folders + shape.contexts;
    std::printf("  heap per cached object         %9.0f bytes\n",
                static_cast<double>(heapAfter - heapBefore) / cachedObjects);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The generated databases go in this temporary folder, which is deleted with it when main
    // returns.
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    const QStringList arguments = app.arguments().mid(1);
    // Without arguments the benchmark runs 10,000 and 100,000 tasks. Each argument is read with
    // toInt, so an argument that is not a number gives 0 tasks.
    const QStringList shapes = arguments.isEmpty() ? QStringList{QStringLiteral("10000"), QStringLiteral("100000")}
                                                   : arguments;
    for (const QString &tasks : shapes)
        runShape(tasks.toInt(), folder.path());
    return 0;
}
