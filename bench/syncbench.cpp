// The sync benchmark: a first synchronisation of a generated account from the
// sync server stand-in into an empty database, beside the bare cost of
// fetching the same change list and reading it, with the peak memory of both
// and of the program loading the synchronised database at start. Run by hand
// (see README.md).
//
// The parent process holds the stand-in; every measurement runs in a child
// process of its own (this program with a mode argument), so that its peak
// memory is its own and not the stand-in's.

#include "apianswerreader.h"
#include "apihandler.h"
#include "benchdatagenerator.h"
#include "databasehandler.h"
#include "destinationfactory.h"
#include "logger.h"
#include "objectrecord.h"
#include "repeatedtaskhelper.h"
#include "settings.h"
#include "synchandler.h"
#include "syncserverstandin.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {

const QString Login = QStringLiteral("bench@example.com");
const QString Password = QStringLiteral("bench");
const qint64 LogFileMaxSize = 20 * 1024 * 1024;
// Pairs of a fetch and a first synchronisation, run one after the other.
constexpr int DefaultPairs = 5;

double milliseconds(const QElapsedTimer &timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// The process's peak resident memory (VmHWM), in KiB.
qint64 peakMemoryKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression line(QStringLiteral("^VmHWM:\\s+(\\d+) kB"), QRegularExpression::MultilineOption);
    const auto match = line.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

// The processor time the process has used so far (user and system), in
// milliseconds: under a loaded machine it moves far less than the wall clock.
double cpuMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// Waits for a signal while the event loop runs.
template<typename Sender, typename Signal>
void waitFor(Sender *sender, Signal signal)
{
    QEventLoop loop;
    QObject::connect(sender, signal, &loop, &QEventLoop::quit);
    loop.exec();
}

// --- child: the bare fetch and read ----------------------------------------

// The request the engine makes for the first change list, posted and read
// with the answer reader alone: first in a new process, as the engine's run
// makes it (the network manager's own start included), then again.
int fetchMode(const QString &url)
{
    QNetworkAccessManager manager;
    const QByteArray body = "PLATFORM=OSX&VERSION=1.4.2&REVISION=0&LOGIN=" + QUrl::toPercentEncoding(Login)
        + "&PASS=" + ApiHandler::passwordDigest(Password).toLatin1();
    double fetched[2] = {-1, -1};
    double firstCpuMs = 0;
    int objects = 0;
    qint64 size = 0;
    for (double &ms : fetched) {
        const double cpuAtStart = cpuMilliseconds();
        QNetworkRequest request(QUrl(url + QStringLiteral("/api/1/get_changes_ex")));
        request.setRawHeader("Content-Type", "application/x-www-form-urlencoded");
        QElapsedTimer timer;
        timer.start();
        QNetworkReply *reply = manager.post(request, body);
        waitFor(reply, &QNetworkReply::finished);
        const QByteArray answer = reply->readAll();
        reply->deleteLater();
        ApiAnswerReader reader;
        if (!reader.read(answer, std::numeric_limits<int>::max(), std::numeric_limits<int>::max())) {
            std::fprintf(stderr, "unreadable answer: %s\n", qPrintable(reader.problem()));
            return 1;
        }
        objects = reader.objectListPayload().size() - 1;
        ms = milliseconds(timer);
        if (&ms == fetched)
            firstCpuMs = cpuMilliseconds() - cpuAtStart;
        size = answer.size();
    }
    std::printf("fetch_cpu_ms %.1f\n", firstCpuMs);
    std::printf("fetch_ms %.1f\nwarm_fetch_ms %.1f\nobjects %d\nanswer_bytes %lld\npeak_kib %lld\n", fetched[0],
                fetched[1], objects, size, peakMemoryKiB());
    return 0;
}

// --- child: the first synchronisation --------------------------------------

// As the program runs it: the application's store loaded at start, the log
// file with its rotation, the engine's run from start() to finished(), then
// the application's cache refreshed with the IDs the run reported.
int syncMode(const QString &url, const QString &path)
{
    const QString logPath = QFileInfo(path).absolutePath() + QStringLiteral("/zr_log.txt");
    QsLogging::Logger::instance().addDestination(
        QsLogging::DestinationFactory::MakeFileDestination(logPath, QsLogging::EnableLogRotation,
                                                           QsLogging::MaxSizeBytes(LogFileMaxSize),
                                                           QsLogging::MaxOldLogCount(0)));

    ObjectRecords::registerMetaTypes();
    Settings *settings = Settings::instance();
    settings->setCredentialTimeout(20000);
    settings->setConnectivityProbeHost(QString());
    settings->setSyncServerAddress(url);
    settings->setClientLogin(Login);
    if (!settings->setClientPassword(ApiHandler::passwordDigest(Password))) {
        std::fprintf(stderr, "the Secret Service refused the password (run under tests/run-test.sh --keyring)\n");
        return 1;
    }

    DatabaseHandler *store = DatabaseHandler::instance();
    if (!store->connectDatabase(path)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        return 1;
    }

    SyncHandler engine;
    QStringList contexts;
    QStringList projects;
    QStringList tasks;
    QObject::connect(&engine, &SyncHandler::contextsUpdated, [&](const QStringList &ids) { contexts = ids; });
    QObject::connect(&engine, &SyncHandler::projectsUpdated, [&](const QStringList &ids) { projects = ids; });
    QObject::connect(&engine, &SyncHandler::tasksUpdated, [&](const QStringList &ids) { tasks = ids; });
    bool failed = false;
    QObject::connect(&engine, &SyncHandler::networkError, [&] { failed = true; });
    QObject::connect(&engine, &SyncHandler::serverError, [&] { failed = true; });

    QElapsedTimer timer;
    timer.start();
    const double cpuAtStart = cpuMilliseconds();
    if (!engine.start()) {
        std::fprintf(stderr, "the run did not start\n");
        return 1;
    }
    waitFor(&engine, &SyncHandler::finished);
    const double syncMs = milliseconds(timer);
    const double syncCpuMs = cpuMilliseconds() - cpuAtStart;
    const qint64 syncPeak = peakMemoryKiB();
    if (failed) {
        std::fprintf(stderr, "the run failed\n");
        return 1;
    }

    // The program refreshes its cache from a later event, after the run's
    // answer was released.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    timer.restart();
    store->updateContextsCache(contexts);
    store->updateProjectsCache(projects);
    store->updateTasksCache(tasks);
    const double refreshMs = milliseconds(timer);

    QsLogging::Logger::instance().removeAllDestinations();
    std::printf("sync_peak_kib %lld\nsync_cpu_ms %.1f\n", syncPeak, syncCpuMs);
    std::printf("sync_ms %.1f\nrefresh_ms %.1f\nwritten %d\ncached %d\nlog_bytes %lld\npeak_kib %lld\n", syncMs,
                refreshMs, int(contexts.size() + projects.size() + tasks.size()), store->getTasksHash().size(),
                QFileInfo(logPath).size(), peakMemoryKiB());
    return 0;
}

// --- child: loading the synchronised database at start ---------------------

int loadMode(const QString &path)
{
    ObjectRecords::registerMetaTypes();
    QElapsedTimer timer;
    timer.start();
    if (!DatabaseHandler::instance()->connectDatabase(path)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        return 1;
    }
    std::printf("load_ms %.1f\ncached %d\npeak_kib %lld\n", milliseconds(timer),
                DatabaseHandler::instance()->getTasksHash().size(), peakMemoryKiB());
    return 0;
}

// --- parent -----------------------------------------------------------------

// The rows of the generated database as the server holds them: every field as
// text, dates in seconds ('' when unset).
void putRows(SyncServerStandIn &server, const QString &path)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_rows"));
    db.setDatabaseName(path);
    db.open();
    const QList<QPair<QString, QString>> tables{
        {QStringLiteral("context"), QStringLiteral("id, name, parent, memo, state, timestamp")},
        {QStringLiteral("project"),
         QStringLiteral("id, name, parent, memo, state, timestamp, context, folder, start, due")},
        {QStringLiteral("task"),
         QStringLiteral("id, name, parent, memo, start, due, context, timestamp, state, period")},
    };
    RepeatedTaskHelper *repeat = RepeatedTaskHelper::instance();
    for (const auto &table : tables) {
        // Folders before the projects in them, as the server lists changes in
        // the order they were made.
        QSqlQuery query(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                            .arg(table.second, table.first,
                                 table.first == QLatin1String("project") ? QStringLiteral("folder DESC, rowid")
                                                                         : QStringLiteral("rowid")),
                        db);
        while (query.next()) {
            const QSqlRecord row = query.record();
            QMap<QString, QString> fields;
            for (int i = 0; i < row.count(); ++i)
                fields.insert(row.fieldName(i).toUpper(), row.value(i).toString());
            if (!fields.value(QStringLiteral("PERIOD")).isEmpty()) {
                // The server holds repeating tasks as the program repairs
                // them: a first run that writes them back would add an upload.
                const auto date = [](const QString &seconds) {
                    return seconds.isEmpty() ? QDateTime()
                                             : QDateTime::fromSecsSinceEpoch(seconds.toLongLong(), Qt::UTC);
                };
                const QVariantMap repaired = repeat->repairTaskDates(
                    {{RecordKey::Period, fields.value(QStringLiteral("PERIOD"))},
                     {RecordKey::Start, date(fields.value(QStringLiteral("START")))},
                     {RecordKey::Due, date(fields.value(QStringLiteral("DUE")))}});
                const auto seconds = [](const QVariant &value) {
                    const QDateTime time = value.toDateTime();
                    return time.isValid() ? QString::number(time.toSecsSinceEpoch()) : QString();
                };
                fields.insert(QStringLiteral("START"), seconds(repaired.value(RecordKey::Start)));
                fields.insert(QStringLiteral("DUE"), seconds(repaired.value(RecordKey::Due)));
                if (fields.value(QStringLiteral("DUE")).isEmpty())
                    fields.insert(QStringLiteral("PERIOD"), QString());
            }
            server.putObject(Login, table.first, fields);
        }
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench_rows"));
}

// Runs this program in a mode, with a data folder of its own, while the
// stand-in answers; the "key value" lines it prints.
QHash<QString, double> runChild(const QStringList &arguments, const QString &home)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A profiler for the first synchronisation, for example
    // SYNCBENCH_SYNC_WRAPPER="perf record -g -o sync.data".
    QStringList command = arguments.constFirst() == QLatin1String("sync")
        ? qEnvironmentVariable("SYNCBENCH_SYNC_WRAPPER").split(QLatin1Char(' '), Qt::SkipEmptyParts)
        : QStringList();
    command << QCoreApplication::applicationFilePath() << arguments;
    child.start(command.takeFirst(), command);
    QEventLoop loop;
    QObject::connect(&child, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &loop, &QEventLoop::quit);
    loop.exec();
    QHash<QString, double> values;
    const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QStringList parts = line.split(QLatin1Char(' '));
        if (parts.size() == 2)
            values.insert(parts.at(0), parts.at(1).toDouble());
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        values.insert(QStringLiteral("failed"), 1);
    return values;
}

