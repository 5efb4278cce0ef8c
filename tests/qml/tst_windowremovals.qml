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
    property bool windowClosed: false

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
        var open = window ? window.popups.openPopups.slice() : []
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

    // The rows a view has made (in view and in its cache): the list's rows
    // show a record, the tree's hold a row of the page.
    function rowsMade(view) {
        var rows = 0
        for (var i = 0; i < view.contentItem.children.length; ++i) {
            var child = view.contentItem.children[i]
            rows += child.rowRecord !== undefined || child.itemIndex !== undefined ? 1 : 0
        }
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

    // Back once the view has made rows of its cache after the rows in view,
    // while it goes on making them between frames: looked at every
    // millisecond, as the cache may fill within a few frames.
    function whileRowsAreMade(view) {
        var made = rowsMade(view)
        var waited = 0
        while (rowsMade(view) <= made && waited < 5000) {
            wait(1)
            ++waited
        }
        verify(rowsMade(view) > made, "the cache fills after the first frame")
    }

    // The main window closed as the program ends: its views let their rows go.
    function closeWindow() {
        windowClosed = false
        Qt.createQmlObject("import QtQml 2.15; QtObject { property var test; "
                           + "Component.onDestruction: test.windowClosed = true }", window).test = testCase
        window.destroy()
        window = null
        tryVerify(function() { return windowClosed }, 5000, "the window closes")
    }

    // Many rows of a tree removed at once while the tree still makes the rows
    // of its cache around the middle of them, then the window closed: no row
    // the tree was making is cancelled by a place that is gone, and no
    // removed row shows. Each case: what the removal takes (a folder of
    // projects, contexts) written in a long tree, and the node shown.
    function test_treeRowsRemovedWhileTheTreeMakesRows_data() {
        var folder = "INSERT INTO project (id, name, folder, state, timestamp, synced, local) "
                + "VALUES (?, ?, 1, 0, 1767225600, 1, 0)"
        var project = "INSERT INTO project (id, name, parent, folder, state, timestamp, synced, local) "
                + "VALUES (?, ?, ?, 0, 0, 1767225600, 1, 0)"
        var context = "INSERT INTO context (id, name, state, timestamp, synced, local) VALUES (?, ?, 0, 1767225600, 1, 0)"
        var numbered = function(prefix) {
            var ids = []
            for (var i = 0; i < 200; ++i)
                ids.push(prefix + "-" + (1000 + i))
            return ids
        }
        return [
            { tag: "a folder of projects in the project tree", key: Qt.Key_3,
              write: function() {
                  verify(StoreRewriter.execute(folder, ["rm-crate", "Crates"]))
                  numbered("rm-crate").forEach(function(id) {
                      verify(StoreRewriter.execute(project, [id, "Crate " + id.slice(-4), "rm-crate"]))
                  })
              },
              // The first project chosen opens the folder.
              shown: function() { return ProjectHandler.getProjectById("rm-crate-1000") },
              remove: function() { verify(ProjectHandler.removeProject(ProjectHandler.getProjectById("rm-crate"))) },
              gone: ["rm-crate"].concat(numbered("rm-crate")) },
            { tag: "contexts in the context tree", key: Qt.Key_4,
              write: function() {
                  numbered("rm-bin").forEach(function(id) {
                      verify(StoreRewriter.execute(context, [id, "Bin " + id.slice(-4)]))
                  })
              },
              shown: function() { return ContextHandler.getContextById("rm-bin-1000") },
              remove: function() {
                  numbered("rm-bin").slice(10).reverse().forEach(function(id) {
                      verify(ContextHandler.removeContext(ContextHandler.getContextById(id)))
                  })
              },
              gone: numbered("rm-bin").slice(10) }
        ]
    }

    function test_treeRowsRemovedWhileTheTreeMakesRows(data) {
        data.write()
        StoreRewriter.reload()
        keyClick(data.key, Qt.ControlModifier)
        var page = null
        tryVerify(function() { page = window.pageArea.item
                               return page !== null && typeof page.selectTreeItem === "function" && page.visible })
        var shown = data.shown()
        page.selectTreeItem(shown, undefined, true)
        tryVerify(function() { return !page.treeInProcessOfSelection && page.selectedObject !== null
                                      && page.selectedObject.ID === shown.ID })
        var view = page.treeView.listView.listView
        tryVerify(function() { return view.count >= 200 })
        var before = view.count
        waitForRendering(window.contentItem)
        // The rows in view are made at once, those of the cache around them
        // between frames.
        view.positionViewAtIndex(100, ListView.Beginning)
        whileRowsAreMade(view)

        data.remove()
        tryCompare(view, "count", before - data.gone.length)
        waitForRendering(window.contentItem)
        var left = []
        for (var r = 0; r < view.contentItem.children.length; ++r) {
            var row = view.contentItem.children[r]
            if (row.visible && row.row && row.row.rowObject && data.gone.indexOf(row.row.rowObject.ID) >= 0)
                left.push(row.row.rowObject.ID)
        }
        compare(left, [])
        closeWindow()
        checkWarnings()
    }

    // A long day in the daily plan, and the plan switched to an empty day
    // while its list still makes the rows of its cache between frames: the
    // list lets the day's rows go without a warning and shows none of them.
    function test_dayEmptiedWhileItsRowsAreMade() {
        var start = TestClock.startMoment()
        var dayAt = function(offset) {
            return new Date(start.getFullYear(), start.getMonth(), start.getDate() + offset)
        }
        var due = Date.UTC(start.getFullYear(), start.getMonth(), start.getDate() + 2, 17, 0) / 1000
        var task = "INSERT INTO task (id, name, parent, context, memo, state, period, due, timestamp, synced, local) "
                + "VALUES (?, ?, ?, '', '', 0, '', ?, '1767225600', 1, 0)"
        for (var i = 0; i < 200; ++i)
            verify(StoreRewriter.execute(task, ["rm-day-" + i, "Day task " + (1000 + i),
                                                PredefinedDataHelper.oneStepActionsId, due]))
        StoreRewriter.reload()
        keyClick(Qt.Key_2, Qt.ControlModifier)
        tryCompare(window.sidePanelItem, "currentIndex", Section.DailyPlan)
        var page = null
        tryVerify(function() { page = window.pageArea.item; return page !== null && page.calendar !== undefined
                                                                    && page.visible })
        var view = page.listView.listView
        // There and back a few times, each time before the cache is full.
        for (var round = 0; round < 3; ++round) {
            page.setCalendarDate(dayAt(2))
            tryVerify(function() { return page.itemCount >= 200 })
            whileRowsAreMade(view)
            page.setCalendarDate(dayAt(40))
            tryCompare(page, "itemCount", 0)
            waitForRendering(window.contentItem)
            compare(visibleRecords(view, "rm-day-"), [])
            checkWarnings()
        }
    }

    // The records of the rows shown whose IDs begin with prefix.
    function visibleRecords(view, prefix) {
        var shown = []
        for (var c = 0; c < view.contentItem.children.length; ++c) {
            var row = view.contentItem.children[c]
            if (row.visible && row.rowRecord && String(row.rowRecord.ID).indexOf(prefix) === 0)
                shown.push(row.rowRecord.ID)
        }
        return shown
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
