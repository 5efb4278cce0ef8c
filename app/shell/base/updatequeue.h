#pragma once

#include "contexthandler.h"
#include "databasehandler.h"
#include "notificationmanager.h"
#include "projecthandler.h"
#include "repeatedtaskhelper.h"
#include "syncmanager.h"
#include "taskhandler.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

class UpdateQueuePrivate;

// Every change of an existing task, project, folder or context goes through
// here. While the sync engine writes the database through its own connection
// the screens must not write it, so changes wait, one per object, and are
// applied in their order once the synchronisation has ended.
//
// Each request answers whether its change was stored (or, during a
// synchronisation, queued). A write the store refuses is announced by
// writeFailed with the store's reason, so the caller only keeps the user's
// input; nothing is rescheduled for it.
//
// The services are handed in by the document that makes the queue.
class UpdateQueue : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(TaskHandler *taskHandler READ taskHandler WRITE setTaskHandler NOTIFY servicesChanged)
    Q_PROPERTY(ProjectHandler *projectHandler READ projectHandler WRITE setProjectHandler NOTIFY servicesChanged)
    Q_PROPERTY(ContextHandler *contextHandler READ contextHandler WRITE setContextHandler NOTIFY servicesChanged)
    Q_PROPERTY(RepeatedTaskHelper *repeatedTaskHelper READ repeatedTaskHelper WRITE setRepeatedTaskHelper NOTIFY
                   servicesChanged)
    Q_PROPERTY(NotificationManager *notifications READ notifications WRITE setNotifications NOTIFY servicesChanged)
    // Its changes wait while it is active, and are applied when it ends.
    Q_PROPERTY(SyncManager *syncManager READ syncManager WRITE setSyncManager NOTIFY servicesChanged)
    // Asked why when a write failed.
    Q_PROPERTY(DatabaseHandler *store READ store WRITE setStore NOTIFY servicesChanged)
    // The records waiting, in their order, one per ID; at the same index of
    // functionsToSave the name of the operation that writes it.
    Q_PROPERTY(QVariantList objectsToSave READ objectsToSave NOTIFY queueChanged)
    Q_PROPERTY(QStringList functionsToSave READ functionsToSave NOTIFY queueChanged)
    Q_PROPERTY(QStringList tasksToRemove READ tasksToRemove NOTIFY queueChanged)

public:
    explicit UpdateQueue(QObject *parent = nullptr);
    ~UpdateQueue() override;

    TaskHandler *taskHandler() const;
    void setTaskHandler(TaskHandler *handler);
    ProjectHandler *projectHandler() const;
    void setProjectHandler(ProjectHandler *handler);
    ContextHandler *contextHandler() const;
    void setContextHandler(ContextHandler *handler);
    RepeatedTaskHelper *repeatedTaskHelper() const;
    void setRepeatedTaskHelper(RepeatedTaskHelper *helper);
    NotificationManager *notifications() const;
    void setNotifications(NotificationManager *notifications);
    SyncManager *syncManager() const;
    void setSyncManager(SyncManager *syncManager);
    DatabaseHandler *store() const;
    void setStore(DatabaseHandler *store);

    QVariantList objectsToSave() const;
    QStringList functionsToSave() const;
    QStringList tasksToRemove() const;

    // An update carries the object's ID and the fields the caller changed:
    // the rest is read from the store when the queue is applied, so a field
    // nobody touched never overwrites a change still waiting here.
    Q_INVOKABLE bool updateTask(const QVariantMap &change);
    // A repeat occurrence stands for its series: the stored task goes.
    Q_INVOKABLE bool removeTask(const QVariantMap &task);
    Q_INVOKABLE bool completeRepeatedTask(const QVariantMap &task);
    Q_INVOKABLE bool updateProject(const QVariantMap &change);
    Q_INVOKABLE bool removeProject(const QVariantMap &project);
    Q_INVOKABLE bool updateContext(const QVariantMap &change);
    Q_INVOKABLE bool removeContext(const QVariantMap &context);
    // Applies the queue in its order; answers whether every entry was stored.
    Q_INVOKABLE bool commit();

    void classBegin() override;
    // Hears the documents' application object, which relays the program's
    // aboutToQuit.
    void componentComplete() override;

Q_SIGNALS:
    void servicesChanged();
    void queueChanged();
    // A write failed; the message says why, in the user's words.
    void writeFailed(const QString &message);

private Q_SLOTS:
    // Whatever waits is applied before the program ends, however it was asked
    // to quit; the synchronisation was stopped first.
    void commitBeforeQuit();

private:
    void syncActiveChanged();

    std::unique_ptr<UpdateQueuePrivate> d;
};
