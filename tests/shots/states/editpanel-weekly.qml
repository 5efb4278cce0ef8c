import QtQuick 2.15
import "edit"

// The edit panel with a weekly task: one day, start and end times, the
// repetition opened.
PanelShot {
    // Removed again afterwards: the later states show the fixture alone.
    property string taskId

    height: 760

    Component.onDestruction: TaskHandler.removeTask(TaskHandler.getTaskById(taskId))
    Component.onCompleted: {
        TaskHandler.createTask({
            NAME: t("Water the greenhouse", "Полить теплицу"),
            PARENT: Fixture.projectId,
            START: new Date(Date.UTC(2026, 2, 17, 7, 0)),
            DUE: new Date(Date.UTC(2026, 2, 17, 7, 30)),
            PERIOD: "w;1;2,4,6"
        })
        taskId = TaskHandler.lastCreatedTaskId()
        panel.showPanel("task", TaskHandler.getTaskById(taskId))
        panel.editContent.clearFocus()
        findByName(panel.editContent, "endTimeFragment").reminderArray = [1]
    }
}
