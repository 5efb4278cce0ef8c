import QtQuick 2.15

// The rounded background under a row's date or path while it is pointed at.
// Made by its item the first time it is pointed at: most never are, and a new
// list makes many of them.
Rectangle {
    // How far it reaches beyond its item's left and right sides.
    property real sideMargin: 0

    anchors.fill: parent
    anchors.leftMargin: -sideMargin
    anchors.rightMargin: -sideMargin
    z: -1
    radius: appStyle.components.objectChainItem.borderRadius
    color: appStyle.components.objectChainItem.bgColor
}
