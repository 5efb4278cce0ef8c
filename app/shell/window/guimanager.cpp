/*
 * Owns the QML engine and the main window and connects the program's services to them.
 * initialize() registers the QML types, creates the engine, publishes services and constants as
 * context properties (recording each one for publishTo()) and loads the translations. loadUi()
 * then loads the main document, takes its first root object as the window, and sets up the quit
 * controls and the data-file check. The remaining methods show, hide and shake the window, follow
 * the dark/light theme and its accent, reload translations, run the proxy password dialog, and
 * quit, where unsaved typing or the data-file rescue can hold the quit back. GuiManagerPrivate
 * keeps all the state these share.
 */
#include "guimanager.h"

#include "accountform.h"
#include "analyticsmanager.h"
#include "appearancewatcher.h"
#include "appupdater.h"
#include "articlelinks.h"
#include "articlenavigator.h"
#include "autosync.h"
#include "backgroundportal.h"
#include "cachefill.h"
#include "calendargrid.h"
#include "calendarmanager.h"
#include "calendarmonthmodel.h"
#include "clipboard.h"
#include "colorediconprovider.h"
#include "colorediconsource.h"
#include "contentarea.h"
#include "contexthandler.h"
#include "databasehandler.h"
#include "datafilecheck.h"
#include "datafilerescue.h"
#include "datelogic.h"
#include "daychange.h"
#include "dayplanhelper.h"
#include "deferredcalls.h"
#include "editsave.h"
#include "exporthelper.h"
#include "generalchoices.h"
#include "helpaddresses.h"
#include "helper.h"
#include "itemancestry.h"
#include "keptpopup.h"
#include "keyboardhelper.h"
#include "keyroute.h"
#include "listpagecontroller.h"
#include "listselection.h"
#include "localtimezone.h"
#include "logger.h"
#include "namecollation.h"
#include "navigationhistory.h"
#include "navigationtoggle.h"
#include "newobjectpresets.h"
#include "newobjectsave.h"
#include "notificationmanager.h"
#include "objectlabel.h"
#include "objectpicker.h"
#include "pagearea.h"
#include "pagestate.h"
#include "pagetoolbar.h"
#include "passcodeentry.h"
#include "passcodelock.h"
#include "passcodemanager.h"
#include "pasteplace.h"
#include "pendingrows.h"
#include "placement.h"
#include "popupbase.h"
#include "popupmanager.h"
#include "predefineddatahelper.h"
#include "projecthandler.h"
#include "proxyauthdialog.h"
#include "qmllogger.h"
#include "quitcontrols.h"
#include "records.h"
#include "reminderchoice.h"
#include "remindertitles.h"
#include "repeatedtaskhelper.h"
#include "repetitioneditor.h"
#include "rowactions.h"
#include "rowdates.h"
#include "rowgeometry.h"
#include "rowpicker.h"
#include "rowrules.h"
#include "rowtooltip.h"
#include "scrollbarplacement.h"
#include "searchhelper.h"
#include "searchpagecontroller.h"
#include "searchsortfiltermodel.h"
#include "section.h"
#include "sectionactions.h"
#include "sectionfolds.h"
#include "sectionmarker.h"
#include "sectionmodel.h"
#include "servicemessages.h"
#include "settings.h"
#include "sortmodel.h"
#include "storefollower.h"
#include "subpagestack.h"
#include "synctriggers.h"
#include "taskchangewatch.h"
#include "taskhandler.h"
#include "taskreminders.h"
#include "taskrowcontroller.h"
#include "timefields.h"
#include "titlebarstyler.h"
#include "treepagecontroller.h"
#include "treepageselection.h"
#include "treepagetexts.h"
#include "treepickercontroller.h"
#include "treerowlink.h"
#include "treeselection.h"
#include "treesortmodel.h"
#include "uiresources.h"
#include "updatecheck.h"
#include "updatequeue.h"
#include "urlhelper.h"
#include "vendorservices.h"
#include "wallclock.h"
#include "windowstart.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QStandardPaths>
#include <QTimer>
#include <QTranslator>
#include <QVector>
#include <QWindow>

#include <memory>
#include <vector>

