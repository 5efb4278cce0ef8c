/*
 * Keeps lists of models fresh when the store they read from changes. It hears task, project,
 * context, synchronisation and store-reload signals, calls update (or clear then update) on the
 * models listed for each kind of change, and then emits storeChanged or reloaded. Sources default
 * to objects published in the document's context at componentComplete. Every setter of a source or
 * of the object kinds rebuilds all connections through connectSources, which does nothing before
 * completion. While a synchronisation runs, the per-change signals are ignored, and the models in
 * models are updated once when it ends.
 */
#include "storefollower.h"

#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <QQmlContext>
#include <QQmlEngine>

namespace {

// Calls name() on every model of the list; an entry may be empty (a page
// shows one of two models).
void callOnModels(const QVariantList &models, const char *name)
{
    // An entry that holds no object, or a null one, is skipped.
    for (const QVariant &entry : models) {
        if (QObject *model = entry.value<QObject *>())
            QMetaObject::invokeMethod(model, name);
    }
}

} // namespace

StoreFollower::StoreFollower(QObject *parent)
    : QObject(parent)
{
}

StoreFollower::~StoreFollower() = default;

QVariantList StoreFollower::models() const
{
    return m_models;
}

void StoreFollower::setModels(const QVariantList &models)
{
    // Lists compare element by element, so setting an equal list emits nothing.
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
    // The object kinds decide which project and context signals are heard, so the connections are
    // rebuilt.
    connectSources();
    Q_EMIT objectKindsChanged();
}

QObject *StoreFollower::taskSource() const
{
    return m_taskSource;
}

void StoreFollower::setTaskSource(QObject *source)
{
    // Each set reconnects all sources and emits sourcesChanged, even when the same source is set
    // again.
    m_taskSource = source;
    connectSources();
}

QObject *StoreFollower::projectSource() const
{
    return m_projectSource;
}

void StoreFollower::setProjectSource(QObject *source)
{
    m_projectSource = source;
    connectSources();
}

QObject *StoreFollower::contextSource() const
{
    return m_contextSource;
}

void StoreFollower::setContextSource(QObject *source)
{
    m_contextSource = source;
    connectSources();
}

QObject *StoreFollower::syncSource() const
{
    return m_syncSource;
}

void StoreFollower::setSyncSource(QObject *source)
{
    m_syncSource = source;
    connectSources();
}

QObject *StoreFollower::storeSource() const
{
    return m_storeSource;
}

void StoreFollower::setStoreSource(QObject *source)
{
    m_storeSource = source;
    connectSources();
}

void StoreFollower::classBegin()
{
    // Holds off connecting while the document is still setting properties, so the sources are
    // connected once at completion.
    m_complete = false;
}

// The published objects are the default sources.
void StoreFollower::componentComplete()
{
    // Without a context, only the sources set explicitly are used.
    if (const QQmlContext *context = qmlContext(this)) {
        const auto published = [context](const char *name) {
            return context->contextProperty(QLatin1String(name)).value<QObject *>();
        };
        if (!m_taskSource)
            m_taskSource = published("TaskHandler");
        if (!m_projectSource)
            m_projectSource = published("ProjectHandler");
        if (!m_contextSource)
            m_contextSource = published("ContextHandler");
        if (!m_syncSource)
            m_syncSource = published("SyncManager");
        if (!m_storeSource)
            m_storeSource = published("DatabaseHandler");
    }
    m_complete = true;
    connectSources();
}

