import QtQuick 2.15
import "../Components"

// What the add action offers on the contexts page with a context chosen.
ZrMenu {
    required property var window
    readonly property var page: window.pageArea.item

    ZrMenuItem {
        text: qsTr("Context")
        visible: !!page && page.currentTreeLevel < TREE_LEVEL_LIMIT
        onTriggered: {
            window.popups.showContextPopup()
            AnalyticsManager.sendEvent("CO_BAR_ADD", "CREATE_NEW_CONTEXT")
        }
    }
    ZrMenuItem {
        text: qsTr("Task")
        onTriggered: {
            window.popups.showTaskPopup({ projectId: PredefinedDataHelper.oneStepActionsId, contextId: page.currentContextId })
            AnalyticsManager.sendEvent("CO_BAR_ADD", "CREATE_NEW_TASK")
        }
    }
}
