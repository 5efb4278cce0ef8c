import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import "../Delegates"
import com.brenik.managers 1.0

// The month calendar of the daily plan: days marked when they hold tasks, and
// a task row dropped on a day moves the task's due date there.
Calendar {
    id: calendar

    // Asks every day cell to read its marks again.
    signal updateDayIndicators()

    // How long after a change of the visible month the marks are read again.
    property int indicatorUpdateDelay: 4
    // Whether the marks follow the store's task changes.
    property bool followsStore: true

    width: appStyle.components.styledCalendar.width
    height: appStyle.components.styledCalendar.height
    frameVisible: false
    // Month and weekday names, and the first day of the week, of the interface's language.
    locale: Qt.locale(Helper.localeName)

    onVisibleMonthChanged: indicatorTimer.restart()
    onVisibleYearChanged: indicatorTimer.restart()

    Timer {
        id: indicatorTimer

        interval: calendar.indicatorUpdateDelay
        onTriggered: calendar.updateDayIndicators()
    }

    // A synchronisation writes many tasks: the marks are read once when it ends.
    TaskChangeWatch {
        enabled: calendar.followsStore
        tasks: TaskHandler
        sync: SyncManager
        onChanged: calendar.updateDayIndicators()
    }

    style: CalendarStyle {
        gridVisible: false

        background: Rectangle {
            color: appStyle.delegates.calendarDayDelegate.bgColor
        }

        navigationBar: CalendarNavigationDelegate {
            calendar: control
            title: styleData.title
        }

        dayOfWeekDelegate: Rectangle {
            height: appStyle.components.styledCalendar.dayOfWeekDelegateHeight
            color: appStyle.controls.raisedSurface

            Text {
                objectName: "dayOfWeekName"
                anchors.centerIn: parent
                text: control.locale.dayName(styleData.dayOfWeek, control.dayOfWeekFormat)
                color: appStyle.components.styledCalendar.dayOfWeekFontColor
                font.pixelSize: appStyle.components.styledCalendar.dayOfWeekFontSize
            }
        }

        dayDelegate: CalendarDayDelegate {
            id: day

            objectName: "calendarDay"
            date: styleData.date
            selected: styleData.selected
            hovered: styleData.hovered
            visibleMonth: styleData.visibleMonth

            Connections {
                target: calendar
                function onUpdateDayIndicators() { day.updateIndicator() }
            }
        }
    }
}
