/*
 * Queues the changes the screens make to tasks, projects and contexts, and writes them through the
 * matching handler. Each public request goes through UpdateQueuePrivate::add, which keeps one
 * entry per ID by merging into or replacing a pending one; with no synchronisation active it
 * commits the whole queue at once, otherwise the entry waits until syncActiveChanged sees the
 * synchronisation end or the program is about to quit. commit takes every entry out, skips those
 * whose object is now marked removed, lays each update over the stored record, writes it and then
 * fixes task reminders. Failed entries that waited for a synchronisation go back to the front of
 * the queue; other failures are dropped and writeFailed tells the user.
 */
#include "updatequeue.h"

#include "logger.h"
#include "objectrecord.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlEngine>
#include <utility>

namespace {

// Each value has one handler call in write and one name in operationName.
enum class Operation {
    UpdateTask,
    RemoveTask,
    CompleteRepeatedTask,
    UpdateProject,
    RemoveProject,
    UpdateContext,
    RemoveContext
};

// The queue function's name, as the queue's lists name it.
const char *operationName(Operation operation)
{
    // These names reach QML through functionsToSave, index for index with objectsToSave.
    switch (operation) {
    case Operation::UpdateTask:
        return "updateTask";
    case Operation::RemoveTask:
        return "removeTask";
    case Operation::CompleteRepeatedTask:
        return "completeRepeatedTask";
    case Operation::UpdateProject:
        return "updateProject";
    case Operation::RemoveProject:
        return "removeProject";
    case Operation::UpdateContext:
        return "updateContext";
    case Operation::RemoveContext:
        return "removeContext";
    }
    // Only a value outside the enum gets here.
    return "";
}

// Only these operations have their task's reminders fixed after a successful write.
bool isTaskOperation(Operation operation)
{
    return operation == Operation::UpdateTask || operation == Operation::RemoveTask
        || operation == Operation::CompleteRepeatedTask;
}

// A record read back from a service: a map, or empty when there is none.
QVariantMap recordOf(const QVariant &value)
{
    const QVariantMap record = value.toMap();
    // A record without an ID counts as absent, so callers see an empty map and fall back to the
    // record they were given.
    return record.value(RecordKey::Id).toString().isEmpty() ? QVariantMap() : record;
}

// The record with a change laid over it: every key of the change wins.
QVariantMap overlaid(QVariantMap record, const QVariantMap &change)
{
    // For example, record {ID: 1, NAME: "a", NOTE: "x"} with change {NAME: "b"} gives {ID: 1,
    // NAME: "b", NOTE: "x"}.
    for (auto it = change.constBegin(); it != change.constEnd(); ++it)
        record.insert(it.key(), it.value());
    return record;
}

} // namespace

// Holds the services, the pending entries and the IDs of tasks to remove; q is the public queue,
// used to emit its signals.
class UpdateQueuePrivate
{
public:
    struct Entry
    {
        // For an update this may hold only the ID and the changed fields.
        QVariantMap record;
        Operation operation;
        // Whether it waited for a synchronisation. Such an entry is kept when
        // its write fails, for the next commit: no panel holds it any more.
        bool waitedForSync;
    };

    explicit UpdateQueuePrivate(UpdateQueue *queue) : q(queue) {}

    // A null or destroyed sync manager means nothing ever waits: each request commits straight
    // away.
    bool syncActive() const { return syncManager && syncManager->isActive(); }

    // Writes the record with the operation's service; false when it is
    // missing or refused the record.
    bool write(Operation operation, const QVariantMap &record) const
    {
        // Each case answers false when its service pointer is null, including after QPointer
        // cleared it.
        switch (operation) {
        case Operation::UpdateTask:
            return taskHandler && taskHandler->updateTask(record);
        case Operation::RemoveTask:
            return taskHandler && taskHandler->removeTask(record);
        case Operation::CompleteRepeatedTask:
            return repeatedTaskHelper && repeatedTaskHelper->completeRepeatedTask(record);
        case Operation::UpdateProject:
            return projectHandler && projectHandler->updateProject(record);
        case Operation::RemoveProject:
            return projectHandler && projectHandler->removeProject(record);
        case Operation::UpdateContext:
            return contextHandler && contextHandler->updateContext(record);
        case Operation::RemoveContext:
            return contextHandler && contextHandler->removeContext(record);
        }
        return false;
    }

