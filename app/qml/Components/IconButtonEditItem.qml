import QtQuick 2.15

// A titled row of an edit form with a small icon button at the right.
Item {
    id: item

    property bool active: true
    property alias titleText: title.text
    property alias fontSize: title.font.pixelSize
    property alias iconSource: button.inactiveIcon

    readonly property var itemStyle: appStyle.components.expandableEditItem

    signal clicked()

    height: appStyle.fragments.dateTimeFragment.height

    Text {
        id: title

        anchors.left: parent.left
        anchors.right: button.left
        anchors.leftMargin: item.itemStyle.sideMargin
        anchors.rightMargin: item.itemStyle.sideMargin
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        font.pixelSize: item.itemStyle.fontSize
        color: item.active ? item.itemStyle.fontColor : appStyle.controls.dimmedText
    }

    IconButton {
        id: button

        anchors.right: parent.right
        anchors.rightMargin: item.itemStyle.sideMargin
        anchors.verticalCenter: parent.verticalCenter
        size: 16
        onClicked: item.clicked()
    }
}
