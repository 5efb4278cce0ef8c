#pragma once

#include <QObject>

// Turns the application-wide keyboard shortcuts into request signals for the
// main document. Installed as an event filter on the application object.
class KeyboardHelper : public QObject
{
    Q_OBJECT

public:
    explicit KeyboardHelper(QObject *parent = nullptr);

    // The text a menu shows beside its item for a shortcut: a sequence
    // written as text, or a standard key (the number of a
    // QKeySequence::StandardKey), in the platform's own notation; empty for
    // anything else.
    Q_INVOKABLE static QString shortcutText(const QVariant &shortcut);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    void saveRequested();
    void searchRequested();
    void newTaskRequested();
    void newZelvoBoxTaskRequested();
    void newProjectRequested();
    void newFolderRequested();
    void newContextRequested();
};
