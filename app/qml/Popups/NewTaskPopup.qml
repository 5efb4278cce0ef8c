import QtQuick 2.15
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

    // Answers whether the task was created; the popup is gone then.
    function save() {
        var form = editItem
        var error = EditSave.taskError(form)
        if (error) {
            popupHelper.showMessageDialog(qsTr("Save Error"), error)
            return false
        }
        var task = {
            NAME: EditSave.trimmed(form.taskNameText),
            PARENT: form.currentProjectId,
            MEMO: EditSave.trimmed(form.memoText),
            CONTEXT: form.currentContextId,
            PERIOD: form.getPeriodString()
        }
        if (EditSave.hasDate(form.startDate))
            task.START = form.startDate
        if (EditSave.hasDate(form.dueDate))
            task.DUE = form.dueDate
        // The store's refusal is said; the popup stays with what was typed.
        if (!TaskHandler.createTask(task)) {
            popupHelper.showWriteError()
            return false
        }
        task.ID = TaskHandler.lastCreatedTaskId()
        form.reminders.schedule(task, notificationLimit)
        destroyPopup()
        return true
    }

    // A preset given before the form exists is applied when it comes.
    function applyProjectId() {
        if (editItem && projectId !== "")
            editItem.setProjectId(projectId)
    }

    function applyContextId() {
        if (editItem && contextId !== "")
            editItem.setContextId(contextId)
    }

    function applyDueDateTime() {
        if (editItem && EditSave.hasDate(dueDateTime))
            editItem.setDueDateTime(dueDateTime)
    }

    objectName: "NewTaskPopup"
    title: qsTr("New task")
    content: Component { TaskInfoContent {} }

    onEditItemChanged: {
        applyProjectId()
        applyContextId()
        applyDueDateTime()
    }
    onProjectIdChanged: applyProjectId()
    onContextIdChanged: applyContextId()
    onDueDateTimeChanged: applyDueDateTime()
    onSaveClicked: save()
}
