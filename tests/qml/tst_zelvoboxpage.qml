import QtQuick 2.15
import com.brenik.managers 1.0
import QtTest 1.15
import "qrc:/"
import "qrc:/Pages"

// The inbox page: its list of the box's tasks and its placeholder, adding,
// pasting, completing, the refresh rules around a synchronisation, the
// sections, its events and the way back to the section the user came from.
// On the second day the box's tasks of test_rowsShowWhatIsStored are read
// from the file.
PageTestCase {
    id: testCase

    name: "ZelvoBoxPage"

    // Lit at first: the page puts out what it has no history for.
    toolBar.backButtonEnabled: true
    toolBar.forwardButtonEnabled: true
    popupHelper.host: contentItem

    function init() {
        AnalyticsManager.reset()
        popupHelper.reset()
        sidePanel.opened = []
        SyncManager.active = false
    }

    function cleanup() {
        SyncManager.active = false
        for (var i = 0; i < created.length; ++i) {
            var task = TaskHandler.getTaskById(created[i])
            if (task && task.ID)
                TaskHandler.removeTask(task)
        }
        created = []
        Clipboard.setObject({})
        checkWarnings()
    }

    function events() {
        return AnalyticsManager.callsOf("sendEvent").map(function(call) { return call.args })
    }

    function firstRow(page) {
        tryVerify(function() { return page.listView.listView.itemAtIndex(0) !== null })
        return page.listView.listView.itemAtIndex(0)
    }

    function makePage() {
        var page = createTemporaryObject(pageComponent, testCase)
        verify(page)
        return page
    }

    function placeholderLoader(page) {
        return findChild(page.listView, "noTasksCustomContentLoader")
    }

    function test_emptyBoxShowsItsPlaceholder() {
        var page = makePage()
        compare(page.itemCount, 0)
        tryCompare(placeholderLoader(page), "active", true)
        var placeholder = placeholderLoader(page).item
        compare(placeholder.articleId, "zelvobox")
        compare(placeholder.extraText, "Press + to add a task into Zelvo Box")
        compare(page.sectionHeader, "Zelvo Box")
        compare(page.getCurrentTasks(), [])
        compare(events(), [["ZB_START", "OPEN_SCREEN"]])
        verify(!toolBar.backButtonEnabled)
        verify(!toolBar.forwardButtonEnabled)
    }

    function test_refresh_data() {
        return [
            { tag: "a task added to the box", parent: "box", sync: false, rows: 1 },
            { tag: "a task added elsewhere", parent: "project", sync: false, rows: 0 },
            { tag: "during a synchronisation: only once it ends", parent: "box", sync: true, rows: 1 }
        ]
    }

    function test_refresh(data) {
        var page = makePage()
        SyncManager.active = data.sync
        addTask({ NAME: "Call the plumber", PARENT: data.parent === "box" ? PredefinedDataHelper.zelvoBoxId : Fixture.projectId })
        if (data.sync) {
            compare(page.itemCount, 0)
            SyncManager.active = false
        }
        tryCompare(page, "itemCount", data.rows)
        tryCompare(placeholderLoader(page), "active", data.rows === 0)
        compare(page.listView.mainSectionName.indexOf(data.rows + " task"), 0)
    }

    function test_updatedTaskRefreshes() {
        var boxTask = addTask({ NAME: "Water the seedlings", PARENT: PredefinedDataHelper.zelvoBoxId })
        var page = makePage()
        compare(page.itemCount, 1)
        var task = TaskHandler.getTaskById(boxTask)
        task.STATE = COMPLETED_OBJECT_STATE
        TaskHandler.updateTask(task)
        // The completed task moves into the "Completed" section.
        tryCompare(firstRow(page).contentItem, "completed", true)
        compare(firstRow(page).sectionValue, "2")
        compare(page.getCurrentTasks().length, 1)
    }

    function test_paste_data() {
        return [
            { tag: "a task is copied into the box", record: { NAME: "Copied", PERIOD: "", PARENT: "elsewhere" },
              rows: 1, messages: [] },
            { tag: "a dated repeating task keeps its dates",
              record: { NAME: "Copied", PERIOD: "w;1;2", PARENT: "elsewhere", MEMO: "kept",
                        START: new Date(Date.UTC(2026, 5, 2, 7, 30)), DUE: new Date(Date.UTC(2026, 5, 2, 8, 0)) },
              rows: 1, messages: [] },
            { tag: "a project is refused", record: { NAME: "A project", CONTEXT: "", FOLDER: false }, rows: 0,
              messages: [["Paste error", "One can paste only tasks into this list."]] }
        ]
    }

    function test_paste(data) {
        var page = makePage()
        Clipboard.setObject(data.record)
        added.clear()
        contentItem.pasteClicked()
        compare(popupHelper.messages, data.messages)
        if (data.rows > 0) {
            compare(added.count, 1)
            var task = added.signalArguments[0][0]
            created.push(task.ID)
            compare(task.PARENT, PredefinedDataHelper.zelvoBoxId)
            compare(task.NAME, "Copied")
            var stored = TaskHandler.getTaskById(task.ID)
            for (var key in { START: 0, DUE: 0, PERIOD: 0, MEMO: 0 }) {
                if (key in data.record)
                    compare(stored[key], data.record[key], key + " kept")
            }
        }
        tryCompare(page, "itemCount", data.rows)
    }

    // Tasks the box held at the last start: their rows show what is stored,
    // and completing and reopening one from its row is stored.
    function test_rowsShowWhatIsStored() {
        var box = PredefinedDataHelper.zelvoBoxId
        var dated = TestStore.addTask({ NAME: "Renew the passport", PARENT: box, MEMO: "Photos first",
                                        START: new Date(Date.UTC(2026, 3, 1, 9, 0)),
                                        DUE: new Date(Date.UTC(2026, 3, 10, 16, 0)) })
        var weekly = TestStore.addTask({ NAME: "Take out the bins", PARENT: box, PERIOD: "w;1;3",
                                         DUE: new Date(Date.UTC(2026, 3, 8, 7, 0)) })
        var done = TestStore.addTask({ NAME: "Book the dentist", PARENT: box, STATE: COMPLETED_OBJECT_STATE })
        created.push(dated, weekly, done)
        TestStore.load()
        var page = makePage()
        tryCompare(page, "itemCount", 3)
        var rows = {}
        tryVerify(function() {
            for (var i = 0; i < 3; ++i) {
                var item = page.listView.listView.itemAtIndex(i)
                if (!item || !item.contentItem)
                    return false
                rows[item.contentItem.rowObject.NAME] = item
            }
            return true
        })
        var row = rows["Renew the passport"].contentItem
        compare(row.startDateTime, new Date(Date.UTC(2026, 3, 1, 9, 0)))
        compare(row.dueDateTime, new Date(Date.UTC(2026, 3, 10, 16, 0)))
        compare(row.memoText, "Photos first")
        verify(!row.completed)
        verify(rows["Take out the bins"].contentItem.repeated)
        verify(rows["Book the dentist"].contentItem.completed)
        compare(rows["Book the dentist"].sectionValue, "2")

        rows["Book the dentist"].contentItem.completeCheckBoxClicked()
        tryVerify(function() { return TaskHandler.getTaskById(done).STATE === DEFAULT_OBJECT_STATE })
        compare(TaskHandler.getTaskById(done).NAME, "Book the dentist")
        row.completeCheckBoxClicked()
        tryVerify(function() { return TaskHandler.getTaskById(dated).STATE === COMPLETED_OBJECT_STATE })
        var stored = TaskHandler.getTaskById(dated)
        compare(stored.DUE, new Date(Date.UTC(2026, 3, 10, 16, 0)), "completing keeps the dates")
        compare(stored.MEMO, "Photos first")
    }

    function test_sections() {
        addTask({ NAME: "Active one", PARENT: PredefinedDataHelper.zelvoBoxId })
        var page = makePage()
        var row = firstRow(page)
        verify(row.contentItem.height > 0)
        page.sectionInfoHash["0"].func()
        tryCompare(row.contentItem, "height", 0)
        page.sectionInfoHash["0"].func()
        verify(row.contentItem.height > 0)
        page.sectionInfoHash["2"].func()
        compare(events().slice(1), [["ZB_SECTION_HEADER", "CLOSE_ACTIVE"],
                                                                  ["ZB_SECTION_HEADER", "OPEN_ACTIVE"],
                                                                  ["ZB_SECTION_HEADER", "CLOSE_COMPLETED"]])
    }

    function test_selectTask_data() {
        return [
            { tag: "select and edit", onlySelect: false, editing: true },
            { tag: "select only", onlySelect: true, editing: false }
        ]
    }

    function test_selectTask(data) {
        addTask({ NAME: "First", PARENT: PredefinedDataHelper.zelvoBoxId })
        var second = addTask({ NAME: "Second", PARENT: PredefinedDataHelper.zelvoBoxId })
        var page = makePage()
        var task = TaskHandler.getTaskById(second)
        page.selectTask(task, data.onlySelect)
        tryVerify(function() { return page.listCurrentItem !== null })
        compare(page.listCurrentItem.objectId, second)
        compare(page.isEditActive, data.editing)
        if (data.editing)
            compare(page.editObjectId, second)
        page.hideEditPanel()
    }

    function test_backToTheSectionBefore_data() {
        return [
            { tag: "daily plan", marker: "dppage_", opened: ["dailyPlan", "task", true] },
            { tag: "projects", marker: "prjpage_", opened: ["projects"] },
            { tag: "contexts", marker: "ctxpage_", opened: ["contexts"] }
        ]
    }

    function test_backToTheSectionBefore(data) {
        var page = makePage()
        page.setHistoryItem(data.marker + Fixture.taskId)
        verify(toolBar.backButtonEnabled)
        toolBar.backButtonClicked()
        var expected = data.opened.slice()
        if (expected[1] === "task")
            expected[1] = Fixture.taskId
        compare(sidePanel.opened, [expected])
    }

    function test_emptySpaceMenu() {
        var page = makePage()
        mouseClick(page.listView, 200, 300, Qt.RightButton)
        var menu = popupHelper.activeContextMenu
        verify(menu)
        compare(menu.count, 3)
        compare(menu.itemAt(0).text, "Add Task")
        verify(!menu.itemAt(1).enabled)
        verify(!menu.itemAt(2).enabled)
        menu.itemAt(0).triggered()
        compare(popupHelper.requested("NewTaskPopup").map(function(request) { return request.projectId }),
                [PredefinedDataHelper.zelvoBoxId])
        compare(events().slice(1), [["ZB_LIST_CONTEXT_MENU", "ADD_NEW_TASK"]])
        menu.close()
        tryCompare(popupHelper, "activeContextMenu", undefined)
    }

    ContentArea {
        id: contentItem

    }

    FunctionHelper {
        id: functionHelper
    }

    ObjectUpdater {
        id: objectUpdater
    }

    SignalSpy {
        id: added

        target: TaskHandler
        signalName: "taskAdded"
    }

    Component {
        id: pageComponent

        ZelvoBoxPage {
            width: 800
            height: 600
        }
    }
}
