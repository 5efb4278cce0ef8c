import QtQuick 2.15
import "../Components"
import "../Components/DateLogic.js" as DateLogic

// The day of a daily or weekly task, picked in a date-only calendar popup.
Rectangle {
    id: fragment

    property alias labelText: label.text
    // The chosen local day.
    readonly property var date: popup ? popup.selectedDate : undefined
    readonly property var popup: internal.popup

    // Selects the local day that a wall-clock value names.
    function init(value) {
        if (popup && DateLogic.isDate(value))
            popup.selectedDate = DateLogic.dayOfWallClock(value)
    }

    function togglePopup() {
        if (!popup)
            return
        if (popup.visible) {
            popup.hide()
            return
        }
        var place = fragment.mapToItem(popup.parent, 20, fragment.height / 2)
        var y = place.y
        if (y + popup.popupHeight > popup.parent.height)
            y = fragment.mapToItem(popup.parent, 0, 0).y - popup.popupHeight
        popup.moveTo(place.x, y)
        popup.show()
    }

    width: parent ? parent.width : 0
    height: appStyle.fragments.dateTimeFragment.height
    color: appStyle.darkMode ? appStyle.colors.dmMainDarkColor : "white"

    Component.onCompleted: internal.popup = popupHelper.createKeptPopup("DateTimeEditPopup",
                                                                        { hideOnClick: true, showOnlyDateEdit: true })

    Component.onDestruction: {
        if (internal.popup)
            internal.popup.destroyPopup()
    }

    QtObject {
        id: internal

        property var popup: null
    }

    MouseArea {
        anchors.fill: parent
        onClicked: fragment.togglePopup()
    }

    Text {
        id: label

        anchors.left: parent.left
        anchors.leftMargin: appStyle.popups.newTaskPopup.sideMargin
        anchors.verticalCenter: parent.verticalCenter
        width: 80
        elide: Text.ElideRight
        color: "#7F7F7F"
        font.pixelSize: 10
        font.capitalization: Font.AllUppercase
    }

    Text {
        objectName: "dateText"
        anchors.left: label.right
        anchors.right: calendarButton.left
        anchors.rightMargin: appStyle.popups.newTaskPopup.sideMargin
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        text: DateLogic.isDate(fragment.date)
              ? fragment.date.toLocaleDateString(Qt.locale(Helper.localeName), Locale.NarrowFormat) : ""
        color: appStyle.fragments.dateTimeFragment.dateTimeFontColor
        font.pixelSize: appStyle.fragments.dateTimeFragment.dateTimeFontSize
    }

    IconButton {
        id: calendarButton

        objectName: "calendarButton"
        anchors.right: parent.right
        anchors.rightMargin: appStyle.popups.newTaskPopup.sideMargin
        anchors.verticalCenter: parent.verticalCenter
        size: appStyle.components.dateTimeEdit.calendarIconSize
        inactiveIcon: "qrc:/icons/calendar/calendar_gray.svg"
        onClicked: fragment.togglePopup()
    }
}
