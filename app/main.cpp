#include "databasehandler.h"
#include "guimanager.h"
#include "helper.h"
#include "localserver.h"
#include "localsocketpath.h"
#include "localtimezone.h"
#include "logger.h"
#include "quitsignals.h"
#include "settings.h"
#include "singleinstance.h"
#include "startup.h"
#include "storeprefetch.h"
#include "syncmanager.h"
#include "zelvoraserver.h"
#include "zrapplication.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <future>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {

// Everything between the application object and the end of the event loop.
// handedOver is set when a running instance took the start over.
// qmlEngineMade ends once the engine that loads the Qt Quick modules ahead
// exists.
int run(ZRApplication &app, bool selfTest, Startup::Rendering rendering, StorePrefetch *prefetch,
        const std::future<void> &qmlEngineMade, bool *handedOver)
{
    // Read first, so that an unknown option ends the process before anything
    // is opened.
    QCommandLineParser parser;
    Startup::addOptions(parser);
    QLOG_INFO() << "Parsing arguments from command line...";
    // Not process(): it would end the process from here, while the threads
    // that read ahead still run, and take Qt down under them.
    if (!parser.parse(app.arguments())) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                     qPrintable(parser.errorText()));
        return 1;
    }

    // The session's quit signals (logout, "kill", Ctrl+C) quit as File > Quit
    // does once the event loop runs: the update queue committed, the log
    // written out and the lock file removed on the way out.
    QuitSignals quitSignals;

    // Nothing is listened on or connected to in a folder others could control.
    QString socketFolderError;
    if (!LocalSocketPath::prepareFolder(LocalSocketPath::controlServerPath(), &socketFolderError)) {
        Startup::reportStartFailure(socketFolderError);
        return 1;
    }

    SingleInstance instance(SingleInstance::defaultLockFilePath(), LocalSocketPath::controlServerPath());
    switch (instance.claim()) {
    case SingleInstance::Outcome::HandedOver:
        *handedOver = true;
        return 0;
    case SingleInstance::Outcome::Unanswered:
        Startup::reportStartFailure(instance.errorString());
        return 0;
    case SingleInstance::Outcome::Refused:
        Startup::reportStartFailure(instance.errorString());
        return 1;
    case SingleInstance::Outcome::Claimed:
        break;
    }

    LocalServer syncServer;
    if (!syncServer.start()) {
        QLOG_ERROR() << "Unable to start the sync server!";
    }

    const bool firstLaunch = Startup::unpackDatabaseIfMissing();

    // Lives until the process ends. Made before the store connects, so that the
    // cache loads with the built-in projects' IDs it reads from "sync.ini".
    SyncManager *syncManager = new SyncManager(nullptr);
    syncManager->setDatabaseRecreation([] { return Helper::instance()->recreateDatabase(); });

    Startup::connectStore(prefetch);
    // A data file saved anew or put back brings its folder back: the lock
    // that went with a removed folder is held again.
    QObject lockKeeper;
    QObject::connect(DatabaseHandler::instance(), &DatabaseHandler::dataFileLostChanged, &lockKeeper,
                     [&instance] { instance.holdAgain(); });
    Settings *settings = Settings::instance();
    Startup::recordLaunch(settings, firstLaunch, QDateTime::currentDateTime());

    ZelvoraServer controlServer;
    QLOG_INFO() << "Launching a local server...";
    const bool controlServerActive = controlServer.start();
    if (!controlServerActive) {
        QLOG_ERROR() << "Unable to launch a local server!";
    }

    if (parser.isSet(QStringLiteral("software"))) {
        QLOG_INFO() << "Trying to render using sofware rasterizer...";
    } else if (rendering == Startup::Rendering::Software) {
        QLOG_INFO() << "Drawing in software: there is no graphics device for OpenGL";
    } else {
        Startup::fallBackToSoftwareRendering();
    }

    QLOG_INFO() << "Initialization QML enging...";
    qmlEngineMade.wait();
    GuiManager *gui = GuiManager::instance();
    // The engine's loading thread reads the documents from here on, while
    // this thread publishes the services and loads the translations.
    gui->initialize(GuiManager::Documents::LoadedAhead);
    gui->setContextProperty(QStringLiteral("SyncManager"), syncManager);
    // Asked for after the GUI manager has loaded the translations.
    Startup::publish(gui, firstLaunch, settings->appVersion(), controlServerActive, controlServer.problem());

    QObject::connect(&quitSignals, &QuitSignals::quitRequested, gui, &GuiManager::quitBySignal);
    // Before the documents apply their queue at the quit: the engine's
    // writes are rolled back and its connection closed first.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, syncManager, &SyncManager::stop);

    if (selfTest)
        return Startup::runSelfTest(gui);
    gui->loadUi();
    return app.exec();
}

