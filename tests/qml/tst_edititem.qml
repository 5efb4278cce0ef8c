import QtQuick 2.15
import QtTest 1.15
import "qrc:/"
import "qrc:/Components"

ZrTestCase {
    id: testCase

    name: "EditItem"

    // The main window's helpers as the panel reaches them.
    property TestPopupHelper popupHelper: TestPopupHelper {
        host: contentItem
        components: ({ ReminderPopup: reminderPopupComponent })
    }
    property ObjectUpdater objectUpdater: ObjectUpdater {}

    property string subfolderId
    property string subcontextId
    property string occurrenceTaskId

    function copy(record) {
        var result = {}
        for (var key in record)
            result[key] = record[key]
        return result
    }

    // The stored fields the user can see, without the bookkeeping of the store.
    function visible(record) {
        var result = copy(record)
        delete result.TIMESTAMP
        delete result.SYNCED
        delete result.LOCAL
        return result
    }

    function wallClock(year, month, day, hours, minutes) {
        return new Date(Date.UTC(year, month - 1, day, hours, minutes))
    }

    function newTask(fields) {
        var task = { NAME: "Task", PARENT: Fixture.projectId }
        for (var key in fields)
            task[key] = fields[key]
        verify(TaskHandler.createTask(task))
        return TaskHandler.getTaskById(TaskHandler.lastCreatedTaskId())
    }

    function readerOf(kind) {
        return kind === "task" ? TaskHandler.getTaskById
             : kind === "context" ? ContextHandler.getContextById
             : ProjectHandler.getProjectById
    }

    function makePanel() {
        return createTemporaryObject(panelComponent, testCase)
    }

    function initTestCase() {
        verify(ProjectHandler.createFolder({ NAME: "Shed", FOLDER: true, PARENT: Fixture.folderId }))
        subfolderId = ProjectHandler.lastCreatedProjectId()
        verify(ContextHandler.createContext({ NAME: "Town", PARENT: Fixture.contextId }))
        subcontextId = ContextHandler.getContextList().filter(function(context) {
            return context.NAME === "Town"
        })[0].ID
    }

    function init() {
        SyncManager.active = false
        NotificationManager.reset()
        NotificationManager.scheduled = []
        popupHelper.reset()
        TestClock.set(new Date(2026, 2, 18, 10, 30))
    }

    function cleanup() {
        SyncManager.active = false
        TestClock.reset()
        checkWarnings()
    }

    // Each row opens an object, changes the fields named and saves. A refusal
    // names its message and leaves the store and the panel's input as they were.
    function test_validation_data() {
        return [
            { tag: "task: empty name", kind: "task", fields: { taskNameText: "" },
              refusal: "Please input task name." },
            { tag: "task: blank name", kind: "task", fields: { taskNameText: "  \n\t " },
              refusal: "Please input task name." },
            { tag: "task: start a minute after due", kind: "task",
              dates: { start: [2026, 4, 2, 9, 1], due: [2026, 4, 2, 9, 0] },
              refusal: "Due Date can't be earlier than Start Date. Please correct the dates." },
            { tag: "task: start equal to due", kind: "task",
              dates: { start: [2026, 4, 2, 9, 0], due: [2026, 4, 2, 9, 0] }, refusal: "" },
            { tag: "task: name padded with blanks", kind: "task", fields: { taskNameText: "  Sow  " },
              refusal: "", stored: { NAME: "Sow" } },
            { tag: "project: blank name", kind: "project", fields: { projectName: "   " },
              refusal: "Please input project name." },
            { tag: "project: start after due", kind: "project",
              dates: { start: [2026, 4, 3, 9, 0], due: [2026, 4, 2, 9, 0] },
              refusal: "Due Date can't be earlier than Start Date. Please correct the dates." },
            { tag: "project: only a due date", kind: "project", dates: { due: [2026, 4, 2, 9, 0] },
              refusal: "" },
            { tag: "folder: blank name", kind: "folder", fields: { folderName: " " },
              refusal: "Please input folder name." },
            { tag: "folder: in itself", kind: "folder", parent: "self",
              refusal: "A folder can't be placed in itself or in one of its subfolders." },
            { tag: "folder: in its subfolder", kind: "folder", parent: "child",
              refusal: "A folder can't be placed in itself or in one of its subfolders." },
            { tag: "folder: at the top", kind: "folder", parent: "none", refusal: "", stored: {} },
            { tag: "context: blank name", kind: "context", fields: { contextName: "" },
              refusal: "Please input context name." },
            { tag: "context: in itself", kind: "context", parent: "self",
              refusal: "A context can't be placed in itself or in one of its subcontexts." },
            { tag: "context: in its subcontext", kind: "context", parent: "child",
              refusal: "A context can't be placed in itself or in one of its subcontexts." },
            { tag: "context: renamed", kind: "context", fields: { contextName: "Shops" }, refusal: "",
              stored: { NAME: "Shops" } }
        ]
    }

    function test_validation(data) {
        var ids = { task: Fixture.taskId, project: Fixture.projectId, folder: Fixture.folderId,
                    context: Fixture.contextId }
        var read = readerOf(data.kind)
        var before = visible(read(ids[data.kind]))
        var panel = makePanel()
        panel.showPanel(data.kind, read(ids[data.kind]))
        var form = panel.editContent
        var key
        for (key in data.fields)
            form[key] = data.fields[key]
        if (data.dates && data.dates.start)
            fragment(panel, "startDateTime").init(wallClock.apply(null, data.dates.start))
        if (data.dates && data.dates.due)
            fragment(panel, "dueDateTime").init(wallClock.apply(null, data.dates.due))
        if (data.parent) {
            var child = data.kind === "folder" ? subfolderId : subcontextId
            var parentId = data.parent === "self" ? ids[data.kind] : data.parent === "child" ? child : ""
            if (data.kind === "folder")
                form.folderParent = parentId
            else
                form.contextParent = parentId
        }

        compare(panel.save(), data.refusal === "")
        if (data.refusal !== "") {
            compare(popupHelper.messages, [["Save Error", data.refusal]])
            verify(panel.visible)
            verify(panel.editContent === form, "the input stays")
            for (key in data.fields)
                compare(form[key], data.fields[key])
            compare(visible(read(ids[data.kind])), before)
            return
        }
        compare(popupHelper.messages, [])
        verify(!panel.visible)
        compare(panel.editContent, null)
        var stored = read(ids[data.kind])
        for (key in data.stored)
            compare(stored[key], data.stored[key], key)
        // Put the shared fixture back.
        var restore = read(ids[data.kind])
        for (key in before)
            restore[key] = before[key]
        delete restore.CHILDREN
        delete restore.LEVEL
        verify(data.kind === "task" ? TaskHandler.updateTask(restore)
               : data.kind === "context" ? ContextHandler.updateContext(restore)
               : ProjectHandler.updateProject(restore))
    }

    function fragment(panel, objectName) {
        return findChild(panel.editContent, objectName)
    }

    function test_saveWritesOnlyWhatChanged() {
        var task = newTask({ NAME: "Sharpen tools", MEMO: "Hoe and spade", CONTEXT: Fixture.contextId,
                             DUE: wallClock(2026, 3, 20, 18, 0) })
        var before = visible(task)
        var panel = makePanel()
        panel.showPanel("task", task)
        panel.editContent.taskNameText = "Sharpen the tools"
        verify(panel.save())
        var expected = copy(before)
        expected.NAME = "Sharpen the tools"
        compare(visible(TaskHandler.getTaskById(task.ID)), expected)
    }

    function test_lengthLimits_data() {
        return [
            { tag: "task name", kind: "task", id: "taskId", field: "taskNameText", key: "NAME", limit: 500 },
            { tag: "task memo", kind: "task", id: "taskId", field: "memoText", key: "MEMO", limit: 1024 },
            { tag: "project name", kind: "project", id: "projectId", field: "projectName", key: "NAME", limit: 500 },
            { tag: "context name", kind: "context", id: "contextId", field: "contextName", key: "NAME", limit: 500 }
        ]
    }

    function test_lengthLimits(data) {
        var read = readerOf(data.kind)
        var before = read(Fixture[data.id])
        var panel = makePanel()
        panel.showPanel(data.kind, read(Fixture[data.id]))
        panel.editContent[data.field] = new Array(data.limit + 2).join("x")
        compare(panel.editContent[data.field].length, data.limit, "no character past the limit")
        verify(panel.save())
        compare(read(Fixture[data.id])[data.key].length, data.limit)
        var restore = read(Fixture[data.id])
        restore[data.key] = before[data.key] !== undefined ? before[data.key] : ""
        delete restore.CHILDREN
        delete restore.LEVEL
        verify(data.kind === "task" ? TaskHandler.updateTask(restore)
               : data.kind === "context" ? ContextHandler.updateContext(restore)
               : ProjectHandler.updateProject(restore))
    }

    function test_cancelWritesNothing_data() {
        return [
            { tag: "cancel", action: function(panel) { panel.cancelClicked() } },
            { tag: "another object shown", action: function(panel) { panel.showPanel("task", TaskHandler.getTaskById(Fixture.taskId)) } }
        ]
    }

    function test_cancelWritesNothing(data) {
        var task = newTask({ NAME: "Mend fence", DUE: wallClock(2026, 3, 21, 12, 0) })
        var before = visible(task)
        var panel = makePanel()
        panel.showPanel("task", task)
        panel.editContent.taskNameText = "Mend the fence"
        fragment(panel, "dueDateTime").reminderArray = [0]
        data.action(panel)
        compare(visible(TaskHandler.getTaskById(task.ID)), before)
        compare(NotificationManager.calls, [])
        if (panel.visible)
            compare(panel.editContent.taskNameText, "Buy seeds", "the first object's input is gone")
        else
            compare(panel.editContent, null)
    }

    // A press between the form's fields, like the form's clearFocus(), ends
    // the editing of the name and the memo.
    function test_pressOutsideTheFieldsEndsEditing_data() {
        return [
            { tag: "task", record: function() { return TaskHandler.getTaskById(Fixture.taskId) }, areas: ["taskNameArea", "memoArea"] },
            { tag: "project", record: function() { return ProjectHandler.getProjectById(Fixture.projectId) },
              areas: ["projectNameArea", "memoArea"] },
            { tag: "folder", record: function() { return ProjectHandler.getProjectById(subfolderId) },
              areas: ["folderNameArea", "folderMemoArea"] },
            { tag: "context", record: function() { return ContextHandler.getContextById(subcontextId) },
              areas: ["contextNameArea", "contextMemoArea"] }
        ]
    }

    function test_pressOutsideTheFieldsEndsEditing(data) {
        var panel = makePanel()
        panel.showPanel(data.tag, data.record())
        var content = panel.editContent
        for (var i = 0; i < data.areas.length; ++i) {
            var area = findChild(content, data.areas[i])
            verify(area, data.areas[i])
            area.setFocus()
            tryVerify(function() { return area.editor.activeFocus })
            if (i === 0) {
                // Half-way down the gap under the name and memo.
                var fields = area.parent
                var gap = fields.mapToItem(content, 0, fields.height + 18)
                mousePress(content, content.width / 2, gap.y)
                mouseRelease(content, content.width / 2, gap.y)
            } else {
                content.clearFocus()
            }
            verify(!area.editor.activeFocus, data.areas[i] + " still edited")
        }
    }

    // Edits from the panel and from elsewhere meet in the queue while the
    // synchronisation runs; both land after it.
    function test_saveDuringSyncMergesWithPendingChange() {
        var task = newTask({ NAME: "Order compost" })
        var panel = makePanel()
        panel.showPanel("task", task)
        SyncManager.active = true
        var noted = copy(task)
        noted.MEMO = "Two bags"
        objectUpdater.updateTask(noted)
        panel.editContent.taskNameText = "Order more compost"
        contentItem.requestSave()
        verify(!panel.visible, "the window's save request still saves while the button is off")
        compare(objectUpdater.objectsToSave.length, 1)
        compare(TaskHandler.getTaskById(task.ID).NAME, "Order compost")

        SyncManager.active = false
        objectUpdater.commit()
        var stored = TaskHandler.getTaskById(task.ID)
        compare(stored.NAME, "Order more compost")
        compare(stored.MEMO, "Two bags")
    }

    function test_saveButtonFollowsSync() {
        var panel = makePanel()
        panel.showPanel("context", ContextHandler.getContextById(Fixture.contextId))
        var header = findChild(panel, "editItemHeader")
        verify(header.saveButton.enabled)
        SyncManager.active = true
        verify(!header.saveButton.enabled)
        compare(header.saveButton.fontColor, appStyle.components.editItemHeader.disabledFontColor)
    }

    function test_saveRequestIgnoredUnderAPopupOrHidden() {
        var panel = makePanel()
        contentItem.requestSave()
        compare(popupHelper.messages, [])
        panel.showPanel("task", TaskHandler.getTaskById(Fixture.taskId))
        panel.editContent.taskNameText = ""
        popupHelper.visiblePopupCount = 1
        contentItem.requestSave()
        popupHelper.visiblePopupCount = 0
        compare(popupHelper.messages, [])
        contentItem.requestSave()
        compare(popupHelper.messages, [["Save Error", "Please input task name."]])
    }

    // The reminders scheduled for the task, as "start/<type>" and "due/<type>".
    function scheduledOf(id) {
        return NotificationManager.scheduled.filter(function(key) {
            return key.split("/")[0] === id
        }).map(function(key) {
            return key.split("/").slice(1).join("/")
        })
    }

    // Rows: the task's repeat rule, the reminders chosen for start and due,
    // what is scheduled afterwards and what the repeating store keeps.
    function test_remindersOnSave_data() {
        return [
            { tag: "plain task", period: "", start: [1, 4], due: [0], scheduled: ["start/1", "start/4", "due/0"],
              repeatingStart: [], repeatingDue: [] },
            { tag: "repeating task", period: "d;1", start: [2], due: [0, 4],
              scheduled: ["start/2", "due/0", "due/4"], repeatingStart: [2], repeatingDue: [0, 4] },
            { tag: "no reminders", period: "", start: [], due: [], scheduled: [],
              repeatingStart: [], repeatingDue: [] },
            // Now is 10:30 on the 18th; the due is the 19th at 11:00.
            { tag: "reminders whose moment passed", period: "", start: [7], due: [8, 5],
              scheduled: ["due/5"], repeatingStart: [], repeatingDue: [] },
            { tag: "repeating, a moment passed", period: "w;1", start: [7], due: [5],
              scheduled: ["due/5"], repeatingStart: [7], repeatingDue: [5] }
        ]
    }

    function test_remindersOnSave(data) {
        var fields = { NAME: "Water seedlings", START: wallClock(2026, 3, 19, 9, 0), DUE: wallClock(2026, 3, 19, 11, 0) }
        if (data.period)
            fields.PERIOD = data.period
        var task = newTask(fields)
        NotificationManager.scheduleNotification({ ID: task.ID, NAME: task.NAME, DUEDATE: task.DUE }, 6)
        if (data.period)
            RepeatedTaskHelper.setDueDateReminder(task.ID, 6)
        NotificationManager.reset()

        var panel = makePanel()
        panel.showPanel("task", task)
        // A daily or weekly task keeps its reminders with its times.
        var startField = fragment(panel, data.period ? "startTimeFragment" : "startDateTime")
        var dueField = fragment(panel, data.period ? "endTimeFragment" : "dueDateTime")
        compare(dueField.reminderArray, [6], "shown from what is scheduled")
        startField.reminderArray = data.start
        dueField.reminderArray = data.due
        verify(panel.save())

        compare(NotificationManager.calls[0].name, "removeAllNotificationsById")
        compare(NotificationManager.calls[0].args, [task.ID])
        compare(scheduledOf(task.ID), data.scheduled)
        compare(RepeatedTaskHelper.getStartDateReminders(task.ID), data.repeatingStart)
        compare(RepeatedTaskHelper.getDueDateReminders(task.ID), data.repeatingDue)

        // Opened again, the panel shows what is scheduled now.
        panel.showPanel("task", TaskHandler.getTaskById(task.ID))
        startField = fragment(panel, data.period ? "startTimeFragment" : "startDateTime")
        dueField = fragment(panel, data.period ? "endTimeFragment" : "dueDateTime")
        var shown = startField.reminderArray.map(function(type) { return "start/" + type })
                .concat(dueField.reminderArray.map(function(type) { return "due/" + type }))
        compare(shown, data.scheduled)
        compare(TaskHandler.getTaskById(task.ID).START, fields.START)
        compare(TaskHandler.getTaskById(task.ID).DUE, fields.DUE)
    }

    function test_reminderLimit() {
        var panelLimit = makePanel()
        panelLimit.notificationLimit = 64
        var filler = []
        for (var i = 0; i < 62; ++i)
            filler.push("other" + i + "/due/0")
        NotificationManager.scheduled = filler
        var task = newTask({ NAME: "Plant bulbs", START: wallClock(2026, 3, 25, 9, 0), DUE: wallClock(2026, 3, 26, 9, 0) })
        panelLimit.showPanel("task", task)
        fragment(panelLimit, "startDateTime").reminderArray = [0, 1, 2]
        fragment(panelLimit, "dueDateTime").reminderArray = [0]
        verify(panelLimit.save(), "the task is saved all the same")
        compare(scheduledOf(task.ID), ["start/0", "start/1"])
        compare(popupHelper.limitMessages, 2, "once for each list the limit stopped")
        verify(!panelLimit.visible)
    }

    function test_occurrenceEditsItsSeries() {
        var series = newTask({ NAME: "Feed the hens", PERIOD: "d;1", START: wallClock(2026, 3, 1, 7, 0),
                               DUE: wallClock(2026, 3, 1, 8, 0) })
        var occurrence = copy(series)
        occurrence.REPEATED = true
        occurrence.START = wallClock(2026, 3, 18, 7, 0)
        occurrence.DUE = wallClock(2026, 3, 18, 8, 0)
        var panel = makePanel()
        panel.showPanel("task", occurrence)
        verify(!panel.editContent.editTask.REPEATED)
        compare(panel.editContent.dueDate, wallClock(2026, 3, 1, 8, 0))
        panel.editContent.taskNameText = "Feed the hens early"
        verify(panel.save())
        var stored = TaskHandler.getTaskById(series.ID)
        compare(stored.NAME, "Feed the hens early")
        compare(stored.DUE, wallClock(2026, 3, 1, 8, 0))
        compare(stored.PERIOD, "d;1")
    }

    // A daily or weekly task is one day with a start and an end time.
    function test_dailyMode() {
        var task = newTask({ NAME: "Milk the goat", PERIOD: "w;1;2,4", START: wallClock(2026, 3, 17, 6, 0),
                             DUE: wallClock(2026, 3, 17, 6, 30) })
        var panel = makePanel()
        panel.showPanel("task", task)
        var form = panel.editContent
        verify(form.dailyOrWeekly)
        verify(!fragment(panel, "startDateTime").visible)
        verify(fragment(panel, "dateFragment").visible)
        compare(fragment(panel, "dateFragment").date, new Date(2026, 2, 17))
        compare(form.startDate, wallClock(2026, 3, 17, 6, 0))
        compare(form.dueDate, wallClock(2026, 3, 17, 6, 30))

        fragment(panel, "dateFragment").init(wallClock(2026, 3, 19, 0, 0))
        fragment(panel, "endTimeFragment").timeEdit.init(7, 15)
        compare(form.startDate, wallClock(2026, 3, 19, 6, 0))
        compare(form.dueDate, wallClock(2026, 3, 19, 7, 15))
        verify(panel.save())
        var stored = TaskHandler.getTaskById(task.ID)
        compare(stored.START, wallClock(2026, 3, 19, 6, 0))
        compare(stored.DUE, wallClock(2026, 3, 19, 7, 15))
        compare(stored.PERIOD, "w;1;2,4")
    }

    function test_repetitionTurnedOn_data() {
        return [
            { tag: "late evening", now: new Date(2026, 2, 18, 23, 30),
              start: wallClock(2026, 3, 18, 23, 30), due: wallClock(2026, 3, 19, 23, 0) },
            { tag: "morning", now: new Date(2026, 2, 18, 9, 15),
              start: wallClock(2026, 3, 18, 9, 15), due: wallClock(2026, 3, 18, 23, 0) }
        ]
    }

    function test_repetitionTurnedOn(data) {
        TestClock.set(data.now)
        var panel = makePanel()
        panel.showPanel("task", newTask({ NAME: "Clean the gutter" }))
        compare(panel.editContent.startDate, undefined)
        fragment(panel, "repetitionFragment").editor.chooseUnit("m")
        compare(panel.editContent.startDate, data.start)
        compare(panel.editContent.dueDate, data.due)
        compare(panel.editContent.getPeriodString(), "m;1")
    }

    // Whether the whole item shows in the view the form scrolls in.
    function inSight(item, area) {
        var top = item.mapToItem(area, 0, 0).y
        return top >= -0.5 && top + item.height <= area.height + 0.5
    }

    // In a low panel the repetition is the last thing of the form: opening it
    // and choosing a week bring what they show under it into sight, the next
    // dates too, without the user scrolling again.
    function test_openedRepetitionScrollsIntoSight() {
        var panel = createTemporaryObject(panelComponent, testCase, { height: 380 })
        panel.showPanel("task", newTask({ NAME: "Water the roses" }))
        var area = panel.editContent.scrollArea
        var repetition = fragment(panel, "repetitionFragment")
        tryVerify(function() { return area.contentHeight > area.height })
        area.contentY = area.contentHeight - area.height
        verify(inSight(repetition, area))

        mouseClick(repetition, repetition.width / 2, 10)
        verify(repetition.expanded)
        var week = findChild(repetition, "unitButton_w")
        tryVerify(function() { return inSight(week, area) }, 1000, "the units show")

        mouseClick(week, week.width / 2, week.height / 2)
        compare(repetition.unit, "w")
        tryVerify(function() { return inSight(findChild(repetition, "nextDueLabel"), area) }, 1000,
                  "the next dates show")
        verify(inSight(findChild(repetition, "nextStartLabel"), area))
        verify(inSight(findChild(repetition, "weekdayButton_1"), area))
    }

    function test_lowPanelScrolls_data() {
        var step = 20 * Qt.styleHints.wheelScrollLines
        return [
            { tag: "a notch down", from: 0, notches: [-120], contentY: step },
            { tag: "up at the top stays", from: 0, notches: [120], contentY: 0 },
            { tag: "a notch up", from: 3 * step, notches: [120], contentY: 2 * step },
            { tag: "stops at the end", from: 0, notches: [-12000], end: true },
            { tag: "over a text", from: 0, notches: [-120], contentY: step, over: "memoArea" },
            { tag: "the bar dragged to its end", from: 0, drag: true, end: true }
        ]
    }

    // A form taller than the panel scrolls by the wheel and by its bar, and
    // never past its ends; a mouse drag over the form leaves it in place.
    function test_lowPanelScrolls(data) {
        var panel = createTemporaryObject(panelComponent, testCase, { height: 300 })
        panel.showPanel("task", newTask({ NAME: "Water the roses" }))
        var area = panel.editContent.scrollArea
        var bar = findChild(panel, "editItemScrollBar")
        tryVerify(function() { return area.contentHeight > area.height })
        verify(bar.visible)
        area.contentY = data.from
        var over = data.over ? fragment(panel, data.over) : area
        for (var i = 0; i < (data.notches || []).length; ++i)
            mouseWheel(over, over.width / 2, Math.min(over.height, area.height) / 2, 0, data.notches[i])
        if (data.drag)
            mouseDrag(bar, bar.width / 2, 10, 0, bar.height)
        compare(area.contentY, data.end ? area.contentHeight - area.height : data.contentY)

        var before = area.contentY
        mouseDrag(area, area.width / 2, area.height - 20, 0, -150)
        compare(area.contentY, before)
    }

    function test_tallPanelShowsNoBar() {
        var panel = createTemporaryObject(panelComponent, testCase, { height: 2000 })
        panel.showPanel("context", ContextHandler.getContextList()[0])
        var area = panel.editContent.scrollArea
        tryVerify(function() { return area.contentHeight > 0 })
        verify(area.contentHeight <= area.height)
        verify(!findChild(panel, "editItemScrollBar").visible)
    }

    function test_projectStatus_data() {
        return [
            { tag: "completed, kept", state: 2, shown: true, uncheck: false, stored: 2 },
            { tag: "completed, unchecked", state: 2, shown: true, uncheck: true, stored: 0 },
            // A removed project is never written: the panel closes with a message.
            { tag: "completed and deleted", state: 3, shown: false, uncheck: false, stored: 3, refused: true },
            { tag: "active", state: 0, shown: false, uncheck: false, stored: 0 }
        ]
    }

    function test_projectStatus(data) {
        verify(ProjectHandler.createProject({ NAME: "Pond", PARENT: Fixture.folderId, STATE: data.state }))
        var id = ProjectHandler.lastCreatedProjectId()
        var panel = makePanel()
        panel.showPanel("project", ProjectHandler.getProjectById(id))
        var box = fragment(panel, "statusCheckBox")
        compare(box.checked, data.shown)
        if (data.uncheck)
            box.checked = false
        fragment(panel, "folderComboBox").objectId = ""
        compare(panel.save(), !data.refused)
        var stored = ProjectHandler.getProjectById(id)
        compare(stored.STATE, data.stored)
        if (data.refused) {
            compare(panel.state, "")
            return
        }
        compare(stored.PARENT, "", "No folder is stored as an empty parent")
        verify(stored.START === undefined || stored.START === null, "no dates stay no dates")
    }

    function test_datesFromPopups() {
        var task = newTask({ NAME: "Repot figs" })
        var panel = makePanel()
        panel.showPanel("task", task)
        var due = fragment(panel, "dueDateTime")
        var reminderButton = findChild(due, "reminderButton")
        verify(!reminderButton.visible, "no reminders without a date")
        var datePopup = due.dateTimeEdit.popup
        compare(datePopup.noDate, true)
        compare(datePopup.hours, 23, "the default due time")
        datePopup.selectedDate = new Date(2026, 2, 19)
        compare(panel.editContent.dueDate, wallClock(2026, 3, 19, 23, 0))
        verify(reminderButton.visible)

        mouseClick(reminderButton)
        compare(popupHelper.reminderPopup.dateType, "DUE")
        popupHelper.reminderPopup.reminderAdded(4)
        popupHelper.reminderPopup.reminderAdded(0)
        popupHelper.reminderPopup.reminderRemoved(4)
        compare(due.reminderArray, [0])
        verify(panel.save())
        compare(scheduledOf(task.ID), ["due/0"])
        compare(TaskHandler.getTaskById(task.ID).DUE, wallClock(2026, 3, 19, 23, 0))
    }

    function test_rowComponents() {
        var section = createTemporaryObject(sectionComponent, testCase)
        var closedHeight = section.height
        compare(closedHeight, appStyle.components.expandableEditItem.height)
        mouseClick(section, 20, 10)
        verify(section.expanded)
        compare(section.height, closedHeight + 50, "the items placed under the title show")
        mouseClick(section, 20, 10)
        verify(!section.expanded)
        compare(section.height, closedHeight)

        var row = createTemporaryObject(checkRowComponent, testCase)
        var clicks = signalSpyComponent.createObject(row, { target: row, signalName: "clicked" })
        mouseClick(row, 20, row.height / 2)
        verify(row.checked)
        compare(clicks.count, 1)
        mouseClick(row, row.width - appStyle.components.expandableEditItem.sideMargin - 8, row.height / 2)
        verify(!row.checked, "the box itself toggles too")
        compare(clicks.count, 2)

        var buttonRow = createTemporaryObject(buttonRowComponent, testCase)
        var presses = signalSpyComponent.createObject(buttonRow, { target: buttonRow, signalName: "clicked" })
        mouseClick(buttonRow, 20, buttonRow.height / 2)
        compare(presses.count, 0, "only the button reacts")
        mouseClick(buttonRow, buttonRow.width - appStyle.components.expandableEditItem.sideMargin - 8, buttonRow.height / 2)
        compare(presses.count, 1)
    }

    Component {
        id: sectionComponent

        ExpandableEditItem {
            width: 300
            titleText: "More"

            Rectangle { width: 300; height: 50 }
        }
    }

    Component {
        id: checkRowComponent

        CheckBoxEditItem {
            width: 300
            titleText: "Done"
        }
    }

    Component {
        id: buttonRowComponent

        IconButtonEditItem {
            width: 300
            titleText: "Clear"
            iconSource: "qrc:/icons/reminders/remove.svg"
        }
    }

    Component {
        id: signalSpyComponent

        SignalSpy {}
    }

    Item {
        id: contentItem

        anchors.fill: parent

        signal requestSave()
    }

    Component {
        id: panelComponent

        EditItem {
            height: 600
        }
    }

    Component {
        id: reminderPopupComponent

        Item {
            property var dateTime: undefined
            property string dateType: ""
            property int popupWidth: 270
            property int popupHeight: 300
            readonly property QtObject layout: QtObject { function forceLayout() {} }

            signal initCheckboxesFromArray(var array)
            signal reminderAdded(int type)
            signal reminderRemoved(int type)

            function moveTo(x, y) {}
            function destroyPopup() { destroy() }
        }
    }
}