void StoreFollower::connectSources()
{
    // Before completion nothing is connected; componentComplete calls this again.
    if (!m_complete)
        return;
    // Every earlier connection is dropped first, so a source that is set again is not heard twice.
    for (const QMetaObject::Connection &connection : qAsConst(m_connections))
        disconnect(connection);
    m_connections.clear();
    if (m_taskSource) {
        // A source lacking a named signal gives an invalid connection. It is stored all the same,
        // and disconnecting it later does nothing.
        m_connections << connect(m_taskSource, SIGNAL(taskAdded(QVariantMap)), this, SLOT(onTaskAdded(QVariantMap)))
                      << connect(m_taskSource, SIGNAL(taskUpdated(QVariantMap)), this, SLOT(onTaskUpdated()));
    }
    if (m_projectSource && m_objectKinds.testFlag(Projects)) {
        m_connections << connect(m_projectSource, SIGNAL(projectAdded(QVariantMap)), this, SLOT(onObjectAdded()))
                      << connect(m_projectSource, SIGNAL(projectUpdated(QVariantMap)), this,
                                 SLOT(onObjectUpdated(QVariantMap)));
    }
    if (m_contextSource && m_objectKinds.testFlag(Contexts)) {
        m_connections << connect(m_contextSource, SIGNAL(contextAdded(QVariantMap)), this, SLOT(onObjectAdded()))
                      << connect(m_contextSource, SIGNAL(contextUpdated(QVariantMap)), this,
                                 SLOT(onObjectUpdated(QVariantMap)));
    }
    // Whatever its change signal carries: the state is read from the property.
    if (m_syncSource) {
        const QMetaObject *sync = m_syncSource->metaObject();
        // The notify signal is found through the active property, so its name and arguments need
        // not be known. A source without that property or its notify signal is not followed.
        const QMetaMethod changed = sync->property(sync->indexOfProperty("active")).notifySignal();
        const QMetaMethod follow = metaObject()->method(metaObject()->indexOfSlot("onSyncActiveChanged()"));
        if (changed.isValid())
            m_connections << connect(m_syncSource, changed, this, follow);
    }
    if (m_storeSource)
        m_connections << connect(m_storeSource, SIGNAL(databaseReloaded()), this, SLOT(onStoreReloaded()));
    // Emitted on every rebuild, including one where no source changed.
    Q_EMIT sourcesChanged();
}

// The news of a running synchronisation is read once at its end.
bool StoreFollower::syncRunning() const
{
    // A null sync source counts as no synchronisation running.
    return m_syncSource && m_syncSource->property("active").toBool();
}

void StoreFollower::onTaskAdded(const QVariantMap &task)
{
    // Per-change updates are skipped during a synchronisation; onSyncActiveChanged updates the
    // models once it ends.
    if (syncRunning())
        return;
    // With a parent set, only tasks whose PARENT equals it update the models. An empty parent
    // accepts every task.
    if (!m_addedTaskParent.isEmpty() && task.value(QStringLiteral("PARENT")).toString() != m_addedTaskParent)
        return;
    callOnModels(m_taskAddedModels, "update");
    Q_EMIT storeChanged();
}

void StoreFollower::onTaskUpdated()
{
    if (syncRunning())
        return;
    callOnModels(m_taskUpdatedModels, "update");
    Q_EMIT storeChanged();
}

void StoreFollower::onObjectAdded()
{
    if (syncRunning())
        return;
    callOnModels(m_objectAddedModels, "update");
    Q_EMIT storeChanged();
}

void StoreFollower::onObjectUpdated(const QVariantMap &record)
{
    if (syncRunning())
        return;
    callOnModels(m_objectUpdatedModels, "update");
    // The changed project or context record is passed on before storeChanged.
    Q_EMIT objectUpdated(record);
    Q_EMIT storeChanged();
}

void StoreFollower::onSyncActiveChanged()
{
    // Only the end of a synchronisation, active turning false, updates the models. Its start does
    // nothing.
    if (syncRunning())
        return;
    // The general models list is updated here, not the per-kind lists.
    callOnModels(m_models, "update");
    Q_EMIT storeChanged();
}

// The models drop the freed records and read the new ones, whether or not
// they heard the store before the follower did.
void StoreFollower::onStoreReloaded()
{
    // All models are cleared before any is updated. Without clearsOnReload the models are left
    // alone and only reloaded is emitted.
    if (m_clearsOnReload) {
        callOnModels(m_models, "clear");
        callOnModels(m_models, "update");
    }
    Q_EMIT reloaded();
}
