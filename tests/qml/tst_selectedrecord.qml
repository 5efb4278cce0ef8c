import QtQuick 2.15
import QtTest 1.15
import com.brenik.managers 1.0

// The window's commands act on what the user chose last, in the real main
// window on the second day (the objects written into the file with SQL, as
// an earlier run leaves them): a tree row chosen after a list row takes the
// Delete, the edit panel lets its record go when the page steps through its
// history, and a task removed while it was edited is reached by nothing.
ZrTestCase {
    id: testCase

    name: "SelectedRecord"

    property var window: null
    property int serial: 0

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

    // A folder with a project, two projects with two tasks each, and two
    // contexts that the first project's tasks are in; the IDs by short name.
    function storeObjects() {
        ++serial
        var p = "sr" + serial + "-"
        var folder = "INSERT INTO project (id, name, folder, state, timestamp, synced, local) "
                + "VALUES (?, ?, 1, 0, 1767225600, 1, 0)"
        var project = "INSERT INTO project (id, name, parent, folder, state, timestamp, synced, local) "
                + "VALUES (?, ?, ?, 0, 0, 1767225600, 1, 0)"
        var context = "INSERT INTO context (id, name, state, timestamp, synced, local) VALUES (?, ?, 0, 1767225600, 1, 0)"
        var task = "INSERT INTO task (id, name, parent, context, memo, state, period, timestamp, synced, local) "
                + "VALUES (?, ?, ?, ?, '', 0, '', '1767225600', 1, 0)"
        var list = [
            [folder, [p + "shed", "Shed " + serial]],
            [project, [p + "roof", "Roof the shed " + serial, p + "shed"]],
            [project, [p + "pond", "Dig the pond " + serial, null]],
            [project, [p + "gate", "Paint the gate " + serial, null]],
            [context, [p + "calls", "Calls " + serial]],
            [context, [p + "shops", "Shops " + serial]],
            [task, [p + "felt", "Buy felt " + serial, p + "pond", p + "shops"]],
            [task, [p + "digger", "Hire a digger " + serial, p + "pond", p + "calls"]],
            [task, [p + "brush", "Buy a brush " + serial, p + "gate", ""]],
            [task, [p + "paint", "Choose the paint " + serial, p + "gate", ""]],
            [task, [p + "nails", "Buy nails " + serial, p + "roof", ""]]
        ]
        for (var i = 0; i < list.length; ++i)
            verify(StoreRewriter.execute(list[i][0], list[i][1]), JSON.stringify(list[i][1]))
        StoreRewriter.reload()
        var ids = {}
        ;["shed", "roof", "pond", "gate", "calls", "shops", "felt", "digger", "brush", "paint", "nails"].forEach(function(name) {
            ids[name] = p + name
        })
        return ids
    }

    function lookUp(contexts, id) {
        return contexts ? ContextHandler.getContextById(id) : ProjectHandler.getProjectById(id)
    }

    function taskRemoved(id) {
        var task = TaskHandler.getTaskById(id)
        return task.ID === undefined || (task.STATE & DELETED_OBJECT_STATE) !== 0
    }

    function nodeRemoved(contexts, id) {
        var node = lookUp(contexts, id)
        return node.ID === undefined || (node.STATE & DELETED_OBJECT_STATE) !== 0
    }

    // The tree page of the section with the node selected as a click on its
    // tree row selects it (also recorded in the history).
    function openNode(contexts, id) {
        var page = window.pageArea.item
        if (!page || typeof page.selectTreeItem !== "function" || page.treeModelType !== (contexts ? "CONTEXT" : "PROJECT")) {
            keyClick(contexts ? Qt.Key_4 : Qt.Key_3, Qt.ControlModifier)
            tryVerify(function() { page = window.pageArea.item
                                   return page !== null && typeof page.selectTreeItem === "function" && page.visible })
        }
        page.selectTreeItem(lookUp(contexts, id), undefined, true)
        tryVerify(function() { return !page.treeInProcessOfSelection && page.selectedObject !== null
                                      && page.selectedObject.ID === id })
        return page
    }

    function treeRow(page, id) {
        var index = page.treeModel.getIndexByObjectId(id)
        verify(index >= 0, id)
        var row = null
        tryVerify(function() {
            page.treeView.listView.listView.positionViewAtIndex(index, ListView.Contain)
            var holder = page.treeView.listView.listView.itemAtIndex(index)
            row = holder ? holder.row : null
            return row !== null && row.visible
        })
        return row
    }

    // A plain click on the list row of the record makes it current.
    function clickListRow(page, id) {
        var index = -1
        tryVerify(function() { index = page.model ? page.model.getIndexByObjectId(id) : -1; return index >= 0 }, 5000,
                  "a row for " + id)
        var list = page.listView.listView
        var row = null
        tryVerify(function() {
            list.positionViewAtIndex(index, ListView.Contain)
            row = list.itemAtIndex(index)
            return row !== null && row.contentItem !== null
        })
        mouseClick(row, row.width - 60, row.height - 4)
        tryCompare(page, "currentRecordId", id)
    }

    // The highlighted rows of the list.
    function highlightedRows(page) {
        var list = page.listView.listView
        var ids = []
        for (var i = 0; i < list.count; ++i) {
            var row = list.itemAtIndex(i)
            if (row && row.itemSelected)
                ids.push(row.objectId)
        }
        return ids
    }

    // The item of the Edit menu with the text, as the menu shows it when
    // the user opens it (the menu is closed again).
    function editMenuItem(text) {
        var bar = window.menuBar
        var menu = bar.menuAt(1)
        compare(menu.title, "Edit")
        mouseClick(bar.contentChildren[1])
        tryVerify(function() { return menu.opened })
        var found = null
        for (var i = 0; i < menu.count; ++i) {
            if (menu.itemAt(i).text === text)
                found = menu.itemAt(i)
        }
        verify(found !== null, text)
        menu.close()
        tryCompare(menu, "visible", false)
        tryCompare(window.popups, "activeContextMenu", undefined)
        return found
    }

    // An Edit menu item, when the menu shows it on, carried out.
    function useEditMenuItem(text) {
        var item = editMenuItem(text)
        var enabled = item.enabled
        if (enabled)
            item.action.trigger(item)
        return enabled
    }

    // The question the window's Delete asks, by the key or by the Edit menu
    // (whose item is on for it); undefined when it asks none.
    function askDelete(way) {
        if (way === "menu") {
            if (!useEditMenuItem("Delete Selected Object"))
                return undefined
            tryVerify(function() { return window.popups.visiblePopupCount > 0 }, 5000, "the menu's Delete asks")
        } else {
            keyClick(Qt.Key_Delete)
        }
        if (window.popups.visiblePopupCount === 0)
            return undefined
        var question = window.popups.getCurrentPopup()
        compare(question.objectName, "MessagePopup")
        return question
    }

    // GIVEN a project (or context) open in its page and one of its tasks
    // highlighted in the list WHEN the user chooses a row of the tree with
    // the mouse (a plain click, also on the open node's own row, a Ctrl- or
    // Shift-click) and deletes THEN the question and the removal are the
    // tree's, the list's task stays and is no longer drawn highlighted;
    // and once the user goes back to the list, its row is what Delete takes.
    function test_deleteTakesTheTreeRowChosenLast_data() {
        var cases = [
            { tag: "a folder clicked", open: "pond", click: "shed", title: "Delete Folder", gone: ["shed", "roof"] },
            { tag: "the open project's own row clicked", open: "pond", click: "pond", title: "Delete Project",
              gone: ["pond"] },
            { tag: "a project chosen with Ctrl", open: "pond", click: "gate", modifiers: Qt.ControlModifier,
              title: "Delete objects", gone: ["pond", "gate"] },
            { tag: "a folder chosen with Shift", open: "pond", click: "shed", modifiers: Qt.ShiftModifier,
              title: "Delete objects", gone: ["pond", "shed"] },
            { tag: "the open context's own row clicked", contexts: true, open: "calls", click: "calls",
              title: "Delete Context", gone: ["calls"] },
            { tag: "another context clicked", contexts: true, open: "calls", click: "shops", title: "Delete Context",
              gone: ["shops"] }
        ]
        var rows = []
        ;["key", "menu"].forEach(function(way) {
            cases.forEach(function(row) {
                var copy = JSON.parse(JSON.stringify(row))
                copy.tag = row.tag + ", " + way
                copy.way = way
                rows.push(copy)
            })
        })
        return rows
    }

    function test_deleteTakesTheTreeRowChosenLast(data) {
        var ids = storeObjects()
        var page = openNode(data.contexts, ids[data.open])
        var task = ids.digger
        clickListRow(page, task)

        var row = treeRow(page, ids[data.click])
        mouseClick(row, row.width - 20, row.height / 2, Qt.LeftButton,
                   data.modifiers === undefined ? Qt.NoModifier : data.modifiers)
        tryCompare(page, "currentRecordId", "")
        compare(highlightedRows(page), [], "no list row is drawn as chosen")

        var question = askDelete(data.way)
        verify(question !== undefined, "Delete asks")
        compare(question.titleText, data.title)
        question.accept()
        tryCompare(window.popups, "visiblePopupCount", 0)
        data.gone.forEach(function(name) {
            tryVerify(function() { return nodeRemoved(data.contexts, ids[name]) }, 5000, name + " removed")
        })
        if (data.contexts || data.gone.indexOf(data.open) < 0)
            verify(!taskRemoved(task), "the list's task stays")

        // Back in the list, its row is what Delete takes.
        var places = data.contexts ? [["calls", "digger"], ["shops", "felt"]] : [["gate", "paint"], ["roof", "nails"]]
        var place = places.filter(function(p) {
            return data.gone.indexOf(p[0]) < 0 && !(p[0] === "roof" && data.gone.indexOf("shed") >= 0)
        })[0]
        page = openNode(data.contexts, ids[place[0]])
        var other = ids[place[1]]
        clickListRow(page, other)
        question = askDelete(data.way)
        verify(question !== undefined, "Delete asks about the list's row")
        compare(question.titleText, "Delete Task")
        question.reject()
        tryCompare(window.popups, "visiblePopupCount", 0)
        verify(!taskRemoved(other))
    }

    // A fold arrow folds, it chooses nothing: the list's task stays what
    // Delete takes.
    function test_foldArrowLeavesTheListRowChosen() {
        var ids = storeObjects()
        var page = openNode(false, ids.pond)
        clickListRow(page, ids.felt)
        var row = treeRow(page, ids.shed)
        verify(row.collapsable)
        mouseClick(row, appStyle.components.treeView.contentMargins + appStyle.components.treeView.levelMargin * row.treeLevel
                   + appStyle.delegates.treeViewDelegate.arrowIconWidth, row.height / 2)
        tryVerify(function() { return page.treeModel.getIndexByObjectId(ids.roof) >= 0 })
        compare(page.currentRecordId, ids.felt)
        var question = askDelete("key")
        verify(question !== undefined)
        compare(question.titleText, "Delete Task")
        question.reject()
    }

    function step(forward) {
        if (forward)
            window.toolBarItem.forwardButtonClicked()
        else
            window.toolBarItem.backButtonClicked()
    }

    // The task's panel opened by the properties command, and a name typed.
    function editTask(page, id, typed) {
        clickListRow(page, id)
        keyClick(Qt.Key_I, Qt.ControlModifier | Qt.ShiftModifier)
        tryCompare(page, "editObjectId", id)
        if (typed !== undefined)
            page.editItem.editContent.taskNameText = typed
    }

    // GIVEN two projects chosen one after the other (or back and forward
    // again) and a task of the one shown open in the edit panel WHEN the
    // user steps back (or forward) through the page's history THEN what was
    // typed is stored for that task, the panel lets it go (the list shows
    // another project's tasks, none of them current) and nothing typed
    // afterwards reaches it. A name the panel refuses keeps the page and
    // the panel where they are, with the typing.
    function test_historyStepLetsThePanelGo_data() {
        return [
            { tag: "back, typed", typed: "Hire a small digger" },
            { tag: "back, nothing typed" },
            { tag: "forward, typed", forward: true, typed: "Buy a wide brush" },
            { tag: "back, the name emptied", typed: "", refused: true }
        ]
    }

    function test_historyStepLetsThePanelGo(data) {
        var ids = storeObjects()
        var page = openNode(false, ids.gate)
        openNode(false, ids.pond)
        var edited = ids.digger
        var reached = ids.gate
        if (data.forward) {
            step(false)
            tryVerify(function() { return page.selectedObject && page.selectedObject.ID === ids.gate })
            tryCompare(page, "treeInProcessOfSelection", false)
            edited = ids.brush
            reached = ids.pond
        }
        var before = TaskHandler.getTaskById(edited).NAME
        editTask(page, edited, data.typed)

        step(data.forward)
        if (data.refused) {
            tryCompare(window.popups, "visiblePopupCount", 1)
            compare(window.popups.getCurrentPopup().titleText, "Save Error")
            window.popups.getCurrentPopup().accept()
            tryCompare(window.popups, "visiblePopupCount", 0)
            verify(page.isEditActive, "the panel stays with the typing")
            compare(page.editObjectId, edited)
            compare(page.selectedObject.ID, ids.pond, "the page stays")
            compare(TaskHandler.getTaskById(edited).NAME, before)
            return
        }
        tryVerify(function() { return page.selectedObject && page.selectedObject.ID === reached })
        tryCompare(page, "isEditActive", false)
        compare(page.editObjectId, "")
        compare(page.currentRecordId, "")
        compare(window.popups.visiblePopupCount, 0)
        compare(TaskHandler.getTaskById(edited).NAME, data.typed !== undefined ? data.typed : before,
                "the typing is stored for the task the panel was opened for")

        // The commands after the step reach the page's own rows only.
        keyClick(Qt.Key_I, Qt.ControlModifier | Qt.ShiftModifier)
        verify(!page.isEditActive || page.editObjectId !== edited)
        var question = askDelete("key")
        if (question) {
            verify(question.titleText !== "Delete Task", "Delete reaches no task")
            question.reject()
        }
        verify(!taskRemoved(edited))
    }

    // GIVEN the daily plan on the next day after today, one of its tasks
    // open in the edit panel with typing WHEN the user steps back to today
    // THEN the typing is stored for that task and the panel lets it go.
    function test_dailyPlanBackLetsThePanelGo() {
        ++serial
        var start = TestClock.startMoment()
        var due = function(offset) {
            return Date.UTC(start.getFullYear(), start.getMonth(), start.getDate() + offset, 17, 0) / 1000
        }
        var task = "INSERT INTO task (id, name, parent, context, memo, state, period, due, timestamp, synced, local) "
                + "VALUES (?, ?, ?, '', '', 0, '', ?, '1767225600', 1, 0)"
        var today = "sr" + serial + "-today"
        var tomorrow = "sr" + serial + "-tomorrow"
        verify(StoreRewriter.execute(task, [today, "Water the beds " + serial, PredefinedDataHelper.oneStepActionsId,
                                            due(0)]))
        verify(StoreRewriter.execute(task, [tomorrow, "Mow the lawn " + serial, PredefinedDataHelper.oneStepActionsId,
                                            due(1)]))
        StoreRewriter.reload()

        keyClick(Qt.Key_2, Qt.ControlModifier)
        var page = null
        tryVerify(function() { page = window.pageArea.item; return page !== null && page.calendar !== undefined
                                                                    && page.visible })
        page.setCalendarDate(new Date(start.getFullYear(), start.getMonth(), start.getDate() + 1))
        editTask(page, tomorrow, "Mow the lawn twice")

        step(false)
        tryVerify(function() { return page.selectedDate.getDate() === start.getDate() })
        tryCompare(page, "isEditActive", false)
        compare(page.currentRecordId, "")
        compare(TaskHandler.getTaskById(tomorrow).NAME, "Mow the lawn twice")
        compare(TaskHandler.getTaskById(today).NAME, "Water the beds " + serial)
    }

    // GIVEN a task open in the edit panel, with typing WHEN the window's
    // Delete removes it THEN the panel closes without writing, and neither
    // Delete, nor back and forward, nor the Edit and View menus' commands,
    // nor the properties reach it or write into it.
    function test_commandsAfterTheEditedTaskWent_data() {
        return [
            { tag: "projects", contexts: false, node: "pond" },
            { tag: "contexts", contexts: true, node: "calls" }
        ]
    }

    function test_commandsAfterTheEditedTaskWent(data) {
        var ids = storeObjects()
        var page = openNode(data.contexts, data.contexts ? ids.shops : ids.gate)
        openNode(data.contexts, ids[data.node])
        var gone = ids.digger
        var name = TaskHandler.getTaskById(gone).NAME
        editTask(page, gone, "Typed into a task about to go")

        var question = askDelete("key")
        verify(question !== undefined)
        compare(question.titleText, "Delete Task")
        question.accept()
        tryVerify(function() { return taskRemoved(gone) })
        tryCompare(page, "isEditActive", false)
        // The typing that went with the task is said to be lost.
        tryCompare(window.popups, "visiblePopupCount", 1)
        window.popups.getCurrentPopup().accept()
        tryCompare(window.popups, "visiblePopupCount", 0)
        tryVerify(function() { return page.currentRecordId !== gone }, 5000, "the removed task is not current")

        var items = ["Delete Selected Object", "Cut", "Copy"]
        for (var i = 0; i < items.length; ++i) {
            if (useEditMenuItem(items[i]) && window.popups.visiblePopupCount > 0) {
                verify(page.currentRecordId !== gone, items[i] + " asks about the removed task")
                window.popups.getCurrentPopup().reject()
                tryCompare(window.popups, "visiblePopupCount", 0)
            }
            verify(Clipboard.object.ID !== gone, items[i] + " took the removed task")
        }
        keyClick(Qt.Key_I, Qt.ControlModifier | Qt.ShiftModifier)
        verify(!page.isEditActive || page.editObjectId !== gone)
        if (page.isEditActive)
            keyClick(Qt.Key_Escape)
        keyClick(Qt.Key_Return, Qt.ControlModifier)
        step(false)
        tryVerify(function() { return page.selectedObject && page.selectedObject.ID === (data.contexts ? ids.shops : ids.gate) })
        step(true)
        tryVerify(function() { return page.selectedObject && page.selectedObject.ID === ids[data.node] })
        keyClick(Qt.Key_Return, Qt.ControlModifier)

        var stored = TaskHandler.getTaskById(gone)
        verify(stored.ID === undefined || (stored.STATE & DELETED_OBJECT_STATE) !== 0, "the task stays removed")
        verify(stored.ID === undefined || stored.NAME === name, "nothing was written into it")
        verify(page.editObjectId !== gone)
    }
}
