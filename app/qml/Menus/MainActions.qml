import QtQuick 2.15
import com.brenik.managers 1.0
import QtQuick.Controls 2.15
import ".."

// The window's commands with their shortcuts. Kept outside the menus: a
// shortcut of an action inside a menu that was never opened does not fire.
// The menu bar shows the actions; the window's content area carries them
// out and triggers them for the keyboard's own shortcuts.
Item {
    id: actions

    // The main window, the rules of when each command may run, and the popups.
    required property var window
    required property MainCommands commands
    required property var popups

    readonly property alias addZelvoBoxTask: addZelvoBoxTaskAction
    readonly property alias addNewTask: addNewTaskAction
    readonly property alias addProject: addProjectAction
    readonly property alias addFolder: addFolderAction
    readonly property alias addContext: addContextAction
    readonly property alias sync: syncMenuAction
    readonly property alias settings: settingsAction
    readonly property alias printList: printAction
    readonly property alias quit: quitAction
    readonly property alias deleteObject: deleteAction
    readonly property alias cut: cutAction
    readonly property alias copy: copyAction
    readonly property alias paste: pasteAction
    readonly property alias selectAll: selectAllAction
    readonly property alias goToZelvoBox: goToZelvoBoxAction
    readonly property alias goToDailyPlan: goToDailyPlanAction
    readonly property alias goToProjects: goToProjectsAction
    readonly property alias goToContexts: goToContextsAction
    readonly property alias properties: propertiesAction
    readonly property alias navigation: navigationAction
    readonly property alias description: descriptionAction

    Action {
        id: addZelvoBoxTaskAction

        text: qsTr("Add Task to Zelvo Box...")
        shortcut: "Ctrl+Shift+N"
        enabled: commands.addZelvoBoxTask
        onTriggered: popups.showZelvoBoxTaskPopup()
    }
    Action {
        id: addNewTaskAction

        text: qsTr("Add New Task...")
        enabled: commands.addTask
        onTriggered: popups.showAddPopup(SectionActions.menuAddTask(window.sidePanelItem.currentIndex,
                                                                    window.searchArea.visible, window.pageState))
    }
    Action {
        id: addProjectAction

        text: qsTr("Add New Project...")
        shortcut: "Ctrl+Shift+P"
        enabled: commands.addProject
        onTriggered: popups.showProjectPopup()
    }
    Action {
        id: addFolderAction

        text: qsTr("Add New Folder...")
        shortcut: "Ctrl+Shift+F"
        enabled: commands.addFolder
        onTriggered: popups.showFolderPopup()
    }
    Action {
        id: addContextAction

        text: qsTr("Add New Context...")
        shortcut: "Ctrl+Shift+C"
        enabled: commands.addContext
        onTriggered: popups.showContextPopup()
    }
    Action {
        id: syncMenuAction

        text: qsTr("Sync")
        enabled: commands.sync
        onTriggered: window.contentArea.syncAction()
    }
    Action {
        id: settingsAction

        text: qsTr("Settings...")
        shortcut: "Ctrl+Shift+S"
        enabled: commands.settings
        onTriggered: window.contentArea.showSection(Section.Settings)
    }
    Action {
        id: printAction

        text: qsTr("Print...")
        shortcut: "Ctrl+P"
        enabled: commands.printList
        onTriggered: window.contentArea.printObjectList()
    }
    // Its keys are a shortcut of their own below: they quit with a menu open too.
    Action {
        id: quitAction

        text: qsTr("Quit")
        onTriggered: GuiManager.quit()
    }
    Action {
        id: deleteAction

        text: qsTr("Delete Selected Object")
        enabled: commands.deleteObject
        onTriggered: window.contentArea.deleteClicked()
    }
    Action {
        id: cutAction

        text: qsTr("Cut")
        shortcut: StandardKey.Cut
        enabled: commands.cut
        onTriggered: {
            if (window.hasActiveTextEdit)
                window.activeFocusItem.cut()
            else
                window.contentArea.cutClicked()
        }
    }
    Action {
        id: copyAction

        text: qsTr("Copy")
        shortcut: StandardKey.Copy
        enabled: commands.copy
        onTriggered: {
            if (window.hasActiveTextEdit)
                window.activeFocusItem.copy()
            else
                window.contentArea.copyClicked()
        }
    }
    Action {
        id: pasteAction

        text: qsTr("Paste")
        shortcut: StandardKey.Paste
        enabled: commands.paste
        onTriggered: {
            if (window.hasActiveTextEdit)
                window.activeFocusItem.paste()
            else
                window.contentArea.pasteClicked()
        }
    }
    Action {
        id: selectAllAction

        text: qsTr("Select All")
        shortcut: StandardKey.SelectAll
        enabled: commands.selectAll
        onTriggered: window.activeFocusItem.selectAll()
    }
    Action {
        id: goToZelvoBoxAction

        text: qsTr("Zelvo Box")
        shortcut: "Ctrl+1"
        enabled: commands.goTo
        onTriggered: window.contentArea.showSection(Section.ZelvoBox)
    }
    Action {
        id: goToDailyPlanAction

        text: qsTr("Daily Plan")
        shortcut: "Ctrl+2"
        enabled: commands.goTo
        onTriggered: window.contentArea.showSection(Section.DailyPlan)
    }
    Action {
        id: goToProjectsAction

        text: qsTr("Projects")
        shortcut: "Ctrl+3"
        enabled: commands.goTo
        onTriggered: window.contentArea.showSection(Section.Projects)
    }
    Action {
        id: goToContextsAction

        text: qsTr("Contexts")
        shortcut: "Ctrl+4"
        enabled: commands.goTo
        onTriggered: window.contentArea.showSection(Section.Contexts)
    }
    Action {
        id: propertiesAction

        text: qsTr("Show/Hide Object Properties")
        shortcut: "Ctrl+Shift+I"
        enabled: commands.properties
        // Only with a row selected, on a list page or the search page.
        onTriggered: window.activePage.showCurrentItemProperties()
    }
    Action {
        id: navigationAction

        text: window.pageState.navigationPanelShown ? qsTr("Hide Navigation Panel")
                                                                                      : qsTr("Show Navigation Panel")
        shortcut: "Ctrl+Shift+T"
        enabled: commands.navigationPanel
        onTriggered: window.pageArea.item.navigationToggle.toggle()
    }
    Action {
        id: descriptionAction

        text: qsTr("Show/Hide Object Description")
        shortcut: "Ctrl+Shift+M"
        enabled: commands.description
        // Only with a row selected, on a list page or the search page.
        onTriggered: window.activePage.showCurrentItemDescription()
    }

    Shortcut {
        sequence: "Ctrl+Q"
        context: Qt.ApplicationShortcut
        onActivated: GuiManager.quit()
    }

    Shortcut {
        sequence: "Ctrl+N"
        context: Qt.ApplicationShortcut
        enabled: commands.available
        onActivated: window.contentArea.addAction()
    }

    Shortcut {
        sequence: "Ctrl+Return"
        context: Qt.ApplicationShortcut
        enabled: commands.save
        onActivated: window.contentArea.requestSave()
    }

    Shortcut {
        sequence: "Return"
        context: Qt.ApplicationShortcut
        enabled: commands.returnKey
        onActivated: window.contentArea.returnKey()
    }

    Shortcut {
        sequence: StandardKey.MoveToPreviousLine
        context: Qt.ApplicationShortcut
        enabled: commands.upDown
        onActivated: window.contentArea.requestUp()
    }

    Shortcut {
        sequence: StandardKey.MoveToNextLine
        context: Qt.ApplicationShortcut
        enabled: commands.upDown
        onActivated: window.contentArea.requestDown()
    }

    Shortcut {
        sequences: ["Del", "Backspace"]
        context: Qt.ApplicationShortcut
        enabled: commands.deleteObject
        onActivated: window.contentArea.deleteClicked()
    }

    Shortcut {
        sequence: "Esc"
        context: Qt.ApplicationShortcut
        enabled: commands.escapeKey
        onActivated: window.contentArea.escapeKey()
    }
}
