import QtQuick 2.15
import QtQuick.Layouts 1.15
import QtTest 1.15
import com.brenik.managers 1.0
import "qrc:/"
import "qrc:/Components"
import "qrc:/Delegates"
import "qrc:/Pages"

// The list page base over the store's lists, with the program's rows and edit
// panel: the members the main window reads, selection, the empty-list
// placeholder, the edit panel and the window's requests. On the second day the
// lists' tasks are read from the file.
PageTestCase {
    id: testCase

    name: "ListPage"

    popupHelper.host: contentItem
    // The page of the test function, whose rows open its edit panel.
    property var shownPage: null
    // A project of four tasks, one of one task and one of many; the tasks'
    // IDs in list order.
    property var ids: ({})

    function initTestCase() {
        var made = {}
        made.list = TestStore.addProject({ NAME: "List rows", PARENT: "" })
        made.other = TestStore.addProject({ NAME: "Other rows", PARENT: "" })
        made.long = TestStore.addProject({ NAME: "Long rows", PARENT: "" })
        for (var i = 0; i < 4; ++i)
            TestStore.addTask({ NAME: "Row " + i, PARENT: made.list })
        TestStore.addTask({ NAME: "X", PARENT: made.other })
        for (var j = 0; j < 200; ++j)
            TestStore.addTask({ NAME: "Long " + j, PARENT: made.long })
        TestStore.load()
        made.rows = rowIds(made.list)
        made.x = rowIds(made.other)[0]
        made.longRows = rowIds(made.long)
        compare(made.rows.length, 4)
        compare(made.longRows.length, 200)
        ids = made
    }

    function init() {
        searchLoader.visible = false
        popupHelper.reset()
        autoSyncManager.starts = 0
        AnalyticsManager.reset()
    }

    function cleanup() {
        shownPage = null
        for (var i = 0; i < created.length; ++i) {
            var task = TaskHandler.getTaskById(created[i])
            if (task && task.ID)
                TaskHandler.removeTask(task)
        }
        created = []
        Clipboard.setObject({})
        GuiManager.setAppInDarkMode(false)
        checkWarnings()
    }

    // The store's list of a project's tasks, read.
    function projectRows(projectId) {
        var model = TaskHandler.getProjectTasks(projectId)
        model.update()
        return model
    }

    function rowIds(projectId) {
        var model = projectRows(projectId)
        var found = []
        for (var i = 0; i < model.rowCount(); ++i)
            found.push(model.getObjectByIndex(i).ID)
        model.requestDeletion()
        return found
    }

    // A task stored as the run's day stores it, and read by the store.
    function storeTask(name, projectId) {
        var id = TestStore.addTask({ NAME: name, PARENT: projectId })
        TestStore.load()
        created.push(id)
        return id
    }

    function makePage(properties) {
        var page = createTemporaryObject(pageComponent, testCase, properties || {})
        verify(page)
        shownPage = page
        return page
    }

    function listPage(projectId) {
        return makePage({ model: projectRows(projectId) })
    }

    function row(page, index) {
        var view = page.listView.listView
        tryVerify(function() { return view.itemAtIndex(index) !== null && view.itemAtIndex(index).contentItem !== null })
        return view.itemAtIndex(index)
    }

    function test_membersTheWindowReads_data() {
        return [
            { tag: "list page", component: pageComponent },
            { tag: "tree page", component: treePageComponent }
        ]
    }

    function test_membersTheWindowReads(data) {
        var page = createTemporaryObject(data.component, testCase)
        compare(page.sectionHeader, "")
        compare(page.isEditActive, false)
        compare(page.hasSelectedListItem, false)
        compare(page.listCurrentItem, null)
        compare(page.editObjectId, "")
        compare(page.getCurrentTasks(), [])
        var functions = ["hideEditPanel", "clearItemsSelection", "showCurrentItemProperties",
                         "showCurrentItemDescription", "getCurrentTasks", "showEditPanel"]
        for (var i = 0; i < functions.length; ++i)
            compare(typeof page[functions[i]], "function", functions[i])
    }

    function test_placeholderFollowsTheList_data() {
        return [
            { tag: "an empty list shows it", projectId: PredefinedDataHelper.zelvoBoxId, shown: true, rows: 0 },
            { tag: "a list with a task hides it", projectId: Fixture.projectId, shown: false, rows: 1 }
        ]
    }

    function test_placeholderFollowsTheList(data) {
        var page = makePage({ noTasksCustomContent: placeholderComponent })
        page.model = projectRows(data.projectId)
        compare(page.itemCount, data.rows)
        compare(page.noActiveObjectsItemVisible, data.shown)
        var loader = findChild(page.listView, "noTasksCustomContentLoader")
        tryCompare(loader, "active", data.shown)
        if (data.shown) {
            compare(loader.item.articleId, "zelvobox")
            verify(loader.item.visible)
        }
    }

    function test_tasksOfThePage() {
        var page = makePage()
        compare(page.getCurrentTasks(), [])
        page.model = projectRows(ids.list)
        compare(page.getCurrentTasks().map(function(task) { return task.ID }).sort(), ids.rows.slice().sort())
        compare(page.getCurrentTasks()[0].NAME.indexOf("Row "), 0)
    }

    function test_selection() {
        var page = listPage(ids.list)
        // Rows arriving make no row current by themselves.
        verify(!page.hasSelectedListItem)
        storeTask("Row 4", ids.list)
        page.model.update()
        compare(page.itemCount, 5)
        verify(!page.hasSelectedListItem)
        var first = page.model
        page.model = projectRows(ids.other)
        verify(!page.hasSelectedListItem)
        page.model.requestDeletion()
        page.model = first
        page.setCurrentIndex(2)
        verify(page.hasSelectedListItem)
        compare(page.listCurrentItem.objectId, first.getObjectByIndex(2).ID)
        page.clearItemsSelection()
        verify(!page.hasSelectedListItem)
        compare(page.listCurrentItem, null)
        // Rows selected count without a current row.
        page.selection.selectRange(1, 2)
        verify(page.hasSelectedListItem)
        compare(row(page, 1).inSelectedGroup, true)
        page.clearItemsSelection()
        verify(!page.hasSelectedListItem)
        compare(page.selection.count, 0)
        compare(row(page, 1).inSelectedGroup, false)
    }

    function test_stepping_data() {
        return [
            { tag: "down from the top", start: 0, up: false, end: 1 },
            { tag: "down at the last row stays", start: 3, up: false, end: 3 },
            { tag: "up", start: 2, up: true, end: 1 },
            { tag: "up at the first row stays", start: 0, up: true, end: 0 }
        ]
    }

    function test_stepping(data) {
        var page = listPage(ids.list)
        page.setCurrentIndex(data.start)
        if (data.up)
            page.decrementCurrentIndex()
        else
            page.incrementCurrentIndex()
        compare(page.listView.currentIndex, data.end)
        compare(page.listCurrentItem.objectId, ids.rows[data.end])
    }

    // Which page takes the window's requests; what a request does to a row is
    // checked on the program's pages in the main window (tst_windowcommands).
    function test_windowRequests_data() {
        return [
            { tag: "down moves", signal: "requestDown", end: 2 },
            { tag: "up moves", signal: "requestUp", end: 0 },
            { tag: "down waits for an open popup", signal: "requestDown", popup: true, end: 1 },
            { tag: "up waits for the edit panel", signal: "requestUp", edit: true, end: 1 },
            { tag: "down is not for a hidden page", signal: "requestDown", hidden: true, end: 1 },
            { tag: "down is not for the page under the search", signal: "requestDown", search: true, end: 1 },
            { tag: "down is for the search page over the others", signal: "requestDown", search: true,
              inSearchOverlay: true, end: 2 },
            { tag: "paste is the page's own", signal: "pasteClicked", end: 1, pastes: 1 },
            { tag: "paste is not for the page under the search", signal: "pasteClicked", search: true, end: 1 }
        ]
    }

    function test_windowRequests(data) {
        var page = makePage({ model: projectRows(ids.list), inSearchOverlay: !!data.inSearchOverlay })
        pastes.target = page
        pastes.clear()
        page.setCurrentIndex(1)
        if (data.edit)
            page.showEditPanel("task", TaskHandler.getTaskById(ids.rows[1]))
        popupHelper.visiblePopupCount = data.popup ? 1 : 0
        searchLoader.visible = !!data.search
        page.visible = data.hidden !== true
        contentItem[data.signal]()
        compare(page.listView.currentIndex, data.end)
        compare(pastes.count, data.pastes || 0)
        if (data.edit)
            compare(page.editObjectId, ids.rows[1])
        page.hideEditPanel()
    }

    // The page's paste writes the clipboard's task into the page's place; a
    // record the place does not take is refused with the reason.
    function test_paste_data() {
        return [
            { tag: "a task goes into the list", record: { NAME: "Pasted", PERIOD: "", PARENT: "elsewhere" },
              rows: 5, messages: [] },
            { tag: "a context is refused", record: { NAME: "A context", PARENT: "" }, rows: 4,
              messages: [["Paste error", "One can paste only tasks into this list."]] },
            { tag: "nothing copied writes nothing", record: {}, rows: 4, messages: [] }
        ]
    }

    function test_paste(data) {
        var page = makePage({ model: projectRows(ids.list), pastePlace: pastePlace })
        Clipboard.setObject(data.record)
        added.clear()
        page.pasteActionClicked()
        compare(popupHelper.messages, data.messages)
        compare(added.count, data.rows - 4)
        if (added.count > 0) {
            created.push(added.signalArguments[0][0].ID)
            compare(TaskHandler.getTaskById(added.signalArguments[0][0].ID).PARENT, ids.list)
        }
        page.model.update()
        compare(page.itemCount, data.rows)
    }

    // The program's edit panel: opened on a record, kept for the same one,
    // closed by its cancel, which writes nothing.
    function test_editPanel() {
        var page = listPage(ids.list)
        // Made when first opened.
        compare(page.editItem, null)
        verify(!page.isEditActive)
        page.showEditPanel("task", TaskHandler.getTaskById(ids.rows[1]))
        var panel = page.editItem
        cancels.target = panel
        cancels.clear()
        verify(page.isEditActive)
        verify(panel.visible)
        compare(page.editObjectId, ids.rows[1])
        compare(panel.editContent.taskNameText, "Row 1")
        // The same object again keeps the panel and its input.
        panel.editContent.taskNameText = "Row 1 renamed"
        page.showEditPanel("task", TaskHandler.getTaskById(ids.rows[1]))
        compare(panel.editContent.taskNameText, "Row 1 renamed")
        page.showEditPanel("project", ProjectHandler.getProjectById(ids.other))
        compare(panel.state, "project")
        compare(page.editObjectId, ids.other)
        // The list is covered while the panel is open.
        verify(findChild(page, "editPanelShield").visible)
        compare(autoSyncManager.starts, 0)
        page.hideEditPanel()
        compare(cancels.count, 1)
        verify(!page.isEditActive)
        verify(!panel.visible)
        compare(page.editObjectId, "")
        verify(!findChild(page, "editPanelShield").visible)
        tryCompare(autoSyncManager, "starts", 1)
        compare(TaskHandler.getTaskById(ids.rows[1]).NAME, "Row 1")
        // Nothing to cancel when it is closed.
        page.hideEditPanel()
        compare(cancels.count, 1)
    }

    function test_theEditPanelOfTheProgram() {
        var page = listPage(ids.list)
        verify(!page.isEditActive)
        page.showEditPanel("context", ContextHandler.getContextById(Fixture.contextId))
        verify(page.isEditActive)
        compare(page.editObjectId, Fixture.contextId)
        compare(page.editItem.width, appStyle.components.editItem.width)
        page.hideEditPanel()
        verify(!page.isEditActive)
        tryCompare(autoSyncManager, "starts", 1)
    }

    // A row's edit button makes the row current and opens the panel on its
    // task; while the panel is open, moving the current row shows that row's.
    function test_rowEditButton() {
        var page = listPage(ids.list)
        row(page, 2).contentItem.editButtonClicked()
        compare(page.listView.currentIndex, 2)
        compare(page.editObjectId, ids.rows[2])
        compare(AnalyticsManager.callsOf("sendEvent").map(function(call) { return call.args }),
                [["TEST_TASK", "OPEN_EDIT_SCREEN"]])
        page.setCurrentIndex(0)
        compare(page.editObjectId, ids.rows[0])
        compare(page.editItem.editContent.taskNameText, "Row 0")
        // The properties command on the row being edited closes the panel.
        page.showCurrentItemProperties()
        verify(!page.isEditActive)
        page.showCurrentItemProperties()
        compare(page.editObjectId, ids.rows[0])
        page.hideEditPanel()
    }

    // A new model's first row is not shown in the open panel on the way.
    function test_newModelKeepsThePanel() {
        var page = listPage(ids.list)
        page.setCurrentIndex(1)
        page.showEditPanel("task", TaskHandler.getTaskById(ids.rows[1]))
        page.editItem.editContent.taskNameText = "Kept input"
        var first = page.model
        page.model = projectRows(ids.other)
        compare(page.editObjectId, ids.rows[1])
        compare(page.editItem.editContent.taskNameText, "Kept input")
        page.hideEditPanel()
        first.requestDeletion()
    }

    function test_modelChange() {
        var first = projectRows(ids.list)
        var page = makePage({ model: first,
                              mainSectionNameUpdater: function() { return "Section " + first.rowCount() } })
        compare(page.listView.mainSectionName, "Section 4")
        page.setCurrentIndex(2)
        storeTask("Row 4", ids.list)
        first.update()
        compare(page.listView.mainSectionName, "Section 5")
        page.selection.selectRange(0, 1)
        page.model = projectRows(ids.other)
        compare(page.listView.currentIndex, -1)
        // Nothing of the old model's selection stays.
        verify(!page.hasSelectedListItem)
        // The rows show the new model's records, not the old ones in their places.
        compare(row(page, 0).objectId, ids.x)
        compare(row(page, 0).contentItem.taskName, "X")
        // The old model is no longer followed.
        storeTask("Row 5", ids.list)
        first.update()
        compare(first.rowCount(), 6)
        compare(page.listView.mainSectionName, "Section 5")
        first.requestDeletion()
        page.sectionProperty = "stateRole"
        compare(page.listView.section.property, "stateRole")
        page.resetSectionProperty()
        compare(page.listView.section.property, "")
        page.setSectionPropertyDelayed("stateRole")
        tryCompare(page.listView.section, "property", "stateRole")
    }

    // A new model makes the rows in view at once and those further down, in
    // the list's cache, afterwards, a few at a time between frames.
    function test_modelChangeMakesTheRowsInViewFirst() {
        var page = listPage(ids.list)
        var view = page.listView.listView
        page.model = projectRows(ids.long)
        compare(view.count, 200)
        compare(view.itemAtIndex(0).objectId, ids.longRows[0])
        // A row below the view, within its cache, which fills once the
        // window has drawn the rows in view.
        var below = Math.ceil(view.height / view.itemAtIndex(0).height) + 2
        verify(below * view.itemAtIndex(0).height < view.height + 2000)
        compare(view.itemAtIndex(below), null)
        tryVerify(function() { return view.itemAtIndex(below) !== null })
        compare(view.itemAtIndex(below).objectId, ids.longRows[below])
        compare(view.cacheBuffer, 2000)
        // Back to a short list and again to the long one: no row of the old
        // list stays in place.
        page.model = projectRows(ids.other)
        compare(view.count, 1)
        compare(view.itemAtIndex(0).objectId, ids.x)
        page.model = projectRows(ids.long)
        compare(view.itemAtIndex(0).objectId, ids.longRows[0])
        compare(view.itemAtIndex(below), null)
        tryCompare(view, "cacheBuffer", 2000)
        // A list kept without a cache stays without one.
        page.listView.cacheBuffer = 0
        page.model = projectRows(ids.other)
        page.model = projectRows(ids.long)
        waitForRendering(page)
        compare(view.cacheBuffer, 0)
        compare(view.itemAtIndex(below), null)
    }

    function test_destroyingThePageFreesItsModel() {
        modelHolder.model = projectRows(ids.list)
        var page = pageComponent.createObject(testCase, { model: modelHolder.model })
        page.destroy()
        tryCompare(modelHolder, "model", null)
    }

    function test_splitHandles_data() {
        return [
            { tag: "light", dark: false, visible: true, color: "#ededed" },
            { tag: "dark", dark: true, visible: true, color: "#000000" },
            { tag: "hidden", dark: false, visible: false, color: "#00000000" },
            { tag: "beside the list's scroll bar", dark: false, visible: true, color: "#ededed", long: true }
        ]
    }

    // The line between the list and the edit panel: drawn in the theme,
    // caught 6 px either side (only on the panel's side of the list's scroll
    // bar), and no resizing beside the panel's fixed width.
    function test_splitHandles(data) {
        GuiManager.setAppInDarkMode(data.dark)
        var page = makePage({ model: projectRows(data.long ? ids.long : ids.list), isSplitterVisible: data.visible })
        var handle = page.handles.itemAt(0)
        verify(!handle.visible, "no line without the panel")
        page.showEditPanel("task", TaskHandler.getTaskById(ids.rows[1]))
        var panelX = function() { return page.editItem.mapToItem(page, 0, 0).x }
        tryVerify(function() { return handle.visible && panelX() > 0 })
        compare(page.editItem.width, appStyle.components.editItem.width)
        compare(handle.x + 1, panelX())
        compare(page.listView.x + page.listView.width, handle.x)
        compare(String(handle.color), data.color)
        tryCompare(page.listView.scrollBar, "visible", !!data.long)
        var area = handle.dragArea.mapToItem(page, 0, 0)
        if (data.long) {
            compare([area.x, handle.dragArea.width], [handle.x, 7])
            var bar = page.listView.scrollBar
            compare(bar.mapToItem(page, bar.width, 0).x, handle.x)
        } else {
            compare([area.x, handle.dragArea.width], [handle.x - 6, 13])
        }
        compare(handle.dragArea.cursorShape, Qt.ArrowCursor)
        mouseDrag(page, handle.x, 100, -80, 0)
        compare(page.editItem.width, appStyle.components.editItem.width)
        page.hideEditPanel()
    }

    function test_dragTheTreesLine_data() {
        return [
            { tag: "wider", by: 40 },
            { tag: "narrower", by: -40 },
            { tag: "stops at the widest", by: 400 },
            { tag: "stops at the narrowest", by: -400 },
            { tag: "caught beside the line", by: 30, beside: 5 }
        ]
    }

    // The tree's line follows the pointer within the tree's least and
    // greatest width, and the list takes the rest.
    function test_dragTheTreesLine(data) {
        // Wide enough that the tree's least and greatest width differ.
        var page = createTemporaryObject(treePageComponent, testCase, { width: 1400 })
        var tree = page.navigationElement
        var handle = page.handles.itemAt(0)
        tryVerify(function() { return tree.width > 0 && handle.visible })
        compare(handle.x, tree.width)
        compare(handle.dragArea.cursorShape, Qt.SplitHCursor)
        var least = tree.Layout.minimumWidth
        var most = tree.Layout.maximumWidth
        // The tree starts at its greatest width; a little narrower, so there is room both ways.
        mouseDrag(page, handle.x, 200, -60, 0)
        tryCompare(tree, "width", most - 60)
        var from = handle.x + (data.beside || 0)
        mousePress(page, from, 200)
        mouseMove(page, from + data.by / 2, 200)
        mouseMove(page, from + data.by, 200)
        mouseRelease(page, from + data.by, 200)
        var expected = Math.max(least, Math.min(most, most - 60 + data.by))
        tryCompare(tree, "width", expected)
        compare(handle.x, expected)
        compare(page.listView.x, expected + 1)
        compare(page.listView.width, page.width - expected - 1)
    }

    ContentArea {
        id: contentItem
        anchors.fill: parent
    }

    FunctionHelper {
        id: functionHelper
    }

    ObjectUpdater {
        id: objectUpdater
    }

    SignalSpy {
        id: pastes

        signalName: "pasteActionClicked"
    }

    SignalSpy {
        id: cancels

        signalName: "cancelClicked"
    }

    SignalSpy {
        id: added

        target: TaskHandler
        signalName: "taskAdded"
    }

    QtObject {
        id: modelHolder

        property QtObject model: null
    }

    PastePlace {
        id: pastePlace

        parentId: testCase.ids.list || ""
    }

    Component {
        id: placeholderComponent

        ListPlaceholder {
            articleId: "zelvobox"
            baseImageName: appStyle.darkMode ? "zelvo_box" : "lp_zelvo_box_base"
            mainText: "Inbox"
        }
    }

    // A list page with the program's task rows, declared in its list rows as
    // the program's pages declare theirs.
    Component {
        id: pageComponent

        ListPage {
            width: 700
            height: 500
            delegate: ListDelegate {
                id: listRow

                contentItem: row

                TaskListDelegate {
                    id: row

                    rowObject: listRow.rowRecord
                    listItem: listRow
                    y: listRow.sectionHeaderHeight
                    taskObject: rowObject
                    taskName: rowObject.NAME || ""
                    startDateTime: rowObject.START
                    dueDateTime: rowObject.DUE
                    memoText: rowObject.MEMO || ""
                    projectNameList: ProjectHandler.getProjectNamesChain(rowObject.PARENT || "")
                    contextNameList: ContextHandler.getContextNamesChain(rowObject.CONTEXT || "")
                    repeated: !!rowObject.PERIOD
                    completed: rowObject.STATE === COMPLETED_OBJECT_STATE
                    analyticsCategory: "TEST_TASK"
                    onEditButtonClicked: testCase.shownPage.openEditor(row, "task", "TEST_TASK")
                }
            }
        }
    }

    Component {
        id: treePageComponent

        TreeViewPage {
            width: 700
            height: 500
        }
    }
}
