import QtQuick 2.15
import com.brenik.managers 1.0

// A labelled date-and-time row of the edit panels: the caption, the chosen
// date and time (or "No Date"), a calendar button that opens the date and time
// popup, and a reminder button while there is a date.
Rectangle {
    id: edit

    property int fontSize: 12
    property color fontColor: appStyle.controls.fieldText
    property int sideMargin: appStyle.popups.newTaskPopup.sideMargin
    property string labelText
    readonly property var selectedDate: popup ? popup.dateTime : undefined
    property bool reminderIconVisible: true
    // The popup this row owns; it stays (hidden) while the row exists.
    readonly property var popup: keeper.popup
    readonly property string valueText: {
        if (!popup || popup.noDate)
            return qsTr("No Date")
        return popup.selectedDate.toLocaleDateString(Qt.locale(Helper.localeName), Locale.NarrowFormat) + " "
                + popup.timeText
    }

    signal reminderClicked()

    function resetDate() {
        popup.setNoDate()
    }

    // Shows a wall-clock value; nothing changes for no value.
    function init(dateTime) {
        if (!DateLogic.isDate(dateTime))
            return
        popup.selectedDate = DateLogic.dayOfWallClock(dateTime)
        popup.initTimeEdit(dateTime.getUTCHours(), dateTime.getUTCMinutes())
    }

    function initTime(hours, minutes) {
        popup.initTimeEdit(hours, minutes)
    }

    implicitHeight: appStyle.fragments.dateTimeFragment.height
    color: appStyle.components.dateTimeEdit.bgColor

    KeptPopup {
        id: keeper

        popups: popupHelper
        document: "DateTimeEditPopup"
        settings: ({ hideOnClick: true })
        anchor: edit
        popupSize: popup ? Qt.size(popup.popupWidth, popup.popupHeight) : Qt.size(0, 0)
        onShowRequested: {
            popup.moveTo(x, y)
            popup.show()
        }
        onHideRequested: popup.hide()
    }

    MouseArea {
        anchors.fill: parent
        onClicked: keeper.toggle()
    }

    Text {
        id: caption

        anchors.left: parent.left
        anchors.leftMargin: edit.sideMargin
        anchors.verticalCenter: parent.verticalCenter
        width: 80
        elide: Text.ElideRight
        text: edit.labelText
        color: appStyle.controls.captionText
        font.pixelSize: 10
        font.capitalization: Font.AllUppercase
    }

    Text {
        objectName: "dateTimeValue"
        anchors.left: caption.right
        anchors.right: buttons.left
        anchors.rightMargin: edit.sideMargin
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        text: edit.valueText
        color: edit.fontColor
        font.pixelSize: edit.fontSize
    }

    Row {
        id: buttons

        anchors.right: parent.right
        anchors.rightMargin: edit.sideMargin
        anchors.verticalCenter: parent.verticalCenter
        spacing: edit.sideMargin

        IconButton {
            objectName: "calendarButton"
            size: appStyle.components.dateTimeEdit.calendarIconSize
            inactiveIcon: "qrc:/icons/calendar/calendar_gray.svg"
            onClicked: keeper.toggle()
        }

        IconButton {
            objectName: "reminderButton"
            size: appStyle.components.dateTimeEdit.calendarIconSize
            visible: edit.reminderIconVisible && edit.selectedDate !== undefined
            inactiveIcon: "qrc:/icons/calendar/reminder_gray.svg"
            onClicked: edit.reminderClicked()
        }
    }
}
