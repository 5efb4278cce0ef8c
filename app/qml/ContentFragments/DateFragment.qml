import QtQuick 2.15
import "../Components"
import com.brenik.managers 1.0

// The day of a daily or weekly task, picked in a date-only calendar popup.
Rectangle {
    id: fragment

    property alias labelText: label.text
    // The chosen local day. It stays when the popup goes with the form, so
    // that closing the form changes none of its values.
    readonly property var date: internal.date
    readonly property var popup: keeper.popup

    // Selects the local day that a wall-clock value names.
    function init(value) {
        if (popup && DateLogic.isDate(value))
            popup.selectedDate = DateLogic.dayOfWallClock(value)
    }

    width: parent ? parent.width : 0
    height: appStyle.fragments.dateTimeFragment.height
    color: appStyle.forms.fieldBgColor

    KeptPopup {
        id: keeper

        popups: popupHelper
        document: "DateTimeEditPopup"
        settings: ({ hideOnClick: true, showOnlyDateEdit: true })
        anchor: fragment
        popupSize: popup ? Qt.size(popup.popupWidth, popup.popupHeight) : Qt.size(0, 0)
        onShowRequested: {
            popup.moveTo(x, y)
            popup.show()
        }
        onHideRequested: popup.hide()
        onPopupChanged: {
            if (popup)
                internal.date = popup.selectedDate
        }
    }

    QtObject {
        id: internal

        property var date: undefined
    }

    Connections {
        target: keeper.popup

        function onSelectedDateChanged() {
            internal.date = keeper.popup.selectedDate
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: keeper.toggle()
    }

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
        onClicked: keeper.toggle()
    }
}
