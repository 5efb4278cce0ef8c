import QtQuick 2.15

// The tree picker of a row's project or context: under the chain that was
// clicked, or above it where there is more room, kept inside the window.
QtObject {
    id: picker

    // An item of the tree (a project or context ID) was chosen.
    signal chosen(string treeModelType, string itemId)

    // treeModelType "PROJECT" or "CONTEXT"; selectedId the row's current one.
    function open(chain, treeModelType, selectedId) {
        var height = appStyle.popups.treeViewPopup.height
        var popup = popupHelper.showTreeViewPopup(treeModelType, height)
        if (!popup)
            return
        var area = popup.parent
        var point = chain.mapToItem(area, 0, 1.05 * chain.height)
        var below = area.height - point.y - 30
        var above = area.height - below - 1.05 * chain.height - 50
        var y = point.y
        if (above > below) {
            height = Math.min(height, above)
            y = point.y - height - 1.05 * chain.height
        } else {
            height = Math.min(height, below)
        }
        popup.popupHeight = height
        var width = appStyle.popups.treeViewPopup.width
        popup.moveTo(point.x + 30 + width > area.width ? area.width - width - 30 : point.x, y)
        popup.selectTreeItem(selectedId)
        popup.itemChanged.connect(function(itemId) { picker.chosen(treeModelType, itemId) })
    }
}
