import QtQuick 2.15

// The line along the window's bottom with one text.
Rectangle {
    id: statusBar

    property alias text: label.text

    height: appStyle.components.statusBar.height
    color: appStyle.components.statusBar.bgColor

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 1
        color: appStyle.controls.edgeLine
    }

    Text {
        id: label

        anchors.fill: parent
        anchors.leftMargin: appStyle.components.statusBar.sideMargin
        anchors.rightMargin: appStyle.components.statusBar.sideMargin
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        color: appStyle.components.statusBar.fontColor
        font.pixelSize: appStyle.components.statusBar.fontSize
    }
}
