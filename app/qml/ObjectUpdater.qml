import QtQuick 2.15

// Every change of an existing task, project, folder or context goes through
// here. While the sync engine writes the database through its own connection
// the screens must not write it, so changes wait, one per object, and are
// applied in their order once the synchronisation has ended.
//
// Each request answers whether its change was stored (or, during a
// synchronisation, queued). A write the store refuses is announced by
// writeFailed with the store's reason, so the caller only keeps the user's
// input; nothing is rescheduled for it.
QtObject {
    id: updater

    property var objectsToSave: []
    property var functionsToSave: []
    property var tasksToRemove: []
    // Per entry: whether it waited for a synchronisation. Such an entry is
    // kept when its write fails, for the next commit: no panel holds it any more.
    property var waitedForSync: []

    // A write failed; the message says why, in the user's words.
    signal writeFailed(string message)

    // Whatever waits is applied before the program ends, however it was asked
    // to quit; the synchronisation was stopped first.
    readonly property Connections quitWatch: Connections {
        target: Qt.application

        function onAboutToQuit() {
            if (updater.objectsToSave.length === 0)
                return
            Logger.info("ObjectUpdater: the program quits, committing the waiting objects...")
            updater.commit()
        }
    }

    // The operations the queue holds, one stable function each, so that a
    // pending removal can be told from an edit. Each answers whether it was stored.
    readonly property var operations: ({
        updateTask: function(record) { return TaskHandler.updateTask(record) },
        removeTask: function(record) { return TaskHandler.removeTask(record) },
        completeRepeatedTask: function(record) { return RepeatedTaskHelper.completeRepeatedTask(record) },
        updateProject: function(record) { return ProjectHandler.updateProject(record) },
        removeProject: function(record) { return ProjectHandler.removeProject(record) },
        updateContext: function(record) { return ContextHandler.updateContext(record) },
        removeContext: function(record) { return ContextHandler.removeContext(record) }
    })

    // An update carries the object's ID and the fields the caller changed:
    // the rest is read from the store when the queue is applied, so a field
    // nobody touched never overwrites a change still waiting here.
    function updateTask(change) {
        Logger.info("ObjectUpdater: update task action requested...")
        return addObjectToArray(change, operations.updateTask)
    }

    function removeTask(task) {
        Logger.info("ObjectUpdater: remove task action requested...")
        // A repeat occurrence stands for its series: the stored task goes.
        var record = task.REPEATED ? TaskHandler.getTaskById(task.ID) : task
        if (!record || !record.ID)
            return false
        tasksToRemove = tasksToRemove.concat([record.ID])
        return addObjectToArray(record, operations.removeTask)
    }

    function completeRepeatedTask(task) {
        Logger.info("ObjectUpdater: complete repeated task action requested...")
        return addObjectToArray(task, operations.completeRepeatedTask)
    }

    function updateProject(change) {
        Logger.info("ObjectUpdater: update project action requested...")
        return addObjectToArray(change, operations.updateProject)
    }

    function removeProject(project) {
        Logger.info("ObjectUpdater: remove project action requested...")
        return addObjectToArray(project, operations.removeProject)
    }

    function updateContext(change) {
        Logger.info("ObjectUpdater: update context action requested...")
        return addObjectToArray(change, operations.updateContext)
    }

    function removeContext(context) {
        Logger.info("ObjectUpdater: remove context action requested...")
        return addObjectToArray(context, operations.removeContext)
    }

    function findObjectInArray(id) {
        for (var i = 0; i < objectsToSave.length; ++i) {
            if (objectsToSave[i].ID === id)
                return i
        }
        return -1
    }

    // The object as stored, for the updates; null for the other operations,
    // which take the record they were given.
    function storedObject(operation, id) {
        var stored = operation === operations.updateTask ? TaskHandler.getTaskById(id)
                   : operation === operations.updateProject ? ProjectHandler.getProjectById(id)
                   : operation === operations.updateContext ? ContextHandler.getContextById(id)
                   : null
        return stored && stored.ID ? stored : null
    }

    // A later update of an object with one pending lays its fields over the
    // pending ones, so the last value asked for each field is the one stored,
    // whether or not it equals what is stored now. Any other later request
    // replaces what was pending. Answers whether the change was stored, or
    // queued while a synchronisation runs.
    function addObjectToArray(object, updateFunction) {
        var index = findObjectInArray(object.ID)
        var objects = objectsToSave.slice()
        var functions = functionsToSave.slice()
        var waited = waitedForSync.slice()
        if (index < 0) {
            Logger.info("ObjectUpdater: adding action to common array of actions...")
            objects.push(Records.copy(object))
            functions.push(updateFunction)
            waited.push(SyncManager.active)
        } else {
            Logger.info("ObjectUpdater: there is object with such ID already. Updating the object in array...")
            objects[index] = functions[index] === updateFunction && storedObject(updateFunction, object.ID) !== null
                    ? Records.overlaid(objects[index], object)
                    : Records.copy(object)
            functions[index] = updateFunction
            waited[index] = waited[index] || SyncManager.active
        }
        objectsToSave = objects
        functionsToSave = functions
        waitedForSync = waited
        if (SyncManager.active)
            return true
        Logger.info("ObjectUpdater: sync is not active, objects can be saved")
        return commit(object.ID)
    }

    function scheduleReminders(task, types, dateKey, date) {
        for (var i = 0; i < types.length; ++i) {
            var request = { ID: task.ID, NAME: task.NAME }
            request[dateKey] = date
            NotificationManager.scheduleNotification(request, types[i])
        }
    }

    // Fixes a stored task's reminders after its change.
    function updateReminders(record, removed) {
        if (record.STATE !== DEFAULT_OBJECT_STATE || removed.indexOf(record.ID) !== -1) {
            Logger.info("ObjectUpdater: updating notifications for task with ID '" + record.ID + "'")
            NotificationManager.removeAllNotificationsById(record.ID)
        }
        if (record.STATE === COMPLETED_OBJECT_STATE && record.PERIOD) {
            var next = TaskHandler.getTaskById(record.ID)
            if (!next)
                return
            scheduleReminders(record, RepeatedTaskHelper.getStartDateReminders(record.ID), "STARTDATE", next.START)
            scheduleReminders(record, RepeatedTaskHelper.getDueDateReminders(record.ID), "DUEDATE", next.DUE)
        }
    }

    // Applies the queue in its order. An entry whose write fails is dropped,
    // unless it waited for a synchronisation: then it stays for the next
    // commit. Answers whether the entry of requestedId was stored, or, without
    // one, whether every entry was.
    function commit(requestedId) {
        // Taken out first, so that a change requested by a handler while the
        // queue is applied waits for the next commit instead of being lost.
        var objects = objectsToSave
        var functions = functionsToSave
        var waited = waitedForSync
        var removed = tasksToRemove
        objectsToSave = []
        functionsToSave = []
        waitedForSync = []
        tasksToRemove = []
        Logger.info("ObjectUpdater: committing object into DB. Count: " + objects.length)
        var kept = { objects: [], functions: [], waited: [], removed: [] }
        var allStored = true
        var requestedStored = true
        var waitedFailed = false
        for (var i = 0; i < objects.length; ++i) {
            var stored = storedObject(functions[i], objects[i].ID)
            var record = stored ? Records.overlaid(stored, objects[i]) : objects[i]
            if (!functions[i](record)) {
                Logger.error("ObjectUpdater: the change of '" + objects[i].ID + "' was not stored!")
                allStored = false
                if (objects[i].ID === requestedId)
                    requestedStored = false
                if (waited[i]) {
                    waitedFailed = true
                    kept.objects.push(objects[i])
                    kept.functions.push(functions[i])
                    kept.waited.push(true)
                    if (removed.indexOf(objects[i].ID) !== -1)
                        kept.removed.push(objects[i].ID)
                }
                continue
            }
            // Told by the operation: an update may carry only the changed fields.
            if (functions[i] === operations.updateTask || functions[i] === operations.removeTask
                    || functions[i] === operations.completeRepeatedTask)
                updateReminders(record, removed)
        }
        if (kept.objects.length > 0) {
            objectsToSave = kept.objects.concat(objectsToSave)
            functionsToSave = kept.functions.concat(functionsToSave)
            waitedForSync = kept.waited.concat(waitedForSync)
            tasksToRemove = kept.removed.concat(tasksToRemove)
        }
        if (allStored) {
            Logger.info("ObjectUpdater: objects saved into DB")
        } else {
            var reason = DatabaseHandler.lastWriteErrorString || qsTr("The change could not be saved.")
            writeFailed(waitedFailed
                        ? qsTr("The changes made during the synchronisation could not be saved yet: %1 They will be saved with your next change.").arg(reason)
                        : reason)
        }
        return requestedId === undefined ? allStored : requestedStored
    }
}
