import QtQuick 2.15

// Sees a press first and lets every mouse event through to the items below.
MouseArea {
    signal beforeIgnorePressEvent()

    anchors.fill: parent
    z: 10
    propagateComposedEvents: true
    onPressed: {
        beforeIgnorePressEvent()
        mouse.accepted = false
    }
    onClicked: mouse.accepted = false
    onReleased: mouse.accepted = false
    onDoubleClicked: mouse.accepted = false
    onPressAndHold: mouse.accepted = false
    onPositionChanged: mouse.accepted = false
    onWheel: wheel.accepted = false
}
