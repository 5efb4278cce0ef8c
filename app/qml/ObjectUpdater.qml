import QtQuick 2.15

// Every change of an existing task, project, folder or context goes through
// here. While the sync engine writes the database through its own connection
// the screens must not write it, so changes wait, one per object, and are
// applied in their order once the synchronisation has ended.
QtObject {
    id: updater

    property var objectsToSave: []
    property var functionsToSave: []
    property var tasksToRemove: []

    // The operations the queue holds, one stable function each, so that a
    // pending removal can be told from an edit.
    readonly property var operations: ({
        updateTask: function(record) { TaskHandler.updateTask(record) },
        removeTask: function(record) { TaskHandler.removeTask(record) },
        completeRepeatedTask: function(record) { RepeatedTaskHelper.completeRepeatedTask(record) },
        updateProject: function(record) { ProjectHandler.updateProject(record) },
        removeProject: function(record) { ProjectHandler.removeProject(record) },
        updateContext: function(record) { ContextHandler.updateContext(record) },
        removeContext: function(record) { ContextHandler.removeContext(record) }
    })

    function updateTask(task) {
        Logger.info("ObjectUpdater: update task action requested...")
        addObjectToArray(task, operations.updateTask, TaskHandler.getTaskById)
    }

    function removeTask(task) {
        Logger.info("ObjectUpdater: remove task action requested...")
        // A repeat occurrence stands for its series: the stored task goes.
        var record = task.REPEATED ? TaskHandler.getTaskById(task.ID) : task
        if (!record)
            return
        tasksToRemove = tasksToRemove.concat([record.ID])
        addObjectToArray(record, operations.removeTask, null)
    }

    function completeRepeatedTask(task) {
        Logger.info("ObjectUpdater: complete repeated task action requested...")
        addObjectToArray(task, operations.completeRepeatedTask, TaskHandler.getTaskById)
    }

    function updateProject(project) {
        Logger.info("ObjectUpdater: update project action requested...")
        addObjectToArray(project, operations.updateProject, ProjectHandler.getProjectById)
    }

    function removeProject(project) {
        Logger.info("ObjectUpdater: remove project action requested...")
        addObjectToArray(project, operations.removeProject, null)
    }

    function updateContext(context) {
        Logger.info("ObjectUpdater: update context action requested...")
        addObjectToArray(context, operations.updateContext, ContextHandler.getContextById)
    }

    function removeContext(context) {
        Logger.info("ObjectUpdater: remove context action requested...")
        addObjectToArray(context, operations.removeContext, null)
    }

    function findObjectInArray(id) {
        for (var i = 0; i < objectsToSave.length; ++i) {
            if (objectsToSave[i].ID === id)
                return i
        }
        return -1
    }

    function sameValue(a, b) {
        if (a instanceof Date && b instanceof Date)
            return a.getTime() === b.getTime()
        if (a !== null && b !== null && typeof a === "object" && typeof b === "object")
            return JSON.stringify(a) === JSON.stringify(b)
        return a === b
    }

    // The later change laid over the pending one: a field the later record
    // changed against the stored object wins, every other field keeps what the
    // pending change holds. So two edits made from the stored copy both stay.
    function mergedRecord(pending, later, stored) {
        var merged = {}
        var key
        for (key in pending)
            merged[key] = pending[key]
        for (key in later) {
            if (!stored || !(key in stored) || !sameValue(later[key], stored[key]))
                merged[key] = later[key]
        }
        return merged
    }

    // storedFunction reads the object as stored; null for a removal, which
    // replaces whatever was pending.
    function addObjectToArray(object, updateFunction, storedFunction) {
        var index = findObjectInArray(object.ID)
        var objects = objectsToSave.slice()
        var functions = functionsToSave.slice()
        if (index < 0) {
            Logger.info("ObjectUpdater: adding action to common array of actions...")
            objects.push(object)
            functions.push(updateFunction)
        } else {
            Logger.info("ObjectUpdater: there is object with such ID already. Updating the object in array...")
            var pendingIsRemoval = functions[index] === operations.removeTask
                    || functions[index] === operations.removeProject
                    || functions[index] === operations.removeContext
            objects[index] = storedFunction && !pendingIsRemoval
                    ? mergedRecord(objects[index], object, storedFunction(object.ID))
                    : object
            functions[index] = updateFunction
        }
        objectsToSave = objects
        functionsToSave = functions
        if (!SyncManager.active) {
            Logger.info("ObjectUpdater: sync is not active, objects can be saved")
            commit()
        }
    }

    function scheduleReminders(task, types, dateKey, date) {
        for (var i = 0; i < types.length; ++i) {
            var request = { ID: task.ID, NAME: task.NAME }
            request[dateKey] = date
            NotificationManager.scheduleNotification(request, types[i])
        }
    }

    function commit() {
        // Taken out first, so that a change requested by a handler while the
        // queue is applied waits for the next commit instead of being lost.
        var objects = objectsToSave
        var functions = functionsToSave
        var removed = tasksToRemove
        objectsToSave = []
        functionsToSave = []
        tasksToRemove = []
        Logger.info("ObjectUpdater: committing object into DB. Count: " + objects.length)
        for (var i = 0; i < objects.length; ++i) {
            var record = objects[i]
            functions[i](record)
            // Told by the operation: a stored task without a repeat has no
            // PERIOD field at all.
            var isTask = functions[i] === operations.updateTask || functions[i] === operations.removeTask
                    || functions[i] === operations.completeRepeatedTask
            if (!isTask)
                continue
            if (record.STATE !== DEFAULT_OBJECT_STATE || removed.indexOf(record.ID) !== -1) {
                Logger.info("ObjectUpdater: updating notifications for task with ID '" + record.ID + "'")
                NotificationManager.removeAllNotificationsById(record.ID)
            }
            if (record.STATE === COMPLETED_OBJECT_STATE && record.PERIOD) {
                var stored = TaskHandler.getTaskById(record.ID)
                if (!stored)
                    continue
                scheduleReminders(record, RepeatedTaskHelper.getStartDateReminders(record.ID), "STARTDATE", stored.START)
                scheduleReminders(record, RepeatedTaskHelper.getDueDateReminders(record.ID), "DUEDATE", stored.DUE)
            }
        }
        Logger.info("ObjectUpdater: objects saved into DB")
    }
}