// A start that found a running instance hands over to it with an
// application object of the event loop's size alone: no display connected and
// no platform plugin loaded (a third of a hand-over on a busy machine).
// Nothing when no instance took the request after all (it ended meanwhile).
std::optional<SingleInstance::Outcome> handOverEarly(int &argc, char **argv, bool webEngineWithoutSandbox,
                                                     QString *errorString)
{
    QCoreApplication app(argc, argv);
    QsLogging::DestinationPtr log = Startup::openLog();
    QLOG_INFO() << "Application started from" << QCoreApplication::applicationDirPath();
    if (webEngineWithoutSandbox) {
        QLOG_WARN() << "Running as root: the web engine runs without its sandbox";
    }
    // An unknown option ends the process here, as in a full start.
    QCommandLineParser parser;
    Startup::addOptions(parser);
    QLOG_INFO() << "Parsing arguments from command line...";
    parser.process(app);
    SingleInstance instance(SingleInstance::defaultLockFilePath(), LocalSocketPath::controlServerPath());
    const std::optional<SingleInstance::Outcome> outcome = instance.handOver();
    *errorString = instance.errorString();
    if (log)
        QsLogging::Logger::instance().removeDestination(log);
    return outcome;
}

} // namespace

int main(int argc, char *argv[])
{
    // Before anything converts a local time.
    LocalTimeZone::instance()->pin();
    const QStringList arguments = Startup::rawArguments(argc, argv);
    const bool selfTest = Startup::isSet(arguments, QStringLiteral("self-test"));
    // Outlives everything that writes into it.
    std::unique_ptr<QTemporaryDir> selfTestFolder;
    if (selfTest) {
        selfTestFolder = std::make_unique<QTemporaryDir>();
        if (!selfTestFolder->isValid() || !Startup::useTemporaryFolders(selfTestFolder->path())) {
            std::fprintf(stderr, "Zelvora self-test: unable to prepare a temporary folder\n");
            return 1;
        }
    }
    // A start that finds a running instance hands over to it and ends: the
    // fonts and the store read ahead would only hold its end up.
    const bool handsOver = !selfTest
        && SingleInstance::isRunningInstanceListening(LocalSocketPath::controlServerPath());

    QApplication::setOrganizationName(QStringLiteral("Brenik"));
    QApplication::setOrganizationDomain(QStringLiteral("brenik.example"));
    QApplication::setApplicationName(QStringLiteral("Zelvora"));
    QGuiApplication::setDesktopFileName(QStringLiteral("zelvora"));

    // Before anything is written into the data folder.
    const bool dataFolderReady = Startup::prepareDataFolders();
    Startup::applyScaleFactor(Settings::instance()->uiScaleFactor());
    // A self-test's log goes away with its folder: Qt's messages stay on the terminal.
    if (!selfTest)
        Startup::installQtMessageRouting();
    // Qt reads these attributes only before the application object exists.
    const bool softwareOption = Startup::isSet(arguments, QStringLiteral("software"));
    if (softwareOption)
        QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    const bool webEngineWithoutSandbox = Startup::turnOffWebEngineSandboxForRoot(geteuid());
    const Startup::Rendering rendering = Startup::chooseRendering(softwareOption);
    Startup::applyRendering(rendering);
    // Only once the environment is set: the font reading looks variables up
    // on its thread, and setting one while another thread reads them is not
    // safe. Waited for on the way out, if it ever takes that long.
    const std::future<void> fonts = handsOver ? std::future<void>() : Startup::readFontConfigurationAhead();

    if (handsOver && dataFolderReady) {
        QString handOverError;
        const std::optional<SingleInstance::Outcome> outcome = handOverEarly(argc, argv, webEngineWithoutSandbox,
                                                                             &handOverError);
        if (outcome == SingleInstance::Outcome::HandedOver) {
            // As after a hand-over below: nothing is held, the log is written out.
            std::fflush(nullptr);
            ::_exit(0);
        }
        if (outcome == SingleInstance::Outcome::Unanswered) {
            // The user is told in a box, which needs the whole application.
            ZRApplication app(argc, argv);
            Startup::reportStartFailure(handOverError);
            return 0;
        }
    }

    // The store's rows are read on threads of their own while the
    // application object, the single-instance check and the servers are made.
    std::unique_ptr<StorePrefetch> prefetch;
    if (!handsOver)
        prefetch = std::make_unique<StorePrefetch>(Helper::defaultDatabaseFilePath());

    int result = 0;
    {
        ZRApplication app(argc, argv);
        if (!dataFolderReady) {
            Startup::reportStartFailure(
                QCoreApplication::translate("Startup", "Unable to create the data folder %1.")
                    .arg(QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))));
            return 1;
        }
        // Ends before the application object does.
        const std::future<void> fontsAndFormats = Startup::readFontsAndImageFormatsAhead();
        std::future<void> qmlEngineMade;
        const std::future<void> qtQuickModules = Startup::importQtQuickModulesAhead(&qmlEngineMade);
        QsLogging::DestinationPtr log = Startup::openLog();
        QLOG_INFO() << "Application started from" << QCoreApplication::applicationDirPath();
        if (webEngineWithoutSandbox) {
            QLOG_WARN() << "Running as root: the web engine runs without its sandbox";
        }
        bool handedOver = false;
        result = run(app, selfTest, rendering, prefetch.get(), qmlEngineMade, &handedOver);
        if (log)
            QsLogging::Logger::instance().removeDestination(log);
        if (handedOver) {
            // This start holds nothing (no lock, store or server) and ends at
            // once, its log written out: taking Qt down would first have its
            // platform integration read the whole font configuration, which
            // it never used, only to free it.
            log.reset();
            std::fflush(nullptr);
            ::_exit(result);
        }
    }
    return result;
}
