import QtQuick 2.15
import QtTest 1.15
import "qrc:/"
import "qrc:/Components"
import "qrc:/Delegates"

// The project tree on the real store: Home > House > Kitchen > Paint walls,
// Home > Garden plan and Tools, Work > Report.
ZrTestCase {
    id: testCase

    name: "TreeView"

    property var ids: ({})
    property var removed: []
    property int selectedSignals: 0
    property int deselectedSignals: 0
    property int deleteButtonPresses: 0
    property var dropped: []
    property var currentTree: null
    // What puts the store back after a test, run even when it failed.
    property var undo: []

    // The main window's helpers, reduced to what the tree asks of them.
    property TestPopupHelper popupHelper: TestPopupHelper {
        host: testCase
        components: ({ ToolTipPopup: Qt.createComponent("qrc:/Popups/ToolTipPopup.qml") })
    }

    property ObjectUpdater objectUpdater: ObjectUpdater {}

    // The projects and folders the store marks removed, each once, in order.
    property Connections removals: Connections {
        target: DatabaseHandler

        function onProjectUpdated(project) {
            if ((project.STATE & 1) && testCase.removed.indexOf(project.NAME) < 0)
                testCase.removed = testCase.removed.concat([project.NAME])
        }
    }

    function makeObject(name, parent, folder) {
        var write = folder ? ProjectHandler.createFolder : ProjectHandler.createProject
        verify(write({ NAME: name, PARENT: parent, FOLDER: folder }))
        var id = ProjectHandler.lastCreatedProjectId()
        verify(id !== "")
        var copy = {}
        for (var key in ids)
            copy[key] = ids[key]
        copy[name] = id
        ids = copy
        return id
    }

    function initTestCase() {
        ids = { "Home": Fixture.folderId, "Garden plan": Fixture.projectId }
        var house = makeObject("House", Fixture.folderId, true)
        var kitchen = makeObject("Kitchen", house, true)
        makeObject("Paint walls", kitchen, false)
        makeObject("Tools", Fixture.folderId, false)
        var work = makeObject("Work", "", true)
        makeObject("Report", work, false)
    }

    // Drag events are posted: once a later posted call has run, they have arrived.
    function roundTrip() {
        var done = { value: false }
        Qt.callLater(function() { done.value = true })
        tryVerify(function() { return done.value })
    }

    function cleanup() {
        while (undo.length > 0)
            undo.pop()()
        checkWarnings()
    }

    function init() {
        removed = []
        popupHelper.reset()
        selectedSignals = 0
        deselectedSignals = 0
        deleteButtonPresses = 0
        dropped = []
    }

    function makeTree() {
        var tree = createTemporaryObject(treeComponent, testCase, { model: ProjectHandler.getProjectTreeModel() })
        verify(tree)
        currentTree = tree
        tree.itemSelected.connect(function() { ++testCase.selectedSignals })
        tree.itemDeselected.connect(function() { ++testCase.deselectedSignals })
        tryCompare(tree, "count", rootNames().length + 1)
        return tree
    }

    // The root rows of the fixture, in the order the tree shows them, above
    // One Step Actions.
    function rootNames() {
        return ["Home", "Work"]
    }

    function allNames(tree) {
        var list = []
        for (var i = 0; i < tree.count; ++i)
            list.push(tree.model.getObjectByIndex(i).NAME)
        return list
    }

    // The rows but the built-in One Step Actions, which stays last.
    function names(tree) {
        var list = allNames(tree)
        compare(list[list.length - 1], "One Step Actions")
        return list.slice(0, list.length - 1)
    }

    function indexOf(tree, name) {
        return allNames(tree).indexOf(name)
    }

    function row(tree, name) {
        var index = indexOf(tree, name)
        verify(index >= 0, name + " is not shown")
        tree.listView.positionViewAtIndex(index, 0)
        var holder = null
        tryVerify(function() {
            holder = tree.listView.listView.itemAtIndex(index)
            return holder && holder.row
        }, 5000, "no row for " + name)
        return holder.row
    }

    function clickName(tree, name, modifiers) {
        var item = row(tree, name)
        mouseClick(item, item.width - 20, item.height / 2, Qt.LeftButton, modifiers === undefined ? Qt.NoModifier : modifiers)
    }

    function clickArrow(tree, name) {
        var item = row(tree, name)
        var arrow = findChild(item, "foldArrow")
        var point = arrow.mapToItem(item, arrow.width / 2, arrow.height / 2)
        mouseClick(item, point.x, point.y)
    }

    function openPath(tree, path) {
        for (var i = 0; i < path.length; ++i)
            clickArrow(tree, path[i])
    }

    function currentName(tree) {
        return tree.currentItem ? tree.currentItem.NAME : ""
    }

    function selectedNames(tree) {
        return tree.selectedItems.map(function(index) { return tree.selection.record(index).NAME })
    }

    function test_startsWithoutSelection() {
        var tree = makeTree()
        compare(names(tree), rootNames())
        compare(tree.currentIndex, -1)
        compare(tree.currentItem, undefined)
        verify(!tree.hasSelectedTreeItem)
        verify(row(tree, "Home").collapsable)
        verify(!row(tree, "Home").collapsed)
    }

    function test_folding_data() {
        return [
            { tag: "open one level", arrows: ["Home"],
              names: ["Home", "House", "Garden plan", "Tools", "Work"] },
            { tag: "open three deep", arrows: ["Home", "House", "Kitchen"],
              names: ["Home", "House", "Kitchen", "Paint walls", "Garden plan", "Tools", "Work"] },
            { tag: "close a middle level", arrows: ["Home", "House", "Kitchen", "House"],
              names: ["Home", "House", "Garden plan", "Tools", "Work"] },
            { tag: "close the root hides every level", arrows: ["Home", "House", "Home"],
              names: ["Home", "Work"] },
            { tag: "a leaf does not fold", arrows: ["Work", "Report"],
              names: ["Home", "Work", "Report"] }
        ]
    }

    function test_folding(data) {
        var tree = makeTree()
        openPath(tree, data.arrows)
        compare(names(tree), data.names)
        compare(tree.currentIndex, -1, "the arrow does not select")
        compare(selectedSignals + deselectedSignals, 0)
        for (var i = 0; i < data.names.length; ++i) {
            var item = row(tree, data.names[i])
            compare(item.collapsed, item.hasChildren && data.names[i + 1] !== undefined
                    && tree.model.getObjectByIndex(i + 1).PARENT === tree.model.getObjectByIndex(i).ID,
                    data.names[i] + " opened")
        }
    }

    function test_foldingMovesCurrent_data() {
        return [
            { tag: "current inside the folded part", current: "Kitchen", fold: "Home",
              after: "Home", selected: 1 },
            { tag: "current deep inside", current: "Paint walls", fold: "House", after: "House", selected: 1 },
            { tag: "current below the folded part", current: "Work", fold: "House", after: "Work", selected: 0 },
            { tag: "current is the folded row", current: "House", fold: "House", after: "House", selected: 0 },
            { tag: "current above the folded part", current: "Home", fold: "Kitchen", after: "Home", selected: 0 }
        ]
    }

    function test_foldingMovesCurrent(data) {
        var tree = makeTree()
        openPath(tree, ["Home", "House", "Kitchen"])
        clickName(tree, data.current)
        compare(currentName(tree), data.current)
        selectedSignals = 0
        clickArrow(tree, data.fold)
        verify(indexOf(tree, "Paint walls") < 0)
        compare(currentName(tree), data.after)
        compare(tree.currentIndex, indexOf(tree, data.after))
        compare(selectedSignals, data.selected)
        compare(deselectedSignals, 0)
    }

    // Each click is a name with "ctrl" or "shift" in front when held.
    function test_selection_data() {
        return [
            { tag: "a click selects", clicks: ["Home"], current: "Home", chosen: [], selected: 1, deselected: 0 },
            { tag: "a second click keeps the row", clicks: ["Home", "Home"], current: "Home", chosen: [],
              selected: 1, deselected: 0 },
            { tag: "another row moves the selection", clicks: ["Home", "Work"], current: "Work", chosen: [],
              selected: 2, deselected: 0 },
            { tag: "ctrl adds the current row first", clicks: ["Home", "ctrl Tools"], current: "Home",
              chosen: ["Home", "Tools"], selected: 1, deselected: 0 },
            { tag: "ctrl without a current row", clicks: ["ctrl Work", "ctrl House"], current: "",
              chosen: ["House", "Work"], selected: 0, deselected: 0 },
            { tag: "ctrl takes a chosen row out", clicks: ["ctrl Work", "ctrl House", "ctrl Work"], current: "",
              chosen: ["House"], selected: 0, deselected: 0 },
            { tag: "ctrl on the current chosen row clears the current row",
              clicks: ["House", "ctrl Work", "ctrl House"], current: "", chosen: ["Work"], selected: 1, deselected: 0 },
            { tag: "shift without anything acts as a click", clicks: ["shift Tools"], current: "Tools", chosen: [],
              selected: 1, deselected: 0 },
            { tag: "shift from the current row down", clicks: ["House", "shift Tools"], current: "House",
              chosen: ["House", "Garden plan", "Tools"], selected: 1, deselected: 0 },
            { tag: "shift from the current row up", clicks: ["Work", "shift Garden plan"], current: "Work",
              chosen: ["Garden plan", "Tools", "Work"], selected: 1, deselected: 0 },
            { tag: "shift from the first chosen row", clicks: ["ctrl Tools", "ctrl Work", "shift Home"], current: "",
              chosen: ["Home", "House", "Garden plan", "Tools"], selected: 0, deselected: 0 },
            { tag: "a plain click drops the chosen rows", clicks: ["ctrl Tools", "ctrl Work", "House"],
              current: "House", chosen: [], selected: 1, deselected: 0 }
        ]
    }

    function test_selection(data) {
        var tree = makeTree()
        openPath(tree, ["Home"])
        for (var i = 0; i < data.clicks.length; ++i) {
            var parts = data.clicks[i].split(" ")
            var modifiers = Qt.NoModifier
            if (parts[0] === "ctrl" || parts[0] === "shift") {
                modifiers = parts[0] === "ctrl" ? Qt.ControlModifier : Qt.ShiftModifier
                parts.shift()
            }
            clickName(tree, parts.join(" "), modifiers)
        }
        compare(currentName(tree), data.current)
        compare(selectedNames(tree), data.chosen)
        compare(selectedSignals, data.selected)
        compare(deselectedSignals, data.deselected)
        compare(tree.hasSelectedTreeItem, data.current !== "" || data.chosen.length > 0)
        var shown = names(tree)
        for (var j = 0; j < shown.length; ++j)
            compare(row(tree, shown[j]).isSelected, shown[j] === data.current || data.chosen.indexOf(shown[j]) >= 0,
                    shown[j])
    }

    function test_emptySpaceDeselects() {
        var tree = makeTree()
        clickName(tree, "Work")
        mouseClick(tree, tree.width / 2, tree.height - 10)
        compare(tree.currentIndex, -1)
        compare(deselectedSignals, 1)
    }

    function test_contextMenu_data() {
        return [
            { tag: "the row's menu makes it current", chosen: [], click: "Tools", current: "Tools", selected: 1,
              item: "Edit" },
            { tag: "the current row stays current", chosen: [], click: "House", current: "House", selected: 0,
              item: "Edit" },
            { tag: "with chosen rows only their deletion", chosen: ["House", "Tools"], click: "Work", current: "",
              selected: 0, item: "Delete selected items" }
        ]
    }

    function test_contextMenu(data) {
        var tree = makeTree()
        openPath(tree, ["Home"])
        if (data.chosen.length === 0)
            clickName(tree, "House")
        for (var i = 0; i < data.chosen.length; ++i)
            clickName(tree, data.chosen[i], Qt.ControlModifier)
        selectedSignals = 0
        var item = row(tree, data.click)
        mouseClick(item, item.width - 20, item.height / 2, Qt.RightButton)
        tryVerify(function() { return popupHelper.activeContextMenu !== undefined })
        var menu = popupHelper.activeContextMenu
        tryCompare(menu, "opened", true)
        compare(menu.itemAt(0).text, data.item)
        compare(currentName(tree), data.current)
        compare(selectedSignals, data.selected)
        compare(selectedNames(tree), data.chosen)
        menu.itemAt(0).triggered()
        menu.close()
        tryCompare(popupHelper, "activeContextMenu", undefined)
        compare(popupHelper.question !== null, data.chosen.length > 0)
    }

    function test_newModelStartsWithoutCurrentRow() {
        var tree = makeTree()
        tree.model = ProjectHandler.getProjectTreeModel()
        tryCompare(tree, "count", rootNames().length + 1)
        compare(tree.currentIndex, -1)
        verify(!tree.hasSelectedTreeItem)
    }

    function test_navigation() {
        var tree = makeTree()
        openPath(tree, ["Home"])
        tree.selectItemById(ids["Tools"], true)
        compare(currentName(tree), "Tools")
        compare(selectedSignals, 1)
        tree.goBack()
        compare(currentName(tree), "Garden plan")
        compare(selectedSignals, 2)
        tree.goForward()
        compare(currentName(tree), "Tools")
        compare(selectedSignals, 2)
        tree.selectItemById(ids["Home"], false)
        tree.goBack()
        compare(tree.currentIndex, -1)
        compare(deselectedSignals, 1)
        tree.selectItemById("no such object", true)
        compare(tree.currentIndex, -1)
        compare(deselectedSignals, 2)
        tree.selectItemById(ids["Work"], false)
        tree.clearTreeItemsSelection()
        verify(!tree.hasSelectedTreeItem)
        compare(deselectedSignals, 2)
    }

    function test_keys_data() {
        return [
            { tag: "Delete with chosen rows", key: Qt.Key_Delete, chosen: true },
            { tag: "Backspace with chosen rows", key: Qt.Key_Backspace, chosen: true },
            { tag: "Delete on the current row", key: Qt.Key_Delete, chosen: false },
            { tag: "Backspace on the current row", key: Qt.Key_Backspace, chosen: false }
        ]
    }

    function test_keys(data) {
        var tree = makeTree()
        clickName(tree, "Home")
        if (data.chosen)
            clickName(tree, "Work", Qt.ControlModifier)
        tryVerify(function() { return row(tree, data.chosen ? "Work" : "Home").activeFocus })
        keyClick(data.key)
        compare(deleteButtonPresses, data.chosen ? 0 : 1)
        compare(popupHelper.question !== null, data.chosen)
        if (data.chosen) {
            compare(popupHelper.question.title, "Delete objects")
            compare(popupHelper.question.message, "Are you sure you want to delete all these objects?")
        }
        compare(removed, [], "nothing goes before the answer")
    }

    // Records as the trees give them; the order in which they would be removed.
    function test_removalOrder_data() {
        var osa = PredefinedDataHelper.oneStepActionsId
        return [
            { tag: "a folder and its project", records: [
                  { ID: "f", NAME: "folder", LEVEL: 0, FOLDER: true },
                  { ID: "p", NAME: "project", LEVEL: 1, FOLDER: false }],
              removed: ["project", "folder"] },
            { tag: "three levels given top down", records: [
                  { ID: "a", NAME: "a", LEVEL: 0, FOLDER: true },
                  { ID: "c", NAME: "c", LEVEL: 2, FOLDER: false },
                  { ID: "b", NAME: "b", LEVEL: 1, FOLDER: true },
                  { ID: "d", NAME: "d", LEVEL: 1, FOLDER: false }],
              removed: ["c", "b", "d", "a"] },
            { tag: "One Step Actions stays", records: [
                  { ID: osa, NAME: "One Step Actions", LEVEL: 0, FOLDER: false },
                  { ID: "p", NAME: "project", LEVEL: 0, FOLDER: false }],
              removed: ["project"] },
            { tag: "contexts, without No context", records: [
                  { ID: "", NAME: "", LEVEL: 0, ENABLED: false },
                  { ID: "x", NAME: "x", LEVEL: 0 },
                  { ID: "y", NAME: "y", LEVEL: 1, PARENT: "x" }],
              removed: ["context y", "context x"] }
        ]
    }

    function test_removalOrder(data) {
        var tree = createTemporaryObject(treeComponent, testCase)
        var order = tree.selection.removalOrder(data.records, PredefinedDataHelper.oneStepActionsId)
        compare(order.map(function(position) {
            var record = data.records[position]
            return record.FOLDER !== undefined ? record.NAME : "context " + record.NAME
        }), data.removed)
    }

    function test_deleteChosenRows() {
        var tree = makeTree()
        openPath(tree, ["Home", "House", "Kitchen"])
        makeObject("Shed", ids["House"], true)
        tree.model.update()
        tryVerify(function() { return indexOf(tree, "Shed") >= 0 })
        clickName(tree, "Shed", Qt.ControlModifier)
        clickName(tree, "Paint walls", Qt.ControlModifier)
        clickName(tree, "Kitchen", Qt.ControlModifier)
        keyClick(Qt.Key_Delete)
        verify(popupHelper.question)
        compare(removed, [])
        popupHelper.question.yes()
        compare(removed[0], "Paint walls")
        compare(removed.slice(1).sort(), ["Kitchen", "Shed"])
        compare(tree.selectedItems.length, 0)
        var events = AnalyticsManager.callsOf("sendEvent")
        compare(events[events.length - 1].args, ["TREEVIEW", "DELETE_SELECTED_ITEMS"])
        tree.model.update()
        tryCompare(tree, "count", 6)
        compare(names(tree), ["Home", "House", "Garden plan", "Tools", "Work"])
        verify(!row(tree, "House").collapsable)
        // Put the fixture back for the tests that follow.
        var kitchen = makeObject("Kitchen", ids["House"], true)
        makeObject("Paint walls", kitchen, false)
    }

    // What the projects page does with a drop on a tree row.
    function handleDrop(target, event) {
        var source = event.source
        dropped = dropped.concat([target.rowObject.NAME])
        if (source.changeParentFolder !== undefined)
            source.changeParentFolder(target.rowObject.ID)
        else
            currentTree.model.moveItem(source.currentItemIndex, target.currentItemIndex)
        currentTree.model.update()
    }

    function dragRow(tree, from, to) {
        var source = row(tree, from)
        var target = row(tree, to)
        var start = Qt.point(source.width - 20, source.height / 2)
        var end = target.mapToItem(source, target.width - 20, target.height / 2)
        // Out of the row first, so a drop back onto it is a drag too.
        var aside = Qt.point(start.x - 30, start.y + 20)
        mousePress(source, start.x, start.y)
        var steps = 6
        for (var i = 1; i <= steps; ++i)
            mouseMove(source, start.x + (aside.x - start.x) * i / steps, start.y + (aside.y - start.y) * i / steps)
        for (i = 1; i <= steps; ++i)
            mouseMove(source, aside.x + (end.x - aside.x) * i / steps, aside.y + (end.y - aside.y) * i / steps)
        roundTrip()
        var shown = { contains: target.containsDrag, indicator: target.dropIndicatorVisible, dragging: source.dragActive }
        mouseRelease(source, end.x, end.y)
        return shown
    }

    function test_dragTreeRow_data() {
        return [
            { tag: "reorder the roots", open: [], from: "Work", to: "Home", accepted: true,
              names: ["Work", "Home"] },
            { tag: "reorder within a folder", open: ["Home"], from: "Tools", to: "Garden plan", accepted: true,
              names: ["Home", "House", "Tools", "Garden plan", "Work"] },
            { tag: "onto another level", open: ["Home"], from: "Work", to: "House", accepted: false,
              names: ["Home", "House", "Garden plan", "Tools", "Work"] },
            { tag: "onto another parent at the same level", open: ["Home", "Work"], from: "Report", to: "Tools",
              accepted: false, names: ["Home", "House", "Garden plan", "Tools", "Work", "Report"] },
            { tag: "onto itself", open: [], from: "Work", to: "Work", accepted: false, names: ["Home", "Work"] }
        ]
    }

    function test_dragTreeRow(data) {
        var tree = makeTree()
        openPath(tree, data.open)
        var before = names(tree)
        if (data.accepted) {
            undo.push(function() {
                var restore = makeTree()
                openPath(restore, data.open)
                restore.model.moveItem(indexOf(restore, data.from), before.indexOf(data.from))
                compare(names(restore), before)
            })
        }
        var shown = dragRow(tree, data.from, data.to)
        verify(shown.dragging, "the drag started")
        compare(shown.contains, data.accepted)
        compare(shown.indicator, data.accepted)
        compare(dropped, data.accepted ? [data.to] : [])
        compare(names(tree), data.names)
        // A new tree reads the order the drop stored.
        var fresh = makeTree()
        openPath(fresh, data.open)
        compare(names(fresh), data.names)
    }

    function moveToRow(item, target) {
        var point = target.mapToItem(testCase, target.width - 40, target.height / 2)
        item.x = point.x
        item.y = point.y
    }

    function test_dragListRow_data() {
        return [
            { tag: "a project into a folder", key: "project", object: "Report", to: "Home", accepted: true },
            { tag: "a folder into another folder", key: "folder", object: "Kitchen", to: "Work", accepted: true },
            { tag: "a folder onto itself", key: "folder", object: "House", to: "House", accepted: false },
            { tag: "a folder into its child", key: "folder", object: "House", to: "Kitchen", accepted: false },
            { tag: "a folder into its grandchild's parent's child", key: "folder", object: "Home", to: "Kitchen",
              accepted: false },
            { tag: "a project onto a project", key: "project", object: "Report", to: "Garden plan", accepted: false },
            { tag: "a task onto a folder", key: "task", object: "Report", to: "Work", accepted: false }
        ]
    }

    function test_dragListRow(data) {
        var tree = makeTree()
        openPath(tree, ["Home", "House"])
        var oldParent = ProjectHandler.getProjectById(ids[data.object]).PARENT
        undo.push(function() {
            var record = ProjectHandler.getProjectById(ids[data.object])
            if (record.PARENT !== oldParent) {
                record.PARENT = oldParent
                verify(ProjectHandler.updateProject(record))
            }
        })
        var target = row(tree, data.to)
        var listRow = createTemporaryObject(listRowComponent, testCase,
                                            { objectId: ids[data.object], dragKey: data.key, x: 400, y: 500 })
        listRow.Drag.active = true
        moveToRow(listRow, target)
        listRow.y += 2
        roundTrip()
        compare(target.containsDrag, data.accepted)
        compare(target.dropIndicatorVisible, false, "the line marks tree rows only")
        listRow.Drag.drop()
        listRow.Drag.active = false
        compare(dropped, data.accepted ? [data.to] : [])
        var newParent = ProjectHandler.getProjectById(ids[data.object]).PARENT
        compare(newParent, data.accepted ? ids[data.to] : oldParent)
        if (data.accepted) {
            var fresh = makeTree()
            openPath(fresh, data.to === "Home" ? ["Home"] : [data.to])
            verify(indexOf(fresh, data.object) > indexOf(fresh, data.to))
        }
    }

    // A name cut short is shown whole after the pointer rested on it; the tip
    // lets the pointer stay on the row and goes when it leaves.
    function test_toolTip() {
        var tree = makeTree()
        var id = makeObject("A folder name far too long to be shown in full in a narrow tree, even on two lines of it", "", true)
        undo.push(function() { verify(ProjectHandler.removeProject(ProjectHandler.getProjectById(id))) })
        tree.model.update()
        var longRow = row(tree, "A folder name far too long to be shown in full in a narrow tree, even on two lines of it")
        verify(longRow.textElided)
        mouseMove(longRow, longRow.width / 2, longRow.height / 2)
        tryVerify(function() { return popupHelper.toolTip !== null }, 3000)
        var tip = popupHelper.toolTip
        compare(tip.text, "A folder name far too long to be shown in full in a narrow tree, even on two lines of it")
        compare(tip.box.y, longRow.mapToItem(tip, 0, longRow.height).y)
        mouseMove(longRow, longRow.width / 2 + 5, longRow.height / 2)
        verify(tip.box.visible)
        mouseMove(tree, tree.width / 2, tree.height - 5)
        tryCompare(popupHelper, "toolTip", null)
        var shortRow = row(tree, "Work")
        verify(!shortRow.textElided)
    }

    // A name with a line break, as older data or another tool leaves it in
    // the file (the store writes a blank in its place).
    function test_lineBreakShownAsBlank() {
        var tree = makeTree()
        var id = makeObject("Two lines", "", false)
        undo.push(function() { verify(ProjectHandler.removeProject(ProjectHandler.getProjectById(id))) })
        verify(StoreRewriter.execute("UPDATE project SET name = ? WHERE id = ?", ["Two\nlines", id]))
        StoreRewriter.reload()
        tree.model.update()
        tryVerify(function() { return indexOf(tree, "Two\nlines") >= 0 })
        compare(row(tree, "Two\nlines").displayedText, "Two lines")
    }

    Component {
        id: treeComponent

        TreeView {
            id: tree

            width: 300
            height: 400
            // A row set up as the projects page sets its rows up (declared
            // in the tree, as the page declares its rows in the page).
            delegate: Component {
                TreeViewDelegate {
                    id: treeRow

                    readonly property bool isFolder: rowObject ? !!rowObject.FOLDER : false

                    text: rowObject ? rowObject.NAME : ""
                    iconSource: isFolder ? "image://coloredicon/folder/folder_gray.svg"
                                         : "image://coloredicon/project/project_list_gray_filled.svg"
                    acceptableKeys: isFolder ? ["project", "treeitem", "folder"] : ["task", "treeitem"]
                    onDeleteButtonPressed: ++testCase.deleteButtonPresses
                    onDragEntering: {
                        if (drag.keys.indexOf("folder") >= 0
                                && testCase.currentTree.selection.liesWithin(rowObject.ID, drag.source.getObjectId(),
                                                                             ProjectHandler.getProjectById))
                            drag.accepted = false
                    }
                    onDropAreaDropped: testCase.handleDrop(treeRow, event)
                    contextMenu: Component {
                        ZrMenu {
                            ZrMenuItem { text: "Edit" }
                        }
                    }
                }
            }
        }
    }

    // A list row being dragged, as the list pages drag their rows.
    Component {
        id: listRowComponent

        Rectangle {
            id: listRow

            property string objectId
            property string dragKey

            function getObjectId() {
                return objectId
            }

            function changeParentFolder(folderId) {
                var record = ProjectHandler.getProjectById(objectId)
                record.PARENT = folderId
                verify(ProjectHandler.updateProject(record))
            }

            width: 100
            height: 20
            Drag.keys: [dragKey]
            Drag.source: listRow
        }
    }
}
