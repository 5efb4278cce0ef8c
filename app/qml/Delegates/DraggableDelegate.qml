import QtQuick 2.15
import QtQuick.Window 2.15
import com.brenik.managers 1.0

// The base of the task, project, folder and context rows: the content that a
// drag carries, the selection by clicks, the context menu, the deletion with
// its question and the reorder by drops.
Item {
    id: row

    property string dragKey
    property Component contextMenu
    property int currentItemIndex: -1
    property int delegateIndex: -1
    property bool contextMenuEnabled: true
    property string analyticsCategory
    // What a drop of the row dragged over this one does (decided as it enters).
    property int dropAction: RowRules.Reorder
    readonly property bool dropDisabled: dropAction === RowRules.RefuseDrop
    // The context menu while it exists (until it has closed).
    property var activeMenu: null
    // The row's record and list row, given by the list row's loader (the
    // row's parent from its first binding on); a row shown alone has none.
    property var rowObject: parent && parent.rowObject ? parent.rowObject : ({})
    readonly property DraggableItem listItem: parent && parent.wrapper ? parent.wrapper : null
    readonly property bool isCurrent: listItem !== null && listItem.itemSelected
    // What the drop rules compare; the rows give their own state.
    property bool completed: false
    property bool isAlsoAvailableItem: false
    // Where the content floats while it is dragged.
    // A dragged row is drawn above everything in the window, not clipped by
    // its list: over the calendar and the tree it is dropped on.
    property Item dragLayer: Window.contentItem
    default property alias contentData: dragContent.data
    readonly property alias dragContent: dragContent
    // The parts of the row that clicks and the pointer act on, by name (each
    // row names its own), and the one under the pointer while hoverParts.
    property var parts: ({})
    property bool hoverParts: true
    property string hoveredPart

    signal itemMoved()
    // A plain left click on one of the parts.
    signal partClicked(string part)

    width: parent ? parent.width : 0

    function makeCurrent() {
        if (listItem && listItem.viewControl)
            listItem.viewControl.currentIndex = currentItemIndex
    }

    // The part that a pointer event of the wrapper lies on, among those
    // shown ("" for none).
    function partAt(event) {
        var point = listItem ? dragContent.mapFromItem(listItem, event.x, event.y) : Qt.point(event.x, event.y)
        for (var name in parts) {
            var item = parts[name]
            if (!item || !item.visible || item.width <= 0)
                continue
            var origin = item.mapToItem(dragContent, 0, 0)
            if (point.x >= origin.x && point.x < origin.x + item.width
                    && point.y >= origin.y && point.y < origin.y + item.height)
                return name
        }
        return ""
    }

    function handlePositionChanged(event) {
        if (hoverParts)
            hoveredPart = partAt(event)
    }

    function handleDeleteObjects() {
        var records = listItem ? listItem.getSelectedObjectsList() : []
        if (records.length === 0)
            records = [rowObject]
        var texts = RowRules.deletionQuestion(records)
        if (!texts.title)
            return
        popupHelper.showQuestionDialog(texts.title, texts.question, function() {
            RowActions.remove(objectUpdater, AnalyticsManager, row.analyticsCategory, records)
        })
    }

    function startDrag() {
        if (!listItem)
            return
        var layer = dragLayer ? dragLayer : row
        var position = dragContent.mapToItem(layer, 0, 0)
        // The row lands where the pointer is: the point it was taken by.
        var hotSpot = listItem.mapToItem(dragContent, listItem.pressPoint.x, listItem.pressPoint.y)
        dragContent.Drag.hotSpot.x = hotSpot.x
        dragContent.Drag.hotSpot.y = hotSpot.y
        dragContent.parent = layer
        dragContent.x = position.x
        dragContent.y = position.y
        dragContent.z = 1000
        listItem.dragTarget = dragContent
        dragContent.Drag.active = true
    }

    function stopDrag() {
        if (listItem)
            listItem.dragTarget = null
        if (dragContent.Drag.active)
            dragContent.Drag.drop()
        dragContent.Drag.active = false
        dragContent.parent = row
        dragContent.x = 0
        dragContent.y = 0
        dragContent.z = 0
    }

    function showContextMenu(multiSelection) {
        if (!contextMenu)
            return
        if (activeMenu)
            activeMenu.destroy()
        var menu = contextMenu.createObject(row, { multiSelectionItemsOnly: multiSelection })
        if (!menu)
            return
        activeMenu = menu
        // Closed is emitted once the menu has faded out; a menu opened since
        // has destroyed this one already.
        menu.closed.connect(function() {
            if (row.activeMenu !== menu)
                return
            row.activeMenu = null
            menu.destroy()
        })
        menu.popup()
    }

    // The selection by clicks: plain (current row), Ctrl (toggle), Shift
    // (range from the current row) and right (the menu).
    function handleClick(event) {
        if (event.button === Qt.LeftButton && event.modifiers === Qt.NoModifier) {
            var part = partAt(event)
            if (part !== "")
                partClicked(part)
        }
        if (!listItem)
            return
        var view = listItem.viewControl
        switch (RowRules.listClick(event.button, event.modifiers, view.currentIndex !== -1)) {
        case RowRules.OpenListMenu:
            if (!contextMenuEnabled)
                return
            if (listItem.selectionCount === 1)
                listItem.clearSelectionList()
            if (listItem.selectionCount <= 1)
                view.currentIndex = currentItemIndex
            listItem.selectItem()
            showContextMenu(listItem.selectionCount > 1)
            break
        case RowRules.MakeCurrent:
            view.currentIndex = currentItemIndex
            listItem.forceActiveFocus()
            break
        case RowRules.ToggleSelected:
            if (listItem.inSelectedGroup)
                listItem.deselectItem()
            else
                listItem.selectItem()
            break
        case RowRules.SelectRange:
            listItem.clearSelectionList()
            listItem.selectItemsRange(view.currentIndex, delegateIndex)
            break
        case RowRules.StartRange:
            view.currentIndex = currentItemIndex
            break
        }
    }

    function handleDragEntered(event) {
        var source = event.source
        if (!listItem || !source || source === row) {
            dropAction = RowRules.RefuseDrop
            return
        }
        dropAction = RowRules.listDrop(dragKey, source.dragKey,
                                       { completed: source.completed, available: source.isAlsoAvailableItem },
                                       { completed: completed, available: isAlsoAvailableItem,
                                         onPlan: listItem.planDay !== undefined })
        listItem.dropIndicatorOnTop = source && source.currentItemIndex > currentItemIndex
        listItem.dropIndicatorVisible = true
    }

    function handleDrop(event) {
        var source = event.source
        if (!listItem || !source || source === row || dropDisabled)
            return
        if (dropAction === RowRules.MoveToPlanDay) {
            source.changeDueDate(listItem.planDay)
            return
        }
        Logger.info("***Manual sorting changed.***")
        var view = listItem.viewControl
        if (view && "dragActive" in view)
            view.dragActive = false
        if (listItem.listModel)
            listItem.listModel.moveItem(source.currentItemIndex, delegateIndex)
        itemMoved()
    }

    onItemMoved: AnalyticsManager.sendEvent(analyticsCategory, "MOVED_" + dragKey.toUpperCase())

    Rectangle {
        id: dragContent

        width: row.width
        height: row.height
        color: row.listItem && row.listItem.dragTarget ? appStyle.rows.dragBgColor : "transparent"
        Drag.keys: [row.dragKey]
        Drag.source: row

        Loader {
            anchors.fill: parent
            active: row.listItem !== null && row.listItem.dragTarget !== null
            sourceComponent: Component {
                Rectangle {
                    color: appStyle.rows.dragContentBgColor
                }
            }
        }
    }
}
