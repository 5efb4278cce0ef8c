import QtQuick 2.15

// A flattened tree (a tree sort model) as a list with its own selection:
// one current row, or several rows chosen with Ctrl and Shift; folding,
// and the removal of the chosen rows, deepest first.
Rectangle {
    id: treeView

    // The page's row, usually a TreeViewDelegate.
    property Component delegate
    property var currentItem: undefined
    readonly property bool hasSelectedTreeItem: listView.currentIndex >= 0 || selectedItems.length > 0
    // Row indices chosen with Ctrl and Shift, in ascending order.
    property var selectedItems: []

    property alias model: listView.model
    readonly property alias count: listView.count
    property alias currentIndex: listView.currentIndex
    property alias emptySpaceContextMenu: listView.emptySpaceContextMenu
    property alias cacheBuffer: listView.cacheBuffer
    readonly property alias listView: listView

    signal itemSelected()
    signal itemDeselected()

    function record(index) {
        return model && index >= 0 ? model.getObjectByIndex(index) : undefined
    }

    function rowAt(index) {
        var holder = listView.listView.itemAtIndex(index)
        return holder ? holder.rowLoader : null
    }

    function setCurrent(index) {
        listView.currentIndex = index
    }

    function goBack() {
        if (listView.currentIndex > 0) {
            setCurrent(listView.currentIndex - 1)
            itemSelected()
        } else if (listView.currentIndex === 0) {
            setCurrent(-1)
            itemDeselected()
        }
    }

    // Past the last row the view keeps its last row current.
    function goForward() {
        setCurrent(Math.min(listView.currentIndex + 1, listView.count - 1))
    }

    function selectItemById(id, emitSelectionSignal) {
        if (!model)
            return
        var index = id === undefined || id === null ? -1 : model.getIndexByObjectId(id)
        setCurrent(index)
        if (emitSelectionSignal) {
            if (index >= 0)
                itemSelected()
            else
                itemDeselected()
        }
    }

    function clearTreeItemsSelection() {
        setCurrent(-1)
        selectedItems = []
    }

    function getSelectionListCount() {
        return selectedItems.length
    }

    function getSelectedObjectsList() {
        var records = []
        for (var i = 0; i < selectedItems.length; ++i) {
            var object = record(selectedItems[i])
            if (object)
                records.push(object)
        }
        return records
    }

    function clearSelectionList() {
        selectedItems = []
    }

    function isSelected(index) {
        return index === listView.currentIndex || selectedItems.indexOf(index) >= 0
    }

    // A plain click: makes the row current, or deselects it when it already is.
    function handleItemClicked(index) {
        if (selectedItems.length > 0) {
            selectedItems = []
            setCurrent(index)
            itemSelected()
        } else if (listView.currentIndex !== index) {
            setCurrent(index)
            itemSelected()
        } else {
            setCurrent(-1)
            itemDeselected()
        }
    }

    // Ctrl-click: adds the row to the chosen rows or takes it out.
    function handleItemSelected(index) {
        var list = selectedItems.slice()
        var current = listView.currentIndex
        if (current >= 0 && current !== index && list.indexOf(current) < 0)
            list.push(current)
        var at = list.indexOf(index)
        if (at >= 0) {
            list.splice(at, 1)
            if (index === current)
                setCurrent(-1)
        } else {
            list.push(index)
            var row = rowAt(index)
            if (row)
                row.forceActiveFocus()
        }
        list.sort(function(a, b) { return a - b })
        selectedItems = list
    }

    // Shift-click: every row from the current one (or the first chosen) to this one.
    function handleRangeSelection(index) {
        if (selectedItems.length === 0 && listView.currentIndex < 0) {
            handleItemClicked(index)
            return
        }
        var anchor = listView.currentIndex >= 0 ? listView.currentIndex : selectedItems[0]
        var list = []
        for (var i = Math.min(anchor, index); i <= Math.max(anchor, index); ++i)
            list.push(i)
        selectedItems = list
    }

    function handleContextMenuOpened(index) {
        if (selectedItems.length === 0 && listView.currentIndex !== index) {
            setCurrent(index)
            itemSelected()
        }
    }

    // Opens a closed parent; otherwise folds the row, and a current row that
    // disappears under it hands the selection to it. A current row elsewhere
    // stays current wherever it moved.
    function handleArrowClicked(index, collapsable, hasChildren, opened) {
        var object = record(index)
        if (!object)
            return
        var current = listView.currentIndex
        var currentObject = record(current)
        var before = listView.count
        if (collapsable && hasChildren && !opened)
            model.openItem(object.ID)
        else
            model.closeItem(object.ID)
        var removed = before - listView.count
        if (removed > 0 && index < current && current <= index + removed) {
            setCurrent(index)
            itemSelected()
        } else if (currentObject) {
            setCurrent(model.getIndexByObjectId(currentObject.ID))
        }
    }

    function deleteSelectedItems() {
        popupHelper.showQuestionDialog(qsTr("Delete objects"), qsTr("Are you sure you want to delete all these objects?"),
                                       function() {
                                           AnalyticsManager.sendEvent("TREEVIEW", "DELETE_SELECTED_ITEMS")
                                           var records = getSelectedObjectsList()
                                           clearSelectionList()
                                           removeRecords(records)
                                       })
    }

    // Children go before their parents, so no removal finds its object gone
    // with an ancestor already. "No context" and One Step Actions stay.
    function removeRecords(records) {
        var ordered = records.map(function(object, position) { return { object: object, position: position } })
        ordered.sort(function(a, b) {
            var levels = (b.object.LEVEL || 0) - (a.object.LEVEL || 0)
            return levels !== 0 ? levels : a.position - b.position
        })
        for (var i = 0; i < ordered.length; ++i) {
            var object = ordered[i].object
            if (!object.ID || object.ID === PredefinedDataHelper.oneStepActionsId)
                continue
            if (object.FOLDER !== undefined)
                objectUpdater.removeProject(object)
            else
                objectUpdater.removeContext(object)
        }
    }

    // True when the record with objectId is the one with ancestorId or lies
    // below it; lookup reads a record by ID. A broken or circular chain ends
    // the walk.
    function liesWithin(objectId, ancestorId, lookup) {
        if (!ancestorId)
            return false
        var visited = {}
        var id = objectId
        while (id && !visited[id]) {
            if (id === ancestorId)
                return true
            visited[id] = true
            var object = lookup(id)
            id = object && object.PARENT ? object.PARENT : ""
        }
        return false
    }

    color: appStyle.components.treeView.bgColor

    // A list view given a model makes its first row current; a tree starts without one.
    onModelChanged: setCurrent(-1)

    StyledListView {
        id: listView

        anchors.fill: parent
        currentIndex: -1

        onCurrentIndexChanged: treeView.currentItem = treeView.record(listView.currentIndex)
        onEmptySpaceClicked: treeView.itemDeselected()

        delegate: Item {
            id: holder

            readonly property alias rowLoader: rowLoader

            width: listView.width
            height: appStyle.delegates.treeViewDelegate.height

            Loader {
                id: rowLoader

                readonly property var rowObject: model.treeItemRole
                readonly property bool opened: model.isItemOpenedRole
                readonly property bool hasChildren: model.hasChildrenRole
                readonly property int itemIndex: index
                readonly property bool selected: treeView.isSelected(index)

                function getSelectionListCount() {
                    return treeView.getSelectionListCount()
                }

                function getSelectedObjectsList() {
                    return treeView.getSelectedObjectsList()
                }

                function clearSelectionList() {
                    treeView.clearSelectionList()
                }

                anchors.fill: parent
                sourceComponent: treeView.delegate
                onSelectedChanged: {
                    if (selected)
                        forceActiveFocus()
                }
            }

            Connections {
                target: rowLoader.item
                ignoreUnknownSignals: true

                function onArrowClicked() {
                    var row = rowLoader.item
                    treeView.handleArrowClicked(index, row.collapsable, rowLoader.hasChildren, rowLoader.opened)
                }
                function onItemClicked() { treeView.handleItemClicked(index) }
                function onItemSelected() { treeView.handleItemSelected(index) }
                function onRangeSelectionRequested() { treeView.handleRangeSelection(index) }
                function onContextMenuOpened() { treeView.handleContextMenuOpened(index) }
                function onRequestDeleteItems() { treeView.deleteSelectedItems() }
            }
        }
    }
}
