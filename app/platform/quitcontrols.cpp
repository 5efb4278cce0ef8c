/*
 * Builds one quit action and, on request, a tray icon with a Show and Quit menu, wiring both to
 * the two callbacks given. Both public constructors hand over to a private one doing the shared
 * work; the widget one then places the action, after it exists. An event filter on the window
 * matches the quit shortcut for Qt Quick windows.
 */
#include "quitcontrols.h"

#include "logger.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QWindow>

class QuitControlsPrivate
{
public:
    // A guarded pointer: it turns null if the window is destroyed first, so the filter's
    // comparison never matches a dead object.
    QPointer<QObject> window;
    QuitControls::Callback showWindow;
    QuitControls::Callback quit;
    QAction *quitAction = nullptr;
    QSystemTrayIcon *trayIcon = nullptr;
    // The menu has no QObject parent, so this pointer owns it; the tray icon only refers to it
    // through setContextMenu.
    std::unique_ptr<QMenu> trayMenu;
};

QuitControls::QuitControls(QWidget *mainWindow, Callback showWindow, Callback quit, bool withTray, QObject *parent)
    : QuitControls(static_cast<QObject *>(mainWindow), std::move(showWindow), std::move(quit), withTray, parent)
{
    if (!mainWindow)
        return;
    if (auto *main = qobject_cast<QMainWindow *>(mainWindow))
        main->menuBar()->addMenu(tr("&File"))->addAction(d->quitAction);
    else
        mainWindow->addAction(d->quitAction);
}

QuitControls::QuitControls(QWindow *mainWindow, Callback showWindow, Callback quit, bool withTray, QObject *parent)
    : QuitControls(static_cast<QObject *>(mainWindow), std::move(showWindow), std::move(quit), withTray, parent)
{
}

QuitControls::QuitControls(QObject *window, Callback showWindow, Callback quit, bool withTray, QObject *parent)
    : QObject(parent), d(std::make_unique<QuitControlsPrivate>())
{
    d->window = window;
    d->showWindow = std::move(showWindow);
    d->quit = std::move(quit);

    d->quitAction = new QAction(tr("&Quit"), this);
    d->quitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // QuitRole lets the platform move the action to its own quit place, such as the application
    // menu on macOS.
    d->quitAction->setMenuRole(QAction::QuitRole);
    connect(d->quitAction, &QAction::triggered, this, [this] {
        QLOG_INFO() << "Quit requested";
        // An empty callback is skipped, so the action then only logs.
        if (d->quit)
            d->quit();
    });

    if (withTray) {
        d->trayMenu = std::make_unique<QMenu>();
        QAction *show = d->trayMenu->addAction(tr("&Show"));
        connect(show, &QAction::triggered, this, [this] {
            if (d->showWindow)
                d->showWindow();
        });
        d->trayMenu->addAction(d->quitAction);

        QIcon icon = QGuiApplication::windowIcon();
        if (icon.isNull())
            icon = QIcon::fromTheme(QStringLiteral("zelvora"));
        d->trayIcon = new QSystemTrayIcon(icon, this);
        d->trayIcon->setToolTip(QGuiApplication::applicationDisplayName());
        d->trayIcon->setContextMenu(d->trayMenu.get());
        connect(d->trayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            // Only a plain click shows the window; the context click is left to the menu set
            // above.
            if (reason == QSystemTrayIcon::Trigger && d->showWindow)
                d->showWindow();
        });
        d->trayIcon->show();
    }
    // Closing the window only hides it: reminders keep firing, and starting
    // the program again shows the window.
    QGuiApplication::setQuitOnLastWindowClosed(false);

    // A null window gets no filter, so eventFilter never sees its events.
    if (window)
        window->installEventFilter(this);
}

QuitControls::~QuitControls() = default;

bool QuitControls::trayAvailable()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

QAction *QuitControls::quitAction() const
{
    return d->quitAction;
}

QSystemTrayIcon *QuitControls::trayIcon() const
{
    return d->trayIcon;
}

bool QuitControls::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != d->window)
        return QObject::eventFilter(watched, event);

    // A widget window gets the shortcut through its action; a Qt Quick window
    // has no widget shortcuts, so its key presses are matched here.
    if (event->type() == QEvent::KeyPress && qobject_cast<QWindow *>(watched)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Modifiers and key are joined into one sequence: Ctrl held with Q gives Ctrl+Q and
        // matches, while Ctrl+Shift+Q does not.
        if (QKeySequence(int(key->modifiers()) | key->key()) == d->quitAction->shortcut()) {
            d->quitAction->trigger();
            // Returning true consumes the press so the window does not handle it as well.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
