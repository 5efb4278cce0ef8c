import QtQuick 2.15
import QtTest 1.15
import com.brenik.managers 1.0

// The window's commands act on the record the user sees, on every list page
// of the real main window with its real rows and store: after the edit panel
// was opened and closed and a row deleted, the row clicked next is the one
// cut, pasted and edited, and a record removed while its panel is open is
// never written. On the second day the objects are read from the file.
ZrTestCase {
    id: testCase

    name: "RecordCommands"

    property var window: null
    property var ids: ({})
    property int serial: 0
    property var created: []
    readonly property var pages: [
        { tag: "inbox", section: 0, parent: "box" },
        { tag: "daily plan", section: 1, parent: "osa", dated: true },
        { tag: "projects", section: 2, parent: "Rc project", node: "Rc project" },
        { tag: "contexts", section: 3, parent: "osa", context: "Rc context", node: "Rc context" },
        { tag: "search", section: 1, parent: "box", search: true }
    ]
    readonly property var pastePage: ({ section: 2, node: "Rc paste project" })

    function today(hours) {
        var day = TestClock.startMoment()
        return new Date(Date.UTC(day.getFullYear(), day.getMonth(), day.getDate(), hours, 0))
    }

    function parentId(page) {
        if (page.parent === "box")
            return PredefinedDataHelper.zelvoBoxId
        if (page.parent === "osa")
            return PredefinedDataHelper.oneStepActionsId
        return ids[page.parent]
    }

    function label() {
        return "Rc" + serial + "x"
    }

    // Three tasks of the page (or as many as asked for) in this order, named
    // after the test so that the search finds exactly them.
    function storeTasks(page, count) {
        ++serial
        var made = []
        for (var i = 0; i < (count || 3); ++i) {
            var record = { NAME: label() + " " + "abcdefgh".charAt(i) + " row", PARENT: parentId(page), MEMO: "" }
            if (page.context)
                record.CONTEXT = ids[page.context]
            if (page.dated)
                record.DUE = today(17 + i)
            made.push(TestStore.addTask(record))
        }
        created = created.concat(made)
        TestStore.load()
        return made
    }

    function initTestCase() {
        var project = TestStore.addProject({ NAME: "Rc project" })
        var pasteProject = TestStore.addProject({ NAME: "Rc paste project" })
        var context = TestStore.addContext({ NAME: "Rc context" })
        ids = { "Rc project": project, "Rc paste project": pasteProject, "Rc context": context }
        TestStore.load()
    }

    function init() {
        SyncManager.active = false
        Settings.showWelcomeScreen = false
        Settings.showProjectsTip = false
        Settings.showContextsTip = false
        Clipboard.setObject({})
        TestClock.reset()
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
        for (var j = 0; j < created.length; ++j) {
            var task = TaskHandler.getTaskById(created[j])
            if (task.ID && (task.STATE & DELETED_OBJECT_STATE) === 0)
                TaskHandler.removeTask(task)
        }
        created = []
        TestClock.reset()
        Clipboard.setObject({})
        checkWarnings()
    }

    function showPage(page, label) {
        if (!page.search && window.searchArea.visible) {
            window.toolBarItem.currentSearchString = ""
            tryCompare(window.searchArea, "visible", false)
        }
        window.sidePanelItem.currentIndex = page.section
        var shown = window.pageArea.item
        tryVerify(function() { shown = window.pageArea.item; return shown !== null && shown.visible })
        if (page.node) {
            var record = page.context ? ContextHandler.getContextById(ids[page.node])
                                      : ProjectHandler.getProjectById(ids[page.node])
            shown.selectTreeItem(record, undefined, true)
            tryVerify(function() { return shown.selectedObject && shown.selectedObject.ID === record.ID })
        }
        if (page.search) {
            window.toolBarItem.currentSearchString = label
            tryCompare(window.searchArea, "visible", true)
            shown = window.searchArea.item
        }
        return shown
    }

    function removed(id) {
        return (TaskHandler.getTaskById(id).STATE & DELETED_OBJECT_STATE) !== 0
    }

    // The row of the task, brought into view and clicked where it shows no
    // part of its own (beside the name, below the dates); a plain click
    // makes it current.
    function click(page, id, modifiers) {
        var index = -1
        tryVerify(function() { index = page.model ? page.model.getIndexByObjectId(id) : -1; return index >= 0 }, 5000,
                  "a row for " + id)
        var list = page.listView.listView
        var row = null
        tryVerify(function() {
            list.positionViewAtIndex(index, ListView.Contain)
            row = list.itemAtIndex(index)
            if (!row || !row.contentItem)
                return false
            var top = row.mapToItem(list, 0, 0).y
            return top >= 0 && top + row.height <= list.height
        }, 5000, "the row in view")
        mouseClick(row, row.width - 60, row.height - 4, Qt.LeftButton,
                   modifiers === undefined ? Qt.NoModifier : modifiers)
        if (modifiers !== undefined)
            return row
        tryCompare(page, "currentRecordId", id)
        compare(highlighted(page).objectId, id, "the highlighted row shows the current record")
        return row
    }

    // The row drawn as the list's current one.
    function highlighted(page) {
        var list = page.listView.listView
        for (var i = 0; i < list.count; ++i) {
            var row = list.itemAtIndex(i)
            if (row && row.itemSelected)
                return row
        }
        return null
    }

    function keys(key, modifiers) {
        keyClick(key, modifiers === undefined ? Qt.NoModifier : modifiers)
    }

    // The highlighted row, the current record and what every command would
    // reach stay one record, and a live one.
    function verifyOneRecord(page) {
        tryVerify(function() {
            var row = highlighted(page)
            return page.currentRecordId === "" ? row === null : row !== null && row.objectId === page.currentRecordId
        }, 5000, "the highlighted row shows the current record")
        if (page.currentRecordId !== "")
            verify(!removed(page.currentRecordId), "the current record is live")
    }

    function test_theClickedRowIsTheOneActedOn_data() {
        return pages.map(function(page) { return { tag: page.tag, page: page } })
    }

    function test_theClickedRowIsTheOneActedOn(data) {
        var made = storeTasks(data.page)
        var page = showPage(data.page, label())

        // The panel opened on the first row and closed again (Escape leaves
        // the search overlay: there the properties close it).
        click(page, made[0])
        keys(Qt.Key_I, Qt.ControlModifier | Qt.ShiftModifier)
        tryCompare(page, "editObjectId", made[0])
        if (data.page.search)
            keys(Qt.Key_I, Qt.ControlModifier | Qt.ShiftModifier)
        else
            keys(Qt.Key_Escape)
        tryCompare(page, "isEditActive", false)

        // The second row deleted.
        click(page, made[1])
        keys(Qt.Key_Delete)
        tryCompare(window.popups, "visiblePopupCount", 1)
        window.popups.getCurrentPopup().accept()
        tryVerify(function() { return removed(made[1]) })
        tryCompare(window.popups, "visiblePopupCount", 0)
        tryVerify(function() { return page.model.getIndexByObjectId(made[1]) < 0 })
        verifyOneRecord(page)

        // The third row, clicked, is the one cut.
        click(page, made[2])
        var third = TaskHandler.getTaskById(made[2])
        keys(Qt.Key_X, Qt.ControlModifier)
        tryVerify(function() { return removed(made[2]) })
        compare(Clipboard.object.NAME, third.NAME)
        verify(!removed(made[0]), "the first row stays")
        tryVerify(function() { return page.model.getIndexByObjectId(made[2]) < 0 })
        verifyOneRecord(page)

        // The properties of what is current now, edited and saved: the
        // record shown highlighted is written, none of the removed ones.
        var current = page.currentRecordId
        compare(current, made[0], "the row left takes the removed one's place")
        keys(Qt.Key_I, Qt.ControlModifier | Qt.ShiftModifier)
        tryCompare(page, "editObjectId", current)
        page.editItem.editContent.taskNameText = label() + " edited"
        keys(Qt.Key_Return, Qt.ControlModifier)
        tryCompare(page, "isEditActive", false)
        tryCompare(TaskHandler.getTaskById(current), "NAME", label() + " edited")
        compare(TaskHandler.getTaskById(made[1]).NAME, label() + " b row")
        compare(TaskHandler.getTaskById(made[2]).NAME, label() + " c row")

        // The cut task pasted into another project.
        var target = showPage(pastePage, "")
        var before = TaskHandler.getProjectTaskCount(ids[pastePage.node])
        keys(Qt.Key_V, Qt.ControlModifier)
        tryCompare(target, "itemCount", before + 1)
        var copy = TaskHandler.getTaskById(TaskHandler.lastCreatedTaskId())
        created = created.concat([copy.ID])
        compare(copy.NAME, third.NAME)
        compare(copy.PARENT, ids[pastePage.node])
    }

    // A row deleted, the one after it takes its place; the row above it,
    // clicked, is the one drawn selected and the one the next Delete takes,
    // and only it.
    function test_deleteAfterDeleteTakesTheClickedRow_data() {
        return pages.map(function(page) { return { tag: page.tag, page: page } })
    }

    function test_deleteAfterDeleteTakesTheClickedRow(data) {
        var made = storeTasks(data.page)
        var page = showPage(data.page, label())

        click(page, made[1])
        keys(Qt.Key_Delete)
        tryCompare(window.popups, "visiblePopupCount", 1)
        window.popups.getCurrentPopup().accept()
        tryVerify(function() { return removed(made[1]) })
        tryCompare(window.popups, "visiblePopupCount", 0)
        tryCompare(page, "currentRecordId", made[2])

        click(page, made[0])
        tryCompare(page, "currentRecordId", made[0])
        compare(page.selection.ids(), [made[0]], "the row clicked is the one drawn selected")
        keys(Qt.Key_Delete)
        tryCompare(window.popups, "visiblePopupCount", 1)
        window.popups.getCurrentPopup().accept()
        tryCompare(window.popups, "visiblePopupCount", 0)
        tryVerify(function() { return removed(made[0]) }, 5000, "the row clicked is removed")
        verify(!removed(made[2]), "the row beside it stays")
    }

    function test_cutRepeatingTaskTakesItsReminderLists_data() {
        return [
            { tag: "cut", cut: true },
            { tag: "deleted", cut: false }
        ]
    }

    // GIVEN the second day: a repeating task in the inbox, read from the
    // file, with the reminder types an earlier run stored for it WHEN the
    // user cuts it (and pastes it into a project) or deletes it THEN its
    // reminder lists go with it, and the pasted copy, a new task, has none.
    function test_cutRepeatingTaskTakesItsReminderLists(data) {
        ++serial
        var id = "rc-repeat-" + serial
        verify(StoreRewriter.execute("INSERT INTO task (id, name, parent, context, memo, state, period, start, due, "
                                     + "timestamp, synced, local) VALUES (?, ?, ?, '', '', 0, 'd;2', '', ?, "
                                     + "'1767225600', 1, 0)",
                                     [id, label() + " water the ferns", PredefinedDataHelper.zelvoBoxId,
                                      today(20).getTime() / 1000 + 2 * 24 * 3600]))
        StoreRewriter.reload()
        created.push(id)
        RepeatedTaskHelper.setStartDateReminder(id, 0)
        RepeatedTaskHelper.setDueDateReminder(id, 4)
        RepeatedTaskHelper.setDueDateReminder(id, 7)
        compare(RepeatedTaskHelper.getDueDateReminders(id), [4, 7])

        var page = showPage(pages[0], "")
        click(page, id)
        var name = TaskHandler.getTaskById(id).NAME
        if (data.cut) {
            keys(Qt.Key_X, Qt.ControlModifier)
        } else {
            keys(Qt.Key_Delete)
            tryCompare(window.popups, "visiblePopupCount", 1)
            window.popups.getCurrentPopup().accept()
        }
        tryVerify(function() { return removed(id) })
        compare(RepeatedTaskHelper.getStartDateReminders(id), [])
        compare(RepeatedTaskHelper.getDueDateReminders(id), [])
        if (!data.cut)
            return

        compare(Clipboard.object.NAME, name)
        var target = showPage(pastePage, "")
        var before = TaskHandler.getProjectTaskCount(ids[pastePage.node])
        keys(Qt.Key_V, Qt.ControlModifier)
        tryCompare(target, "itemCount", before + 1)
        var copy = TaskHandler.getTaskById(TaskHandler.lastCreatedTaskId())
        created.push(copy.ID)
        compare(copy.NAME, name)
        compare(copy.PERIOD, "d;2")
        compare(RepeatedTaskHelper.getDueDateReminders(copy.ID), [])
        compare(RepeatedTaskHelper.getDueDateReminders(id), [], "nothing brought the cut task's lists back")
    }

    // Rows selected with Shift and Ctrl, then a synchronisation (the file
    // written and the store read again) or another command changes the
    // list under them: Delete takes exactly the selected records that
    // remain, wherever the list now shows them, and nothing else.
    function test_deleteTakesTheSelectionThatRemains_data() {
        var changes = [
            { change: "a selected row removed by a synchronisation", removes: 2 },
            { change: "the current row removed by a synchronisation", removes: 0 },
            { change: "a row not selected removed by another command", removes: 1, command: true }
        ]
        var rows = []
        pages.forEach(function(page) {
            changes.forEach(function(change) {
                rows.push({ tag: page.tag + ", " + change.change, page: page, removes: change.removes,
                            command: !!change.command })
            })
        })
        // A selected row renamed so that it sorts last, on the lists sorted by name.
        pages.filter(function(page) { return !page.dated }).forEach(function(page) {
            rows.push({ tag: page.tag + ", a selected row sorted elsewhere by a synchronisation", page: page,
                        renames: 0 })
        })
        return rows
    }

    function test_deleteTakesTheSelectionThatRemains(data) {
        var made = storeTasks(data.page, 4)
        var page = showPage(data.page, label())

        // a current, a to c by Shift, d added and b taken out by Ctrl.
        click(page, made[0])
        click(page, made[2], Qt.ShiftModifier)
        click(page, made[3], Qt.ControlModifier)
        click(page, made[1], Qt.ControlModifier)
        tryVerify(function() { return JSON.stringify(page.selection.ids()) === JSON.stringify([made[0], made[2], made[3]]) })
        compare(page.currentRecordId, made[0])

        var selected = [made[0], made[2], made[3]]
        if (data.removes !== undefined) {
            var gone = made[data.removes]
            if (data.command) {
                TaskHandler.removeTask(TaskHandler.getTaskById(gone))
            } else {
                verify(StoreRewriter.execute("UPDATE TASK SET STATE = 1 WHERE ID = ?", [gone]))
                StoreRewriter.reload()
            }
            tryVerify(function() { return page.model.getIndexByObjectId(gone) < 0 })
            selected = selected.filter(function(id) { return id !== gone })
        } else {
            var moved = made[data.renames]
            verify(StoreRewriter.execute("UPDATE TASK SET NAME = ? WHERE ID = ?", [label() + " z row", moved]))
            StoreRewriter.reload()
            tryVerify(function() { return page.model.getIndexByObjectId(moved) === page.model.rowCount() - 1 })
        }
        tryVerify(function() { return page.selection.count === selected.length })
        // Every row shows whether its record is selected.
        made.forEach(function(id) {
            var rows = page.listView.listView.contentItem.children
            for (var i = 0; i < rows.length; ++i) {
                if (rows[i].objectId === id && rows[i].currentItemIndex >= 0)
                    compare(rows[i].inSelectedGroup, selected.indexOf(id) >= 0, "the row of " + id)
            }
        })

        keys(Qt.Key_Delete)
        tryCompare(window.popups, "visiblePopupCount", 1)
        window.popups.getCurrentPopup().accept()
        tryCompare(window.popups, "visiblePopupCount", 0)
        tryVerify(function() { return selected.every(removed) }, 5000, "the selected records are removed")
        made.forEach(function(id) {
            if (selected.indexOf(id) < 0 && id !== made[data.removes])
                verify(!removed(id), "not selected, " + id + " stays")
        })
    }

    // Without a current record the commands on a row are off in the menu.
    function test_commandsNeedARecord_data() {
        return pages.map(function(page) { return { tag: page.tag, page: page } })
    }

    function test_commandsNeedARecord(data) {
        var made = storeTasks(data.page)
        var page = showPage(data.page, label())
        click(page, made[0])
        var commands = window.commandState
        verify(commands.copy && commands.cut && commands.deleteObject && commands.properties && commands.description)
        keys(Qt.Key_Escape)
        tryCompare(page, "currentRecordId", "")
        verify(!commands.copy && !commands.cut && !commands.deleteObject && !commands.properties
               && !commands.description)
    }

    // A record removed while its panel is open, by a synchronisation (the
    // file written and the store loaded again) or by another command: the
    // panel says so and closes, and the typing is not written.
    function test_removedWhileEdited_data() {
        return [
            { tag: "by a synchronisation", page: pages[0], sync: true },
            { tag: "by another command", page: pages[0], sync: false },
            { tag: "by a synchronisation, daily plan", page: pages[1], sync: true },
            { tag: "by a synchronisation, search", page: pages[4], sync: true }
        ]
    }

    function test_removedWhileEdited(data) {
        var made = storeTasks(data.page)
        var page = showPage(data.page, label())
        click(page, made[1])
        keys(Qt.Key_I, Qt.ControlModifier | Qt.ShiftModifier)
        tryCompare(page, "editObjectId", made[1])
        page.editItem.editContent.taskNameText = label() + " typed"
        if (data.sync) {
            verify(StoreRewriter.execute("UPDATE TASK SET STATE = 1 WHERE ID = ?", [made[1]]))
            StoreRewriter.reload()
        } else {
            TaskHandler.removeTask(TaskHandler.getTaskById(made[1]))
        }
        tryCompare(page, "isEditActive", false)
        tryCompare(window.popups, "visiblePopupCount", 1)
        compare(window.popups.getCurrentPopup().objectName, "MessagePopup")
        window.popups.getCurrentPopup().accept()
        keys(Qt.Key_Return, Qt.ControlModifier)
        compare(TaskHandler.getTaskById(made[1]).NAME, label() + " b row")
        verify(removed(made[1]))
        tryVerify(function() { return page.model.getIndexByObjectId(made[1]) < 0 })
        verifyOneRecord(page)
    }

    // A folder removed by Delete while its panel is open, at the projects'
    // root and in the search: its row goes, and neither the commands nor the
    // highlight reach it.
    function test_folderRemovedWhileEdited_data() {
        return [
            { tag: "projects", page: { section: 2 } },
            { tag: "search", page: { section: 2, search: true } }
        ]
    }

    function test_folderRemovedWhileEdited(data) {
        ++serial
        var folder = TestStore.addProject({ NAME: label() + " folder", FOLDER: true })
        var inner = TestStore.addProject({ NAME: label() + " inner", PARENT: folder })
        created.push(TestStore.addTask({ NAME: label() + " inner task", PARENT: inner, MEMO: "" }))
        TestStore.load()
        var page = showPage(data.page, label())
        if (!data.page.search) {
            page.resetSelection()
            tryVerify(function() { return !page.selectedObject || page.selectedObject.ID === undefined })
        }
        click(page, folder)
        keys(Qt.Key_I, Qt.ControlModifier | Qt.ShiftModifier)
        tryCompare(page, "editObjectId", folder)
        keys(Qt.Key_Delete)
        tryCompare(window.popups, "visiblePopupCount", 1)
        window.popups.getCurrentPopup().accept()
        tryVerify(function() {
            var stored = ProjectHandler.getProjectById(folder)
            return stored.ID === undefined || (stored.STATE & DELETED_OBJECT_STATE) !== 0
        })
        tryCompare(page, "isEditActive", false)
        tryVerify(function() { return page.model.getIndexByObjectId(folder) < 0 }, 5000, "the folder's row goes")
        tryVerify(function() { return page.currentRecordId !== folder })
        var open = window.popups.openPopups.slice()
        for (var i = 0; i < open.length; ++i)
            open[i].destroyPopup()
        verifyOneRecord(page)
        verify(!window.commandState.properties || page.currentRecordId !== folder)
    }

    // The built-in one-step actions at the projects' root have no panel: the
    // properties are off for their row, as copy and delete are.
    function test_builtInProjectHasNoPanel() {
        var page = showPage({ section: 2 }, "")
        page.resetSelection()
        tryVerify(function() { return !page.selectedObject || page.selectedObject.ID === undefined })
        click(page, PredefinedDataHelper.oneStepActionsId)
        var commands = window.commandState
        verify(!commands.properties && !commands.description && !commands.copy && !commands.deleteObject)
        keys(Qt.Key_I, Qt.ControlModifier | Qt.ShiftModifier)
        verify(!page.isEditActive)
    }
}
