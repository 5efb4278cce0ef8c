import QtQuick 2.15

// The program's main window showing one section.
QtObject {
    id: shot

    property int section: 1
    property var shotWindow: null
    // Runs with the window once its section is shown.
    property var arrange: function(window) {}

    Component.onCompleted: {
        // The window itself, not the welcome wizard over it.
        Settings.showWelcomeScreen = false
        var component = Qt.createComponent("qrc:/main.qml")
        shotWindow = component.createObject(shot)
        shotWindow.width = 1100
        shotWindow.height = 720
        shotWindow.sidePanelItem.currentIndex = section
        arrange(shotWindow)
    }
}
