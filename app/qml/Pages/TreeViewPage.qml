import QtQuick 2.15
import QtQuick.Layouts 1.15
import com.brenik.managers 1.0
import "../Components"
import ".."

// A list page with a tree at its left and back and forward through the places
// the user visited. An entry of the history is a tree record, null for
// nothing selected, or a marker "page_taskId" of the section the user came
// from.
ListPage {
    id: treeViewPage

    readonly property var navigationElement: treeArea
    // The area of the usage events of the page ("PR", "CO").
    property string analyticsArea: ""
    property var treeModel: null
    property string treeModelType: ""
    // The selected node's depth (the window's commands read it).
    property int currentTreeLevel: selection.level
    property bool showTreeView: true
    // The page records each node the user selects in the tree in its history.
    property bool historyFollowsSelection: false
    property bool treeViewHiddenByUser: false
    // The list's state sections closed by their headers (both open again
    // at every selection).
    property bool hideActiveRows: false
    property bool hideCompletedRows: false
    // The state sections' headers: the active rows untitled, the completed
    // under "Completed", each with its toggle.
    readonly property var stateSections: ({
        "0": { text: "", hasIcon: true, rotatedIcon: !hideActiveRows,
               func: function() { treeViewPage.hideActiveRows = !treeViewPage.hideActiveRows } },
        "2": { text: qsTr("Completed"), hasIcon: true, rotatedIcon: !hideCompletedRows,
               func: function() { treeViewPage.hideCompletedRows = !treeViewPage.hideCompletedRows } }
    })
    // The record of the selected node, null at the root.
    readonly property var selectedObject: selection.node
    // The list of what the selected node holds.
    readonly property var listModel: selection.listModel
    // What the selected node holds, made anew at each selection.
    readonly property alias selectedNode: selection
    // The models read again after a synchronisation and emptied when the
    // store is reloaded.
    property var pageModels: [treeModel, listModel]
    // The models a task added or changed in the store changes.
    property alias taskAddedModels: storeFollower.taskAddedModels
    property alias taskUpdatedModels: storeFollower.taskUpdatedModels
    // Drawn as the list header's icon colour: the accent in the dark appearance.
    readonly property string headerIconTint: "&" + String(appStyle.darkMode ? Settings.applicationColor
                                                                            : appStyle.pageFrame.headerIconColor)
    // The first visit's note over the page, while tipWanted and no account
    // is logged in.
    property Component tip: null
    property bool tipWanted: false
    readonly property var tipItem: tipLoader.item
    property bool historyStackDisabled: false
    property bool treeInProcessOfSelection: false
    property bool treeInProcessOfSorting: false
    property var lastPoppedItem: -1
    property var lastDoubleClickedItem: undefined
    // The tree; the tests put a stand-in here.
    property Component treeViewComponent: treeViewDefault
    readonly property var treeView: treeLoader.item
    property Component treeViewDelegate
    readonly property var treeViewCurrentItem: treeView ? treeView.currentItem : undefined
    property Component treeViewEmptySpaceContextMenu
    readonly property bool hasSelectedTreeItem: treeView ? treeView.hasSelectedTreeItem : false
    property alias treeViewOpacity: treeArea.opacity
    readonly property alias historyStack: historyStack
    // The page's rules on what opens and where a dragged row may land.
    readonly property alias controller: controller

    signal itemSelected()
    signal itemDeselected()
    signal historyItemSelected()

    function treeGoBack() {
        if (treeView)
            treeView.goBack()
    }

    function pushToHistoryStack(item) {
        if (!historyStackDisabled)
            historyStack.push(item)
    }

    function selectItemById(objectId) {
        if (treeView)
            treeView.selectItemById(objectId, true)
    }

    function selectTreeItem(object, historyItem, emitSelectionSignal) {
        var ancestors = controller.ancestorIds(object)
        if (historyItem)
            historyStackDisabled = true
        if (treeView && treeView.model) {
            for (var i = ancestors.length - 1; i >= 0; --i)
                treeView.model.openItem(ancestors[i])
        }
        historyStackDisabled = false
        treeInProcessOfSelection = true
        functionHelper.delayFunctionCall(10, function() {
            if (treeView) {
                if (object === "nocontext") {
                    treeView.currentIndex = treeView.count - 1
                    treeViewPage.itemSelected()
                } else {
                    treeView.selectItemById(object ? object.ID : undefined, !!emitSelectionSignal)
                }
            }
            if (historyItem)
                historyStack.push(historyItem)
            treeInProcessOfSelection = false
        })
    }

    function resetSelection() {
        if (treeView)
            treeView.selectItemById(undefined)
        historyStack.clear()
        historyStack.push(null)
        historyItemSelected()
    }

    function clearTreeItemsSelection() {
        if (treeView)
            treeView.clearTreeItemsSelection()
    }

    function initToolbarButtons() {
        bindHistoryButtons()
    }

    // The question before an object goes with all it holds; accepted()
    // removes it. "No context" and One Step Actions are never removed.
    function askToRemove(object, accepted) {
        var question = object ? RowRules.deletionQuestion([object]) : {}
        if (question.title)
            popupHelper.showQuestionDialog(question.title, question.question, accepted)
    }

    // The tree re-reads itself when the object goes: the row above is
    // noted first and selected afterwards by its ID.
    function removeSelectedFromHeader() {
        var object = selectedObject
        askToRemove(object, function() {
            var index = treeView ? treeView.currentIndex : -1
            var above = index > 0 ? treeView.selection.record(index - 1) : null
            if (treeModelType === "CONTEXT")
                objectUpdater.removeContext(object)
            else
                objectUpdater.removeProject(object)
            if (treeView)
                treeView.selectItemById(above ? above.ID : undefined, true)
            AnalyticsManager.sendEvent(analyticsArea + "_LIST_HEADER", "REMOVE_" + Records.kind(object).toUpperCase())
        })
    }

    function copyToClipboard(object, category) {
        Clipboard.object = object
        AnalyticsManager.sendEvent(category, "COPY_" + Records.kind(object).toUpperCase())
    }

    // A dragged list row dropped on a tree row moves under it; a tree row
    // changes the manual order among its siblings. The page refuses what
    // may not go there.
    function handleDrop(target, targetIndex, source) {
        if (!target || !source || controller.refusesDrop(target, source.rowObject))
            return
        var move = controller.dropMove(source.dragKey)
        if (move !== "")
            source[move](target.ID)
        else
            treeModel.moveItem(source.currentItemIndex, targetIndex)
        if (listModel)
            listModel.sort()
    }

    // A folder, project or context row opens its node in the tree.
    function openListRow(object, listItem) {
        var action = controller.openAction(object)
        if (action === "")
            return
        if (action === "OPEN_FOLDER")
            lastDoubleClickedItem = listItem
        AnalyticsManager.sendEvent(analyticsArea + "_LIST", action)
        selectTreeItem(object.ID ? object : "nocontext", undefined, true)
    }

    // Return on a row: as its double click.
    function extraHandleDoubleClick() {
        var row = currentRow()
        if (row && row.rowObject)
            openListRow(row.rowObject, listCurrentItem)
    }

    // After a list row moved: the tree is sorted again with its node kept.
    function resortTreeModel() {
        treeInProcessOfSorting = true
        treeModel.sort()
        if (treeView)
            treeView.selectItemById(selectedObject ? selectedObject.ID : undefined, false)
        treeInProcessOfSorting = false
    }

    model: listModel
    mainSectionNameUpdater: selection.summary
    pageHistory: historyStack
    treeViewOpacity: navigationCovered ? 0 : 1
    isSplitterVisible: !navigationCovered

    onAboutToAddItemsToSplitView: addItemToSplitView(treeArea)
    onItemSelected: {
        if (historyFollowsSelection)
            pushToHistoryStack(treeView.currentItem)
        selection.select(treeViewCurrentItem)
    }
    onItemDeselected: {
        if (historyFollowsSelection)
            pushToHistoryStack(treeView.currentItem !== undefined ? treeView.currentItem : null)
        selection.select(treeViewCurrentItem)
    }
    onHistoryItemSelected: selection.select(treeViewCurrentItem)

    onVisibleChanged: {
        if (visible) {
            if (handleToolbarButtons)
                initToolbarButtons()
        } else {
            historyStack.removeStringObjects()
        }
    }

    Component.onCompleted: {
        historyStack.push(null)
        if (handleToolbarButtons)
            initToolbarButtons()
    }

    // Over the whole page, outside the split view's parts.
    property Item tipHolder: Loader {
        id: tipLoader

        parent: treeViewPage
        anchors.fill: parent
        z: 2000
        active: treeViewPage.tipWanted && !SyncManager.loggedIn && treeViewPage.visible
        sourceComponent: treeViewPage.tip
    }

    resources: [
        HistoryStack {
            id: historyStack
        },

        TreePageController {
            id: controller

            contexts: treeViewPage.treeModelType === "CONTEXT"
        },

        // Every selection opens both state sections again.
        TreePageSelection {
            id: selection

            contexts: treeViewPage.treeModelType === "CONTEXT"
            taskHandler: TaskHandler
            projectHandler: ProjectHandler
            contextHandler: ContextHandler
            onSelectionChanged: {
                treeViewPage.hideActiveRows = false
                treeViewPage.hideCompletedRows = false
            }
        },

        Item {
            id: treeArea

            Layout.minimumWidth: Math.max(0.15 * treeViewPage.width, appStyle.components.treeView.minimumWidth)
            Layout.maximumWidth: Math.max(0.26 * treeViewPage.width, appStyle.components.treeView.minimumWidth)
            width: Layout.maximumWidth
            visible: treeViewPage.showTreeView && !treeViewPage.isEditActive

            Loader {
                id: treeLoader

                anchors.fill: parent
                sourceComponent: treeViewPage.treeViewComponent
            }
        },

        Component {
            id: treeViewDefault

            TreeView {
            }
        },

        Binding {
            target: treeLoader.item
            when: treeLoader.item !== null
            property: "model"
            value: treeViewPage.treeModel
        },

        Binding {
            target: treeLoader.item
            when: treeLoader.item !== null && treeViewPage.treeViewDelegate !== null
            property: "delegate"
            value: treeViewPage.treeViewDelegate
        },

        Binding {
            target: treeLoader.item
            when: treeLoader.item !== null && treeViewPage.treeViewEmptySpaceContextMenu !== null
            property: "emptySpaceContextMenu"
            value: treeViewPage.treeViewEmptySpaceContextMenu
        },

        Connections {
            target: treeLoader.item

            function onItemSelected() { treeViewPage.itemSelected() }
            function onItemDeselected() { treeViewPage.itemDeselected() }
        },

        Connections {
            target: toolBar
            enabled: treeViewPage.visible && treeViewPage.handleToolbarButtons

            // A marker leads back to the section it names; any other entry is
            // a place of this tree.
            function onBackButtonClicked() {
                var item = historyStack.lastBackItem()
                treeViewPage.lastPoppedItem = item
                if (item === undefined)
                    return
                if (SectionMarker.section(item) !== -1) {
                    treeViewPage.openMarkedSection(item)
                    return
                }
                treeViewPage.selectTreeItem(item)
                functionHelper.delayFunctionCall(10, function() { treeViewPage.historyItemSelected() })
            }

            function onForwardButtonClicked() {
                var item = historyStack.lastForwardItem()
                if (item === undefined)
                    return
                treeViewPage.selectTreeItem(item)
                functionHelper.delayFunctionCall(10, function() { treeViewPage.historyItemSelected() })
            }
        },

        Connections {
            target: toolBar
            enabled: treeViewPage.visible
            ignoreUnknownSignals: true

            function onHideTreeButtonClicked() {
                treeViewPage.toggleNavigationPanel()
                AnalyticsManager.sendEvent(treeViewPage.analyticsArea + "_BAR_TREE",
                                           treeViewPage.navigationPanelShown ? "OPEN_NAVIGATION_TREE"
                                                                             : "CLOSE_NAVIGATION_TREE")
            }
        },

        StoreFollower {
            id: storeFollower

            models: treeViewPage.pageModels
            objectKinds: treeViewPage.treeModelType === "CONTEXT" ? StoreFollower.Contexts : StoreFollower.Projects
            objectAddedModels: [treeViewPage.treeModel, treeViewPage.listModel]
            objectUpdatedModels: [treeViewPage.treeModel, treeViewPage.listModel]
            // The selected node changed: the header shows it anew.
            onObjectUpdated: {
                if (selection.refresh(controller.objectById(record.ID)))
                    treeViewPage.selectItemById(record.ID)
            }
        }
    ]
}
