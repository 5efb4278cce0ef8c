// The page benchmark: switching the daily plan to another day and typing a
// search, each until the window has drawn the new list, on generated
// databases. Run by hand (see README.md).

#include "benchdatagenerator.h"
#include "dailyplansortmodel.h"
#include "databasehandler.h"
#include "guimanager.h"
#include "helper.h"
#include "localtimezone.h"
#include "taskhandler.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QColor>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlDebuggingEnabler>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace {

double milliseconds(const QElapsedTimer &timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// The processor time of the calling thread: on a machine shared with other
// jobs it varies less than the wall clock, which counts the waits for a
// processor as well.
double threadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Timing
{
    double laidOut = -1;          // the lists have their new rows in place
    double laidOutProcessor = -1; // the window's thread's processor time until then
    double drawn = -1;            // the window has drawn them
};

// The times from the change until the window's visible lists have laid out
// their rows, and until the next frame the window has drawn.
// Under callgrind (`valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no`),
// the day switches' changes until their lists have laid out are the only code
// counted: instructions, which other jobs on a shared machine leave alone.
bool countedByCallgrind = false;

Timing timeChange(QQuickWindow *window, const QList<QQuickItem *> &lists, const std::function<void()> &change)
{
    QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
    QElapsedTimer timer;
    const double processorStart = threadMilliseconds();
    timer.start();
    if (countedByCallgrind)
        CALLGRIND_TOGGLE_COLLECT;
    change();
    for (QQuickItem *list : lists) {
        if (list->isVisible())
            QMetaObject::invokeMethod(list, "forceLayout");
    }
    if (countedByCallgrind)
        CALLGRIND_TOGGLE_COLLECT;
    Timing timing;
    timing.laidOut = milliseconds(timer);
    timing.laidOutProcessor = threadMilliseconds() - processorStart;
    window->requestUpdate();
    if (swapped.wait(5000))
        timing.drawn = milliseconds(timer);
    return timing;
}

// Under callgrind, PAGEBENCH_COUNT=search counts the searches from an empty
// field (below) instead of the day switches, until the window is still;
// PAGEBENCH_COUNT=search-first until their first frame.
bool countsSearches()
{
    return qEnvironmentVariable("PAGEBENCH_COUNT").startsWith(QLatin1String("search"));
}

bool countsFirstFrames()
{
    return qEnvironmentVariable("PAGEBENCH_COUNT") == QLatin1String("search-first");
}

struct Settled
{
    double firstFrame = -1; // the first frame the change drew
    double lastFrame = -1;  // the last one
    double processor = -1;  // the window's thread's processor time until the window was still
    int frames = 0;
};

// The change, then every frame the window draws until it draws none for a
// while: the work the change queued after its first frame (rows unfolded,
// the list's cache filled) is counted as well.
Settled timeSettled(QQuickWindow *window, const std::function<void()> &change)
{
    QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
    QElapsedTimer timer;
    Settled settled;
    bool counting = countedByCallgrind;
    const QMetaObject::Connection frames = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        settled.lastFrame = milliseconds(timer);
        if (++settled.frames == 1) {
            settled.firstFrame = settled.lastFrame;
            if (counting && countsFirstFrames()) {
                CALLGRIND_TOGGLE_COLLECT;
                counting = false;
            }
        }
    });
    const double processorStart = threadMilliseconds();
    timer.start();
    if (counting)
        CALLGRIND_TOGGLE_COLLECT;
    change();
    window->requestUpdate();
    if (swapped.wait(5000)) {
        while (swapped.wait(150)) {
        }
    }
    if (counting)
        CALLGRIND_TOGGLE_COLLECT;
    settled.processor = threadMilliseconds() - processorStart;
    QObject::disconnect(frames);
    return settled;
}

void report(const char *what, int tasks, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (double time : times)
        sum += time;
    std::printf("%-30s %7d tasks: median %7.2f ms, mean %7.2f ms, worst %7.2f ms (%zu runs)\n", what, tasks,
                times[times.size() / 2], sum / static_cast<double>(times.size()), times.back(), times.size());
}