namespace {

// The module URI under which every type below is registered for QML, at version 1.0.
const char *const enumModule = "com.brenik.managers";
// The two default accents that applySystemAccent() swaps between; a color equal to neither is
// never changed.
const QColor darkAccent(QStringLiteral("#73ABFC"));
const QColor lightAccent(QStringLiteral("#3F51B5"));

// Where the program's data (the method articles) lies: beside the program in
// the build tree, in the data folder of the installation the program runs
// from, whatever its prefix, or in the system's data folders.
QString installedDataPath()
{
    // A folder counts as the data folder when it holds a MethodArticles folder; the first match
    // wins.
    const QString articles = QStringLiteral("MethodArticles");
    const QString programFolder = QCoreApplication::applicationDirPath();
    // The program folder joined with the ZELVORA_DATA_FROM_PROGRAM path, then cleaned.
    const QString installationFolder = QDir::cleanPath(programFolder + QStringLiteral("/" ZELVORA_DATA_FROM_PROGRAM));
    for (const QString &folder : {programFolder, installationFolder}) {
        if (QFileInfo(folder + QLatin1Char('/') + articles).isDir())
            return folder;
    }
    const QString located = QStandardPaths::locate(QStandardPaths::AppDataLocation, articles,
                                                   QStandardPaths::LocateDirectory);
    // locate() returns the MethodArticles folder itself, and absolutePath() gives its parent. When
    // the folder is found nowhere, the program folder is returned.
    return located.isEmpty() ? programFolder : QFileInfo(located).absolutePath();
}

} // namespace

class GuiManagerPrivate
{
public:
    // The service pointers are copied from the Services given to the constructor.
    DatabaseHandler *store = nullptr;
    Settings *settings = nullptr;
    PredefinedDataHelper *predefined = nullptr;
    NotificationManager *notifications = nullptr;
    RepeatedTaskHelper *repeatedTasks = nullptr;
    QQmlApplicationEngine *engine = nullptr;
    QUrl mainDocumentUrl{QStringLiteral("qrc:/main.qml")};
    // The documents of the first frame, loaded ahead (loadAhead()) until
    // loadUi() has made the window.
    std::vector<std::unique_ptr<QQmlComponent>> documentsAhead;
    // QPointer, so a destroyed window reads as null and every window method becomes a no-op.
    QPointer<QWindow> mainWindow;
    QPointer<QTranslator> appTranslator;
    QPointer<QTranslator> qtTranslator;
    AppearanceWatcher *appearance = nullptr;
    QuitControls *quitControls = nullptr;
    bool unsavedTyping = false;
    // The final step of quitNow() and of the rescue's quitRequested; setQuitFunction() replaces
    // it.
    std::function<void()> quit = [] { QCoreApplication::quit(); };
    DataFileRescue *rescue = nullptr;
    DataFileCheck *fileCheck = nullptr;
    // Passed to every proxy dialog; setProxyDialogTimeout() changes it.
    int proxyDialogTimeoutMs = ProxyAuthDialog::DefaultTimeout;
    // Set by quitBySignal() and never reset.
    bool quitBySignal = false;
    // Loaded only by prepareWebView(); the 5 is the major version QLibrary uses to find the
    // library file.
    QLibrary webView{QStringLiteral("Qt5WebView"), 5};
    // In publishing order, for publishTo().
    QVector<QPair<QString, QVariant>> published;
};

GuiManager *GuiManager::instance()
{
    // The one place the program's services meet the window.
    static GuiManager *manager = new GuiManager({DatabaseHandler::instance(), Settings::instance(),
                                                 PredefinedDataHelper::instance(), NotificationManager::instance(),
                                                 RepeatedTaskHelper::instance()});
    return manager;
}

GuiManager::GuiManager(const Services &services) : d(std::make_unique<GuiManagerPrivate>())
{
    // The constructor only stores services, registers resources and watches the appearance; the
    // engine waits for initialize().
    d->store = services.store;
    d->settings = services.settings;
    d->predefined = services.predefined;
    d->notifications = services.notifications;
    d->repeatedTasks = services.repeatedTasks;
    // Documents, icons and translations are compiled into static libraries.
    initUiResources();
    Q_INIT_RESOURCE(zelvora_translations);

    d->appearance = new AppearanceWatcher(this);
    // The desktop's answer arrives after construction; it may change the accent too.
    connect(d->appearance, &AppearanceWatcher::darkModeChanged, this, [this] {
        applySystemAccent();
        Q_EMIT macThemeChanged();
    });
    // Applied once now, from the appearance known at construction.
    applySystemAccent();
}

void GuiManager::applySystemAccent()
{
    Settings *settings = d->settings;
    // An explicit light or dark theme leaves the accent alone.
    if (settings->appTheme() != Settings::UndefinedTheme)
        return;
    const bool dark = d->appearance->isDarkMode();
    // For example, when the desktop turns dark while the accent is lightAccent, it becomes
    // darkAccent. A color the user chose, equal to neither, is kept.
    if (dark && settings->applicationColor() == lightAccent)
        settings->setApplicationColor(darkAccent);
    else if (!dark && settings->applicationColor() == darkAccent)
        settings->setApplicationColor(lightAccent);
}

GuiManager::~GuiManager() = default;

