import QtQuick 2.15
import "../Components"

// A short explanation in a box near the window's top left corner; a click on
// it, or anywhere else, takes it away.
Popup {
    id: toolTip

    property alias text: label.text
    readonly property alias box: box

    objectName: "ToolTipPopup"
    z: 1000
    visible: true
    destroyOnClick: true

    BorderImage {
        id: box

        x: 100
        y: 100
        width: 300
        height: label.height + 30
        source: appStyle.darkMode ? "qrc:/icons/popup/bg_dark.png" : "qrc:/icons/popup/bg_white.png"
        border { left: 5; top: 5; right: 5; bottom: 5 }

        Text {
            id: label

            anchors.centerIn: parent
            width: box.width - 30
            textFormat: Text.RichText
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: appStyle.delegates.treeViewDelegate.fontColor
        }

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onClicked: toolTip.destroyPopup()
        }
    }
}
