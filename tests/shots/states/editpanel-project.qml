import QtQuick 2.15
import "edit"

// The edit panel with a completed project in a folder.
PanelShot {
    // Removed again afterwards: the later states show the fixture alone.
    property string projectId

    height: 560

    Component.onDestruction: ProjectHandler.removeProject(ProjectHandler.getProjectById(projectId))
    Component.onCompleted: {
        ProjectHandler.createProject({
            NAME: t("New greenhouse", "Новая теплица"),
            MEMO: t("Foundation, frame, glazing.", "Фундамент, каркас, остекление."),
            PARENT: Fixture.folderId,
            CONTEXT: Fixture.contextId,
            DUE: new Date(Date.UTC(2026, 4, 31, 23, 0)),
            STATE: COMPLETED_OBJECT_STATE
        })
        projectId = ProjectHandler.lastCreatedProjectId()
        panel.showPanel("project", ProjectHandler.getProjectById(projectId))
        panel.editContent.clearFocus()
    }
}
