.pragma library

// The decisions of the list rows that depend on data only, kept apart from the
// documents so that they can be checked case by case.

// Whether a row dragged onto a row of kind targetKind must not land there.
// dragged and target: { completed, available } (available: a daily-plan row
// under way); a missing flag counts as false.
function dropRefused(targetKind, dragged, target) {
    var draggedCompleted = !!dragged.completed
    var targetCompleted = !!target.completed
    switch (targetKind) {
    case "task":
        return draggedCompleted !== targetCompleted || (!!target.available && !dragged.available)
    case "project":
        return draggedCompleted !== targetCompleted
    default:
        return draggedCompleted
    }
}

function daysInMonth(year, month) {
    return new Date(Date.UTC(year, month + 1, 0)).getUTCDate()
}

// The wall-clock value (UTC fields) of a local calendar day and a time of day.
// A day past the month's end becomes the month's last day.
function wallClock(year, month, day, hours, minutes) {
    return new Date(Date.UTC(year, month, Math.min(day, daysInMonth(year, month)), hours, minutes))
}

function isDate(value) {
    return value instanceof Date && !isNaN(value.getTime())
}

// The dates of a task moved to the local day newDate, as { due, start }.
// The due date keeps its time of day (without one, defaultTime [hours,
// minutes]). The start follows when it is not earlier than the new due date or
// the task repeats; a monthly task moved to the same day of another month
// keeps the start's own day of month. start is undefined when it stays.
function redatedDates(task, newDate, defaultTime) {
    var oldDue = isDate(task.DUE) ? task.DUE : null
    var year = newDate.getFullYear()
    var month = newDate.getMonth()
    var due = wallClock(year, month, newDate.getDate(),
                        oldDue ? oldDue.getUTCHours() : defaultTime[0],
                        oldDue ? oldDue.getUTCMinutes() : defaultTime[1])
    var result = { due: due, start: undefined }
    var start = isDate(task.START) ? task.START : null
    var repeats = !!task.PERIOD
    if (!start || (start.getTime() < due.getTime() && !repeats))
        return result
    var keepDay = repeats && String(task.PERIOD).charAt(0) === "m" && oldDue !== null
            && newDate.getDate() === oldDue.getUTCDate()
    result.start = wallClock(year, month, keepDay ? start.getUTCDate() : newDate.getDate(),
                             start.getUTCHours(), start.getUTCMinutes())
    return result
}

// Whether candidateId is objectId itself or lies below it. parentOf(id) gives
// the parent's ID ("" or undefined at the top); a cycle ends the walk.
function isSelfOrDescendant(objectId, candidateId, parentOf) {
    if (!objectId)
        return false
    var visited = {}
    var id = candidateId
    while (id && !visited[id]) {
        if (id === objectId)
            return true
        visited[id] = true
        id = parentOf(id)
    }
    return false
}

// How many ancestors the record has; a cycle ends the count.
function depth(record, parentOf) {
    var visited = {}
    var count = 0
    var id = parentOf(record.ID)
    while (id && !visited[id]) {
        visited[id] = true
        ++count
        id = parentOf(id)
    }
    return count
}

// The records in the order their removal should run: ancestors before
// the objects below them, otherwise as given.
function removalOrder(records, parentOf) {
    var keyed = records.map(function(record, index) {
        return { record: record, index: index, depth: depth(record, parentOf) }
    })
    keyed.sort(function(a, b) { return a.depth !== b.depth ? a.depth - b.depth : a.index - b.index })
    return keyed.map(function(entry) { return entry.record })
}
