import QtQuick 2.15

// One field of the time editor (hours, minutes or AM/PM): a small box that a
// click focuses and that is filled while it has the focus.
Rectangle {
    id: field

    property string text
    property color selectionColor: appStyle.controls.timeFieldSelection

    width: 23
    height: 23
    radius: 4
    color: activeFocus ? selectionColor : "transparent"

    // The window's shortcuts on these keys (the list's next row, deleting the
    // selected object) must not act while a time is being typed.
    Keys.onShortcutOverride: event.accepted = [Qt.Key_Up, Qt.Key_Down, Qt.Key_Left, Qt.Key_Right, Qt.Key_Backspace,
                                                Qt.Key_Delete].indexOf(event.key) >= 0

    // Set at the right, so that "8" and "11" end where the other's digits
    // end and times one above the other line up.
    Text {
        objectName: "fieldText"
        anchors.right: parent.right
        anchors.rightMargin: 3
        anchors.verticalCenter: parent.verticalCenter
        text: field.text
        font.pixelSize: 14
        color: appStyle.controls.bodyText
    }

    MouseArea {
        anchors.fill: parent
        onClicked: field.forceActiveFocus()
    }
}
