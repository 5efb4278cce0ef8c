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
        var edited = copy(task)
        edited.NAME = "Water the beds at dawn"
        updater.updateTask(edited)
        compare(updater.objectsToSave.length, 0)
        compare(TaskHandler.getTaskById(task.ID).NAME, "Water the beds at dawn")
    }

    // Both edits start from the stored copy, as two rows or an editor and a row do.
    function test_twoEditsDuringSyncBothSurvive() {
        var updater = createTemporaryObject(updaterComponent, testCase)
        var task = newTask("Prune roses")
        SyncManager.active = true
        var renamed = copy(task)
        renamed.NAME = "Prune the roses"
        var noted = copy(task)
        noted.MEMO = "Before the frost"
        updater.updateTask(renamed)
        updater.updateTask(noted)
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

    // The second edit was made on the queued copy: its own value wins, the
    // first edit's other fields stay.
    function test_laterEditOfSameFieldWins() {
        var updater = createTemporaryObject(updaterComponent, testCase)
        var task = newTask("Sow carrots")
        SyncManager.active = true
        var first = copy(task)
        first.NAME = "Sow carrots early"
        first.MEMO = "Row three"
        updater.updateTask(first)
        var second = copy(task)
        second.NAME = "Sow carrots in April"
        updater.updateTask(second)
        SyncManager.active = false
        updater.commit()
        var stored = TaskHandler.getTaskById(task.ID)
        compare(stored.NAME, "Sow carrots in April")
        compare(stored.MEMO, "Row three")
    }

    function test_removalBehindEditWins() {
        var updater = createTemporaryObject(updaterComponent, testCase)
        var task = newTask("Fix the fence")
        SyncManager.active = true
        var edited = copy(task)
        edited.NAME = "Fix the fence gate"
        updater.updateTask(edited)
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
        var edit = copy(first)
        edit.NAME = "Rake the leaves"
        updater.updateTask(edit)
        var projectEdit = copy(project)
        projectEdit.MEMO = "Spring"
        updater.updateProject(projectEdit)
        var contextEdit = copy(context)
        contextEdit.MEMO = "Saturday"
        updater.updateContext(contextEdit)
        var secondEdit = copy(second)
        secondEdit.NAME = "Order more compost"
        updater.updateTask(secondEdit)
        // A later change of the first object keeps its first place.
        var again = copy(first)
        again.MEMO = "Front lawn"
        updater.updateTask(again)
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
        var done = copy(task)
        done.STATE = COMPLETED_OBJECT_STATE
        updater.updateTask(done)
        compare(NotificationManager.callsOf("removeAllNotificationsById").length, 1)
        compare(NotificationManager.callsOf("scheduleNotification").length, 0)

        NotificationManager.reset()
        var other = newTask("Paint the shed")
        var renamed = copy(other)
        renamed.NAME = "Paint the shed green"
        updater.updateTask(renamed)
        compare(NotificationManager.calls.length, 0, "an open task keeps its reminders")
    }

    function test_emptyCommitDoesNothing() {
        var updater = createTemporaryObject(updaterComponent, testCase)
        updater.commit()
        compare(applied, [])
        compare(NotificationManager.calls.length, 0)
    }

    Component {
        id: updaterComponent

        ObjectUpdater {}
    }
}
