import QtQuick 2.15

// The program's main window showing one section.
QtObject {
    id: shot

    property int section: 1
    property int windowWidth: 1100
    property int windowHeight: 720
    // The welcome wizard over the window, as at the first start.
    property bool welcome: false
    property var shotWindow: null
    // Runs with the window once its section is shown.
    property var arrange: function(window) {}

    Component.onCompleted: {
        Settings.showWelcomeScreen = welcome
        var component = Qt.createComponent("qrc:/main.qml")
        shotWindow = component.createObject(shot)
        shotWindow.width = windowWidth
        shotWindow.height = windowHeight
        shotWindow.sidePanelItem.currentIndex = section
        arrange(shotWindow)
    }
}
