import QtQuick 2.15
import QtQuick.Controls 1.4

// The framed popup of the new-object forms, pointing up at the tool bar's add
// button, with Save and Cancel in its header and the form below.
Popup {
    id: popup

    property alias title: header.title
    property alias content: loader.sourceComponent
    readonly property alias editItem: loader.item
    readonly property alias header: header

    signal saveClicked()

    Connections {
        target: typeof contentItem !== "undefined" ? contentItem : null
        ignoreUnknownSignals: true
        function onRequestSave() { popup.saveClicked() }
    }

    Rectangle {
        id: body

        anchors.horizontalCenter: parent.horizontalCenter
        anchors.horizontalCenterOffset: -51
        y: appStyle.components.toolBar.height + 16
        width: appStyle.components.newObjectPopup.width
        height: parent.height - y - appStyle.components.newObjectPopup.verticalMargin
        radius: 5
        color: appStyle.components.editItem.bgColor
        border.width: 1
        border.color: appStyle.darkMode ? "black" : "#D8D8D8"

        // Clicks on the frame stay in it.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onWheel: wheel.accepted = true
        }

        // The arrow on the top edge, towards the add button.
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            y: -8
            width: 16
            height: 16
            rotation: 45
            color: header.color
            border.width: 1
            border.color: body.border.color
            z: -1
        }

        EditItemHeader {
            id: header

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.leftMargin: 3
            anchors.rightMargin: 6
            anchors.topMargin: 3
            onSaveClicked: popup.saveClicked()
            onCancelClicked: popup.destroyPopup()
        }

        ScrollView {
            id: scrollView

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: header.bottom
            anchors.bottom: parent.bottom
            anchors.topMargin: 1
            anchors.leftMargin: 3
            anchors.rightMargin: 6
            anchors.bottomMargin: 8
            horizontalScrollBarPolicy: Qt.ScrollBarAlwaysOff

            Loader {
                id: loader

                width: scrollView.viewport.width
            }
        }
    }
}
