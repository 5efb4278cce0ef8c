import QtQuick 2.15
import "window"

// The contexts section with the tip put away and "No context" shown: the
// tasks without a context under their projects' chains.
MainWindowShot {
    id: shot

    property bool shotReady: false
    readonly property var page: shotWindow ? shotWindow.pageArea.item : null

    section: 3

    onPageChanged: {
        // The window opens on another section first.
        if (!page || typeof page.selectTreeItem !== "function")
            return
        Settings.showContextsTip = false
        if (TaskHandler.getNoContextTasks().rowCount() === 0) {
            TaskHandler.createTask({ NAME: Shot.language === "ru" ? "Позвонить в питомник" : "Call the nursery",
                                     PARENT: Fixture.projectId })
            TaskHandler.createTask({ NAME: Shot.language === "ru" ? "Идея для отпуска" : "Holiday idea",
                                     PARENT: PredefinedDataHelper.zelvoBoxId })
        }
        page.selectTreeItem("nocontext", undefined, true)
    }

    property Connections pageWatch: Connections {
        target: shot.page
        ignoreUnknownSignals: true

        function onCurrentItemIsNoContextChanged() {
            if (shot.page.currentItemIsNoContext)
                shot.shotReady = true
        }
    }
}
