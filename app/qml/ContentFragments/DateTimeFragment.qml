import QtQuick 2.15
import "../Components"
import "../Components/EditSave.js" as EditSave

// A start or due date with its time and the reminders chosen for it. The
// value is a wall-clock value (undefined for no date); a click opens the
// date and time popup.
Column {
    id: fragment

    property string dateType: "START"
    property alias labelText: label.text
    property bool reminderIconVisible: true
    property var dateTime: undefined
    property var reminderArray: []
    // The time a newly picked date takes.
    property int defaultHours: 0
    property int defaultMinutes: 0

    readonly property bool hasDate: EditSave.hasDate(dateTime)
    readonly property alias reminderButton: reminderButton
    property var datePopup: null
    property var reminderPopup: null

    function init(value) {
        if (!EditSave.hasDate(value))
            return
        dateTime = new Date(value.getTime())
    }

    function resetDate() {
        dateTime = undefined
    }

    function initWithDefaultTime(timeString) {
        var time = EditSave.timeOfText(timeString)
        defaultHours = time.hours
        defaultMinutes = time.minutes
        if (hasDate) {
            dateTime = EditSave.wallClockValue(dateTime.getUTCFullYear(), dateTime.getUTCMonth(),
                                               dateTime.getUTCDate(), time.hours, time.minutes)
        }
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

    // Where a popup of the given height goes, in window coordinates: 50 right
    // of the field at its middle, or above the field when it would run past
    // the bottom of the window.
    function popupPlacement(popupHeight) {
        var point = row.mapToItem(null, 50, row.height / 2)
        var top = row.mapToItem(null, 0, 0)
        var windowHeight = typeof contentItem !== "undefined" ? contentItem.height : 0
        if (windowHeight > 0 && point.y + popupHeight > windowHeight)
            return { x: point.x, y: top.y - popupHeight }
        return point
    }

    function openDatePopup() {
        var popup = popupHelper.showDateTimeEditPopup()
        if (!popup)
            return null
        if (hasDate) {
            popup.selectedDate = EditSave.localDate(dateTime)
            popup.initTimeEdit(dateTime.getUTCHours(), dateTime.getUTCMinutes())
        } else {
            popup.setNoDate()
            popup.initTimeEdit(defaultHours, defaultMinutes)
        }
        var place = popupPlacement(popup.popupHeight)
        popup.moveTo(place.x, place.y)
        popup.dateTimeChanged.connect(function() { fragment.dateTime = popup.dateTime })
        datePopup = popup
        return popup
    }

    function openReminderPopup() {
        var popup = popupHelper.showReminderPopup()
        if (!popup)
            return null
        popup.dateTime = dateTime
        popup.dateType = dateType
        popup.initCheckboxesFromArray(reminderArray)
        var place = popupPlacement(popup.popupHeight)
        popup.moveTo(place.x, place.y)
        popup.reminderAdded.connect(fragment.addReminder)
        popup.reminderRemoved.connect(fragment.removeReminder)
        reminderPopup = popup
        return popup
    }

    width: parent ? parent.width : 0

    // A popup outliving the form would write into nothing.
    Component.onDestruction: {
        if (datePopup)
            datePopup.destroyPopup()
        if (reminderPopup)
            reminderPopup.destroyPopup()
    }

    Rectangle {
        id: row

        width: fragment.width
        height: appStyle.fragments.dateTimeFragment.height
        color: appStyle.darkMode ? appStyle.colors.dmMainDarkColor : "white"

        Text {
            id: label

            anchors.left: parent.left
            anchors.leftMargin: appStyle.components.styledTextArea.sideMargin
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: appStyle.fragments.dateTimeFragment.dateTimeFontSize
            color: appStyle.fragments.dateTimeFragment.dateTimeFontColor
        }

        MouseArea {
            anchors.fill: parent
            onClicked: fragment.openDatePopup()
        }

        Text {
            id: valueText

            objectName: "dateTimeText"
            anchors.right: reminderButton.visible ? reminderButton.left : calendarIcon.left
            anchors.rightMargin: appStyle.components.styledTextArea.sideMargin
            anchors.left: label.right
            anchors.leftMargin: appStyle.components.styledTextArea.sideMargin
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideRight
            font.pixelSize: appStyle.fragments.dateTimeFragment.dateTimeFontSize
            color: appStyle.fragments.dateTimeFragment.dateTimeFontColor
            text: fragment.hasDate
                  ? EditSave.localDate(fragment.dateTime).toLocaleString(Qt.locale(), Locale.ShortFormat)
                  : qsTr("No Date")
        }

        IconButton {
            id: reminderButton

            anchors.right: calendarIcon.left
            anchors.rightMargin: appStyle.components.styledTextArea.sideMargin
            anchors.verticalCenter: parent.verticalCenter
            size: appStyle.components.dateTimeEdit.calendarIconSize
            inactiveIcon: "qrc:/icons/calendar/reminder_gray.svg"
            visible: fragment.reminderIconVisible && fragment.hasDate
            onClicked: fragment.openReminderPopup()
        }

        EqualSidedIcon {
            id: calendarIcon

            anchors.right: parent.right
            anchors.rightMargin: appStyle.components.styledTextArea.sideMargin
            anchors.verticalCenter: parent.verticalCenter
            iconSize: appStyle.components.dateTimeEdit.calendarIconSize
            source: "qrc:/icons/calendar/calendar_gray.svg"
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