void GuiManager::initialize(Documents documents)
{
    // Only the first call builds the engine, the handlers and the registrations; later calls only
    // reload the translations.
    if (!d->engine) {
        Settings *settings = d->settings;
        // The handlers are parented to the manager and share the settings and the store with it.
        auto *taskHandler = new TaskHandler(this, settings, d->store, d->repeatedTasks, d->predefined);
        auto *contextHandler = new ContextHandler(this, settings, d->store);
        auto *projectHandler = new ProjectHandler(this, settings, d->store, d->predefined);

        qmlRegisterUncreatableMetaObject(NotificationManager::staticMetaObject, enumModule, 1, 0, "NotificationEnum",
                                         QString());
        qmlRegisterUncreatableMetaObject(CalendarManager::staticMetaObject, enumModule, 1, 0, "CalendarEnums",
                                         QString());
        qmlRegisterUncreatableMetaObject(PasscodeManager::staticMetaObject, enumModule, 1, 0, "PasscodeEnums",
                                         QString());
        qmlRegisterUncreatableMetaObject(Section::staticMetaObject, enumModule, 1, 0, "Section", QString());
        qmlRegisterType<AccountForm>(enumModule, 1, 0, "AccountForm");
        qmlRegisterSingletonType<ArticleLinks>(enumModule, 1, 0, "ArticleLinks",
                                               [](QQmlEngine *, QJSEngine *) -> QObject * { return new ArticleLinks; });
        qmlRegisterSingletonType<Placement>(enumModule, 1, 0, "Placement",
                                            [](QQmlEngine *, QJSEngine *) -> QObject * { return new Placement; });
        qmlRegisterSingletonType<ReminderTitles>(enumModule, 1, 0, "ReminderTitles",
                                                 [](QQmlEngine *, QJSEngine *) -> QObject * {
                                                     return new ReminderTitles;
                                                 });
        qmlRegisterType<PasscodeEntry>(enumModule, 1, 0, "PasscodeEntry");
        qmlRegisterType<SubPageStack>(enumModule, 1, 0, "SubPageStack");
        qmlRegisterType<PasscodeLock>(enumModule, 1, 0, "PasscodeLock");
        qmlRegisterType<ColoredIconSource>(enumModule, 1, 0, "ColoredIconSource");
        qmlRegisterType<GeneralChoices>(enumModule, 1, 0, "GeneralChoices");
        qmlRegisterSingletonType<ItemAncestry>(enumModule, 1, 0, "ItemAncestry",
                                               [](QQmlEngine *, QJSEngine *) -> QObject * { return new ItemAncestry; });
        qmlRegisterType<ObjectLabel>(enumModule, 1, 0, "ObjectLabel");
        qmlRegisterType<ObjectPicker>(enumModule, 1, 0, "ObjectPicker");
        qmlRegisterType<ReminderChoice>(enumModule, 1, 0, "ReminderChoice");
        qmlRegisterType<RepetitionEditor>(enumModule, 1, 0, "RepetitionEditor");
        qmlRegisterType<TimeFields>(enumModule, 1, 0, "TimeFields");
        qmlRegisterType<TaskChangeWatch>(enumModule, 1, 0, "TaskChangeWatch");
        qmlRegisterType<CalendarMonthModel>(enumModule, 1, 0, "CalendarMonthModel");
        qmlRegisterType<CalendarGrid>(enumModule, 1, 0, "CalendarGrid");
        qmlRegisterType<TaskReminders>(enumModule, 1, 0, "TaskReminders");
        qmlRegisterType<TreeSelection>(enumModule, 1, 0, "TreeSelection");
        qmlRegisterUncreatableMetaObject(RowDates::staticMetaObject, enumModule, 1, 0, "RowDates", QString());
        qmlRegisterType<TaskRowController>(enumModule, 1, 0, "TaskRowController");
        qmlRegisterUncreatableType<SortModel>(enumModule, 1, 0, "SortModel", QString());
        // What the controllers take their collaborators as.
        qmlRegisterAnonymousType<TreeSortModel>(enumModule, 1);
        qmlRegisterAnonymousType<Clipboard>(enumModule, 1);
        qmlRegisterAnonymousType<Settings>(enumModule, 1);
        qmlRegisterAnonymousType<TaskHandler>(enumModule, 1);
        qmlRegisterAnonymousType<ProjectHandler>(enumModule, 1);
        qmlRegisterAnonymousType<ContextHandler>(enumModule, 1);
        qmlRegisterAnonymousType<KeyboardHelper>(enumModule, 1);
        qmlRegisterAnonymousType<SearchSortFilterModel>(enumModule, 1);
        DatabaseHandler *store = d->store;
        PredefinedDataHelper *predefined = d->predefined;
        // The singleton factories capture the store and the predefined data by value, for when QML
        // first asks for them.
        qmlRegisterSingletonType<RowRules>(enumModule, 1, 0, "RowRules",
                                           [store, predefined](QQmlEngine *, QJSEngine *) -> QObject * {
                                               return new RowRules(store, predefined);
                                           });
        qmlRegisterSingletonType<RowActions>(enumModule, 1, 0, "RowActions",
                                             [store, predefined](QQmlEngine *, QJSEngine *) -> QObject * {
                                                 return new RowActions(store, predefined);
                                             });
        qmlRegisterType<ListSelection>(enumModule, 1, 0, "ListSelection");
        qmlRegisterSingletonType<RowGeometry>(enumModule, 1, 0, "RowGeometry",
                                              [](QQmlEngine *, QJSEngine *) -> QObject * { return new RowGeometry; });
        qmlRegisterType<RowToolTip>(enumModule, 1, 0, "RowToolTip");
        qmlRegisterType<RowPicker>(enumModule, 1, 0, "RowPicker");
        qmlRegisterType<StoreFollower>(enumModule, 1, 0, "StoreFollower");
        // The window's helpers behind its documents of the same purpose.
        qmlRegisterType<NavigationHistory>(enumModule, 1, 0, "NavigationHistory");
        qmlRegisterType<HelpAddresses>(enumModule, 1, 0, "HelpAddresses");
        qmlRegisterType<UpdateQueue>(enumModule, 1, 0, "UpdateQueue");
        qmlRegisterType<AutoSync>(enumModule, 1, 0, "AutoSync");
        qmlRegisterType<DeferredCalls>(enumModule, 1, 0, "DeferredCalls");
        qmlRegisterType<UpdateCheck>(enumModule, 1, 0, "UpdateCheck");
        qmlRegisterType<SyncTriggers>(enumModule, 1, 0, "SyncTriggers");
        qmlRegisterType<PageState>(enumModule, 1, 0, "PageState");
        qmlRegisterType<KeyRoute>(enumModule, 1, 0, "KeyRoute");
        qmlRegisterType<PageArea>(enumModule, 1, 0, "PageArea");
        qmlRegisterType<ContentArea>(enumModule, 1, 0, "ContentArea");
        qmlRegisterType<SectionModel>(enumModule, 1, 0, "SectionModel");
        qmlRegisterType<NewObjectSave>(enumModule, 1, 0, "NewObjectSave");
        qmlRegisterType<NewObjectPresets>(enumModule, 1, 0, "NewObjectPresets");
        qmlRegisterType<KeptPopup>(enumModule, 1, 0, "KeptPopup");
        qmlRegisterType<PopupManager>(enumModule, 1, 0, "PopupManager");
        qmlRegisterType<PopupBase>(enumModule, 1, 0, "PopupBase");
        qmlRegisterType<ServiceMessages>(enumModule, 1, 0, "ServiceMessages");
        qmlRegisterType<WindowStart>(enumModule, 1, 0, "WindowStart");
        qmlRegisterType<TreePickerController>(enumModule, 1, 0, "TreePickerController");
        qmlRegisterType<PastePlace>(enumModule, 1, 0, "PastePlace");
        qmlRegisterType<TreePageController>(enumModule, 1, 0, "TreePageController");
        qmlRegisterType<SearchPageController>(enumModule, 1, 0, "SearchPageController");
        qmlRegisterType<ArticleNavigator>(enumModule, 1, 0, "ArticleNavigator");
        qmlRegisterType<TreePageSelection>(enumModule, 1, 0, "TreePageSelection");
        qmlRegisterType<TreeRowLink>(enumModule, 1, 0, "TreeRowLink");
        qmlRegisterType<ListPageController>(enumModule, 1, 0, "ListPageController");
        qmlRegisterType<PageToolBar>(enumModule, 1, 0, "PageToolBar");
        qmlRegisterType<SectionFolds>(enumModule, 1, 0, "SectionFolds");
        qmlRegisterType<NavigationToggle>(enumModule, 1, 0, "NavigationToggle");
        qmlRegisterType<CacheFill>(enumModule, 1, 0, "CacheFill");
        qmlRegisterType<PendingRows>(enumModule, 1, 0, "PendingRows");
        qmlRegisterType<ScrollBarPlacement>(enumModule, 1, 0, "ScrollBarPlacement");
        qmlRegisterSingletonType<SectionMarker>(enumModule, 1, 0, "SectionMarker",
                                                [](QQmlEngine *, QJSEngine *) -> QObject * {
                                                    return new SectionMarker;
                                                });

        NotificationManager *notifications = d->notifications;
        // A notification's request to show a task or the window goes through the manager, which
        // needs the window from loadUi().
        connect(notifications, &NotificationManager::taskRequested, this, &GuiManager::showTaskById);
        connect(notifications, &NotificationManager::showWindowRequested, this, &GuiManager::showMainWindow);
        // Timers may have slept through a suspend or a clock change.
        connect(Helper::instance(), &Helper::computerWokeUp, notifications, &NotificationManager::recheckReminders);

        auto *keyboardHelper = new KeyboardHelper(this);
        // Installed on the application, so the keyboard helper sees the events of every object.
        QCoreApplication::instance()->installEventFilter(keyboardHelper);

        // The engine must exist before the first setContextProperty() call, because both overloads
        // do nothing without it; the same holds for loadAhead().
        d->engine = new QQmlApplicationEngine(this);
        // The engine comes with a file selector that looks for "+selector"
        // variants of every address the documents resolve (each image of each
        // row): the program has none.
        d->engine->setUrlInterceptor(nullptr);
        d->engine->addImageProvider(QStringLiteral("coloredicon"), new ColoredIconProvider);
        // With LoadedAhead, asynchronous loading starts now and overlaps the publishing and
        // translation loading below.
        if (documents == Documents::LoadedAhead)
            loadAhead();
        // The documents' dates keep the zone offset they read first until told.
        connect(LocalTimeZone::instance(), &LocalTimeZone::changed, d->engine,
                [engine = d->engine] { engine->evaluate(QStringLiteral("Date.timeZoneUpdated()")); });

        setContextProperty(QStringLiteral("GuiManager"), this);
        setContextProperty(QStringLiteral("AnalyticsManager"), new AnalyticsManager(this));
        setContextProperty(QStringLiteral("DatabaseHandler"), d->store);
        setContextProperty(QStringLiteral("ContextHandler"), contextHandler);
        setContextProperty(QStringLiteral("TaskHandler"), taskHandler);
        setContextProperty(QStringLiteral("ProjectHandler"), projectHandler);
        setContextProperty(QStringLiteral("NotificationManager"), notifications);
        // Parented to the manager, with the notifications and the store it works with.
        auto *calendarManager = new CalendarManager(CalendarManager::builtInBackends(), notifications, this, d->store);
        // The sign-in page is in the browser; the program comes back when it is done.
        connect(calendarManager, &CalendarManager::signInFinished, this, &GuiManager::closeWebBrowserWindow);
        setContextProperty(QStringLiteral("CalendarManager"), calendarManager);
        setContextProperty(QStringLiteral("PasscodeManager"), new PasscodeManager(this));
        setContextProperty(QStringLiteral("Settings"), settings);
        setContextProperty(QStringLiteral("PredefinedDataHelper"), d->predefined);
        setContextProperty(QStringLiteral("Helper"), Helper::instance());
        setContextProperty(QStringLiteral("DayChange"), new DayChange(this));
        setContextProperty(QStringLiteral("SectionActions"), new SectionActions(this));
        setContextProperty(QStringLiteral("ExportHelper"), new ExportHelper(this));
        setContextProperty(QStringLiteral("UrlHelper"), new UrlHelper(this));
        setContextProperty(QStringLiteral("WallClock"), new WallClock(this));
        setContextProperty(QStringLiteral("DateLogic"), new DateLogic(this));
        setContextProperty(QStringLiteral("Records"), new Records(this));
        setContextProperty(QStringLiteral("EditSave"), new EditSave(this, d->store));
        d->rescue = new DataFileRescue(d->store, this);
        // The rescue's request to quit calls d->quit directly, past quitNow()'s checks.
        connect(d->rescue, &DataFileRescue::quitRequested, this, [this] { d->quit(); });
        setContextProperty(QStringLiteral("DataFileRescue"), d->rescue);
        d->fileCheck = new DataFileCheck(d->store, this);
        setContextProperty(QStringLiteral("DataFileCheck"), d->fileCheck);
        setContextProperty(QStringLiteral("RepeatedTaskHelper"), d->repeatedTasks);
        setContextProperty(QStringLiteral("KeyboardHelper"), keyboardHelper);
        setContextProperty(QStringLiteral("Clipboard"), Clipboard::instance());
        setContextProperty(QStringLiteral("Logger"), new Logger(this));
        setContextProperty(QStringLiteral("SearchHelper"), new SearchHelper(this));
        setContextProperty(QStringLiteral("AppUpdater"), new AppUpdater(this));
        setContextProperty(QStringLiteral("DayPlanHelper"), new DayPlanHelper(this));
        setContextProperty(QStringLiteral("TreePageTexts"), new TreePageTexts(this));
        const QString appDir = QCoreApplication::applicationDirPath();
        // The articles' base folder as a file URL string, resolved once per engine creation.
        setContextProperty(QStringLiteral("METHOD_RESOURCES_URL"),
                           QUrl::fromLocalFile(installedDataPath() + QStringLiteral("/MethodArticles/method"))
                               .toString());
        // The object states as plain numbers for the documents, from 0 to 3.
        setContextProperty(QStringLiteral("DEFAULT_OBJECT_STATE"), QVariant(0));
        setContextProperty(QStringLiteral("DELETED_OBJECT_STATE"), QVariant(1));
        setContextProperty(QStringLiteral("COMPLETED_OBJECT_STATE"), QVariant(2));
        setContextProperty(QStringLiteral("COMPLETED_AND_DELETED_OBJECT_STATE"), QVariant(3));
        // Folders and contexts nest at most this deep: below it a folder or a
        // context may be added, at it only projects and tasks.
        setContextProperty(QStringLiteral("TREE_LEVEL_LIMIT"), QVariant(SectionActions::treeLevelLimit));
        // These equal ExportHelper's ExportZelvoBox, ExportDailyPlan and ExportDefault, which
        // getBodyText() switches on, so they must change together.
        setContextProperty(QStringLiteral("EXPORT_ZELVO_BOX"), QVariant(0));
        setContextProperty(QStringLiteral("EXPORT_DAILY_PLAN"), QVariant(1));
        setContextProperty(QStringLiteral("EXPORT_DEFAULT"), QVariant(2));
        setContextProperty(QStringLiteral("APP_VERSION"), QVariant(QStringLiteral(ZELVORA_VERSION)));
        setContextProperty(QStringLiteral("APP_DIR_PATH"), QVariant(appDir));
        // What the start-up publishes later, with the values of a start that
        // has nothing to say: no control server problem, no new features.
        setContextProperty(QStringLiteral("LOCAL_SERVER_ERROR"), QVariant(QString()));
        setContextProperty(QStringLiteral("WHATS_NEW_INDEXES"), QVariant(QVariantList()));

        VendorServices::start();
    }
    // Runs on every call, including the first one.
    reloadTranslations();
}

