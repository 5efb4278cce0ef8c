#pragma once

#include <QObject>

#include <memory>

class QuitSignalsPrivate;

// The signals by which the session, a logout or "kill" ask the program to end
// (SIGTERM, SIGHUP, SIGINT), turned into a Qt signal on the thread that made
// this object, so that the program quits the way File > Quit does instead of
// ending where it stands. The handler only writes to a pipe that a socket
// notifier watches. After the first such signal the default action is back:
// a second one ends a program that does not manage to quit.
class QuitSignals : public QObject
{
    Q_OBJECT

public:
    explicit QuitSignals(QObject *parent = nullptr);
    // Puts the default actions back.
    ~QuitSignals() override;

    // False when the pipe or a handler could not be set up; then the signals
    // keep their default action.
    bool isActive() const;

Q_SIGNALS:
    void quitRequested(int signalNumber);

private:
    std::unique_ptr<QuitSignalsPrivate> d;
};
