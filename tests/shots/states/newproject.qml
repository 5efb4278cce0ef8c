import QtQuick 2.15
import "frame"

// The new-project popup opened inside a parent, a name typed.
WindowFrame {
    Component.onCompleted: {
        var popup = popupHelper.showDocument("NewProjectPopup")
        popup.parentFolderId = Fixture.folderId
        popup.editItem.projectName = t("Herb garden", "Грядка с травами")
    }
}
