import QtQuick 2.15
import "../Components"

// Picks a date (or no date) in a month calendar with the quick choices
// "Today" and "Tomorrow", and a time in the time editor below them.
Popup {
    id: popup

    // The wall-clock value of the chosen day and time; undefined for no date.
    readonly property var dateTime: calendar.noDate
                                    ? undefined
                                    : DateLogic.wallClockValue(calendar.selectedDate, timeEdit.hours, timeEdit.mins)
    property bool showOnlyDateEdit: false
    property alias selectedDate: calendar.selectedDate
    readonly property alias noDate: calendar.noDate
    readonly property alias hours: timeEdit.hours
    readonly property alias mins: timeEdit.mins
    readonly property alias timeText: timeEdit.text
    readonly property alias popupHeight: column.height
    readonly property real popupWidth: column.width

    readonly property alias calendar: calendar
    readonly property alias timeEdit: timeEdit
    readonly property alias frame: frame

    function moveTo(x, y) {
        if (x + column.width > popup.width)
            x = popup.width - column.width - 10
        if (y + column.height > popup.height)
            y = popup.height - column.height - 10
        if (y < 0)
            y = 10
        frame.x = x
        frame.y = y
    }

    function setNoDate() {
        calendar.setNoDate()
    }

    function initTimeEdit(hours, mins) {
        timeEdit.init(hours, mins)
    }

    objectName: "DateTimeEditPopup"
    // Return takes the value as a click beside the popup does.
    takesReturn: true

    onReturnRequested: close()

    component QuickButton: Rectangle {
        id: button

        property alias text: label.text
        readonly property var theme: appStyle.pages.dailyPlanPage

        // A click makes the choice; a double click makes it and closes the popup.
        signal chosen()
        signal doubleClicked()

        height: 42
        color: mouseArea.containsMouse ? theme.quickButtonsBgColorSelected : theme.quickButtonsBgColor

        Text {
            id: label

            anchors.centerIn: parent
            font.pixelSize: button.theme.quickButtonsFontSize
            color: appStyle.darkMode && mouseArea.containsMouse ? appStyle.accent : button.theme.quickButtonsFontColor
        }

        MouseArea {
            id: mouseArea

            anchors.fill: parent
            hoverEnabled: true
            onClicked: button.chosen()
            onDoubleClicked: {
                button.chosen()
                button.doubleClicked()
            }
        }
    }

    component Separator: Rectangle {
        width: column.width
        height: 1
        visible: appStyle.darkMode
        color: appStyle.colors.dmMainDarkColor
    }

    Item {
        id: frame

        width: column.width
        height: column.height

        BorderImage {
            anchors.fill: parent
            anchors.margins: -4
            source: appStyle.darkMode ? "qrc:/icons/popup/bg_dark.png" : "qrc:/icons/popup/bg.png"
            border { left: 5; top: 5; right: 5; bottom: 5 }
        }

        // Clicks on the popup stay in it.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onWheel: wheel.accepted = true
        }

        Column {
            id: column

            width: 270
            spacing: appStyle.darkMode ? 0 : 2

            DateEditCalendar {
                id: calendar

                width: column.width
                height: width
                onDoubleClicked: popup.close()
            }

            Separator {}

            Row {
                spacing: 2

                QuickButton {
                    objectName: "todayButton"
                    width: column.width / 2 - 2
                    text: qsTr("Today")
                    onChosen: calendar.selectedDate = DateLogic.today(Helper.now())
                    onDoubleClicked: popup.close()
                }

                QuickButton {
                    objectName: "tomorrowButton"
                    width: column.width / 2 - 2
                    text: qsTr("Tomorrow")
                    onChosen: calendar.selectedDate = DateLogic.tomorrow(Helper.now())
                    onDoubleClicked: popup.close()
                }
            }

            Separator {
                visible: appStyle.darkMode && !popup.showOnlyDateEdit
            }

            QuickButton {
                objectName: "noDateButton"
                width: column.width - 2
                visible: !popup.showOnlyDateEdit
                text: qsTr("No Date")
                onChosen: popup.setNoDate()
                onDoubleClicked: popup.close()
            }

            Separator {
                visible: appStyle.darkMode && !popup.showOnlyDateEdit
            }

            Rectangle {
                width: calendar.width - 2
                height: 42
                visible: !popup.showOnlyDateEdit
                color: timeEdit.backgroundColor

                TimeEdit {
                    id: timeEdit

                    anchors.centerIn: parent
                    width: contentWidth
                    height: parent.height
                    backgroundColor: appStyle.shell.dateTimeEditPopup.bgColor
                    timeSelectionColor: appStyle.shell.dateTimeEditPopup.timeSelectionColor
                }
            }
        }
    }
}
