import QtQuick 2.15
import "../Delegates"

// A row of a tree page's tree: a dragged row enters only where the page lets
// it land, and what is dropped on it goes to the page.
TreeViewDelegate {
    property TreeViewPage page: null

    onDragEntering: {
        if (page.controller.refusesDrop(rowObject, drag.source ? drag.source.rowObject : null))
            drag.accepted = false
    }
    onDropAreaDropped: page.controller.drop(rowObject, itemIndex, event.source.rowObject, event.source.dragKey,
                                            event.source.currentItemIndex)
}