QByteArray GuiManager::qtQuickImports()
{
    // The import header that loadAhead() compiles, followed by an empty object, to import the
    // modules on this thread.
    return QByteArrayLiteral("import QtQml 2.15\n"
                             "import QtQml.Models 2.15\n"
                             "import QtQuick 2.15\n"
                             "import QtQuick.Controls 2.15\n"
                             "import QtQuick.Layouts 1.15\n"
                             "import QtQuick.Templates 2.15\n"
                             "import QtQuick.Window 2.15\n");
}

void GuiManager::loadAhead()
{
    // The engine's loading thread reads the compiled documents and their
    // imports while this thread publishes the services and loads the
    // translations; loadUi() and the page area then find them loaded instead
    // of waiting for that thread. The window opens on the daily plan.
    // A module's plugin is set up for each engine on this thread, which the
    // loading thread would wait for until this thread waits for it: the
    // modules are imported here first (their plugins are loaded by then,
    // see Startup::importQtQuickModulesAhead).
    QQmlComponent imports(d->engine);
    // A synchronous component with no URL: setData() compiles it here, which runs the imports on
    // this thread.
    imports.setData(qtQuickImports() + "QtObject {}\n", QUrl());
    QList<QUrl> documents{d->mainDocumentUrl};
    // The daily plan page is added only for the default main document. A document set by
    // setMainDocumentUrl() is loaded ahead on its own.
    if (d->mainDocumentUrl == QUrl(QStringLiteral("qrc:/main.qml")))
        documents.append(QUrl(QStringLiteral("qrc:/Pages/DailyPlanPage.qml")));
    // The components are kept in documentsAhead so that they stay alive while the loading thread
    // compiles them.
    for (const QUrl &url : qAsConst(documents))
        d->documentsAhead.push_back(std::make_unique<QQmlComponent>(d->engine, url, QQmlComponent::Asynchronous));
}

