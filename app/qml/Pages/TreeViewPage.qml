import QtQuick 2.15
import QtQuick.Layouts 1.15
import "../Components"
import ".."

// A list page with a tree at its left and back and forward through the places
// the user visited. An entry of the history is a tree record, null for
// nothing selected, or a marker "page_taskId" of the section the user came
// from.
ListPage {
    id: treeViewPage

    readonly property var navigationElement: treeArea
    // Whether the user wants the tree shown (it also gives way to the edit panel).
    property bool navigationPanelShown: true
    property var treeModel: null
    property string treeModelType: ""
    property int currentTreeLevel: 0
    property bool showTreeView: true
    property bool treeViewHiddenByUser: false
    property bool handleToolbarButtons: true
    // The list placeholder whose article is shown, null when none.
    property var articlePlaceholder: null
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

    function parentOf(parentId) {
        return treeModelType === "CONTEXT" ? ContextHandler.getContextById(parentId)
                                           : ProjectHandler.getProjectById(parentId)
    }

    // The IDs of the object's ancestors, nearest first, looked up by lookup
    // (the store's by default). A parent cycle (from the server or an edit)
    // ends the walk.
    function ancestorIds(object, lookup) {
        var find = lookup || parentOf
        var ids = []
        if (!object || typeof object !== "object")
            return ids
        var visited = {}
        visited[object.ID] = true
        var current = object
        while (current && current.PARENT) {
            var parentId = String(current.PARENT)
            if (visited[parentId]) {
                Logger.warning("The parents of an object form a cycle: " + object.ID)
                break
            }
            visited[parentId] = true
            current = find(parentId)
            if (!current || !current.ID)
                break
            ids.push(current.ID)
        }
        return ids
    }

    function selectTreeItem(object, historyItem, emitSelectionSignal) {
        var ancestors = ancestorIds(object)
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
        toolBar.backButtonEnabled = Qt.binding(function() { return historyStack.backStackCount > 1 })
        toolBar.forwardButtonEnabled = Qt.binding(function() { return historyStack.forwardStackCount > 0 })
    }

    // While the placeholder's article covers the page, the tool bar walks
    // the article instead of the tree's history.
    function articleShown(placeholder) {
        handleToolbarButtons = false
        articlePlaceholder = placeholder
        toolBar.backButtonEnabled = Qt.binding(function() { return placeholder.webView.canGoBack })
        toolBar.forwardButtonEnabled = Qt.binding(function() { return placeholder.webView.canGoForward })
    }

    function articleHidden() {
        articlePlaceholder = null
        handleToolbarButtons = true
        initToolbarButtons()
    }

    // A marker leads back to the section it names; any other entry is a place
    // of this tree.
    function goBackInHistory() {
        var item = historyStack.lastBackItem()
        lastPoppedItem = item
        if (item === undefined)
            return
        if (typeof item === "string") {
            var taskId = item.substring(item.indexOf("_") + 1)
            if (item.indexOf("dppage") !== -1)
                sidePanel.openDailyPlanPage(TaskHandler.getTaskById(taskId), true)
            else if (item.indexOf("zbpage") !== -1)
                sidePanel.openZelvoBoxPage(TaskHandler.getTaskById(taskId), true)
            else if (item.indexOf("prjpage") !== -1)
                sidePanel.openProjectPage()
            else if (item.indexOf("ctxpage") !== -1)
                sidePanel.openContextPage()
            return
        }
        selectTreeItem(item)
        functionHelper.delayFunctionCall(10, function() { treeViewPage.historyItemSelected() })
    }

    function goForwardInHistory() {
        var item = historyStack.lastForwardItem()
        if (item === undefined)
            return
        selectTreeItem(item)
        functionHelper.delayFunctionCall(10, function() { treeViewPage.historyItemSelected() })
    }

    onAboutToAddItemsToSplitView: addItemToSplitView(treeArea)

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

    resources: [
        HistoryStack {
            id: historyStack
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

            function onBackButtonClicked() { treeViewPage.goBackInHistory() }
            function onForwardButtonClicked() { treeViewPage.goForwardInHistory() }
        },

        Connections {
            target: toolBar
            enabled: treeViewPage.visible && treeViewPage.articlePlaceholder !== null

            function onBackButtonClicked() { treeViewPage.articlePlaceholder.webViewGoBack() }
            function onForwardButtonClicked() { treeViewPage.articlePlaceholder.webViewGoForward() }
        }
    ]
}
