.pragma library

// What the screens read from a record by its keys, and the one way they copy
// one. The store hands every record over in one form, however it was made:
// FOLDER a bool, START and DUE dates (or undefined), STATE a number, texts
// never null. The states are compared with the published *_OBJECT_STATE names.

// "task", "folder", "project" or "context", told by the keys as the store
// tells them: PERIOD marks a task, FOLDER a project or folder, neither a context.
function kind(record) {
    if (!record)
        return "context"
    if ("PERIOD" in record)
        return "task"
    if ("FOLDER" in record)
        return record.FOLDER ? "folder" : "project"
    return "context"
}

function isFolder(record) {
    return kind(record) === "folder"
}

// The "No context" entry of the context lists: the one record with ENABLED
// false (no other record carries the key).
function isNoContext(record) {
    return !!record && "ENABLED" in record && !record.ENABLED
}

// The most of a name the screens lay out: more than any row shows. A longer
// one (older data, a synchronisation, another tool) is cut for the layout
// only, which would otherwise take seconds; the stored name stays whole.
var shownNameLength = 1000

function shownName(name) {
    var text = name === undefined || name === null ? "" : String(name)
    return text.length > shownNameLength ? text.substring(0, shownNameLength) + "\u2026" : text
}

// A copy that keeps every field with its type: a date stays a date (a copy
// through JSON would turn it into a text the store reads as no date).
function copy(record) {
    var result = {}
    if (!record)
        return result
    for (var key in record) {
        var value = record[key]
        result[key] = value instanceof Date ? new Date(value.getTime()) : value
    }
    return result
}

// The stored record with a change laid over it: every key of the change wins.
function overlaid(record, change) {
    var result = copy(record)
    for (var key in change) {
        var value = change[key]
        result[key] = value instanceof Date ? new Date(value.getTime()) : value
    }
    return result
}
