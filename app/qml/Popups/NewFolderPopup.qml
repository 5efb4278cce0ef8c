import QtQuick 2.15
import QtQml 2.15
import "../Components"
import "../Contents"

// Creates a folder from an empty folder form, in the folder it was opened for.
NewObjectPopup {
    id: popup

    property string parentFolderId: ""

    // Answers whether the folder was created; the popup is gone then.
    function save() {
        var form = editItem
        var error = EditSave.nameError("folder", form.folderName)
        if (error) {
            popupHelper.showMessageDialog(qsTr("Save Error"), error)
            return false
        }
        var folder = {
            NAME: EditSave.trimmed(form.folderName),
            MEMO: EditSave.trimmed(form.memoText),
            FOLDER: true,
            PARENT: form.folderParent
        }
        // The store's refusal is said; the popup stays with what was typed.
        if (!ProjectHandler.createFolder(folder)) {
            popupHelper.showWriteError()
            return false
        }
        destroyPopup()
        return true
    }

    objectName: "NewFolderPopup"
    title: qsTr("New folder")
    content: Component { FolderInfoContent {} }

    onSaveClicked: save()

    // The form starts in the folder it was opened for, whenever the form comes.
    Binding {
        target: popup.editItem
        property: "folderParent"
        value: popup.parentFolderId
        when: popup.editItem !== null
        restoreMode: Binding.RestoreNone
    }
}
