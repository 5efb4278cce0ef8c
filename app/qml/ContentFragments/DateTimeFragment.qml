import QtQuick 2.15
import "../Components"

// A start or due date with its time and the reminders chosen for it. The
// value is a wall-clock value, undefined for no date.
Column {
    id: fragment

    property alias dateType: reminders.dateType
    property alias labelText: dateTimeEdit.labelText
    property alias reminderIconVisible: dateTimeEdit.reminderIconVisible
    readonly property var dateTime: dateTimeEdit.selectedDate
    property alias reminderArray: reminders.reminderArray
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

    function initReminderArray(array) {
        reminders.initReminderArray(array)
    }

    function openReminderPopup() {
        return reminders.openPopup(dateTimeEdit, dateTime)
    }

    width: parent ? parent.width : 0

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

    ReminderList {
        id: reminders
    }
}
