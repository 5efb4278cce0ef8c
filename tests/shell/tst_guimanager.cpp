/*
 * Tests the GuiManager singleton within one process, where it shares the Settings, Helper and
 * DatabaseHandler singletons. QtTest runs the private slots in declaration order, and later tests
 * depend on earlier ones. secondInitializeCreatesNothingNew creates the engine that create() and
 * the document tests compile into. showTaskById uses the window loaded by mainWindowOperations.
 * create() compiles QML snippets in that engine, while engine warnings are collected into
 * m_warnings, which most tests require to stay empty. main builds a QApplication with a fixed DPI
 * before running the suite.
 */
#include "appearancewatcher.h"
#include "calendarmanager.h"
#include "databasehandler.h"
#include "guimanager.h"
#include "helper.h"
#include "icloudcalendar.h"
#include "localtimezone.h"
#include "logcapture.h"
#include "predefineddatahelper.h"
#include "settings.h"
#include "syncmanager.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QJSValue>
#include <QJsonObject>
#include <QLineEdit>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <memory>

#include <time.h>

namespace {

QVariantList listOf(const QVariant &jsArray)
{
    // QML arrays reach C++ as a QJSValue inside a QVariant; converting through toVariant yields a
    // plain list that QCOMPARE can compare with literals.
    return jsArray.value<QJSValue>().toVariant().toList();
}

// Receives the addresses handed to the desktop's opener.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    // The slot's name matches the "open" passed to setUrlHandler, so each opened address is
    // recorded instead of launched.
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace

class TestGuiManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void constructionResetsTheDarkAccentOnALightSystem();
    void secondInitializeCreatesNothingNew();
    void documentsReachEveryPublishedObject();
    void documentsReachTheConstants();
    void documentsReachTheEnums();
    void documentDatesFollowANewTimeZone();
    void coloredIconsAreServed();
    void documentLoggerWritesPrefixedLines();
    void translationsFollowTheLanguage_data();
    void translationsFollowTheLanguage();
    void darkModeFollowsTheSystemUntilChosen();
    void signInPagesOpenOnlyForWebAddresses_data();
    void signInPagesOpenOnlyForWebAddresses();
    void mainWindowOperations();
    void showTaskById_data();
    void showTaskById();
    void systemThemeChangesAreRelayed();
    void fatalMessagesOfTheMainDocument_data();
    void fatalMessagesOfTheMainDocument();
    void proxyDialog_data();
    void proxyDialog();
    void unansweredProxyDialogGivesNothing();

private:
    // Creates a document in the manager's engine; any warning fails the test.
    std::unique_ptr<QObject> create(const QByteArray &qml, QQmlContext *context = nullptr);

    QList<QQmlError> m_warnings;
};

void TestGuiManager::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // With test mode on this removes only the test's own data directory, so the database is
    // unpacked fresh on every run.
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    // An undefined theme lets dark mode follow the system. The accent stored here is the one the
    // first test expects construction to replace.
    Settings::instance()->setAppTheme(Settings::UndefinedTheme);
    Settings::instance()->setApplicationColor(QColor(QStringLiteral("#73ABFC")));
    Settings::instance()->setApplicationLanguage(QStringLiteral("en"));
    // The database file must be unpacked before it can be connected at that path.
    QVERIFY(Helper::instance()->unpackDatabase());
    QVERIFY(DatabaseHandler::instance()->connectDatabase(Helper::instance()->databaseFilePath()));
}

void TestGuiManager::constructionResetsTheDarkAccentOnALightSystem()
{
    // Without a desktop portal the light offscreen palette decides.
    GuiManager *manager = GuiManager::instance();
    // The first instance() call constructs the manager here, and on the light offscreen system
    // that replaces the stored accent with the one compared below.
    QVERIFY(!manager->isAppInDarkMode());
    QCOMPARE(Settings::instance()->applicationColor(), QColor(QStringLiteral("#3F51B5")));
}

