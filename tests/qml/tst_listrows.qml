import QtQuick 2.15
import QtTest 1.15
import QtQml.Models 2.15
import com.brenik.managers 1.0
import "qrc:/"
import "qrc:/Components"
import "qrc:/Delegates"

// The list rows on the real store: selection by clicks, deletion with its
// questions, in-place editors, completion, re-dating and reorder by drops.
// Every change must reach the store through the update queue.
PageTestCase {
    id: testCase

    name: "ListRows"

    property string projectId
    // The setting a test changed, given back after it.
    property var savedShowFutureTasks

    popupHelper.host: testCase
    popupHelper.components: ({ DateTimeEditPopup: fakeDatePopup, TreeViewPopup: fakePicker })

    FunctionHelper {
        id: functionHelper
    }

    ObjectUpdater {
        id: objectUpdater
    }

    function copy(record) {
        var result = {}
        for (var key in record)
            result[key] = record[key]
        return result
    }

    function newProject(name) {
        verify(ProjectHandler.createProject({ NAME: name, FOLDER: false, PARENT: Fixture.folderId }))
        return ProjectHandler.lastCreatedProjectId()
    }

    function newTask(name, extra) {
        var task = { NAME: name, PARENT: projectId, PERIOD: "" }
        for (var key in extra)
            task[key] = extra[key]
        verify(TaskHandler.createTask(task))
        return TaskHandler.lastCreatedTaskId()
    }

    function isRemoved(id) {
        var stored = TaskHandler.getTaskById(id)
        return !stored.ID || (stored.STATE & DELETED_OBJECT_STATE) !== 0
    }

    // A list of the tasks of a fresh project, each named as given.
    function makeTaskList(names, extras, probing) {
        projectId = newProject("List rows project")
        for (var i = 0; i < names.length; ++i)
            newTask(names[i], extras ? extras[i] : {})
        var list = createTemporaryObject(taskList, testCase, { sourceModel: TaskHandler.getProjectTasks(projectId),
                                                               probing: !!probing })
        tryCompare(list, "count", names.length)
        list.listView.forceLayout()
        // No row current and none selected, as a page starts.
        list.currentIndex = -1
        list.selection.clear()
        return list
    }

    function rowAt(list, index) {
        var item = list.listView.itemAtIndex(index)
        verify(item, "row " + index)
        return item
    }

    // A point of the row's top margin: no button, date or chain there.
    function clickRow(list, index, button, modifiers) {
        var item = rowAt(list, index)
        mouseClick(item, item.width / 2, 3, button === undefined ? Qt.LeftButton : button,
                   modifiers === undefined ? Qt.NoModifier : modifiers)
    }

    function selectedIndexes(list) {
        return list.selection.ids().map(function(id) { return list.sourceModel.getIndexByObjectId(id) })
    }

    function init() {
        SyncManager.active = false
        AnalyticsManager.reset()
        NotificationManager.reset()
        popupHelper.reset()
        popupHelper.answerYes = true
        sidePanel.opened = []
        // The rows stand in the projects section.
        sidePanel.currentIndex = 2
    }

    function cleanup() {
        if (savedShowFutureTasks !== undefined)
            Settings.showFutureTasks = savedShowFutureTasks
        savedShowFutureTasks = undefined
        SyncManager.active = false
        TestClock.reset()
        checkWarnings()
    }

    function typeText(text) {
        for (var i = 0; i < text.length; ++i)
            keyClick(text.charAt(i))
    }

    // Clicks with modifiers and the resulting current row and selection.
    function test_selection_data() {
        var L = Qt.LeftButton
        var R = Qt.RightButton
        var C = Qt.ControlModifier
        var S = Qt.ShiftModifier
        return [
            { tag: "plain click", clicks: [[1, L, 0]], current: 1, selected: [1] },
            { tag: "second plain click moves", clicks: [[1, L, 0], [3, L, 0]], current: 3, selected: [3] },
            { tag: "ctrl adds", clicks: [[1, L, 0], [3, L, C]], current: 1, selected: [1, 3] },
            { tag: "ctrl toggles off", clicks: [[1, L, 0], [3, L, C], [3, L, C]], current: 1, selected: [1] },
            { tag: "ctrl on the only selected row leaves it current", clicks: [[2, L, 0], [2, L, C]], current: 2,
              selected: [] },
            { tag: "ctrl without a current row", clicks: [[2, L, C]], current: -1, selected: [2] },
            { tag: "shift range down", clicks: [[1, L, 0], [3, L, S]], current: 1, selected: [1, 2, 3] },
            { tag: "shift range up", clicks: [[3, L, 0], [0, L, S]], current: 3, selected: [0, 1, 2, 3] },
            { tag: "shift replaces ctrl picks", clicks: [[0, L, 0], [3, L, C], [1, L, S]], current: 0,
              selected: [0, 1] },
            { tag: "shift without a current row", clicks: [[2, L, S]], current: 2, selected: [2] },
            { tag: "right click on an unselected row", clicks: [[1, L, 0], [3, R, 0]], current: 3, selected: [3] },
            { tag: "right click keeps a multiple selection", clicks: [[1, L, 0], [2, L, C], [3, R, 0]], current: 1,
              selected: [1, 2, 3] },
            { tag: "plain click ends a multiple selection", clicks: [[1, L, 0], [2, L, C], [3, L, 0]], current: 3,
              selected: [3] }
        ]
    }

    function test_selection(data) {
        var list = makeTaskList(["A", "B", "C", "D"])
        for (var i = 0; i < data.clicks.length; ++i) {
            var click = data.clicks[i]
            clickRow(list, click[0], click[1], click[2])
        }
        compare(list.currentIndex, data.current)
        compare(selectedIndexes(list), data.selected)
        for (var row = 0; row < 4; ++row)
            compare(rowAt(list, row).inSelectedGroup, data.selected.indexOf(row) !== -1, "row " + row)
    }

    function menuItems(menu) {
        var items = []
        for (var i = 0; i < menu.count; ++i) {
            var item = menu.itemAt(i)
            if (item.visible)
                items.push(item.text)
        }
        return items
    }

    function test_contextMenu_data() {
        return [
            { tag: "single", ctrl: [], items: ["Mark as completed", "Go to this project", "Go to this context",
                                                "Edit Task", "Delete Task", "Cut", "Copy"] },
            { tag: "three selected", ctrl: [0, 1], items: ["Delete selected items"] }
        ]
    }

    function test_contextMenu(data) {
        var list = makeTaskList(["A", "B", "C"])
        for (var i = 0; i < data.ctrl.length; ++i)
            clickRow(list, data.ctrl[i], Qt.LeftButton, Qt.ControlModifier)
        clickRow(list, 2, Qt.RightButton)
        var menu = rowAt(list, 2).contentItem.activeMenu
        verify(menu)
        tryCompare(menu, "opened", true)
        compare(menuItems(menu), data.items)
        menu.close()
        // Destroyed once it has been closed a while.
        tryVerify(function() { return rowAt(list, 2).contentItem.activeMenu === null }, 2000)
    }

    // The question names the object kind; several rows ask once for all.
    function test_deletionQuestions_data() {
        return [
            { tag: "task", kind: "task", title: "Delete Task",
              question: "Are you sure you want to delete this task?" },
            { tag: "repeating task", kind: "task", period: "d;1", title: "Delete Task",
              question: "This operation will remove all instances of this repetitive task from all dates. Are you sure you want to proceed?" },
            { tag: "project", kind: "project", title: "Delete Project",
              question: "Are you sure you want to delete this project and all of its tasks?" },
            { tag: "folder", kind: "folder", title: "Delete Folder",
              question: "Are you sure you want to delete this folder and all of its content?" },
            { tag: "context", kind: "context", title: "Delete Context",
              question: "Are you sure you want to delete this context?" }
        ]
    }

    function test_deletionQuestions(data) {
        var record
        if (data.kind === "task")
            record = TaskHandler.getTaskById(Fixture.taskId)
        else if (data.kind === "project")
            record = ProjectHandler.getProjectById(Fixture.projectId)
        else if (data.kind === "folder")
            record = ProjectHandler.getProjectById(Fixture.folderId)
        else
            record = ContextHandler.getContextById(Fixture.contextId)
        record = copy(record)
        if (data.period)
            record.PERIOD = data.period
        compare(Records.kind(record), data.kind)
        // The row asks what the rules give.
        var row = createTemporaryObject(taskRowAlone, testCase, { rowObject: record })
        popupHelper.answerYes = false
        row.handleDeleteObjects()
        compare(popupHelper.questions.length, 1)
        compare(popupHelper.questions[0].title, data.title)
        compare(popupHelper.questions[0].message, data.question)
        compare(RowRules.deletionQuestion([record, record]),
                { title: "Delete objects", question: "Are you sure you want to delete all these objects?" })
    }

    // Every record the store hands over carries its kind's keys: PERIOD on
    // every task (empty when it does not repeat), FOLDER on every project.
    function test_objectKind_data() {
        return [
            { tag: "folder", record: { ID: "f", FOLDER: true, CHILDREN: [] }, kind: "folder" },
            { tag: "project", record: { ID: "p", FOLDER: false, CONTEXT: "" }, kind: "project" },
            { tag: "One Step Actions entry", record: { ID: "osa", NAME: "One Step Actions", FOLDER: false }, kind: "project" },
            { tag: "repeating task", record: { ID: "t", PERIOD: "d;1" }, kind: "task" },
            { tag: "task that does not repeat", record: { ID: "t", PERIOD: "", CONTEXT: "" }, kind: "task" },
            { tag: "context", record: { ID: "c", NAME: "Errands" }, kind: "context" },
            { tag: "no context row", record: { ID: "", NAME: "No context" }, kind: "context" }
        ]
    }

    function test_objectKind(data) {
        compare(Records.kind(data.record), data.kind)
    }

    function test_deletionOfARepeatOccurrenceAsksAboutTheSeries() {
        var occurrence = copy(TaskHandler.getTaskById(Fixture.taskId))
        occurrence.REPEATED = true
        compare(RowRules.deletionQuestion([occurrence]).question,
                "This operation will remove all instances of this repetitive task from all dates. Are you sure you want to proceed?")
    }

    function test_deletionSkipsProtectedRecords() {
        compare(RowRules.deletionQuestion([{ ID: "", NAME: "No context" }]), {})
        compare(RowRules.deletionQuestion([{ ID: PredefinedDataHelper.oneStepActionsId, NAME: "One Step Actions",
                                             FOLDER: false, CONTEXT: "" }]), {})
    }

    function test_deleteSelectedRemovesExactlyThose() {
        var list = makeTaskList(["A", "B", "C", "D"])
        var ids = [0, 1, 2, 3].map(function(i) { return rowAt(list, i).objectId })
        clickRow(list, 1)
        clickRow(list, 3, Qt.LeftButton, Qt.ControlModifier)
        rowAt(list, 1).deleteItem()
        compare(popupHelper.questions.length, 1)
        compare(popupHelper.questions[0].title, "Delete objects")
        verify(!isRemoved(ids[0]))
        verify(isRemoved(ids[1]))
        verify(!isRemoved(ids[2]))
        verify(isRemoved(ids[3]))
        compare(AnalyticsManager.callsOf("sendEvent").map(function(call) { return call.args.join("/") }),
                ["PR_TASK/DELETE_TASK", "PR_TASK/DELETE_TASK"])
    }

    function test_deleteDeclinedKeepsEverything() {
        var list = makeTaskList(["A", "B"])
        var id = rowAt(list, 0).objectId
        popupHelper.answerYes = false
        clickRow(list, 0)
        // The window's Delete reaches the row through its wrapper.
        rowAt(list, 0).deleteItem()
        compare(popupHelper.questions.length, 1)
        compare(popupHelper.questions[0].title, "Delete Task")
        verify(!isRemoved(id))
    }

    // Re-filing from the tree never puts a folder or context into itself or below itself.
    function test_parentChangesRefuseOwnDescendants() {
        verify(ProjectHandler.createProject({ NAME: "Inner", FOLDER: true, PARENT: Fixture.folderId }))
        var innerId = ProjectHandler.lastCreatedProjectId()
        var folderRow = createTemporaryObject(folderRowAlone, testCase,
                                              { record: ProjectHandler.getProjectById(Fixture.folderId) })
        verify(!folderRow.changeParentFolder(innerId))
        verify(!folderRow.changeParentFolder(Fixture.folderId))
        compare(ProjectHandler.getProjectById(Fixture.folderId).PARENT || "", "")

        verify(ContextHandler.createContext({ NAME: "Shop", PARENT: Fixture.contextId }))
        var shop = ContextHandler.getContextList().filter(function(c) { return c.NAME === "Shop" })[0]
        var contextRow = createTemporaryObject(contextRowAlone, testCase,
                                               { record: ContextHandler.getContextById(Fixture.contextId) })
        verify(!contextRow.changeParentContext(shop.ID))
        verify(!contextRow.changeParentContext(Fixture.contextId))
        compare(ContextHandler.getContextById(Fixture.contextId).PARENT || "", "")

        var shopRow = createTemporaryObject(contextRowAlone, testCase, { record: shop })
        verify(shopRow.changeParentContext(""))
        compare(ContextHandler.getContextById(shop.ID).PARENT || "", "")
    }

    function test_nameEditorKeys_data() {
        return [
            { tag: "return saves the trimmed name", type: "  Sow carrots  ", key: Qt.Key_Return, modifiers: 0,
              stored: "Sow carrots", open: false },
            { tag: "all blank is refused", type: "   ", key: Qt.Key_Return, modifiers: 0, stored: "Plant", open: false },
            { tag: "escape leaves the record", type: "Other", key: Qt.Key_Escape, modifiers: 0, stored: "Plant",
              open: false },
            { tag: "shift+return breaks the line", type: "Two", key: Qt.Key_Return, modifiers: Qt.ShiftModifier,
              stored: "Plant", open: true, text: "Two\n" }
        ]
    }

    function test_nameEditorKeys(data) {
        var list = makeTaskList(["Plant"])
        var row = rowAt(list, 0).contentItem
        var id = rowAt(list, 0).objectId
        var name = findChild(row, "taskName")
        mouseDoubleClickSequence(name, 5, name.height / 2)
        verify(row.nameEditorOpen)
        compare(list.currentIndex, 0)
        var editor = findChild(row, "nameEditor")
        editor.editor.selectAll()
        keyClick(Qt.Key_Delete)
        typeText(data.type)
        keyClick(data.key, data.modifiers)
        compare(row.nameEditorOpen, data.open)
        if (data.text !== undefined)
            compare(editor.text, data.text)
        compare(TaskHandler.getTaskById(id).NAME, data.stored)
    }

    function test_memoEditorKeys_data() {
        return [
            { tag: "return saves", key: Qt.Key_Return, stored: "Water at dawn", unfolded: true },
            { tag: "escape closes", key: Qt.Key_Escape, stored: "", unfolded: false }
        ]
    }

    function test_memoEditorKeys(data) {
        var list = makeTaskList(["Plant"])
        var row = rowAt(list, 0).contentItem
        var id = rowAt(list, 0).objectId
        clickRow(list, 0)
        mouseClick(findChild(row, "memoButton"))
        verify(row.memoEditorOpen)
        typeText("Water at dawn ")
        keyClick(data.key)
        verify(!row.memoEditorOpen)
        compare(TaskHandler.getTaskById(id).MEMO || "", data.stored)
        compare(row.memoUnfolded, data.unfolded)
        var events = AnalyticsManager.callsOf("sendEvent").map(function(call) { return call.args[1] })
        compare(events, data.stored ? ["OPEN_MEMO", "EDIT_MEMO", "CLOSE_MEMO"] : ["OPEN_MEMO", "CLOSE_MEMO"])
    }

    // A part of a row made on demand, while it is there (a part let go of may
    // wait a moment to be deleted, hidden).
    function shownPart(row, name) {
        var part = findChild(row, name)
        return part !== null && part.visible
    }

    // The memo button stands after the end of the name's last line.
    function test_memoButtonFollowsTheNamesLastLine_data() {
        return [
            { tag: "one line", name: "Plant", lines: 1 },
            { tag: "one line with a link", name: "Order frames, see https://example.org/frames", lines: 1 },
            { tag: "two lines", name: "Plant the tomatoes along the south wall of the greenhouse once the frost has gone",
              lines: 2 }
        ]
    }

    function test_memoButtonFollowsTheNamesLastLine(data) {
        var list = makeTaskList([data.name], [{ MEMO: "Note" }])
        var row = rowAt(list, 0).contentItem
        var name = findChild(row, "taskName")
        var button = findChild(row, "memoButton")
        tryCompare(name, "lineCount", data.lines)
        var lineHeight = name.contentHeight / name.lineCount
        tryVerify(function() { return button.y > (data.lines - 1) * lineHeight && button.y < data.lines * lineHeight },
                  1000, "on the last line: " + button.y)
        if (data.lines === 1)
            compare(button.x, name.x + name.contentWidth + 12)
        else
            verify(button.x < name.x + name.contentWidth, "after the shorter last line: " + button.x)
    }

    // The memo and edit buttons are made only while they show: the memo
    // button for a memo or on the current row of an open task, the edit button
    // on the current row of an open task.
    function test_rowButtonsShowWhenDue_data() {
        return [
            { tag: "plain row", memo: "", current: false, memoButton: false, editButton: false },
            { tag: "plain row with a memo", memo: "Note", current: false, memoButton: true, editButton: false },
            { tag: "current row", memo: "", current: true, memoButton: true, editButton: true },
            { tag: "current completed row", memo: "", current: true, completed: true, memoButton: false,
              editButton: false },
            { tag: "current completed row with a memo", memo: "Note", current: true, completed: true,
              memoButton: true, editButton: false }
        ]
    }

    function test_rowButtonsShowWhenDue(data) {
        Settings.showCompletedTasks = !!data.completed
        var list = makeTaskList(["Plant", "Weed"], [{ MEMO: data.memo, STATE: data.completed ? COMPLETED_OBJECT_STATE
                                                                                     : DEFAULT_OBJECT_STATE },
                                                    {}])
        var index = taskNames(list).indexOf("Plant")
        var row = rowAt(list, index).contentItem
        if (data.current)
            list.currentIndex = index
        compare(shownPart(row, "memoButton"), data.memoButton, "memo button")
        compare(shownPart(row, "editButton"), data.editButton, "edit button")
        // Another row becoming current takes the buttons of an open task away.
        list.currentIndex = 1 - index
        verify(!shownPart(row, "editButton"))
        compare(shownPart(row, "memoButton"), data.memo !== "")
        Settings.showCompletedTasks = false
    }

    // The start with its caption and the reminder and repeat marks are made
    // only for a task that has them.
    function test_datesLineParts_data() {
        var start = new Date(Date.UTC(2026, 2, 19, 8, 0))
        return [
            { tag: "due only", extra: {}, start: false, reminder: false, repeat: false },
            { tag: "start", extra: { START: start }, start: true, reminder: false, repeat: false },
            { tag: "repeating with a reminder", extra: { PERIOD: "d;1", DUE: new Date(Date.UTC(2026, 2, 20, 9, 0)) },
              reminder: true, start: false, repeat: true }
        ]
    }

    function test_datesLineParts(data) {
        var list = makeTaskList(["Plant"], [data.extra])
        var row = rowAt(list, 0).contentItem
        row.hasReminder = data.reminder
        compare(shownPart(row, "startValue"), data.start)
        compare(shownPart(row, "reminderMark"), data.reminder)
        compare(shownPart(row, "repeatMark"), data.repeat)
        if (data.start)
            compare(findChild(row, "startValue").text, Helper.toUtcString(data.extra.START))
        var due = findChild(row, "dueValue")
        verify(due.visible)
        compare(due.text, data.extra.DUE ? Helper.toUtcString(data.extra.DUE) : "None")
    }

    // The memo button unfolds the memo with its links and folds it again.
    function test_memoUnfoldsAndFolds() {
        var list = makeTaskList(["Plant"], [{ MEMO: "Seeds from https://example.org/seeds" }])
        var row = rowAt(list, 0).contentItem
        verify(!shownPart(row, "memoLabel"))
        // The row's lines are laid out when the window polishes them.
        waitForRendering(list)
        var folded = row.height
        mouseClick(findChild(row, "memoButton"))
        var memo = findChild(row, "memoLabel")
        verify(memo.visible)
        // The unfolding fades the memo in.
        verify(memo.opacity < 1, memo.opacity)
        compare(memo.text, row.memoLabelText)
        compare(row.memoLabelText, 'Seeds from <a href="https://example.org/seeds">https://example.org/seeds</a>')
        tryCompare(row, "height", folded + memo.height + row.style.topMargin)
        tryCompare(memo, "opacity", 1)
        mouseClick(findChild(row, "memoButton"))
        verify(!shownPart(row, "memoLabel"))
        tryCompare(row, "height", folded)
    }

    function test_editButtonOpensTheEditor() {
        var list = makeTaskList(["Plant"])
        var row = rowAt(list, 0).contentItem
        var edits = 0
        row.editButtonClicked.connect(function() { edits += 1 })
        clickRow(list, 0)
        verify(shownPart(row, "editButton"))
        mouseClick(findChild(row, "editButton"))
        compare(edits, 1)
        // The name editor replaces the edit button while it is open.
        row.openNameEditor()
        verify(!shownPart(row, "editButton"))
        verify(!shownPart(row, "memoButton"))
        keyClick(Qt.Key_Escape)
        verify(!row.nameEditorOpen)
        verify(!shownPart(row, "nameEditor"))
        verify(shownPart(row, "editButton"))
    }

    // Leaving the row saves an open editor.
    function test_openEditorSavesWhenAnotherRowBecomesCurrent() {
        var list = makeTaskList(["Plant", "Weed"])
        var row = rowAt(list, 0).contentItem
        var id = rowAt(list, 0).objectId
        row.openNameEditor()
        typeText("X")
        clickRow(list, 1)
        verify(!row.nameEditorOpen)
        compare(TaskHandler.getTaskById(id).NAME, "PlantX")
    }

    function test_singleAndDoubleClick_data() {
        return [
            { tag: "single on the project chain opens the picker", target: "projectChain", double: false,
              picker: "PROJECT", opened: [] },
            { tag: "double on the project chain opens the project", target: "projectChain", double: true,
              picker: "", opened: ["projects"] },
            { tag: "single on the context chain opens the picker", target: "contextChain", double: false,
              picker: "CONTEXT", opened: [] },
            { tag: "double on the context chain opens the context", target: "contextChain", double: true,
              picker: "", opened: ["contexts"] }
        ]
    }

    function test_singleAndDoubleClick(data) {
        var list = makeTaskList(["Plant"], [{ CONTEXT: Fixture.contextId }])
        var row = rowAt(list, 0).contentItem
        var target = findChild(row, data.target)
        verify(target.visible)
        if (data.double)
            mouseDoubleClickSequence(target, 5, target.height / 2)
        else
            mouseClick(target, 5, target.height / 2)
        // A single click waits for a second one; a double click stops the wait.
        tryVerify(function() { return !row.pickerPending }, 1000)
        compare(popupHelper.requested("TreeViewPopup").map(function(request) { return request.treeModelType }),
                data.picker ? [data.picker] : [])
        compare(sidePanel.opened.map(function(entry) { return entry[0] }), data.opened)
        if (data.opened.length)
            compare(sidePanel.opened[0][sidePanel.opened[0].length - 1], "prjpage_" + rowAt(list, 0).objectId)
    }

    function test_completionPreviewAndStore() {
        var list = makeTaskList(["Plant"])
        var row = rowAt(list, 0).contentItem
        var id = rowAt(list, 0).objectId
        var tick = findChild(row, "completeTick")
        verify(!tick.visible)
        mouseClick(findChild(row, "completeCheckBox"))
        verify(tick.visible, "the tick shows at once")
        compare(TaskHandler.getTaskById(id).STATE, DEFAULT_OBJECT_STATE, "stored only after the preview")
        tryCompare(row, "completionPreview", false, 1000)
        compare(TaskHandler.getTaskById(id).STATE, COMPLETED_OBJECT_STATE)
        compare(AnalyticsManager.callsOf("sendEvent")[0].args, ["PR_TASK", "COMPLETE"])
    }

    // The list made anew while the tick waits (a tree page showing another
    // node's list): the row goes, the tick still reaches the task.
    function test_completionReachesTheStoreWhenTheRowGoes() {
        var list = makeTaskList(["Plant"])
        var id = rowAt(list, 0).objectId
        mouseClick(findChild(rowAt(list, 0).contentItem, "completeCheckBox"))
        verify(rowAt(list, 0).contentItem.completionPreview)
        list.destroy()
        tryVerify(function() { return TaskHandler.getTaskById(id).STATE === COMPLETED_OBJECT_STATE }, 1000,
                  "the tick is stored")

        // Cut during the wait: the task stays removed.
        list = makeTaskList(["Sow"])
        id = rowAt(list, 0).objectId
        var row = rowAt(list, 0).contentItem
        mouseClick(findChild(row, "completeCheckBox"))
        row.cutButtonClicked()
        tryVerify(function() { return !row || !row.completionPreview }, 1000, "the row goes or its wait ends")
        verify(isRemoved(id), "the cut task is not brought back")
        compare(TaskHandler.getTaskById(id).STATE & COMPLETED_OBJECT_STATE, 0)
    }

    function test_completingARepeatingTaskRollsTheSeriesForward() {
        var due = new Date(Date.UTC(2026, 2, 18, 9, 0))
        var list = makeTaskList(["Water"], [{ PERIOD: "d;1", DUE: due }])
        var id = rowAt(list, 0).objectId
        var row = rowAt(list, 0).contentItem
        mouseClick(findChild(row, "completeCheckBox"))
        tryCompare(row, "completionPreview", false, 1000)
        var stored = TaskHandler.getTaskById(id)
        compare(stored.STATE, DEFAULT_OBJECT_STATE)
        compare(stored.DUE.getTime(), new Date(Date.UTC(2026, 2, 19, 9, 0)).getTime())
        var copyId = TaskHandler.lastCreatedTaskId()
        verify(copyId !== id)
        compare(TaskHandler.getTaskById(copyId).STATE, COMPLETED_OBJECT_STATE)
        compare(TaskHandler.getTaskById(copyId).NAME, "Water")
    }

    // Changes wait in the update queue while a synchronisation runs.
    function test_changesGoThroughTheUpdateQueue_data() {
        return [
            { tag: "rename", act: function(row) { row.taskNameEdited("Renamed") } },
            { tag: "memo", act: function(row) { row.memoTextEdited("Note") } },
            { tag: "complete", act: function(row) { row.completeCheckBoxClicked() } },
            { tag: "re-date", act: function(row) { row.changeDueDate(new Date(2026, 3, 2)) } },
            { tag: "re-file", act: function(row) { row.changeParent(Fixture.projectId) } },
            { tag: "cut", act: function(row) { row.cutButtonClicked() } },
            { tag: "delete", act: function(row) { row.handleDeleteObjects() } }
        ]
    }

    function test_changesGoThroughTheUpdateQueue(data) {
        var list = makeTaskList(["Plant"])
        var id = rowAt(list, 0).objectId
        var before = JSON.stringify(TaskHandler.getTaskById(id))
        SyncManager.active = true
        data.act(rowAt(list, 0).contentItem)
        compare(objectUpdater.objectsToSave.length, 1)
        compare(JSON.stringify(TaskHandler.getTaskById(id)), before, "nothing written while the sync runs")
        SyncManager.active = false
        objectUpdater.commit()
        verify(JSON.stringify(TaskHandler.getTaskById(id)) !== before)
    }

    // A list row makes its row once, complete with its record, itself and
    // its place; the record's later changes reach the row.
    function test_rowsAreMadeWithTheirInputs() {
        var list = makeTaskList(["A", "B", "C"], null, true)
        for (var i = 0; i < 3; ++i) {
            var item = rowAt(list, i)
            var row = item.contentItem
            compare(row.recordAtCompletion.ID, item.objectId, "row " + i)
            verify(row.listItemAtCompletion === item, "row " + i)
            compare(row.indexAtCompletion, i)
            compare(row.recordChanges, 0, "no second record after completion")
        }
        var first = rowAt(list, 0).contentItem
        objectUpdater.updateTask({ ID: first.rowObject.ID, NAME: "A renamed" })
        objectUpdater.commit()
        // What the pages' store follower does when a task changes.
        list.sourceModel.update()
        tryCompare(first, "taskName", "A renamed")
        compare(first.recordChanges, 1)
        verify(rowAt(list, 0).contentItem === first, "the same row")
    }

    // Another component for the rows makes each row anew, with the same
    // inputs, and the old one goes.
    function test_newComponentMakesTheRowsAgain() {
        var list = makeTaskList(["A", "B"])
        var old = rowAt(list, 1)
        var oldRow = old.contentItem
        verify(oldRow.visible)
        list.probing = true
        tryVerify(function() { return list.listView.itemAtIndex(1) !== old }, 2000, "a new list row")
        var item = rowAt(list, 1)
        var row = item.contentItem
        verify(row !== oldRow)
        compare(row.recordAtCompletion.ID, item.objectId)
        verify(row.listItemAtCompletion === item)
        compare(row.indexAtCompletion, 1)
        compare(item.height, item.sectionHeaderHeight + row.height)
    }

    function test_copyAndCutUseTheInAppClipboard() {
        var list = makeTaskList(["Plant", "Weed"])
        var cutId = rowAt(list, 1).objectId
        rowAt(list, 0).contentItem.copyButtonClicked()
        verify(Clipboard.containsTask)
        compare(Clipboard.object.NAME, "Plant")
        verify(!isRemoved(rowAt(list, 0).objectId))
        rowAt(list, 1).contentItem.cutButtonClicked()
        compare(Clipboard.object.NAME, "Weed")
        verify(isRemoved(cutId))
    }

    function test_dropRefusal_data() {
        var active = { completed: false, available: false }
        var done = { completed: true, available: false }
        var underWay = { completed: false, available: true }
        return [
            { tag: "task: active on active", kind: "task", dragged: active, target: active, refused: false },
            { tag: "task: completed on active", kind: "task", dragged: done, target: active, refused: true },
            { tag: "task: active on completed", kind: "task", dragged: active, target: done, refused: true },
            { tag: "task: completed on completed", kind: "task", dragged: done, target: done, refused: false },
            { tag: "task: due on under way", kind: "task", dragged: active, target: underWay, refused: true },
            { tag: "task: under way on due", kind: "task", dragged: underWay, target: active, refused: false },
            { tag: "task: under way on under way", kind: "task", dragged: underWay, target: underWay, refused: false },
            { tag: "task: flags missing", kind: "task", dragged: {}, target: active, refused: false },
            { tag: "project: active on active", kind: "project", dragged: active, target: active, refused: false },
            { tag: "project: completed on active", kind: "project", dragged: done, target: active, refused: true },
            { tag: "project: active on completed", kind: "project", dragged: active, target: done, refused: true },
            { tag: "folder: active", kind: "folder", dragged: active, target: active, refused: false },
            { tag: "folder: completed", kind: "folder", dragged: done, target: active, refused: true },
            { tag: "context: active", kind: "context", dragged: active, target: active, refused: false },
            { tag: "context: completed", kind: "context", dragged: done, target: active, refused: true }
        ]
    }

    function test_dropRefusal(data) {
        compare(RowRules.dropRefused(data.kind, data.dragged, data.target), data.refused)
    }

    function taskNames(list) {
        var names = []
        for (var i = 0; i < list.count; ++i)
            names.push(rowAt(list, i).listRecord.NAME)
        return names
    }

    function dragRow(list, from, to) {
        var source = rowAt(list, from)
        var target = rowAt(list, to)
        mousePress(source, source.width / 2, 3)
        tryCompare(source, "dragActive", true, 1000)
        verify(list.dragActive)
        var end = target.mapToItem(source, target.width / 2, target.height / 2)
        var steps = 8
        for (var i = 1; i <= steps; ++i)
            mouseMove(source, source.width / 2 + (end.x - source.width / 2) * i / steps, 3 + (end.y - 3) * i / steps)
        mouseRelease(source, end.x, end.y)
        tryCompare(source, "dragActive", false)
    }

    // A held press starts a drag unless the list scrolls first; a press made
    // again after the scroll still can.
    function test_scrollingCancelsAHeldPress() {
        var list = makeTaskList(["A", "B"])
        var source = rowAt(list, 0)
        verify(!source.pressTimer, "no timer before the first press")
        mousePress(source, source.width / 2, 3)
        verify(source.pressTimer.running)
        list.listView.movementStarted()
        verify(!source.pressTimer.running)
        mouseRelease(source, source.width / 2, 3)
        verify(!source.dragActive)
        mousePress(source, source.width / 2, 3)
        tryCompare(source, "dragActive", true, 1000)
        mouseRelease(source, source.width / 2, 3)
        tryCompare(source, "dragActive", false)
    }

    function test_dragReordersAndStoresTheOrder() {
        var list = makeTaskList(["A", "B", "C"])
        dragRow(list, 0, 2)
        tryVerify(function() { return taskNames(list).join(",") === "B,C,A" }, 2000)
        compare(AnalyticsManager.callsOf("sendEvent").map(function(call) { return call.args.join("/") }),
                ["PR_TASK/MOVED_TASK"])
        // The order is kept by the model: a fresh model shows it too.
        var fresh = TaskHandler.getProjectTasks(projectId)
        var names = []
        for (var i = 0; i < fresh.rowCount(); ++i)
            names.push(fresh.getObjectByIndex(i).NAME)
        fresh.requestDeletion()
        compare(names, ["B", "C", "A"])
    }

    // A row under the dragged one marks the edge the row would land at while
    // the drag is over it, and only then.
    function test_dropIndicator() {
        var list = makeTaskList(["A", "B", "C"])
        var source = rowAt(list, 0)
        var target = rowAt(list, 2)
        verify(!shownPart(target, "dropIndicator"))
        mousePress(source, source.width / 2, 3)
        tryCompare(source, "dragActive", true, 1000)
        var end = target.mapToItem(source, target.width / 2, target.height / 2)
        for (var i = 1; i <= 8; ++i)
            mouseMove(source, source.width / 2 + (end.x - source.width / 2) * i / 8, 3 + (end.y - 3) * i / 8)
        tryVerify(function() { return shownPart(target, "dropIndicator") })
        var indicator = findChild(target, "dropIndicator")
        verify(indicator.visible)
        verify(source.contentItem.dragContent.opacity < 1, "the mark shows through the dragged row")
        // Coming from above, the mark lies on the bottom edge.
        compare(indicator.mapToItem(target, 0, indicator.height / 2).y, target.height)
        compare(indicator.width, target.width)
        mouseRelease(source, end.x, end.y)
        tryCompare(source, "dragActive", false)
        tryCompare(target, "dropIndicatorVisible", false)
        verify(!shownPart(target, "dropIndicator"))
    }

    // The dragged row's content floats above the window where it was taken,
    // follows the pointer, and goes back into its row when let go.
    function test_draggedContentFloatsAndComesBack() {
        var list = makeTaskList(["A", "B"])
        var source = rowAt(list, 0)
        var content = source.contentItem.dragContent
        var layer = source.contentItem.dragLayer
        var before = content.mapToItem(layer, 0, 0)
        mousePress(source, source.width / 2, 3)
        tryCompare(source, "dragActive", true, 1000)
        compare(content.parent, layer)
        compare(content.z, 1000)
        // See-through, so what lies under it shows.
        verify(content.opacity < 1, "opacity " + content.opacity)
        compare(Qt.point(content.x, content.y), before)
        mouseMove(source, source.width / 2 + 5, 3)
        mouseMove(source, source.width / 2 + 10, 23)
        compare(Qt.point(content.x, content.y), Qt.point(before.x + 10, before.y + 20))
        mouseRelease(source, source.width / 2 + 10, 23)
        tryCompare(source, "dragActive", false)
        compare(content.parent, source.contentItem)
        compare(Qt.point(content.x, content.y), Qt.point(0, 0))
        compare(content.z, 0)
    }

    // Taken near its right end and carried to the window's left edge, the
    // row stays inside the window with its name in sight, and its hot spot
    // stays under the pointer.
    function test_draggedContentStaysInsideTheWindow() {
        var list = makeTaskList(["A", "B"])
        var source = rowAt(list, 0)
        var content = source.contentItem.dragContent
        var layer = source.contentItem.dragLayer
        mousePress(source, source.width - 5, 3)
        tryCompare(source, "dragActive", true, 1000)
        var edge = layer.mapToItem(source, 8, 0).x
        for (var i = 1; i <= 8; ++i)
            mouseMove(source, source.width - 5 + (edge - source.width + 5) * i / 8, 3 + i)
        compare(content.x, 0)
        var pointer = source.mapToItem(layer, edge, 11)
        compare(Qt.point(content.x + content.Drag.hotSpot.x, content.y + content.Drag.hotSpot.y), pointer)
        mouseRelease(source, edge, 11)
        tryCompare(source, "dragActive", false)
    }

    // A date's text sits in the middle of its background, in whole pixels.
    function test_datesCentredOnTheirBackground_data() {
        return [
            { tag: "due alone", extra: { DUE: new Date(Date.UTC(2026, 2, 20, 9, 0)) }, parts: ["dueValue"] },
            { tag: "start and due", extra: { START: new Date(Date.UTC(2026, 2, 18, 8, 0)),
                                             DUE: new Date(Date.UTC(2026, 2, 20, 9, 0)) },
              parts: ["startValue", "dueValue"] },
            { tag: "no due date", extra: {}, parts: ["dueValue"] }
        ]
    }

    function test_datesCentredOnTheirBackground(data) {
        var list = makeTaskList(["Plant"], [data.extra])
        var row = rowAt(list, 0).contentItem
        var margin = appStyle.components.objectChainItem.borderMargin
        for (var i = 0; i < data.parts.length; ++i) {
            var value = findChild(row, data.parts[i])
            verify(value.text !== "", data.parts[i])
            compare(value.topPadding, RowGeometry.centredPadding(value.contentHeight, margin), data.parts[i])
            compare(value.topPadding + value.bottomPadding, margin, data.parts[i])
        }
    }

    function test_refusedDropChangesNothing() {
        Settings.showCompletedTasks = true
        var list = makeTaskList(["A", "B", "C"], [{}, {}, { STATE: COMPLETED_OBJECT_STATE }])
        var before = taskNames(list)
        var completedIndex = before.indexOf("C")
        dragRow(list, completedIndex, completedIndex === 0 ? 1 : 0)
        compare(taskNames(list), before)
        compare(AnalyticsManager.callsOf("sendEvent"), [])
        Settings.showCompletedTasks = false
    }

    // Re-dating: the due date keeps its time, the start follows when it must;
    // a monthly task moved to its own day of month keeps the start's day.
    function test_redating_data() {
        function utc(y, m, d, h, min) { return new Date(Date.UTC(y, m - 1, d, h, min)) }
        return [
            { tag: "due only", period: "", start: undefined, due: utc(2026, 3, 18, 9, 30),
              day: [2026, 4, 2], newDue: utc(2026, 4, 2, 9, 30), newStart: undefined },
            { tag: "earlier start stays", period: "", start: utc(2026, 3, 10, 8, 0), due: utc(2026, 3, 18, 9, 30),
              day: [2026, 3, 20], newDue: utc(2026, 3, 20, 9, 30), newStart: utc(2026, 3, 10, 8, 0) },
            { tag: "start past the new due follows", period: "", start: utc(2026, 3, 15, 8, 0),
              due: utc(2026, 3, 18, 9, 30), day: [2026, 3, 12], newDue: utc(2026, 3, 12, 9, 30),
              newStart: utc(2026, 3, 12, 8, 0) },
            { tag: "repeating start follows", period: "d;2", start: utc(2026, 3, 10, 8, 0),
              due: utc(2026, 3, 18, 9, 30), day: [2026, 3, 25], newDue: utc(2026, 3, 25, 9, 30),
              newStart: utc(2026, 3, 25, 8, 0) },
            { tag: "monthly on its own day keeps the start's day", period: "m;1", start: utc(2026, 3, 10, 8, 0),
              due: utc(2026, 3, 15, 9, 30), day: [2026, 5, 15], newDue: utc(2026, 5, 15, 9, 30),
              newStart: utc(2026, 5, 10, 8, 0) },
            { tag: "monthly on another day moves the start", period: "m;1", start: utc(2026, 3, 10, 8, 0),
              due: utc(2026, 3, 15, 9, 30), day: [2026, 5, 20], newDue: utc(2026, 5, 20, 9, 30),
              newStart: utc(2026, 5, 20, 8, 0) },
            { tag: "monthly keep-day past the month's end", period: "m;1", start: utc(2026, 1, 31, 8, 0),
              due: utc(2026, 2, 3, 9, 30), day: [2026, 4, 3], newDue: utc(2026, 4, 3, 9, 30),
              newStart: utc(2026, 4, 30, 8, 0) },
            { tag: "monthly keep-day into February", period: "m;1", start: utc(2026, 1, 30, 8, 0),
              due: utc(2026, 1, 31, 9, 30), day: [2026, 2, 28], newDue: utc(2026, 2, 28, 9, 30),
              newStart: utc(2026, 2, 28, 8, 0) }
        ]
    }

    function test_redating(data) {
        var extra = { PERIOD: data.period, DUE: data.due }
        if (data.start)
            extra.START = data.start
        var list = makeTaskList(["Move me"], [extra])
        var id = rowAt(list, 0).objectId
        var row = rowAt(list, 0).contentItem
        NotificationManager.scheduleNotification({ ID: id, DUEDATE: data.due }, 2)
        NotificationManager.scheduleNotification({ ID: id, DUEDATE: data.due }, 5)
        if (data.start)
            NotificationManager.scheduleNotification({ ID: id, STARTDATE: data.start }, 0)
        NotificationManager.reset()

        row.changeDueDate(new Date(data.day[0], data.day[1] - 1, data.day[2]))

        var stored = TaskHandler.getTaskById(id)
        compare(stored.DUE.getTime(), data.newDue.getTime())
        if (data.newStart)
            compare(stored.START.getTime(), data.newStart.getTime())
        var scheduled = NotificationManager.callsOf("scheduleNotification")
        var dueMoves = scheduled.filter(function(call) { return call.args[0].DUEDATE !== undefined })
        compare(dueMoves.map(function(call) { return call.args[1] }), [2, 5])
        compare(dueMoves[0].args[0].DUEDATE.getTime(), data.newDue.getTime())
        var startMoves = scheduled.filter(function(call) { return call.args[0].STARTDATE !== undefined })
        var startMoved = data.start && data.newStart.getTime() !== data.start.getTime()
        if (data.start && (startMoved || data.period)) {
            compare(startMoves.length, 1)
            compare(startMoves[0].args[0].STARTDATE.getTime(), data.newStart.getTime())
        } else {
            compare(startMoves.length, 0)
        }
        compare(AnalyticsManager.callsOf("sendEvent")[0].args, ["PR_TASK", "MOVED_TASK_DAY"])
    }

    // Re-dating moves every reminder of the task along: only a system that
    // limits the reminders it keeps (64 on macOS) stops at its limit.
    function test_redatingKeepsRemindersPastSixtyFour_data() {
        return [
            { tag: "dropped on a day", limit: 0, moved: [0, 4, 7], limitMessages: 0,
              redate: function(row) { row.changeDueDate(new Date(2026, 3, 2)) } },
            { tag: "picked in the row's popup", limit: 0, moved: [0, 4, 7], limitMessages: 0,
              redate: function(row) {
                  row.showDateTimeEditPopup(false)
                  popupHelper.datePopup.dateTime = new Date(Date.UTC(2026, 3, 2, 9, 30))
                  popupHelper.datePopup.aboutToBeDestroyed()
              } },
            { tag: "a system keeping 64", limit: 64, moved: [], limitMessages: 1,
              redate: function(row) { row.changeDueDate(new Date(2026, 3, 2)) } }
        ]
    }

    function test_redatingKeepsRemindersPastSixtyFour(data) {
        var list = makeTaskList(["Many reminders"], [{ DUE: new Date(Date.UTC(2026, 2, 20, 9, 30)) }])
        var id = rowAt(list, 0).objectId
        var row = rowAt(list, 0).contentItem
        row.notificationLimit = data.limit
        var others = []
        for (var i = 0; i < 70; ++i)
            others.push("other" + i + "/due/0")
        NotificationManager.scheduled = others.concat([id + "/due/0", id + "/due/4", id + "/due/7"])

        data.redate(row)

        compare(TaskHandler.getTaskById(id).DUE, new Date(Date.UTC(2026, 3, 2, 9, 30)))
        compare(NotificationManager.scheduled.filter(function(key) { return key.indexOf(id) === 0 }),
                data.moved.map(function(type) { return id + "/due/" + type }))
        compare(popupHelper.limitMessages, data.limitMessages)
    }

    // A new accent colour reaches the icons of rows already shown.
    function test_iconsTakeANewAccent_data() {
        return [
            { tag: "context row", component: contextRowAlone,
              record: function() { return ContextHandler.getContextById(Fixture.contextId) } },
            { tag: "folder row", component: folderRowAlone,
              record: function() { return ProjectHandler.getProjectById(Fixture.folderId) } }
        ]
    }

    // The ink of an item as the window draws it.
    function inkOf(item) {
        var ink = null
        verify(item.grabToImage(function(result) { ink = PixelProbe.inkOf(result.image) }))
        tryVerify(function() { return ink !== null })
        return ink
    }

    function test_iconsTakeANewAccent(data) {
        var accent = Settings.applicationColor
        Settings.applicationColor = "#3F51B5"
        var row = createTemporaryObject(data.component, testCase, { record: data.record() })
        var icon = findChild(row, "rowIcon")
        tryCompare(icon, "status", Image.Ready)
        compare(String(inkOf(icon)), "#3f51b5")
        Settings.applicationColor = "#D81B60"
        tryCompare(icon, "status", Image.Ready)
        tryVerify(function() { return String(inkOf(icon)) === "#d81b60" }, 5000, "drawn again in the new accent")
        Settings.applicationColor = accent
    }

    function test_dueColour_data() {
        return [
            { tag: "due earlier today", due: [2026, 3, 18, 9, 0], completed: false, colour: "red" },
            { tag: "due later today", due: [2026, 3, 18, 11, 0], completed: false, colour: "green" },
            { tag: "due tomorrow", due: [2026, 3, 19, 9, 0], completed: false, colour: "date" },
            { tag: "no due", due: null, completed: false, colour: "date" },
            { tag: "completed overdue", due: [2026, 3, 17, 9, 0], completed: true, colour: "completed" }
        ]
    }

    function test_dueColour(data) {
        var due = data.due ? new Date(Date.UTC(data.due[0], data.due[1] - 1, data.due[2], data.due[3], data.due[4]))
                           : undefined
        var row = createTemporaryObject(taskRowAlone, testCase, { dueDateTime: due, completed: data.completed })
        var expected = { red: appStyle.colors.red, green: appStyle.colors.green,
                         date: appStyle.delegates.taskListDelegate.dateColor,
                         completed: appStyle.delegates.taskListDelegate.completedTaskColor }[data.colour]
        compare(String(findChild(row, "dueValue").textColor), String(expected))
    }

    function test_startWithoutDueShowsNone() {
        var row = createTemporaryObject(taskRowAlone, testCase,
                                        { startDateTime: new Date(Date.UTC(2026, 2, 20, 8, 0)) })
        verify(findChild(row, "startValue").visible)
        compare(findChild(row, "dueValue").text, "None")
    }

    function test_sectionHeader() {
        var list = makeTaskList(["A", "B"])
        list.listView.section.property = "stateRole"
        var clicked = 0
        list.sectionInfoHash = { "0": { text: "Active", hasIcon: true, rotatedIcon: false,
                                        func: function() { ++clicked } } }
        var first = rowAt(list, 0)
        tryVerify(function() { return first.sectionHeaderHeight > 0 })
        compare(first.sectionHeaderHeight, appStyle.delegates.sectionHeaderDelegate.height)
        compare(rowAt(list, 1).sectionHeaderHeight, 0)
        compare(findChild(first, "sectionTitle").text, "ACTIVE")
        compare(findChild(first, "sectionArrow").rotation, 0)
        mouseClick(findChild(first, "sectionTitle"))
        compare(clicked, 1)
        compare(first.contentItem.mapToItem(first, 0, 0).y, first.sectionHeaderHeight)
    }

    // A click on a section's header brings the current row back to the middle
    // of the list once the section has folded or unfolded.
    function test_sectionHeaderCentresTheCurrentRow() {
        var names = []
        for (var i = 0; i < 24; ++i)
            names.push("Task " + i)
        var list = makeTaskList(names)
        list.listView.section.property = "stateRole"
        list.sectionInfoHash = { "0": { text: "Active", hasIcon: true, func: function() {} } }
        list.currentIndex = 10
        list.listView.positionViewAtBeginning()
        compare(list.listView.contentY, list.listView.originY)
        var first = rowAt(list, 0)
        tryVerify(function() { return findChild(first, "sectionTitle") !== null })
        mouseClick(findChild(first, "sectionTitle"))
        tryVerify(function() { return list.listView.contentY > list.listView.originY })
        var current = list.listView.currentItem
        var middle = current.mapToItem(list.listView, 0, current.height / 2).y
        verify(Math.abs(middle - list.listView.height / 2) < 2, "row 10 centred: " + middle)
    }

    function test_countLines_data() {
        return [
            { tag: "folder empty", row: "folder", props: { folderCount: 0, projectCount: 0 }, text: "No projects" },
            { tag: "folder with folders", row: "folder", props: { folderCount: 2, projectCount: 0 }, text: "2 folders" },
            { tag: "folder with both", row: "folder", props: { folderCount: 1, projectCount: 3 },
              text: "1 folder, 3 projects" },
            { tag: "context empty", row: "context", props: { contextCount: 0, taskCount: 0 }, text: "No tasks" },
            { tag: "context with tasks", row: "context", props: { contextCount: 0, taskCount: 1 }, text: "1 task" },
            { tag: "context with both", row: "context", props: { contextCount: 2, taskCount: 5 },
              text: "2 contexts, 5 tasks" },
            { tag: "project empty", row: "project", props: { taskCount: 0 }, text: "No tasks" },
            { tag: "project with tasks", row: "project", props: { taskCount: 4 }, text: "4 tasks" },
            { tag: "ru: folder with both", row: "folder", props: { folderCount: 1, projectCount: 3 },
              text: "1 папка, 3 проекта", language: "ru" },
            { tag: "ru: context with both", row: "context", props: { contextCount: 2, taskCount: 5 },
              text: "2 контекста, 5 задач", language: "ru" },
            { tag: "ru: project with tasks", row: "project", props: { taskCount: 21 }, text: "21 задача",
              language: "ru" }
        ]
    }

    function test_countLines(data) {
        var language = Settings.applicationLanguage
        Settings.applicationLanguage = data.language || "en"
        GuiManager.reloadTranslations()
        var component = { folder: folderRowAlone, context: contextRowAlone, project: projectRowAlone }[data.row]
        var row = createTemporaryObject(component, testCase, data.props)
        var text = findChild(row, "countLabel").text
        Settings.applicationLanguage = language
        GuiManager.reloadTranslations()
        compare(text, data.text)
    }

    // A folder, project or context row makes its memo editor when it opens:
    // typing and Return store the memo, Escape leaves it; the memo button
    // shows for a memo.
    function test_objectRowMemoEditor_data() {
        return [
            { tag: "return stores", key: Qt.Key_Return, stored: "Oil the hinges" },
            { tag: "escape leaves", key: Qt.Key_Escape, stored: "Old note" }
        ]
    }

    function test_objectRowMemoEditor(data) {
        var name = "Shed door, " + data.tag
        verify(ContextHandler.createContext({ NAME: name, MEMO: "Old note" }))
        var context = ContextHandler.getContextList().filter(function(c) { return c.NAME === name })[0]
        var row = createTemporaryObject(contextRowAlone, testCase, { record: context, memoText: context.MEMO })
        verify(shownPart(row, "memoButton"))
        verify(!shownPart(row, "memoEditor"))
        verify(!shownPart(row, "editButton"), "no current row, no edit button")
        row.openMemoEditor()
        verify(shownPart(row, "memoEditor"))
        compare(row.memoEditor.text, "Old note")
        row.memoEditor.editor.selectAll()
        keyClick(Qt.Key_Delete)
        typeText("Oil the hinges")
        keyClick(data.key)
        verify(!row.memoEditorOpen)
        verify(!shownPart(row, "memoEditor"))
        tryVerify(function() { return ContextHandler.getContextById(context.ID).MEMO === data.stored })
    }

    // A double click on a folder, project or context row asks the page to
    // open its object; on the memo of an editable row it opens the memo's
    // editor instead.
    function test_objectRowOpens_data() {
        return [
            { tag: "double click beside the memo", on: "name", editable: true, memoEdits: true, opened: 1,
              editor: false },
            { tag: "double click on the memo", on: "memo", editable: true, memoEdits: true, opened: 0, editor: true },
            { tag: "double click on the memo where the page opens instead", on: "memo", editable: true,
              memoEdits: false, opened: 1, editor: false },
            { tag: "double click on the memo of a row not to edit", on: "memo", editable: false, memoEdits: true,
              opened: 1, editor: false }
        ]
    }

    function test_objectRowOpens(data) {
        var context = { ID: "opens " + data.tag, NAME: "Garage", MEMO: "Check the tyres" }
        var row = createTemporaryObject(contextRowAlone, testCase, { record: context, memoText: context.MEMO,
                                                                     memoUnfolded: true, editable: data.editable })
        if (!data.memoEdits)
            row.memoEditedOnDoubleClick = false
        var opened = createTemporaryObject(signalSpy, testCase, { target: row, signalName: "openRequested" })
        var part = data.on === "memo" ? row.memoItem : row.nameItem
        verify(part.visible)
        row.handleDoubleClick(part.mapToItem(row, 2, 2))
        compare(opened.count, data.opened)
        compare(row.memoEditorOpen, data.editor)
    }


    function test_deleteFromObjectRows() {
        verify(ProjectHandler.createProject({ NAME: "Shed", FOLDER: true, PARENT: Fixture.folderId }))
        var folderId = ProjectHandler.lastCreatedProjectId()
        var folderRow = createTemporaryObject(folderRowAlone, testCase,
                                              { record: ProjectHandler.getProjectById(folderId) })
        folderRow.handleDeleteObjects()
        var question = popupHelper.questions[0]
        compare([question.title, question.message],
                ["Delete Folder", "Are you sure you want to delete this folder and all of its content?"])
        verify(!ProjectHandler.getProjectById(folderId).ID, "a removed folder leaves the cache")

        verify(ContextHandler.createContext({ NAME: "Garage" }))
        var garage = ContextHandler.getContextList().filter(function(c) { return c.NAME === "Garage" })[0]
        var contextRow = createTemporaryObject(contextRowAlone, testCase, { record: garage })
        contextRow.handleDeleteObjects()
        compare(popupHelper.questions[1].title, "Delete Context")
        verify(!ContextHandler.getContextById(garage.ID).ID)

        var noContextRow = createTemporaryObject(contextRowAlone, testCase, { record: { ID: "", NAME: "No context" } })
        noContextRow.handleDeleteObjects()
        compare(popupHelper.questions.length, 2, "no question for the row of the tasks without a context")
        compare(AnalyticsManager.callsOf("sendEvent").map(function(call) { return call.args[1] }),
                ["DELETE_FOLDER", "DELETE_CONTEXT"])
    }

    // A date chosen in the row's popup is stored when the popup goes; a start
    // after the due date is refused with a message.
    function test_datePopupFromTheRow_data() {
        function utc(d, h) { return new Date(Date.UTC(2026, 2, d, h, 0)) }
        return [
            { tag: "new due date", start: undefined, due: utc(20, 9), click: "dueValue", chosen: utc(22, 17),
              stored: { DUE: utc(22, 17) }, message: false },
            { tag: "start after due refused", start: utc(19, 8), due: utc(20, 9), click: "startValue",
              chosen: utc(25, 8), stored: { START: utc(19, 8), DUE: utc(20, 9) }, message: true },
            { tag: "cleared due ends the repeat", start: undefined, due: utc(20, 9), period: "d;1",
              click: "dueValue", chosen: undefined, stored: { DUE: undefined, PERIOD: undefined }, message: false,
              viaEditPanel: true }
        ]
    }

    function test_datePopupFromTheRow(data) {
        var extra = { DUE: data.due, PERIOD: data.period || "" }
        if (data.start)
            extra.START = data.start
        var list = makeTaskList(["Dated"], [extra])
        var row = rowAt(list, 0).contentItem
        var id = rowAt(list, 0).objectId
        var isStart = data.click === "startValue"
        row.showDateTimeEditPopup(isStart)
        var popup = popupHelper.datePopup
        verify(popup)
        verify(popup.destroyOnClick)
        var shown = isStart ? data.start : data.due
        compare(popup.initialTime, [shown.getUTCHours(), shown.getUTCMinutes()])
        popup.dateTime = data.chosen
        compare(findChild(row, data.click).text, data.chosen ? Helper.toUtcString(data.chosen) : "None")
        popup.aboutToBeDestroyed()
        compare(popupHelper.messages.length, data.message ? 1 : 0)
        if (data.message)
            compare(popupHelper.messages[0][0], "Save Error")
        var stored = TaskHandler.getTaskById(id)
        for (var key in data.stored) {
            if (data.stored[key] === undefined)
                verify(!stored[key], key + " removed")
            else
                compare(stored[key].getTime(), data.stored[key].getTime(), key)
        }
        compare(findChild(row, data.click).text,
                Helper.toUtcString(isStart ? data.start : data.due), "the row shows its record again")
    }

    // On the daily plan a row under way dropped on a due row moves its due
    // date to the plan's day and keeps its time; the other way is refused.
    function test_dailyPlanDrop_data() {
        return [
            { tag: "under way onto due", fromUnderWay: true, moved: true },
            { tag: "due onto under way", fromUnderWay: false, moved: false }
        ]
    }

    function test_dailyPlanDrop(data) {
        projectId = newProject("Plan drop project")
        var due = new Date(Date.UTC(2030, 3, 9, 9, 30))
        newTask("Due " + data.tag, { DUE: due })
        newTask("Under way " + data.tag, { START: new Date(Date.UTC(2030, 3, 9, 8, 0)), DUE: new Date(Date.UTC(2030, 3, 20, 16, 45)) })
        // The daily plan of a day ahead with its tasks under way, whose rows tell its day.
        savedShowFutureTasks = Settings.showFutureTasks
        Settings.showFutureTasks = true
        var list = createTemporaryObject(taskList, testCase, { sourceModel: TaskHandler.getDayTasks(new Date(2030, 3, 9)) })
        tryVerify(function() { return list.count >= 2 })
        list.listView.forceLayout()
        var before = taskNames(list)
        var underWay = before.indexOf("Under way " + data.tag)
        var dueToday = before.indexOf("Due " + data.tag)
        verify(underWay >= 0 && dueToday >= 0, before)
        rowAt(list, underWay).contentItem.isAlsoAvailableItem = true
        var from = data.fromUnderWay ? underWay : dueToday
        var to = data.fromUnderWay ? dueToday : underWay
        compare(rowAt(list, to).contentItem.dropFrom(rowAt(list, from).contentItem, true),
                data.moved ? RowRules.MoveToPlanDay : RowRules.RefuseDrop)
        var draggedId = rowAt(list, from).objectId
        dragRow(list, from, to)
        var stored = TaskHandler.getTaskById(draggedId)
        if (data.moved)
            compare(stored.DUE.getTime(), new Date(Date.UTC(2030, 3, 9, 16, 45)).getTime())
        else
            compare(stored.DUE.getTime(), due.getTime())
        compare(taskNames(list), before, "no reorder")
        compare(AnalyticsManager.callsOf("sendEvent").map(function(call) { return call.args[1] }),
                data.moved ? ["MOVED_TASK_DAY"] : [])
    }

    // The project picker opened from a row's chain marks the task's project
    // and re-files the task to the one chosen.
    function test_projectPickerRefilesTheTask() {
        var list = makeTaskList(["Plant"])
        var row = rowAt(list, 0).contentItem
        var id = rowAt(list, 0).objectId
        var chain = findChild(row, "projectChain")
        mouseClick(chain, 5, chain.height / 2)
        tryVerify(function() { return popupHelper.picker !== null }, 1000)
        var picker = popupHelper.picker
        compare(picker.selected, projectId)
        verify(picker.popupHeight > 0 && picker.popupHeight <= appStyle.popups.treeViewPopup.height)
        verify(picker.x + appStyle.popups.treeViewPopup.width <= testCase.width, "kept inside the window")
        picker.itemChanged(Fixture.projectId)
        compare(TaskHandler.getTaskById(id).PARENT, Fixture.projectId)
        compare(AnalyticsManager.callsOf("sendEvent").map(function(call) { return call.args[1] }), ["EDIT_PROJECT"])
    }

    // Pointing at a date or chain shows its background; leaving the row clears them all.
    function test_hoverHighlights() {
        var list = makeTaskList(["Plant"], [{ DUE: new Date(Date.UTC(2026, 2, 20, 9, 0)), CONTEXT: Fixture.contextId }])
        var wrapper = rowAt(list, 0)
        var row = wrapper.contentItem
        var due = findChild(row, "dueValue")
        var chain = findChild(row, "contextChain")
        // The first move only enters the row; the pointer then moves within it.
        mouseMove(due, 2, due.height / 2)
        mouseMove(due, 4, due.height / 2)
        verify(due.hovered)
        verify(!chain.bgVisible)
        mouseMove(chain, 4, chain.height / 2)
        verify(!due.hovered)
        verify(chain.bgVisible)
        mouseMove(testCase, testCase.width - 1, testCase.height - 1)
        tryVerify(function() { return !chain.bgVisible })
        verify(!due.hovered)
    }

    Component {
        id: signalSpy

        SignalSpy {}
    }

    Component {
        id: fakePicker

        Item {
            property real popupHeight
            property string selected

            signal itemChanged(string itemId)

            function selectTreeItem(objectId) { selected = objectId }
            function moveTo(newX, newY) {
                x = newX
                y = newY
            }
        }
    }

    Component {
        id: taskRowAlone

        TaskListDelegate {
            rowObject: ({})
            width: 600
            analyticsCategory: "PR_TASK"
        }
    }

    Component {
        id: folderRowAlone

        FolderListDelegate {
            property var record
            rowObject: record
            width: 600
        }
    }

    Component {
        id: projectRowAlone

        ProjectListDelegate {
            rowObject: ({})
            width: 600
        }
    }

    // The date popup as the rows use it.
    Component {
        id: fakeDatePopup

        Item {
            property var dateTime
            property bool destroyOnClick: false
            property var selectedDate
            property var initialTime
            readonly property real popupHeight: 300

            signal aboutToBeDestroyed()

            function initTimeEdit(hours, mins) { initialTime = [hours, mins] }
            function moveTo(newX, newY) {
                x = newX
                y = newY
            }
        }
    }

    Component {
        id: contextRowAlone

        ContextListDelegate {
            property var record
            rowObject: record
            width: 600
        }
    }

    Component {
        id: taskList

        // The rows are declared in the list rows, as the pages declare theirs.
        StyledListView {
            id: list

            property var sourceModel
            property bool probing: false
            readonly property Component taskRow: Component {
                ListDelegate {
                    id: listRow

                    contentItem: row

                    TaskListDelegate {
                        id: row

                        rowObject: listRow.rowRecord
                        listItem: listRow
                        y: listRow.sectionHeaderHeight
                        taskName: rowObject.NAME || ""
                        startDateTime: rowObject.START
                        dueDateTime: rowObject.DUE
                        memoText: rowObject.MEMO || ""
                        projectNameList: ProjectHandler.getProjectNamesChain(rowObject.PARENT || "")
                        contextNameList: rowObject.CONTEXT ? ContextHandler.getContextNamesChain(rowObject.CONTEXT)
                                                           : undefined
                        repeated: !!rowObject.PERIOD
                        completed: rowObject.STATE === COMPLETED_OBJECT_STATE
                        analyticsCategory: "PR_TASK"
                    }
                }
            }
            // A task row that notes what it was given when it was complete,
            // and every later change of its record.
            readonly property Component probeRow: Component {
                ListDelegate {
                    id: probeListRow

                    contentItem: probe

                    TaskListDelegate {
                        id: probe

                        property var recordAtCompletion
                        property Item listItemAtCompletion
                        property int indexAtCompletion: -2
                        property int recordChanges: 0

                        rowObject: probeListRow.rowRecord
                        listItem: probeListRow
                        y: probeListRow.sectionHeaderHeight
                        taskName: rowObject.NAME || ""
                        onRowObjectChanged: ++recordChanges
                        Component.onCompleted: {
                            recordAtCompletion = rowObject
                            listItemAtCompletion = listItem
                            indexAtCompletion = currentItemIndex
                            recordChanges = 0
                        }
                    }
                }
            }

            width: 600
            height: 560
            selection: ListSelection { model: list.sourceModel }
            model: DelegateModel {
                model: list.sourceModel
                delegate: list.probing ? list.probeRow : list.taskRow
            }
            Component.onDestruction: sourceModel.requestDeletion()
        }
    }
}
