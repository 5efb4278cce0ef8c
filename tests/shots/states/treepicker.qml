import QtQuick 2.15
import "frame"

// The project picker opened on a project inside a folder: its folder opened
// and the project selected.
WindowFrame {
    Component.onCompleted: {
        var picker = popupHelper.showTreeViewPopup("PROJECT", 360)
        picker.moveTo(520, 120)
        picker.selectTreeItem(Fixture.projectId)
        picker.view.selectItemById(Fixture.projectId, false)
    }
}
