#include "startup.h"

#include "articlecheck.h"
#include "databasehandler.h"
#include "destinationfactory.h"
#include "guimanager.h"
#include "helper.h"
#include "logger.h"
#include "qtmessagehandler.h"
#include "settings.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImageReader>
#include <QMessageBox>
#include <QOpenGLContext>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>

#include <fontconfig/fontconfig.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace {

const qint64 logFileMaxSize = 20 * 1024 * 1024;

// Compares segment by segment with a missing segment read as 0, so that 1.4
// and 1.4.0 are the same version.
int compareVersions(const QVersionNumber &left, const QVersionNumber &right)
{
    const int count = qMax(left.segmentCount(), right.segmentCount());
    for (int i = 0; i < count; ++i) {
        const int difference = left.segmentAt(i) - right.segmentAt(i);
        if (difference != 0)
            return difference;
    }
    return 0;
}

// Every file of the program holds the user's tasks, memos or credentials:
// no one else may read them. Only group and other access is taken away; what
// the user allowed or denied themselves stays as it is, so a file they made
// read-only stays read-only (and the store refuses it, saying so).
constexpr mode_t OthersAccess = 0077;

QString lastSystemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Takes group and other access away from a folder or regular file; a link
// and anything else are left alone.
void restrict(const QString &path, bool folder)
{
    const QByteArray encoded = QFile::encodeName(path);
    struct stat info;
    if (::lstat(encoded.constData(), &info) != 0 || (folder ? !S_ISDIR(info.st_mode) : !S_ISREG(info.st_mode))
        || (info.st_mode & OthersAccess) == 0) {
        return;
    }
    if (::chmod(encoded.constData(), info.st_mode & 07777 & ~OthersAccess) != 0) {
        QLOG_WARN() << "Unable to restrict" << path << ":" << lastSystemError();
    }
}

// Creates the folder (and its parents) or restricts the one there.
bool preparePrivateFolder(const QString &path)
{
    if (!QDir().mkpath(path)) {
        QLOG_ERROR() << "Unable to create the folder" << path;
        return false;
    }
    restrict(path, true);
    return true;
}

// Files written by an earlier version or under a wider umask.
void restrictFilesIn(const QString &folder)
{
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString &name : names)
        restrict(folder + QLatin1Char('/') + name, false);
}

// The article the method page's first tile opens, in the article view with
// the real web view; it tells articleCheck how its load ended.
const char articleCheckDocument[] = R"(import QtQuick 2.15
import QtWebView 1.1

ArticleView {
    id: check

    anchors.fill: parent
    url: METHOD_RESOURCES_URL + "_" + Settings.applicationLanguage + "/light/basics/project.html"

    Connections {
        target: check.view
        function onLoadingChanged(loadRequest) {
            if (String(loadRequest.url) !== String(check.url))
                return
            if (loadRequest.status === WebView.LoadSucceededStatus)
                articleCheck.finish(check.url, "shown")
            else if (loadRequest.status === WebView.LoadFailedStatus)
                articleCheck.finish(check.url, "failed: " + loadRequest.errorString)
            else if (loadRequest.status === WebView.LoadStoppedStatus)
                articleCheck.finish(check.url, "refused")
        }
    }
}
)";

// Opens the article over the main window and waits until its load has ended.
void openFirstArticle(GuiManager *gui, QStringList *problems)
{
    auto *window = qobject_cast<QQuickWindow *>(gui->mainWindow());
    QQmlApplicationEngine *engine = gui->engine();
    if (!window || !engine)
        return;
    // As the article view does before its first web view: the document below
    // imports the web view's module itself.
    if (!gui->prepareWebView()) {
        problems->append(QStringLiteral("The web view could not be loaded."));
        return;
    }
    ArticleCheck result;
    QQmlContext context(engine->rootContext());
    context.setContextProperty(QStringLiteral("articleCheck"), &result);
    QQmlComponent component(engine);
    // Beside the article view, so that the document finds it as the pages do.
    component.setData(articleCheckDocument, QUrl(QStringLiteral("qrc:/Components/SelfTestArticleCheck.qml")));
    std::unique_ptr<QObject> check(component.beginCreate(&context));
    auto *item = qobject_cast<QQuickItem *>(check.get());
    if (!item) {
        problems->append(QStringLiteral("The article view could not be made: ") + component.errorString());
        return;
    }
    item->setParentItem(window->contentItem());
    component.completeCreate();
    while (!result.isFinished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

    const QString address = result.address().toString();
    const QString outcome = result.outcome();
    if (outcome == QLatin1String("shown"))
        std::fprintf(stdout, "Zelvora self-test: the article %s was shown.\n", qPrintable(address));
    else
        problems->append(QStringLiteral("The article %1 was not shown (%2).").arg(address, outcome));
}

} // namespace

