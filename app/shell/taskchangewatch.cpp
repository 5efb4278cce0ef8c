/*
 * Turns task writes and the end of a synchronisation into one changed signal for a view, sent only
 * while enabled. Each setter rebuilds all links through connectSources, which drops the old
 * connections first, so swapping or clearing a source leaves no stale link. The sync service is
 * followed through the notify signal of its active property, and while it runs, single task writes
 * are held back.
 */
#include "taskchangewatch.h"

#include <QMetaMethod>

TaskChangeWatch::TaskChangeWatch(QObject *parent)
    : QObject(parent)
{
}

QObject *TaskChangeWatch::tasks() const
{
    return m_tasks;
}

void TaskChangeWatch::setTasks(QObject *tasks)
{
    if (m_tasks == tasks)
        return;
    m_tasks = tasks;
    connectSources();
}

QObject *TaskChangeWatch::sync() const
{
    return m_sync;
}

void TaskChangeWatch::setSync(QObject *sync)
{
    if (m_sync == sync)
        return;
    m_sync = sync;
    connectSources();
}

void TaskChangeWatch::connectSources()
{
    for (const QMetaObject::Connection &connection : qAsConst(m_connections))
        disconnect(connection);
    m_connections.clear();
    if (m_tasks) {
        m_connections << connect(m_tasks, SIGNAL(taskAdded(QVariantMap)), this, SLOT(onTaskChanged()))
                      << connect(m_tasks, SIGNAL(taskUpdated(QVariantMap)), this, SLOT(onTaskChanged()));
    }
    // Whatever its change signal carries: the state is read from the property.
    if (m_sync) {
        const QMetaObject *meta = m_sync->metaObject();
        // A service without an active property gives index -1, so the notify method is invalid and
        // no connection is made; syncRunning then reads the missing property as false.
        const QMetaMethod changed = meta->property(meta->indexOfProperty("active")).notifySignal();
        const QMetaMethod follow = metaObject()->method(metaObject()->indexOfSlot("onSyncActiveChanged()"));
        if (changed.isValid())
            m_connections << connect(m_sync, changed, this, follow);
    }
    Q_EMIT sourcesChanged();
}

bool TaskChangeWatch::syncRunning() const
{
    return m_sync && m_sync->property("active").toBool();
}

void TaskChangeWatch::onTaskChanged()
{
    if (m_enabled && !syncRunning())
        Q_EMIT changed();
}

// The notify signal fires on both edges, but syncRunning reads the property after the change, so
// only the edge to false, the end of a run, emits changed.
void TaskChangeWatch::onSyncActiveChanged()
{
    if (m_enabled && !syncRunning())
        Q_EMIT changed();
}
