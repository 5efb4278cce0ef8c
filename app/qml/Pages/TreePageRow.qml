import QtQuick 2.15
import "../Delegates"

// A row of a tree page's tree: a dragged row enters only where the page lets
// it land, and what is dropped on it goes to the page.
TreeViewDelegate {
    property TreeViewPage page: null

    function handleDragEnter(event) {
        if (page.controller.refusesDrop(rowObject, event.source ? event.source.rowObject : null))
            event.accepted = false
    }

    onDropAreaDropped: page.controller.drop(rowObject, itemIndex, event.source)
}
