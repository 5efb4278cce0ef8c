// plainwindow: the plain window of the program's type, the floor the start
// benchmark holds the program's empty start to (startbench --rounds). The
// same kind of application object and engine as the program, an
// ApplicationWindow importing both generations of Qt Quick Controls and a list
// of 50 rows, drawn with the software renderer. Nothing is read or stored.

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
    engine.load(QUrl::fromLocalFile(QStringLiteral(ZELVORA_PLAINWINDOW_QML)));
    return engine.rootObjects().isEmpty() ? 1 : app.exec();
}
