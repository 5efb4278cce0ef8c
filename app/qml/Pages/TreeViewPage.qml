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
    readonly property bool hideActiveRows: sectionFolds.folded.indexOf("0") >= 0
    readonly property bool hideCompletedRows: sectionFolds.folded.indexOf("2") >= 0
    // The state sections' headers: the active rows untitled, the completed
    // under "Completed", each with its toggle.
    readonly property var stateSections: ({
        "0": { text: "", hasIcon: true, rotatedIcon: !hideActiveRows, func: function() { sectionFolds.toggle("0") } },
        "2": { text: qsTr("Completed"), hasIcon: true, rotatedIcon: !hideCompletedRows,
               func: function() { sectionFolds.toggle("2") } }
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
    readonly property bool treeInProcessOfSorting: controller.sorting
    readonly property var lastPoppedItem: toolBarWalk.lastBackItem
    property var lastDoubleClickedItem: undefined
    readonly property alias treeView: tree
    property Component treeViewDelegate
    readonly property var treeViewCurrentItem: tree.currentItem
    property Component treeViewEmptySpaceContextMenu
    readonly property bool hasSelectedTreeItem: tree.hasSelectedTreeItem
    property alias treeViewOpacity: treeArea.opacity
    readonly property alias historyStack: historyStack
    // The page's rules on what opens and where a dragged row may land, and
    // its commands on a node: copy, open from the list, remove (asked first),
    // sort the tree again after a list row moved.
    readonly property alias controller: controller

    // What the window's Delete takes while the user chose in the tree last:
    // the tree's chosen rows, else its current node.
    readonly property bool treeChoiceRemovable: tree.selection.userChose
                                                && (tree.selection.selectionCount > 0
                                                    || controller.removable(tree.currentItem))

    signal itemSelected()
    signal itemDeselected()
    signal historyItemSelected()
    // A node went by the user's yes to a tree row's Delete.
    signal treeNodeRemoved()

    function treeGoBack() {
        tree.goBack()
    }

    function pushToHistoryStack(item) {
        if (!historyStackDisabled)
            historyStack.push(item)
    }

    function selectItemById(objectId) {
        tree.selectItemById(objectId, true)
    }

    function selectTreeItem(object, historyItem, emitSelectionSignal) {
        var ancestors = controller.ancestorIds(object)
        if (historyItem)
            historyStackDisabled = true
        if (tree.model) {
            for (var i = ancestors.length - 1; i >= 0; --i)
                tree.model.openItem(ancestors[i])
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
        tree.selectItemById(undefined)
        historyStack.clear()
        historyStack.push(null)
        historyItemSelected()
    }

    function clearTreeItemsSelection() {
        tree.clearTreeItemsSelection()
    }

    // The question before a node of the tree goes; on the yes the node, read
    // again by its ID, goes with all it holds.
    function askToRemoveNode(object) {
        var id = object && object.ID ? String(object.ID) : ""
        controller.askToRemove(object, function() {
            if (!controller.removeById(id))
                return
            treeViewPage.itemDeselected()
            treeViewPage.treeNodeRemoved()
        })
    }

    // The window's Delete on what the user chose in the tree.
    function removeTreeChoice() {
        if (tree.selection.selectionCount > 0)
            tree.selection.requestRemoval()
        else
            askToRemoveNode(tree.currentItem)
    }

    model: listModel
    mainSectionNameUpdater: selection.summary
    pageHistory: historyStack
    navigationToggle.category: analyticsArea + "_BAR_TREE"
    navigationToggle.openAction: "OPEN_NAVIGATION_TREE"
    navigationToggle.closeAction: "CLOSE_NAVIGATION_TREE"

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
    onNavigationDeleteRequested: {
        if (tree.selection.userChose)
            removeTreeChoice()
    }

    // A place of this tree; markers of other sections the list page follows.
    onHistoryPlaceChosen: {
        selectTreeItem(place)
        functionHelper.delayFunctionCall(10, function() { treeViewPage.historyItemSelected() })
    }
    // Back from here stays within the tree.
    onReceivesCommandsChanged: {
        if (!receivesCommands)
            historyStack.removeStringObjects()
    }

    // Nothing selected is the first place.
    Component.onCompleted: historyStack.push(null)

    // Kept behind another page, the page lets its list go (a project's list
    // can hold thousands of tasks) and reads it again when it returns.
    // Its tree keeps its rows through a short visit elsewhere; after that
    // only those in its view (the screens of rows above and below them are
    // made again, between frames, when the page returns).
    PageArea.onShownChanged: {
        if (PageArea.shown) {
            treeRowsRelease.stop()
            treeRowsRelease.away = false
            takeListBack(function() { selection.listHeld = true })
        } else {
            letListGo(function() { selection.listHeld = false })
            treeRowsRelease.start()
        }
    }

    // Over the whole page, outside the split view's parts.
    property Item tipHolder: Loader {
        id: tipLoader

        parent: treeViewPage
        anchors.fill: parent
        z: 2000
        active: treeViewPage.tipWanted && !SyncManager.loggedIn && treeViewPage.receivesCommands
        sourceComponent: treeViewPage.tip
    }

    resources: [
        HistoryStack {
            id: historyStack
        },

        Timer {
            id: treeRowsRelease

            // The page has been away for the interval.
            property bool away: false

            interval: 1000
            onTriggered: away = true
        },

        TreePageController {
            id: controller

            contexts: treeViewPage.treeModelType === "CONTEXT"
            treeModel: treeViewPage.treeModel
            listModel: treeViewPage.listModel
            selection: selection
            treeSelection: tree.selection
            clipboard: Clipboard
            updater: objectUpdater
            analyticsArea: treeViewPage.analyticsArea

            onNodeRequested: treeViewPage.selectTreeItem(node, undefined, true)
            onFolderRowOpened: treeViewPage.lastDoubleClickedItem = listItem
            onRemovalAsked: popupHelper.showQuestionDialog(title, question, accepted, "", "", false)
            onHeaderRemovalAsked: popupHelper.showQuestionDialog(title, question,
                                                                 function() { controller.removeAskedFromHeader() },
                                                                 "", "", false)
            onUsageEvent: AnalyticsManager.sendEvent(category, action)
        },

        // Every selection opens both state sections again.
        TreePageSelection {
            id: selection

            contexts: treeViewPage.treeModelType === "CONTEXT"
            taskHandler: TaskHandler
            projectHandler: ProjectHandler
            contextHandler: ContextHandler
            onSelectionChanged: treeViewPage.sectionFolds.unfoldAll()
        },

        Item {
            id: treeArea

            // Along its right edge, beside the page's line.
            readonly property alias scrollBar: tree.scrollBar

            Layout.minimumWidth: Math.max(0.15 * treeViewPage.width, appStyle.components.treeView.minimumWidth)
            Layout.maximumWidth: Math.max(0.26 * treeViewPage.width, appStyle.components.treeView.minimumWidth)
            width: Layout.maximumWidth
            visible: treeViewPage.showTreeView && !treeViewPage.isEditActive

            TreeView {
                id: tree

                anchors.fill: parent
                // The lists' cache of rows beyond the view, but while the
                // page has been away a while.
                cacheBuffer: treeRowsRelease.away ? 0 : 2000
                model: treeViewPage.treeModel
                delegate: treeViewPage.treeViewDelegate
                emptySpaceContextMenu: treeViewPage.treeViewEmptySpaceContextMenu
                onItemSelected: treeViewPage.itemSelected()
                onItemDeselected: treeViewPage.itemDeselected()
                // The user turned to the tree: the list's rows are no longer
                // what the window's commands act on.
                onRowChosen: treeViewPage.clearItemsSelection()
            }
        },

        // While the page turns to a node chosen elsewhere (a search, a row's
        // project or context, the history), the list still shows what it held
        // before: a click there would choose a row about to go.
        MouseArea {
            objectName: "selectionShield"
            parent: treeViewPage.listView
            anchors.fill: parent
            z: 1000
            visible: treeViewPage.treeInProcessOfSelection
            acceptedButtons: Qt.AllButtons
            onWheel: wheel.accepted = true
        },

        // A record of the list made current (a click, the keys, a task
        // chosen elsewhere): the tree's rows are not what the user chose last.
        Connections {
            target: treeViewPage.listController

            function onCurrentChanged() {
                if (treeViewPage.currentRecordId !== "")
                    tree.selection.releaseChoice()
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
            // The selected node went (also with a synchronisation's news):
            // the page lets go of it before anything acts on it.
            onStoreChanged: controller.releaseRemovedNode()
        },

        // A context's tasks belong to projects too: a project's or folder's
        // change takes them along with no news of theirs (a removal removes
        // them), also while the page is kept behind another.
        StoreFollower {
            objectKinds: treeViewPage.treeModelType === "CONTEXT" ? StoreFollower.Projects : StoreFollower.NoObjects
            objectUpdatedModels: [treeViewPage.listModel]
        }
    ]
}
