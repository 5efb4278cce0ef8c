import QtQuick 2.15
import "../Components"

// What the add action offers on the projects page in a folder or at the root.
ZrMenu {
    required property var window
    readonly property var page: window.pageArea.item

    ZrMenuItem {
        text: qsTr("Project")
        onTriggered: {
            window.popups.showProjectPopup()
            AnalyticsManager.sendEvent("PR_BAR_ADD", "CREATE_NEW_PROJECT")
        }
    }
    ZrMenuItem {
        text: qsTr("Folder")
        visible: !!page && !page.currentProjectId && page.currentTreeLevel < TREE_LEVEL_LIMIT
        onTriggered: {
            window.popups.showFolderPopup()
            AnalyticsManager.sendEvent("PR_BAR_ADD", "CREATE_NEW_FOLDER")
        }
    }
    ZrMenuItem {
        text: qsTr("Task")
        visible: !!page && !!page.currentProjectId
        onTriggered: {
            window.popups.showTaskPopup({ projectId: page.currentProjectId })
            AnalyticsManager.sendEvent("PR_BAR_ADD", "CREATE_NEW_TASK")
        }
    }
}