void TestGuiManager::secondInitializeCreatesNothingNew()
{
    GuiManager *manager = GuiManager::instance();
    // No engine exists until the first initialize.
    QVERIFY(!manager->engine());
    manager->initialize();
    QQmlApplicationEngine *engine = manager->engine();
    QVERIFY(engine);
    // Collects the engine's warnings for the document tests; printing them as well makes a failure
    // readable.
    connect(engine, &QQmlEngine::warnings, this, [this](const QList<QQmlError> &warnings) { m_warnings += warnings; });
    engine->setOutputWarningsToStandardError(true);
    // Counts the children now, so the second initialize can be shown to add none.
    const int children = manager->children().size();

    const auto log = LogCapture::install();
    manager->initialize();
    QCOMPARE(manager->engine(), engine);
    QCOMPARE(manager->children().size(), children);
    // The repeated call still logs its locale setup, even though it creates nothing.
    QVERIFY(log->all().contains(QStringLiteral("Setting up current system locale: ")));
}

std::unique_ptr<QObject> TestGuiManager::create(const QByteArray &qml, QQmlContext *context)
{
    m_warnings.clear();
    QQmlEngine *engine = GuiManager::instance()->engine();
    QQmlComponent component(engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/test/snippet.qml")));
    // The caller owns the object; a null context means the engine's root context.
    std::unique_ptr<QObject> object(component.create(context ? context : engine->rootContext()));
    // Component errors are printed, and the null object returned then fails the caller's QVERIFY.
    for (const QQmlError &error : component.errors())
        qWarning() << error.toString();
    return object;
}

void TestGuiManager::documentsReachEveryPublishedObject()
{
    const QStringList names{QStringLiteral("GuiManager"),
                            QStringLiteral("AnalyticsManager"),
                            QStringLiteral("DatabaseHandler"),
                            QStringLiteral("ContextHandler"),
                            QStringLiteral("TaskHandler"),
                            QStringLiteral("ProjectHandler"),
                            QStringLiteral("NotificationManager"),
                            QStringLiteral("CalendarManager"),
                            QStringLiteral("PasscodeManager"),
                            QStringLiteral("Settings"),
                            QStringLiteral("PredefinedDataHelper"),
                            QStringLiteral("Helper"),
                            QStringLiteral("UrlHelper"),
                            QStringLiteral("RepeatedTaskHelper"),
                            QStringLiteral("KeyboardHelper"),
                            QStringLiteral("Clipboard"),
                            QStringLiteral("Logger"),
                            QStringLiteral("SearchHelper")};
    // The names are bare identifiers in the QML, so each one must resolve as a context property or
    // singleton, or a warning is raised.
    QByteArray qml = "import QtQml 2.15\nQtObject {\n    property var objects: [";
    qml += names.join(QStringLiteral(", ")).toUtf8();
    qml += "]\n}\n";
    const auto object = create(qml);
    QVERIFY(object);
    QVERIFY2(m_warnings.isEmpty(), qPrintable(m_warnings.value(0).toString()));
    const QVariantList objects = object->property("objects").toList();
    QCOMPARE(objects.size(), names.size());
    // Each entry must be a live QObject; the failing name is the message.
    for (int i = 0; i < names.size(); ++i)
        QVERIFY2(objects.at(i).value<QObject *>(), qPrintable(names.at(i)));
    // The published objects must be the same singletons the C++ side uses, not copies.
    QCOMPARE(objects.first().value<QObject *>(), GuiManager::instance());
    QCOMPARE(objects.at(names.indexOf(QStringLiteral("Helper"))).value<QObject *>(), Helper::instance());
}

void TestGuiManager::documentsReachTheConstants()
{
    const auto object = create(R"(
        import QtQml 2.15
        QtObject {
            property var states: [DEFAULT_OBJECT_STATE, DELETED_OBJECT_STATE, COMPLETED_OBJECT_STATE,
                                  COMPLETED_AND_DELETED_OBJECT_STATE]
            property var exports: [EXPORT_ZELVO_BOX, EXPORT_DAILY_PLAN, EXPORT_DEFAULT]
            property string version: APP_VERSION
            property string appDir: APP_DIR_PATH
            property string methods: METHOD_RESOURCES_URL
        })");
    QVERIFY(object);
    QVERIFY(m_warnings.isEmpty());
    // The state constants are 0 to 3 in the listed order, and the export constants 0 to 2.
    QCOMPARE(listOf(object->property("states")), (QVariantList{0, 1, 2, 3}));
    QCOMPARE(listOf(object->property("exports")), (QVariantList{0, 1, 2}));
    QCOMPARE(object->property("version").toString(), QStringLiteral("1.4.2"));
    QCOMPARE(object->property("appDir").toString(), QCoreApplication::applicationDirPath());
    const QString methods = object->property("methods").toString();
    // The method resources are reached through a local file URL.
    QVERIFY(methods.startsWith(QStringLiteral("file:///")));
    QVERIFY(methods.endsWith(QStringLiteral("/MethodArticles/method")));
}

void TestGuiManager::documentsReachTheEnums()
{
    const auto object = create(R"(
        import QtQml 2.15
        import com.brenik.managers 1.0
        QtObject {
            property int reminder: NotificationEnum.TwoDays
            property int service: CalendarEnums.OutlookCalendar
            property int exportType: CalendarEnums.ExportAsAllDayEvent
            property int passcode: PasscodeEnums.WhenAppWindowBecomesActive
            property bool calendarAvailable: CalendarManager.available
        })");
    QVERIFY(object);
    QVERIFY(m_warnings.isEmpty());
    QCOMPARE(object->property("reminder").toInt(), 8);
    QCOMPARE(object->property("service").toInt(), 3);
    QCOMPARE(object->property("exportType").toInt(), 2);
    QCOMPARE(object->property("passcode").toInt(), 1);
    // The desktop's calendar store is the one service without client credentials.
    QCOMPARE(object->property("calendarAvailable").toBool(), ICloudCalendar::isStoreInstalled());

    // The enum types are for their values only.
    QQmlComponent component(GuiManager::instance()->engine());
    // Creating an enum type as an object must be a component error.
    component.setData("import com.brenik.managers 1.0\nNotificationEnum {}\n", QUrl());
    QVERIFY(component.isError());
}

void TestGuiManager::documentDatesFollowANewTimeZone()
{
    // The previous zone is saved so it can be restored, or unset if TZ was absent.
    const bool zoneWasSet = qEnvironmentVariableIsSet("TZ");
    const QByteArray previousZone = qgetenv("TZ");
    const auto useZone = [](const QByteArray &zone) {
        if (zone.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", zone);
        // tzset makes the C library reread TZ, and the changed signal tells the documents' engine
        // to drop its cached zone.
        tzset();
        Q_EMIT LocalTimeZone::instance()->changed();
    };
    QJSEngine *engine = GuiManager::instance()->engine();
    QVERIFY(engine);

    // GIVEN the documents' dates in UTC
    useZone("UTC");
    // WHEN the time zone becomes New York's
    useZone("America/New_York");
    // THEN a local time on the morning summer time starts is converted with
    // the new zone's offsets (with the old zone's it came out an hour late)
    const QString converted = engine->evaluate(QStringLiteral("new Date(2026, 2, 8, 3, 30).toISOString()")).toString();
    // The zone is restored before comparing, because a failing QCOMPARE returns early and would
    // leave the changed zone for later tests.
    useZone(zoneWasSet ? previousZone : QByteArray());
    QCOMPARE(converted, QStringLiteral("2026-03-08T07:30:00.000Z"));
}

void TestGuiManager::coloredIconsAreServed()
{
    auto window = create(R"(
        import QtQuick 2.15
        import QtQuick.Window 2.15
        Window {
            property alias status: icon.status
            property alias size: icon.sourceSize
            Image { id: icon; source: "image://coloredicon/task/plus.svg" }
        })");
    QVERIFY(window);
    QVERIFY(m_warnings.isEmpty());
    // The image provider may finish later, so the status is polled rather than read once.
    QTRY_COMPARE(window->property("status").toInt(), 1); // Image.Ready
    // The icon's source size is 34 by 34 under the fixed 96 DPI set in main.
    QCOMPARE(window->property("size").toSize(), QSize(34, 34));
}

void TestGuiManager::documentLoggerWritesPrefixedLines()
{
    const auto log = LogCapture::install();
    const auto object = create(R"(
        import QtQml 2.15
        QtObject {
            Component.onCompleted: {
                Logger.info("page opened")
                Logger.warning("")
                Logger.error("it failed")
            }
        })");
    QVERIFY(object);
    // One line per call; even an empty warning writes a prefixed line.
    QCOMPARE(log->lines.size(), 3);
    QVERIFY(log->lines.at(0).startsWith(QStringLiteral("INFO ")));
    QVERIFY(log->lines.at(0).contains(QStringLiteral("QML side: page opened")));
    QVERIFY(log->lines.at(1).startsWith(QStringLiteral("WARN ")));
    QVERIFY(log->lines.at(1).contains(QStringLiteral("QML side: ")));
    QVERIFY(log->lines.at(2).startsWith(QStringLiteral("ERROR")));
    QVERIFY(log->lines.at(2).contains(QStringLiteral("QML side: it failed")));
}

void TestGuiManager::translationsFollowTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("today");
    QTest::addColumn<bool>("qtTranslated");

    // Only Russian has a Qt translation file; an unknown code loads neither the Qt nor the app
    // file and stays English.
    QTest::newRow("Russian") << QStringLiteral("ru") << QStringLiteral("Сегодня") << true;
    QTest::newRow("English has no Qt file") << QStringLiteral("en") << QStringLiteral("Today") << false;
    QTest::newRow("unknown language stays in English") << QStringLiteral("xx") << QStringLiteral("Today") << false;
}

void TestGuiManager::translationsFollowTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, today);
    QFETCH(bool, qtTranslated);

    Settings::instance()->setApplicationLanguage(language);
    const auto log = LogCapture::install();
    GuiManager::instance()->reloadTranslations();
    // A string from the app's catalogue shows which app translation is installed.
    QCOMPARE(QCoreApplication::translate("RowDates", "Today"), today);
    QCOMPARE(log->all().contains(QStringLiteral("Qt translation file loaded successfully!")), qtTranslated);
    QCOMPARE(log->all().contains(QStringLiteral("Unable to load Qt translation file!")), !qtTranslated);
    QCOMPARE(log->all().contains(QStringLiteral("App translation file loaded successfully!")),
             language != QStringLiteral("xx"));

    // The documents' texts are re-read in the new language.
    const auto object = create(
        "import QtQml 2.15\nQtObject { property string title: qsTranslate(\"main\", \"Daily Plan\") }\n");
    QVERIFY(object);
    // The document's title is translated only in the Russian row, which shows documents reread
    // texts after a reload.
    QCOMPARE(object->property("title").toString() == QStringLiteral("Daily Plan"), language != QStringLiteral("ru"));
    // English is restored so later tests compare English texts.
    Settings::instance()->setApplicationLanguage(QStringLiteral("en"));
    GuiManager::instance()->reloadTranslations();
}

