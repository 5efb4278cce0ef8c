import QtQuick 2.15
import "../Components"

// A start or end time on the day of the date field, with its reminders.
ReminderFragment {
    id: fragment

    property alias labelText: label.text
    // The local day the time belongs to; no day gives no value.
    property var date: undefined
    readonly property alias hours: timeEdit.hours
    readonly property var dateTime: EditSave.hasDate(date)
                                    ? new Date(Date.UTC(date.getFullYear(), date.getMonth(), date.getDate(),
                                                        timeEdit.hours, timeEdit.mins))
                                    : undefined
    readonly property alias timeEdit: timeEdit

    function init(value) {
        if (EditSave.hasDate(value))
            timeEdit.init(value.getUTCHours(), value.getUTCMinutes())
    }

    function initWithDefaultTime(timeString) {
        var time = WallClock.timeOf(timeString)
        timeEdit.init(time.hours, time.minutes)
    }

    reminderField: row
    reminderDateTime: dateTime

    Rectangle {
        id: row

        width: fragment.width
        height: appStyle.fragments.dateTimeFragment.height
        color: appStyle.forms.fieldBgColor

        Text {
            id: label

            anchors.left: parent.left
            anchors.leftMargin: appStyle.popups.newTaskPopup.sideMargin
            anchors.verticalCenter: parent.verticalCenter
            width: 80
            elide: Text.ElideRight
            color: appStyle.forms.fieldLabelColor
            font.pixelSize: 10
            font.capitalization: Font.AllUppercase
        }

        TimeEdit {
            id: timeEdit

            anchors.left: label.right
            anchors.verticalCenter: parent.verticalCenter
            height: parent.height
            width: contentWidth
            backgroundColor: row.color
        }

        IconButton {
            objectName: "reminderButton"
            anchors.right: parent.right
            anchors.rightMargin: appStyle.popups.newTaskPopup.sideMargin
            anchors.verticalCenter: parent.verticalCenter
            size: appStyle.components.dateTimeEdit.calendarIconSize
            inactiveIcon: "qrc:/icons/calendar/reminder_gray.svg"
            onClicked: fragment.showReminderPopup()
        }
    }
}
