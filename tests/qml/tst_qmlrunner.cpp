#include "databasehandler.h"
#include "guimanager.h"
#include "helper.h"
#include "objectrecord.h"
#include "qmlwarnings.h"
#include "testclock.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFont>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QtQuickTest>

#include <cstdio>

namespace {

QmlWarnings *warnings = nullptr;
TestClock *testClock = nullptr;
// The IDs of the fixture's objects, published as "Fixture".
QVariantMap fixture;

// The new object's ID as the store's signal reports it; empty when refused.
template<class Signal, class Write>
QString created(Signal signal, Write write)
{
    QString id;
    QObject context;
    QObject::connect(DatabaseHandler::instance(), signal, &context,
                     [&id](const QVariantMap &record) { id = record.value(RecordKey::Id).toString(); });
    return write() ? id : QString();
}

// A folder with a project, a context and a task in both: enough for the
// controls that show records by name.
void createFixture()
{
    DatabaseHandler *store = DatabaseHandler::instance();
    const QString folder = created(&DatabaseHandler::projectAdded, [&] {
        return store->createProject({{RecordKey::Name, QStringLiteral("Home")}, {RecordKey::Folder, true}});
    });
    const QString project = created(&DatabaseHandler::projectAdded, [&] {
        return store->createProject({{RecordKey::Name, QStringLiteral("Garden plan")},
                                     {RecordKey::Parent, folder},
                                     {RecordKey::Folder, false}});
    });
    const QString context = created(&DatabaseHandler::contextAdded, [&] {
        return store->createContext({{RecordKey::Name, QStringLiteral("Errands")}});
    });
    const QString task = created(&DatabaseHandler::taskAdded, [&] {
        return store->createTask({{RecordKey::Name, QStringLiteral("Buy seeds")},
                                  {RecordKey::Parent, project},
                                  {RecordKey::Context, context}});
    });
    if (folder.isEmpty() || project.isEmpty() || context.isEmpty() || task.isEmpty())
        qFatal("The test fixture could not be written");
    fixture = {{QStringLiteral("folderId"), folder},
               {QStringLiteral("projectId"), project},
               {QStringLiteral("contextId"), context},
               {QStringLiteral("taskId"), task}};
}

// Stand-ins, written in QML under fakes/, for the services that would reach
// the network, the desktop or the calendar.
void publishFakes(QQmlEngine *engine)
{
    const QStringList names{QStringLiteral("SyncManager"),         QStringLiteral("AnalyticsManager"),
                            QStringLiteral("CalendarManager"),     QStringLiteral("NotificationManager"),
                            QStringLiteral("AppUpdater"),          QStringLiteral("ExportHelper")};
    for (const QString &name : names) {
        QQmlComponent component(
            engine, QUrl::fromLocalFile(QStringLiteral(QUICK_TEST_SOURCE_DIR "/fakes/%1.qml").arg(name)));
        QObject *fake = component.create();
        if (!fake)
            qFatal("The fake %s does not load: %s", qPrintable(name), qPrintable(component.errorString()));
        fake->setParent(engine);
        engine->rootContext()->setContextProperty(name, fake);
    }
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
// folder with a fresh database.
class Setup : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable()
    {
        QStandardPaths::setTestModeEnabled(true);
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
        Helper *helper = Helper::instance();
        if (!helper->unpackDatabase() || !DatabaseHandler::instance()->connectDatabase(helper->databaseFilePath()))
            qFatal("The test database could not be set up");
        createFixture();
        testClock->install(helper);

        GuiManager *gui = GuiManager::instance();
        gui->initialize();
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
        engine->rootContext()->setContextProperty(QStringLiteral("Fixture"), fixture);
        engine->rootContext()->setContextProperty(QStringLiteral("TestClock"), testClock);
        engine->rootContext()->setContextProperty(QStringLiteral("APP_DOCUMENTS"), appDocuments());
    }
};

int main(int argc, char **argv)
{
    // The same pixels on every machine: no scaling, one DPI, one font, one locale.
    qputenv("QT_AUTO_SCREEN_SCALE_FACTOR", "0");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_SCALE_FACTOR", "1");
    qputenv("QT_FONT_DPI", "96");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    // The program is a widgets application (dialogs, tray, quit action).
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    QmlWarnings gate;
    warnings = &gate;
    TestClock clock;
    testClock = &clock;
    Setup setup;
    const int result = quick_test_main_with_setup(argc, argv, "zelvora_qml", QUICK_TEST_SOURCE_DIR, &setup);
    // A warning fails the run even when it came outside a test function.
    if (gate.total() > 0) {
        std::fprintf(stderr, "FAIL: a document wrote %d warning(s)\n", gate.total());
        return 1;
    }
    return result;
}

#include "tst_qmlrunner.moc"
