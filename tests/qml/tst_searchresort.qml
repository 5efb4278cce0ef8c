import QtQuick 2.15
import QtTest 1.15
import com.brenik.managers 1.0
import "walk/WalkFixture.js" as WalkFixture

// The search overlay's results sorted again as the text grows, in the real
// main window on the second day (the random walk's objects and two tasks
// written into the file with SQL): a row that changes place keeps its
// record, and the chosen row stays chosen and highlighted.
ZrTestCase {
    id: testCase

    name: "SearchResort"

    property var window: null

    function initTestCase() {
        var day = TestClock.startMoment()
        var list = WalkFixture.statements(PredefinedDataHelper.zelvoBoxId, PredefinedDataHelper.oneStepActionsId, day)
        // "Quick quote" begins with "qu" but not with "quo": it goes below "Ask for a quote".
        list.push({ sql: WalkFixture.taskColumns,
                    values: ["resort-1", "Quick quote", PredefinedDataHelper.zelvoBoxId, "", "", 0, "", "", ""] })
        list.push({ sql: WalkFixture.taskColumns,
                    values: ["resort-2", "Ask for a quote", PredefinedDataHelper.zelvoBoxId, "", "", 0, "", "", ""] })
        for (var j = 0; j < list.length; ++j)
            verify(StoreRewriter.execute(list[j].sql, list[j].values), list[j].sql + " " + JSON.stringify(list[j].values))
        StoreRewriter.reload()
        verify(TaskHandler.getTaskById("resort-2").NAME === "Ask for a quote", "the store read the fixture")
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

    // Either task chosen, then the text made longer and shorter again: each
    // row the list made still shows the task it was made for, in the new
    // order, and the chosen task is still the current, highlighted row.
    function test_rowsKeepTheirTasks_data() {
        return [
            { tag: "the row that moves chosen", chosen: "resort-1" },
            { tag: "the row that stays chosen", chosen: "resort-2" }
        ]
    }

    function test_rowsKeepTheirTasks(data) {
        window.toolBarItem.currentSearchString = "qu"
        tryCompare(window.searchArea, "visible", true)
        var results = window.searchArea.item
        var view = results.listView.listView
        var quick = null
        var ask = null
        tryVerify(function() {
            quick = rowOf(view, "resort-1")
            ask = rowOf(view, "resort-2")
            return quick !== null && ask !== null
        })
        verify(quick.rowIndex < ask.rowIndex, "\"Quick quote\" begins with the text: it comes first")
        waitForRendering(window.contentItem)
        var chosen = data.chosen === "resort-1" ? quick : ask
        mouseClick(chosen, chosen.width / 2, chosen.height / 2)
        tryCompare(results, "currentRecordId", data.chosen)

        var steps = ["quo", "qu"]
        for (var i = 0; i < steps.length; ++i) {
            window.toolBarItem.currentSearchString = steps[i]
            var quickFirst = steps[i] === "qu"
            tryVerify(function() {
                var a = rowOf(view, "resort-1")
                var b = rowOf(view, "resort-2")
                return a !== null && b !== null && (a.rowIndex < b.rowIndex) === quickFirst
            }, 5000, "the rows in the order of \"" + steps[i] + "\"")
            compare(quick.objectId, "resort-1", "the row made for \"Quick quote\" shows it after \"" + steps[i] + "\"")
            compare(ask.objectId, "resort-2", "the row made for \"Ask for a quote\" shows it after \"" + steps[i] + "\"")
            compare(results.currentRecordId, data.chosen)
            // The list follows the chosen record once it has taken the moves.
            tryVerify(function() { return view.currentItem === chosen && chosen.itemSelected }, 5000,
                      "the chosen row stays current and highlighted after \"" + steps[i] + "\"")
            verify(!(data.chosen === "resort-1" ? ask : quick).itemSelected, "the other row is not highlighted")
        }
    }
}