void TestGuiManager::darkModeFollowsTheSystemUntilChosen()
{
    GuiManager *manager = GuiManager::instance();
    Settings::instance()->setAppTheme(Settings::UndefinedTheme);
    QVERIFY(!manager->isAppInDarkMode());

    QSignalSpy themeChanged(manager, &GuiManager::macThemeChanged);
    // An explicit choice is stored as DarkTheme or LightTheme, and the system no longer decides.
    manager->setAppInDarkMode(true);
    QCOMPARE(Settings::instance()->appTheme(), Settings::DarkTheme);
    QVERIFY(manager->isAppInDarkMode());
    manager->setAppInDarkMode(false);
    QCOMPARE(Settings::instance()->appTheme(), Settings::LightTheme);
    QVERIFY(!manager->isAppInDarkMode());
    // Each of the two choices emits the theme signal once.
    QCOMPARE(themeChanged.count(), 2);
    // The property read through the meta-object must agree with the getter.
    QCOMPARE(manager->property("isAppInDarkMode").toBool(), false);
}

void TestGuiManager::signInPagesOpenOnlyForWebAddresses_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("opened");
    // http and https open in any letter case; every other scheme, and an empty URL, is refused.
    QTest::newRow("https") << QUrl(QStringLiteral("https://127.0.0.1:8443/authorize?client_id=x")) << true;
    QTest::newRow("http") << QUrl(QStringLiteral("http://127.0.0.1/authorize")) << true;
    QTest::newRow("upper-case scheme") << QUrl(QStringLiteral("HTTPS://127.0.0.1/authorize")) << true;
    QTest::newRow("local file") << QUrl(QStringLiteral("file:///etc/passwd")) << false;
    QTest::newRow("script") << QUrl(QStringLiteral("javascript:alert(1)")) << false;
    QTest::newRow("empty") << QUrl() << false;
}

