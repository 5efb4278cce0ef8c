import QtQuick 2.15
import "../Components"
import "../ContentFragments"
import com.brenik.managers 1.0

// Every editable field of one task. It writes nothing itself: the edit panel
// and the new-task popup read its values and store them.
InfoContent {
    id: content

    property var editTask: undefined
    property alias taskNameText: taskNameArea.text
    property alias memoText: memoArea.text
    property alias currentProjectId: projectComboBox.objectId
    property alias currentContextId: contextComboBox.objectId
    // A daily or weekly task is edited as one day with a start and an end time.
    readonly property bool dailyOrWeekly: repetitionFragment.isDailyOrWeekly
    readonly property var startDate: dailyOrWeekly ? startTimeFragment.dateTime : startDateTime.dateTime
    readonly property var dueDate: dailyOrWeekly ? endTimeFragment.dateTime : dueDateTime.dateTime
    readonly property var startDateReminders: dailyOrWeekly ? startTimeFragment.reminderArray : startDateTime.reminderArray
    readonly property var dueDateReminders: dailyOrWeekly ? endTimeFragment.reminderArray : dueDateTime.reminderArray
    // Schedules the chosen reminders once the task is stored.
    readonly property alias reminders: taskReminders
    property bool initInProcess: false

    function getPeriodString() {
        return repetitionFragment.getPeriodString()
    }

    // The fields the edit panel saves, as the checks and the change read them.
    function form() {
        return { record: editTask, name: taskNameText, memo: memoText, parent: currentProjectId,
                 context: currentContextId, start: startDate, due: dueDate, period: getPeriodString() }
    }

    function initialize(task) {
        initInProcess = true
        // The panel edits a repeating task itself, never one of its occurrences.
        if (task && task.REPEATED)
            task = TaskHandler.getTaskById(task.ID)
        taskNameArea.clearFocus()
        editTask = task
        if (task) {
            taskNameArea.text = EditSave.editableName(task.NAME)
            memoArea.text = task.MEMO !== undefined ? task.MEMO : ""
            projectComboBox.objectId = task.PARENT !== undefined ? task.PARENT : ""
            contextComboBox.objectId = task.CONTEXT ? task.CONTEXT : ""
            startDateTime.init(task.START)
            dueDateTime.init(task.DUE)
            repetitionFragment.initWithPeriodString(task.PERIOD)
            var startField = dailyOrWeekly ? startTimeFragment : startDateTime
            var dueField = dailyOrWeekly ? endTimeFragment : dueDateTime
            startField.initReminderArray(taskReminders.scheduledAtStart(task))
            dueField.initReminderArray(taskReminders.scheduledAtDue(task))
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

    textAreas: [taskNameArea, memoArea]
    height: column.height

    Component.onCompleted: {
        startDateTime.initWithDefaultTime(Settings.defaultStartTime)
        startTimeFragment.initWithDefaultTime(Settings.defaultStartTime)
        dueDateTime.initWithDefaultTime(Settings.defaultDueTime)
        endTimeFragment.initWithDefaultTime(Settings.defaultDueTime)
        taskNameArea.setFocus()
    }

    // The day and time fields take over what the date fields hold, and back
    // (a day that is gone, as when the form closes, leaves them as they were).
    onDailyOrWeeklyChanged: {
        if (dailyOrWeekly) {
            dateFragment.init(EditSave.hasDate(dueDateTime.dateTime) ? dueDateTime.dateTime
                                                                     : DateLogic.wallClockOf(Helper.now()))
            startTimeFragment.takeOver(startDateTime)
            endTimeFragment.takeOver(dueDateTime)
        } else if (!initInProcess) {
            startDateTime.takeOver(startTimeFragment)
            dueDateTime.takeOver(endTimeFragment)
        }
    }

    TaskReminders {
        id: taskReminders

        notifications: NotificationManager
        repeatedTaskHelper: RepeatedTaskHelper
        startTypes: content.startDateReminders
        dueTypes: content.dueDateReminders
        onLimitReached: popupHelper.showNotificationLimitMessage()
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
                visible: !content.dailyOrWeekly
            }

            DateTimeFragment {
                id: dueDateTime

                objectName: "dueDateTime"
                dateType: "DUE"
                labelText: qsTr("Due date")
                visible: !content.dailyOrWeekly
            }

            DateFragment {
                id: dateFragment

                objectName: "dateFragment"
                labelText: qsTr("Date")
                visible: content.dailyOrWeekly
            }

            TimeFragment {
                id: startTimeFragment

                objectName: "startTimeFragment"
                dateType: "START"
                labelText: qsTr("Start time")
                date: dateFragment.date
                visible: content.dailyOrWeekly
            }

            TimeFragment {
                id: endTimeFragment

                objectName: "endTimeFragment"
                dateType: "DUE"
                labelText: qsTr("End time")
                date: dateFragment.date
                visible: content.dailyOrWeekly
            }
        }

        TaskRepetitionFragment {
            id: repetitionFragment

            objectName: "repetitionFragment"
            width: parent.width
            startDateTime: content.startDate
            dueDateTime: content.dueDate
            onStartDateTimeUpdated: content.setStartDateTime(dateTime)
            onDueDateTimeUpdated: content.dailyOrWeekly ? dateFragment.init(dateTime) : content.setDueDateTime(dateTime)
            onOpened: content.bringIntoView(repetitionFragment)
        }
    }
}