bool runShape(int tasks, const QString &folder, QQmlEngine *engine)
{
    const QString path = folder + QStringLiteral("/bench_%1.db").arg(tasks);
    QFile::remove(path);
    if (!QFile::copy(QStringLiteral(ZELVORA_TEMPLATE_DB), path)
        || !QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        std::fprintf(stderr, "cannot copy the template database\n");
        return false;
    }
    BenchDataGenerator::Shape shape;
    shape.tasks = tasks;
    const QDate today = QDate::currentDate();
    if (!BenchDataGenerator(shape, today).fill(path)) {
        std::fprintf(stderr, "cannot generate %d tasks\n", tasks);
        return false;
    }
    DatabaseHandler *store = DatabaseHandler::instance();
    store->disconnectDatabase();
    if (!store->connectDatabase(path)) {
        std::fprintf(stderr, "cannot open the generated database\n");
        return false;
    }

    QQmlComponent component(engine, QUrl::fromLocalFile(QStringLiteral(ZELVORA_PAGEBENCH_QML)));
    std::unique_ptr<QObject> root(component.create());
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    if (!window) {
        std::fprintf(stderr, "the pages do not load: %s\n", qPrintable(component.errorString()));
        return false;
    }
    QSignalSpy shown(window, &QQuickWindow::frameSwapped);
    shown.wait(5000);
    QObject *calendar = root->property("dailyPlan").value<QObject *>()->property("calendar").value<QObject *>();
    QObject *contentItem = root->property("contentItem").value<QObject *>();
    // The pages' lists (the calendar's grid is not one of them).
    QList<QQuickItem *> lists;
    for (QQuickItem *item : window->contentItem()->findChildren<QQuickItem *>()) {
        if (item->inherits("QQuickListView"))
            lists.append(item);
    }

    // A frame that only repaints the window's background: the floor under the
    // figures below.
    std::vector<double> idle;
    for (int i = 0; i <= 10; ++i) {
        const QColor background = i % 2 == 0 ? QColor(0xfe, 0xfe, 0xfe) : QColor(Qt::white);
        const Timing timing = timeChange(window, lists, [&] { window->setColor(background); });
        if (i > 0 && timing.drawn >= 0)
            idle.push_back(timing.drawn);
    }
    report("a repaint, nothing else", tasks, idle);

    // One uncounted round of each, then the counted ones.
    CALLGRIND_START_INSTRUMENTATION;
    countedByCallgrind = !countsSearches();
    std::vector<double> daysLaidOut;
    std::vector<double> daysProcessor;
    std::vector<double> daysDrawn;
    for (int i = 0; i <= 20; ++i) {
        const QDate day = today.addDays(i % 2 == 0 ? i : -i);
        const Timing timing = timeChange(window, lists,
                                         [&] { calendar->setProperty("selectedDate", QDateTime(day, QTime(0, 0))); });
        if (i > 0 && timing.drawn >= 0) {
            daysLaidOut.push_back(timing.laidOut);
            daysProcessor.push_back(timing.laidOutProcessor);
            daysDrawn.push_back(timing.drawn);
        }
    }
    countedByCallgrind = false;
    if (!countsSearches()) {
        CALLGRIND_STOP_INSTRUMENTATION;
    }
    report("day switch, list laid out", tasks, daysLaidOut);
    report("  its processor time", tasks, daysProcessor);
    report("day switch, frame drawn", tasks, daysDrawn);

    const QStringList typed{QStringLiteral("T"),       QStringLiteral("Ta"),       QStringLiteral("Tas"),
                            QStringLiteral("Task"),    QStringLiteral("Task "),    QStringLiteral("Task 1"),
                            QStringLiteral("Task 12"), QStringLiteral("Task 123"), QStringLiteral("Task 1234")};
    std::vector<double> keystrokesLaidOut;
    std::vector<double> keystrokesDrawn;
    for (int round = 0; round < 3; ++round) {
        contentItem->setProperty("currentSearchString", QString());
        for (const QString &text : typed) {
            const Timing timing = timeChange(window, lists,
                                             [&] { contentItem->setProperty("currentSearchString", text); });
            if (round > 0 && timing.drawn >= 0) {
                keystrokesLaidOut.push_back(timing.laidOut);
                keystrokesDrawn.push_back(timing.drawn);
            }
        }
    }
    contentItem->setProperty("currentSearchString", QString());
    report("keystroke, list laid out", tasks, keystrokesLaidOut);
    report("keystroke, frame drawn", tasks, keystrokesDrawn);

    // A text typed into an empty field, as the window searches it after the
    // typing pause (the texts of startbench --search): to its first frame and
    // to the last one it draws, one uncounted round, then two counted.
    const QStringList texts{QStringLiteral("task 12"), QStringLiteral("task 345"), QStringLiteral("task 9"),
                            QStringLiteral("task 1234"), QStringLiteral("task 77")};
    std::vector<double> searchesFirst;
    std::vector<double> searchesDrawn;
    std::vector<double> searchesProcessor;
    std::vector<double> searchesFrames;
    for (int round = 0; round < 3; ++round) {
        for (const QString &text : texts) {
            timeSettled(window, [&] { contentItem->setProperty("currentSearchString", QString()); });
            countedByCallgrind = round > 0 && countsSearches();
            const Settled settled = timeSettled(window, [&] { contentItem->setProperty("currentSearchString", text); });
            countedByCallgrind = false;
            if (round > 0 && settled.lastFrame >= 0) {
                searchesFirst.push_back(settled.firstFrame);
                searchesDrawn.push_back(settled.lastFrame);
                searchesProcessor.push_back(settled.processor);
                searchesFrames.push_back(settled.frames);
            }
        }
    }
    contentItem->setProperty("currentSearchString", QString());
    report("search from empty, 1st frame", tasks, searchesFirst);
    report("  its last frame", tasks, searchesDrawn);
    report("  its processor time", tasks, searchesProcessor);
    std::sort(searchesFrames.begin(), searchesFrames.end());
    if (!searchesFrames.empty())
        std::printf("  frames drawn                 %7d tasks: median %.0f, most %.0f\n", tasks,
                    searchesFrames[searchesFrames.size() / 2], searchesFrames.back());
    CALLGRIND_STOP_INSTRUMENTATION;

    // The models alone, without the window and its rows.
    root.reset();
    // The models alone, without the rows: a day's list read and sorted, for
    // the days the switch above went through, in one model as the daily plan
    // keeps it.
    auto *taskHandler = qobject_cast<TaskHandler *>(
        engine->rootContext()->contextProperty(QStringLiteral("TaskHandler")).value<QObject *>());
    auto *dayModel = qobject_cast<DailyPlanSortModel *>(taskHandler->getDayTasks(today).value<QObject *>());
    std::vector<double> dayModels;
    for (int i = 1; i <= 20; ++i) {
        QElapsedTimer timer;
        timer.start();
        dayModel->setDay(today.addDays(i % 2 == 0 ? i : -i));
        dayModel->rowCount();
        dayModels.push_back(milliseconds(timer));
    }
    dayModel->requestDeletion();
    report("  of which the day's model", tasks, dayModels);

    QObject *searchModel = Helper::instance()->getSearchModel().value<QObject *>();
    std::vector<double> filters;
    for (int round = 0; round < 3; ++round) {
        for (const QString &text : typed) {
            QElapsedTimer timer;
            timer.start();
            searchModel->setProperty("searchString", text);
            // The model filters when it is next read.
            qobject_cast<QAbstractItemModel *>(searchModel)->rowCount();
            if (round > 0)
                filters.push_back(milliseconds(timer));
        }
    }
    searchModel->setProperty("searchString", QString());
    report("  of which the search model", tasks, filters);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Lets `qmlprofiler` attach (with -qmljsdebugger=...); idle without it.
    QQmlDebuggingEnabler enableDebugging(false);
    // As the program does.
    LocalTimeZone::instance()->pin();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Brenik"));
    QApplication::setApplicationName(QStringLiteral("Zelvora"));
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;

    GuiManager *gui = GuiManager::instance();
    gui->initialize();
    QQmlEngine *engine = gui->engine();
    // The pages ask the sync manager whether a synchronisation runs: none does.
    QQmlComponent syncComponent(engine);
    syncComponent.setData("import QtQml 2.15\nQtObject { property bool active: false; property bool loggedIn: false }",
                          QUrl());
    QObject *syncManager = syncComponent.create();
    syncManager->setParent(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("SyncManager"), syncManager);

    QList<int> sizes;
    for (int i = 1; i < argc; ++i) {
        // Qt's own options (-qmljsdebugger= for the QML profiler) are not sizes.
        if (argv[i][0] != '-')
            sizes.append(QString::fromLocal8Bit(argv[i]).toInt());
    }
    if (sizes.isEmpty())
        sizes = {10000, 100000};
    for (int tasks : sizes) {
        if (!runShape(tasks, folder.path(), engine))
            return 1;
    }
    // Under the QML profiler (`qmlprofiler --interactive`), the process stays
    // this long after the runs, for the profiler to take the trace.
    const int holdMs = qEnvironmentVariableIntValue("PAGEBENCH_HOLD_MS");
    if (holdMs > 0) {
        QTimer::singleShot(holdMs, &app, &QCoreApplication::quit);
        QApplication::exec();
    }
    return 0;
}
