#include "fakeanalyticsmanager.h"
#include "fakeappupdater.h"
#include "fakecalendarmanager.h"
#include "fakeexporthelper.h"
#include "fakenotificationmanager.h"
#include "fakesyncmanager.h"
#include "fulldisk.h"
#include "guimanager.h"
#include "helper.h"
#include "pixelprobe.h"
#include "qmlwarnings.h"
#include "quitrecorder.h"
#include "recreationstandin.h"
#include "refusingpasscodes.h"
#include "storereader.h"
#include "storerewriter.h"
#include "storetrouble.h"
#include "testclock.h"
#include "teststore.h"
#include "uifixture.h"
#include "urlrecorder.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFont>
#include <QLocale>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

#include <cstdio>

namespace {

QmlWarnings *warnings = nullptr;
TestClock *testClock = nullptr;
UrlRecorder *urlRecorder = nullptr;
QuitRecorder *quitRecorder = nullptr;
StoreRewriter *storeRewriter = nullptr;
StoreReader *storeReader = nullptr;
StoreTrouble *storeTrouble = nullptr;
TestStore *testStore = nullptr;
PixelProbe *pixelProbe = nullptr;

// Stand-ins for the services that would reach the network, the desktop or
// the calendar: subclasses of the real services that record their calls.
void publishFakes(QQmlEngine *engine)
{
    QQmlContext *context = engine->rootContext();
    context->setContextProperty(QStringLiteral("SyncManager"), new FakeSyncManager(engine));
    context->setContextProperty(QStringLiteral("AnalyticsManager"), new FakeAnalyticsManager(engine));
    context->setContextProperty(QStringLiteral("AppUpdater"), new FakeAppUpdater(engine));
    context->setContextProperty(QStringLiteral("CalendarManager"), new FakeCalendarManager(engine));
    context->setContextProperty(QStringLiteral("NotificationManager"), new FakeNotificationManager(engine));
    context->setContextProperty(QStringLiteral("ExportHelper"), new FakeExportHelper(engine));
}

// Every document compiled into the program, as "qrc:/..." addresses.
QStringList appDocuments()
{
    QStringList documents;
    QDirIterator it(QStringLiteral(":/"), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        documents.append(QStringLiteral("qrc") + it.next());
    documents.sort();
    return documents;
}

} // namespace

// Publishes the program's objects, as start-up does, on a temporary data
// folder with a fresh database and the fixture, the stand-ins for outside
// services, the fixed clock and the warning gate.
class Setup : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable()
    {
        UiFixture::setUp();
        testClock->install(Helper::instance());

        GuiManager *gui = GuiManager::instance();
        gui->initialize();
        // The window's quit is counted, never carried out.
        gui->setQuitFunction([] { quitRecorder->record(); });
        gui->setContextProperty(QStringLiteral("FIRST_LAUNCH"), QVariant(false));
        gui->setContextProperty(QStringLiteral("SHOW_WHATS_NEW"), QVariant(false));
        gui->setContextProperty(QStringLiteral("LOCAL_SERVER_ACTIVE"), QVariant(true));
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        warnings->watch(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("QmlWarnings"), warnings);
        GuiManager::instance()->publishTo(engine);
        publishFakes(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("Fixture"), UiFixture::ids());
        engine->rootContext()->setContextProperty(QStringLiteral("TestClock"), testClock);
        engine->rootContext()->setContextProperty(QStringLiteral("OpenedUrls"), urlRecorder);
        engine->rootContext()->setContextProperty(QStringLiteral("Quits"), quitRecorder);
        engine->rootContext()->setContextProperty(QStringLiteral("StoreRewriter"), storeRewriter);
        engine->rootContext()->setContextProperty(QStringLiteral("StoreReader"), storeReader);
        engine->rootContext()->setContextProperty(QStringLiteral("StoreTrouble"), storeTrouble);
        engine->rootContext()->setContextProperty(QStringLiteral("TestStore"), testStore);
        engine->rootContext()->setContextProperty(QStringLiteral("PixelProbe"), pixelProbe);
        engine->rootContext()->setContextProperty(QStringLiteral("APP_DOCUMENTS"), appDocuments());
        // The random walk's seed, for walking a failure again; empty for a new one.
        engine->rootContext()->setContextProperty(QStringLiteral("WALK_SEED"),
                                                  qEnvironmentVariable("ZELVORA_WALK_SEED"));
    }
};

int main(int argc, char **argv)
{
    // The same pixels on every machine: no scaling, one DPI, one font, one locale.
    qputenv("QT_AUTO_SCREEN_SCALE_FACTOR", "0");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_SCALE_FACTOR", "1");
    qputenv("QT_FONT_DPI", "96");
    // A test of dates and times also runs under other locales (ZELVORA_QML_LOCALE).
    QLocale::setDefault(QLocale(qEnvironmentVariable("ZELVORA_QML_LOCALE", QStringLiteral("en_US"))));

    // Under SQLite's own file layer before the store opens its file, so that
    // a test can fill the disk.
    if (!FullDisk::install())
        qFatal("The full-disk layer could not be installed");
    // The program is a widgets application (dialogs, tray, quit action).
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    QmlWarnings gate;
    warnings = &gate;
    TestClock clock;
    testClock = &clock;
    UrlRecorder opened;
    urlRecorder = &opened;
    QuitRecorder quits;
    quitRecorder = &quits;
    StoreRewriter rewriter;
    storeRewriter = &rewriter;
    StoreReader reader;
    storeReader = &reader;
    TestStore store;
    testStore = &store;
    StoreTrouble trouble;
    storeTrouble = &trouble;
    PixelProbe probe;
    pixelProbe = &probe;
    Setup setup;
    // What a test hands a controller in place of a service that must fail.
    qmlRegisterType<RecreationStandIn>("ZelvoraTest", 1, 0, "RecreationStandIn");
    qmlRegisterType<RefusingPasscodes>("ZelvoraTest", 1, 0, "RefusingPasscodes");
    const int result = quick_test_main_with_setup(argc, argv, "zelvora_qml", QUICK_TEST_SOURCE_DIR, &setup);
    // A warning fails the run even when it came outside a test function.
    if (gate.total() > 0) {
        std::fprintf(stderr, "FAIL: a document wrote %d warning(s)\n", gate.total());
        return 1;
    }
    return result;
}

#include "tst_qmlrunner.moc"
