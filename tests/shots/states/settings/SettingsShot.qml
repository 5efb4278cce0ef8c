import QtQuick 2.15

// The program's main window in the settings section with one tab chosen.
// "prepare" runs before the window is made, "arrange" with the settings page
// after; what a state changes in the shared services it undoes in "restore".
QtObject {
    id: shot

    property int tab: 0
    property var shotWindow: null
    property var prepare: function() {}
    property var arrange: function(page) {}
    property var restore: function() {}

    Component.onCompleted: {
        prepare()
        var component = Qt.createComponent("qrc:/main.qml")
        shotWindow = component.createObject(shot)
        shotWindow.width = 1100
        shotWindow.height = 720
        shotWindow.sidePanelItem.currentIndex = 5
        var page = shotWindow.pageArea.item
        page.selectTab(tab)
        arrange(page)
    }

    Component.onDestruction: restore()
}
