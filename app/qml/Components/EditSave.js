// The checks and reminder steps that the edit panel and the new-object popups
// share. Every check answers the text of its refusal, or "" when it passes.

function trimmed(text) {
    return text === undefined || text === null ? "" : String(text).trim()
}

function hasDate(value) {
    return value instanceof Date && !isNaN(value.getTime())
}

function isEmptyValue(value) {
    return value === undefined || value === null || value === "" || (value instanceof Date && isNaN(value.getTime()))
}

function sameValue(a, b) {
    if (isEmptyValue(a) && isEmptyValue(b))
        return true
    if (a instanceof Date && b instanceof Date)
        return a.getTime() === b.getTime()
    return a === b
}

// The most of a name its editors take (their maximumLength).
var nameLength = 500

// A name as an editor is given it: a longer one is cut, so that the editor
// never lays out the whole of it.
function editableName(name) {
    var text = name === undefined || name === null ? "" : String(name)
    return text.length > nameLength ? text.substring(0, nameLength) : text
}

// The typed name goes into the change unless the editor still holds what it
// was given: a long stored name opened and saved unchanged stays whole.
function assignName(change, record, text) {
    var name = trimmed(text)
    if (name !== trimmed(editableName(record.NAME)))
        change.NAME = name
}

// Puts the value into the change unless the record shown holds it already,
// so that a save carries only the fields the user changed.
function assign(change, record, key, value) {
    if (!sameValue(record[key], value))
        change[key] = value
}

// Names are checked after trimming: a name of blanks is no name.
function nameError(kind, name) {
    if (trimmed(name) !== "")
        return ""
    if (kind === "task")
        return qsTr("Please input task name.")
    if (kind === "project")
        return qsTr("Please input project name.")
    if (kind === "folder")
        return qsTr("Please input folder name.")
    return qsTr("Please input context name.")
}

function dateOrderError(start, due) {
    if (hasDate(start) && hasDate(due) && start.getTime() > due.getTime())
        return qsTr("Due Date can't be earlier than Start Date. Please correct the dates.")
    return ""
}

// Whether parentId is the object itself or lies below it. The walk keeps the
// IDs it passed, so a cycle already in the data ends it.
function isOwnSubtree(objectId, parentId, read) {
    var visited = {}
    var current = parentId
    while (current && !visited[current]) {
        if (current === objectId)
            return true
        visited[current] = true
        var record = read(current)
        current = record ? record.PARENT : ""
    }
    return false
}

function parentError(kind, record, parentId) {
    if (!record || !record.ID || !parentId)
        return ""
    if (kind === "folder" && isOwnSubtree(record.ID, parentId, ProjectHandler.getProjectById))
        return qsTr("A folder can't be placed in itself or in one of its subfolders.")
    if (kind === "context" && isOwnSubtree(record.ID, parentId, ContextHandler.getContextById))
        return qsTr("A context can't be placed in itself or in one of its subcontexts.")
    return ""
}

function taskError(content) {
    return nameError("task", content.taskNameText) || dateOrderError(content.startDate, content.dueDate)
}

function projectError(content) {
    return nameError("project", content.projectName) || dateOrderError(content.startDate, content.dueDate)
}

function folderError(content) {
    return nameError("folder", content.folderName) || parentError("folder", content.editFolder, content.folderParent)
}

function contextError(content) {
    return nameError("context", content.contextName) || parentError("context", content.editContext, content.contextParent)
}

// Schedules one list of reminders of a stored task. A reminder whose moment
// has already passed would only pop up at once, so it is left out; a repeating
// task still keeps its type for the next occurrences. Answers false when the
// limit of scheduled reminders stopped the list.
function scheduleList(task, types, dateKey, limit) {
    var value = dateKey === "STARTDATE" ? task.START : task.DUE
    var now = Helper.now()
    for (var i = 0; i < types.length; ++i) {
        if (limit > 0 && NotificationManager.notificationCount() >= limit)
            return false
        if (hasDate(value) && WallClock.reminderTime(value, types[i]) >= now) {
            var request = { ID: task.ID, NAME: task.NAME }
            request[dateKey] = value
            NotificationManager.scheduleNotification(request, types[i])
        }
        if (task.PERIOD) {
            if (dateKey === "STARTDATE")
                RepeatedTaskHelper.setStartDateReminder(task.ID, types[i])
            else
                RepeatedTaskHelper.setDueDateReminder(task.ID, types[i])
        }
    }
    return true
}

// Both lists of a task; onLimit runs once for each list the limit stopped.
function scheduleReminders(task, startTypes, dueTypes, limit, onLimit) {
    if (!scheduleList(task, startTypes || [], "STARTDATE", limit))
        onLimit()
    if (!scheduleList(task, dueTypes || [], "DUEDATE", limit))
        onLimit()
}

function reminderTitle(type, dateType) {
    var start = dateType === "START"
    var target = start ? qsTr("start") : qsTr("deadline")
    switch (type) {
    case 0: return start ? qsTr("When task is active") : qsTr("When task is overdue")
    case 1: return qsTr("5 min before %1").arg(target)
    case 2: return qsTr("15 min before %1").arg(target)
    case 3: return qsTr("30 min before %1").arg(target)
    case 4: return qsTr("1 hour before %1").arg(target)
    case 5: return qsTr("2 hours before %1").arg(target)
    case 6: return qsTr("3 hours before %1").arg(target)
    case 7: return qsTr("1 day before %1").arg(target)
    default: return qsTr("2 days before %1").arg(target)
    }
}
