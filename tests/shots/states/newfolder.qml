import QtQuick 2.15
import "frame"

// The new-folder popup opened inside a parent, a name typed.
WindowFrame {
    Component.onCompleted: {
        var popup = popupHelper.showDocument("NewFolderPopup")
        popup.parentFolderId = Fixture.folderId
        popup.editItem.folderName = t("Orchard", "Сад")
    }
}
