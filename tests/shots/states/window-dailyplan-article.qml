import QtQuick 2.15
import "window"

// The daily plan on a day without tasks with the method article of its
// placeholder open (a plain surface stands in for the web page).
MainWindowShot {
    id: shot

    readonly property var page: shotWindow ? shotWindow.pageArea.item : null
    property var placeholder: null
    property real settledX: -1
    readonly property bool shotReady: placeholder !== null && placeholder.articleShown && settledX >= 0

    function findByName(item, name) {
        if (item.objectName === name)
            return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = findByName(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    section: 1

    // A step a frame: the empty day, then its article, then the article at rest.
    property Connections frames: Connections {
        target: shot.shotWindow
        function onFrameSwapped() {
            if (!shot.page)
                return
            if (!shot.placeholder) {
                shot.page.setCalendarDate(new Date(2026, 2, 8))
                shot.placeholder = shot.page.listView.noTasksCustomItem
                if (shot.placeholder) {
                    shot.placeholder.webViewComponent = surface
                    shot.placeholder.articleShown = true
                }
            } else {
                var panel = shot.findByName(shot.placeholder, "articlePanel")
                if (panel.x === shot.placeholder.x)
                    shot.settledX = panel.x
            }
            shot.shotWindow.update()
        }
    }

    property Component surface: Component {
        Rectangle {
            // The load states are its own numbers; it never loads a page.
            readonly property int loadStartedStatus: 10
            readonly property int loadStoppedStatus: 11
            readonly property int loadSucceededStatus: 12
            readonly property bool canGoBack: false
            readonly property bool canGoForward: false
            property url url

            signal loadingChanged(var loadRequest)

            color: appStyle.controls.surface
        }
    }
}
