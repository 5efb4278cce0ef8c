import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import "../Delegates"
import com.brenik.managers 1.0

// The month calendar of the daily plan: days marked when they hold tasks, and
// a task row dropped on a day moves the task's due date there. The control
// keeps the selection, the shown month and the keys; its grid is drawn from
// a month model that tells each cell what it shows, so that a new month or
// selection changes only the cells' values.
Calendar {
    id: monthCalendar

    // Asks the days to read their marks again.
    signal updateDayIndicators()

    // Whether the marks follow the store's task changes.
    property bool followsStore: true

    width: appStyle.components.styledCalendar.width
    height: appStyle.components.styledCalendar.height
    frameVisible: false
    // Month and weekday names, and the first day of the week, of the interface's language.
    locale: Qt.locale(Helper.localeName)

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

    style: CalendarStyle {
        panel: Rectangle {
            id: panel

            // The cell under the mouse, and the cell and day a press started on
            // (a press on another month's day shows that month).
            property int hoveredIndex: -1
            property int pressIndex: -1
            property var pressDate: null
            // Six rows of seven cells; the first columns and rows take the
            // pixels that do not divide evenly, one each.
            readonly property int cellWidth: Math.floor(grid.width / 7)
            readonly property int widerColumns: Math.floor(grid.width % 7)
            readonly property int cellHeight: Math.floor(grid.height / 6)
            readonly property int tallerRows: Math.floor(grid.height % 6)

            function columnX(column) {
                return cellWidth * column + Math.min(widerColumns, column)
            }

            function columnWidth(column) {
                return cellWidth + (column < widerColumns ? 1 : 0)
            }

            function cellAt(x, y) {
                var point = grid.mapFromItem(mouseArea, x, y)
                var child = grid.childAt(point.x, point.y)
                return child && child.objectName === "calendarDay" ? child.cellIndex : -1
            }

            function validDate(date) {
                return date.getTime() >= monthCalendar.minimumDate.getTime()
                        && date.getTime() <= monthCalendar.maximumDate.getTime()
            }

            color: appStyle.delegates.calendarDayDelegate.bgColor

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

            Row {
                id: weekdays

                anchors.top: navigationBar.bottom
                anchors.left: parent.left
                anchors.right: parent.right

                Repeater {
                    model: 7

                    Rectangle {
                        width: panel.columnWidth(index)
                        height: appStyle.components.styledCalendar.dayOfWeekDelegateHeight
                        color: appStyle.controls.raisedSurface

                        Text {
                            objectName: "dayOfWeekName"
                            anchors.centerIn: parent
                            text: monthCalendar.locale.dayName((days.firstDayOfWeek + index) % 7, monthCalendar.dayOfWeekFormat)
                            color: appStyle.components.styledCalendar.dayOfWeekFontColor
                            font.pixelSize: appStyle.components.styledCalendar.dayOfWeekFontSize
                        }
                    }
                }
            }

            Item {
                id: grid

                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: weekdays.bottom
                // A pixel's line over the days, as the control's grid keeps.
                anchors.topMargin: 1
                anchors.bottom: parent.bottom

                MouseArea {
                    id: mouseArea

                    anchors.fill: parent
                    hoverEnabled: true

                    onExited: panel.hoveredIndex = -1
                    onPositionChanged: {
                        var cell = panel.cellAt(mouse.x, mouse.y)
                        panel.hoveredIndex = cell
                        if (cell === -1 || !pressed)
                            return
                        // Dragging selects within the selected day's month.
                        var date = days.dateAt(cell)
                        if (panel.validDate(date) && date.getMonth() === monthCalendar.selectedDate.getMonth()
                                && !DateLogic.sameDay(date, monthCalendar.selectedDate))
                            monthCalendar.selectedDate = date
                    }
                    onPressed: {
                        panel.pressIndex = panel.cellAt(mouse.x, mouse.y)
                        panel.pressDate = panel.pressIndex === -1 ? null : days.dateAt(panel.pressIndex)
                        if (panel.pressDate && panel.validDate(panel.pressDate))
                            monthCalendar.selectedDate = panel.pressDate
                    }
                    onClicked: {
                        var cell = panel.cellAt(mouse.x, mouse.y)
                        if (cell !== -1 && cell === panel.pressIndex && panel.validDate(panel.pressDate))
                            monthCalendar.clicked(panel.pressDate)
                    }
                    onDoubleClicked: {
                        var cell = panel.cellAt(mouse.x, mouse.y)
                        if (cell !== -1 && panel.validDate(days.dateAt(cell)))
                            monthCalendar.doubleClicked(days.dateAt(cell))
                    }
                }

                Repeater {
                    model: days

                    CalendarDayDelegate {
                        readonly property int cellIndex: index

                        objectName: "calendarDay"
                        x: panel.columnX(index % 7)
                        y: panel.cellHeight * Math.floor(index / 7) + Math.min(panel.tallerRows, Math.floor(index / 7))
                        width: panel.columnWidth(index % 7)
                        height: panel.cellHeight + (Math.floor(index / 7) < panel.tallerRows ? 1 : 0)
                        date: model.date
                        dayNumber: model.dayNumber
                        visibleMonth: model.inShownMonth
                        isToday: model.today
                        isPast: model.past
                        selected: model.selected
                        marked: model.marked
                        dayContainsOnlyRepeatedTasks: model.onlyRepeating
                        hovered: panel.hoveredIndex === index
                    }
                }
            }
        }
    }
}
