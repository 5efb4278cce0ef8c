import QtQuick 2.15
import "../Components"
import com.brenik.managers 1.0

// A context in a list: its name, what it holds and its memo. The row of the
// tasks without a context has no ID and offers neither edits nor a menu.
ObjectListDelegate {
    id: row

    property string contextName
    property int contextCount: 0
    property int taskCount: 0
    property string icon: "image://coloredicon/context/context_gray.svg"

    signal addTaskButtonClicked()
    signal contextNameEdited(string newName)

    // Refused when the context would go into itself or one of its own contexts.
    function changeParentContext(contextId) {
        if (RowRules.isSelfOrDescendant(objectId, contextId))
            return false
        objectUpdater.updateContext({ ID: rowObject.ID, PARENT: contextId })
        return true
    }

    dragKey: "context"
    contextMenu: contextMenuComponent
    iconSource: icon
    nameText: contextName
    memoButtonAllowed: objectId !== ""
    editButtonAllowed: editable
    countText: RowRules.contentsText(dragKey, contextCount, taskCount)

    onContextNameEdited: {
        AnalyticsManager.sendEvent(analyticsCategory, "EDIT_NAME")
        objectUpdater.updateContext({ ID: rowObject.ID, NAME: newName.trim() })
    }
    onMemoTextEdited: {
        AnalyticsManager.sendEvent(analyticsCategory, "EDIT_MEMO")
        editRefused = !objectUpdater.updateContext({ ID: rowObject.ID, MEMO: newText.trim() })
    }
    onAddTaskButtonClicked: {
        var popup = popupHelper.showTaskPopup()
        if (popup) {
            popup.projectId = PredefinedDataHelper.oneStepActionsId
            popup.contextId = objectId
        }
        AnalyticsManager.sendEvent(analyticsCategory, "CREATE_NEW_TASK")
    }
    onCopyButtonClicked: {
        Clipboard.setObject(rowObject)
        AnalyticsManager.sendEvent(analyticsCategory, "COPY_CONTEXT")
    }

    Component {
        id: contextMenuComponent

        ZrMenu {
            id: menu

            property bool multiSelectionItemsOnly: false

            ZrMenuItem {
                text: qsTr("Add a task to this context")
                visible: !menu.multiSelectionItemsOnly
                onTriggered: row.addTaskButtonClicked()
            }
            ZrMenuItem {
                text: qsTr("Edit Context")
                visible: !menu.multiSelectionItemsOnly
                onTriggered: row.editButtonClicked()
            }
            ZrMenuItem {
                text: menu.multiSelectionItemsOnly ? qsTr("Delete selected items") : qsTr("Delete Context")
                onTriggered: row.handleDeleteObjects()
            }
            ZrMenuItem {
                text: qsTr("Copy")
                visible: !menu.multiSelectionItemsOnly
                onTriggered: row.copyButtonClicked()
            }
        }
    }
}