    QVariantMap storedTask(const QString &id) const
    {
        return taskHandler ? recordOf(taskHandler->getTaskById(id)) : QVariantMap();
    }

    // The object as stored, for the updates; empty for the other operations,
    // which take the record they were given.
    QVariantMap storedObject(Operation operation, const QString &id) const
    {
        switch (operation) {
        case Operation::UpdateTask:
            return storedTask(id);
        case Operation::UpdateProject:
            return projectHandler ? recordOf(projectHandler->getProjectById(id)) : QVariantMap();
        case Operation::UpdateContext:
            return contextHandler ? recordOf(contextHandler->getContextById(id)) : QVariantMap();
        default:
            return {};
        }
    }

    // Whether the object an update is for was removed since it was shown (a
    // folder's removal took it along, a command or a synchronisation removed
    // it): writing the update would bring it back.
    bool removedSince(Operation operation, const QString &id) const
    {
        // A repeated task's completion is checked against the stored task, although storedObject
        // gives nothing for it; removals get an empty map and are therefore always written.
        const QVariantMap stored = operation == Operation::CompleteRepeatedTask ? storedTask(id)
                                                                                : storedObject(operation, id);
        // An object that cannot be read (not found, or no service) does not count as removed, so
        // its write goes ahead.
        return !stored.isEmpty() && ObjectRecords::isRemoved(stored);
    }

    int indexOf(const QString &id) const
    {
        // A linear search over the entries; add keeps at most one entry per ID, so the first match
        // is the only one.
        for (int i = 0; i < entries.size(); ++i) {
            if (entries.at(i).record.value(RecordKey::Id).toString() == id)
                return i;
        }
        return -1;
    }

    // A later update of an object with one pending lays its fields over the
    // pending ones, so the last value asked for each field is the one stored,
    // whether or not it equals what is stored now. Any other later request
    // replaces what was pending. Answers whether the change was stored, or
    // queued while a synchronisation runs.
    bool add(const QVariantMap &object, Operation operation)
    {
        const QString id = object.value(RecordKey::Id).toString();
        // Read once, so the queueing decision and the entry's flag agree.
        const bool waiting = syncActive();
        const int index = indexOf(id);
        if (index < 0) {
            QLOG_INFO() << QStringLiteral("ObjectUpdater: adding action to common array of actions...");
            entries.append({object, operation, waiting});
        } else {
            QLOG_INFO() << QStringLiteral(
                "ObjectUpdater: there is object with such ID already. Updating the object in array...");
            Entry &entry = entries[index];
            // Fields are merged only for the same operation on a stored object; for example, a
            // pending updateTask {ID: 7, NAME: "a"} followed by {ID: 7, DUE: d} becomes {ID: 7,
            // NAME: "a", DUE: d}, while a removeTask after it replaces the update.
            const bool merge = entry.operation == operation && !storedObject(operation, id).isEmpty();
            entry.record = merge ? overlaid(entry.record, object) : object;
            entry.operation = operation;
            // Once an entry has waited it stays marked, so a write failure still keeps it for the
            // next commit.
            entry.waitedForSync = entry.waitedForSync || waiting;
        }
        // Emitted before committing so QML sees the new entry; commit emits again once it has
        // taken the queue.
        Q_EMIT q->queueChanged();
        if (waiting)
            return true;
        QLOG_INFO() << QStringLiteral("ObjectUpdater: sync is not active, objects can be saved");
        // This writes the whole queue, including entries left from earlier, but the answer
        // concerns only this ID.
        return commit(&id);
    }

