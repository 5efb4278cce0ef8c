import QtQuick 2.15

// The program's main window in the settings section with one tab chosen.
// "prepare" runs before the window is made, "arrange" with the settings page
// after; what a state changes in the shared services it undoes in "restore".
QtObject {
    id: shot

    property int tab: 0
    property int windowWidth: 1100
    property int windowHeight: 720
    property var shotWindow: null
    property var prepare: function() {}
    property var arrange: function(page) {}
    property var restore: function() {}

    Component.onCompleted: {
        prepare()
        var component = Qt.createComponent("qrc:/main.qml")
        shotWindow = component.createObject(shot)
        shotWindow.width = windowWidth
        shotWindow.height = windowHeight
        shotWindow.sidePanelItem.currentIndex = 5
        var page = shotWindow.pageArea.item
        page.currentIndex = tab
        arrange(page)
    }

    Component.onDestruction: restore()
}