void TestGuiManager::signInPagesOpenOnlyForWebAddresses()
{
    QFETCH(QUrl, url);
    QFETCH(bool, opened);

    UrlRecorder recorder;
    const QStringList schemes{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"),
                              QStringLiteral("javascript"), QStringLiteral("")};
    // Registers a handler for every scheme in the rows, including the empty one, so a refused
    // address would still be recorded if it were passed on.
    for (const QString &scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, &recorder, "open");
    GuiManager::instance()->showWebBrowserWindow(url);
    // The handlers are removed before the recorder on the stack is destroyed.
    for (const QString &scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);

    QCOMPARE(recorder.opened.size(), opened ? 1 : 0);
    if (opened)
        QCOMPARE(recorder.opened.first(), url);
}

void TestGuiManager::mainWindowOperations()
{
    GuiManager *manager = GuiManager::instance();
    // Nothing to do before the document is loaded.
    manager->showMainWindow();
    manager->shakeWindow();
    QVERIFY(!manager->isWindowActive());

    // A test document stands in for the main window.
    manager->setMainDocumentUrl(QUrl(QStringLiteral("qrc:/test/mainwindow.qml")));
    m_warnings.clear();
    manager->loadUi();
    QVERIFY(m_warnings.isEmpty());
    QWindow *window = manager->mainWindow();
    QVERIFY(window);

    manager->showMainWindow();
    QVERIFY(window->isVisible());
    QVERIFY(!window->flags().testFlag(Qt::WindowStaysOnTopHint));
    // The document's hideOnClose hides the window, and a minimized show keeps it hidden.
    QVERIFY(QMetaObject::invokeMethod(window, "hideOnClose"));
    QVERIFY(!window->isVisible());
    manager->showMainWindowMinimized();
    QVERIFY(!window->isVisible());
    // A sign-in in the browser that has come to an end brings the window back.
    auto *calendar = manager->findChild<CalendarManager *>();
    QVERIFY(calendar);
    // The end of a browser sign-in makes the hidden window visible again.
    Q_EMIT calendar->signInFinished();
    QVERIFY(window->isVisible());

    manager->shakeWindow();
    // The shake is deferred: nothing has happened on return, and one shake follows from the event
    // loop.
    QCOMPARE(window->property("shakes").toInt(), 0);
    QTRY_COMPARE(window->property("shakes").toInt(), 1);
}

