import QtQuick 2.15
import QtTest 1.15
import "qrc:/"
import "qrc:/Components"

// The date and time popup and the date-time row that owns one. The values
// they give are wall-clock times in UTC fields, so every expectation below is
// a fixed UTC moment whatever the zone and locale the test runs in (it runs
// in several: see the CMake list).
ZrTestCase {
    id: testCase

    name: "DateTimeEditPopup"

    property var added: []

    function cleanup() {
        var open = popupHelper.openPopups.slice()
        for (var i = 0; i < open.length; ++i)
            open[i].destroyPopup()
        for (var j = 0; j < added.length; ++j)
            verify(TaskHandler.removeTask(TaskHandler.getTaskById(added[j])))
        added = []
        TestClock.reset()
        GuiManager.setAppInDarkMode(false)
        checkWarnings()
    }

    function showPopup() {
        var popup = popupHelper.showDateTimeEditPopup()
        verify(popup)
        compare(popup.objectName, "DateTimeEditPopup")
        return popup
    }

    function utc(year, month, day, hours, minutes) {
        return new Date(Date.UTC(year, month - 1, day, hours, minutes))
    }

    // The stored DUE of a new task given the value, as milliseconds, or null
    // when the store keeps no date.
    function storedDue(value) {
        verify(TaskHandler.createTask({ NAME: "Dated", PARENT: Fixture.projectId, DUE: value, PERIOD: "" }))
        var id = TaskHandler.lastCreatedTaskId()
        added.push(id)
        var due = TaskHandler.getTaskById(id).DUE
        return DateLogic.isDate(due) ? due.getTime() : null
    }

    function test_quickChoices_data() {
        return [
            { tag: "today", button: "todayButton", now: new Date(2026, 2, 18, 10, 30), expected: utc(2026, 3, 18, 9, 45) },
            { tag: "tomorrow", button: "tomorrowButton", now: new Date(2026, 2, 18, 10, 30), expected: utc(2026, 3, 19, 9, 45) },
            { tag: "today late in the evening", button: "todayButton", now: new Date(2026, 2, 18, 23, 30), expected: utc(2026, 3, 18, 9, 45) },
            { tag: "today just after midnight", button: "todayButton", now: new Date(2026, 2, 18, 0, 15), expected: utc(2026, 3, 18, 9, 45) },
            { tag: "tomorrow on a month's last day", button: "tomorrowButton", now: new Date(2026, 2, 31, 23, 30), expected: utc(2026, 4, 1, 9, 45) },
            { tag: "tomorrow on a year's last day", button: "tomorrowButton", now: new Date(2026, 11, 31, 12, 0), expected: utc(2027, 1, 1, 9, 45) },
            { tag: "tomorrow before spring change (New York)", button: "tomorrowButton", now: new Date(2026, 2, 7, 23, 0), expected: utc(2026, 3, 8, 9, 45) },
            { tag: "tomorrow before spring change (Europe)", button: "tomorrowButton", now: new Date(2026, 2, 28, 23, 0), expected: utc(2026, 3, 29, 9, 45) },
            { tag: "tomorrow before autumn change (New York)", button: "tomorrowButton", now: new Date(2026, 9, 31, 23, 0), expected: utc(2026, 11, 1, 9, 45) },
            { tag: "no date", button: "noDateButton", now: new Date(2026, 2, 18, 10, 30), expected: undefined },
        ]
    }

    function test_quickChoices(data) {
        TestClock.set(data.now)
        var popup = showPopup()
        popup.selectedDate = new Date(2026, 5, 10)
        popup.initTimeEdit(9, 45)
        mouseClick(findChild(popup, data.button))
        if (data.expected === undefined) {
            verify(popup.noDate)
            compare(popup.dateTime, undefined)
            compare(storedDue(popup.dateTime), null)
        } else {
            verify(!popup.noDate)
            compare(popup.dateTime.getTime(), data.expected.getTime())
            compare(storedDue(popup.dateTime), data.expected.getTime())
        }
        verify(popup.visible, "a single click keeps the popup open")
    }

    // A chosen day and time is kept as the wall-clock time, also on the days
    // the zone's offset changes and at hours those days skip or repeat.
    function test_wallClockKept_data() {
        return [
            { tag: "ordinary day", value: utc(2026, 3, 18, 9, 30) },
            { tag: "New York spring change, skipped hour", value: utc(2026, 3, 8, 2, 30) },
            { tag: "New York spring change, evening", value: utc(2026, 3, 8, 22, 15) },
            { tag: "New York autumn change, repeated hour", value: utc(2026, 11, 1, 1, 30) },
            { tag: "Europe spring change, skipped hour", value: utc(2026, 3, 29, 2, 30) },
            { tag: "Europe autumn change, repeated hour", value: utc(2026, 10, 25, 2, 30) },
            { tag: "midnight", value: utc(2026, 1, 1, 0, 0) },
            { tag: "last minute of a year", value: utc(2026, 12, 31, 23, 59) },
            { tag: "leap day", value: utc(2028, 2, 29, 12, 0) },
        ]
    }

    function test_wallClockKept(data) {
        var row = createTemporaryObject(rowComponent, testCase)
        row.init(data.value)
        var popup = row.popup
        compare(popup.selectedDate.getFullYear(), data.value.getUTCFullYear())
        compare(popup.selectedDate.getMonth(), data.value.getUTCMonth())
        compare(popup.selectedDate.getDate(), data.value.getUTCDate())
        compare(popup.hours, data.value.getUTCHours())
        compare(popup.mins, data.value.getUTCMinutes())
        compare(row.selectedDate.getTime(), data.value.getTime())
        compare(storedDue(row.selectedDate), data.value.getTime())

        // Chosen again by hand in the calendar: the same value.
        popup.setNoDate()
        compare(row.selectedDate, undefined)
        popup.selectedDate = new Date(data.value.getUTCFullYear(), data.value.getUTCMonth(), data.value.getUTCDate())
        compare(row.selectedDate.getTime(), data.value.getTime())
    }

    // The row's text: the date in the interface locale's short form and the time as
    // the editor shows it, or "No Date".
    function test_rowText() {
        var row = createTemporaryObject(rowComponent, testCase)
        compare(row.valueText, "No Date")
        verify(!findChild(row, "reminderButton").visible)
        row.init(utc(2026, 3, 8, 14, 5))
        var expected = new Date(2026, 2, 8).toLocaleDateString(Qt.locale(Helper.localeName), Locale.NarrowFormat) + " "
                + row.popup.timeText
        compare(row.valueText, expected)
        verify(row.valueText.indexOf("8") >= 0)
        compare(row.popup.timeText, row.popup.timeEdit.twelveHourForm ? "2:05 PM" : "14:05")
        verify(findChild(row, "reminderButton").visible)
        var reminderClicks = 0
        row.reminderClicked.connect(function() { ++reminderClicks })
        mouseClick(findChild(row, "reminderButton"))
        compare(reminderClicks, 1)
        verify(!row.popup.visible, "the reminder button leaves the date popup closed")
        row.resetDate()
        compare(row.valueText, "No Date")
        compare(row.selectedDate, undefined)
    }

    function test_initWithoutValueChangesNothing() {
        var row = createTemporaryObject(rowComponent, testCase)
        row.init(utc(2026, 3, 20, 8, 0))
        row.init(undefined)
        compare(row.selectedDate.getTime(), utc(2026, 3, 20, 8, 0).getTime())
        row.initTime(17, 45)
        compare(row.selectedDate.getTime(), utc(2026, 3, 20, 17, 45).getTime())
    }

    // The row opens and closes its popup; only a shown popup counts as open.
    function test_rowTogglesItsPopup() {
        var row = createTemporaryObject(rowComponent, testCase, { y: 100 })
        var popup = row.popup
        verify(!popup.visible)
        compare(popupHelper.visiblePopupCount, 0)
        mouseClick(findChild(row, "calendarButton"))
        verify(popup.visible)
        compare(popupHelper.visiblePopupCount, 1)
        compare(popup.frame.x, row.mapToItem(contentItem, 20, 0).x)
        compare(popup.frame.y, row.mapToItem(contentItem, 0, row.height).y, "under the row")

        // A click beside the popup hides it.
        mouseClick(popup, popup.width - 5, popup.height - 5)
        verify(!popup.visible)
        compare(popupHelper.visiblePopupCount, 0)

        mouseClick(row, 5, row.height / 2)
        verify(popup.visible)
        mouseClick(row, 5, row.height / 2)
        verify(!popup.visible)
    }

    // Without room under the row the popup stands beside the form, level
    // with the row as far as the window allows: on the left where there is
    // room, else on the right, up to the window's edge.
    function test_rowNearTheBottomOpensBeside_data() {
        return [
            { tag: "room on the left", x: 440, left: true },
            { tag: "room on the right only", x: 100, left: false }
        ]
    }

    function test_rowNearTheBottomOpensBeside(data) {
        var row = createTemporaryObject(rowComponent, testCase, { x: data.x, y: testCase.height - 60, width: 300 })
        mouseClick(findChild(row, "calendarButton"))
        var frame = row.popup.frame
        var shown = row.mapToItem(contentItem, 0, 0)
        compare(frame.x, data.left ? shown.x - frame.width - 10
                                   : Math.min(shown.x + row.width + 10, contentItem.width - frame.width))
        compare(frame.y, contentItem.height - frame.height - 10)
    }

    function test_rowTakesItsPopupAlong() {
        var row = createTemporaryObject(rowComponent, testCase)
        var popup = row.popup
        var destroyed = false
        popup.aboutToBeDestroyed.connect(function() { destroyed = true })
        mouseClick(findChild(row, "calendarButton"))
        compare(popupHelper.visiblePopupCount, 1)
        row.destroy()
        tryVerify(function() { return destroyed })
        compare(popupHelper.visiblePopupCount, 0)
    }

    function test_moveTo_data() {
        return [
            { tag: "inside", x: 100, y: 50, frameX: 100, frameY: 50 },
            { tag: "past the right edge", x: 700, y: 50, frameX: 800 - 270 - 10, frameY: 50 },
            { tag: "above the top", x: 100, y: -40, frameX: 100, frameY: 10 },
        ]
    }

    function test_moveTo(data) {
        var popup = showPopup()
        popup.moveTo(data.x, data.y)
        var frame = popup.calendar.parent.parent
        compare(frame.x, data.frameX)
        compare(frame.y, data.frameY)
    }

    // A double click chooses and closes: a popup that hides on an outside
    // click is hidden, any other is destroyed.
    function test_doubleClickCloses_data() {
        return [
            { tag: "today, hidden", target: "todayButton", hideOnClick: true },
            { tag: "tomorrow, destroyed", target: "tomorrowButton", hideOnClick: false },
            { tag: "no date, hidden", target: "noDateButton", hideOnClick: true },
            { tag: "a day, destroyed", target: "", hideOnClick: false },
            { tag: "a day, hidden", target: "", hideOnClick: true },
        ]
    }

    function test_doubleClickCloses(data) {
        var popup = showPopup()
        popup.hideOnClick = data.hideOnClick
        var destroyed = false
        popup.aboutToBeDestroyed.connect(function() { destroyed = true })
        if (data.target) {
            mouseDoubleClickSequence(findChild(popup, data.target))
        } else {
            var grid = findChild(popup.calendar, "calendarGrid")
            var day = null
            for (var i = 0; i < 42; ++i) {
                if (DateLogic.sameDay(grid.model.dateAt(i), new Date(2026, 2, 20)))
                    day = grid.cellRect(i)
            }
            mouseDoubleClickSequence(grid, day.x + day.width / 2, day.y + day.height / 2)
            compare(popup.dateTime.getUTCDate(), 20)
        }
        if (data.hideOnClick) {
            verify(!destroyed)
            verify(!popup.visible)
        } else {
            verify(destroyed)
        }
    }

    function test_dateOnly() {
        var popup = showPopup()
        verify(findChild(popup, "noDateButton").visible)
        verify(popup.timeEdit.parent.visible)
        popup.showOnlyDateEdit = true
        verify(!findChild(popup, "noDateButton").visible)
        verify(!popup.timeEdit.parent.visible)
        verify(findChild(popup, "todayButton").visible)
    }

    Component {
        id: rowComponent

        DateTimeEdit {
            width: 360
            labelText: "Due date"
        }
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