void GuiManager::loadUi()
{
    // Before initialize() there is no engine and nothing to load.
    if (!d->engine)
        return;
    d->engine->load(d->mainDocumentUrl);
    // After load() the main document is compiled, so the components loaded ahead are released.
    d->documentsAhead.clear();
    const QList<QObject *> roots = d->engine->rootObjects();
    // Only a QWindow as the first root object counts; anything else leaves the window null and the
    // method ends.
    d->mainWindow = roots.isEmpty() ? nullptr : qobject_cast<QWindow *>(roots.first());
    if (!d->mainWindow) {
        QLOG_ERROR() << "The main document did not produce a window";
        return;
    }
    // A string-based connection to the signal the window's document declares; closing the window
    // hides it rather than quitting.
    connect(d->mainWindow, SIGNAL(hideOnClose()), this, SLOT(hideMainWindow()));
    // The quit controls get callbacks to show the window and to quit through quitOrAsk(), plus
    // whether a tray is available.
    d->quitControls = new QuitControls(
        d->mainWindow.data(), [this] { showMainWindow(); }, [this] { quitOrAsk(); }, QuitControls::trayAvailable(),
        this);
    // The window is shown by now; the full check reads the file on a thread
    // of its own.
    if (d->fileCheck)
        QTimer::singleShot(0, d->fileCheck, &DataFileCheck::start);
    (new BackgroundPortal(this))->request(tr("Zelvora keeps running to show reminders while its window is closed."));
}

