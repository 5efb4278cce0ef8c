import QtQuick 2.15
import QtTest 1.15
import "qrc:/"
import "qrc:/Components"

// The reminder popup: which choices a start or due time still allows at a
// fixed "now" (Wednesday 18 March 2026, 10:30), the note for a time already
// past, ticking, clearing and placing.
ZrTestCase {
    id: testCase

    name: "ReminderPopup"

    property var added: []
    property var removed: []

    function cleanup() {
        var open = popupHelper.openPopups.slice()
        for (var i = 0; i < open.length; ++i)
            open[i].destroyPopup()
        TestClock.reset()
        checkWarnings()
    }

    // The wall-clock value the given minutes after the clock's now.
    function minutesAhead(minutes) {
        return new Date(Date.UTC(2026, 2, 18, 10, 30 + minutes))
    }

    function showPopup(dateTime, dateType) {
        var popup = popupHelper.showDocument("ReminderPopup")
        verify(popup)
        popup.dateType = dateType || "DUE"
        popup.dateTime = dateTime
        added = []
        removed = []
        popup.reminderAdded.connect(function(type) { testCase.added.push(type) })
        popup.reminderRemoved.connect(function(type) { testCase.removed.push(type) })
        popup.checkRows.itemAt(0).parent.forceLayout()
        return popup
    }

    function enabledTypes(popup) {
        var types = []
        for (var type = 0; type < 9; ++type) {
            var row = popup.checkRows.itemAt(type)
            if (row.visible && row.enabled)
                types.push(type)
        }
        return types
    }

    function test_rowsEnabledByNow_data() {
        return [
            { tag: "20 minutes ahead", minutes: 20, enabled: [0, 1, 2] },
            { tag: "exactly 15 minutes ahead", minutes: 15, enabled: [0, 1] },
            { tag: "one minute ahead", minutes: 1, enabled: [0] },
            { tag: "90 minutes ahead", minutes: 90, enabled: [0, 1, 2, 3, 4] },
            { tag: "a day and an hour ahead", minutes: 25 * 60, enabled: [0, 1, 2, 3, 4, 5, 6, 7] },
            { tag: "three days ahead", minutes: 3 * 24 * 60, enabled: [0, 1, 2, 3, 4, 5, 6, 7, 8] },
        ]
    }

    function test_rowsEnabledByNow(data) {
        var popup = showPopup(minutesAhead(data.minutes))
        compare(enabledTypes(popup), data.enabled)
        verify(!findChild(popup, "pastNote").visible)
        verify(findChild(popup, "clearRemindersButton").visible)
        for (var type = 0; type < 9; ++type)
            compare(popup.checkRows.itemAt(type).opacity, data.enabled.indexOf(type) >= 0 ? 1 : 0.6)
    }

    // A disabled row takes no click.
    function test_disabledRowCannotBeTicked() {
        var popup = showPopup(minutesAhead(20))
        mouseClick(popup.checkRows.itemAt(5))
        verify(!popup.checkRows.itemAt(5).checked)
        compare(added, [])
        mouseClick(popup.checkRows.itemAt(1))
        verify(popup.checkRows.itemAt(1).checked)
        compare(added, [1])
    }

    function test_pastTimeShowsTheNote_data() {
        return [
            { tag: "start", type: "START", note: "This task is already started so we can't set a reminder for the start date" },
            { tag: "due", type: "DUE", note: "This task is overdue so we can't set a reminder" },
        ]
    }

    function test_pastTimeShowsTheNote(data) {
        var popup = showPopup(minutesAhead(-5), data.type)
        var note = findChild(popup, "pastNote")
        verify(note.visible)
        compare(note.text, data.note)
        compare(enabledTypes(popup), [])
        for (var type = 0; type < 9; ++type)
            verify(!popup.checkRows.itemAt(type).visible)
        verify(!findChild(popup, "clearRemindersButton").visible)
    }

    function test_withoutTimeNothingIsShown() {
        var popup = showPopup(undefined)
        verify(!findChild(popup, "pastNote").visible)
        compare(enabledTypes(popup), [])
        verify(!findChild(popup, "clearRemindersButton").visible)
    }

    // The clock on a day the zone skips an hour: the task time is read as the
    // local wall-clock time, not as UTC.
    function test_readAsLocalWallClock() {
        TestClock.set(new Date(2026, 2, 18, 10, 30))
        var popup = showPopup(new Date(Date.UTC(2026, 2, 18, 10, 40)))
        compare(enabledTypes(popup), [0, 1])
    }

    function test_titles() {
        var popup = showPopup(minutesAhead(60), "START")
        compare(popup.checkRows.itemAt(0).titleText, "When task is active")
        compare(popup.checkRows.itemAt(1).titleText, "5 min before start")
        compare(popup.checkRows.itemAt(8).titleText, "2 days before start")
        popup.dateType = "DUE"
        compare(popup.checkRows.itemAt(0).titleText, "When task is overdue")
        compare(popup.checkRows.itemAt(4).titleText, "1 hour before deadline")
    }

    function test_tickUntickAndClear() {
        var popup = showPopup(minutesAhead(3 * 24 * 60))
        popup.initCheckboxesFromArray([2, 7])
        for (var type = 0; type < 9; ++type)
            compare(popup.checkRows.itemAt(type).checked, type === 2 || type === 7)
        compare(added, [])

        mouseClick(popup.checkRows.itemAt(4))
        compare(added, [4])
        mouseClick(popup.checkRows.itemAt(2))
        compare(removed, [2])

        removed = []
        mouseClick(findChild(popup, "clearRemindersButton"))
        compare(removed, [4, 7])
        for (type = 0; type < 9; ++type)
            verify(!popup.checkRows.itemAt(type).checked)
    }

    function test_outsideClickDestroys() {
        var popup = showPopup(minutesAhead(60))
        var destroyed = false
        popup.aboutToBeDestroyed.connect(function() { destroyed = true })
        mouseClick(popup, popup.width - 5, popup.height - 5)
        verify(destroyed)
    }

    function test_moveTo_data() {
        return [
            { tag: "inside", x: 100, y: 50, frameX: 100, frameY: 50 },
            { tag: "past the right edge", x: 650, y: 50, frameX: 800 - 270 - 10, frameY: 50 },
            { tag: "above the top", x: 100, y: -20, frameX: 100, frameY: 10 },
        ]
    }

    function test_moveTo(data) {
        var popup = showPopup(minutesAhead(60))
        popup.moveTo(data.x, data.y)
        compare(popup.frame.x, data.frameX)
        compare(popup.frame.y, data.frameY)
    }

    // A window made smaller keeps the rows inside it.
    function test_keptInsideWhenSmaller() {
        var popup = showPopup(minutesAhead(60))
        popup.moveTo(500, 50)
        compare(popup.frame.x, 500)
        contentItem.anchors.fill = undefined
        contentItem.width = 600
        compare(popup.frame.x, 600 - 270 - 10)
        contentItem.anchors.fill = contentItem.parent
    }

    Item {
        id: mainWindow

        anchors.fill: parent
    }

    Item {
        id: contentItem

        anchors.fill: parent
    }

    FunctionHelper {
        id: functionHelper
    }

    PopupHelper {
        id: popupHelper
    }
}
