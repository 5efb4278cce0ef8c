import QtQuick 2.15

// A titled row of an edit form with a check box at the right; a click
// anywhere on the row toggles it.
Item {
    id: item

    property alias titleText: title.text
    property alias checked: checkBox.checked

    readonly property var itemStyle: appStyle.components.expandableEditItem

    signal clicked()

    height: appStyle.fragments.dateTimeFragment.height

    Text {
        id: title

        anchors.left: parent.left
        anchors.right: checkBox.left
        anchors.leftMargin: item.itemStyle.sideMargin
        anchors.rightMargin: item.itemStyle.sideMargin
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        font.pixelSize: item.itemStyle.fontSize
        color: item.itemStyle.fontColor
    }

    MouseArea {
        anchors.fill: parent
        onClicked: {
            checkBox.checked = !checkBox.checked
            item.clicked()
        }
    }

    StyledCheckBox {
        id: checkBox

        anchors.right: parent.right
        anchors.rightMargin: item.itemStyle.sideMargin
        anchors.verticalCenter: parent.verticalCenter
        customStyle: appStyle.components.reminderCheckBox
        onClicked: item.clicked()
    }
}
