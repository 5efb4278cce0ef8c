import QtQuick 2.15

// The tool bar's search field: an icon and "Search" while idle; while it has
// the focus or holds text, a framed text input with a cancel button.
Rectangle {
    id: field

    readonly property bool active: input.activeFocus || input.text !== ""
    property alias text: input.text
    readonly property alias input: input
    readonly property alias cancelButton: cancelButton

    function forceActiveFocus() {
        input.forceActiveFocus()
    }

    // Empties the field and gives the focus up.
    function abort() {
        input.text = ""
        input.focus = false
    }

    width: 240
    height: appStyle.components.toolButton.buttonHeight
    radius: appStyle.components.toolButton.radius
    color: appStyle.components.toolButton.bgColor
    border.color: Settings.applicationColor
    border.width: 0

    states: State {
        name: "active"
        when: field.active

        PropertyChanges { target: field; border.width: 3 }
        PropertyChanges { target: iconRow; x: 8 }
        PropertyChanges { target: input; opacity: 1 }
        PropertyChanges { target: cancelButton; opacity: 1 }
    }

    transitions: Transition {
        SequentialAnimation {
            NumberAnimation { properties: "border.width,x"; duration: 150 }
            NumberAnimation { property: "opacity"; duration: 100 }
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.IBeamCursor
        onPressed: input.forceActiveFocus()
    }

    Row {
        id: iconRow

        x: 85
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        ColoredIcon {
            anchors.verticalCenter: parent.verticalCenter
            iconSize: 18
            sourceSize: Qt.size(36, 36)
            iconSource: "image://coloredicon/search/search_blue.svg"
        }

        Text {
            id: placeholder

            anchors.verticalCenter: parent.verticalCenter
            visible: input.text === ""
            text: qsTr("Search")
            color: appStyle.controls.dimmedText
            font.pixelSize: 12
        }
    }

    TextInput {
        id: input

        anchors.left: parent.left
        anchors.leftMargin: 34
        anchors.right: cancelButton.left
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        opacity: 0
        clip: true
        color: appStyle.colors.gray
        selectionColor: Settings.applicationColor
        font.pixelSize: 12
    }

    IconButton {
        id: cancelButton

        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        size: 10
        mouseAreaMargins: -6
        opacity: 0
        visible: opacity > 0
        inactiveIcon: "image://coloredicon/search/close_blue.svg"
        onClicked: field.abort()
    }
}
