import QtQuick 2.15

// One day of a month calendar: the day number under a dot that marks a day
// with tasks. The calendar tells it which task row is dragged over it and
// hands it the row dropped there, whose due date moves here when it may.
// The calendar's first frame makes 42 of them: the model's roles come in as
// required properties (no binding each), and a day without tasks makes no dot.
Rectangle {
    id: delegate

    // The cell and the day it shows, from the calendar's month model.
    required property int index
    required property date date
    required property int dayNumber
    required property bool inShownMonth
    required property bool today
    required property bool past
    required property bool selected
    // Tasks fall on the day; only repeating tasks' occurrences do.
    required property bool marked
    required property bool onlyRepeating

    property bool hovered: false
    // The task row being dragged over the day, while it is.
    property var taskDelegate: null

    // A row is dragged over the day and may land here.
    readonly property bool dragOver: taskDelegate !== null
                                     && DateLogic.dropAllowed(taskDelegate.taskObject ? taskDelegate.taskObject.PERIOD : "",
                                                              delegate.date)

    readonly property alias indicatorVisible: indicator.active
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

    Loader {
        id: indicator

        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: dayNumber.top
        anchors.bottomMargin: appStyle.delegates.calendarDayDelegate.spacing
        active: delegate.marked

        sourceComponent: Rectangle {
            objectName: "calendarDot"
            width: appStyle.delegates.calendarDayDelegate.indicatorSize
            height: width
            radius: appStyle.delegates.calendarDayDelegate.indicatorRadius
            color: {
                var theme = appStyle.delegates.calendarDayDelegate
                if (delegate.selected)
                    return appStyle.rows.selectedDayColor
                if (appStyle.darkMode && delegate.hovered)
                    return appStyle.accent
                if (delegate.today)
                    return theme.currentDayFontColor
                if (delegate.past)
                    return appStyle.rows.pastDayDotColor
                if (delegate.inShownMonth && !delegate.onlyRepeating)
                    return theme.taskDotColor
                return theme.dimTaskDotColor
            }
        }
    }

    Text {
        id: dayNumber

        anchors.centerIn: parent
        // The number sits where it would under a dot, dot or no dot.
        anchors.verticalCenterOffset: (appStyle.delegates.calendarDayDelegate.indicatorSize
                                       + appStyle.delegates.calendarDayDelegate.spacing) / 2
        text: delegate.dayNumber
        font.pixelSize: appStyle.delegates.calendarDayDelegate.fontSize
        color: {
            var theme = appStyle.delegates.calendarDayDelegate
            if (delegate.selected && !delegate.dragOver)
                return appStyle.rows.selectedDayColor
            if (appStyle.darkMode && delegate.hovered)
                return appStyle.accent
            if (delegate.today)
                return theme.currentDayFontColor
            if (delegate.inShownMonth)
                return theme.currentMonthFontColor
            return theme.differentMonthFontColor
        }
    }
}
