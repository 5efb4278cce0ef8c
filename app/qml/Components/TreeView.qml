import QtQuick 2.15
import com.brenik.managers 1.0

// A flattened tree (a tree sort model) as a list with its own selection:
// one current row, or several rows chosen with Ctrl and Shift; folding,
// and the removal of the chosen rows, deepest first.
Rectangle {
    id: treeView

    // The page's row, usually a TreeViewDelegate.
    property Component delegate
    property var currentItem: undefined
    readonly property bool hasSelectedTreeItem: listView.currentIndex >= 0 || selection.selectionCount > 0
    // Row indices chosen with Ctrl and Shift, in ascending order.
    readonly property alias selectedItems: selection.selectedItems

    property alias model: listView.model
    readonly property alias count: listView.count
    property alias currentIndex: listView.currentIndex
    property alias emptySpaceContextMenu: listView.emptySpaceContextMenu
    property alias cacheBuffer: listView.cacheBuffer
    readonly property alias listView: listView
    readonly property alias scrollBar: listView.scrollBar
    readonly property alias selection: selection

    signal itemSelected()
    signal itemDeselected()
    // The user chose on a row (the current row clicked again included).
    signal rowChosen()

    function goBack() {
        selection.goBack()
    }

    function goForward() {
        selection.goForward()
    }

    function selectItemById(id, emitSelectionSignal) {
        selection.selectById(id, emitSelectionSignal)
    }

    function clearTreeItemsSelection() {
        selection.clear()
    }

    color: appStyle.components.treeView.bgColor

    // A list view given a model makes its first row current; a tree starts without one.
    onModelChanged: listView.currentIndex = -1

    TreeSelection {
        id: selection

        model: listView.model || null
        currentIndex: listView.currentIndex
        onCurrentIndexChanged: listView.currentIndex = currentIndex
        onItemSelected: treeView.itemSelected()
        onItemDeselected: treeView.itemDeselected()
        onRowChosen: treeView.rowChosen()
        // Projects and folders go to the update queue's project removal,
        // contexts to its context removal.
        onRemovalRequested: popupHelper.showQuestionDialog(qsTr("Delete objects"),
                                                           qsTr("Are you sure you want to delete all these objects?"),
                                                           function() {
                                                               AnalyticsManager.sendEvent("TREEVIEW", "DELETE_SELECTED_ITEMS")
                                                               selection.removeChosen(objectUpdater,
                                                                                      PredefinedDataHelper.oneStepActionsId)
                                                           })
    }

    StyledListView {
        id: listView

        anchors.fill: parent
        currentIndex: -1

        onCurrentIndexChanged: treeView.currentItem = selection.record(listView.currentIndex)
        onEmptySpaceClicked: treeView.itemDeselected()

        delegate: FocusScope {
            id: holder

            // The page's row, made with what the tree gives it.
            property Item row: null
            readonly property int itemIndex: index
            readonly property bool selected: itemIndex === listView.currentIndex
                                             || selection.selectedItems.indexOf(itemIndex) >= 0

            // The inner view's width, which leaves out the scroll bar.
            width: ListView.view.width
            height: appStyle.delegates.treeViewDelegate.height

            Component.onCompleted: {
                row = treeView.delegate.createObject(holder, {
                    rowObject: Qt.binding(function() { return model.treeItemRole }),
                    opened: Qt.binding(function() { return model.isItemOpenedRole }),
                    hasChildren: Qt.binding(function() { return model.hasChildrenRole }),
                    itemIndex: Qt.binding(function() { return holder.itemIndex }),
                    selected: Qt.binding(function() { return holder.selected }),
                    selectionCount: Qt.binding(function() { return selection.selectionCount })
                })
            }
            // The row lives in its page's context, not in this one: it goes
            // first, or its bindings would run on while the holder comes apart.
            Component.onDestruction: {
                if (row)
                    row.destroy()
            }
            onSelectedChanged: {
                if (selected)
                    forceActiveFocus()
            }

            // The row's clicks, folds and deletions go to the selection, and
            // the selection's wish to focus the row comes back.
            TreeRowLink {
                id: link

                index: holder.itemIndex
                selection: treeView.selection
                focusItem: holder
            }

            // A row document offers the signals it has.
            Connections {
                target: holder.row
                ignoreUnknownSignals: true

                function onArrowClicked() {
                    link.fold(holder.row.collapsable, holder.row.hasChildren, holder.row.opened)
                }
                function onItemClicked() { link.click() }
                function onItemSelected() { link.toggle() }
                function onRangeSelectionRequested() { link.extend() }
                function onContextMenuOpened() { link.openContextMenu() }
                function onRequestDeleteItems() { link.requestRemoval() }
            }
        }
    }
}