void GuiManager::setMainDocumentUrl(const QUrl &url)
{
    // Takes effect in loadAhead() only when set before initialize(); loadUi() reads it whenever it
    // runs.
    d->mainDocumentUrl = url;
}

void GuiManager::setContextProperty(const QString &name, QObject *object)
{
    if (!d->engine)
        return;
    d->engine->rootContext()->setContextProperty(name, object);
    // Recorded in publishing order; a later entry under the same name overrides an earlier one
    // when publishTo() replays them.
    d->published.append({name, QVariant::fromValue(object)});
}

void GuiManager::setContextProperty(const QString &name, const QVariant &value)
{
    if (!d->engine)
        return;
    d->engine->rootContext()->setContextProperty(name, value);
    d->published.append({name, value});
}

void GuiManager::publishTo(QQmlEngine *engine) const
{
    // Each engine gets its own provider instance, since a QQmlEngine takes ownership of its image
    // providers.
    engine->addImageProvider(QStringLiteral("coloredicon"), new ColoredIconProvider);
    for (const auto &property : d->published) {
        // Objects were stored through the QObject* overload, so their type is QObject*; they are
        // set as objects again, not as variants.
        if (property.second.userType() == QMetaType::QObjectStar)
            engine->rootContext()->setContextProperty(property.first, property.second.value<QObject *>());
        else
            engine->rootContext()->setContextProperty(property.first, property.second);
    }
}