    void scheduleReminders(const QVariantMap &task, const QVariantList &types, const QString &dateKey,
                           const QVariant &date)
    {
        if (!notifications)
            return;
        for (const QVariant &type : types) {
            // Each request carries only the ID, the name and the one date key, once for each
            // reminder type.
            QVariantMap request{{RecordKey::Id, task.value(RecordKey::Id)},
                                {RecordKey::Name, task.value(RecordKey::Name)}};
            request.insert(dateKey, date);
            notifications->scheduleNotification(request, NotificationManager::NotificationType(type.toInt()));
        }
    }

    // Fixes a stored task's reminders after its change.
    void updateReminders(const QVariantMap &record, const QStringList &removed)
    {
        const QString id = record.value(RecordKey::Id).toString();
        const int state = record.value(RecordKey::State).toInt();
        // A task that is no longer in the default state, or is being removed, loses all of its
        // notifications.
        if (state != DefaultObjectState || removed.contains(id)) {
            QLOG_INFO() << QStringLiteral("ObjectUpdater: updating notifications for task with ID '%1'").arg(id);
            if (notifications)
                notifications->removeAllNotificationsById(id);
        }
        // After a repeating task is completed, the stored task is read again for its next start
        // and due dates, and its reminders are scheduled on those dates.
        if (state == CompletedObjectState && !record.value(RecordKey::Period).toString().isEmpty()) {
            const QVariantMap next = storedTask(id);
            if (next.isEmpty() || !repeatedTaskHelper)
                return;
            scheduleReminders(record, repeatedTaskHelper->getStartDateReminders(id), QStringLiteral("STARTDATE"),
                              next.value(RecordKey::Start));
            scheduleReminders(record, repeatedTaskHelper->getDueDateReminders(id), QStringLiteral("DUEDATE"),
                              next.value(RecordKey::Due));
        }
    }

    // Applies the queue in its order. An entry whose write fails is dropped,
    // unless it waited for a synchronisation: then it stays for the next
    // commit. Answers whether the entry of requestedId was stored, or,
    // without one, whether every entry was.
    bool commit(const QString *requestedId)
    {
        // Taken out first, so that a change requested by a handler while the
        // queue is applied waits for the next commit instead of being lost.
        const QList<Entry> taken = std::exchange(entries, {});
        // The remove list is taken together with the entries, so both describe the same batch.
        const QStringList removed = std::exchange(tasksToRemove, {});
        Q_EMIT q->queueChanged();
        QLOG_INFO() << QStringLiteral("ObjectUpdater: committing object into DB. Count: %1").arg(taken.size());
        QList<Entry> kept;
        QStringList keptRemoved;
        bool allStored = true;
        bool requestedStored = true;
        bool waitedFailed = false;
        bool removedDropped = false;
        for (const Entry &entry : taken) {
            const QString id = entry.record.value(RecordKey::Id).toString();
            // The update would bring a removed object back, so it is dropped and reported after
            // the loop.
            if (removedSince(entry.operation, id)) {
                QLOG_WARN() << QStringLiteral("ObjectUpdater: '%1' was removed; its change is not written").arg(id);
                removedDropped = true;
                if (requestedId && id == *requestedId)
                    requestedStored = false;
                continue;
            }
            const QVariantMap stored = storedObject(entry.operation, id);
            // Stored fields fill in what the entry lacks, and the entry's fields win.
            const QVariantMap record = stored.isEmpty() ? entry.record : overlaid(stored, entry.record);
            if (!write(entry.operation, record)) {
                QLOG_ERROR() << QStringLiteral("ObjectUpdater: the change of '%1' was not stored!").arg(id);
                allStored = false;
                if (requestedId && id == *requestedId)
                    requestedStored = false;
                // A failed entry that never waited is dropped here; the caller keeps the user's
                // input and nothing is retried.
                if (entry.waitedForSync) {
                    waitedFailed = true;
                    kept.append(entry);
                    // A kept removal keeps its ID in the remove list, so its reminders are still
                    // cleared when it is written later.
                    if (removed.contains(id))
                        keptRemoved.append(id);
                }
                continue;
            }
            // Told by the operation: an update may carry only the changed fields.
            if (isTaskOperation(entry.operation))
                updateReminders(record, removed);
        }
        if (!kept.isEmpty()) {
            // Kept entries go ahead of any requested while this commit ran, keeping the order in
            // which they were asked for.
            entries = kept + entries;
            tasksToRemove = keptRemoved + tasksToRemove;
            Q_EMIT q->queueChanged();
        }
        if (allStored) {
            QLOG_INFO() << QStringLiteral("ObjectUpdater: objects saved into DB");
            // The removed-object message is sent only when every write succeeded; otherwise the
            // failure message below is the one sent.
            if (removedDropped)
                Q_EMIT q->writeFailed(UpdateQueue::tr("This object was removed. Your changes were not saved."));
        } else {
            // The store's own reason is preferred; without a store, or with an empty reason, the
            // generic message is used.
            QString reason = store ? store->lastWriteErrorString() : QString();
            if (reason.isEmpty())
                reason = UpdateQueue::tr("The change could not be saved.");
            Q_EMIT q->writeFailed(
                waitedFailed
                    ? UpdateQueue::tr(
                          "The changes made during the synchronisation could not be saved yet: %1 They will be saved with your next change.")
                          .arg(reason)
                    : reason);
        }
        // For example, if the requested entry was stored but another failed, add answers true
        // while commit() answers false.
        return requestedId ? requestedStored : allStored;
    }

