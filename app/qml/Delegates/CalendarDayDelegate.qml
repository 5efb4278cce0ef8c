import QtQuick 2.15

// One day of a month calendar: the day number under a dot that marks a day
// with tasks. The calendar tells it which task row is dragged over it and
// hands it the row dropped there, whose due date moves here when it may.
Rectangle {
    id: delegate

    readonly property var theme: appStyle.delegates.calendarDayDelegate

    // The day and what its cell shows, from the calendar's month model.
    property date date
    property int dayNumber: 0
    property bool selected: false
    property bool hovered: false
    property bool visibleMonth: true
    property bool isToday: false
    property bool isPast: false
    // Tasks fall on the day; only repeating tasks' occurrences do.
    property bool marked: false
    property bool dayContainsOnlyRepeatedTasks: false

    // The task row being dragged over the day, while it is.
    property var taskDelegate: null

    readonly property bool dropEnabled: {
        if (!taskDelegate)
            return true
        var task = taskDelegate.taskObject
        return DateLogic.dropAllowed(task ? task.PERIOD : "", delegate.date)
    }
    readonly property bool dragOver: taskDelegate !== null && dropEnabled

    readonly property alias indicatorVisible: indicator.visible
    readonly property alias indicatorColor: indicator.color
    readonly property alias fontColor: dayNumber.color

    // A task row dropped on the day.
    function takeTask(row) {
        if (row && DateLogic.dropAllowed(row.taskObject ? row.taskObject.PERIOD : "", delegate.date))
            row.changeDueDate(delegate.date)
    }

    // Most days show the calendar's own background: they paint nothing of
    // their own (42 cells filled with the colour beneath them cost every frame).
    color: {
        if (dragOver)
            return "transparent"
        if (selected)
            return appStyle.accent
        if (appStyle.darkMode && hovered)
            return appStyle.colors.dmMainDarkColor
        return "transparent"
    }
    border.width: dragOver ? 2 : 0
    border.color: appStyle.accent

    Rectangle {
        id: indicator

        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: dayNumber.top
        anchors.bottomMargin: delegate.theme.spacing
        width: delegate.theme.indicatorSize
        height: width
        radius: delegate.theme.indicatorRadius
        visible: delegate.marked
        color: {
            if (delegate.selected)
                return appStyle.rows.selectedDayColor
            if (appStyle.darkMode && delegate.hovered)
                return appStyle.accent
            if (delegate.isToday)
                return delegate.theme.currentDayFontColor
            if (delegate.isPast)
                return appStyle.rows.pastDayDotColor
            if (delegate.visibleMonth && !delegate.dayContainsOnlyRepeatedTasks)
                return delegate.theme.taskDotColor
            return delegate.theme.dimTaskDotColor
        }
    }

    Text {
        id: dayNumber

        anchors.centerIn: parent
        anchors.verticalCenterOffset: (indicator.height + delegate.theme.spacing) / 2
        text: delegate.dayNumber
        font.pixelSize: delegate.theme.fontSize
        color: {
            if (delegate.selected && !delegate.dragOver)
                return appStyle.rows.selectedDayColor
            if (appStyle.darkMode && delegate.hovered)
                return appStyle.accent
            if (delegate.isToday)
                return delegate.theme.currentDayFontColor
            if (delegate.visibleMonth)
                return delegate.theme.currentMonthFontColor
            return delegate.theme.differentMonthFontColor
        }
    }
}
