import QtQuick 2.15

// A date on a row, on a rounded background shown while pointed at.
Item {
    id: value

    property alias text: label.text
    property alias textColor: label.color
    property bool hovered: false

    readonly property QtObject style: appStyle.components.objectChainItem

    width: label.width + 2 * style.borderMargin
    height: label.height + style.borderMargin

    Rectangle {
        anchors.fill: parent
        radius: value.style.borderRadius
        color: value.style.bgColor
        visible: value.hovered
    }

    Text {
        id: label

        anchors.centerIn: parent
        font.pixelSize: appStyle.delegates.taskListDelegate.fontSize
    }
}
