import QtQuick 2.15
import QtTest 1.15
import com.brenik.managers 1.0

// Removals where the window's pieces meet, in the real main window on the
// second day (the objects written into the file with SQL, as an earlier run
// leaves them).
ZrTestCase {
    id: testCase

    name: "WindowRemovals"

    property var window: null

    function initTestCase() {
        var folder = "INSERT INTO project (id, name, folder, state, timestamp, synced, local) "
                + "VALUES (?, ?, 1, 0, 1767225600, 1, 0)"
        var project = "INSERT INTO project (id, name, parent, folder, state, timestamp, synced, local) "
                + "VALUES (?, ?, ?, 0, 0, 1767225600, 1, 0)"
        var context = "INSERT INTO context (id, name, state, timestamp, synced, local) VALUES (?, ?, 0, 1767225600, 1, 0)"
        var task = "INSERT INTO task (id, name, parent, context, memo, state, period, timestamp, synced, local) "
                + "VALUES (?, ?, ?, ?, '', 0, '', '1767225600', 1, 0)"
        var list = [
            [folder, ["rm-loft", "Loft"]],
            [project, ["rm-insulate", "Insulate the loft", "rm-loft"]],
            [project, ["rm-bike", "Bike repair", null]],
            [project, ["rm-paint", "Paint the gate", null]],
            [project, ["rm-fence", "Mend the fence", null]],
            [project, ["rm-roof", "Clear the gutters", null]],
            [context, ["rm-errands", "Errands"]],
            [context, ["rm-calls", "Calls"]],
            [task, ["rm-t1", "Buy insulation rolls", "rm-insulate", ""]],
            [task, ["rm-t2", "Patch the inner tube", "rm-bike", "rm-errands"]],
            [task, ["rm-t3", "Sand the gate", "rm-paint", "rm-calls"]]
        ]
        for (var i = 0; i < list.length; ++i)
            verify(StoreRewriter.execute(list[i][0], list[i][1]), list[i][0] + " " + JSON.stringify(list[i][1]))
        StoreRewriter.reload()
        verify(ProjectHandler.getProjectById("rm-bike").NAME === "Bike repair", "the store read the fixture")
    }

    function init() {
        SyncManager.active = false
        Settings.showWelcomeScreen = false
        Settings.showProjectsTip = false
        Settings.showContextsTip = false
        Clipboard.setObject({})
        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = createTemporaryObject(component, testCase)
        verify(window)
        window.requestActivate()
        tryVerify(function() { return window.active })
    }

    function cleanup() {
        var open = window.popups.openPopups.slice()
        for (var i = 0; i < open.length; ++i)
            open[i].destroyPopup()
        window = null
        checkWarnings()
    }

    // The tree's row for an object, once the tree has made it.
    function treeRow(page, id) {
        var index = page.treeModel.getIndexByObjectId(id)
        verify(index >= 0, id)
        var row = null
        tryVerify(function() {
            var holder = page.treeView.listView.listView.itemAtIndex(index)
            row = holder ? holder.row : null
            return row !== null && row.visible
        })
        return row
    }

    // The list rows the view has made (in view and in its cache).
    function rowsMade(view) {
        var rows = 0
        for (var i = 0; i < view.contentItem.children.length; ++i)
            rows += view.contentItem.children[i].rowRecord !== undefined ? 1 : 0
        return rows
    }

    // A long project opened, and removed while the list still makes the rows
    // of its cache between frames: the page lets the rows go without a
    // warning, and shows no row of the removed project.
    function test_projectRemovedWhileItsRowsAreMade() {
        verify(StoreRewriter.execute("INSERT INTO project (id, name, parent, folder, state, timestamp, synced, local) "
                                     + "VALUES ('rm-long', 'Long list', NULL, 0, 0, 1767225600, 1, 0)"))
        var task = "INSERT INTO task (id, name, parent, context, memo, state, period, timestamp, synced, local) "
                + "VALUES (?, ?, 'rm-long', '', '', 0, '', '1767225600', 1, 0)"
        for (var i = 0; i < 300; ++i)
            verify(StoreRewriter.execute(task, ["rm-long-" + i, "Long task " + i]))
        StoreRewriter.reload()
        keyClick(Qt.Key_3, Qt.ControlModifier)
        tryCompare(window.sidePanelItem, "currentIndex", Section.Projects)
        var page = window.pageArea.item
        tryVerify(function() { return page !== null && typeof page.selectTreeItem === "function" })
        page.selectTreeItem(ProjectHandler.getProjectById("rm-long"), undefined, true)
        tryCompare(page, "itemCount", 300)
        var view = page.listView.listView
        var made = rowsMade(view)
        tryVerify(function() { return rowsMade(view) > made }, 5000, "the cache fills after the first frame")
        verify(ProjectHandler.removeProject(ProjectHandler.getProjectById("rm-long")))
        tryVerify(function() { return page.selectedObject === null || page.selectedObject.ID !== "rm-long" })
        waitForRendering(window.contentItem)
        var left = []
        for (var c = 0; c < view.contentItem.children.length; ++c) {
            var row = view.contentItem.children[c]
            if (row.visible && row.rowRecord && String(row.rowRecord.ID).indexOf("rm-long-") === 0)
                left.push(row.rowRecord.ID)
        }
        compare(left, [])
    }

    function lookUp(data, id) {
        return data.section === Section.Contexts ? ContextHandler.getContextById(id) : ProjectHandler.getProjectById(id)
    }

    // A node opened in the tree, then rows of the tree (the node's own, a
    // folder above it, or several chosen with Ctrl) removed through the menu,
    // as the user does: the page lets go of what is gone, and the tree and
    // the page agree on what is shown. The + no longer offers a task for the
    // removed node.
    function test_treeRowRemovedThroughItsMenu_data() {
        return [
            { tag: "the open project", section: Section.Projects, open: "rm-bike", remove: "rm-bike",
              item: "Delete Project", chosen: [] },
            { tag: "the folder above the open project", section: Section.Projects, open: "rm-insulate",
              remove: "rm-loft", item: "Delete Folder", chosen: [] },
            { tag: "chosen with Ctrl, the open project among them", section: Section.Projects, open: "rm-paint",
              remove: "rm-fence", item: "Delete selected items", chosen: ["rm-fence"] },
            { tag: "the open context", section: Section.Contexts, open: "rm-errands", remove: "rm-errands",
              item: "Delete Context", chosen: [] }
        ]
    }

    function test_treeRowRemovedThroughItsMenu(data) {
        keyClick(data.section === Section.Contexts ? Qt.Key_4 : Qt.Key_3, Qt.ControlModifier)
        tryCompare(window.sidePanelItem, "currentIndex", data.section)
        var page = window.pageArea.item
        tryVerify(function() { return page !== null && typeof page.selectTreeItem === "function" })
        page.selectTreeItem(lookUp(data, data.open), undefined, true)
        tryVerify(function() { return !page.treeInProcessOfSelection && page.selectedObject !== null
                                      && page.selectedObject.ID === data.open })
        waitForRendering(window.contentItem)

        for (var c = 0; c < data.chosen.length; ++c) {
            var chosen = treeRow(page, data.chosen[c])
            mouseClick(chosen, chosen.width / 2, chosen.height / 2, Qt.LeftButton, Qt.ControlModifier)
        }
        // The open node's row joins the first row chosen.
        tryCompare(page.treeView.selection, "selectionCount", data.chosen.length > 0 ? data.chosen.length + 1 : 0)
        var row = treeRow(page, data.remove)
        mouseClick(row, row.width / 2, row.height / 2, Qt.RightButton)
        var menu = null
        tryVerify(function() { menu = window.popups.activeContextMenu; return !!menu && menu.opened })
        var item = null
        for (var i = 0; i < menu.count; ++i) {
            if (menu.itemAt(i).text === data.item)
                item = menu.itemAt(i)
        }
        verify(item !== null, data.item)
        waitForRendering(window.contentItem)
        mouseClick(item)
        tryCompare(window.popups, "visiblePopupCount", 1)
        var question = window.popups.getCurrentPopup()
        compare(question.objectName, "MessagePopup")
        question.accept()
        tryVerify(function() { return !lookUp(data, data.remove).ID && !lookUp(data, data.open).ID }, 5000,
                  "the store removed " + data.remove + " and " + data.open)
        waitForRendering(window.contentItem)

        var shown = page.selectedObject
        verify(shown === null || !!lookUp(data, shown.ID).ID,
               "the page shows " + (shown ? shown.NAME + " (" + shown.ID + ")" : "the root"))
        var current = page.treeView.currentItem
        compare(current ? current.ID : "", shown ? shown.ID : "", "the tree's current row is the node shown")
        verify(page.currentProjectId !== data.open && page.currentContextId !== data.open)
        if (data.section === Section.Projects) {
            keyClick(Qt.Key_N, Qt.ControlModifier)
            var popup = window.popups.getCurrentPopup()
            if (popup && popup.projectId !== undefined)
                verify(popup.projectId !== data.open, "the + offers a task for the removed project")
        }
    }

    // The rows a list has made for its model's records.
    function listRow(view, id) {
        var children = view.contentItem.children
        for (var i = 0; i < children.length; ++i) {
            var item = children[i]
            if (item.visible && item.objectId === id && item.rowIndex >= 0)
                return item
        }
        return null
    }

    // The open project found by the search and removed there with Delete:
    // the projects page, kept behind the search, has let go of it when the
    // search closes.
    function test_openProjectRemovedFromTheSearch() {
        keyClick(Qt.Key_3, Qt.ControlModifier)
        tryCompare(window.sidePanelItem, "currentIndex", Section.Projects)
        var page = window.pageArea.item
        tryVerify(function() { return page !== null && typeof page.selectTreeItem === "function" })
        page.selectTreeItem(ProjectHandler.getProjectById("rm-roof"), undefined, true)
        tryVerify(function() { return !page.treeInProcessOfSelection && page.currentProjectId === "rm-roof" })

        window.toolBarItem.currentSearchString = "Clear the gutters"
        tryCompare(window.searchArea, "visible", true)
        var results = window.searchArea.item
        var found = null
        tryVerify(function() { found = listRow(results.listView.listView, "rm-roof"); return found !== null })
        waitForRendering(window.contentItem)
        mouseClick(found, found.width / 2, found.height / 2)
        tryCompare(results, "currentRecordId", "rm-roof")
        keyClick(Qt.Key_Delete)
        tryCompare(window.popups, "visiblePopupCount", 1)
        window.popups.getCurrentPopup().accept()
        tryVerify(function() { return !ProjectHandler.getProjectById("rm-roof").ID })
        keyClick(Qt.Key_Escape)
        tryCompare(window.searchArea, "visible", false)
        waitForRendering(window.contentItem)

        compare(page.currentProjectId, "")
        compare(page.selectedObject, null)
        compare(page.treeView.currentItem, undefined)
    }
}
