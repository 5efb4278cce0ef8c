#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QAction;
class QSystemTrayIcon;
class QWidget;
class QWindow;
class QuitControlsPrivate;

// Ways to quit a program whose main window only hides when closed:
// a File > Quit action with Ctrl+Q, and where the desktop has a system tray
// an icon with Show and Quit. Closing or hiding the last window never quits;
// starting the program again brings a hidden window back.
class QuitControls : public QObject
{
    Q_OBJECT

public:
    using Callback = std::function<void()>;

    // A QMainWindow gets a File menu holding the action; any other widget
    // gets the action itself, for its shortcut.
    QuitControls(QWidget *mainWindow, Callback showWindow, Callback quit, bool withTray = trayAvailable(),
                 QObject *parent = nullptr);
    // A Qt Quick window: the shortcut is watched on the window, and the
    // document's own menu triggers quitAction().
    QuitControls(QWindow *mainWindow, Callback showWindow, Callback quit, bool withTray = trayAvailable(),
                 QObject *parent = nullptr);
    ~QuitControls() override;

    static bool trayAvailable();

    QAction *quitAction() const;
    // Null without a tray.
    QSystemTrayIcon *trayIcon() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QuitControls(QObject *window, Callback showWindow, Callback quit, bool withTray, QObject *parent);

    std::unique_ptr<QuitControlsPrivate> d;
};
