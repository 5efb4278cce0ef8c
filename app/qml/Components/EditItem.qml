import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4

// The side panel in which a list page edits one task, project, folder or
// context: Save and Cancel in the header, the form of the object's kind below.
Rectangle {
    id: editItem

    readonly property alias editContent: contentLoader.item
    // The most reminders the system keeps at once; 0 when it sets no limit.
    property int notificationLimit: Qt.platform.os === "osx" ? 64 : 0

    signal saveClicked()
    signal cancelClicked()

    // The form is loaded afresh every time, so the input of a previous object
    // is never carried over.
    function showPanel(kind, initObject) {
        state = ""
        state = kind
        visible = true
        forceActiveFocus()
        if (editContent)
            editContent.initialize(initObject)
    }

    function hidePanel() {
        state = ""
        visible = false
    }

    function refuse(message) {
        popupHelper.showMessageDialog(qsTr("Save Error"), message)
        return false
    }

    // Each save hands the queue the fields the user changed, so that a change
    // still waiting there (a row edited during a synchronisation) keeps its own.
    function saveTask() {
        var content = editContent
        var error = EditSave.taskError(content)
        if (error)
            return refuse(error)
        var task = content.editTask
        var change = { ID: task.ID }
        EditSave.assignName(change, task, content.taskNameText)
        EditSave.assign(change, task, "PARENT", content.currentProjectId)
        EditSave.assign(change, task, "MEMO", EditSave.trimmed(content.memoText))
        EditSave.assign(change, task, "CONTEXT", content.currentContextId)
        EditSave.assign(change, task, "START", content.startDate)
        EditSave.assign(change, task, "DUE", content.dueDate)
        EditSave.assign(change, task, "PERIOD", content.getPeriodString())
        // Reminders follow the stored task: a change the store refused keeps the old ones.
        if (!objectUpdater.updateTask(change))
            return false
        var saved = Records.overlaid(task, change)
        NotificationManager.removeAllNotificationsById(task.ID)
        if (saved.PERIOD)
            RepeatedTaskHelper.removeAllReminders(task.ID)
        content.scheduleReminders(saved, notificationLimit, function() { popupHelper.showNotificationLimitMessage() })
        return true
    }

    function saveProject() {
        var content = editContent
        var error = EditSave.projectError(content)
        if (error)
            return refuse(error)
        var project = content.editProject
        var change = { ID: project.ID }
        EditSave.assignName(change, project, content.projectName)
        EditSave.assign(change, project, "MEMO", EditSave.trimmed(content.memoText))
        EditSave.assign(change, project, "PARENT", content.parentFolderId)
        EditSave.assign(change, project, "CONTEXT", content.contextId)
        EditSave.assign(change, project, "START", content.startDate)
        EditSave.assign(change, project, "DUE", content.dueDate)
        EditSave.assign(change, project, "STATE", content.projectState)
        return objectUpdater.updateProject(change)
    }

    function saveFolder() {
        var content = editContent
        var error = EditSave.folderError(content)
        if (error)
            return refuse(error)
        var folder = content.editFolder
        var change = { ID: folder.ID }
        EditSave.assignName(change, folder, content.folderName)
        EditSave.assign(change, folder, "MEMO", EditSave.trimmed(content.memoText))
        EditSave.assign(change, folder, "PARENT", content.folderParent)
        return objectUpdater.updateProject(change)
    }

    function saveContext() {
        var content = editContent
        var error = EditSave.contextError(content)
        if (error)
            return refuse(error)
        var context = content.editContext
        var change = { ID: context.ID }
        EditSave.assignName(change, context, content.contextName)
        EditSave.assign(change, context, "MEMO", EditSave.trimmed(content.memoText))
        EditSave.assign(change, context, "PARENT", content.contextParent)
        return objectUpdater.updateContext(change)
    }

    // Answers whether the object was stored (or queued during a
    // synchronisation); a refusal, the form's or the store's, keeps the panel
    // open with the user's input. The update queue says why the store refused.
    function save() {
        if (!editContent)
            return false
        var saved = state === "task" ? saveTask()
                  : state === "project" ? saveProject()
                  : state === "folder" ? saveFolder()
                  : saveContext()
        if (saved)
            hidePanel()
        return saved
    }

    width: appStyle.components.editItem.width
    height: parent ? parent.height : 0
    color: appStyle.components.editItem.bgColor
    visible: false

    onSaveClicked: save()
    onCancelClicked: hidePanel()

    states: [
        State {
            name: "task"
            PropertyChanges { target: contentLoader; source: "qrc:/Contents/TaskInfoContent.qml" }
        },
        State {
            name: "project"
            PropertyChanges { target: contentLoader; source: "qrc:/Contents/ProjectInfoContent.qml" }
        },
        State {
            name: "folder"
            PropertyChanges { target: contentLoader; source: "qrc:/Contents/FolderInfoContent.qml" }
        },
        State {
            name: "context"
            PropertyChanges { target: contentLoader; source: "qrc:/Contents/ContextInfoContent.qml" }
        }
    ]

    // A popup on top owns the keys; the save request is the panel's only
    // while none is open.
    Connections {
        target: typeof contentItem !== "undefined" ? contentItem : null
        enabled: editItem.visible
        ignoreUnknownSignals: true
        function onRequestSave() {
            if (popupHelper.visiblePopupCount === 0)
                editItem.saveClicked()
        }
    }

    EditItemHeader {
        id: header

        objectName: "editItemHeader"
        anchors.left: parent.left
        anchors.right: parent.right
        title: qsTr("Edit")
        onSaveClicked: editItem.saveClicked()
        onCancelClicked: editItem.cancelClicked()
    }

    ScrollView {
        id: scrollView

        anchors.top: header.bottom
        anchors.topMargin: 1
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        horizontalScrollBarPolicy: Qt.ScrollBarAlwaysOff
        style: ScrollViewStyle { transientScrollBars: Qt.platform.os !== "windows" }

        Loader {
            id: contentLoader

            width: scrollView.viewport.width
        }
    }
}
