/*
 * Keeps a page's sort models in step with the task, project and context handlers, the sync manager
 * and the store, refreshing the models listed for each kind of change the sources report. Every
 * source setter and setObjectKinds calls connectSources, which drops all earlier connections and
 * makes them again, but only once the component is complete. componentComplete fills each source
 * still unset from the QML context's object published under the same name, then connects. The task
 * and object slots do nothing while a synchronisation runs; its end updates the models list once
 * instead, and a store reload clears and rereads that list when clearsOnReload is set.
 */
#include "storefollower.h"

#include "contexthandler.h"
#include "databasehandler.h"
#include "projecthandler.h"
#include "sortmodel.h"
#include "syncmanager.h"
#include "taskhandler.h"

#include <QQmlContext>
#include <QQmlEngine>

namespace {

// The models of a list; an entry may be empty (a page shows one of two models).
QList<SortModel *> sortModels(const QVariantList &models)
{
    // qobject_cast gives null for an empty entry or for an object that is not a SortModel, and
    // such entries are skipped; for example [modelA, undefined] yields [modelA].
    QList<SortModel *> result;
    for (const QVariant &entry : models) {
        if (auto *model = qobject_cast<SortModel *>(entry.value<QObject *>()))
            result.append(model);
    }
    return result;
}

void updateModels(const QVariantList &models)
{
    // The list is converted on each call, so the models currently bound in QML are the ones
    // updated.
    for (SortModel *model : sortModels(models))
        model->update();
}

} // namespace

StoreFollower::StoreFollower(QObject *parent) : QObject(parent)
{
}

StoreFollower::~StoreFollower() = default;

QVariantList StoreFollower::models() const
{
    return m_models;
}

void StoreFollower::setModels(const QVariantList &models)
{
    // Rebinding an equal list emits nothing, so QML bindings on modelsChanged are not re-evaluated
    // for no change.
    if (m_models == models)
        return;
    m_models = models;
    Q_EMIT modelsChanged();
}

bool StoreFollower::clearsOnReload() const
{
    return m_clearsOnReload;
}

void StoreFollower::setClearsOnReload(bool clears)
{
    if (m_clearsOnReload == clears)
        return;
    m_clearsOnReload = clears;
    Q_EMIT clearsOnReloadChanged();
}

QVariantList StoreFollower::taskAddedModels() const
{
    return m_taskAddedModels;
}

void StoreFollower::setTaskAddedModels(const QVariantList &models)
{
    if (m_taskAddedModels == models)
        return;
    m_taskAddedModels = models;
    Q_EMIT taskAddedModelsChanged();
}

QString StoreFollower::addedTaskParent() const
{
    return m_addedTaskParent;
}

void StoreFollower::setAddedTaskParent(const QString &parentId)
{
    if (m_addedTaskParent == parentId)
        return;
    m_addedTaskParent = parentId;
    Q_EMIT addedTaskParentChanged();
}

QVariantList StoreFollower::taskUpdatedModels() const
{
    return m_taskUpdatedModels;
}

void StoreFollower::setTaskUpdatedModels(const QVariantList &models)
{
    if (m_taskUpdatedModels == models)
        return;
    m_taskUpdatedModels = models;
    Q_EMIT taskUpdatedModelsChanged();
}

QVariantList StoreFollower::objectAddedModels() const
{
    return m_objectAddedModels;
}

void StoreFollower::setObjectAddedModels(const QVariantList &models)
{
    if (m_objectAddedModels == models)
        return;
    m_objectAddedModels = models;
    Q_EMIT objectAddedModelsChanged();
}

QVariantList StoreFollower::objectUpdatedModels() const
{
    return m_objectUpdatedModels;
}

void StoreFollower::setObjectUpdatedModels(const QVariantList &models)
{
    if (m_objectUpdatedModels == models)
        return;
    m_objectUpdatedModels = models;
    Q_EMIT objectUpdatedModelsChanged();
}

StoreFollower::ObjectKinds StoreFollower::objectKinds() const
{
    return m_objectKinds;
}

void StoreFollower::setObjectKinds(ObjectKinds kinds)
{
    if (m_objectKinds == kinds)
        return;
    m_objectKinds = kinds;
    // The kinds decide which project and context signals are heard; for example, going from
    // Projects to Contexts drops the project connections and makes the context ones.
    connectSources();
    Q_EMIT objectKindsChanged();
}

TaskHandler *StoreFollower::taskSource() const
{
    return m_taskSource;
}

void StoreFollower::setTaskSource(TaskHandler *source)
{
    // No equality check: each assignment reconnects and, once complete, emits sourcesChanged
    // through connectSources. QPointer turns to null if the source is destroyed, and the follower
    // then stops hearing it.
    m_taskSource = source;
    connectSources();
}

ProjectHandler *StoreFollower::projectSource() const
{
    return m_projectSource;
}

void StoreFollower::setProjectSource(ProjectHandler *source)
{
    m_projectSource = source;
    connectSources();
}

ContextHandler *StoreFollower::contextSource() const
{
    return m_contextSource;
}

void StoreFollower::setContextSource(ContextHandler *source)
{
    m_contextSource = source;
    connectSources();
}

SyncManager *StoreFollower::syncSource() const
{
    return m_syncSource;
}

void StoreFollower::setSyncSource(SyncManager *source)
{
    m_syncSource = source;
    connectSources();
}

DatabaseHandler *StoreFollower::storeSource() const
{
    return m_storeSource;
}

