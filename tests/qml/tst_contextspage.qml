import QtQuick 2.15
import com.brenik.managers 1.0
import QtTest 1.15
import "qrc:/"
import "qrc:/Pages"

// The contexts page on the real store: Errands, Places > Shop > Aisle, a
// chain nine deep, tasks without a context in Garden plan and the inbox, and
// in Errands a dated task, a repeating one and a completed one. On the second
// day all of it is read from the file.
PageTestCase {
    id: testCase

    name: "ContextsPage"

    property var ids: ({})
    property var page: null

    function remember(name, id) {
        var copy = {}
        for (var key in ids)
            copy[key] = ids[key]
        copy[name] = id
        ids = copy
        return id
    }

    function makeContext(name, parent) {
        contextAdded.clear()
        verify(ContextHandler.createContext({ NAME: name, PARENT: parent }))
        compare(contextAdded.count, 1)
        return remember(name, contextAdded.signalArguments[0][0].ID)
    }

    function makeTask(name, project, context) {
        verify(TaskHandler.createTask({ NAME: name, PARENT: project, CONTEXT: context }))
        return remember(name, TaskHandler.lastCreatedTaskId())
    }

    // An object of the page's fixture, stored as the run's day stores it.
    function storeContext(name, parent) {
        var id = TestStore.addContext({ NAME: name, PARENT: parent })
        verify(id !== "", name)
        return remember(name, id)
    }

    function storeTask(name, project, context, fields) {
        var record = { NAME: name, PARENT: project, CONTEXT: context }
        for (var key in fields)
            record[key] = fields[key]
        var id = TestStore.addTask(record)
        verify(id !== "", name)
        return remember(name, id)
    }

    function initTestCase() {
        Settings.showContextsTip = false
        remember("Errands", Fixture.contextId)
        var places = storeContext("Places", "")
        var shop = storeContext("Shop", places)
        storeContext("Aisle", shop)
        var parent = ""
        for (var i = 1; i <= 9; ++i)
            parent = storeContext("Level " + i, parent)
        storeTask("Call", Fixture.projectId, "")
        storeTask("Note", PredefinedDataHelper.zelvoBoxId, "")
        storeTask("Buy milk", PredefinedDataHelper.oneStepActionsId, shop)
        storeTask("Pick up the parcel", PredefinedDataHelper.oneStepActionsId, Fixture.contextId,
                  { START: new Date(Date.UTC(2026, 2, 3, 10, 0)), DUE: new Date(Date.UTC(2026, 2, 4, 17, 45)) })
        storeTask("Buy bread", Fixture.projectId, Fixture.contextId,
                  { PERIOD: "d;2", DUE: new Date(Date.UTC(2026, 2, 2, 8, 0)) })
        storeTask("Return the drill", PredefinedDataHelper.oneStepActionsId, Fixture.contextId,
                  { STATE: COMPLETED_OBJECT_STATE })
        TestStore.load()
    }

    function init() {
        popupHelper.reset()
        AnalyticsManager.reset()
        SyncManager.active = false
        page = createTemporaryObject(pageComponent, testCase)
        verify(page)
        tryVerify(function() { return page.treeView !== null && page.treeView.count > 0 })
    }

    function cleanup() {
        SyncManager.active = false
        Settings.showContextsTip = false
        Clipboard.object = {}
        checkWarnings()
    }

    function context(name) {
        return ContextHandler.getContextById(ids[name])
    }

    function select(name) {
        if (name === "") {
            page.resetSelection()
            tryCompare(page, "selectedObject", null)
        } else if (name === "No context") {
            page.selectTreeItem("nocontext", undefined, true)
            tryCompare(page, "currentItemIsNoContext", true)
        } else {
            page.selectTreeItem(context(name), undefined, true)
            tryCompare(page, "currentContextId", ids[name])
        }
    }

    function listIds() {
        var result = []
        for (var i = 0; i < page.model.rowCount(); ++i)
            result.push(page.model.getObjectByIndex(i).ID)
        return result
    }

    function test_selection_data() {
        return [
            { tag: "root", node: "", rows: ["Errands", "Places"], title: "Contexts", buttons: false, header: true,
              sectionProperty: "stateRole", sectionHeader: "" },
            { tag: "context", node: "Shop", rows: ["Aisle", "Buy milk"], title: "Shop", buttons: true, header: true,
              sectionProperty: "stateRole", sectionHeader: "Context 'Shop'" },
            { tag: "no context", node: "No context", rows: ["Call", "Note"], title: "No context", buttons: false, header: true,
              sectionProperty: "parentProjectRole", sectionHeader: "" }
        ]
    }

    function test_selection(data) {
        select(data.node)
        var rows = listIds()
        for (var i = 0; i < data.rows.length; ++i)
            verify(rows.indexOf(ids[data.rows[i]]) >= 0, data.rows[i])
        compare(page.sectionProperty, data.sectionProperty)
        compare(page.sectionHeader, data.sectionHeader)
        compare(page.headerVisible, data.header)
        if (data.header) {
            var header = null
            tryVerify(function() { header = findChild(page.listView, "contextsHeader"); return header !== null })
            compare(header.titleText, data.title)
            compare(header.buttonsVisible, data.buttons)
        }
        // Only a real context's tasks are printed or exported.
        compare(page.getCurrentTasks().length > 0, data.node === "Shop")
    }

    function listRow(id) {
        var found = null
        tryVerify(function() {
            for (var i = 0; i < page.listView.listView.count; ++i) {
                var item = page.listView.listView.itemAtIndex(i)
                if (item && item.contentItem && item.contentItem.rowObject && item.contentItem.rowObject.ID === id) {
                    found = item.contentItem
                    return true
                }
            }
            return false
        }, 3000, id)
        return found
    }

    // A context's tasks as the file holds them: dates, repetition and
    // completion shown on their rows, and the child contexts as context rows.
    function test_rowsShowWhatIsStored() {
        select("Errands")
        var dated = listRow(ids["Pick up the parcel"])
        compare(dated.dragKey, "task")
        compare(dated.startDateTime, new Date(Date.UTC(2026, 2, 3, 10, 0)))
        compare(dated.dueDateTime, new Date(Date.UTC(2026, 2, 4, 17, 45)))
        verify(!dated.completed)
        verify(listRow(ids["Buy bread"]).repeated)
        verify(listRow(ids["Return the drill"]).completed)
        select("Places")
        compare(listRow(ids["Shop"]).dragKey, "context")
    }

    function test_mainSectionName_data() {
        return [
            { tag: "root", node: "", text: /^\d+ contexts$/ },
            { tag: "contexts and tasks", node: "Shop", text: /^1 context, 1 task$/ },
            { tag: "no child contexts, no tasks", node: "Aisle", text: /^$/ },
            { tag: "no context", node: "No context", text: /^$/ }
        ]
    }

    function test_mainSectionName(data) {
        select(data.node)
        tryVerify(function() { return data.text.test(page.listView.mainSectionName) }, 1000,
                  page.listView.mainSectionName)
    }

    // Each group of "No context" is headed by its project's chain; the
    // inbox's by its translated name.
    function test_noContextGroups() {
        select("No context")
        compare(page.sectionInfoHash[Fixture.projectId].text, "Home > Garden plan")
        compare(page.sectionInfoHash[PredefinedDataHelper.zelvoBoxId].text, "Zelvo Box")
        compare(page.sectionInfoHash[PredefinedDataHelper.oneStepActionsId].text, "One Step Actions")
        compare(page.sectionInfoHash[Fixture.projectId].hasIcon, false)
        tryVerify(function() {
            var headers = findHeaders(page.listView, [])
            return headers.indexOf("Home > Garden plan") >= 0 && headers.indexOf("Zelvo Box") >= 0
        })
        // One header per project: the rows draw their sections' headers, nothing else does.
        var headers = findHeaders(page.listView, [])
        compare(headers.filter(function(title) { return title === "Home > Garden plan" }).length, 1, headers)
        compare(headers.filter(function(title) { return title === "Zelvo Box" }).length, 1, headers)
        compare(headers.filter(function(title) { return title === "" }).length, 0, headers)
    }

    // The section headers the rows show.
    function findHeaders(item, found) {
        if (item.text !== undefined && item.iconVisible !== undefined && item.visible)
            found.push(item.text)
        for (var i = 0; i < item.children.length; ++i)
            findHeaders(item.children[i], found)
        return found
    }

    // "No context" is neither removed, dragged nor a drop target.
    function test_noContextProtected() {
        select("No context")
        var record = page.selectedObject
        page.controller.askToRemove(record, function() { fail("removed") })
        compare(popupHelper.question, null)
        var index = page.treeView.currentIndex
        var row = page.treeView.listView.listView.itemAtIndex(index).row
        verify(row)
        compare(row.dragEnabled, false)
        compare(row.contextMenuEnabled, false)
        compare(row.text, "No context")
        row.deleteButtonPressed()
        compare(popupHelper.question, null)
        verify(page.controller.refusesDrop(record, TaskHandler.getTaskById(ids["Call"])))
    }

    // The list's own "No context" row may be current and drawn selected,
    // but it is no record: the window's Delete has nothing to act on.
    function test_noContextRowSelectsNothing() {
        select("")
        var list = page.listView.listView
        var row = null
        tryVerify(function() {
            for (var i = 0; i < list.count; ++i) {
                var item = list.itemAtIndex(i)
                if (item && item.contentItem && item.objectId === "") {
                    row = item
                    return true
                }
            }
            return false
        }, 3000, "the list shows a row without a record")
        mouseClick(row, row.width / 2, row.sectionHeaderHeight + 8)
        tryCompare(row, "itemSelected", true)
        compare(page.currentRecordId, "")
        compare(page.hasSelectedListItem, false)
        // A record's row selected after it counts again.
        var other = listRow(ids["Errands"]).listItem
        mouseClick(other, other.width / 2, other.sectionHeaderHeight + 8)
        tryCompare(page, "hasSelectedListItem", true)
    }

    function test_drop_data() {
        return [
            { tag: "task onto a context", source: "Call", task: true, target: "Errands", moved: true },
            { tag: "context into another", source: "Aisle", task: false, target: "Errands", moved: true },
            { tag: "context onto itself", source: "Places", task: false, target: "Places", moved: false },
            { tag: "context onto its grandchild", source: "Places", task: false, target: "Aisle", moved: false }
        ]
    }

    // A list row dropped on a tree row moves in the store, through the update queue.
    function test_drop(data) {
        var record = data.task ? TaskHandler.getTaskById(ids[data.source]) : context(data.source)
        var field = data.task ? "CONTEXT" : "PARENT"
        var before = record[field] !== undefined ? record[field] : ""
        var target = context(data.target)
        page.controller.drop(target, page.treeModel.getIndexByObjectId(target.ID), record, Records.kind(record), -1)
        var after = data.task ? TaskHandler.getTaskById(record.ID) : context(data.source)
        compare(after[field] === target.ID, data.moved)
        if (data.moved && before !== target.ID) {
            // The fixture as it was, for the tests that follow.
            var back = { ID: record.ID }
            back[field] = before
            verify(data.task ? objectUpdater.updateTask(back) : objectUpdater.updateContext(back))
        }
    }

    function test_paste_data() {
        return [
            { tag: "context under a context", node: "Places", clip: "Errands", error: "" },
            { tag: "task into a context", node: "Errands", clip: "Call", error: "" },
            { tag: "dated task into a context", node: "Places", clip: "Pick up the parcel", error: "" },
            { tag: "repeating task into a context", node: "Aisle", clip: "Buy bread", error: "" },
            { tag: "task into no context", node: "No context", clip: "Buy milk", error: "" },
            { tag: "task at the root", node: "", clip: "Call",
              error: "One can paste only tasks or contexts into this list." },
            { tag: "project", node: "Errands", clip: "project",
              error: "One can paste only tasks or contexts into this list." }
        ]
    }

    function test_paste(data) {
        select(data.node)
        var task = data.clip !== "project" && !ContextHandler.getContextById(ids[data.clip] || "").ID
        var source = data.clip === "project" ? ProjectHandler.getProjectById(Fixture.projectId)
                   : task ? TaskHandler.getTaskById(ids[data.clip]) : context(data.clip)
        if (task) {
            Clipboard.setObject(source) // as a task row puts it there
        } else {
            page.controller.copyToClipboard(source, "CO_TREE")
        }
        taskAdded.clear()
        contextAdded.clear()
        page.pasteActionClicked()
        if (data.error !== "") {
            compare(popupHelper.messages, [["Paste error", data.error]])
            compare(taskAdded.count + contextAdded.count, 0)
            return
        }
        var spy = task ? taskAdded : contextAdded
        tryCompare(spy, "count", 1)
        var copy = spy.signalArguments[0][0]
        compare(copy.NAME, source.NAME)
        if (task) {
            compare(copy.CONTEXT, page.currentContextId)
            var stored = TaskHandler.getTaskById(copy.ID)
            for (var key in { START: 0, DUE: 0, PERIOD: 0, MEMO: 0, PARENT: 0 })
                compare(stored[key], source[key], key + " kept")
            TaskHandler.removeTask(stored)
        } else {
            compare(copy.PARENT, page.currentContextId)
            ContextHandler.removeContext(ContextHandler.getContextById(copy.ID))
        }
    }

    // The header removes the selected context, not the row above, and then
    // selects the row above. Its task stays, untouched, under "No context".
    function test_deleteFromHeader() {
        var doomed = makeContext("Doomed", ids["Places"])
        var task = makeTask("Orphan", Fixture.projectId, doomed)
        select("Doomed")
        var index = page.treeModel.getIndexByObjectId(doomed)
        var above = page.treeView.selection.record(index - 1)
        page.controller.removeSelectedFromHeader(objectUpdater)
        compare(popupHelper.question.title, "Delete Context")
        compare(popupHelper.question.message, "Are you sure you want to delete this context?")
        popupHelper.question.yes()
        tryVerify(function() { return !ContextHandler.getContextById(doomed).ID })
        verify(above.ID !== doomed)
        verify(ContextHandler.getContextById(above.ID).ID, "the row above stays")
        tryVerify(function() { return page.selectedObject !== null && page.selectedObject.ID === above.ID })
        var orphan = TaskHandler.getTaskById(task)
        compare(orphan.NAME, "Orphan")
        compare(orphan.STATE, 0)
        compare(orphan.CONTEXT || "", "")
        select("No context")
        verify(listIds().indexOf(task) >= 0, "the task is listed under No context")
        TaskHandler.removeTask(orphan)
    }

    // Eight levels deep no context can be added.
    function test_levelEight() {
        var deepest = ""
        for (var i = 1; i <= 9; ++i) {
            if (context("Level " + i).LEVEL === 8)
                deepest = "Level " + i
        }
        verify(deepest !== "")
        select(deepest)
        compare(page.currentTreeLevel, 8)
        compare(page.noActiveObjectsText, "Press + to add a task")
        var menu = page.treeViewEmptySpaceContextMenu.createObject(page)
        compare(menu.itemAt(1).text, "Add Context")
        compare(menu.itemAt(1).enabled, false)
        menu.destroy()
        select("Shop")
        compare(page.noActiveObjectsText, "Press + to add a context or a task")
    }

    function test_refreshAfterSync() {
        select("Shop")
        var before = page.itemCount
        SyncManager.active = true
        var extra = makeContext("Shelf", ids["Shop"])
        compare(page.itemCount, before, "not during a synchronisation")
        SyncManager.active = false
        tryCompare(page, "itemCount", before + 1)
        ContextHandler.removeContext(ContextHandler.getContextById(extra))
        tryCompare(page, "itemCount", before)
    }

    function test_startAndTreeButton() {
        verify(AnalyticsManager.callsOf("sendEvent").some(function(call) {
            return call.args[0] === "CO_START" && call.args[1] === "OPEN_SCREEN"
        }))
        var shown = Settings.showContextTreeView
        toolBar.hideTreeButtonClicked()
        compare(Settings.showContextTreeView, !shown)
        toolBar.hideTreeButtonClicked()
        compare(Settings.showContextTreeView, shown)
    }

    SignalSpy {
        id: taskAdded

        target: TaskHandler
        signalName: "taskAdded"
    }

    SignalSpy {
        id: contextAdded

        target: ContextHandler
        signalName: "contextAdded"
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

    Component {
        id: pageComponent

        ContextsPage {
            width: 900
            height: 600
        }
    }
}
