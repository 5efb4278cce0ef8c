import QtQuick 2.15
import QtTest 1.15
import "qrc:/"

ZrTestCase {
    id: testCase

    property var applied: []

    function copy(record) {
        var result = {}
        for (var key in record)
            result[key] = record[key]
        return result
    }

    function newTask(name, extra) {
        var task = { NAME: name, PARENT: Fixture.projectId }
        for (var key in extra)
            task[key] = extra[key]
        verify(TaskHandler.createTask(task))
        return TaskHandler.getTaskById(TaskHandler.lastCreatedTaskId())
    }

    function isRemoved(id) {
        var stored = TaskHandler.getTaskById(id)
        return !stored || (stored.STATE & DELETED_OBJECT_STATE) !== 0
    }

    function logTask(task) { applied = applied.concat(["task " + task.NAME]) }
    function logProject(project) { applied = applied.concat(["project " + project.NAME]) }
    function logContext(context) { applied = applied.concat(["context " + context.NAME]) }

    function init() {
        SyncManager.active = false
        NotificationManager.reset()
        applied = []
        TaskHandler.taskUpdated.connect(logTask)
        ProjectHandler.projectUpdated.connect(logProject)
        ContextHandler.contextUpdated.connect(logContext)
    }

    function cleanup() {
        TaskHandler.taskUpdated.disconnect(logTask)
        ProjectHandler.projectUpdated.disconnect(logProject)
        ContextHandler.contextUpdated.disconnect(logContext)
        SyncManager.active = false
        checkWarnings()
    }

    function test_appliedAtOnceWithoutSync() {
        var updater = createTemporaryObject(updaterComponent, testCase)
        var task = newTask("Water the beds")
        updater.updateTask({ ID: task.ID, NAME: "Water the beds at dawn" })
        compare(updater.objectsToSave.length, 0)
        compare(TaskHandler.getTaskById(task.ID).NAME, "Water the beds at dawn")
    }

    // Each edit carries the fields it changed, as two rows or an editor and a row do.
    function test_twoEditsDuringSyncBothSurvive() {
        var updater = createTemporaryObject(updaterComponent, testCase)
        var task = newTask("Prune roses")
        SyncManager.active = true
        updater.updateTask({ ID: task.ID, NAME: "Prune the roses" })
        updater.updateTask({ ID: task.ID, MEMO: "Before the frost" })
        compare(updater.objectsToSave.length, 1)
        compare(TaskHandler.getTaskById(task.ID).NAME, "Prune roses", "nothing written while the sync runs")
        compare(applied, [])

        SyncManager.active = false
        updater.commit()
        var stored = TaskHandler.getTaskById(task.ID)
        compare(stored.NAME, "Prune the roses")
        compare(stored.MEMO, "Before the frost")
        compare(applied, ["task Prune the roses"], "one write for the object")
        compare(updater.objectsToSave.length, 0)
    }

    // During a sync the requests wait; the last value asked for each field is
    // the one stored, also when it equals what is stored already, and a field
    // no request touched keeps what the store holds.
    function test_lastRequestWins_data() {
        return [
            { tag: "renamed and renamed back", requests: [{ NAME: "Beta" }, { NAME: "Alpha" }],
              expected: { NAME: "Alpha", MEMO: "", STATE: 0 } },
            { tag: "completed and reopened", requests: [{ STATE: 2 }, { STATE: 0 }],
              expected: { NAME: "Alpha", STATE: 0 } },
            { tag: "a later edit of the same field", requests: [{ NAME: "Beta", MEMO: "Row three" }, { NAME: "Gamma" }],
              expected: { NAME: "Gamma", MEMO: "Row three" } },
            { tag: "two fields by two requests", requests: [{ MEMO: "Before the frost" }, { NAME: "Beta" }],
              expected: { NAME: "Beta", MEMO: "Before the frost" } },
            { tag: "a memo set and emptied", requests: [{ MEMO: "x" }, { MEMO: "" }],
              expected: { MEMO: "" } },
            { tag: "a date set and taken away",
              requests: [{ DUE: new Date(Date.UTC(2026, 4, 2, 9, 0)) }, { DUE: undefined }],
              expected: { DUE: undefined } }
        ]
    }

    function test_lastRequestWins(data) {
        var updater = createTemporaryObject(updaterComponent, testCase)
        var task = newTask("Alpha")
        SyncManager.active = true
        for (var i = 0; i < data.requests.length; ++i) {
            var request = copy(data.requests[i])
            request.ID = task.ID
            updater.updateTask(request)
        }
        compare(updater.objectsToSave.length, 1)
        compare(TaskHandler.getTaskById(task.ID).NAME, "Alpha", "nothing written while the sync runs")
        SyncManager.active = false
        updater.commit()
        var stored = TaskHandler.getTaskById(task.ID)
        for (var key in data.expected)
            compare(stored[key], data.expected[key], key)
        compare(stored.PARENT, Fixture.projectId, "untouched fields come from the store")
    }

    // A change the synchronisation brought to a field no request touched stays.
    function test_fieldChangedBySyncKept() {
        var updater = createTemporaryObject(updaterComponent, testCase)
        var task = newTask("Sow carrots")
        SyncManager.active = true
        updater.updateTask({ ID: task.ID, NAME: "Sow carrots in April" })
        verify(StoreRewriter.execute("UPDATE task SET memo = 'from the server', synced = 1 WHERE id = ?", [task.ID]))
        StoreRewriter.reload()
        SyncManager.active = false
        updater.commit()
        var stored = TaskHandler.getTaskById(task.ID)
        compare(stored.NAME, "Sow carrots in April")
        compare(stored.MEMO, "from the server")
    }

    function test_removalBehindEditWins() {
        var updater = createTemporaryObject(updaterComponent, testCase)
        var task = newTask("Fix the fence")
        SyncManager.active = true
        updater.updateTask({ ID: task.ID, NAME: "Fix the fence gate" })
        updater.removeTask(copy(task))
        compare(updater.objectsToSave.length, 1)
        verify(!isRemoved(task.ID))
        SyncManager.active = false
        updater.commit()
        verify(isRemoved(task.ID))
        compare(NotificationManager.callsOf("removeAllNotificationsById").length, 1)
        compare(NotificationManager.callsOf("removeAllNotificationsById")[0].args[0], task.ID)
    }

    function test_orderOfObjectsKept() {
        var updater = createTemporaryObject(updaterComponent, testCase)
        var first = newTask("Rake leaves")
        var second = newTask("Order compost")
        var project = ProjectHandler.getProjectById(Fixture.projectId)
        var context = ContextHandler.getContextById(Fixture.contextId)
        SyncManager.active = true
        updater.updateTask({ ID: first.ID, NAME: "Rake the leaves" })
        updater.updateProject({ ID: project.ID, MEMO: "Spring" })
        updater.updateContext({ ID: context.ID, MEMO: "Saturday" })
        updater.updateTask({ ID: second.ID, NAME: "Order more compost" })
        // A later change of the first object keeps its first place.
        updater.updateTask({ ID: first.ID, MEMO: "Front lawn" })
        compare(updater.objectsToSave.map(function(record) { return record.ID }),
                [first.ID, project.ID, context.ID, second.ID])
        compare(applied, [])

        SyncManager.active = false
        updater.commit()
        compare(applied, ["task Rake the leaves", "project Garden plan", "context Errands", "task Order more compost"])
        compare(TaskHandler.getTaskById(first.ID).MEMO, "Front lawn")
        compare(ProjectHandler.getProjectById(project.ID).MEMO, "Spring")
        compare(ContextHandler.getContextById(context.ID).MEMO, "Saturday")
    }

    function test_completedTaskLosesReminders() {
        var updater = createTemporaryObject(updaterComponent, testCase)
        var task = newTask("Call the plumber")
        updater.updateTask({ ID: task.ID, STATE: COMPLETED_OBJECT_STATE })
        compare(NotificationManager.callsOf("removeAllNotificationsById").length, 1)
        compare(NotificationManager.callsOf("scheduleNotification").length, 0)

        NotificationManager.reset()
        var other = newTask("Paint the shed")
        updater.updateTask({ ID: other.ID, NAME: "Paint the shed green" })
        compare(NotificationManager.calls.length, 0, "an open task keeps its reminders")
    }

    function test_emptyCommitDoesNothing() {
        var updater = createTemporaryObject(updaterComponent, testCase)
        updater.commit()
        compare(applied, [])
        compare(NotificationManager.calls.length, 0)
    }

    // Quitting during a synchronisation (File > Quit, a logout, "kill"): what
    // waits is stored on the way out, not lost with the process.
    function test_waitingChangesStoredAtQuit() {
        var updater = createTemporaryObject(updaterComponent, testCase)
        var task = newTask("Lock the gate")
        SyncManager.active = true
        verify(updater.updateTask({ ID: task.ID, MEMO: "Both bolts" }))
        compare(TaskHandler.getTaskById(task.ID).MEMO, "")
        Qt.application.aboutToQuit()
        compare(TaskHandler.getTaskById(task.ID).MEMO, "Both bolts")
        compare(updater.objectsToSave.length, 0)
    }

    Component {
        id: updaterComponent

        ObjectUpdater {}
    }
}
