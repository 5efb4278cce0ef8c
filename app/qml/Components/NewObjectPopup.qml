import QtQuick 2.15
import QtQuick.Controls 1.4

// The framed popup of the new-object forms, pointing up at the tool bar's add
// button, with Save and Cancel in its header and the form below.
Popup {
    id: popup

    property alias title: header.title
    // The form: an edit content (Contents/InfoContent), told the view it
    // scrolls in.
    property alias content: loader.sourceComponent
    readonly property alias editItem: loader.item
    readonly property alias header: header

    signal saveClicked()

    // The window's save request, from the content the popup lies over.
    Connections {
        target: popupHelper.host
        ignoreUnknownSignals: true
        function onRequestSave() { popup.saveClicked() }
    }

    BorderImage {
        id: body

        anchors.horizontalCenter: parent.horizontalCenter
        anchors.horizontalCenterOffset: -51
        y: appStyle.components.toolBar.height + 16
        width: appStyle.components.newObjectPopup.width
        height: parent.height - y - appStyle.components.newObjectPopup.verticalMargin
        source: appStyle.darkMode ? "qrc:/icons/popup/bg_dark.png" : "qrc:/icons/popup/bg.png"
        border { left: 5; top: 5; right: 5; bottom: 5 }

        // Clicks on the frame stay in it.
        MouseArea {
            anchors.fill: body
            acceptedButtons: Qt.AllButtons
            onWheel: wheel.accepted = true
        }

        // The arrow on the top edge, towards the add button.
        Image {
            anchors.horizontalCenter: body.horizontalCenter
            y: -height + 4
            width: 23
            height: 16
            fillMode: Image.PreserveAspectFit
            source: appStyle.darkMode ? "qrc:/icons/popup/up_arrow_dark.png" : "qrc:/icons/popup/up_arrow.png"
        }

        EditItemHeader {
            id: header

            anchors.left: body.left
            anchors.right: body.right
            anchors.top: body.top
            anchors.leftMargin: 3
            anchors.rightMargin: 6
            anchors.topMargin: 3
            onSaveClicked: popup.saveClicked()
            onCancelClicked: popup.destroyPopup()
        }

        ScrollView {
            id: scrollView

            anchors.left: body.left
            anchors.right: body.right
            anchors.top: header.bottom
            anchors.bottom: body.bottom
            anchors.topMargin: 1
            anchors.leftMargin: 3
            anchors.rightMargin: 6
            anchors.bottomMargin: 8
            horizontalScrollBarPolicy: Qt.ScrollBarAlwaysOff

            Loader {
                id: loader

                width: scrollView.viewport.width
                onLoaded: item.scrollArea = scrollView.flickableItem
            }
        }
    }
}
