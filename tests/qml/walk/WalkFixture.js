.pragma library

// The second day of the walk: what an earlier run and a synchronisation left
// in the file, written with SQL before the window opens. Values are bound in
// order; "@inbox" and "@oneStep" stand for the predefined projects' IDs and
// dates are given as the day's hour (the store keeps wall-clock times as
// UTC seconds). Every object is synced, as after a synchronisation.

// A folder and a project at the top of the tree have no parent (NULL).
var topFolderColumns = "INSERT INTO project (id, name, folder, state, timestamp, synced, local) VALUES (?, ?, 1, 0, 1767225600, 1, 0)"
var topProjectColumns = "INSERT INTO project (id, name, folder, state, timestamp, synced, local) VALUES (?, ?, 0, 0, 1767225600, 1, 0)"
var projectColumns = "INSERT INTO project (id, name, parent, folder, state, timestamp, synced, local) VALUES (?, ?, ?, 0, 0, 1767225600, 1, 0)"
var contextColumns = "INSERT INTO context (id, name, state, timestamp, synced, local) VALUES (?, ?, 0, 1767225600, 1, 0)"
var taskColumns = "INSERT INTO task (id, name, parent, context, memo, state, period, start, due, timestamp, synced, local) "
        + "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '1767225600', 1, 0)"

// [id, name, parent, context, memo, state, period, start hour, due hour]; an
// hour is on the walk's day, "-3:7" three days before at 7.
var tasks = [
    ["walk-in-1", "Call the plumber", "@inbox", "", "", 0, "", null, null],
    ["walk-in-2", "Return the library books", "@inbox", "walk-ctx-shop", "", 0, "", null, null],
    ["walk-in-3", "Idea: a bird feeder", "@inbox", "", "Wood from the shed", 0, "", null, null],
    ["walk-in-4", "Check the tyre pressure", "@inbox", "", "", 0, "", null, null],
    ["walk-in-5", "Renew the parking permit", "@inbox", "walk-ctx-phone", "", 2, "", null, null],
    ["walk-gd-1", "Prune the apple tree", "walk-garden", "", "", 0, "", null, null],
    ["walk-gd-2", "Buy compost", "walk-garden", "walk-ctx-shop", "", 0, "", null, "0:18"],
    ["walk-gd-3", "Fix the fence", "walk-garden", "", "", 2, "", null, null],
    ["walk-gd-4", "Sow the tomatoes", "walk-garden", "", "", 0, "", "0:9", "0:11"],
    ["walk-kt-1", "Descale the kettle", "walk-kitchen", "", "", 0, "", null, null],
    ["walk-kt-2", "Order a new tap", "walk-kitchen", "walk-ctx-phone", "", 0, "", null, "0:16"],
    ["walk-os-1", "Water the plants", "@oneStep", "", "", 0, "d;1", "-3:7", "-3:8"],
    ["walk-os-2", "Post the parcel", "@oneStep", "walk-ctx-shop", "", 0, "", null, "0:12"],
    ["walk-os-3", "Book the dentist", "@oneStep", "walk-ctx-phone", "", 0, "", null, "0:14"],
    ["walk-os-4", "Pay the electricity bill", "@oneStep", "", "", 2, "", null, "0:10"]
]

// The statements with their values, for the predefined projects' IDs and the
// walk's day (a Date whose local date is the day).
function statements(inboxId, oneStepId, day) {
    var place = function(value) {
        return value === "@inbox" ? inboxId : value === "@oneStep" ? oneStepId : value
    }
    var seconds = function(value) {
        if (value === null)
            return ""
        var parts = value.split(":")
        var date = Date.UTC(day.getFullYear(), day.getMonth(), day.getDate() + Number(parts[0]), Number(parts[1]), 0)
        return date / 1000
    }
    var list = [
        { sql: topFolderColumns, values: ["walk-home", "Home jobs"] },
        { sql: projectColumns, values: ["walk-garden", "Garden", "walk-home"] },
        { sql: topProjectColumns, values: ["walk-kitchen", "Kitchen"] },
        { sql: topProjectColumns, values: ["walk-trip", "Summer trip"] },
        { sql: contextColumns, values: ["walk-ctx-phone", "Phone"] },
        { sql: contextColumns, values: ["walk-ctx-shop", "Shop"] }
    ]
    for (var i = 0; i < tasks.length; ++i) {
        var t = tasks[i]
        list.push({ sql: taskColumns, values: [t[0], t[1], place(t[2]), t[3], t[4], t[5], t[6], seconds(t[7]),
                                                seconds(t[8])] })
    }
    return list
}
