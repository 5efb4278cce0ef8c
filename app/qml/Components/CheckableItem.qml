import QtQuick 2.15

// A row with a caption and a small check box at its right.
Rectangle {
    id: item

    property alias checked: checkBox.checked
    property alias text: label.text
    property real sideMargin: 0

    implicitWidth: 200
    height: 51
    color: "transparent"

    Text {
        id: label

        anchors.left: parent.left
        anchors.leftMargin: item.sideMargin
        anchors.right: checkBox.left
        anchors.verticalCenter: parent.verticalCenter
        color: appStyle.components.checkableItem.fontColor
        font.pixelSize: appStyle.components.checkableItem.fontSize
        elide: Text.ElideRight
    }

    StyledCheckBox {
        id: checkBox

        anchors.right: parent.right
        anchors.rightMargin: item.sideMargin
        anchors.verticalCenter: parent.verticalCenter
        width: appStyle.components.taskCheckBox.size
        customStyle: appStyle.components.reminderCheckBox
    }
}
