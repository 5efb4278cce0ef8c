import QtQuick 2.15
import "../Delegates"
import com.brenik.managers 1.0

// The month calendar of the daily plan: days marked when they hold tasks, and
// a task row dropped on a day moves the task's due date there. It keeps the
// selection and the shown month; the weekday names and the days are drawn by
// one item from a month model that tells each cell what it shows (the
// calendar is in the start's first frame: one item instead of a cell's items
// each). The mouse and a dragged task row ask that item for the cell under them.
Rectangle {
    id: monthCalendar

    // The selected day, at midnight; selecting a day shows its month.
    property date selectedDate: DateLogic.today(Helper.now())
    // The shown month: the month counted from 0, as JavaScript dates count them.
    property int visibleMonth: selectedDate.getMonth()
    property int visibleYear: selectedDate.getFullYear()
    // The earliest day it holds (1 January of the year 1), never shown.
    readonly property date minimumDate: {
        var day = new Date(2000, 0, 1)
        day.setFullYear(1)
        return day
    }
    // Month and weekday names, and the first day of the week, of the interface's language.
    property var locale: Qt.locale(Helper.localeName)
    // Whether the marks follow the store's task changes.
    property bool followsStore: true

    // Asks the days to read their marks again.
    signal updateDayIndicators()
    // A click chose a day other than the one selected before its press, or
    // a day was double-clicked (the day at noon).
    signal dayChosen(date date)
    signal doubleClicked(date date)

    function showPreviousMonth() {
        if (visibleMonth === 0) {
            visibleMonth = 11
            --visibleYear
        } else {
            --visibleMonth
        }
    }

    function showNextMonth() {
        if (visibleMonth === 11) {
            visibleMonth = 0
            ++visibleYear
        } else {
            ++visibleMonth
        }
    }

    width: appStyle.components.styledCalendar.width
    height: appStyle.components.styledCalendar.height
    color: appStyle.delegates.calendarDayDelegate.bgColor

    onSelectedDateChanged: {
        visibleMonth = selectedDate.getMonth()
        visibleYear = selectedDate.getFullYear()
    }
    onUpdateDayIndicators: days.readMarks()

    CalendarMonthModel {
        id: days

        year: monthCalendar.visibleYear
        month: monthCalendar.visibleMonth
        firstDayOfWeek: monthCalendar.locale.firstDayOfWeek
        selectedDate: monthCalendar.selectedDate
    }

    // A synchronisation writes many tasks: the marks are read once when it ends.
    TaskChangeWatch {
        enabled: monthCalendar.followsStore
        tasks: TaskHandler
        sync: SyncManager
        onChanged: monthCalendar.updateDayIndicators()
    }

    QtObject {
        id: internal

        // The cell and day a press started on (a press on another month's
        // day shows that month), and the day of the press before it; whether
        // the press selected another day.
        property int pressIndex: -1
        property var pressDate: null
        property var previousPressDate: null
        property bool pressChose: false

        // The cell at a point of the days' mouse and drop areas.
        function cellAt(x, y) {
            return grid.cellAt(x, y + grid.daysTop)
        }

        // The selected day stays a day (the cells give theirs at noon); a
        // press on it where another month shows it shows its month again.
        // Whether another day was selected.
        function select(date) {
            var day = DateLogic.dayOf(date)
            if (day.getTime() !== monthCalendar.selectedDate.getTime()) {
                monthCalendar.selectedDate = day
                return true
            }
            monthCalendar.visibleMonth = day.getMonth()
            monthCalendar.visibleYear = day.getFullYear()
            return false
        }

        // Whether the task row may land on a cell's day.
        function dropAllowed(row, cell) {
            return row !== null && cell !== -1
                    && DateLogic.dropAllowed(row.taskObject ? row.taskObject.PERIOD : "", days.dateAt(cell))
        }
    }

    CalendarNavigationDelegate {
        id: navigationBar

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        calendar: monthCalendar
        title: monthCalendar.locale.standaloneMonthName(monthCalendar.visibleMonth)
               + new Date(monthCalendar.visibleYear, monthCalendar.visibleMonth, 1).toLocaleDateString(monthCalendar.locale,
                                                                                                       " yyyy")
    }

    // The weekday names over the days, and the days: drawn in one item.
    CalendarGrid {
        id: grid

        readonly property var theme: appStyle.delegates.calendarDayDelegate

        objectName: "calendarGrid"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: navigationBar.bottom
        anchors.bottom: parent.bottom
        model: days
        fillColor: theme.bgColor
        weekdayNames: {
            var names = []
            for (var column = 0; column < 7; ++column)
                names.push(monthCalendar.locale.dayName((days.firstDayOfWeek + column) % 7, Locale.ShortFormat))
            return names
        }
        weekdayHeight: appStyle.components.styledCalendar.dayOfWeekDelegateHeight
        weekdayFontSize: appStyle.components.styledCalendar.dayOfWeekFontSize
        weekdayColor: appStyle.components.styledCalendar.dayOfWeekFontColor
        weekdayBackground: appStyle.controls.raisedSurface
        darkMode: appStyle.darkMode
        dayFontSize: theme.fontSize
        dotSize: theme.indicatorSize
        dotRadius: theme.indicatorRadius
        dotSpacing: theme.spacing
        accentColor: appStyle.accent
        selectedColor: appStyle.rows.selectedDayColor
        hoverColor: appStyle.colors.dmMainDarkColor
        todayColor: theme.currentDayFontColor
        shownMonthColor: theme.currentMonthFontColor
        otherMonthColor: theme.differentMonthFontColor
        pastDotColor: appStyle.rows.pastDayDotColor
        dotColor: theme.taskDotColor
        dimDotColor: theme.dimTaskDotColor
        dropIndex: dropArea.cell
        dropAllowed: internal.dropAllowed(dropArea.drag.source, dropArea.cell)

        MouseArea {
            id: mouseArea

            anchors.fill: parent
            anchors.topMargin: grid.daysTop
            hoverEnabled: true

            onExited: grid.hoveredIndex = -1
            onPositionChanged: {
                var cell = internal.cellAt(mouse.x, mouse.y)
                grid.hoveredIndex = cell
                if (cell === -1 || !pressed)
                    return
                // Dragging selects within the selected day's month.
                var date = days.dateAt(cell)
                if (date.getMonth() === monthCalendar.selectedDate.getMonth())
                    internal.select(date)
            }
            onPressed: {
                internal.previousPressDate = internal.pressDate
                internal.pressIndex = internal.cellAt(mouse.x, mouse.y)
                internal.pressDate = internal.pressIndex === -1 ? null : days.dateAt(internal.pressIndex)
                internal.pressChose = internal.pressDate !== null && internal.select(internal.pressDate)
            }
            // A click on the day already selected chooses nothing.
            onClicked: {
                if (internal.pressChose && internal.cellAt(mouse.x, mouse.y) === internal.pressIndex)
                    monthCalendar.dayChosen(internal.pressDate)
            }
            // The first click of the two may have shown another month, so that
            // the second press fell on another day: the day double-clicked is
            // the one the first press was on.
            onDoubleClicked: {
                var date = internal.previousPressDate
                if (date === null)
                    return
                internal.select(date)
                monthCalendar.doubleClicked(date)
            }
        }

        // A dragged task row over the days: the cell under it shows whether
        // it may land there, and a drop there moves the task's due date.
        DropArea {
            id: dropArea

            property int cell: -1

            anchors.fill: mouseArea
            keys: ["task"]
            onEntered: cell = internal.cellAt(drag.x, drag.y)
            onPositionChanged: cell = internal.cellAt(drag.x, drag.y)
            onExited: cell = -1
            onDropped: {
                var target = cell
                cell = -1
                if (internal.dropAllowed(drop.source, target))
                    drop.source.changeDueDate(days.dateAt(target))
            }
        }
    }
}