void TestGuiManager::showTaskById_data()
{
    QTest::addColumn<QString>("parentKind");
    QTest::newRow("task in the inbox") << QStringLiteral("inbox");
    QTest::newRow("task in One Step Actions") << QStringLiteral("osa");
    QTest::newRow("task in a project") << QStringLiteral("project");
}

void TestGuiManager::showTaskById()
{
    QFETCH(QString, parentKind);
    DatabaseHandler *store = DatabaseHandler::instance();
    PredefinedDataHelper *predefined = PredefinedDataHelper::instance();
    QWindow *window = GuiManager::instance()->mainWindow();
    QVERIFY(window);

    QString parentId;
    QVariantMap expectedProject;
    // The inbox and One Step Actions are predefined parents whose expected record has only an ID;
    // a new project's full record is expected instead.
    if (parentKind == QLatin1String("inbox")) {
        parentId = predefined->zelvoBoxId();
        expectedProject = {{QStringLiteral("ID"), parentId}};
    } else if (parentKind == QLatin1String("osa")) {
        parentId = predefined->oneStepActionsId();
        expectedProject = {{QStringLiteral("ID"), parentId}};
    } else {
        const QString name = QStringLiteral("Reminded project");
        QVERIFY(store->createProject({{QStringLiteral("NAME"), name}}));
        // createProject gives only success, so the new project is found by its name.
        for (const QVariantMap *record : store->getProjectsHash()) {
            if (record->value(QStringLiteral("NAME")) == name)
                expectedProject = *record;
        }
        parentId = expectedProject.value(QStringLiteral("ID")).toString();
        QVERIFY(!parentId.isEmpty());
    }

    const QString taskName = QStringLiteral("Reminded task in ") + parentKind;
    QVERIFY(store->createTask({{QStringLiteral("NAME"), taskName}, {QStringLiteral("PARENT"), parentId}}));
    QString taskId;
    for (const QVariantMap *record : store->getTasksHash()) {
        if (record->value(QStringLiteral("NAME")) == taskName)
            taskId = record->value(QStringLiteral("ID")).toString();
    }
    QVERIFY(!taskId.isEmpty());

    // Clears any task left by an earlier row so it cannot pass the check.
    window->setProperty("editedTask", QVariant());
    // An unknown ID must open nothing; only the real ID that follows may fill editedTask.
    GuiManager::instance()->showTaskById(QStringLiteral("no-such-task"));
    GuiManager::instance()->showTaskById(taskId);
    // The editor opens from the event loop, not inside the caller.
    QVERIFY(!window->property("editedTask").value<QJSValue>().isObject());
    QTRY_VERIFY(window->property("editedTask").value<QJSValue>().isObject());
    const QVariantMap task = window->property("editedTask").value<QJSValue>().toVariant().toMap();
    const QVariantMap project = window->property("editedProject").value<QJSValue>().toVariant().toMap();
    QCOMPARE(task.value(QStringLiteral("ID")).toString(), taskId);
    // The same keys show which kind of parent record was handed to the editor: an ID alone for the
    // predefined parents, the whole record for a project.
    QCOMPARE(project.keys(), expectedProject.keys());
    QCOMPARE(project.value(QStringLiteral("ID")).toString(), parentId);
}

