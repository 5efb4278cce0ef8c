import QtQuick 2.15
import "../Components"
import "../Components/EditSave.js" as EditSave

// A start or due date with its time and the reminders chosen for it. The
// value is a wall-clock value, undefined for no date.
Column {
    id: fragment

    property string dateType: "START"
    property alias labelText: dateTimeEdit.labelText
    property alias reminderIconVisible: dateTimeEdit.reminderIconVisible
    readonly property var dateTime: dateTimeEdit.selectedDate
    property var reminderArray: []
    readonly property alias dateTimeEdit: dateTimeEdit
    property var reminderPopup: null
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
        var time = EditSave.timeOfText(timeString)
        whenReady(function() { dateTimeEdit.initTime(time.hours, time.minutes) })
    }

    function initReminderArray(array) {
        if (array && array.length > 0)
            reminderArray = array.slice()
    }

    function addReminder(type) {
        if (reminderArray.indexOf(type) === -1)
            reminderArray = reminderArray.concat([type])
    }

    function removeReminder(type) {
        reminderArray = reminderArray.filter(function(item) { return item !== type })
    }

    // 50 right of the field at its middle, or above the field when the popup
    // would run past the bottom of the window's content.
    function openReminderPopup() {
        var popup = popupHelper.showReminderPopup()
        if (!popup)
            return null
        popup.dateTime = dateTime
        popup.dateType = dateType
        popup.initCheckboxesFromArray(reminderArray)
        var place = dateTimeEdit.mapToItem(popup.parent, 50, dateTimeEdit.height / 2)
        var y = place.y
        if (y + popup.popupHeight > popup.parent.height)
            y = dateTimeEdit.mapToItem(popup.parent, 0, 0).y - popup.popupHeight
        popup.moveTo(place.x, y)
        popup.reminderAdded.connect(fragment.addReminder)
        popup.reminderRemoved.connect(fragment.removeReminder)
        reminderPopup = popup
        return popup
    }

    width: parent ? parent.width : 0

    // A popup outliving the form would write into nothing.
    Component.onDestruction: {
        if (reminderPopup)
            reminderPopup.destroyPopup()
    }

    DateTimeEdit {
        id: dateTimeEdit

        width: fragment.width
        color: appStyle.darkMode ? appStyle.colors.dmMainDarkColor : "white"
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

    Repeater {
        model: 9

        Rectangle {
            width: fragment.width
            height: appStyle.fragments.dateTimeFragment.height
            color: appStyle.darkMode ? appStyle.colors.dmMainDarkColor : "white"
            visible: fragment.reminderArray.indexOf(index) !== -1

            Text {
                anchors.left: parent.left
                anchors.leftMargin: 2 * appStyle.components.styledTextArea.sideMargin
                anchors.right: removeButton.left
                anchors.verticalCenter: parent.verticalCenter
                elide: Text.ElideRight
                font.pixelSize: appStyle.popups.newTaskPopup.labelFontSize
                color: appStyle.popups.newTaskPopup.labelFontColor
                text: EditSave.reminderTitle(index, fragment.dateType)
            }

            IconButton {
                id: removeButton

                objectName: "removeReminder" + index
                anchors.right: parent.right
                anchors.rightMargin: appStyle.components.styledTextArea.sideMargin
                anchors.verticalCenter: parent.verticalCenter
                size: 12
                inactiveIcon: "qrc:/icons/reminders/remove.svg"
                onClicked: fragment.removeReminder(index)
            }
        }
    }
}
