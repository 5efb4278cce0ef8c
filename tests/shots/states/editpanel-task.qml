import QtQuick 2.15
import "edit"

// The edit panel with a task that has every field filled.
PanelShot {
    // Removed again afterwards: the later states show the fixture alone.
    property string taskId

    Component.onDestruction: TaskHandler.removeTask(TaskHandler.getTaskById(taskId))
    Component.onCompleted: {
        TaskHandler.createTask({
            NAME: t("Order seed potatoes for the north beds", "Заказать семенной картофель для северных грядок"),
            MEMO: t("Two varieties, 5 kg each.\nAsk about delivery before May.",
                    "Два сорта, по 5 кг.\nУточнить доставку до мая."),
            PARENT: Fixture.projectId,
            CONTEXT: Fixture.contextId,
            START: new Date(Date.UTC(2026, 3, 2, 9, 0)),
            DUE: new Date(Date.UTC(2026, 3, 6, 18, 30))
        })
        taskId = TaskHandler.lastCreatedTaskId()
        panel.showPanel("task", TaskHandler.getTaskById(taskId))
        panel.editContent.clearFocus()
        findByName(panel.editContent, "startDateTime").reminderArray = [0]
        findByName(panel.editContent, "dueDateTime").reminderArray = [4, 7]
    }
}
