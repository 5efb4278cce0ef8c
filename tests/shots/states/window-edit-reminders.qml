import QtQuick 2.15
import "window"

// The inbox with a task open in the edit panel and the reminder popup of its
// due time open beside the form. The task is removed again afterwards.
MainWindowShot {
    id: shot

    readonly property bool russian: Shot.language === "ru"
    property string taskId
    readonly property bool seeded: seed()
    readonly property var page: shotWindow ? shotWindow.pageArea.item : null
    property var reminderPopup: null
    readonly property bool shotReady: reminderPopup !== null

    function t(english, russianText) {
        return russian ? russianText : english
    }

    function seed() {
        TaskHandler.createTask({ NAME: t("Renew the car insurance", "Продлить страховку машины"),
                                 PARENT: PredefinedDataHelper.zelvoBoxId, PERIOD: "",
                                 DUE: new Date(Date.UTC(2026, 2, 20, 18, 0)) })
        taskId = TaskHandler.lastCreatedTaskId()
        return true
    }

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

    section: 0

    Component.onDestruction: TaskHandler.removeTask(TaskHandler.getTaskById(taskId))

    // The panel opens once the page is drawn, the popup once the panel is:
    // the popup is placed by where the form's fields were laid out.
    property Connections frames: Connections {
        target: shot.shotWindow
        function onFrameSwapped() {
            if (!shot.page || shot.reminderPopup)
                return
            if (!shot.page.isEditActive) {
                shot.page.showEditPanel("task", TaskHandler.getTaskById(shot.taskId))
                shot.page.editItem.editContent.clearFocus()
                shot.shotWindow.update()
                return
            }
            shot.reminderPopup = shot.findByName(shot.page.editItem.editContent, "dueDateTime").showReminderPopup()
        }
    }
}
