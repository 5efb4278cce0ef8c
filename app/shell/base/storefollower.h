#pragma once

#include "contexthandler.h"
#include "databasehandler.h"
#include "projecthandler.h"
#include "syncmanager.h"
#include "taskhandler.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QVariantMap>

// Keeps a page's models current with the store. Between synchronisations
// each change the handlers report updates the models the page listed for
// it; the end of a synchronisation updates every model of the page once, and
// a reload of the store empties them (the records they held are gone).
//
// The sources are the handlers, the sync manager and the store the documents
// see under their class names; a test may hand in others before the follower
// is complete.
class StoreFollower : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    // Updated after a synchronisation; emptied and read again when the store is reloaded.
    Q_PROPERTY(QVariantList models READ models WRITE setModels NOTIFY modelsChanged)
    // False for models that read themselves again after a reload.
    Q_PROPERTY(bool clearsOnReload READ clearsOnReload WRITE setClearsOnReload NOTIFY clearsOnReloadChanged)
    Q_PROPERTY(QVariantList taskAddedModels READ taskAddedModels WRITE setTaskAddedModels NOTIFY taskAddedModelsChanged)
    // When set, only tasks added under this parent count.
    Q_PROPERTY(QString addedTaskParent READ addedTaskParent WRITE setAddedTaskParent NOTIFY addedTaskParentChanged)
    Q_PROPERTY(QVariantList taskUpdatedModels READ taskUpdatedModels WRITE setTaskUpdatedModels NOTIFY
                   taskUpdatedModelsChanged)
    // Projects and folders, contexts, or both, as objectKinds says.
    Q_PROPERTY(QVariantList objectAddedModels READ objectAddedModels WRITE setObjectAddedModels NOTIFY
                   objectAddedModelsChanged)
    Q_PROPERTY(QVariantList objectUpdatedModels READ objectUpdatedModels WRITE setObjectUpdatedModels NOTIFY
                   objectUpdatedModelsChanged)
    Q_PROPERTY(ObjectKinds objectKinds READ objectKinds WRITE setObjectKinds NOTIFY objectKindsChanged)
    Q_PROPERTY(TaskHandler *taskSource READ taskSource WRITE setTaskSource NOTIFY sourcesChanged)
    Q_PROPERTY(ProjectHandler *projectSource READ projectSource WRITE setProjectSource NOTIFY sourcesChanged)
    Q_PROPERTY(ContextHandler *contextSource READ contextSource WRITE setContextSource NOTIFY sourcesChanged)
    Q_PROPERTY(SyncManager *syncSource READ syncSource WRITE setSyncSource NOTIFY sourcesChanged)
    Q_PROPERTY(DatabaseHandler *storeSource READ storeSource WRITE setStoreSource NOTIFY sourcesChanged)

public:
    // Both kinds as one name: a document's "Projects | Contexts" is taken
    // as the last value alone by the QML compiler.
    enum ObjectKind { NoObjects = 0x0, Projects = 0x1, Contexts = 0x2, AllObjects = Projects | Contexts };
    Q_DECLARE_FLAGS(ObjectKinds, ObjectKind)
    Q_FLAG(ObjectKinds)

    explicit StoreFollower(QObject *parent = nullptr);
    ~StoreFollower() override;

    QVariantList models() const;
    void setModels(const QVariantList &models);
    bool clearsOnReload() const;
    void setClearsOnReload(bool clears);
    QVariantList taskAddedModels() const;
    void setTaskAddedModels(const QVariantList &models);
    QString addedTaskParent() const;
    void setAddedTaskParent(const QString &parentId);
    QVariantList taskUpdatedModels() const;
    void setTaskUpdatedModels(const QVariantList &models);
    QVariantList objectAddedModels() const;
    void setObjectAddedModels(const QVariantList &models);
    QVariantList objectUpdatedModels() const;
    void setObjectUpdatedModels(const QVariantList &models);
    ObjectKinds objectKinds() const;
    void setObjectKinds(ObjectKinds kinds);

    TaskHandler *taskSource() const;
    void setTaskSource(TaskHandler *source);
    ProjectHandler *projectSource() const;
    void setProjectSource(ProjectHandler *source);
    ContextHandler *contextSource() const;
    void setContextSource(ContextHandler *source);
    SyncManager *syncSource() const;
    void setSyncSource(SyncManager *source);
    DatabaseHandler *storeSource() const;
    void setStoreSource(DatabaseHandler *source);

    void classBegin() override;
    void componentComplete() override;

Q_SIGNALS:
    // A followed change was taken (after the listed models were updated),
    // or a synchronisation ended.
    void storeChanged();
    // A followed project, folder or context changed; record is the handler's.
    void objectUpdated(const QVariantMap &record);
    void reloaded();

    void modelsChanged();
    void clearsOnReloadChanged();
    void taskAddedModelsChanged();
    void addedTaskParentChanged();
    void taskUpdatedModelsChanged();
    void objectAddedModelsChanged();
    void objectUpdatedModelsChanged();
    void objectKindsChanged();
    void sourcesChanged();

private:
    void onTaskAdded(const QVariantMap &task);
    void onTaskUpdated();
    void onObjectAdded();
    void onObjectUpdated(const QVariantMap &record);
    void onSyncActiveChanged();
    void onStoreReloaded();
    void connectSources();
    bool syncRunning() const;

    QVariantList m_models;
    bool m_clearsOnReload = true;
    QVariantList m_taskAddedModels;
    QString m_addedTaskParent;
    QVariantList m_taskUpdatedModels;
    QVariantList m_objectAddedModels;
    QVariantList m_objectUpdatedModels;
    ObjectKinds m_objectKinds = NoObjects;
    QPointer<TaskHandler> m_taskSource;
    QPointer<ProjectHandler> m_projectSource;
    QPointer<ContextHandler> m_contextSource;
    QPointer<SyncManager> m_syncSource;
    QPointer<DatabaseHandler> m_storeSource;
    bool m_complete = true;
    QList<QMetaObject::Connection> m_connections;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(StoreFollower::ObjectKinds)
