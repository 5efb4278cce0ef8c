import QtQuick 2.15
import com.brenik.managers 1.0
import "../Components"
import "../Contents"

// Creates a project from an empty project form, in the folder it was opened for.
NewObjectPopup {
    id: popup

    property string parentFolderId: ""

    objectName: "NewProjectPopup"
    title: qsTr("New project")
    content: Component { ProjectInfoContent {} }

    onSaveClicked: {
        var form = editItem
        var fields = {
            name: form.projectName, memo: form.memoText, parentFolderId: form.parentFolderId,
            contextId: form.contextId, state: form.projectState, start: form.startDate, due: form.dueDate
        }
        if (saving.createProject(fields))
            destroyPopup()
    }

    NewObjectPresets {
        formShown: popup.editItem !== null
        parentFolderId: popup.parentFolderId
        onParentFolderPreset: popup.editItem.setParentFolderId(id)
    }

    NewObjectSave {
        id: saving

        projects: ProjectHandler
        onRefused: popupHelper.showMessageDialog(title, message)
        onWriteFailed: popupHelper.showWriteError()
    }
}
