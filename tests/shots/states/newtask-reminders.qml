import QtQuick 2.15
import QtQuick.Window 2.15
import "frame"

// The new-task popup for a project with dates, with the reminder popup of its
// due time open beside the form.
WindowFrame {
    id: frame

    property var taskPopup: null
    property var reminderPopup: null
    // Removed again afterwards: the later states show the fixture alone.
    property string orchardId
    readonly property bool shotReady: reminderPopup !== null

    function findByName(item, name) {
        if (item.objectName === name)
            return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = findByName(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    Component.onCompleted: {
        ProjectHandler.createProject({ NAME: t("Orchard", "Сад"), PARENT: Fixture.folderId,
                                       START: new Date(Date.UTC(2026, 3, 1, 8, 0)),
                                       DUE: new Date(Date.UTC(2026, 3, 30, 23, 0)) })
        taskPopup = popupHelper.showTaskPopup()
        orchardId = ProjectHandler.lastCreatedProjectId()
        taskPopup.projectId = orchardId
        taskPopup.editItem.taskNameText = t("Prune the apple trees", "Обрезать яблони")
    }
    Component.onDestruction: ProjectHandler.removeProject(ProjectHandler.getProjectById(orchardId))

    // Opened once the form is drawn: the popup is placed by where the form's
    // fields were laid out.
    Connections {
        target: frame.Window.window
        function onFrameSwapped() {
            if (!frame.reminderPopup)
                frame.reminderPopup = frame.findByName(frame.taskPopup.editItem, "dueDateTime").showReminderPopup()
        }
    }
}
