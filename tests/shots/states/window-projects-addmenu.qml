import QtQuick 2.15
import "window"

// The projects section on the Home folder with the tool bar's add menu open.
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
        page.selectTreeItem(ProjectHandler.getProjectById(Fixture.folderId), undefined, true)
    }

    // Opened once the window has its size: the menu stays where it opened.
    readonly property bool onHome: !!page && page.currentFolderId === Fixture.folderId && page.currentProjectId === ""
                                   && shotWindow.contentItem.width === windowWidth

    onOnHomeChanged: {
        if (!onHome)
            return
        var menu = shotWindow.contentArea.addAction()
        if (menu.opened)
            shotReady = true
        else
            menu.opened.connect(function() { shot.shotReady = true })
    }
}
