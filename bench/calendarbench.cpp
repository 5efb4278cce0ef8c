// The calendar export benchmark: a first export of many dated tasks to a
// Google calendar stand-in on 127.0.0.1, through the program's own calendar
// manager, web backend and store, while a timer on the window's thread ticks
// every 4 ms. It prints the run's time, the requests the service saw and how
// late the window's thread was for a tick. Run by hand (see README.md): the
// refresh token is kept in a Secret Service, which tests/run-test.sh --keyring
// provides.

#include "calendarmanager.h"
#include "credentialstore.h"
#include "databasehandler.h"
#include "fakewebcalendar.h"
#include "googlecalendar.h"
#include "notificationmanager.h"
#include "oauth2calendar.h"
#include "objectrecord.h"
#include "predefineddatahelper.h"
#include "settings.h"
#include "steppingclock.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

const QString ClientId = QStringLiteral("123456789012-bench.apps.example");
const QString ClientSecret = QStringLiteral("bench-secret");
const QString EventsPath = QStringLiteral("/calendar/v3/calendars/primary/events");
constexpr int DefaultTasks = 1000;
// The window's thread is expected to turn at least this often.
constexpr int Tick = 4;
constexpr int FrameBudget = 16;

struct Figures
{
    qint64 storeMs = 0;
    qint64 runMs = 0;
    int requests = 0;
    int tokenRequests = 0;
    int eventRequests = 0;
    qint64 pacedMs = 0;
    qint64 longestStall = 0;
    int stallsOverBudget = 0;
    // Each stall over the budget: how late, and when (ms into the run).
    QList<QPair<qint64, qint64>> stalls;
    int events = 0;
    int pending = 0;
};

int pendingTasks(DatabaseHandler *store)
{
    return store->getCalendarTasksToCreate().size() + store->getCalendarTasksToUpdate().size()
        + store->getCalendarTasksToDelete().size();
}