QString Startup::runningVersion()
{
    return QStringLiteral(ZELVORA_VERSION);
}

QStringList Startup::rawArguments(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

void Startup::addOptions(QCommandLineParser &parser)
{
    parser.addOption(
        QCommandLineOption(QStringLiteral("minimized"), QStringLiteral("Start with the window minimized.")));
    parser.addOption(
        QCommandLineOption(QStringLiteral("software"), QStringLiteral("Render without the graphics card.")));
    parser.addOption(QCommandLineOption(QStringLiteral("self-test"),
                                        QStringLiteral("Load the user interface on temporary data and quit.")));
}

bool Startup::isSet(const QStringList &arguments, const QString &option)
{
    QCommandLineParser parser;
    addOptions(parser);
    // Qt's own options (-platform and the like) are unknown here; the flags
    // around them are still read.
    parser.parse(arguments);
    return parser.isSet(option);
}

bool Startup::routesQtMessages(const QByteArray &value)
{
    return value != "0";
}

bool Startup::installQtMessageRouting()
{
    if (!routesQtMessages(qgetenv("WRITE_QT_MESSAGES_TO_LOG")))
        return false;
    qInstallMessageHandler(QsLogging::handleQtMessages);
    return true;
}

void Startup::applyScaleFactor(const QString &factor)
{
    if (!factor.isEmpty())
        qputenv("QT_SCALE_FACTOR", factor.toUtf8());
    else
        QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
}

std::future<void> Startup::readFontConfigurationAhead()
{
    return std::async(std::launch::async, [] { FcInit(); });
}

std::future<void> Startup::readFontsAndImageFormatsAhead()
{
    return std::async(std::launch::async, [] {
        // The metrics of the application font ask for all three of the
        // database's shared parts; the font engine itself is this thread's.
        QFontMetricsF(QGuiApplication::font()).height();
        // The first image the window reads from a file asks for the formats.
        QImageReader::supportedImageFormats();
    });
}

std::future<void> Startup::importQtQuickModulesAhead(std::future<void> *engineMade)
{
    auto made = std::make_shared<std::promise<void>>();
    *engineMade = made->get_future();
    return std::async(std::launch::async, [made] {
        QQmlEngine engine;
        made->set_value();
        // Setting the data loads the imports; nothing is made of it.
        QQmlComponent imports(&engine);
        imports.setData(GuiManager::qtQuickImports() + "QtObject {}\n", QUrl());
        if (imports.isError()) {
            QLOG_WARN() << "The Qt Quick modules could not be loaded ahead:" << imports.errorString();
        }
    });
}

bool Startup::prepareDataFolders()
{
    ::umask(0077);
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString localDataFolder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    const QString logFolder = localDataFolder + QStringLiteral("/logs");
    if (!preparePrivateFolder(dataFolder))
        return false;
    QStringList folders{dataFolder, localDataFolder, logFolder};
    folders.removeDuplicates();
    for (const QString &folder : qAsConst(folders)) {
        if (folder == dataFolder || preparePrivateFolder(folder))
            restrictFilesIn(folder);
    }
    return true;
}

bool Startup::turnOffWebEngineSandboxForRoot(uint effectiveUserId)
{
    if (effectiveUserId != 0)
        return false;
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return true;
}

Startup::Rendering Startup::chooseRendering(bool softwareOption, const QString &deviceFolder)
{
    const QString chosen = qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") ? qEnvironmentVariable("QMLSCENE_DEVICE")
                                                                           : qEnvironmentVariable("QT_QUICK_BACKEND");
    if (!chosen.isEmpty())
        return chosen == QLatin1String("software") || chosen == QLatin1String("softwarecontext") ? Rendering::Software
                                                                                                 : Rendering::OpenGL;
    if (softwareOption || qEnvironmentVariableIntValue("LIBGL_ALWAYS_SOFTWARE") != 0)
        return Rendering::Software;
    const QFileInfoList devices = QDir(deviceFolder)
                                      .entryInfoList({QStringLiteral("renderD*"), QStringLiteral("card*")},
                                                     QDir::System | QDir::Files);
    for (const QFileInfo &device : devices) {
        if (device.isReadable() && device.isWritable())
            return Rendering::OpenGL;
    }
    return Rendering::Software;
}

void Startup::applyRendering(Rendering rendering)
{
    if (rendering == Rendering::OpenGL) {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        return;
    }
    // A backend named in the environment is Qt Quick's own choice.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") && qEnvironmentVariableIsEmpty("QMLSCENE_DEVICE"))
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    // Drawn in software, a frame waits for no vertical blank; the window
    // would otherwise draw it 5 ms after the first change asks for it, and
    // the answer to a key or a click whose work takes less would wait for the
    // rest. Animations still ask for a frame once a tick of their timer.
    if (!qEnvironmentVariableIsSet("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
}

bool Startup::fallBackToSoftwareRendering()
{
    // A backend chosen by the user (QT_QUICK_BACKEND) needs no OpenGL check.
    if (!qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") || !qEnvironmentVariableIsEmpty("QMLSCENE_DEVICE"))
        return false;
    QOpenGLContext probe;
    if (probe.create())
        return false;
    QLOG_WARN() << "Unable to create an OpenGL context; rendering in software.";
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    return true;
}

void Startup::reportStartFailure(const QString &message)
{
    QLOG_ERROR() << "Start failed:" << message;
    std::fprintf(stderr, "Zelvora: %s\n", qPrintable(message));
    // Without a display (offscreen, minimal) there is no one to click the box away.
    const QString platform = QGuiApplication::platformName();
    if (qobject_cast<QApplication *>(QCoreApplication::instance()) && platform != QLatin1String("offscreen")
        && platform != QLatin1String("minimal")) {
        QMessageBox::critical(nullptr, QCoreApplication::translate("Startup", "Zelvora"), message);
    }
}

QsLogging::DestinationPtr Startup::openLog()
{
    const QString localDataFolder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    QDir().mkpath(localDataFolder + QStringLiteral("/logs"));
    QsLogging::DestinationPtr destination =
        QsLogging::DestinationFactory::MakeFileDestination(localDataFolder + QStringLiteral("/logs/zr_log.txt"),
                                                           QsLogging::EnableLogRotation,
                                                           QsLogging::MaxSizeBytes(logFileMaxSize),
                                                           QsLogging::MaxOldLogCount(0));
    if (destination)
        QsLogging::Logger::instance().addDestination(destination);
    else
        std::fprintf(stderr, "Zelvora: unable to open the log file in %s\n", qPrintable(localDataFolder));
    return destination;
}

bool Startup::unpackDatabaseIfMissing()
{
    Helper *helper = Helper::instance();
    QLOG_INFO() << "Checking if database is already exist...";
    if (helper->databaseExists())
        return false;
    QLOG_INFO() << "Database not found. Unpacking...";
    if (helper->unpackDatabase())
        QLOG_INFO() << "Database unpacked successfully.";
    else
        QLOG_ERROR() << "Unable to unpack the database!";
    return true;
}

bool Startup::connectStore(StorePrefetch *prefetch)
{
    DatabaseHandler *store = DatabaseHandler::instance();
    QLOG_INFO() << "Connecting to the database...";
    if (!store->connectDatabase(Helper::instance()->databaseFilePath(), prefetch)) {
        // The main window tells the user; there is no table to make.
        QLOG_ERROR() << "Unable to connect to the database!";
        return false;
    }
    QLOG_INFO() << "Connected to the database successfully.";
    store->createCalendarInfoTable();
    return true;
}

void Startup::recordLaunch(Settings *settings, bool firstLaunch, const QDateTime &now)
{
    if (firstLaunch) {
        QLOG_INFO() << "This is the first time launch. Creating default objects in database...";
        settings->setAppVersion(runningVersion());
        settings->setFirstLaunchDateTime(now);
        settings->setShowAppearanceNewBadge(false);
        settings->setShowMethodNewBadge(false);
    } else if (!settings->authRequestSent() && !settings->legacyAuthRequestSent()) {
        settings->setLegacyFirstLaunchDateTime(now);
    }
}

QVersionNumber Startup::previousVersion(const QString &storedVersion)
{
    QStringList parts = storedVersion.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    // Early versions were stored with the last two numbers run together.
    if (parts.size() == 2 && parts.at(1).size() == 2) {
        const QString minorAndPatch = parts.takeLast();
        parts << minorAndPatch.left(1) << minorAndPatch.mid(1);
    }
    return QVersionNumber::fromString(parts.join(QLatin1Char('.')));
}

bool Startup::isUpgrade(const QVersionNumber &current, const QVersionNumber &previous)
{
    if (current.segmentAt(0) == previous.segmentAt(0) && current.segmentAt(1) == previous.segmentAt(1))
        return false;
    return compareVersions(current, previous) > 0;
}

bool Startup::showsWhatsNew(bool upgrade, const QVersionNumber &current)
{
    return upgrade && !(current.segmentAt(0) == 1 && current.segmentAt(1) == 4);
}

QVariantList Startup::whatsNewIndexes(const QVersionNumber &previous)
{
    QVariantList indexes;
    if (previous.segmentAt(0) != 1)
        return indexes;
    const int minor = previous.segmentAt(1);
    if (minor == 0)
        indexes << 1 << 2 << 3;
    if (minor <= 1)
        indexes << 4;
    if (minor <= 2)
        indexes << 5;
    return indexes;
}

void Startup::publish(GuiManager *gui, bool firstLaunch, const QString &storedVersion, bool controlServerActive,
                      const QString &controlServerProblem)
{
    const QVersionNumber current = QVersionNumber::fromString(runningVersion());
    const QVersionNumber previous = previousVersion(storedVersion);
    const bool upgrade = isUpgrade(current, previous);
    gui->setContextProperty(QStringLiteral("FIRST_LAUNCH"), firstLaunch);
    gui->setContextProperty(QStringLiteral("SHOW_WHATS_NEW"), showsWhatsNew(upgrade, current));
    if (upgrade)
        gui->setContextProperty(QStringLiteral("WHATS_NEW_INDEXES"), whatsNewIndexes(previous));
    gui->setContextProperty(QStringLiteral("LOCAL_SERVER_ACTIVE"), controlServerActive);
    gui->setContextProperty(QStringLiteral("LOCAL_SERVER_ERROR"), controlServerProblem);
}

bool Startup::useTemporaryFolders(const QString &root)
{
    const QDir folder(root);
    const QString runtimeFolder = folder.filePath(QStringLiteral("runtime"));
    if (!folder.mkpath(QStringLiteral("data")) || !folder.mkpath(QStringLiteral("config"))
        || !folder.mkpath(QStringLiteral("cache")) || !folder.mkpath(QStringLiteral("runtime"))
        || !QFile::setPermissions(runtimeFolder,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
        return false;
    }
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(QStringLiteral("config"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(folder.filePath(QStringLiteral("cache"))));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder));
    // A bus address where no bus listens: the user's keyring, launcher and
    // notifications stay untouched, and no bus is launched on demand.
    qputenv("DBUS_SESSION_BUS_ADDRESS",
            "unix:path=" + QFile::encodeName(folder.filePath(QStringLiteral("runtime/no-session-bus"))));
    return true;
}

int Startup::runSelfTest(GuiManager *gui)
{
    QStringList problems;
    if (QQmlApplicationEngine *engine = gui->engine()) {
        QObject::connect(engine, &QQmlEngine::warnings, engine, [&problems](const QList<QQmlError> &warnings) {
            for (const QQmlError &warning : warnings)
                problems.append(warning.toString());
        });
    } else {
        problems.append(QStringLiteral("The user interface has no QML engine."));
    }
    gui->loadUi();
    if (!gui->mainWindow())
        problems.append(QStringLiteral("The main document did not produce a window."));

    // Handlers and bindings that run once the event loop turns report too.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();

    if (problems.isEmpty())
        openFirstArticle(gui, &problems);

    if (QQmlApplicationEngine *engine = gui->engine())
        QObject::disconnect(engine, &QQmlEngine::warnings, engine, nullptr);
    for (const QString &problem : qAsConst(problems)) {
        QLOG_ERROR() << "Self-test:" << problem;
        std::fprintf(stderr, "Zelvora self-test: %s\n", qPrintable(problem));
    }
    if (problems.isEmpty())
        std::fprintf(stdout, "Zelvora self-test passed.\n");
    return problems.isEmpty() ? 0 : 1;
}
