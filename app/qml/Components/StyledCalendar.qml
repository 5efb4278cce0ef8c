import QtQuick 2.15
import "../Delegates"
import com.brenik.managers 1.0

// The month calendar of the daily plan: days marked when they hold tasks, and
// a task row dropped on a day moves the task's due date there. It keeps the
// selection and the shown month; its grid is drawn from a month model that
// tells each cell what it shows, so that a new month or selection changes
// only the cells' values. Plain items throughout: the calendar is in the
// start's first frame.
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

        // The cell under the mouse, and the cell and day a press started on
        // (a press on another month's day shows that month); whether the
        // press selected another day.
        property int hoveredIndex: -1
        property int pressIndex: -1
        property var pressDate: null
        property bool pressChose: false
        // Six rows of seven cells; the first columns and rows take the
        // pixels that do not divide evenly, one each.
        readonly property int cellWidth: Math.floor(grid.width / 7)
        readonly property int widerColumns: Math.floor(grid.width % 7)
        readonly property int cellHeight: Math.floor(grid.height / 6)
        readonly property int tallerRows: Math.floor(grid.height % 6)

        function columnWidth(column) {
            return cellWidth + (column < widerColumns ? 1 : 0)
        }

        // The cell at a point of the grid (the mouse's and the drop's areas fill it).
        function cellAt(x, y) {
            var child = grid.childAt(x, y)
            return child && child.objectName === "calendarDay" ? child.index : -1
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

    Rectangle {
        id: weekdays

        anchors.top: navigationBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: appStyle.components.styledCalendar.dayOfWeekDelegateHeight
        color: appStyle.controls.raisedSurface

        Row {
            Repeater {
                model: 7

                Item {
                    width: internal.columnWidth(index)
                    height: weekdays.height

                    Text {
                        objectName: "dayOfWeekName"
                        anchors.centerIn: parent
                        text: monthCalendar.locale.dayName((days.firstDayOfWeek + index) % 7, Locale.ShortFormat)
                        color: appStyle.components.styledCalendar.dayOfWeekFontColor
                        font.pixelSize: appStyle.components.styledCalendar.dayOfWeekFontSize
                    }
                }
            }
        }
    }

    Item {
        id: grid

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: weekdays.bottom
        // A pixel's line between the weekdays and the days.
        anchors.topMargin: 1
        anchors.bottom: parent.bottom

        MouseArea {
            id: mouseArea

            anchors.fill: parent
            hoverEnabled: true

            onExited: internal.hoveredIndex = -1
            onPositionChanged: {
                var cell = internal.cellAt(mouse.x, mouse.y)
                internal.hoveredIndex = cell
                if (cell === -1 || !pressed)
                    return
                // Dragging selects within the selected day's month.
                var date = days.dateAt(cell)
                if (date.getMonth() === monthCalendar.selectedDate.getMonth())
                    internal.select(date)
            }
            onPressed: {
                internal.pressIndex = internal.cellAt(mouse.x, mouse.y)
                internal.pressDate = internal.pressIndex === -1 ? null : days.dateAt(internal.pressIndex)
                internal.pressChose = internal.pressDate !== null && internal.select(internal.pressDate)
            }
            // A click on the day already selected chooses nothing.
            onClicked: {
                if (internal.pressChose && internal.cellAt(mouse.x, mouse.y) === internal.pressIndex)
                    monthCalendar.dayChosen(internal.pressDate)
            }
            onDoubleClicked: {
                var cell = internal.cellAt(mouse.x, mouse.y)
                if (cell !== -1)
                    monthCalendar.doubleClicked(days.dateAt(cell))
            }
        }

        // A dragged task row over the days: the cell under it shows whether
        // it may land there, and a drop there moves the task's due date.
        DropArea {
            id: dropArea

            property int cell: -1

            anchors.fill: parent
            keys: ["task"]
            onEntered: cell = internal.cellAt(drag.x, drag.y)
            onPositionChanged: cell = internal.cellAt(drag.x, drag.y)
            onExited: cell = -1
            onDropped: {
                var target = cell === -1 ? null : repeater.itemAt(cell)
                cell = -1
                if (target)
                    target.takeTask(drop.source)
            }
        }

        Repeater {
            id: repeater

            model: days

            CalendarDayDelegate {
                objectName: "calendarDay"
                x: internal.cellWidth * (index % 7) + Math.min(internal.widerColumns, index % 7)
                y: internal.cellHeight * Math.floor(index / 7) + Math.min(internal.tallerRows, Math.floor(index / 7))
                width: index % 7 < internal.widerColumns ? internal.cellWidth + 1 : internal.cellWidth
                height: Math.floor(index / 7) < internal.tallerRows ? internal.cellHeight + 1 : internal.cellHeight
                hovered: internal.hoveredIndex === index
                taskDelegate: dropArea.cell === index ? dropArea.drag.source : null
            }
        }
    }
}
