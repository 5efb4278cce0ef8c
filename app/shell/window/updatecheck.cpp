/*
 * Runs one user-asked update check. start() either queues notConfigured and finished at once, or
 * connects the updater's four answers and asks it with force. Every answer queues finished, and
 * the no-updates answer also queues nothingNewer after it.
 */
#include "updatecheck.h"

#include "heldservice.h"

UpdateCheck::UpdateCheck(QObject *parent) : QObject(parent)
{
}

AppUpdater *UpdateCheck::updater() const
{
    return m_updater;
}

void UpdateCheck::setUpdater(AppUpdater *updater)
{
    if (!replaceHeldService(m_updater, updater, this))
        return;
    // An updater handed in after start() gets its answers connected at once; one handed in before
    // is connected when start() runs.
    if (updater && m_started)
        listenToAnswers();
    Q_EMIT updaterChanged();
}

void UpdateCheck::start()
{
    if (m_started)
        return;
    m_started = true;
    if (!m_updater || !m_updater->isConfigured()) {
        later(&UpdateCheck::notConfigured);
        later(&UpdateCheck::finished);
        return;
    }
    listenToAnswers();
    m_updater->check(true);
}

void UpdateCheck::listenToAnswers()
{
    // UniqueConnection keeps a second call, from setUpdater or start, from adding duplicate
    // connections.
    connect(m_updater, &AppUpdater::newVersionAvailable, this, &UpdateCheck::answered, Qt::UniqueConnection);
    connect(m_updater, &AppUpdater::networkError, this, &UpdateCheck::answered, Qt::UniqueConnection);
    connect(m_updater, &AppUpdater::error, this, &UpdateCheck::answered, Qt::UniqueConnection);
    connect(m_updater, &AppUpdater::noUpdatesAvailable, this, &UpdateCheck::answeredNothingNewer, Qt::UniqueConnection);
}

void UpdateCheck::later(void (UpdateCheck::*signal)())
{
    QMetaObject::invokeMethod(this, signal, Qt::QueuedConnection);
}

void UpdateCheck::answered()
{
    later(&UpdateCheck::finished);
}

void UpdateCheck::answeredNothingNewer()
{
    later(&UpdateCheck::finished);
    // Queued after finished, so receivers see finished first.
    later(&UpdateCheck::nothingNewer);
}