void TestGuiManager::systemThemeChangesAreRelayed()
{
    GuiManager *manager = GuiManager::instance();
    auto *watcher = manager->findChild<AppearanceWatcher *>();
    QVERIFY(watcher);
    QSignalSpy themeChanged(manager, &GuiManager::macThemeChanged);
    Q_EMIT watcher->darkModeChanged(true);
    QCOMPARE(themeChanged.count(), 1);
}

void TestGuiManager::fatalMessagesOfTheMainDocument_data()
{
    QTest::addColumn<bool>("storeConnected");
    QTest::addColumn<bool>("serverActive");
    QTest::addColumn<QString>("title");

    QTest::newRow("all well") << true << true << QString();
    QTest::newRow("no database") << false << true << QStringLiteral("Database Error");
    QTest::newRow("no control server") << true << false << QStringLiteral("Application Error");
    QTest::newRow("neither: the database first") << false << false << QStringLiteral("Database Error");
}

void TestGuiManager::fatalMessagesOfTheMainDocument()
{
    QFETCH(bool, storeConnected);
    QFETCH(bool, serverActive);
    QFETCH(QString, title);

    QQmlEngine *engine = GuiManager::instance()->engine();
    // Uses a separate connection name that is never connected, so the database check in main.qml
    // fails only in this context.
    DatabaseHandler unconnected(QStringLiteral("tst_guimanager_unconnected"));
    // The program publishes its sync client beside the manager's objects.
    SyncManager syncManager;
    // A child of the root context, so the overrides apply only to this component and vanish with
    // it.
    QQmlContext context(engine->rootContext());
    if (!storeConnected)
        context.setContextProperty(QStringLiteral("DatabaseHandler"), &unconnected);
    context.setContextProperty(QStringLiteral("LOCAL_SERVER_ACTIVE"), serverActive);
    context.setContextProperty(QStringLiteral("SyncManager"), &syncManager);
    context.setContextProperty(QStringLiteral("FIRST_LAUNCH"), false);
    context.setContextProperty(QStringLiteral("SHOW_WHATS_NEW"), false);

    m_warnings.clear();
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/main.qml")));
    std::unique_ptr<QObject> window(component.create(&context));
    QVERIFY2(window, qPrintable(component.errorString()));
    QVERIFY(m_warnings.isEmpty());

    // The fatal messages are shown in the window, the first one made first.
    QStringList titles;
    for (QObject *child : window->findChildren<QObject *>()) {
        if (child->objectName() == QLatin1String("MessagePopup") && child->property("visible").toBool())
            titles.append(child->property("titleText").toString());
    }
    QCOMPARE(titles.isEmpty(), title.isEmpty());
    if (!title.isEmpty())
        QCOMPARE(titles.first(), title);
    // One message per failure, so both appear when neither the database nor the server is
    // available.
    QCOMPARE(titles.size(), int(!storeConnected) + int(!serverActive));
    // Gone unanswered with the hidden window: the test's process stays.
    window->setProperty("visible", false);
}

