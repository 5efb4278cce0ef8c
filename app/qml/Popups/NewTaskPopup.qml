import QtQuick 2.15
import com.brenik.managers 1.0
import "../Components"
import "../Contents"

// Creates a task from an empty task form, preset from where it was opened.
NewObjectPopup {
    id: popup

    property string projectId: ""
    property string contextId: ""
    property var dueDateTime: undefined
    // The most reminders the system keeps at once; 0 when it sets no limit.
    property int notificationLimit: Qt.platform.os === "osx" ? 64 : 0

    objectName: "NewTaskPopup"
    title: qsTr("New task")
    content: Component { TaskInfoContent {} }

    onSaveClicked: {
        var form = editItem
        var fields = {
            name: form.taskNameText, memo: form.memoText, projectId: form.currentProjectId,
            contextId: form.currentContextId, period: form.getPeriodString(), start: form.startDate, due: form.dueDate
        }
        if (saving.createTask(fields, form.reminders, notificationLimit))
            destroyPopup()
    }

    // A preset given before the form exists is applied when it comes.
    NewObjectPresets {
        formShown: popup.editItem !== null
        projectId: popup.projectId
        contextId: popup.contextId
        dueDateTime: popup.dueDateTime
        onProjectPreset: popup.editItem.setProjectId(id)
        onContextPreset: popup.editItem.setContextId(id)
        onDueDateTimePreset: popup.editItem.setDueDateTime(value)
    }

    NewObjectSave {
        id: saving

        tasks: TaskHandler
        onRefused: popupHelper.showMessageDialog(title, message)
        onWriteFailed: popupHelper.showWriteError()
    }
}
