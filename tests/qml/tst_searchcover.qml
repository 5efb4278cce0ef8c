import QtQuick 2.15
import QtTest 1.15
import com.brenik.managers 1.0
import "walk/WalkFixture.js" as WalkFixture

// The search overlay over a section's list in the real main window, on the
// second day (the random walk's objects and a long inbox written into the
// file with SQL): the list under the overlay takes nothing meant for the
// overlay, and shows again as the user left it once the search ends.
ZrTestCase {
    id: testCase

    name: "SearchCover"

    property var window: null

    function initTestCase() {
        var day = TestClock.startMoment()
        var list = WalkFixture.statements(PredefinedDataHelper.zelvoBoxId, PredefinedDataHelper.oneStepActionsId, day)
        for (var i = 1; i <= 40; ++i) {
            list.push({ sql: WalkFixture.taskColumns,
                        values: ["cover-" + i, "Inbox note " + i, PredefinedDataHelper.zelvoBoxId, "", "", 0, "", "",
                                 ""] })
        }
        for (var j = 0; j < list.length; ++j)
            verify(StoreRewriter.execute(list[j].sql, list[j].values), list[j].sql + " " + JSON.stringify(list[j].values))
        StoreRewriter.reload()
        verify(TaskHandler.getTaskById("cover-40").NAME === "Inbox note 40", "the store read the fixture")
    }

    function init() {
        SyncManager.active = false
        Settings.showWelcomeScreen = false
        Settings.showProjectsTip = false
        Settings.showContextsTip = false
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

    function rowOf(view, id) {
        var children = view.contentItem.children
        for (var i = 0; i < children.length; ++i) {
            var item = children[i]
            if (item.visible && item.objectId === id && item.rowIndex >= 0)
                return item
        }
        return null
    }

    // Items of the tree under the pointer's hover.
    function hovered(item) {
        var found = []
        if (item.containsMouse === true || item.hovered === true)
            found.push(item)
        for (var i = 0; i < item.children.length; ++i)
            found = found.concat(hovered(item.children[i]))
        return found
    }

    // The inbox scrolled down and a row chosen in it; a search with one
    // result, and the pointer's click and wheel over the overlay's empty
    // part below that result, where the inbox's rows lie underneath, and the
    // pointer resting there; then
    // the search ended. The inbox shows the same rows, the same row chosen,
    // and takes the window's commands again.
    // The result rows shown, by their records' IDs.
    function resultRows(view) {
        var found = []
        var children = view.contentItem.children
        for (var i = 0; i < children.length; ++i) {
            var item = children[i]
            if (item.visible && item.objectId !== undefined && item.objectId !== "" && item.rowIndex >= 0)
                found.push(item)
        }
        return found
    }

    function search(text) {
        window.toolBarItem.currentSearchString = text
        tryCompare(window.searchArea, "visible", text !== "")
    }

    // Searches in turn, with the field emptied between them: a text, the
    // field emptied, another text whose rows are those the first made, a
    // result's name edited in place and stored, its editor opened again and
    // left with Escape, the field emptied, and the texts again. Every row
    // shows its own record, none an editor, none chosen; what Escape left is
    // not stored.
    function test_searchesInTurnShowTheirOwnRows() {
        search("Inbox note 1")
        var results = window.searchArea.item
        var view = results.listView.listView
        tryCompare(results, "itemCount", 11)
        tryVerify(function() { return rowOf(view, "cover-19") !== null })
        var made = resultRows(view)
        search("")
        tryCompare(results, "itemCount", 0)

        search("plumber")
        var row = null
        tryVerify(function() { row = rowOf(view, "walk-in-1"); return row !== null })
        verify(made.indexOf(row) >= 0, "the row is one the first text made")
        compare(row.contentItem.taskName, "Call the plumber")
        compare(results.currentRecordId, "")
        waitForRendering(window.contentItem)
        var name = row.contentItem.parts.name
        mouseDoubleClickSequence(name, 5, name.height / 2)
        tryCompare(row.contentItem, "nameEditorOpen", true)
        tryVerify(function() { return row.contentItem.nameEditor.editor.activeFocus })
        keyClick(Qt.Key_End)
        keyClick(Qt.Key_Space)
        keyClick(Qt.Key_N)
        keyClick(Qt.Key_O)
        keyClick(Qt.Key_W)
        keyClick(Qt.Key_Return)
        tryCompare(row.contentItem, "nameEditorOpen", false)
        compare(TaskHandler.getTaskById("walk-in-1").NAME, "Call the plumber now")
        row = null
        tryVerify(function() {
            row = rowOf(view, "walk-in-1")
            return row !== null && row.contentItem.taskName === "Call the plumber now"
        })
        waitForRendering(window.contentItem)
        name = row.contentItem.parts.name
        mouseDoubleClickSequence(name, 5, name.height / 2)
        tryCompare(row.contentItem, "nameEditorOpen", true)
        tryVerify(function() { return row.contentItem.nameEditor.editor.activeFocus })
        keyClick(Qt.Key_X)
        keyClick(Qt.Key_Escape)
        tryCompare(row.contentItem, "nameEditorOpen", false)
        search("")
        tryCompare(results, "itemCount", 0)
        compare(TaskHandler.getTaskById("walk-in-1").NAME, "Call the plumber now")

        var texts = [{ text: "Inbox note 2", count: 11 }, { text: "plumber", count: 1 }]
        for (var t = 0; t < texts.length; ++t) {
            if (t > 0)
                search("")
            search(texts[t].text)
            tryCompare(results, "itemCount", texts[t].count)
            waitForRendering(window.contentItem)
            var shown = resultRows(view)
            verify(shown.length > 0)
            for (var i = 0; i < shown.length; ++i) {
                var content = shown[i].contentItem
                compare(content.taskName, TaskHandler.getTaskById(shown[i].objectId).NAME)
                verify(content.taskName.indexOf(texts[t].text) >= 0, content.taskName)
                verify(!content.nameEditorOpen && !content.memoEditorOpen, content.taskName + ": no editor open")
                verify(!content.isCurrent && !shown[i].inSelectedGroup, content.taskName + ": not chosen")
                compare(content.hoveredPart, "")
            }
            compare(view.currentIndex, -1)
        }
        compare(TaskHandler.getTaskById("walk-in-1").NAME, "Call the plumber now")
        search("")
    }

    function test_listUnderTheSearchKeepsItsPlace_data() {
        return [
            { tag: "field cleared", leave: function() { window.toolBarItem.currentSearchString = "" } },
            { tag: "search aborted", leave: function() { window.toolBarItem.searchField.abort() } }
        ]
    }

    function test_listUnderTheSearchKeepsItsPlace(data) {
        keyClick(Qt.Key_1, Qt.ControlModifier)
        tryVerify(function() {
            return window.sidePanelItem.currentIndex === Section.ZelvoBox && window.pageArea.item !== null
                    && window.pageArea.item.listView !== undefined
        })
        var page = window.pageArea.item
        var view = page.listView.listView
        tryVerify(function() { return view.contentHeight > 2 * view.height })
        view.contentY = view.contentHeight / 2 - view.height / 2
        view.forceLayout()
        var chosen = null
        tryVerify(function() { chosen = rowOf(view, "cover-20"); return chosen !== null })
        waitForRendering(window.contentItem)
        mouseClick(chosen, chosen.width / 2, chosen.height / 2)
        tryCompare(page, "currentRecordId", "cover-20")
        var scrolled = view.contentY
        verify(scrolled > 0, "the inbox is scrolled")
        verify(page.receivesCommands)

        window.toolBarItem.currentSearchString = "Call the plumber"
        tryCompare(window.searchArea, "visible", true)
        var results = window.searchArea.item
        var found = null
        tryVerify(function() { found = rowOf(results.listView.listView, "walk-in-1"); return found !== null })
        verify(!page.receivesCommands, "the covered list takes no commands")
        compare(window.activePage, results)
        waitForRendering(window.contentItem)

        var below = found.mapToItem(window.searchArea, 0, found.height).y
        var y = (below + window.searchArea.height) / 2
        verify(y > below && y < window.searchArea.height)
        mouseMove(window.searchArea, window.searchArea.width / 2, y)
        mouseMove(window.searchArea, window.searchArea.width / 2 + 10, y)
        compare(hovered(page).length, 0, "the pointer over the overlay hovers nothing under it")
        mouseClick(window.searchArea, window.searchArea.width / 2, y)
        mouseWheel(window.searchArea, window.searchArea.width / 2, y, 0, -360)
        mouseWheel(window.searchArea, window.searchArea.width / 2, y, 0, 360)
        waitForRendering(window.contentItem)
        compare(view.contentY, scrolled, "the wheel over the overlay left the inbox where it was")
        compare(page.currentRecordId, "cover-20", "the click over the overlay chose nothing under it")

        data.leave()
        tryCompare(window.searchArea, "visible", false)
        verify(page.receivesCommands)
        compare(window.activePage, page)
        compare(window.pageArea.item, page)
        compare(view.contentY, scrolled)
        compare(page.currentRecordId, "cover-20")
        var shown = rowOf(view, "cover-20")
        verify(shown !== null && shown.itemSelected, "the chosen row is highlighted again")
    }
}
