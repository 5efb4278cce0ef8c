import QtQuick 2.15
import "../Components"
import "../Contents"

// Creates a project from an empty project form, in the folder it was opened for.
NewObjectPopup {
    id: popup

    property string parentFolderId: ""

    // Answers whether the project was created; the popup is gone then.
    function save() {
        var form = editItem
        var error = EditSave.projectError(form)
        if (error) {
            popupHelper.showMessageDialog(qsTr("Save Error"), error)
            return false
        }
        var project = {
            NAME: EditSave.trimmed(form.projectName),
            MEMO: EditSave.trimmed(form.memoText),
            PARENT: form.parentFolderId,
            CONTEXT: form.contextId,
            STATE: form.projectState
        }
        if (EditSave.hasDate(form.startDate))
            project.START = form.startDate
        if (EditSave.hasDate(form.dueDate))
            project.DUE = form.dueDate
        // The store's refusal is said; the popup stays with what was typed.
        if (!ProjectHandler.createProject(project)) {
            popupHelper.showWriteError()
            return false
        }
        destroyPopup()
        return true
    }

    function applyParentFolderId() {
        if (editItem && parentFolderId !== "")
            editItem.setParentFolderId(parentFolderId)
    }

    objectName: "NewProjectPopup"
    title: qsTr("New project")
    content: Component { ProjectInfoContent {} }

    onEditItemChanged: applyParentFolderId()
    onParentFolderIdChanged: applyParentFolderId()
    onSaveClicked: save()
}
