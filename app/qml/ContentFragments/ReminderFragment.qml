import QtQuick 2.15
import "../Components"
import com.brenik.managers 1.0

// The base of the task form's start and due fields: the field's editor row,
// and under it the reminders chosen for its time, one row per chosen type
// with a button that takes it out. The reminder button of the editor opens
// the reminder popup that adds and removes them.
Column {
    id: fragment

    property string dateType: "START"
    // The chosen types, in the order chosen.
    property alias reminderArray: choice.types
    // The row the reminder popup is placed at, and the value it is for.
    property Item reminderField: null
    property var reminderDateTime: undefined
    // The choice, and the reminder popup while it is open.
    readonly property alias reminderChoice: choice
    // The editor row, above the reminders.
    default property alias editor: editorColumn.data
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

    // Shows the reminder popup at the field with the chosen types ticked; it
    // adds and removes types here. Answers the popup (null when none could be made).
    function showReminderPopup() {
        var popup = popupHelper.showReminderPopup()
        if (!popup)
            return null
        popup.dateTime = fragment.reminderDateTime
        popup.dateType = fragment.dateType
        popup.initCheckboxesFromArray(choice.types)
        popup.reminderAdded.connect(choice.add)
        popup.reminderRemoved.connect(choice.remove)
        choice.popup = popup
        // Which rows show follows the time; the popup is placed by the height they give.
        if (fragment.reminderField) {
            popup.layout.forceLayout()
            var place = choice.place(popup, Qt.size(popup.popupWidth, popup.popupHeight))
            popup.moveTo(place.x, place.y)
        }
        return popup
    }

    function initReminderArray(array) {
        choice.replace(array)
    }

    // Takes the time and the reminders of the field of the same kind shown in
    // its place until now (the date-time fields and the time fields swap while
    // a task repeats by days or weeks); a field without a date leaves the time.
    function takeOver(field) {
        fragment.init(field.dateTime)
        reminderArray = field.reminderArray
    }

    width: parent ? parent.width : 0

    // A popup outliving the form would write into nothing.
    Component.onDestruction: {
        if (choice.popup)
            choice.popup.destroyPopup()
    }

    ReminderChoice {
        id: choice

        field: fragment.reminderField
    }

    Column {
        id: editorColumn

        width: fragment.width
    }

    Repeater {
        model: NotificationEnum.TwoDays + 1

        Rectangle {
            width: fragment.width
            height: appStyle.fragments.dateTimeFragment.height
            color: appStyle.forms.fieldBgColor
            visible: fragment.reminderArray.indexOf(index) !== -1

            Text {
                anchors.left: parent.left
                anchors.leftMargin: 2 * appStyle.components.styledTextArea.sideMargin
                anchors.right: removeButton.left
                anchors.verticalCenter: parent.verticalCenter
                elide: Text.ElideRight
                font.pixelSize: appStyle.popups.newTaskPopup.labelFontSize
                color: appStyle.popups.newTaskPopup.labelFontColor
                text: fragment.titles[index]
            }

            IconButton {
                id: removeButton

                objectName: "removeReminder" + index
                anchors.right: parent.right
                anchors.rightMargin: appStyle.components.styledTextArea.sideMargin
                anchors.verticalCenter: parent.verticalCenter
                size: 12
                inactiveIcon: "qrc:/icons/reminders/remove.svg"
                onClicked: choice.remove(index)
            }
        }
    }
}
