import QtQuick 2.15
import QtTest 1.15

// GIVEN the real main window on the inbox, WHEN the store cannot write (the
// disk full, the file moved away while open, a lock another program holds),
// THEN every write the user asks for keeps their input, says why in their
// words, leaves the store as it was and reschedules nothing; and once the
// cause is gone, the same action succeeds.
ZrTestCase {
    id: testCase

    name: "WriteFailures"

    property var window: null
    property string cause: ""

    function causes() {
        return [
            { tag: "disk full", cause: "disk full", words: "The disk is full" },
            { tag: "file moved away", cause: "file moved away", words: "was removed or replaced" },
            { tag: "lock held", cause: "lock held", words: "in use by another program" }
        ]
    }

    function init() {
        SyncManager.active = false
        NotificationManager.reset()
        NotificationManager.scheduled = []
        TestClock.set(new Date(2026, 2, 18, 10, 30))
        Settings.showWelcomeScreen = false
        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = createTemporaryObject(component, testCase)
        verify(window)
        window.sidePanelItem.currentIndex = 0
    }

    function cleanup() {
        if (cause !== "")
            verify(StoreTrouble.end(cause))
        cause = ""
        SyncManager.active = false
        for (var i = 0; i < created.length; ++i) {
            var task = TaskHandler.getTaskById(created[i])
            if (task && task.ID && (task.STATE & DELETED_OBJECT_STATE) === 0)
                TaskHandler.removeTask(task)
        }
        created = []
        window = null
        TestClock.reset()
        checkWarnings()
    }

    function begin(data) {
        verify(StoreTrouble.begin(data.cause))
        cause = data.cause
        // A file gone from its path is said at once, with the offer to save
        // the records elsewhere; here the user declines, and the file comes back.
        if (data.cause === "file moved away") {
            tryVerify(function() { return topPopup() && topPopup().titleText === "Data File Removed" })
            var offer = topPopup()
            offer.reject()
            tryVerify(function() { return topPopup() !== offer })
        }
    }

    function end() {
        verify(StoreTrouble.end(cause))
        cause = ""
    }

    function inbox() {
        return window.pageArea.item
    }

    // The row wrapper of the object in the page's list (the inbox's unless given).
    function rowOf(id, page) {
        var found = null
        tryVerify(function() {
            var view = (page || inbox()).listView.listView
            for (var i = 0; i < view.count; ++i) {
                var item = view.itemAtIndex(i)
                if (item && item.contentItem && item.contentItem.rowObject.ID === id) {
                    found = item
                    return true
                }
            }
            return false
        })
        return found
    }

    function topPopup() {
        return window.popups.getCurrentPopup()
    }

    // The write's refusal on top, with its title and the cause in the user's words.
    function verifyWriteMessage(words) {
        tryVerify(function() { return topPopup() && topPopup().objectName === "MessagePopup" })
        compare(topPopup().titleText, "Save Error")
        verify(topPopup().messageText.indexOf(words) !== -1, topPopup().messageText)
    }

    function dismissMessage() {
        var message = topPopup()
        compare(message.objectName, "MessagePopup")
        message.accept()
        tryVerify(function() { return topPopup() !== message })
    }

    function reminderCalls() {
        return NotificationManager.callsOf("scheduleNotification").length
                + NotificationManager.callsOf("removeAllNotificationsById").length
    }

    function test_editPanelSave_data() { return causes() }

    function test_editPanelSave(data) {
        var due = new Date(Date.UTC(2026, 2, 20, 9, 0))
        var id = addTask({ NAME: "Buy seeds", PARENT: PredefinedDataHelper.zelvoBoxId, DUE: due })
        NotificationManager.scheduleNotification({ ID: id, NAME: "Buy seeds", DUEDATE: due }, 4)
        NotificationManager.reset()
        inbox().showEditPanel("task", TaskHandler.getTaskById(id))
        var content = inbox().editItem.editContent
        content.taskNameText = "Buy seeds and bulbs"

        begin(data)
        window.contentArea.requestSave()

        verifyWriteMessage(data.words)
        verify(inbox().isEditActive, "the panel stays open")
        compare(inbox().editItem.editContent.taskNameText, "Buy seeds and bulbs", "with what was typed")
        compare(TaskHandler.getTaskById(id).NAME, "Buy seeds")
        compare(reminderCalls(), 0, "no reminder removed or scheduled")
        compare(NotificationManager.scheduled, [id + "/due/4"])

        end()
        dismissMessage()
        window.contentArea.requestSave()
        verify(!inbox().isEditActive)
        compare(TaskHandler.getTaskById(id).NAME, "Buy seeds and bulbs")
        compare(NotificationManager.scheduled, [id + "/due/4"], "the reminder follows the stored task")
        compare(window.popups.visiblePopupCount, 0)
    }

    function test_rowCompletion_data() { return causes() }

    function test_rowCompletion(data) {
        var id = addTask({ NAME: "Buy seeds", PARENT: PredefinedDataHelper.zelvoBoxId })
        begin(data)
        // What the row's completion box and its menu item ask for.
        rowOf(id).contentItem.controller.completeSoon()

        verifyWriteMessage(data.words)
        compare(TaskHandler.getTaskById(id).STATE, DEFAULT_OBJECT_STATE)
        tryVerify(function() { return !rowOf(id).contentItem.completionPreview }, 5000, "the tick goes again")
        verify(!rowOf(id).contentItem.completed)

        end()
        dismissMessage()
        rowOf(id).contentItem.controller.completeSoon()
        tryVerify(function() { return TaskHandler.getTaskById(id).STATE === COMPLETED_OBJECT_STATE })
        compare(window.popups.visiblePopupCount, 0)
    }

    function test_rowDeletion_data() { return causes() }

    function test_rowDeletion(data) {
        var id = addTask({ NAME: "Buy seeds", PARENT: PredefinedDataHelper.zelvoBoxId })

        begin(data)
        rowOf(id).deleteItem()
        var question = topPopup()
        compare(question.titleText, "Delete Task")
        question.accept()

        verifyWriteMessage(data.words)
        compare(TaskHandler.getTaskById(id).STATE, DEFAULT_OBJECT_STATE)
        verify(rowOf(id))

        end()
        dismissMessage()
        rowOf(id).deleteItem()
        topPopup().accept()
        tryVerify(function() { return (TaskHandler.getTaskById(id).STATE & DELETED_OBJECT_STATE) !== 0 })
        compare(window.popups.visiblePopupCount, 0)
    }

    function test_newTaskPopup_data() { return causes() }

    function test_newTaskPopup(data) {
        var before = TaskHandler.getProjectTaskCount(PredefinedDataHelper.zelvoBoxId)
        window.contentArea.addAction()
        var popup = topPopup()
        compare(popup.objectName, "NewTaskPopup")
        popup.editItem.taskNameText = "Collect the eggs"

        begin(data)
        window.contentArea.requestSave()

        verifyWriteMessage(data.words)
        verify(window.popups.openPopups.indexOf(popup) !== -1, "the popup stays")
        compare(popup.editItem.taskNameText, "Collect the eggs", "with what was typed")
        compare(TaskHandler.getProjectTaskCount(PredefinedDataHelper.zelvoBoxId), before)
        compare(NotificationManager.callsOf("scheduleNotification").length, 0)

        end()
        dismissMessage()
        compare(topPopup(), popup)
        window.contentArea.requestSave()
        compare(window.popups.visiblePopupCount, 0)
        compare(TaskHandler.getProjectTaskCount(PredefinedDataHelper.zelvoBoxId), before + 1)
        created.push(TaskHandler.lastCreatedTaskId())
    }

    // The row's own editors: a name or memo the store did not take stays in
    // its editor, and the next Return stores it.
    function test_rowEditors_data() {
        return [
            { tag: "task name, disk full", cause: "disk full", words: "The disk is full", editor: "name" },
            { tag: "task memo, lock held", cause: "lock held", words: "in use by another program", editor: "memo" },
            { tag: "folder memo, file moved away", cause: "file moved away", words: "was removed or replaced", editor: "folder memo" }
        ]
    }

    function test_rowEditors(data) {
        var id = Fixture.folderId
        var page = inbox()
        if (data.editor === "folder memo") {
            window.sidePanelItem.currentIndex = 2
            tryVerify(function() { return window.pageArea.item !== page })
            page = window.pageArea.item
        } else {
            id = addTask({ NAME: "Buy seeds", PARENT: PredefinedDataHelper.zelvoBoxId })
        }
        var row = rowOf(id, page).contentItem
        var typed = data.editor === "name" ? "Buy seeds and bulbs" : "Ask at the market"
        if (data.editor === "name") {
            row.openNameEditor()
            row.nameEditor.text = typed
        } else {
            row.openMemoEditor()
            row.memoEditor.text = typed
        }
        var stored = function() {
            var record = data.editor === "folder memo" ? ProjectHandler.getProjectById(id) : TaskHandler.getTaskById(id)
            return data.editor === "name" ? record.NAME : record.MEMO
        }
        var before = stored()

        begin(data)
        if (data.editor === "name")
            row.saveName()
        else
            row.saveMemo()

        verifyWriteMessage(data.words)
        compare(stored(), before)
        row = rowOf(id, page).contentItem
        if (data.editor === "name") {
            verify(row.nameEditorOpen, "the editor stays open")
            compare(row.nameEditor.text, typed, "with what was typed")
        } else {
            verify(row.memoEditorOpen, "the editor stays open")
            compare(row.memoEditor.text, typed, "with what was typed")
        }

        end()
        dismissMessage()
        row = rowOf(id, page).contentItem
        if (data.editor === "name")
            row.saveName()
        else
            row.saveMemo()
        tryVerify(function() { return stored() === typed })
        row = rowOf(id, page).contentItem
        verify(!row.nameEditorOpen && !row.memoEditorOpen)
        compare(window.popups.visiblePopupCount, 0)
    }

    // Changes made during a synchronisation wait; when their commit after it
    // fails the user is told, and they are kept for the next commit.
    function test_commitAfterSyncFails_data() { return causes() }

    function test_commitAfterSyncFails(data) {
        var id = addTask({ NAME: "Buy seeds", PARENT: PredefinedDataHelper.zelvoBoxId })
        var other = addTask({ NAME: "Feed the cat", PARENT: PredefinedDataHelper.zelvoBoxId })
        SyncManager.active = true
        verify(window.updater.updateTask({ ID: id, NAME: "Buy seeds today" }), "queued")

        begin(data)
        SyncManager.active = false

        verifyWriteMessage(data.words)
        verify(topPopup().messageText.indexOf("during the synchronisation") !== -1, topPopup().messageText)
        compare(TaskHandler.getTaskById(id).NAME, "Buy seeds")
        compare(window.updater.objectsToSave.length, 1, "kept")

        end()
        dismissMessage()
        verify(window.updater.updateTask({ ID: other, MEMO: "Twice a day" }))
        compare(TaskHandler.getTaskById(id).NAME, "Buy seeds today")
        compare(TaskHandler.getTaskById(other).MEMO, "Twice a day")
        compare(window.updater.objectsToSave.length, 0)
        compare(window.popups.visiblePopupCount, 0)
    }
}
