import QtQuick 2.15
import "window"

// The projects section with the tip put away and Garden plan's tasks shown.
MainWindowShot {
    id: shot

    property bool shotReady: false
    readonly property var page: shotWindow ? shotWindow.pageArea.item : null

    section: 2

    onPageChanged: {
        // The window opens on another section first.
        if (!page || typeof page.selectTreeItem !== "function")
            return
        Settings.showProjectsTip = false
        page.selectTreeItem(ProjectHandler.getProjectById(Fixture.projectId), undefined, true)
    }

    property Connections pageWatch: Connections {
        target: shot.page
        ignoreUnknownSignals: true

        function onCurrentProjectIdChanged() {
            if (shot.page.currentProjectId === Fixture.projectId)
                shot.shotReady = true
        }
    }
}