void GuiManager::showTaskById(const QString &taskId)
{
    if (!d->mainWindow)
        return;
    const QVariantMap *task = d->store->getTaskById(taskId);
    // An unknown task ID does nothing.
    if (!task)
        return;

    const QString parentId = task->value(QStringLiteral("PARENT")).toString();
    QVariantMap project{{QStringLiteral("ID"), parentId}};
    const PredefinedDataHelper *predefined = d->predefined;
    // For the two predefined parents, the project passed on is only a map with the ID.
    if (parentId != predefined->zelvoBoxId() && parentId != predefined->oneStepActionsId()) {
        // A project missing from the store leaves the editor its ID alone.
        if (const QVariantMap *record = d->store->getProjectById(parentId))
            project = *record;
    }
    // A queued call of the window's showTaskEditItem function, with the project first and then the
    // task.
    QMetaObject::invokeMethod(d->mainWindow, "showTaskEditItem", Qt::QueuedConnection,
                              Q_ARG(QVariant, QVariant(project)), Q_ARG(QVariant, QVariant(*task)));
}

QJsonObject GuiManager::showProxyDialog(const QString &proxyName)
{
    ProxyAuthDialog dialog;
    dialog.setProxyName(proxyName);
    dialog.setTimeout(d->proxyDialogTimeoutMs);
    // When the dialog is not accepted, an empty object is returned.
    if (dialog.exec() != QDialog::Accepted)
        return QJsonObject();

    // Failing to store the credentials is only logged; they are still returned for this use.
    if (dialog.rememberPassword()
        && !d->settings->setProxyCredentials(proxyName, dialog.userName(), dialog.password())) {
        QLOG_WARN() << "Unable to store the proxy credentials for" << proxyName;
    }
    return QJsonObject{{QStringLiteral("username"), dialog.userName()},
                       {QStringLiteral("password"), dialog.password()}};
}

void GuiManager::setProxyDialogTimeout(int milliseconds)
{
    d->proxyDialogTimeoutMs = milliseconds;
}

bool GuiManager::isAppInDarkMode() const
{
    const Settings::AppTheme theme = d->settings->appTheme();
    // An explicit theme wins over the desktop's setting.
    if (theme != Settings::UndefinedTheme)
        return theme == Settings::DarkTheme;
    return d->appearance->isDarkMode();
}

QQmlApplicationEngine *GuiManager::engine() const
{
    return d->engine;
}

QWindow *GuiManager::mainWindow() const
{
    return d->mainWindow;
}

void GuiManager::showMainWindow()
{
    if (!d->mainWindow)
        return;
    // Staying on top for a moment brings the window in front of the others.
    d->mainWindow->setFlags(d->mainWindow->flags() | Qt::WindowStaysOnTopHint);
    d->mainWindow->show();
    // The flag is removed at once, so the window does not stay above the others.
    d->mainWindow->setFlags(d->mainWindow->flags() & ~Qt::WindowStaysOnTopHint);
    d->mainWindow->requestActivate();
}

void GuiManager::showMainWindowMinimized()
{
    if (!d->mainWindow)
        return;
    // Asks for the minimized state and then hides the window.
    d->mainWindow->showMinimized();
    d->mainWindow->hide();
}

void GuiManager::hideMainWindow()
{
    if (d->mainWindow)
        d->mainWindow->hide();
}

