import QtQuick 2.15
import "../Components"
import "../ContentFragments"
import "../Components/EditSave.js" as EditSave

// Every editable field of one task. It writes nothing itself: the edit panel
// and the new-task popup read its values and store them.
Item {
    id: content

    property var editTask: undefined
    property alias taskNameText: taskNameArea.text
    property alias memoText: memoArea.text
    property alias currentProjectId: projectComboBox.objectId
    property alias currentContextId: contextComboBox.objectId
    readonly property var startDate: startDateTime.dateTime
    readonly property var dueDate: dueDateTime.dateTime
    readonly property var startDateReminders: startDateTime.reminderArray
    readonly property var dueDateReminders: dueDateTime.reminderArray
    // The repeat rule of the task, kept as it is stored.
    property string periodString: ""
    property bool initInProcess: false

    function getPeriodString() {
        return periodString
    }

    function remindersOf(task, dateKey, value) {
        var types = []
        if (!EditSave.hasDate(value))
            return types
        for (var type = 0; type <= 8; ++type) {
            var request = { ID: task.ID }
            request[dateKey] = value
            if (NotificationManager.hasScheduledNotification(request, type))
                types.push(type)
        }
        return types
    }

    function initialize(task) {
        initInProcess = true
        // The panel edits a repeating task itself, never one of its occurrences.
        if (task && task.REPEATED)
            task = TaskHandler.getTaskById(task.ID)
        taskNameArea.clearFocus()
        editTask = task
        if (task) {
            taskNameArea.text = task.NAME !== undefined ? task.NAME : ""
            memoArea.text = task.MEMO !== undefined ? task.MEMO : ""
            projectComboBox.objectId = task.PARENT !== undefined ? task.PARENT : ""
            contextComboBox.objectId = task.CONTEXT ? task.CONTEXT : ""
            startDateTime.init(task.START)
            dueDateTime.init(task.DUE)
            periodString = task.PERIOD ? task.PERIOD : ""
            startDateTime.initReminderArray(remindersOf(task, "STARTDATE", task.START))
            dueDateTime.initReminderArray(remindersOf(task, "DUEDATE", task.DUE))
        }
        initInProcess = false
    }

    // The project's own context and dates come along, except for the inbox
    // and One Step Actions, which have none.
    function setProjectId(projectId) {
        projectComboBox.objectId = projectId
        if (projectId === PredefinedDataHelper.zelvoBoxId || projectId === PredefinedDataHelper.oneStepActionsId)
            return
        var project = ProjectHandler.getProjectById(projectId)
        if (!project)
            return
        if (project.CONTEXT)
            setContextId(project.CONTEXT)
        setStartDateTime(project.START)
        setDueDateTime(project.DUE)
    }

    function setContextId(contextId) {
        contextComboBox.objectId = contextId
    }

    function setStartDateTime(dateTime) {
        if (EditSave.hasDate(dateTime))
            startDateTime.init(dateTime)
        else
            startDateTime.resetDate()
    }

    function setDueDateTime(dateTime) {
        if (EditSave.hasDate(dateTime))
            dueDateTime.init(dateTime)
        else
            dueDateTime.resetDate()
    }

    function clearFocus() {
        taskNameArea.clearFocus()
        memoArea.clearFocus()
    }

    width: parent ? parent.width : 0
    height: column.height

    Component.onCompleted: {
        startDateTime.initWithDefaultTime(Settings.defaultStartTime)
        dueDateTime.initWithDefaultTime(Settings.defaultDueTime)
        taskNameArea.setFocus()
    }

    // A press the text areas do not take ends their editing.
    MouseArea {
        anchors.fill: parent
        onPressed: {
            content.clearFocus()
            mouse.accepted = false
        }
    }

    Column {
        id: column

        width: parent.width
        spacing: 36

        Column {
            width: parent.width
            spacing: 2

            TextAreaFragment {
                id: taskNameArea

                objectName: "taskNameArea"
                placeholderText: qsTr("Input task name")
                maximumLength: 500
                onTabKeyPressed: memoArea.setFocus()
                onBacktabKeyPressed: memoArea.setFocus()
            }

            TextAreaFragment {
                id: memoArea

                objectName: "memoArea"
                placeholderText: qsTr("Input memo text")
                maximumLength: 1024
                onTabKeyPressed: taskNameArea.setFocus()
                onBacktabKeyPressed: taskNameArea.setFocus()
            }
        }

        Column {
            width: parent.width
            spacing: 2

            ComboBoxFragment {
                id: projectComboBox

                objectName: "projectComboBox"
                objectType: "PROJECT"
                iconSource: objectId === PredefinedDataHelper.zelvoBoxId ? "qrc:/icons/treeview/zelvo_box_gray.svg"
                                                                         : "qrc:/icons/project/project_list_gray_filled.svg"
            }

            ComboBoxFragment {
                id: contextComboBox

                objectName: "contextComboBox"
                objectType: "CONTEXT"
                iconSource: "qrc:/icons/context/context_gray.svg"
            }
        }

        Column {
            width: parent.width
            spacing: 2

            DateTimeFragment {
                id: startDateTime

                objectName: "startDateTime"
                dateType: "START"
                labelText: qsTr("Start date")
            }

            DateTimeFragment {
                id: dueDateTime

                objectName: "dueDateTime"
                dateType: "DUE"
                labelText: qsTr("Due date")
            }
        }
    }
}
