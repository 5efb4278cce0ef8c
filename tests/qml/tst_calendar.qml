import QtQuick 2.15
import QtTest 1.15
import "qrc:/Components"

// The month calendars: the marks of days with tasks and their colours, when
// the marks are read again, tasks dropped on a day by their repeat rule, the
// cells under the mouse (press, drag, double click, hover), and the date
// popup's calendar standing for "no date".
ZrTestCase {
    id: testCase

    name: "Calendar"

    property var changedDays: []
    property string savedLanguage

    // The calendars write in the interface's language: the one of the
    // locale this run stands in for the system's.
    function initTestCase() {
        savedLanguage = Settings.applicationLanguage
        Settings.applicationLanguage = Qt.locale().name.substring(0, 2)
        GuiManager.reloadTranslations()
    }

    function cleanupTestCase() {
        Settings.applicationLanguage = savedLanguage
        GuiManager.reloadTranslations()
    }

    // The test clock's day: Wednesday 18 March 2026.
    function day(month, date) {
        return new Date(2026, month - 1, date)
    }

    function wallClock(month, date, hours) {
        return DateLogic.wallClockValue(day(month, date), hours, 0)
    }

    // The tasks a test added beside the fixture go after it.
    function removeAdded() {
        for (var i = 0; i < created.length; ++i)
            verify(TaskHandler.removeTask(TaskHandler.getTaskById(created[i])))
        created = []
    }

    // The item that draws a calendar's weekday names and days.
    function grid(calendar) {
        return findChild(calendar, "calendarGrid")
    }

    // A day's cell: the grid and the cell's index; null when the month shown
    // does not hold the day.
    function cell(calendar, date) {
        var days = grid(calendar)
        for (var index = 0; days && index < 42; ++index) {
            if (DateLogic.sameDay(days.model.dateAt(index), date))
                return { grid: days, index: index }
        }
        return null
    }

    // A day's dot, its colour: drawn only while the day has tasks.
    function dot(cell) {
        var color = cell.grid.markColor(cell.index)
        return color === undefined ? null : color
    }

    // The middle of a cell, in the grid.
    function middle(cell) {
        var rect = cell.grid.cellRect(cell.index)
        return Qt.point(rect.x + rect.width / 2, rect.y + rect.height / 2)
    }

    function createCalendar(component) {
        var calendar = createTemporaryObject(component || calendarComponent, testCase)
        verify(calendar)
        // A day away from the ones the tests look at.
        calendar.selectedDate = day(3, 2)
        tryVerify(function() { return testCase.cell(calendar, testCase.day(3, 18)) !== null })
        return calendar
    }

    function cleanup() {
        removeAdded()
        SyncManager.active = false
        TestClock.reset()
        GuiManager.setAppInDarkMode(false)
        Settings.applicationColor = "#3F51B5"
        checkWarnings()
    }

    Component {
        id: calendarComponent

        StyledCalendar {}
    }

    Component {
        id: dateEditCalendarComponent

        DateEditCalendar {}
    }

    // A task row as the lists drag it: its record and the due-date change.
    Component {
        id: rowComponent

        Rectangle {
            property var taskObject: ({ PERIOD: "" })

            function changeDueDate(newDate) {
                testCase.changedDays.push(newDate)
            }

            width: 10
            height: 10
            Drag.keys: ["task"]
            Drag.hotSpot.x: 5
            Drag.hotSpot.y: 5
        }
    }

    function test_marks_data() {
        var theme = appStyle.delegates.calendarDayDelegate
        return [
            { tag: "no tasks", date: day(3, 12), visible: false },
            { tag: "past day", date: day(3, 10), visible: true, color: "#fb3066" },
            { tag: "today", date: day(3, 18), visible: true, color: theme.currentDayFontColor },
            { tag: "later this month", date: day(3, 25), visible: true, color: theme.taskDotColor, strong: true },
            { tag: "later this month, dark", date: day(3, 25), visible: true, dark: true, strong: true },
            { tag: "later this month, pink accent", date: day(3, 25), visible: true, accent: "#D81B60",
              strong: true },
            { tag: "repeating task's own day", date: day(3, 20), visible: true, color: theme.taskDotColor, strong: true },
            { tag: "only repeating occurrences", date: day(3, 27), visible: true, color: theme.dimTaskDotColor },
            { tag: "next month's day", date: day(4, 1), visible: true, color: theme.dimTaskDotColor },
            { tag: "selected", date: day(3, 25), select: true, visible: true, color: "#ffffff" },
        ]
    }

    // The contrast of two colours as the accessibility guidelines reckon it
    // (1 to 21); a mark on a background wants at least 3.
    // The theme's colours may be colour texts: a tint by nothing makes them colours.
    function contrast(a, b) {
        function luminance(value) {
            var c = Qt.tint(value, "transparent")
            var channel = function(v) { return v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4) }
            return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b)
        }
        var la = luminance(a)
        var lb = luminance(b)
        return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05)
    }

    function test_marks(data) {
        addTask({ NAME: "Past", PARENT: Fixture.projectId, DUE: wallClock(3, 10, 12) })
        addTask({ NAME: "Today", PARENT: Fixture.projectId, DUE: wallClock(3, 18, 18) })
        addTask({ NAME: "Later", PARENT: Fixture.projectId, DUE: wallClock(3, 25, 9) })
        addTask({ NAME: "Weekly", PARENT: Fixture.projectId, DUE: wallClock(3, 20, 9), PERIOD: "w;1" })
        addTask({ NAME: "Next month", PARENT: Fixture.projectId, DUE: wallClock(4, 1, 9) })
        if (data.dark)
            GuiManager.setAppInDarkMode(true)
        if (data.accent)
            Settings.applicationColor = data.accent
        var calendar = createCalendar()
        if (data.select)
            calendar.selectedDate = data.date
        var target = cell(calendar, data.date)
        verify(target)
        var mark = dot(target)
        compare(mark !== null, data.visible)
        if (!mark)
            return
        if (data.color)
            verify(Qt.colorEqual(mark, data.color), String(mark))
        if (data.accent)
            verify(Qt.colorEqual(mark, data.accent), String(mark))
        // A day's tasks are seen at a glance.
        if (data.strong) {
            var ratio = contrast(mark, appStyle.delegates.calendarDayDelegate.bgColor)
            verify(ratio >= 3, "the mark's contrast is " + ratio.toFixed(2))
        }
    }

    function test_dayNumberColours_data() {
        var theme = appStyle.delegates.calendarDayDelegate
        return [
            { tag: "today", date: day(3, 18), color: theme.currentDayFontColor },
            { tag: "visible month", date: day(3, 12), color: theme.currentMonthFontColor },
            { tag: "other month", date: day(4, 2), color: theme.differentMonthFontColor },
            { tag: "selected", date: day(3, 12), select: true, color: "#ffffff" },
        ]
    }

    function test_dayNumberColours(data) {
        var calendar = createCalendar()
        if (data.select)
            calendar.selectedDate = data.date
        var target = cell(calendar, data.date)
        var color = target.grid.numberColor(target.index)
        verify(Qt.colorEqual(color, data.color), String(color))
    }

    // The marks follow the store's changes, except during a synchronisation,
    // which is followed once when it ends.
    function test_marksFollowTheStore() {
        var calendar = createCalendar()
        var target = cell(calendar, day(3, 12))
        verify(!dot(target))

        SyncManager.active = true
        addTask({ NAME: "During sync", PARENT: Fixture.projectId, DUE: wallClock(3, 12, 9) })
        verify(!dot(target))
        SyncManager.active = false
        tryVerify(function() { return testCase.dot(target) !== null })

        var other = cell(calendar, day(3, 13))
        verify(!dot(other))
        addTask({ NAME: "Outside sync", PARENT: Fixture.projectId, DUE: wallClock(3, 13, 9) })
        tryVerify(function() { return testCase.dot(other) !== null })
    }

    // Another month is marked once it is shown; reading the marks of a month
    // writes nothing, also for a repeating task that started years ago.
    function test_monthChangeMarksWithoutWriting() {
        addTask({ NAME: "Monthly since long ago", PARENT: Fixture.projectId,
                  DUE: DateLogic.wallClockValue(new Date(2012, 0, 15), 9, 0), PERIOD: "m;1" })
        addTask({ NAME: "In May", PARENT: Fixture.projectId, DUE: wallClock(5, 6, 9) })
        var calendar = createCalendar()
        var updates = 0
        var counter = function() { ++updates }
        TaskHandler.taskUpdated.connect(counter)
        calendar.showNextMonth()
        calendar.showNextMonth()
        tryVerify(function() { var c = testCase.cell(calendar, testCase.day(5, 6)); return c && testCase.dot(c) !== null })
        verify(dot(cell(calendar, day(5, 15))))
        verify(!dot(cell(calendar, day(5, 14))))
        calendar.showPreviousMonth()
        tryVerify(function() { var c = testCase.cell(calendar, testCase.day(4, 15)); return c && testCase.dot(c) !== null })
        TaskHandler.taskUpdated.disconnect(counter)
        compare(updates, 0)
    }

    function test_dropRule_data() {
        return [
            { tag: "plain task", period: "", date: day(3, 31), allowed: true },
            { tag: "daily", period: "d;2", date: day(3, 31), allowed: true },
            { tag: "weekly without weekdays", period: "w;2", date: day(3, 24), allowed: true },
            { tag: "weekly on Monday", period: "w;1;1,3", date: day(3, 23), allowed: true },
            { tag: "weekly on Wednesday", period: "w;1;1,3", date: day(3, 25), allowed: true },
            { tag: "weekly on Tuesday", period: "w;1;1,3", date: day(3, 24), allowed: false },
            { tag: "weekly on Sunday", period: "w;1;7", date: day(3, 29), allowed: true },
            { tag: "weekly Sunday rule, Saturday", period: "w;1;7", date: day(3, 28), allowed: false },
            { tag: "monthly on the 28th", period: "m;1", date: day(2, 28), allowed: true },
            { tag: "monthly on the 29th", period: "m;1", date: day(3, 29), allowed: false },
            { tag: "monthly on the 30th", period: "m;3", date: day(3, 30), allowed: false },
            { tag: "monthly on the 31st", period: "m;1", date: day(3, 31), allowed: false },
        ]
    }

    function test_dropRule(data) {
        compare(DateLogic.dropAllowed(data.period, data.date), data.allowed)
    }

    // A dragged task row over a day: the border shows where it may land, and
    // the drop moves the due date only there.
    function test_dropOnDay_data() {
        return [
            { tag: "allowed day", period: "w;1;1,3", date: day(3, 23), allowed: true },
            { tag: "refused day", period: "w;1;1,3", date: day(3, 24), allowed: false },
            { tag: "monthly on the 30th", period: "m;1", date: day(3, 30), allowed: false },
            { tag: "plain task", period: "", date: day(3, 30), allowed: true },
        ]
    }

    function test_dropOnDay(data) {
        changedDays = []
        var calendar = createCalendar()
        var target = cell(calendar, data.date)
        var row = createTemporaryObject(rowComponent, testCase, { taskObject: { PERIOD: data.period } })
        var point = middle(target)
        var centre = target.grid.mapToItem(testCase, point.x, point.y)
        row.Drag.active = true
        row.x = centre.x - 5
        row.y = centre.y - 5
        tryCompare(target.grid, "dropIndex", target.index)
        compare(target.grid.framed(target.index), data.allowed)
        // The selected day under an allowed drop shows the frame, not its fill.
        calendar.selectedDate = data.date
        compare(target.grid.framed(target.index), data.allowed)
        verify(Qt.colorEqual(target.grid.numberColor(target.index),
                             data.allowed ? appStyle.delegates.calendarDayDelegate.currentMonthFontColor : "#ffffff"))
        row.Drag.drop()
        compare(target.grid.dropIndex, -1)
        verify(!target.grid.framed(target.index))
        compare(changedDays.length, data.allowed ? 1 : 0)
        if (data.allowed) {
            verify(DateLogic.sameDay(changedDays[0], data.date))
            compare(changedDays[0].getHours(), 12)
        }
    }

    function test_dragLeavesDay() {
        var calendar = createCalendar()
        var target = cell(calendar, day(3, 23))
        var other = cell(calendar, day(3, 31))
        var row = createTemporaryObject(rowComponent, testCase)
        var point = middle(target)
        var centre = target.grid.mapToItem(testCase, point.x, point.y)
        row.Drag.active = true
        row.x = centre.x - 5
        row.y = centre.y - 5
        tryCompare(target.grid, "dropIndex", target.index)
        verify(target.grid.framed(target.index))
        point = middle(other)
        centre = target.grid.mapToItem(testCase, point.x, point.y)
        row.x = centre.x - 5
        row.y = centre.y - 5
        tryCompare(target.grid, "dropIndex", other.index)
        verify(!target.grid.framed(target.index))
        verify(target.grid.framed(other.index))
        row.x = calendar.width + 50
        tryCompare(target.grid, "dropIndex", -1)
        verify(!target.grid.framed(other.index))
        row.Drag.active = false
    }

    // The popup's calendar starts in the current month with no date; any real
    // day ends that, and going back to no date keeps the month in view.
    function test_noDate() {
        var calendar = createTemporaryObject(dateEditCalendarComponent, testCase)
        verify(calendar.noDate)
        verify(calendar.selectedDate.getFullYear() <= 1)
        compare(calendar.visibleMonth, 2)
        compare(calendar.visibleYear, 2026)

        calendar.selectedDate = day(3, 20)
        verify(!calendar.noDate)
        calendar.showNextMonth()
        calendar.setNoDate()
        verify(calendar.noDate)
        compare(calendar.visibleMonth, 3)
        compare(calendar.visibleYear, 2026)
        verify(cell(calendar, day(4, 15)) !== null)
    }

    // The clock, not the machine's time, says which day is today.
    function test_todayFollowsTheClock() {
        TestClock.set(new Date(2026, 2, 5, 9, 0))
        var calendar = createCalendar()
        var today = appStyle.delegates.calendarDayDelegate.currentDayFontColor
        var fifth = cell(calendar, day(3, 5))
        var eighteenth = cell(calendar, day(3, 18))
        verify(Qt.colorEqual(fifth.grid.numberColor(fifth.index), today))
        verify(!Qt.colorEqual(eighteenth.grid.numberColor(eighteenth.index), today))
    }

    // The week starts on the locale's first day (Sunday in the United States,
    // Monday in Britain and Russia), in every zone. March 2026 begins on a
    // Sunday; a month is shown after at least one day of the month before.
    function test_weekStartsOnTheLocalesFirstDay() {
        var firstDays = { en_US: day(2, 22), en_GB: day(2, 23), ru_RU: day(2, 23) }
        var expected = firstDays[Qt.locale().name]
        verify(expected, "a locale of the table: " + Qt.locale().name)
        var calendar = createCalendar()
        var days = grid(calendar)
        var first = days.model.dateAt(0)
        verify(DateLogic.sameDay(first, expected), first.toString())
        compare(DateLogic.isoWeekday(first), Qt.locale().name === "en_US" ? 7 : 1)
        verify(DateLogic.sameDay(days.model.dateAt(41), DateLogic.addDays(expected, 41)))
        // The weekday names head the columns in the same order.
        compare(days.weekdayNames.length, 7)
        for (var column = 0; column < 7; ++column)
            compare(days.weekdayNames[column], Qt.locale().dayName(days.model.dateAt(column).getDay(), Locale.ShortFormat))
    }

    // A press selects the day under it, as a day, and shows its month; a
    // click reports the day chosen. The selected day pressed where the next
    // month shows it brings its own month back, and is no new choice.
    function test_pressOnADay_data() {
        return [
            { tag: "a day of the month", date: day(3, 12), month: 2 },
            { tag: "the next month's day", date: day(4, 2), month: 3 },
            { tag: "the month before's day", date: day(2, 28), month: 1 },
            { tag: "the selected day in the next month", date: day(3, 30), selected: true, month: 2 },
        ]
    }

    function test_pressOnADay(data) {
        var calendar = createCalendar()
        if (data.selected) {
            calendar.selectedDate = data.date
            calendar.showNextMonth()
            compare(calendar.visibleMonth, 3)
        }
        var chosen = []
        calendar.dayChosen.connect(function(date) { chosen.push(date) })
        var target = cell(calendar, data.date)
        var point = middle(target)
        mouseClick(target.grid, point.x, point.y)
        verify(DateLogic.sameDay(calendar.selectedDate, data.date), String(calendar.selectedDate))
        compare(calendar.selectedDate.getHours(), 0)
        compare(calendar.visibleMonth, data.month)
        // The day already selected is not chosen again.
        compare(chosen.length, data.selected ? 0 : 1)
        if (!data.selected)
            verify(DateLogic.sameDay(chosen[0], data.date), String(chosen[0]))
    }

    // The cells tile the days below the weekday names: every cell's corners
    // and middle are that cell, the weekday names and the outside none. The
    // first columns and rows take the pixels that do not divide evenly.
    function test_cellsTileTheDays_data() {
        return [
            { tag: "the calendar's size", width: 0, height: 0 },
            { tag: "pixels left over", width: 275, height: 340 },
            { tag: "even parts", width: 280, height: 79 + 6 * 40 },
        ]
    }

    function test_cellsTileTheDays(data) {
        var calendar = createCalendar()
        if (data.width) {
            calendar.width = data.width
            calendar.height = data.height
        }
        var days = grid(calendar)
        var right = 0
        var bottom = 0
        for (var index = 0; index < 42; ++index) {
            var rect = days.cellRect(index)
            var column = index % 7
            var row = Math.floor(index / 7)
            compare(rect.x, column === 0 ? 0 : days.cellRect(index - 1).x + days.cellRect(index - 1).width)
            compare(rect.y, row === 0 ? days.daysTop : days.cellRect(index - 7).y + days.cellRect(index - 7).height)
            verify(rect.width >= Math.floor(days.width / 7) && rect.width <= Math.floor(days.width / 7) + 1)
            compare(days.cellAt(rect.x, rect.y), index)
            compare(days.cellAt(rect.x + rect.width - 0.5, rect.y + rect.height - 0.5), index)
            compare(days.cellAt(rect.x + rect.width / 2, rect.y + rect.height / 2), index)
            right = Math.max(right, rect.x + rect.width)
            bottom = Math.max(bottom, rect.y + rect.height)
        }
        compare(right, days.width)
        compare(bottom, days.height)
        compare(days.cellAt(days.width / 2, days.daysTop - 1), -1)
        compare(days.cellAt(days.width / 2, 1), -1)
        compare(days.cellAt(-1, days.daysTop + 1), -1)
        compare(days.cellAt(days.width, days.daysTop + 1), -1)
        compare(days.cellAt(1, days.height), -1)
    }

    // The day under the mouse: in the dark look its number and dot take the
    // accent; in the light look nothing changes. Leaving the days leaves no day hovered.
    function test_hover_data() {
        return [
            { tag: "light", dark: false },
            { tag: "dark", dark: true },
        ]
    }

    function test_hover(data) {
        addTask({ NAME: "Later", PARENT: Fixture.projectId, DUE: wallClock(3, 25, 9) })
        GuiManager.setAppInDarkMode(data.dark)
        var calendar = createCalendar()
        var target = cell(calendar, day(3, 25))
        var before = target.grid.numberColor(target.index)
        var beforeMark = dot(target)
        // The pointer comes onto the days and moves over them.
        var point = middle(target)
        mouseMove(target.grid, point.x - 2, point.y - 2)
        mouseMove(target.grid, point.x, point.y)
        tryCompare(target.grid, "hoveredIndex", target.index)
        if (data.dark) {
            verify(Qt.colorEqual(target.grid.numberColor(target.index), appStyle.accent))
            verify(Qt.colorEqual(dot(target), appStyle.accent))
        } else {
            verify(Qt.colorEqual(target.grid.numberColor(target.index), before))
            verify(Qt.colorEqual(dot(target), beforeMark))
        }
        // The weekday names are no day.
        mouseMove(target.grid, point.x, target.grid.daysTop / 2)
        tryCompare(target.grid, "hoveredIndex", -1)
        verify(Qt.colorEqual(target.grid.numberColor(target.index), before))
    }

    // Pressed and dragged, the selection follows the mouse within the
    // selected day's month and stops at another month's days; the day the
    // press started on is the one chosen.
    function test_dragSelects() {
        var calendar = createCalendar()
        var chosen = []
        calendar.dayChosen.connect(function(date) { chosen.push(date) })
        var start = cell(calendar, day(3, 10))
        var days = start.grid
        var from = middle(start)
        mousePress(days, from.x, from.y)
        verify(DateLogic.sameDay(calendar.selectedDate, day(3, 10)))
        var to = middle(cell(calendar, day(3, 19)))
        mouseMove(days, to.x, to.y, -1, Qt.LeftButton)
        verify(DateLogic.sameDay(calendar.selectedDate, day(3, 19)), String(calendar.selectedDate))
        compare(calendar.selectedDate.getHours(), 0)
        var other = middle(cell(calendar, day(4, 2)))
        mouseMove(days, other.x, other.y, -1, Qt.LeftButton)
        verify(DateLogic.sameDay(calendar.selectedDate, day(3, 19)), String(calendar.selectedDate))
        compare(calendar.visibleMonth, 2)
        mouseRelease(days, other.x, other.y)
        compare(chosen.length, 0)
    }

    // A double click reports its day at noon, as the days give theirs, and
    // leaves it selected, also where its first click showed the day's month
    // and the second fell on another day of the grid.
    function test_doubleClick_data() {
        return [
            { tag: "a day of the month", date: day(3, 20), month: 2 },
            { tag: "the next month's day", date: day(4, 3), month: 3 },
            { tag: "the month before's day", date: day(2, 24), month: 1 },
        ]
    }

    function test_doubleClick(data) {
        var calendar = createCalendar()
        var clicked = []
        calendar.doubleClicked.connect(function(date) { clicked.push(date) })
        var target = cell(calendar, data.date)
        var point = middle(target)
        mouseDoubleClickSequence(target.grid, point.x, point.y)
        compare(clicked.length, 1)
        verify(DateLogic.sameDay(clicked[0], data.date), String(clicked[0]))
        compare(clicked[0].getHours(), 12)
        verify(DateLogic.sameDay(calendar.selectedDate, data.date), String(calendar.selectedDate))
        compare(calendar.visibleMonth, data.month)
    }

    function test_monthButtons() {
        var calendar = createCalendar()
        mouseClick(findChild(calendar, "nextMonthButton"))
        compare(calendar.visibleMonth, 3)
        mouseClick(findChild(calendar, "previousMonthButton"))
        mouseClick(findChild(calendar, "previousMonthButton"))
        compare(calendar.visibleMonth, 1)
    }
}
