import QtQuick 2.15

// A foldable section of an edit form: a title row that opens and closes the
// items placed under it.
Rectangle {
    id: item

    property bool expanded: false
    property alias titleText: title.text
    default property alias contentData: body.data

    readonly property var itemStyle: appStyle.components.expandableEditItem

    // The user opened the section, or made it show more: its form brings it
    // into sight.
    signal opened()

    width: parent ? parent.width : 0
    height: titleRow.height + (expanded ? body.childrenRect.height : 0)
    color: appStyle.controls.surface
    clip: true

    Item {
        id: titleRow

        width: item.width
        height: item.itemStyle.height
        opacity: titleMouseArea.pressed ? 0.6 : 1

        Text {
            id: title

            anchors.left: parent.left
            anchors.right: arrow.left
            anchors.leftMargin: item.itemStyle.sideMargin
            anchors.rightMargin: item.itemStyle.sideMargin
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            font.pixelSize: item.itemStyle.fontSize
            color: item.itemStyle.fontColor
        }

        EqualSidedIcon {
            id: arrow

            anchors.right: parent.right
            anchors.rightMargin: item.itemStyle.sideMargin
            anchors.verticalCenter: parent.verticalCenter
            iconSize: item.itemStyle.arrowIconSize
            source: "qrc:/icons/treeview/arrow_right_gray.svg"
            rotation: item.expanded ? 90 : 0

            Behavior on rotation { NumberAnimation { duration: 100 } }
        }

        MouseArea {
            id: titleMouseArea

            anchors.fill: parent
            onClicked: {
                item.expanded = !item.expanded
                if (item.expanded)
                    item.opened()
            }
        }
    }

    Item {
        id: body

        y: titleRow.height
        width: item.width
        height: childrenRect.height
        visible: item.expanded
    }
}
