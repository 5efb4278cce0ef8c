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
    property bool contextMenuEnabled: true
    property string analyticsCategory
    // What a drop of the row dragged over this one does (the list row decides
    // as the drag enters).
    property int dropAction: RowRules.Reorder
    // The context menu while it exists (until it has closed).
    property var activeMenu: null
    // The record the row shows, and the list row it sits in (none for a row
    // shown alone): both given by whoever makes the row.
    required property var rowObject
    property DraggableItem listItem: null
    // The row's places in the view and in the delegate model.
    readonly property int currentItemIndex: listItem ? listItem.currentItemIndex : -1
    readonly property int delegateIndex: listItem ? listItem.delegateIndex : -1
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
    // What the pointer events' places are given in: the list row, or the
    // row itself when it is shown alone.
    readonly property Item pointerOrigin: listItem ? listItem : dragContent
    readonly property bool dragged: listItem !== null && listItem.dragActive

    signal itemMoved()
    // A plain left click on one of the parts.
    signal partClicked(string part)

    width: parent ? parent.width : 0

    // What the row dragged does when dropped on this one (onPlan: this row
    // stands on a daily plan). Nothing dropped, or the row on itself, is refused.
    function dropFrom(dragged, onPlan) {
        if (!dragged || dragged === row)
            return RowRules.RefuseDrop
        return RowRules.listDrop(dragKey, dragged.dragKey,
                                 { completed: dragged.completed, available: dragged.isAlsoAvailableItem },
                                 { completed: completed, available: isAlsoAvailableItem, onPlan: onPlan })
    }

    function makeCurrent() {
        if (listItem && listItem.viewControl)
            listItem.viewControl.currentIndex = currentItemIndex
    }

    function handleDeleteObjects() {
        var records = listItem && listItem.selection ? listItem.selection.records() : []
        if (records.length === 0)
            records = [rowObject]
        var texts = RowRules.deletionQuestion(records)
        if (!texts.title)
            return
        popupHelper.showQuestionDialog(texts.title, texts.question, function() {
            RowActions.remove(objectUpdater, AnalyticsManager, row.analyticsCategory, records)
        })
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
        // has destroyed this one already. The row is held here, not by its
        // id: a menu may close while the page that made the row goes.
        var owner = row
        menu.closed.connect(function() {
            if (owner.activeMenu !== menu)
                return
            owner.activeMenu = null
            menu.destroy()
        })
        menu.popup()
    }

    // The selection by clicks: plain (current row), Ctrl (toggle), Shift
    // (range from the current row) and right (the menu).
    function handleClick(event) {
        if (event.button === Qt.LeftButton && event.modifiers === Qt.NoModifier) {
            var part = RowGeometry.partAt(parts, pointerOrigin, Qt.point(event.x, event.y))
            if (part !== "")
                partClicked(part)
        }
        if (!listItem)
            return
        var view = listItem.viewControl
        var selection = listItem.selection
        switch (RowRules.listClick(event.button, event.modifiers, view.currentIndex !== -1)) {
        case RowRules.OpenListMenu:
            if (!contextMenuEnabled)
                return
            // The menu is for this row alone, or for the selection it joins.
            if (listItem.selectionCount() <= 1) {
                if (selection)
                    selection.selectOnly(currentItemIndex)
                view.currentIndex = currentItemIndex
            } else {
                selection.setSelected(currentItemIndex, true)
            }
            showContextMenu(listItem.selectionCount() > 1)
            break
        case RowRules.MakeCurrent:
            view.currentIndex = currentItemIndex
            listItem.forceActiveFocus()
            break
        case RowRules.ToggleSelected:
            if (selection)
                selection.setSelected(currentItemIndex, !listItem.inSelectedGroup)
            break
        case RowRules.SelectRange:
            if (selection)
                selection.selectRange(view.currentIndex, currentItemIndex)
            break
        case RowRules.StartRange:
            view.currentIndex = currentItemIndex
            break
        }
    }

    onItemMoved: AnalyticsManager.sendEvent(analyticsCategory, "MOVED_" + dragKey.toUpperCase())
    // While dragged the content floats where it was, above everything in the
    // window; dropped, it goes back into the row. Moved by hand rather than by
    // a state: every row would make the state's objects.
    // The drag's own settings are made with the drag as well: most rows are
    // never dragged.
    onDraggedChanged: {
        if (dragged) {
            // The row lands where the pointer is: the point it was taken by,
            // read while the content rests in the row.
            listItem.dragGrip = listItem.mapToItem(dragContent, listItem.pressPoint.x, listItem.pressPoint.y)
            dragContent.Drag.hotSpot = listItem.dragGrip
            dragContent.Drag.keys = [dragKey]
            dragContent.Drag.source = row
            var layer = dragLayer ? dragLayer : row
            var place = mapToItem(layer, 0, 0)
            dragContent.parent = layer
            dragContent.x = place.x
            dragContent.y = place.y
            dragContent.z = 1000
            dragContent.Drag.active = true
        } else {
            dragContent.Drag.active = false
            dragContent.parent = row
            dragContent.x = 0
            dragContent.y = 0
            dragContent.z = 0
        }
    }

    Rectangle {
        id: dragContent

        width: row.width
        height: row.height
        color: row.dragged ? appStyle.rows.dragContentBgColor : "transparent"
        // See-through while dragged: the row or day it would land on shows
        // under it, with its mark.
        opacity: row.dragged ? appStyle.rows.dragContentOpacity : 1
    }
}
