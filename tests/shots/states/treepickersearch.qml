import QtQuick 2.15
import "frame"

// The context picker while searching: the flat list of matches, the match
// marked in each name.
WindowFrame {
    Component.onCompleted: {
        var picker = popupHelper.showTreeViewPopup("CONTEXT", 300)
        picker.moveTo(520, 120)
        picker.selectTreeItem(Fixture.contextId)
        picker.searchText = "r"
        picker.view.model.searchString = picker.searchText
    }
}
