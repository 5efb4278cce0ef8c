// toolkitfloor: what Qt alone takes to show a window of the program's kind,
// for the start benchmark to time beside the program
// (STARTBENCH_PROGRAM=build-bench/bench/toolkitfloor startbench --once HOME).
// The window is made of Qt's own types only: a menu bar, a tool bar, six
// sections and thirty rows, drawn with the software renderer as the program
// draws where no graphics device can be opened. Nothing is read or stored.

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QUrl>

int main(int argc, char *argv[])
{
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    QApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.load(QUrl::fromLocalFile(QStringLiteral(ZELVORA_TOOLKITFLOOR_QML)));
    return engine.rootObjects().isEmpty() ? 1 : app.exec();
}
