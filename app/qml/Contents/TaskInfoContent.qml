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
    property bool initInProcess: false

    function getPeriodString() {
        return repetitionFragment.getPeriodString()
    }

    // The day and time fields take over what the date fields hold, the
    // reminders chosen for them included.
    function enterDailyOrWeeklyMode() {
        dateFragment.init(EditSave.hasDate(dueDateTime.dateTime) ? dueDateTime.dateTime : DateLogic.wallClockOf(Helper.now()))
        startTimeFragment.init(startDateTime.dateTime)
        endTimeFragment.init(dueDateTime.dateTime)
        startTimeFragment.reminderArray = startDateTime.reminderArray.slice()
        endTimeFragment.reminderArray = dueDateTime.reminderArray.slice()
    }

    // And back: the date fields take the day, the times and the reminders
    // that were chosen while the task repeated by days or weeks (a day that
    // is gone, as when the form closes, leaves them as they were).
    function leaveDailyOrWeeklyMode() {
        if (EditSave.hasDate(startTimeFragment.dateTime))
            startDateTime.init(startTimeFragment.dateTime)
        if (EditSave.hasDate(endTimeFragment.dateTime))
            dueDateTime.init(endTimeFragment.dateTime)
        startDateTime.reminderArray = startTimeFragment.reminderArray.slice()
        dueDateTime.reminderArray = endTimeFragment.reminderArray.slice()
    }

    // A repetition needs dates: a start of now and a due at the default time
    // today, or tomorrow when the start is later than that.
    function repetitionTurnedOn() {
        if (initInProcess)
            return
        if (!EditSave.hasDate(startDateTime.dateTime))
            startDateTime.init(DateLogic.wallClockOf(Helper.now()))
        if (!EditSave.hasDate(dueDateTime.dateTime)) {
            var due = WallClock.atTime(Helper.now(), Settings.defaultDueTime)
            if (startDateTime.dateTime.getTime() > due.getTime())
                due = WallClock.atTime(DateLogic.tomorrow(Helper.now()), Settings.defaultDueTime)
            dueDateTime.init(due)
        }
    }

    function remindersOf(task, dateKey, value) {
        var types = []
        if (!EditSave.hasDate(value))
            return types
        for (var type = NotificationEnum.AtTimeOfEvent; type <= NotificationEnum.TwoDays; ++type) {
            var request = { ID: task.ID }
            request[dateKey] = value
            if (NotificationManager.hasScheduledNotification(request, type))
                types.push(type)
        }
        return types
    }

    // Schedules the chosen reminders of the stored task. A reminder whose
    // moment has already passed would only pop up at once, so it is left out;
    // a repeating task still keeps its types for the next occurrences. onLimit
    // runs once for each of the two lists the limit of scheduled reminders stops.
    function scheduleReminders(task, limit, onLimit) {
        var lists = [{ key: "STARTDATE", value: task.START, types: startDateReminders || [] },
                     { key: "DUEDATE", value: task.DUE, types: dueDateReminders || [] }]
        for (var i = 0; i < lists.length; ++i) {
            var list = lists[i]
            for (var j = 0; j < list.types.length; ++j) {
                if (limit > 0 && NotificationManager.notificationCount() >= limit) {
                    onLimit()
                    break
                }
                var type = list.types[j]
                if (WallClock.reminderTime(list.value, type) >= Helper.now()) {
                    var request = { ID: task.ID, NAME: task.NAME }
                    request[list.key] = list.value
                    NotificationManager.scheduleNotification(request, type)
                }
                if (task.PERIOD && list.key === "STARTDATE")
                    RepeatedTaskHelper.setStartDateReminder(task.ID, type)
                else if (task.PERIOD)
                    RepeatedTaskHelper.setDueDateReminder(task.ID, type)
            }
        }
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
            startField.initReminderArray(remindersOf(task, "STARTDATE", task.START))
            dueField.initReminderArray(remindersOf(task, "DUEDATE", task.DUE))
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

    onDailyOrWeeklyChanged: {
        if (dailyOrWeekly)
            enterDailyOrWeeklyMode()
        else if (!initInProcess)
            leaveDailyOrWeeklyMode()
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
            onTurnedOn: content.repetitionTurnedOn()
            onStartDateTimeUpdated: content.setStartDateTime(dateTime)
            onDueDateTimeUpdated: content.dailyOrWeekly ? dateFragment.init(dateTime) : content.setDueDateTime(dateTime)
        }
    }
}
