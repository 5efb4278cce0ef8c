import QtQuick 2.15
import QtTest 1.15
import com.brenik.managers 1.0
import "walk/WalkFixture.js" as WalkFixture

// Where the window's pieces meet, in the real main window on the second day
// (the random walk's objects written into the file with SQL).
ZrTestCase {
    id: testCase

    name: "WindowSeams"

    property var window: null
    // The task a test ticks, as the file held it before (with the IDs of
    // every task then), while the test runs.
    property var tickedBefore: null

    function initTestCase() {
        var day = TestClock.startMoment()
        var list = WalkFixture.statements(PredefinedDataHelper.zelvoBoxId, PredefinedDataHelper.oneStepActionsId, day)
        for (var i = 0; i < list.length; ++i)
            verify(StoreRewriter.execute(list[i].sql, list[i].values), list[i].sql + " " + JSON.stringify(list[i].values))
        StoreRewriter.reload()
        verify(ContextHandler.getContextById("walk-ctx-shop").NAME === "Shop", "the store read the fixture")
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

    // The ticked task as it was, for the tests after this one: open, its
    // dates back, the completed copy of an occurrence gone.
    function restoreTicked() {
        var ids = "('" + tickedBefore.ids.join("','") + "')"
        verify(StoreRewriter.execute("UPDATE task SET state = ?, start = ?, due = ? WHERE id = ?",
                                     [tickedBefore.state, tickedBefore.start, tickedBefore.due, tickedBefore.id]))
        verify(StoreRewriter.execute("DELETE FROM task WHERE id NOT IN " + ids))
        StoreRewriter.reload()
        tickedBefore = null
    }

    function cleanup() {
        if (tickedBefore)
            restoreTicked()
        var open = window.popups.openPopups.slice()
        for (var i = 0; i < open.length; ++i)
            open[i].destroyPopup()
        window = null
        Settings.showCompletedTasks = true
        checkWarnings()
    }

    // The rows the list has made for its model's records.
    function rows(view) {
        var made = []
        var children = view.contentItem.children
        for (var i = 0; i < children.length; ++i) {
            var item = children[i]
            if (item.visible && item.objectId !== undefined && item.objectId !== "" && item.rowIndex >= 0)
                made.push(item)
        }
        return made
    }

    function rowOf(view, id) {
        var found = rows(view).filter(function(row) { return row.objectId === id })
        return found.length > 0 ? found[0] : null
    }

    // Whether the item is the holder or lies within it.
    function holds(holder, item) {
        for (var it = item; it; it = it.parent) {
            if (it === holder)
                return true
        }
        return false
    }

    function highlighted(view) {
        return rows(view).filter(function(row) { return row.itemSelected }).map(function(row) { return row.objectId })
    }

    // The daily plan whose only open task is a repeating one: its occurrence
    // ticked, then chosen with Down and shown in the edit panel before the
    // tick's moment is over. The tick moves the series on and leaves a
    // completed copy in the occurrence's place; the row highlighted, the
    // current record and the panel stay one record through it.
    function test_panelFollowsTheRowAfterAnOccurrenceTicked() {
        verify(StoreRewriter.execute("UPDATE task SET state = 2 WHERE id IN (?, ?, ?, ?, ?)",
                                     ["walk-gd-4", "walk-os-2", "walk-os-3", "walk-kt-2", "walk-gd-2"]))
        StoreRewriter.reload()
        Settings.showCompletedTasks = true
        // The daily plan made anew on the file as it is now.
        keyClick(Qt.Key_1, Qt.ControlModifier)
        tryCompare(window.sidePanelItem, "currentIndex", Section.ZelvoBox)
        keyClick(Qt.Key_2, Qt.ControlModifier)
        tryCompare(window.sidePanelItem, "currentIndex", Section.DailyPlan)
        var page = window.pageArea.item
        tryVerify(function() { return page.itemCount > 0 && page.selectedDate !== undefined })
        var view = page.listView.listView
        waitForRendering(window.contentItem)
        var occurrence = rowOf(view, "walk-os-1")
        verify(occurrence && occurrence.contentItem.isRepeatedTask, "the repeating task's row")
        compare(occurrence.rowIndex, 0, rows(view).map(function(row) { return row.objectId + "@" + row.rowIndex }).join())
        compare(page.currentRecordId, "")

        mouseClick(findChild(occurrence.contentItem, "completeCheckBox"))
        verify(occurrence.contentItem.completionPreview, "the tick waits its moment")
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_I, Qt.ControlModifier | Qt.ShiftModifier)
        verify(page.isEditActive)

        tryVerify(function() { return StoreReader.select("SELECT id FROM task WHERE name = ? AND state = 2",
                                                         ["Water the plants"]).length === 1 })
        tryVerify(function() { return rowOf(view, "walk-os-1") === null && page.isEditActive })
        // Given the moment to settle, the three agree.
        var agree = function() {
            var lit = highlighted(view)
            return lit.length === 1 && lit[0] === page.currentRecordId && page.editObjectId === page.currentRecordId
        }
        tryVerify(agree, 5000, "highlighted " + JSON.stringify(highlighted(view)) + ", current "
                  + page.currentRecordId + ", the panel " + page.editObjectId)
        // And still once the list has laid out what is left.
        tryVerify(function() { return !isPolishScheduled(view) })
        verify(agree(), "highlighted " + JSON.stringify(highlighted(view)) + ", current " + page.currentRecordId
               + ", the panel " + page.editObjectId)
    }

    // A row of the Garden project current, then the header's edit button:
    // the panel edits the project, and the row stays the current one.
    function test_headerEditsTheProjectWithARowCurrent() {
        keyClick(Qt.Key_3, Qt.ControlModifier)
        tryCompare(window.sidePanelItem, "currentIndex", Section.Projects)
        var page = window.pageArea.item
        tryVerify(function() { return typeof page.selectTreeItem === "function" })
        page.selectTreeItem(ProjectHandler.getProjectById("walk-garden"), undefined, true)
        var view = page.listView.listView
        tryVerify(function() { return rowOf(view, "walk-gd-1") !== null })
        waitForRendering(window.contentItem)
        mouseClick(rowOf(view, "walk-gd-1"))
        tryCompare(page, "currentRecordId", "walk-gd-1")

        var header = null
        tryVerify(function() { header = findChild(page.listView, "projectsHeader"); return header !== null })
        var edit = findChild(header, "listHeaderEditButton")
        tryVerify(function() { return edit.visible })
        mouseClick(edit)
        tryVerify(function() { return page.isEditActive })
        tryCompare(page, "editObjectId", "walk-garden")
        waitForRendering(window.contentItem)
        compare(page.editObjectId, "walk-garden", "the panel stays with the project")
        compare(page.currentRecordId, "walk-gd-1")
        compare(highlighted(view), ["walk-gd-1"])
    }

    // The contexts page, kept behind the inbox, turned to another context
    // from the search: its list shows the context it held for a moment, and a
    // click there chooses none of those rows, which are about to go.
    function test_keptListTurningToAnotherNodeTakesNoClick() {
        keyClick(Qt.Key_4, Qt.ControlModifier)
        tryVerify(function() { return window.pageArea.item !== null && window.pageArea.item.treeView !== undefined })
        var page = window.pageArea.item
        page.selectTreeItem(ContextHandler.getContextById("walk-ctx-phone"), undefined, true)
        var view = page.listView.listView
        tryVerify(function() {
            return !page.treeInProcessOfSelection && page.selectedObject.ID === "walk-ctx-phone"
                    && rowOf(view, "walk-os-3") !== null
        })
        keyClick(Qt.Key_1, Qt.ControlModifier)
        tryVerify(function() { return window.sidePanelItem.currentIndex === Section.ZelvoBox && !page.visible })

        window.toolBarItem.currentSearchString = "Shop"
        tryCompare(window.searchArea, "visible", true)
        var results = window.searchArea.item
        var found = null
        tryVerify(function() { found = rowOf(results.listView.listView, "walk-ctx-shop"); return found !== null })
        waitForRendering(window.contentItem)
        mouseDoubleClickSequence(found, found.width / 2, found.height / 2)

        // The page shows again, its list read back, before it turns.
        verify(page.visible && page.treeInProcessOfSelection, "the page turns to the context opened")
        var kept = rowOf(view, "walk-os-3")
        verify(kept !== null, "the kept list's rows are made again")
        view.forceLayout()
        mouseClick(kept, kept.width / 2, kept.height / 2)
        compare(page.currentRecordId, "", "the click chose a row of the list about to go")

        tryVerify(function() { return !page.treeInProcessOfSelection && page.selectedObject.ID === "walk-ctx-shop" })
        tryVerify(function() { return rowOf(view, "walk-os-2") !== null })
        compare(page.currentRecordId, "")
        var shown = rowOf(view, "walk-os-2")
        mouseClick(shown, shown.width / 2, shown.height / 2)
        tryCompare(page, "currentRecordId", "walk-os-2")
        verify(shown.itemSelected)
    }

    // The Edit menu opened with a click on its title, where the pointer then
    // rests, and its Delete chosen with the keys: the question takes the keys,
    // and Escape keeps the task where Return removes it.
    function test_questionFromAMenuChosenWithKeysTakesTheKeys_data() {
        return [
            { tag: "Escape keeps the task", key: Qt.Key_Escape, kept: true },
            { tag: "Return removes the task", key: Qt.Key_Return, kept: false }
        ]
    }

    function test_questionFromAMenuChosenWithKeysTakesTheKeys(data) {
        keyClick(Qt.Key_1, Qt.ControlModifier)
        tryCompare(window.sidePanelItem, "currentIndex", Section.ZelvoBox)
        var page = window.pageArea.item
        var view = page.listView.listView
        tryVerify(function() { return rowOf(view, "walk-in-4") !== null })
        waitForRendering(window.contentItem)
        mouseClick(rowOf(view, "walk-in-4"))
        tryCompare(page, "currentRecordId", "walk-in-4")

        var bar = window.menuBar
        var title = bar.contentChildren[1]
        var menu = bar.menuAt(1)
        compare(menu.title, "Edit")
        // The offscreen platform shows no hover; a desktop's theme does.
        title.hoverEnabled = true
        mouseMove(title, title.width / 2, title.height / 2)
        mouseClick(title, title.width / 2, title.height / 2)
        tryVerify(function() { return menu.opened && menu.count > 0 })
        keyClick(Qt.Key_Down)
        tryCompare(menu, "currentIndex", 0)
        compare(menu.itemAt(0).text, "Delete Selected Object")
        keyClick(Qt.Key_Return)

        var question = null
        tryVerify(function() {
            question = window.popups.getCurrentPopup()
            return question !== null && question.objectName === "MessagePopup" && question.visible
        })
        // The menu's close has run its course: nothing more takes the keys.
        tryCompare(menu, "visible", false)
        tryCompare(window.popups, "activeContextMenu", undefined)
        waitForRendering(window.contentItem)
        verify(holds(question, window.activeFocusItem), "the keys went to " + window.activeFocusItem)
        keyClick(data.key)
        tryCompare(window.popups, "visiblePopupCount", 0)
        var stored = StoreReader.select("SELECT state FROM task WHERE id = ?", ["walk-in-4"])
        compare(stored.length, 1)
        compare((stored[0].state & DELETED_OBJECT_STATE) === 0, data.kept)
    }

    // A name typed in its row while the tick of the first open row of the
    // list ends: the ticked row leaves the open rows (to the completed ones
    // below, or out of the list), and the typing goes on in the renamed
    // task's row and is stored for it alone, whole. On the daily plan the
    // ticked row is a repeating task's occurrence and the renamed row the one
    // right below it: it moves up into the ticked row's place a moment before
    // the list moves its current row, and the row then standing at its old
    // place takes the selection meanwhile.
    function test_nameTypedInARowOutlastsATick_data() {
        return [
            { tag: "completed tasks shown", showCompleted: true, key: Qt.Key_1, section: Section.ZelvoBox,
              next: false },
            { tag: "completed tasks hidden", showCompleted: false, key: Qt.Key_1, section: Section.ZelvoBox,
              next: false },
            { tag: "daily plan, an occurrence ticked right above", showCompleted: true, key: Qt.Key_2,
              section: Section.DailyPlan, next: true }
        ]
    }

    function test_nameTypedInARowOutlastsATick(data) {
        Settings.showCompletedTasks = data.showCompleted
        keyClick(data.key, Qt.ControlModifier)
        tryCompare(window.sidePanelItem, "currentIndex", data.section)
        var page = window.pageArea.item
        var view = page.listView.listView
        var open = []
        tryVerify(function() {
            open = rows(view).filter(function(row) { return !row.contentItem.completed })
            return open.length >= 3
        })
        waitForRendering(window.contentItem)
        open.sort(function(a, b) { return a.rowIndex - b.rowIndex })
        var ticked = open[0]
        var tickedId = ticked.objectId
        var renamable = open.slice(1).filter(function(row) { return !row.contentItem.isRepeatedTask })
        var row = data.next ? renamable[0] : renamable[renamable.length - 1]
        var renamedId = row.objectId
        var stored = function(id) { return StoreReader.select("SELECT name, state FROM task WHERE id = ?", [id])[0] }
        var names = StoreReader.select("SELECT id, name FROM task WHERE id <> ? ORDER BY id", [renamedId])
        var before = stored(renamedId).name
        var idsBefore = StoreReader.select("SELECT id FROM task").map(function(task) { return task.id })
        tickedBefore = StoreReader.select("SELECT id, state, start, due FROM task WHERE id = ?", [tickedId])[0]
        tickedBefore.ids = idsBefore

        var label = findChild(row.contentItem, "taskName")
        mouseDoubleClickSequence(label, Math.min(label.width / 2, label.contentWidth / 2 + 2), label.height / 2)
        tryVerify(function() { return row.contentItem.nameEditorOpen && window.hasActiveTextEdit })
        keyClick(Qt.Key_A, Qt.ControlModifier)
        typeText("Typed across ")
        // The tick (what a click on the check box starts) is given here, so
        // that its moment ends between the two halves on any machine.
        ticked.contentItem.controller.completeSoon()
        verify(ticked.contentItem.completionPreview, "the tick waits its moment")
        tryVerify(function() {
            return StoreReader.select("SELECT id FROM task").length !== idsBefore.length
                    || (stored(tickedId).state & 2) !== 0
        })
        tryVerify(function() { return !isPolishScheduled(view) })
        waitForRendering(window.contentItem)
        compare(stored(renamedId).name, before, "nothing is stored halfway")
        typeText("the tick")
        var shown = rowOf(view, renamedId)
        verify(shown.contentItem.nameEditorOpen, "the renamed task's row holds the editor")
        compare(shown.contentItem.nameEditor.text, "Typed across the tick")
        keyClick(Qt.Key_Return)
        tryVerify(function() { return stored(renamedId).name === "Typed across the tick" })
        compare(StoreReader.select("SELECT id, name FROM task WHERE id <> ? AND id IN ('" + idsBefore.join("','")
                                   + "') ORDER BY id", [renamedId]), names, "no other name changed")
    }

    // A memo typed in its row while the tick of the first open row of the
    // list ends: the memo is stored for the task it was typed for, and no
    // other task's memo changes, whether the list sorts the rows anew under
    // the editor (completed tasks shown) or the ticked row leaves it.
    function test_memoTypedInARowOutlastsATick_data() {
        return [
            { tag: "completed tasks shown", showCompleted: true },
            { tag: "completed tasks hidden", showCompleted: false }
        ]
    }

    function test_memoTypedInARowOutlastsATick(data) {
        Settings.showCompletedTasks = data.showCompleted
        keyClick(Qt.Key_1, Qt.ControlModifier)
        tryCompare(window.sidePanelItem, "currentIndex", Section.ZelvoBox)
        var page = window.pageArea.item
        var view = page.listView.listView
        var open = []
        tryVerify(function() {
            open = rows(view).filter(function(row) { return !row.contentItem.completed })
            return open.length >= 3
        })
        waitForRendering(window.contentItem)
        open.sort(function(a, b) { return a.rowIndex - b.rowIndex })
        var ticked = open[0]
        var tickedId = ticked.objectId
        var row = open[open.length - 1]
        var memoId = row.objectId
        var memos = StoreReader.select("SELECT id, memo FROM task WHERE id <> ?", [memoId])
        var tickedState = StoreReader.select("SELECT state FROM task WHERE id = ?", [tickedId])[0].state

        row.contentItem.openMemoEditor()
        tryVerify(function() { return row.contentItem.memoEditorOpen && window.hasActiveTextEdit })
        var typed = "Typed before the tick, " + data.tag
        keyClick(Qt.Key_A, Qt.ControlModifier)
        typeText(typed)
        ticked.contentItem.controller.completeSoon()
        verify(ticked.contentItem.completionPreview, "the tick waits its moment")
        tryVerify(function() {
            return (StoreReader.select("SELECT state FROM task WHERE id = ?", [tickedId])[0].state & 2) !== 0
        })
        tryVerify(function() { return !isPolishScheduled(view) })
        waitForRendering(window.contentItem)
        // Where the editor is still open, its own row shows its task.
        var editing = rows(view).filter(function(other) { return other.contentItem.memoEditorOpen })
        if (editing.length > 0) {
            compare(editing.length, 1)
            compare(editing[0].objectId, memoId)
            keyClick(Qt.Key_Return)
        }
        tryVerify(function() {
            return StoreReader.select("SELECT memo FROM task WHERE id = ?", [memoId])[0].memo === typed
        })
        compare(StoreReader.select("SELECT id, memo FROM task WHERE id <> ?", [memoId]), memos, "no other memo changed")

        // The ticked task open again, for the tests after this one.
        verify(StoreRewriter.execute("UPDATE task SET state = ? WHERE id = ?", [tickedState, tickedId]))
        StoreRewriter.reload()
        tryVerify(function() { return (TaskHandler.getTaskById(tickedId).STATE & 2) === 0 })
    }

    // The add button on a folder of the projects page offers its menu right
    // under the button, wherever the window's width puts the button.
    function test_addMenuOpensUnderItsButton_data() {
        return [
            { tag: "narrow window", width: 800 },
            { tag: "wide window", width: 1400 }
        ]
    }

    function test_addMenuOpensUnderItsButton(data) {
        window.width = data.width
        tryCompare(window.contentItem, "width", data.width)
        keyClick(Qt.Key_3, Qt.ControlModifier)
        tryCompare(window.sidePanelItem, "currentIndex", Section.Projects)
        var page = window.pageArea.item
        tryVerify(function() { return typeof page.selectTreeItem === "function" })
        page.selectTreeItem(ProjectHandler.getProjectById("walk-home"), undefined, true)
        tryVerify(function() { return page.currentFolderId === "walk-home" && page.currentProjectId === "" })
        waitForRendering(window.contentItem)

        var button = window.toolBarItem.addButton
        mouseClick(button)
        var menu = null
        tryVerify(function() { menu = window.popups.activeContextMenu; return !!menu && menu.opened })
        compare(menu.itemAt(0).text, "Project")
        var under = button.mapToItem(null, 0, button.height)
        var bar = window.toolBarItem.mapToItem(null, 0, window.toolBarItem.height)
        var shown = menu.parent.mapToItem(null, menu.x, menu.y)
        compare(Math.round(shown.x), Math.round(under.x), "the menu's left edge stands under the button's")
        verify(shown.y >= under.y && shown.y <= bar.y, "the menu hangs from the tool bar: " + shown.y)
        keyClick(Qt.Key_Escape)
        tryCompare(menu, "visible", false)
    }

    function typeText(text) {
        for (var i = 0; i < text.length; ++i)
            keyClick(text.charAt(i))
    }
}
