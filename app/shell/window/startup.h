#pragma once

#include "destination.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVersionNumber>

#include <future>

class QCommandLineParser;
class GuiManager;
class Settings;
class StorePrefetch;

// The steps of the program's start that main() runs in order, each on its own
// so that it can be tested.
class Startup
{
public:
    Startup() = delete;

    // The running version, compiled in.
    static QString runningVersion();

    // Command line: "minimized", "software" and "self-test".
    static QStringList rawArguments(int argc, char *argv[]);
    static void addOptions(QCommandLineParser &parser);
    // Whether the arguments set the flag, read by the same parser as later,
    // for the decisions that must be taken before the application object exists.
    static bool isSet(const QStringList &arguments, const QString &option);

    // Qt's own messages go into the log unless the variable is exactly "0".
    static bool routesQtMessages(const QByteArray &value);
    // Reads "WRITE_QT_MESSAGES_TO_LOG" and installs the handler; true when it did.
    static bool installQtMessageRouting();
    // Before the application object: the user's scale, or high-DPI scaling.
    static void applyScaleFactor(const QString &factor);
    // Before the web engine starts. Its sandbox refuses to run for root and
    // the engine then ends the whole process: as root (effective user ID 0)
    // the engine runs without it. True when it was turned off.
    static bool turnOffWebEngineSandboxForRoot(uint effectiveUserId);

    // Makes every file and folder the process creates from now on the user's
    // alone whatever the umask, creates the data, local data and log folders
    // and takes group and other access away from them and from the files
    // directly in them, never adding any of the owner's. False when the data
    // folder cannot be made.
    static bool prepareDataFolders();
    // Reads fontconfig's configuration and font lists on a thread of its own
    // (10 ms of the first frame's text otherwise). The first font the window
    // asks for finds them read; the future ends with the reading.
    static std::future<void> readFontConfigurationAhead();
    // Once the application object exists: fills Qt's font database, resolves
    // the application font's family and its fallbacks, and loads the image
    // format plugins, all shared by every thread, on a thread of its own
    // (about 12 M instructions the window's thread would otherwise run before
    // its first frame). The window's thread waits only where it asks for one
    // of them before the reading ends. The future must end before the
    // application object goes.
    static std::future<void> readFontsAndImageFormatsAhead();
    // Once the application object exists: loads the Qt Quick modules the
    // first frame imports (their plugins, the libraries those link, and the
    // registration of their types, all shared by every engine of the process)
    // through an engine of its own on a thread of its own, while the window's
    // thread opens the store and makes its engine. Otherwise Qt's type-loading
    // thread loads them while the window's thread waits for the main document.
    // engineMade ends once that engine exists: Qt sets its base types up with
    // the first engine of the process, so the window's engine is made after
    // it. The future must end before the application object goes.
    static std::future<void> importQtQuickModulesAhead(std::future<void> *engineMade);
    enum class Rendering { OpenGL, Software };
    // How the window is drawn, chosen before the application object exists.
    // Qt Quick draws in software itself when the user asks for it (the option
    // or QT_QUICK_BACKEND) and when OpenGL could only rasterise in software:
    // no graphics device the user may open in deviceFolder, or
    // LIBGL_ALWAYS_SOFTWARE. OpenGL through a software rasteriser starts
    // hundreds of milliseconds later and holds tens of megabytes more.
    static Rendering chooseRendering(bool softwareOption, const QString &deviceFolder = QStringLiteral("/dev/dri"));
    // Before the application object. With OpenGL the contexts are shared, so
    // that the articles' web view, loaded when the first one opens, draws
    // into the window; in software the window draws a frame as soon as it is
    // asked for (QT_QPA_UPDATE_IDLE_TIME, unless the environment names it).
    static void applyRendering(Rendering rendering);
    // Qt Quick ends the process when it cannot create an OpenGL context (no
    // driver, a platform without OpenGL): then the scene graph draws in
    // software. True when it switched.
    static bool fallBackToSoftwareRendering();
    // A failure that ends the start before the main window exists: logged,
    // written to stderr and, when there is a display, shown in a message box.
    static void reportStartFailure(const QString &message);
    // Creates the data, local data and log folders and opens "zr_log.txt";
    // null when the file cannot be opened (the program then runs without a log).
    static QsLogging::DestinationPtr openLog();

    // Unpacks the template database when there is none; true on the first
    // launch, also when the template could not be unpacked.
    static bool unpackDatabaseIfMissing();
    // Connects the application's store and makes its calendar bookkeeping
    // table; the store files the rows the prefetch read, when it has them.
    static bool connectStore(StorePrefetch *prefetch = nullptr);
    // The first-launch and version bookkeeping in the settings.
    static void recordLaunch(Settings *settings, bool firstLaunch, const QDateTime &now);

    // What's new: the stored version as the previous one ("1.31" reads as 1.3.1).
    static QVersionNumber previousVersion(const QString &storedVersion);
    static bool isUpgrade(const QVersionNumber &current, const QVersionNumber &previous);
    static bool showsWhatsNew(bool upgrade, const QVersionNumber &current);
    // The slide numbers for an upgrade from previous.
    static QVariantList whatsNewIndexes(const QVersionNumber &previous);
    // Publishes the start's findings to the user interface; the problem is
    // why the control server does not listen, for the user.
    static void publish(GuiManager *gui, bool firstLaunch, const QString &storedVersion, bool controlServerActive,
                        const QString &controlServerProblem = QString());

    // Points the settings, data, cache and socket folders into root and leaves
    // the session bus out, so that a self-test touches nothing of the user's.
    static bool useTemporaryFolders(const QString &root);
    // Loads the main document, lets the event loop settle, opens the first
    // method article in the article view and answers the exit code: 0 when a
    // main window came up without QML errors and the article was shown.
    static int runSelfTest(GuiManager *gui);
};
