import QtQuick 2.15
import "edit"

// The edit panel with a weekly task: one day, start and end times, the
// repetition opened.
PanelShot {
    height: 760

    Component.onCompleted: {
        TaskHandler.createTask({
            NAME: t("Water the greenhouse", "Полить теплицу"),
            PARENT: Fixture.projectId,
            START: new Date(Date.UTC(2026, 2, 17, 7, 0)),
            DUE: new Date(Date.UTC(2026, 2, 17, 7, 30)),
            PERIOD: "w;1;2,4,6"
        })
        panel.showPanel("task", TaskHandler.getTaskById(TaskHandler.lastCreatedTaskId()))
        panel.editContent.clearFocus()
        findByName(panel.editContent, "endTimeFragment").reminderArray = [1]
    }
}
