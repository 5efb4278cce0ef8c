#pragma once

#include "appupdater.h"

#include <QObject>
#include <QPointer>

// The update check the user asks for from the Help menu: asks the updater
// with force once started and reports the one answer it waits for. Each
// report comes after the events already queued, so an answer that arrives
// while the window is being shown never closes it half shown. The updater is
// handed in by the window.
class UpdateCheck : public QObject
{
    Q_OBJECT
    Q_PROPERTY(AppUpdater *updater READ updater WRITE setUpdater NOTIFY updaterChanged)

public:
    explicit UpdateCheck(QObject *parent = nullptr);

    AppUpdater *updater() const;
    void setUpdater(AppUpdater *updater);

    // Asks once; without an update server there is nothing to ask, and the
    // check ends at once.
    Q_INVOKABLE void start();

Q_SIGNALS:
    void updaterChanged();
    // Whatever the answer: the check is over.
    void finished();
    void nothingNewer();
    void notConfigured();

private:
    void answered();
    void answeredNothingNewer();
    void listenToAnswers();
    void later(void (UpdateCheck::*signal)());

    QPointer<AppUpdater> m_updater;
    bool m_started = false;
};
