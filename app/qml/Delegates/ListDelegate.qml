import QtQuick 2.15
import QtQml.Models 2.15
import com.brenik.managers 1.0

// The row a list page's view makes for each record: an optional section
// header and, below it, the row that the page declares inside this one. It
// keeps the selection (the view's current row, and the view's selection of
// records) and passes the pointer, the keys and drops on to the row.
DraggableItem {
    id: listItem

    // The row's roles in the list model.
    required property int index
    required property var listItemRole
    required property int dueStateRole
    required property string startTextRole
    required property string dueTextRole
    required property var planDayRole
    readonly property var listRecord: listItemRole
    readonly property string objectId: listRecord && listRecord.ID ? listRecord.ID : ""
    readonly property int rowIndex: index
    // The record as the page's row takes it (an empty one while the model
    // has none for this row).
    readonly property var rowRecord: listRecord ? listRecord : ({})
    // The page's row under the section header: the page declares it inside
    // this list row (its rowObject the rowRecord, its listItem this row, its
    // y the sectionHeaderHeight) and names it here.
    property MemoRow contentItem: null
    readonly property real sectionHeaderHeight: sectionLoader.item ? sectionLoader.item.height : 0
    readonly property string sectionValue: ListView.section
    readonly property bool showsSectionHeader: viewControl !== null && sectionValue !== ""
                                               && sectionValue !== ListView.previousSection

    function selectionCount() {
        return selection ? selection.count : 0
    }
    function deleteItem() { if (contentItem) contentItem.handleDeleteObjects() }

    viewControl: ListView.view
    // The view's width, not its content item's: the content item may size
    // itself after its rows while one is being removed.
    width: viewControl ? viewControl.width : 0
    delegateModel: viewControl && viewControl.model && viewControl.model.groups !== undefined ? viewControl.model : null
    planDay: planDayRole
    // -1 once the row's record has left the model (the row may linger a moment).
    currentItemIndex: rowIndex
    delegateIndex: delegateModel ? DelegateModel.itemsIndex : -1
    selection: viewControl && viewControl.selection ? viewControl.selection : null
    // The count's signal tells of every change of the selection. A row
    // without a record ID (the contexts' "No context") is drawn selected
    // while it is current.
    inSelectedGroup: objectId === "" ? itemSelected
                                     : selection !== null && selection.count > 0 && selection.contains(objectId)
    height: sectionHeaderHeight + (contentItem ? contentItem.height : 0)
    dropIndicatorOffset: dropIndicatorOnTop ? sectionHeaderHeight : 0
    dragTarget: dragActive && contentItem ? contentItem.dragContent : null

    // A delegate model makes new rows for a new model: the row reads its once.
    Component.onCompleted: listModel = delegateModel ? delegateModel.model : null
    // A view that reuses its rows sets this one aside to show another record
    // later: what it showed of its own goes, as it would with a new row.
    ListView.onPooled: {
        dragActive = false
        dropIndicatorVisible = false
        if (pressTimer)
            pressTimer.stop()
        if (contentItem)
            contentItem.setAside()
    }
    // The current row is selected alone (the selection knows when the row
    // only shows the same record anew).
    onItemSelectedChanged: {
        if (itemSelected && selection)
            selection.setCurrent(currentItemIndex)
    }
    onClicked: {
        if (contentItem)
            contentItem.handleClick(mouse)
    }
    onDoubleClicked: {
        if (contentItem)
            contentItem.handleDoubleClick(mouse)
    }
    // The part under the pointer shows it is pointed at.
    onPositionChanged: {
        if (contentItem && contentItem.hoverParts)
            contentItem.hoveredPart = RowGeometry.partAt(contentItem.parts, listItem, Qt.point(mouse.x, mouse.y))
    }
    // The row's content is dropped where the pointer lets it go.
    onReleased: {
        if (dragActive && contentItem)
            contentItem.dragContent.Drag.drop()
    }
    // A row dragged over this one: whether it may land here, and the edge it
    // would land at (the top when it comes from below).
    onDropAreaEntered: {
        if (!contentItem)
            return
        contentItem.dropAction = contentItem.dropFrom(event.source, planDay !== undefined)
        dropIndicatorOnTop = event.source.currentItemIndex > currentItemIndex
        dropIndicatorVisible = event.source !== contentItem
    }
    // A row dropped here: re-dated to the plan's day, or given this row's
    // place in the list's order, as the rules decide for the two rows.
    onDropAreaDropped: {
        if (!contentItem)
            return
        var dragged = event.source
        switch (contentItem.dropFrom(dragged, planDay !== undefined)) {
        case RowRules.MoveToPlanDay:
            dragged.changeDueDate(planDay)
            break
        case RowRules.Reorder:
            if (viewControl && "dragActive" in viewControl)
                viewControl.dragActive = false
            RowActions.drop(listModel, dragged.currentItemIndex, delegateIndex)
            contentItem.itemMoved()
            break
        }
    }

    // The section's header, on the first row of each section; a header of
    // the view's own sectionDelegate handles its clicks itself.
    Loader {
        id: sectionLoader

        width: parent.width
        active: listItem.showsSectionHeader
        sourceComponent: listItem.viewControl && listItem.viewControl.sectionDelegate
                         ? listItem.viewControl.sectionDelegate : defaultSectionHeader
    }

    Component {
        id: defaultSectionHeader

        SectionHeaderDelegate {
            readonly property var info: listItem.viewControl && listItem.viewControl.sectionInfoHash
                                        ? listItem.viewControl.sectionInfoHash[listItem.sectionValue] : undefined

            text: info && info.text ? info.text : (listItem.viewControl.mainSectionName || "")
            iconVisible: !!(info && info.hasIcon)
            rotatedIcon: info ? !!info.rotatedIcon : true
            onClicked: {
                // The page's action for the section, when it has one.
                if (info && info.func)
                    info.func()
                centreTimer.restart()
            }

            MouseArea {
                // A right click on the header is one on the list's empty space.
                anchors.fill: parent
                acceptedButtons: Qt.RightButton
                onClicked: listItem.viewControl.styledList.showContextMenu()
            }

            // Centres the current row once the section has folded or unfolded.
            Timer {
                id: centreTimer

                interval: appStyle.delegates.taskListDelegate.heightAnimationDuration
                onTriggered: {
                    var view = listItem.viewControl
                    if (view && view.currentIndex >= 0)
                        view.positionViewAtIndex(view.currentIndex, ListView.Center)
                }
            }
        }
    }
}
