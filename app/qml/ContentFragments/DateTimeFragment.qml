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
    property var pendingActions: []

    // The row makes its popup when it is completed, which may come after the
    // form around has given the first values; those wait for it.
    function whenReady(action) {
        if (dateTimeEdit.popup)
            action()
        else
            pendingActions = pendingActions.concat([action])
    }

    function init(value) {
        whenReady(function() { dateTimeEdit.init(value) })
    }

    function resetDate() {
        whenReady(function() { dateTimeEdit.resetDate() })
    }

    function initWithDefaultTime(timeString) {
        var time = WallClock.timeOf(timeString)
        whenReady(function() { dateTimeEdit.initTime(time.hours, time.minutes) })
    }

    reminderField: dateTimeEdit
    reminderDateTime: dateTime

    DateTimeEdit {
        id: dateTimeEdit

        width: fragment.width
        color: appStyle.forms.fieldBgColor
        fontSize: appStyle.fragments.dateTimeFragment.dateTimeFontSize
        fontColor: appStyle.fragments.dateTimeFragment.dateTimeFontColor
        onReminderClicked: fragment.openReminderPopup()
        onPopupChanged: {
            var actions = fragment.pendingActions
            fragment.pendingActions = []
            for (var i = 0; i < actions.length; ++i)
                actions[i]()
        }
    }
}
