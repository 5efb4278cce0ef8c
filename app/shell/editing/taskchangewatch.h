#pragma once

#include "syncmanager.h"
#include "taskhandler.h"

#include <QList>
#include <QObject>
#include <QPointer>

// Tells a view when the tasks it marks may have changed: on each task added
// or updated outside a synchronisation, and once when a synchronisation ends
// (it writes many tasks).
class TaskChangeWatch : public QObject
{
    Q_OBJECT
    Q_PROPERTY(TaskHandler *tasks READ tasks WRITE setTasks NOTIFY sourcesChanged)
    Q_PROPERTY(SyncManager *sync READ sync WRITE setSync NOTIFY sourcesChanged)
    Q_PROPERTY(bool enabled MEMBER m_enabled NOTIFY enabledChanged)

public:
    explicit TaskChangeWatch(QObject *parent = nullptr);

    TaskHandler *tasks() const;
    void setTasks(TaskHandler *tasks);
    SyncManager *sync() const;
    void setSync(SyncManager *sync);

Q_SIGNALS:
    void changed();
    void sourcesChanged();
    void enabledChanged();

private:
    void connectSources();
    void onChange();
    bool syncRunning() const;

    QPointer<TaskHandler> m_tasks;
    QPointer<SyncManager> m_sync;
    bool m_enabled = true;
    QList<QMetaObject::Connection> m_connections;
};
