import QtQuick 2.15

// A rounded tool bar button with a centred icon. While active it spins and
// takes no clicks; a turn in progress is always finished.
Rectangle {
    id: button

    property real iconWidth: height * 0.6
    property real iconHeight: height * 0.6
    property bool active: false
    property alias inactiveIcon: icon.iconSource
    readonly property alias pressed: mouseArea.pressed
    readonly property alias iconRotation: icon.rotation

    signal clicked()

    width: appStyle.components.toolButton.buttonWidth
    height: appStyle.components.toolButton.buttonHeight
    radius: appStyle.components.toolButton.radius
    color: mouseArea.pressed ? appStyle.components.toolButton.bgColorActive : appStyle.components.toolButton.bgColor
    enabled: !active

    Behavior on color { ColorAnimation { duration: appStyle.components.toolButton.stateChangedDuration } }

    ColoredIcon {
        id: icon

        objectName: "toolButtonIcon"
        anchors.centerIn: parent
        width: button.iconWidth
        height: button.iconHeight
        sourceSize: Qt.size(Math.ceil(button.iconWidth) * 2, Math.ceil(button.iconHeight) * 2)

        RotationAnimation on rotation {
            from: 0
            to: 360
            duration: appStyle.components.toolButton.rotationDuration
            loops: Animation.Infinite
            running: button.active
            alwaysRunToEnd: true
        }
    }

    MouseArea {
        id: mouseArea

        anchors.fill: parent
        onClicked: button.clicked()
    }
}
