import QtQuick 2.15
import "edit"

// The edit panel with a folder inside another.
PanelShot {
    height: 400

    Component.onCompleted: {
        ProjectHandler.createFolder({ NAME: t("Tools", "Инструменты"), MEMO: t("Shed and garage", "Сарай и гараж"),
                                      FOLDER: true, PARENT: Fixture.folderId })
        panel.showPanel("folder", ProjectHandler.getProjectById(ProjectHandler.lastCreatedProjectId()))
        panel.editContent.clearFocus()
    }
}
