import QtQuick 2.15
import QtQml 2.15
import com.brenik.managers 1.0
import "../Components"
import "../Contents"

// Creates a folder from an empty folder form, in the folder it was opened for.
NewObjectPopup {
    id: popup

    property string parentFolderId: ""

    objectName: "NewFolderPopup"
    title: qsTr("New folder")
    content: Component { FolderInfoContent {} }

    onSaveClicked: {
        var fields = { name: editItem.folderName, memo: editItem.memoText, parentId: editItem.folderParent }
        if (saving.createFolder(fields))
            destroyPopup()
    }

    NewObjectSave {
        id: saving

        projects: ProjectHandler
        onRefused: popupHelper.showMessageDialog(title, message)
        onWriteFailed: popupHelper.showWriteError()
    }

    // The form starts in the folder it was opened for, whenever the form comes.
    Binding {
        target: popup.editItem
        property: "folderParent"
        value: popup.parentFolderId
        when: popup.editItem !== null
        restoreMode: Binding.RestoreNone
    }
}