bool exportTasks(int count, bool paced, Figures *figures)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvora.db"));
    if (!QFile::copy(QStringLiteral(ZELVORA_TEMPLATE_DB), path)
        || !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner)) {
        std::fprintf(stderr, "cannot copy the template database\n");
        return false;
    }
    DatabaseHandler *store = DatabaseHandler::instance();
    if (!store->connectDatabase(path)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        return false;
    }
    store->createCalendarInfoTable();

    QElapsedTimer elapsed;
    elapsed.start();
    const QDateTime first(QDate(2031, 3, 10), QTime(9, 0), Qt::UTC);
    for (int i = 0; i < count; ++i) {
        QVariantMap task{{RecordKey::Id, ObjectRecords::createId()},
                         {RecordKey::Name, QStringLiteral("Task %1").arg(i)},
                         {RecordKey::Parent, PredefinedDataHelper::instance()->zelvoBoxId()},
                         {RecordKey::Period, QString()},
                         {RecordKey::Start, first.addDays(i)},
                         {RecordKey::Due, first.addDays(i).addSecs(3600)}};
        store->createTask(task);
    }
    figures->storeMs = elapsed.restart();

    // The service, on a thread of its own as a real one is another process:
    // events created once each, the program's own requests counted.
    std::atomic_int eventRequests{0};
    std::atomic_int made{0};
    QString address;
    QString refreshToken;
    std::function<int()> tokenRequests;
    QSemaphore listening;
    QThread serviceThread;
    QObject::connect(&serviceThread, &QThread::started, [&] {
        auto *service = new FakeWebCalendar(ClientId, ClientSecret);
        auto events = std::make_shared<QSet<QString>>();
        service->api = [&eventRequests, &made, events](const HttpFixture::Request &request) {
            ++eventRequests;
            if (request.method == "GET")
                return FakeWebCalendar::jsonAnswer({{QStringLiteral("id"), QStringLiteral("bench@example.org")}});
            const QJsonObject event = QJsonDocument::fromJson(request.body).object();
            if (request.method != "POST" || request.url().path() != EventsPath)
                return HttpFixture::Response::withStatus(405);
            events->insert(event.value(QStringLiteral("id")).toString());
            made = events->size();
            return FakeWebCalendar::jsonAnswer(event);
        };
        if (service->listen()) {
            address = service->address();
            refreshToken = service->linkAccount();
        }
        tokenRequests = [service] { return int(service->tokenRequests().size()); };
        QObject::connect(&serviceThread, &QThread::finished, [service] { delete service; });
        listening.release();
    });
    serviceThread.start();
    listening.acquire();
    const auto stopService = qScopeGuard([&serviceThread] {
        serviceThread.quit();
        serviceThread.wait();
    });
    if (address.isEmpty())
        return false;
    Settings *settings = Settings::instance();
    settings->setGoogleCalendarClientId(ClientId);
    settings->setGoogleCalendarClientSecret(ClientSecret);
    settings->setGoogleAccountsAddress(address);
    settings->setGoogleApiAddress(address);
    settings->setConnectivityProbeHost(QString());
    if (!CredentialStore(QCoreApplication::applicationName())
             .writePassword(QStringLiteral("calendar_refresh_token"), refreshToken)) {
        std::fprintf(stderr,
                     "no Secret Service to keep the refresh token in (run under tests/run-test.sh --keyring)\n");
        return false;
    }
    {
        QSettings file(CalendarManager::settingsPath(), QSettings::IniFormat);
        file.setValue(QStringLiteral("selected_service"), int(CalendarManager::GoogleCalendar));
        file.setValue(QStringLiteral("account_name"), QStringLiteral("bench@example.org"));
    }

    // Without --paced the pace's waits end at once and are only added up.
    const auto stepping = std::make_shared<SteppingClock>();
    const std::shared_ptr<CalendarClock> clock = paced ? CalendarClock::system() : stepping;
    CalendarManager::Backends backends = CalendarManager::builtInBackends();
    const auto create = backends.create;
    backends.create = [create, clock](CalendarManager::CalendarService kind, QObject *parent) {
        BaseCalendar *created = create(kind, parent);
        if (auto *google = qobject_cast<GoogleCalendar *>(created))
            google->setClock(clock);
        return created;
    };
    NotificationManager notifications(dir.filePath(QStringLiteral("reminders.json")), QDBusConnection::sessionBus());
    CalendarManager manager(backends, &notifications);
    manager.setClock(clock);
    // The program makes a network access manager at its start (the sync's):
    // Qt's one-time look at the network, tens of milliseconds and more, is not the run's.
    QNetworkAccessManager startNetwork;

    QElapsedTimer turn;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 late = turn.restart() - Tick;
        figures->longestStall = qMax(figures->longestStall, late);
        if (late > FrameBudget) {
            ++figures->stallsOverBudget;
            figures->stalls.append({late, elapsed.elapsed()});
        }
    });
    // Timed until the last answer is in; the reports it leaves are recorded
    // off the window's thread.
    QEventLoop loop;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
        if (made >= count || !manager.lastFailure().isEmpty())
            loop.quit();
    });
    const qint64 virtualStart = stepping->now();
    const qint64 realStart = clock->now();
    elapsed.restart();
    turn.start();
    ticker.start(Tick);
    watch.start(20);
    manager.sync();
    loop.exec();
    ticker.stop();
    figures->runMs = elapsed.elapsed();
    QElapsedTimer recording;
    recording.start();
    while (pendingTasks(store) > 0 && recording.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

    figures->pacedMs = paced ? clock->now() - realStart : stepping->now() - virtualStart;
    figures->tokenRequests = tokenRequests();
    figures->eventRequests = eventRequests;
    figures->requests = figures->tokenRequests + figures->eventRequests;
    figures->events = made;
    figures->pending = pendingTasks(store);
    if (!manager.lastFailure().isEmpty())
        std::fprintf(stderr, "the run stopped: %s\n", qPrintable(manager.lastFailure()));
    CredentialStore(QCoreApplication::applicationName()).removePassword(QStringLiteral("calendar_refresh_token"));
    store->disconnectDatabase();
    QFile::remove(CalendarManager::settingsPath());
    return manager.lastFailure().isEmpty();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zelvora-calendarbench"));
    // Settings and "calendar.ini" in a folder of their own, never the user's.
    QStandardPaths::setTestModeEnabled(true);
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));

    QStringList arguments = QCoreApplication::arguments().mid(1);
    const bool paced = arguments.removeAll(QStringLiteral("--paced")) > 0;
    const int count = arguments.isEmpty() ? DefaultTasks : arguments.first().toInt();
    if (count <= 0) {
        std::fprintf(stderr, "usage: calendarbench [--paced] [tasks]\n");
        return 2;
    }

    Figures figures;
    const bool finished = exportTasks(count, paced, &figures);
    std::printf("%d tasks (stored in %lld ms)\n", count, figures.storeMs);
    std::printf("run: %lld ms, %d requests (%d token, %d to the calendar API), %d events made, %d tasks left pending\n",
                figures.runMs, figures.requests, figures.tokenRequests, figures.eventRequests, figures.events,
                figures.pending);
    std::printf("pace: %lld s %s (at most %d requests a second)\n", figures.pacedMs / 1000,
                paced ? "waited" : "asked for, not waited", OAuth2Calendar::MaxRequestsPerSecond);
    std::printf("window's thread: longest stall %lld ms, %d stalls over %d ms\n", figures.longestStall,
                figures.stallsOverBudget, FrameBudget);
    std::sort(figures.stalls.begin(), figures.stalls.end(), std::greater<>());
    for (const auto &stall : figures.stalls.mid(0, 5))
        std::printf("  %lld ms late at %lld ms into the run\n", stall.first, stall.second);
    return finished ? 0 : 1;
}