bool GuiManager::isWindowActive()
{
    // False when there is no window.
    return d->mainWindow && d->mainWindow->isActive();
}

void GuiManager::showWebBrowserWindow(const QUrl &url)
{
    UrlHelper::openInBrowser(url);
}

void GuiManager::closeWebBrowserWindow()
{
    // The sign-in finished in the browser: the user comes back to the program.
    showMainWindow();
}

bool GuiManager::prepareWebView()
{
    // Loading the web view module sets the web engine up, which takes long
    // and holds much memory: so only for the first article, and on this
    // thread, which the web engine requires (loaded by a document's import,
    // it would be set up on the thread that loads the documents, and the
    // engine ends the process there).
    if (d->webView.isLoaded())
        return true;
    if (!d->webView.load()) {
        QLOG_ERROR() << "Unable to load the web view:" << d->webView.errorString();
        return false;
    }
    return true;
}

void GuiManager::shakeWindow()
{
    if (d->mainWindow)
        QMetaObject::invokeMethod(d->mainWindow, "shakeWindow", Qt::QueuedConnection);
}

void GuiManager::reloadTranslations()
{
    // The previous translators are removed and deleted later; each QPointer becomes null after
    // deletion, so the first call skips this step.
    for (QPointer<QTranslator> *translator : {&d->qtTranslator, &d->appTranslator}) {
        if (*translator) {
            QCoreApplication::removeTranslator(*translator);
            (*translator)->deleteLater();
        }
    }

    // For example, language "de" loads ":/translations/qtbase_de.qm" and then
    // ":/translations/zr_de.qm".
    const QString language = d->settings->applicationLanguage();
    QLOG_INFO() << "Setting up current system locale: " << language;
    NameCollation::setLanguage(language);

    d->qtTranslator = new QTranslator(QCoreApplication::instance());
    // A failure of either file is only warned about, and the other file is still tried.
    if (d->qtTranslator->load(QStringLiteral(":/translations/qtbase_%1.qm").arg(language))
        && QCoreApplication::installTranslator(d->qtTranslator)) {
        QLOG_INFO() << "Qt translation file loaded successfully!";
    } else {
        QLOG_WARN() << "Unable to load Qt translation file!";
    }

    d->appTranslator = new QTranslator(QCoreApplication::instance());
    if (d->appTranslator->load(QStringLiteral(":/translations/zr_%1.qm").arg(language))
        && QCoreApplication::installTranslator(d->appTranslator)) {
        QLOG_INFO() << "App translation file loaded successfully!";
    } else {
        QLOG_WARN() << "Unable to load App translation file!";
    }

    // The locale is updated first; then the engine re-evaluates its translated bindings with the
    // new translators.
    Helper::instance()->updateLocale();
    if (d->engine)
        d->engine->retranslate();
}

void GuiManager::setTitleBarColor(const QColor &color)
{
    TitleBarStyler::setTitleBarColor(color);
}

void GuiManager::setAppInDarkMode(bool isAppInDarkMode)
{
    // The theme becomes explicit from now on, so applySystemAccent() stops changing the accent.
    d->settings->setAppTheme(isAppInDarkMode ? Settings::DarkTheme : Settings::LightTheme);
    Q_EMIT macThemeChanged();
}

void GuiManager::quit()
{
    // With quit controls the quit goes through their quit action; before loadUi() it goes straight
    // to quitOrAsk().
    if (d->quitControls)
        d->quitControls->quitAction()->trigger();
    else
        quitOrAsk();
}

void GuiManager::quitOrAsk()
{
    // With unsaved typing, the question is only requested here; quitNow() is not called.
    if (d->unsavedTyping)
        Q_EMIT quitQuestionRequested();
    else
        quitNow();
}

void GuiManager::quitNow()
{
    // Records that live only in memory are not left behind without a word;
    // a signal (the session ending) has no one to ask.
    if (d->quitBySignal) {
        if (d->store && d->store->isDataFileLost()) {
            QLOG_WARN() << "Quitting on a signal: the records of the removed data file were not saved";
        }
    } else if (d->rescue && d->rescue->holdQuit()) {
        return;
    }
    d->quit();
}

void GuiManager::quitBySignal()
{
    // The flag stays set, so any later quitNow() also skips the rescue.
    d->quitBySignal = true;
    quitNow();
}

bool GuiManager::unsavedTyping() const
{
    return d->unsavedTyping;
}

void GuiManager::setUnsavedTyping(bool unsaved)
{
    // The signal is emitted only on a real change.
    if (d->unsavedTyping == unsaved)
        return;
    d->unsavedTyping = unsaved;
    Q_EMIT unsavedTypingChanged();
}

void GuiManager::setQuitFunction(std::function<void()> quit)
{
    // This replaces the final step both for quitNow() and for the rescue's quitRequested.
    d->quit = std::move(quit);
}
