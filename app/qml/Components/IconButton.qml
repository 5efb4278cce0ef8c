import QtQuick 2.15

// A square icon that reacts to a press: it fades out when there is an active
// icon to fade in instead, else it dims.
Item {
    id: button

    property real size: 0
    property real mouseAreaMargins: 0
    property alias inactiveIcon: inactive.iconSource
    property alias activeIcon: active.iconSource
    readonly property alias pressed: mouseArea.pressed
    readonly property bool hasActiveIcon: active.status === Image.Ready

    signal clicked()

    width: size
    height: size

    ColoredIcon {
        id: inactive

        anchors.centerIn: parent
        iconSize: button.size
        opacity: button.pressed ? (button.hasActiveIcon ? 0 : 0.6) : 1

        Behavior on opacity { NumberAnimation { duration: appStyle.components.iconButton.opacityAnimationDuration } }
    }

    ColoredIcon {
        id: active

        anchors.centerIn: parent
        iconSize: button.size
        opacity: button.pressed && button.hasActiveIcon ? 1 : 0

        Behavior on opacity { NumberAnimation { duration: appStyle.components.iconButton.opacityAnimationDuration } }
    }

    MouseArea {
        id: mouseArea

        anchors.fill: parent
        anchors.margins: button.mouseAreaMargins
        onClicked: button.clicked()
    }
}
