import QtQuick 2.15

// A transparent button: an optional icon and a text, dimmed while pressed.
Rectangle {
    id: button

    property alias text: label.text
    property alias iconSource: icon.iconSource
    property real iconSize: 0
    property alias fontSize: label.font.pixelSize
    property alias fontBold: label.font.bold
    property alias fontColor: label.color
    property bool centerText: false
    property alias hoverEnabled: mouseArea.hoverEnabled
    readonly property alias containsMouse: mouseArea.containsMouse
    readonly property alias containsPress: mouseArea.containsPress
    readonly property alias label: label

    signal clicked()
    signal doubleClicked()

    implicitWidth: label.implicitWidth + (icon.visible ? icon.width + 10 : 0)
    implicitHeight: Math.max(label.paintedHeight, icon.visible ? icon.height : 0)
    color: "transparent"
    opacity: mouseArea.pressed ? 0.7 : 1.0

    Row {
        id: content

        anchors.verticalCenter: parent.verticalCenter
        x: button.centerText ? (button.width - implicitWidth) / 2 : 0
        spacing: icon.visible ? 10 : 0

        ColoredIcon {
            id: icon

            anchors.verticalCenter: parent.verticalCenter
            iconSize: button.iconSize
            visible: status === Image.Ready
        }

        Text {
            id: label

            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, button.width - (icon.visible ? icon.width + content.spacing : 0))
            elide: Text.ElideRight
        }
    }

    MouseArea {
        id: mouseArea

        anchors.fill: parent
        onClicked: button.clicked()
        onDoubleClicked: button.doubleClicked()
    }
}
