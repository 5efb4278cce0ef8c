/*
 * Merges task additions, task updates and changes of the sync's activity into one changed()
 * signal, which is held back while disabled or while a synchronisation runs. Setting either source
 * rebuilds every connection through connectSources(), so the activity change that ends a sync is
 * what reports the many writes it made.
 */
#include "taskchangewatch.h"

#include "syncmanager.h"
#include "taskhandler.h"

TaskChangeWatch::TaskChangeWatch(QObject *parent) : QObject(parent)
{
}

TaskHandler *TaskChangeWatch::tasks() const
{
    return m_tasks;
}

void TaskChangeWatch::setTasks(TaskHandler *tasks)
{
    if (m_tasks == tasks)
        return;
    m_tasks = tasks;
    connectSources();
}

SyncManager *TaskChangeWatch::sync() const
{
    return m_sync;
}

void TaskChangeWatch::setSync(SyncManager *sync)
{
    if (m_sync == sync)
        return;
    m_sync = sync;
    connectSources();
}

void TaskChangeWatch::connectSources()
{
    // Every earlier connection goes first, so a replaced source no longer reaches onChange;
    // sourcesChanged fires even when both sources are now null.
    for (const QMetaObject::Connection &connection : qAsConst(m_connections))
        disconnect(connection);
    m_connections.clear();
    if (m_tasks) {
        m_connections << connect(m_tasks, &TaskHandler::taskAdded, this, &TaskChangeWatch::onChange)
                      << connect(m_tasks, &TaskHandler::taskUpdated, this, &TaskChangeWatch::onChange);
    }
    if (m_sync)
        m_connections << connect(m_sync, &SyncManager::activeChanged, this, &TaskChangeWatch::onChange);
    Q_EMIT sourcesChanged();
}

bool TaskChangeWatch::syncRunning() const
{
    return m_sync && m_sync->isActive();
}

void TaskChangeWatch::onChange()
{
    // The activity change at the start of a sync is swallowed here, since the sync already reports
    // itself active; the one at its end passes.
    if (m_enabled && !syncRunning())
        Q_EMIT changed();
}
