import QtQuick 2.15

// Stands in for the edit panel in the page tests: its states, showPanel and
// hidePanel as the panel has them, and a record of what was asked of it.
Rectangle {
    id: panel

    property var editContent: null
    property int shown: 0
    property int saves: 0
    property int cancels: 0

    signal saveClicked()
    signal cancelClicked()

    function showPanel(kind, initObject) {
        state = ""
        editContent = null
        state = kind
        var content = {}
        content["edit" + kind.charAt(0).toUpperCase() + kind.substring(1)] = initObject
        editContent = content
        visible = true
        shown += 1
    }

    function hidePanel() {
        state = ""
        editContent = null
        visible = false
    }

    width: 240
    visible: false
    color: "#DDDDDD"
    onSaveClicked: {
        saves += 1
        hidePanel()
    }
    onCancelClicked: {
        cancels += 1
        hidePanel()
    }

    states: [
        State { name: "task" },
        State { name: "project" },
        State { name: "folder" },
        State { name: "context" }
    ]
}
