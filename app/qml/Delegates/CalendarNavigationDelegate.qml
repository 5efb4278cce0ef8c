import QtQuick 2.15
import "../Components"

// The month header of a calendar: the month's title between the arrows that
// show the previous and the next month, over a separator.
Rectangle {
    id: delegate

    readonly property var theme: appStyle.delegates.calendarNavigationDelegate

    // The calendar it steers and the title it shows (the calendar's own).
    property var calendar
    property string title

    height: theme.height
    color: theme.bgColor

    IconButton {
        id: previousButton

        objectName: "previousMonthButton"
        anchors.left: parent.left
        anchors.leftMargin: delegate.theme.margin
        anchors.verticalCenter: parent.verticalCenter
        size: delegate.theme.arrowButtonSize
        // The whole drawn arrow and a little around it takes the click.
        mouseAreaMargins: -5
        inactiveIcon: "qrc:/icons/calendar/left_arrow_gray.svg"
        onClicked: delegate.calendar.showPreviousMonth()
    }

    Text {
        objectName: "monthTitle"
        anchors.left: previousButton.right
        anchors.right: nextButton.left
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        // A month's own name is written in lower case in Russian.
        text: delegate.title.charAt(0).toUpperCase() + delegate.title.slice(1)
        color: delegate.theme.fontColor
        font.pixelSize: delegate.theme.fontSize
    }

    IconButton {
        id: nextButton

        objectName: "nextMonthButton"
        anchors.right: parent.right
        anchors.rightMargin: delegate.theme.margin
        anchors.verticalCenter: parent.verticalCenter
        size: delegate.theme.arrowButtonSize
        // The whole drawn arrow and a little around it takes the click.
        mouseAreaMargins: -5
        inactiveIcon: "qrc:/icons/calendar/right_arrow_gray.svg"
        onClicked: delegate.calendar.showNextMonth()
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: appStyle.darkMode ? appStyle.colors.dmMainLightColor : appStyle.colors.xLightGray
    }
}
