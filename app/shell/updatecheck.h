#pragma once

#include <QObject>
#include <QPointer>

// The update check the user asks for from the Help menu: asks the updater
// with force once started and reports the one answer it waits for. Each
// report comes after the events already queued, so an answer that arrives
// while the window is being shown never closes it half shown. The updater is
// handed in by the window (a test may hand in a stand-in) and heard by its
// signals' names.
class UpdateCheck : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *updater READ updater WRITE setUpdater NOTIFY updaterChanged)

public:
    explicit UpdateCheck(QObject *parent = nullptr);

    QObject *updater() const;
    void setUpdater(QObject *updater);

    // Asks once; without an update server there is nothing to ask, and the
    // check ends at once.
    Q_INVOKABLE void start();

Q_SIGNALS:
    void updaterChanged();
    // Whatever the answer: the check is over.
    void finished();
    void nothingNewer();
    void notConfigured();

private Q_SLOTS:
    void answered();
    void answeredNothingNewer();

private:
    void listenToAnswers();
    void listen(const char *signal, const char *slot);
    void later(void (UpdateCheck::*signal)());

    QPointer<QObject> m_updater;
    bool m_started = false;
};
