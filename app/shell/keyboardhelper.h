#pragma once

#include <QObject>

// Turns the application-wide keyboard shortcuts into request signals for the
// main document. Installed as an event filter on the application object.
class KeyboardHelper : public QObject
{
    Q_OBJECT

public:
    explicit KeyboardHelper(QObject *parent = nullptr);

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