    UpdateQueue *q;
    QPointer<TaskHandler> taskHandler;
    QPointer<ProjectHandler> projectHandler;
    QPointer<ContextHandler> contextHandler;
    QPointer<RepeatedTaskHelper> repeatedTaskHelper;
    QPointer<NotificationManager> notifications;
    QPointer<SyncManager> syncManager;
    QPointer<DatabaseHandler> store;
    QList<Entry> entries;
    QStringList tasksToRemove;
};

UpdateQueue::UpdateQueue(QObject *parent) : QObject(parent), d(std::make_unique<UpdateQueuePrivate>(this))
{
}

void UpdateQueue::classBegin()
{
}

void UpdateQueue::componentComplete()
{
    QQmlEngine *engine = qmlEngine(this);
    // The QML engine's Qt.application object is preferred, with the core application's signal used
    // when there is no engine.
    QObject *application = engine ? engine->evaluate(QStringLiteral("Qt.application")).toQObject() : nullptr;
    if (application)
        // The documents' application object is Qt's own, known only by its signal's name.
        connect(application, SIGNAL(aboutToQuit()), this, SLOT(commitBeforeQuit()));
    else
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &UpdateQueue::commitBeforeQuit);
}

void UpdateQueue::commitBeforeQuit()
{
    // An empty queue writes nothing and emits no signals at quit.
    if (d->entries.isEmpty())
        return;
    QLOG_INFO() << QStringLiteral("ObjectUpdater: the program quits, committing the waiting objects...");
    commit();
}

UpdateQueue::~UpdateQueue() = default;

TaskHandler *UpdateQueue::taskHandler() const
{
    return d->taskHandler;
}

void UpdateQueue::setTaskHandler(TaskHandler *object)
{
    if (d->taskHandler == object)
        return;
    d->taskHandler = object;
    Q_EMIT servicesChanged();
}

ProjectHandler *UpdateQueue::projectHandler() const
{
    return d->projectHandler;
}

void UpdateQueue::setProjectHandler(ProjectHandler *object)
{
    if (d->projectHandler == object)
        return;
    d->projectHandler = object;
    Q_EMIT servicesChanged();
}

ContextHandler *UpdateQueue::contextHandler() const
{
    return d->contextHandler;
}

void UpdateQueue::setContextHandler(ContextHandler *object)
{
    if (d->contextHandler == object)
        return;
    d->contextHandler = object;
    Q_EMIT servicesChanged();
}

RepeatedTaskHelper *UpdateQueue::repeatedTaskHelper() const
{
    return d->repeatedTaskHelper;
}

void UpdateQueue::setRepeatedTaskHelper(RepeatedTaskHelper *object)
{
    if (d->repeatedTaskHelper == object)
        return;
    d->repeatedTaskHelper = object;
    Q_EMIT servicesChanged();
}

