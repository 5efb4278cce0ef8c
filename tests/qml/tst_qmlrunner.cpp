#include "databasehandler.h"
#include "guimanager.h"
#include "helper.h"

#include <QApplication>
#include <QDir>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QtQuickTest>

#include <cstdio>

namespace {

bool qmlWarningSeen = false;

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

        GuiManager *gui = GuiManager::instance();
        gui->initialize();
        gui->setContextProperty(QStringLiteral("FIRST_LAUNCH"), QVariant(false));
        gui->setContextProperty(QStringLiteral("SHOW_WHATS_NEW"), QVariant(false));
        gui->setContextProperty(QStringLiteral("LOCAL_SERVER_ACTIVE"), QVariant(true));
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // A warning from a document fails the run, even when its test functions pass.
        connect(engine, &QQmlEngine::warnings, this, [] { qmlWarningSeen = true; });
        GuiManager::instance()->publishTo(engine);
    }
};

int main(int argc, char **argv)
{
    // The program is a widgets application (dialogs, tray, quit action).
    QApplication app(argc, argv);
    Setup setup;
    const int result = quick_test_main_with_setup(argc, argv, "zelvora_qml", QUICK_TEST_SOURCE_DIR, &setup);
    if (qmlWarningSeen) {
        std::fprintf(stderr, "FAIL: a document wrote a warning\n");
        return 1;
    }
    return result;
}

#include "tst_qmlrunner.moc"