void StoreFollower::setStoreSource(DatabaseHandler *source)
{
    m_storeSource = source;
    connectSources();
}

void StoreFollower::classBegin()
{
    // Only the QML engine calls classBegin; a follower built in C++ keeps m_complete true, so each
    // of its setters connects at once.
    m_complete = false;
}

// The published objects are the default sources.
void StoreFollower::componentComplete()
{
    // Without a QML context only the sources handed in are used.
    if (const QQmlContext *context = qmlContext(this)) {
        const auto published = [context](const char *name) {
            return context->contextProperty(QLatin1String(name)).value<QObject *>();
        };
        // A source set through a property before completion wins over the published one; a missing
        // published object, or one of another class, leaves the source null.
        if (!m_taskSource)
            m_taskSource = qobject_cast<TaskHandler *>(published("TaskHandler"));
        if (!m_projectSource)
            m_projectSource = qobject_cast<ProjectHandler *>(published("ProjectHandler"));
        if (!m_contextSource)
            m_contextSource = qobject_cast<ContextHandler *>(published("ContextHandler"));
        if (!m_syncSource)
            m_syncSource = qobject_cast<SyncManager *>(published("SyncManager"));
        if (!m_storeSource)
            m_storeSource = qobject_cast<DatabaseHandler *>(published("DatabaseHandler"));
    }
    m_complete = true;
    connectSources();
}

void StoreFollower::connectSources()
{
    // While QML is still assigning properties, the setters only store pointers; the single connect
    // happens in componentComplete.
    if (!m_complete)
        return;
    // Every old connection goes first; without this a repeated call would connect twice and each
    // signal would update the models twice.
    for (const QMetaObject::Connection &connection : qAsConst(m_connections))
        disconnect(connection);
    m_connections.clear();
    if (m_taskSource) {
        // Task signals are heard whatever objectKinds holds.
        m_connections << connect(m_taskSource, &TaskHandler::taskAdded, this, &StoreFollower::onTaskAdded)
                      << connect(m_taskSource, &TaskHandler::taskUpdated, this, &StoreFollower::onTaskUpdated);
    }
    // With the default NoObjects, no project or context signal is heard.
    if (m_projectSource && m_objectKinds.testFlag(Projects)) {
        m_connections << connect(m_projectSource, &ProjectHandler::projectAdded, this, &StoreFollower::onObjectAdded)
                      << connect(m_projectSource, &ProjectHandler::projectUpdated, this,
                                 &StoreFollower::onObjectUpdated);
    }
    if (m_contextSource && m_objectKinds.testFlag(Contexts)) {
        m_connections << connect(m_contextSource, &ContextHandler::contextAdded, this, &StoreFollower::onObjectAdded)
                      << connect(m_contextSource, &ContextHandler::contextUpdated, this,
                                 &StoreFollower::onObjectUpdated);
    }
    if (m_syncSource)
        m_connections << connect(m_syncSource, &SyncManager::activeChanged, this, &StoreFollower::onSyncActiveChanged);
    if (m_storeSource)
        m_connections << connect(m_storeSource, &DatabaseHandler::databaseReloaded, this,
                                 &StoreFollower::onStoreReloaded);
    Q_EMIT sourcesChanged();
}

// The news of a running synchronisation is read once at its end.
bool StoreFollower::syncRunning() const
{
    // With no sync manager, or one that was destroyed, this is false and every change is applied
    // at once.
    return m_syncSource && m_syncSource->isActive();
}

void StoreFollower::onTaskAdded(const QVariantMap &task)
{
    // A change during a synchronisation is dropped here, not queued; the update of all models when
    // the synchronisation ends covers it.
    if (syncRunning())
        return;
    // With addedTaskParent "p1", a task whose PARENT is "p2" is ignored; an empty addedTaskParent
    // lets every added task through.
    if (!m_addedTaskParent.isEmpty() && task.value(QStringLiteral("PARENT")).toString() != m_addedTaskParent)
        return;
    updateModels(m_taskAddedModels);
    Q_EMIT storeChanged();
}

void StoreFollower::onTaskUpdated()
{
    if (syncRunning())
        return;
    updateModels(m_taskUpdatedModels);
    Q_EMIT storeChanged();
}

void StoreFollower::onObjectAdded()
{
    if (syncRunning())
        return;
    updateModels(m_objectAddedModels);
    Q_EMIT storeChanged();
}

void StoreFollower::onObjectUpdated(const QVariantMap &record)
{
    if (syncRunning())
        return;
    updateModels(m_objectUpdatedModels);
    // objectUpdated comes after the models were updated and before storeChanged.
    Q_EMIT objectUpdated(record);
    Q_EMIT storeChanged();
}

void StoreFollower::onSyncActiveChanged()
{
    // activeChanged fires at both the start and the end of a synchronisation; only the end, when
    // the manager is no longer active, updates the models.
    if (syncRunning())
        return;
    updateModels(m_models);
    Q_EMIT storeChanged();
}

// The models drop the freed records and read the new ones, whether or not
// they heard the store before the follower did.
void StoreFollower::onStoreReloaded()
{
    // When clearsOnReload is false, only reloaded is emitted and the models are left as they are.
    if (m_clearsOnReload) {
        const QList<SortModel *> models = sortModels(m_models);
        // Every model is cleared before any of them updates.
        for (SortModel *model : models)
            model->clear();
        for (SortModel *model : models)
            model->update();
    }
    Q_EMIT reloaded();
}
