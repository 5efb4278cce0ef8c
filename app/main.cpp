#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    Q_INIT_RESOURCE(zelvo_data);
    QApplication::setOrganizationName(QStringLiteral("Brenik"));
    QApplication::setOrganizationDomain(QStringLiteral("brenik.example"));
    QApplication::setApplicationName(QStringLiteral("Zelvora"));
    QApplication app(argc, argv);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Zelvora"));
    window.resize(800, 680);
    window.show();
    return app.exec();
}
