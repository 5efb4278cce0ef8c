import QtQuick 2.15
import "edit"

// The edit panel with a folder inside another.
PanelShot {
    property string folderId: ""

    height: 400

    Component.onCompleted: {
        ProjectHandler.createFolder({ NAME: t("Tools", "Инструменты"), MEMO: t("Shed and garage", "Сарай и гараж"),
                                      FOLDER: true, PARENT: Fixture.folderId })
        folderId = ProjectHandler.lastCreatedProjectId()
        panel.showPanel("folder", ProjectHandler.getProjectById(folderId))
        panel.editContent.clearFocus()
    }
    // The folder goes with the shot: the later shots of the store's lists
    // show their own objects only.
    Component.onDestruction: ProjectHandler.removeProject(ProjectHandler.getProjectById(folderId))
}
