/*
 * Turns Ctrl key presses into request signals and writes shortcuts as menu text. Each handled
 * combination is mapped to one signal, and only the key presses it maps are consumed.
 */
#include "keyboardhelper.h"

#include <QKeyEvent>
#include <QKeySequence>

KeyboardHelper::KeyboardHelper(QObject *parent) : QObject(parent)
{
}

QString KeyboardHelper::shortcutText(const QVariant &shortcut)
{
    QKeySequence sequence;
    // A string is read in portable notation, such as "Ctrl+Shift+N". Numbers above UnknownKey are
    // read as standard keys. Anything else leaves the sequence empty, which gives empty text.
    if (shortcut.userType() == QMetaType::QString)
        sequence = QKeySequence(shortcut.toString(), QKeySequence::PortableText);
    else if (shortcut.canConvert<int>() && shortcut.toInt() > QKeySequence::UnknownKey)
        sequence = QKeySequence(static_cast<QKeySequence::StandardKey>(shortcut.toInt()));
    return sequence.toString(QKeySequence::NativeText);
}

bool KeyboardHelper::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);

    const auto *keyEvent = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers modifiers = keyEvent->modifiers();
    // Presses without Ctrl, including Shift alone, are left to the normal handling.
    if (!modifiers.testFlag(Qt::ControlModifier))
        return QObject::eventFilter(watched, event);

    // A shortcut needs the modifiers it names and ignores any others, so the
    // Shift combinations come first.
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    // Each case picks the signal to emit; if it stays null, the press is passed on untouched.
    void (KeyboardHelper::*request)() = nullptr;
    switch (keyEvent->key()) {
    case Qt::Key_N:
        request = shift ? &KeyboardHelper::newZelvoBoxTaskRequested : &KeyboardHelper::newTaskRequested;
        break;
    case Qt::Key_P:
        // Ctrl+P without Shift maps to nothing here.
        if (shift)
            request = &KeyboardHelper::newProjectRequested;
        break;
    case Qt::Key_F:
        request = shift ? &KeyboardHelper::newFolderRequested : &KeyboardHelper::searchRequested;
        break;
    case Qt::Key_C:
        if (shift)
            request = &KeyboardHelper::newContextRequested;
        break;
    // Shift is not checked here, so Ctrl+Shift+S also saves.
    case Qt::Key_S:
        request = &KeyboardHelper::saveRequested;
        break;
    default:
        break;
    }
    if (!request)
        return QObject::eventFilter(watched, event);

    // Returning true stops the press from reaching the focused item.
    Q_EMIT(this->*request)();
    return true;
}
