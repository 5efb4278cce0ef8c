import QtQuick 2.15
import "../Components"
import com.brenik.managers 1.0

// The reminders chosen for a start or due time: one row per chosen type with
// a button that takes it out, and the reminder popup that adds and removes them.
Column {
    id: list

    property string dateType: "START"
    // The chosen types, in the order chosen.
    property var reminderArray: []
    property var reminderPopup: null
    // The rows' titles by reminder type.
    readonly property var titles: {
        var start = dateType === "START"
        var target = start ? qsTr("start") : qsTr("deadline")
        return [start ? qsTr("When task is active") : qsTr("When task is overdue"),
                qsTr("5 min before %1").arg(target), qsTr("15 min before %1").arg(target),
                qsTr("30 min before %1").arg(target), qsTr("1 hour before %1").arg(target),
                qsTr("2 hours before %1").arg(target), qsTr("3 hours before %1").arg(target),
                qsTr("1 day before %1").arg(target), qsTr("2 days before %1").arg(target)]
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

    // 50 right of the field's left edge at its middle, or with its bottom at
    // the field's top when it would run past the bottom of the window's content.
    function openPopup(field, dateTime) {
        var popup = popupHelper.showReminderPopup()
        if (!popup)
            return null
        popup.dateTime = dateTime
        popup.dateType = dateType
        popup.initCheckboxesFromArray(reminderArray)
        popup.layOut()
        var area = popup.parent
        var place = Placement.underOrAbove(field.mapToItem(area, 50, field.height / 2),
                                           field.mapToItem(area, 0, 0).y, popup.popupHeight, area.height)
        popup.moveTo(place.x, place.y)
        popup.reminderAdded.connect(list.addReminder)
        popup.reminderRemoved.connect(list.removeReminder)
        reminderPopup = popup
        return popup
    }

    width: parent ? parent.width : 0

    // A popup outliving the form would write into nothing.
    Component.onDestruction: {
        if (reminderPopup)
            reminderPopup.destroyPopup()
    }

    Repeater {
        model: NotificationEnum.TwoDays + 1

        Rectangle {
            width: list.width
            height: appStyle.fragments.dateTimeFragment.height
            color: appStyle.forms.fieldBgColor
            visible: list.reminderArray.indexOf(index) !== -1

            Text {
                anchors.left: parent.left
                anchors.leftMargin: 2 * appStyle.components.styledTextArea.sideMargin
                anchors.right: removeButton.left
                anchors.verticalCenter: parent.verticalCenter
                elide: Text.ElideRight
                font.pixelSize: appStyle.popups.newTaskPopup.labelFontSize
                color: appStyle.popups.newTaskPopup.labelFontColor
                text: list.titles[index]
            }

            IconButton {
                id: removeButton

                objectName: "removeReminder" + index
                anchors.right: parent.right
                anchors.rightMargin: appStyle.components.styledTextArea.sideMargin
                anchors.verticalCenter: parent.verticalCenter
                size: 12
                inactiveIcon: "qrc:/icons/reminders/remove.svg"
                onClicked: list.removeReminder(index)
            }
        }
    }
}
