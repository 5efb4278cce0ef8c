import QtQuick 2.15
import "Components/Records.js" as Records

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

    // An update carries the object's ID and the fields the caller changed:
    // the rest is read from the store when the queue is applied, so a field
    // nobody touched never overwrites a change still waiting here.
    function updateTask(change) {
        Logger.info("ObjectUpdater: update task action requested...")
        addObjectToArray(change, operations.updateTask)
    }

    function removeTask(task) {
        Logger.info("ObjectUpdater: remove task action requested...")
        // A repeat occurrence stands for its series: the stored task goes.
        var record = task.REPEATED ? TaskHandler.getTaskById(task.ID) : task
        if (!record)
            return
        tasksToRemove = tasksToRemove.concat([record.ID])
        addObjectToArray(record, operations.removeTask)
    }

    function completeRepeatedTask(task) {
        Logger.info("ObjectUpdater: complete repeated task action requested...")
        addObjectToArray(task, operations.completeRepeatedTask)
    }

    function updateProject(change) {
        Logger.info("ObjectUpdater: update project action requested...")
        addObjectToArray(change, operations.updateProject)
    }

    function removeProject(project) {
        Logger.info("ObjectUpdater: remove project action requested...")
        addObjectToArray(project, operations.removeProject)
    }

    function updateContext(change) {
        Logger.info("ObjectUpdater: update context action requested...")
        addObjectToArray(change, operations.updateContext)
    }

    function removeContext(context) {
        Logger.info("ObjectUpdater: remove context action requested...")
        addObjectToArray(context, operations.removeContext)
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
    // replaces what was pending.
    function addObjectToArray(object, updateFunction) {
        var index = findObjectInArray(object.ID)
        var objects = objectsToSave.slice()
        var functions = functionsToSave.slice()
        if (index < 0) {
            Logger.info("ObjectUpdater: adding action to common array of actions...")
            objects.push(Records.copy(object))
            functions.push(updateFunction)
        } else {
            Logger.info("ObjectUpdater: there is object with such ID already. Updating the object in array...")
            objects[index] = functions[index] === updateFunction && storedObject(updateFunction, object.ID) !== null
                    ? Records.overlaid(objects[index], object)
                    : Records.copy(object)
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
            var stored = storedObject(functions[i], objects[i].ID)
            var record = stored ? Records.overlaid(stored, objects[i]) : objects[i]
            functions[i](record)
            // Told by the operation: an update may carry only the changed fields.
            var isTask = functions[i] === operations.updateTask || functions[i] === operations.removeTask
                    || functions[i] === operations.completeRepeatedTask
            if (!isTask)
                continue
            if (record.STATE !== DEFAULT_OBJECT_STATE || removed.indexOf(record.ID) !== -1) {
                Logger.info("ObjectUpdater: updating notifications for task with ID '" + record.ID + "'")
                NotificationManager.removeAllNotificationsById(record.ID)
            }
            if (record.STATE === COMPLETED_OBJECT_STATE && record.PERIOD) {
                var next = TaskHandler.getTaskById(record.ID)
                if (!next)
                    continue
                scheduleReminders(record, RepeatedTaskHelper.getStartDateReminders(record.ID), "STARTDATE", next.START)
                scheduleReminders(record, RepeatedTaskHelper.getDueDateReminders(record.ID), "DUEDATE", next.DUE)
            }
        }
        Logger.info("ObjectUpdater: objects saved into DB")
    }
}