// Median, lowest and highest of a set of figures.
struct Spread
{
    double median = 0;
    double min = 0;
    double max = 0;
};

Spread spread(QVector<double> values)
{
    if (values.isEmpty())
        return {};
    std::sort(values.begin(), values.end());
    const int n = values.size();
    const double median = n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
    return {median, values.first(), values.last()};
}

void runShape(int tasks, int pairs, const QString &folder)
{
    BenchDataGenerator::Shape shape;
    shape.tasks = tasks;
    shape.projects = qMax(1, tasks / 10);
    shape.folders = qMax(1, tasks / 100);
    shape.contexts = qMax(1, tasks / 200);
    const int objects = shape.tasks + shape.projects + shape.folders + shape.contexts;

    const QString generated = folder + QStringLiteral("/generated_%1.db").arg(tasks);
    QFile::remove(generated);
    if (!QFile::copy(QStringLiteral(ZELVORA_TEMPLATE_DB), generated)
        || !QFile::setPermissions(generated, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || !BenchDataGenerator(shape, QDate::currentDate()).fill(generated)) {
        std::fprintf(stderr, "cannot generate %d tasks\n", tasks);
        return;
    }
    SyncServerStandIn server;
    if (!server.listen()) {
        std::fprintf(stderr, "the stand-in does not listen\n");
        return;
    }
    server.addAccount(Login, ApiHandler::passwordDigest(Password));
    putRows(server, generated);
    const QString url = server.url().toString();

    const QString home = folder + QStringLiteral("/home_%1").arg(tasks);
    const QString dataFolder = home + QStringLiteral("/data/") + QCoreApplication::organizationName() + QLatin1Char('/')
        + QCoreApplication::applicationName();
    const QString database = dataFolder + QStringLiteral("/zelvo_data.db");

    // A fetch and a synchronisation one after the other, so that each ratio
    // compares two runs that met the same load on the machine; the first pair
    // warms the caches and is not counted.
    QVector<double> fetchMs, warmFetchMs, syncMs, ratios, warmRatios, refreshMs, fetchCpuMs, syncCpuMs, cpuRatios;
    QHash<QString, double> fetch, sync;
    for (int pair = 0; pair <= pairs; ++pair) {
        // A new user each time: no sync state, settings or log from the pair before.
        QDir(home).removeRecursively();
        QDir().mkpath(dataFolder);
        if (!QFile::copy(QStringLiteral(ZELVORA_TEMPLATE_DB), database)
            || !QFile::setPermissions(database, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            std::fprintf(stderr, "cannot copy the template database\n");
            return;
        }
        fetch = runChild({QStringLiteral("fetch"), url}, home);
        sync = runChild({QStringLiteral("sync"), url, database}, home);
        if (fetch.contains(QStringLiteral("failed")) || sync.contains(QStringLiteral("failed"))) {
            std::printf("%d objects: a run failed\n", objects);
            return;
        }
        if (pair == 0)
            continue;
        fetchMs.append(fetch.value(QStringLiteral("fetch_ms")));
        syncMs.append(sync.value(QStringLiteral("sync_ms")));
        warmFetchMs.append(fetch.value(QStringLiteral("warm_fetch_ms")));
        ratios.append(syncMs.last() / fetchMs.last());
        warmRatios.append(syncMs.last() / warmFetchMs.last());
        refreshMs.append(sync.value(QStringLiteral("refresh_ms")));
        fetchCpuMs.append(fetch.value(QStringLiteral("fetch_cpu_ms")));
        syncCpuMs.append(sync.value(QStringLiteral("sync_cpu_ms")));
        cpuRatios.append(syncCpuMs.last() / fetchCpuMs.last());
    }
    const auto load = runChild({QStringLiteral("load"), database}, home);
    if (load.contains(QStringLiteral("failed"))) {
        std::printf("%d objects: the load failed\n", objects);
        return;
    }
    const auto show = [](const Spread &figures, const char *unit) {
        return QStringLiteral("%1 %4 (%2-%3)")
            .arg(figures.median, 0, 'f', figures.median < 10 ? 2 : 1)
            .arg(figures.min, 0, 'f', figures.min < 10 ? 2 : 1)
            .arg(figures.max, 0, 'f', figures.max < 10 ? 2 : 1)
            .arg(QLatin1String(unit));
    };
    std::printf("%d objects (%d tasks, %d projects, %d folders, %d contexts), answer %.1f MB, %d pairs; "
                "median (lowest-highest):\n",
                objects, shape.tasks, shape.projects, shape.folders, shape.contexts,
                fetch.value(QStringLiteral("answer_bytes")) / 1e6, pairs);
    std::printf("  fetch and read                 %s, peak %.1f MB\n", qPrintable(show(spread(fetchMs), "ms")),
                fetch.value(QStringLiteral("peak_kib")) / 1024);
    std::printf("  the same again in that process %s\n", qPrintable(show(spread(warmFetchMs), "ms")));
    std::printf("  first sync (start..finished)   %s, %d written\n", qPrintable(show(spread(syncMs), "ms")),
                int(sync.value(QStringLiteral("written"))));
    std::printf("  sync / fetch and read, per pair %s; to the second fetch %s\n", qPrintable(show(spread(ratios), "x")),
                qPrintable(show(spread(warmRatios), "x")));
    std::printf("  processor time: fetch and read %s, sync %s, per pair %s\n",
                qPrintable(show(spread(fetchCpuMs), "ms")), qPrintable(show(spread(syncCpuMs), "ms")),
                qPrintable(show(spread(cpuRatios), "x")));
    std::printf("  cache refresh by ID            %s, %d tasks cached\n", qPrintable(show(spread(refreshMs), "ms")),
                int(sync.value(QStringLiteral("cached"))));
    std::printf("  log written                    %9.1f MB\n", sync.value(QStringLiteral("log_bytes")) / 1e6);
    std::printf("  peak after the first sync      %9.1f MB (%.1f MB before the cache refresh)\n",
                sync.value(QStringLiteral("peak_kib")) / 1024, sync.value(QStringLiteral("sync_peak_kib")) / 1024);
    std::printf("  peak loading it at start       %9.1f MB (%.2fx, load %.1f ms)\n",
                load.value(QStringLiteral("peak_kib")) / 1024,
                sync.value(QStringLiteral("peak_kib")) / load.value(QStringLiteral("peak_kib")),
                load.value(QStringLiteral("load_ms")));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    app.setOrganizationName(QStringLiteral("Zelvora"));
    app.setApplicationName(QStringLiteral("syncbench"));
    const QStringList arguments = app.arguments().mid(1);
    const QString mode = arguments.value(0);
    if (mode == QLatin1String("fetch"))
        return fetchMode(arguments.value(1));
    if (mode == QLatin1String("sync"))
        return syncMode(arguments.value(1), arguments.value(2));
    if (mode == QLatin1String("load"))
        return loadMode(arguments.value(1));

    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    // syncbench [--pairs N] [SIZES...]
    QStringList shapes = arguments;
    int pairs = DefaultPairs;
    if (shapes.value(0) == QLatin1String("--pairs") && shapes.size() >= 2) {
        pairs = qMax(1, shapes.at(1).toInt());
        shapes = shapes.mid(2);
    }
    if (shapes.isEmpty())
        shapes = QStringList{QStringLiteral("1000"), QStringLiteral("10000"), QStringLiteral("100000")};
    for (const QString &tasks : qAsConst(shapes))
        runShape(tasks.toInt(), pairs, folder.path());
    return 0;
}
