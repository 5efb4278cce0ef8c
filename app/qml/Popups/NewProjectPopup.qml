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
        if (saving.createProject(editItem))
            destroyPopup()
    }

    NewObjectPresets {
        form: popup.editItem
        parentFolderId: popup.parentFolderId
    }

    NewObjectSave {
        id: saving

        popups: popupHelper
        projects: ProjectHandler
    }
}
