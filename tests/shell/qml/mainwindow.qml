import QtQuick 2.15
import QtQuick.Window 2.15

// Stands in for the main document: records what the manager asks of it.
Window {
    property var editedProject: null
    property var editedTask: null
    property int shakes: 0

    signal hideOnClose()

    function showTaskEditItem(project, task) {
        editedProject = project
        editedTask = task
    }

    function shakeWindow() {
        shakes += 1
    }

    width: 200
    height: 100
}