NotificationManager *UpdateQueue::notifications() const
{
    return d->notifications;
}

void UpdateQueue::setNotifications(NotificationManager *object)
{
    if (d->notifications == object)
        return;
    d->notifications = object;
    Q_EMIT servicesChanged();
}

SyncManager *UpdateQueue::syncManager() const
{
    return d->syncManager;
}

void UpdateQueue::setSyncManager(SyncManager *object)
{
    if (d->syncManager == object)
        return;
    // All of the old manager's connections to this queue are dropped, so its activeChanged no
    // longer triggers a commit.
    if (d->syncManager)
        d->syncManager->disconnect(this);
    d->syncManager = object;
    if (object)
        connect(object, &SyncManager::activeChanged, this, &UpdateQueue::syncActiveChanged);
    Q_EMIT servicesChanged();
}

void UpdateQueue::syncActiveChanged()
{
    // activeChanged also fires when a synchronisation starts; only its end commits.
    if (d->syncActive())
        return;
    QLOG_INFO() << QStringLiteral("Sync is completed. Committing changed during sync objects into DB...");
    commit();
}

DatabaseHandler *UpdateQueue::store() const
{
    return d->store;
}

void UpdateQueue::setStore(DatabaseHandler *object)
{
    if (d->store == object)
        return;
    d->store = object;
    Q_EMIT servicesChanged();
}

QVariantList UpdateQueue::objectsToSave() const
{
    QVariantList records;
    for (const auto &entry : d->entries)
        records.append(entry.record);
    return records;
}

QStringList UpdateQueue::functionsToSave() const
{
    QStringList names;
    for (const auto &entry : d->entries)
        names.append(QString::fromLatin1(operationName(entry.operation)));
    return names;
}

QStringList UpdateQueue::tasksToRemove() const
{
    return d->tasksToRemove;
}

bool UpdateQueue::updateTask(const QVariantMap &change)
{
    QLOG_INFO() << QStringLiteral("ObjectUpdater: update task action requested...");
    return d->add(change, Operation::UpdateTask);
}

bool UpdateQueue::removeTask(const QVariantMap &task)
{
    QLOG_INFO() << QStringLiteral("ObjectUpdater: remove task action requested...");
    // For a repeat occurrence, the stored task is loaded by ID; if it is not found, the ID is
    // empty and the request fails.
    const QVariantMap record = task.value(RecordKey::Repeated).toBool()
        ? d->storedTask(task.value(RecordKey::Id).toString())
        : task;
    const QString id = record.value(RecordKey::Id).toString();
    if (id.isEmpty())
        return false;
    // The ID is listed before add runs, so the commit that add may start already sees it among the
    // removed tasks.
    d->tasksToRemove.append(id);
    return d->add(record, Operation::RemoveTask);
}

bool UpdateQueue::completeRepeatedTask(const QVariantMap &task)
{
    QLOG_INFO() << QStringLiteral("ObjectUpdater: complete repeated task action requested...");
    return d->add(task, Operation::CompleteRepeatedTask);
}

bool UpdateQueue::updateProject(const QVariantMap &change)
{
    QLOG_INFO() << QStringLiteral("ObjectUpdater: update project action requested...");
    return d->add(change, Operation::UpdateProject);
}

bool UpdateQueue::removeProject(const QVariantMap &project)
{
    QLOG_INFO() << QStringLiteral("ObjectUpdater: remove project action requested...");
    return d->add(project, Operation::RemoveProject);
}

bool UpdateQueue::updateContext(const QVariantMap &change)
{
    QLOG_INFO() << QStringLiteral("ObjectUpdater: update context action requested...");
    return d->add(change, Operation::UpdateContext);
}

bool UpdateQueue::removeContext(const QVariantMap &context)
{
    QLOG_INFO() << QStringLiteral("ObjectUpdater: remove context action requested...");
    return d->add(context, Operation::RemoveContext);
}

bool UpdateQueue::commit()
{
    // With no requested ID, the answer is whether every entry was stored.
    return d->commit(nullptr);
}
