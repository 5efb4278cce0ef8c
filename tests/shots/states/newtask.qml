import QtQuick 2.15
import "frame"

// The new-task popup opened for a project with a context and dates, a name typed.
WindowFrame {
    // Removed again afterwards: the later states show the fixture alone.
    property string orchardId

    Component.onCompleted: {
        ProjectHandler.createProject({ NAME: t("Orchard", "Сад"), PARENT: Fixture.folderId, CONTEXT: Fixture.contextId,
                                       START: new Date(Date.UTC(2026, 3, 1, 8, 0)),
                                       DUE: new Date(Date.UTC(2026, 3, 30, 23, 0)) })
        var popup = popupHelper.showTaskPopup()
        orchardId = ProjectHandler.lastCreatedProjectId()
        popup.projectId = orchardId
        popup.editItem.taskNameText = t("Prune the apple trees", "Обрезать яблони")
    }
    Component.onDestruction: ProjectHandler.removeProject(ProjectHandler.getProjectById(orchardId))
}
