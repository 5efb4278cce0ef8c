#include "keyroute.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

// Keys that type a character: below Escape lie the printable keys.
bool types(int key)
{
    return key > 0 && key < Qt::Key_Escape;
}

bool movesInLine(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

bool deletes(int key)
{
    return key == Qt::Key_Delete || key == Qt::Key_Backspace;
}

bool editorTakes(int key)
{
    switch (key) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return types(key) || movesInLine(key) || deletes(key);
    }
}

bool fieldTakes(int key)
{
    return types(key) || movesInLine(key) || deletes(key);
}

} // namespace

KeyRoute::KeyRoute(QObject *parent) : QObject(parent)
{
    // The shortcut override goes to the item with the focus, wherever it
    // lies: only the application sees every one.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

KeyRoute::~KeyRoute() = default;

QQuickWindow *KeyRoute::window() const
{
    return m_window;
}

void KeyRoute::setWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    m_window = window;
    Q_EMIT windowChanged();
}

bool KeyRoute::menuOpen() const
{
    return m_menuOpen;
}

void KeyRoute::setMenuOpen(bool open)
{
    if (m_menuOpen == open)
        return;
    m_menuOpen = open;
    Q_EMIT menuOpenChanged();
}

KeyRoute::Holder KeyRoute::holderOf(const QObject *focusObject, bool menuOpen)
{
    if (menuOpen)
        return Holder::Menu;
    if (!focusObject)
        return Holder::Nothing;
    if (focusObject->inherits("QQuickTextEdit"))
        return Holder::Editor;
    if (focusObject->inherits("QQuickTextInput"))
        return Holder::Field;
    return Holder::Nothing;
}

KeyRoute::Receiver KeyRoute::receiver(Holder holder, int key, Qt::KeyboardModifiers modifiers)
{
    // Ctrl (Command) with a key is a command of the window's.
    const bool command = modifiers & (Qt::ControlModifier | Qt::MetaModifier);
    switch (holder) {
    case Holder::Menu:
        return command && key == Qt::Key_Q ? Receiver::Window : Receiver::Menu;
    case Holder::Editor:
        return !command && editorTakes(key) ? Receiver::Editor : Receiver::Window;
    case Holder::Field:
        return !command && fieldTakes(key) ? Receiver::Field : Receiver::Window;
    case Holder::Nothing:
        break;
    }
    return Receiver::Window;
}

void KeyRoute::passEscape()
{
    Q_EMIT windowEscapeRequested();
}

bool KeyRoute::eventFilter(QObject *watched, QEvent *event)
{
    const bool override = event->type() == QEvent::ShortcutOverride;
    if ((!override && event->type() != QEvent::KeyPress) || !m_window)
        return QObject::eventFilter(watched, event);
    const auto *item = qobject_cast<QQuickItem *>(watched);
    if (watched != m_window && (!item || item->window() != m_window))
        return QObject::eventFilter(watched, event);

    auto *key = static_cast<QKeyEvent *>(event);
    if (!override) {
        // An open menu closes on the Escape it took; its own Escape shortcut
        // never ran, as the override kept every shortcut back.
        if (!m_menuOpen || key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier)
            return QObject::eventFilter(watched, event);
        Q_EMIT menuEscapeRequested();
        return true;
    }
    const Holder holder = holderOf(m_window->activeFocusItem(), m_menuOpen);
    if (receiver(holder, key->key(), key->modifiers()) == Receiver::Window)
        return QObject::eventFilter(watched, event);
    // Taken: the holder gets the key press, no shortcut of the window fires.
    key->accept();
    return true;
}
