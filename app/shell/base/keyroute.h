#pragma once

#include <QObject>
#include <QPointer>

class QQuickWindow;

// Where a key of the main window goes. Keys go to what has the focus first,
// and a key taken at one level never reaches the next:
//  1. A focused editor (a multi-line text editor: a row's name or memo
//     editor, a field of the edit panel or of a new-object popup) takes
//     Escape, Return, Delete, Backspace, the arrows, Tab and every typed key.
//     Its document says what Escape means there: a row's editor discards the
//     typing and closes, a form's field hands it to the window's Esc.
//     Keys with Ctrl (Ctrl+Q, Ctrl+1, Ctrl+Return, the clipboard's) go on.
//  2. A focused one-line field (the search field, the passcode, the
//     settings' fields) takes Delete, Backspace, the keys that move in its
//     line and every typed key; Escape, Return and Up and Down go on to the
//     window (Escape ends the search, Up and Down move in its results).
//  3. An open menu (of the menu bar, or a context menu) takes every key but
//     Ctrl+Q: Escape closes it and acts on nothing behind it, Ctrl+1 waits
//     for it to close.
//  4. The window: its shortcuts and Ctrl+Q. Its Esc closes, first that
//     applies, the popup on top (never the lock screen), the edit panel, the
//     search, the selection. A list row has no keys of its own: Delete and
//     Return on it are the window's, and what the window refuses (a built-in
//     list, anything under a popup) reaches nothing.
// The route is kept by answering Qt's shortcut override for the holder: a
// key its holder takes never triggers a shortcut of the window.
class KeyRoute : public QObject
{
    Q_OBJECT
    // The window whose keys are routed.
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    // A menu of the menu bar or a context menu is open.
    Q_PROPERTY(bool menuOpen READ menuOpen WRITE setMenuOpen NOTIFY menuOpenChanged)

public:
    enum class Holder { Nothing, Editor, Field, Menu };
    Q_ENUM(Holder)
    enum class Receiver { Editor, Field, Menu, Window };
    Q_ENUM(Receiver)

    explicit KeyRoute(QObject *parent = nullptr);
    ~KeyRoute() override;

    QQuickWindow *window() const;
    void setWindow(QQuickWindow *window);
    bool menuOpen() const;
    void setMenuOpen(bool open);

    // What holds the keys: an open menu before the item with the focus.
    static Holder holderOf(const QObject *focusObject, bool menuOpen);
    // The level that takes a key pressed while the holder has the keys.
    static Receiver receiver(Holder holder, int key, Qt::KeyboardModifiers modifiers);

    // A form's field hands the Escape it took to the window's Esc.
    Q_INVOKABLE void passEscape();

Q_SIGNALS:
    void windowChanged();
    void menuOpenChanged();
    void windowEscapeRequested();
    // Escape reached an open menu: the menus close, nothing else acts.
    void menuEscapeRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QQuickWindow> m_window;
    bool m_menuOpen = false;
};
