#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

// Tells a view when the tasks it marks may have changed: on each task added
// or updated outside a synchronisation, and once when a synchronisation ends
// (it writes many tasks).
class TaskChangeWatch : public QObject
{
    Q_OBJECT
    // The task handler (TaskHandler) and the sync manager (SyncManager), or
    // their stand-ins, followed by their signal names.
    Q_PROPERTY(QObject *tasks READ tasks WRITE setTasks NOTIFY sourcesChanged)
    Q_PROPERTY(QObject *sync READ sync WRITE setSync NOTIFY sourcesChanged)
    Q_PROPERTY(bool enabled MEMBER m_enabled NOTIFY enabledChanged)

public:
    explicit TaskChangeWatch(QObject *parent = nullptr);

    QObject *tasks() const;
    void setTasks(QObject *tasks);
    QObject *sync() const;
    void setSync(QObject *sync);

Q_SIGNALS:
    void changed();
    void sourcesChanged();
    void enabledChanged();

private Q_SLOTS:
    void onTaskChanged();
    void onSyncActiveChanged();

private:
    void connectSources();
    bool syncRunning() const;

    QPointer<QObject> m_tasks;
    QPointer<QObject> m_sync;
    bool m_enabled = true;
    QList<QMetaObject::Connection> m_connections;
};
