import QtQuick 2.15
import "../Components"

// A start or due date with its time and the reminders chosen for it. The
// value is a wall-clock value, undefined for no date.
ReminderFragment {
    id: fragment

    property alias labelText: dateTimeEdit.labelText
    property alias reminderIconVisible: dateTimeEdit.reminderIconVisible
    readonly property var dateTime: dateTimeEdit.selectedDate
    readonly property alias dateTimeEdit: dateTimeEdit

    // The row's popup exists from the start: the form may give the first
    // values before the row is completed.
    function init(value) {
        dateTimeEdit.init(value)
    }

    function resetDate() {
        dateTimeEdit.resetDate()
    }

    function initWithDefaultTime(timeString) {
        var time = WallClock.timeOf(timeString)
        dateTimeEdit.initTime(time.hours, time.minutes)
    }

    reminderField: dateTimeEdit
    reminderDateTime: dateTime

    DateTimeEdit {
        id: dateTimeEdit

        width: fragment.width
        color: appStyle.forms.fieldBgColor
        fontSize: appStyle.fragments.dateTimeFragment.dateTimeFontSize
        fontColor: appStyle.fragments.dateTimeFragment.dateTimeFontColor
        onReminderClicked: fragment.showReminderPopup()
    }
}
