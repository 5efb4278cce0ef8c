#include "databasehandler.h"
#include "guimanager.h"
#include "helper.h"
#include "qmlwarnings.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QLocale>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QtQuickTest>

#include <cstdio>

namespace {

QmlWarnings *warnings = nullptr;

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
        warnings->watch(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("QmlWarnings"), warnings);
        GuiManager::instance()->publishTo(engine);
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