void TestGuiManager::proxyDialog_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("remember");

    QTest::newRow("accepted and remembered") << true << true;
    QTest::newRow("accepted for this time") << true << false;
    QTest::newRow("cancelled") << false << true;
}

void TestGuiManager::proxyDialog()
{
    QFETCH(bool, accept);
    QFETCH(bool, remember);
    const QString proxyName = QStringLiteral("127.0.0.1:3128");
    // Removes credentials left by earlier rows so only this row's answer can be found.
    Settings::instance()->removeProxyCredentials(proxyName);

    // Answered by the user once the dialog runs its own event loop.
    QTimer::singleShot(0, this, [=] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->findChild<QLineEdit *>(QStringLiteral("leUsername"))->setText(QStringLiteral("alice"));
        dialog->findChild<QLineEdit *>(QStringLiteral("lePassword"))->setText(QStringLiteral("s3cret"));
        dialog->findChild<QCheckBox *>(QStringLiteral("cbRememberPassword"))->setChecked(remember);
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
    // The answer is the typed username and password when accepted, and empty when cancelled.
    const QJsonObject answer = GuiManager::instance()->showProxyDialog(proxyName);

    if (accept)
        QCOMPARE(answer,
                 (QJsonObject{{QStringLiteral("username"), QStringLiteral("alice")},
                              {QStringLiteral("password"), QStringLiteral("s3cret")}}));
    else
        QVERIFY(answer.isEmpty());
    const QJsonObject stored = Settings::instance()->proxyCredentials(proxyName);
    // Credentials are stored only when the dialog is accepted with remember checked.
    if (accept && remember)
        QCOMPARE(stored.value(QStringLiteral("password")).toString(), QStringLiteral("s3cret"));
    else
        QVERIFY(stored.isEmpty());
}

void TestGuiManager::unansweredProxyDialogGivesNothing()
{
    // A short timeout closes the unanswered dialog by itself; the longer value is set back for any
    // later use.
    GuiManager::instance()->setProxyDialogTimeout(50);
    const QJsonObject answer = GuiManager::instance()->showProxyDialog(QStringLiteral("127.0.0.1:8080"));
    GuiManager::instance()->setProxyDialogTimeout(29000);
    QVERIFY(answer.isEmpty());
    QVERIFY(Settings::instance()->proxyCredentials(QStringLiteral("127.0.0.1:8080")).isEmpty());
    // The timed-out dialog is no longer the active modal widget.
    QVERIFY(!QApplication::activeModalWidget());
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // A fixed 96 DPI makes sizes such as the icon's independent of the screen the tests run on.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestGuiManager test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_guimanager.moc"
