import QtQuick 2.15
import com.brenik.managers 1.0

// The tree picker of a row's project or context: under the chain that was
// clicked, or above it where there is more room, kept inside the window.
QtObject {
    id: picker

    // An item of the tree (a project or context ID) was chosen.
    signal chosen(string treeModelType, string itemId)

    // treeModelType "PROJECT" or "CONTEXT"; selectedId the row's current one.
    function open(chain, treeModelType, selectedId) {
        var size = appStyle.popups.treeViewPopup
        var popup = popupHelper.showTreeViewPopup(treeModelType, size.height)
        if (!popup)
            return
        var area = popup.parent
        var place = Placement.pickerPlace(chain.mapToItem(area, 0, 0, chain.width, 1.05 * chain.height),
                                          Qt.size(size.width, size.height), Qt.size(area.width, area.height))
        popup.popupHeight = place.height
        popup.moveTo(place.x, place.y)
        popup.selectTreeItem(selectedId)
        popup.itemChanged.connect(function(itemId) { picker.chosen(treeModelType, itemId) })
    }
}
