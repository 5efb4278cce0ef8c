import QtQuick 2.15
import QtTest 1.15
import "qrc:/Components"

// The task form in the real main window at its smallest size, in the
// new-task popup and in the edit panel: a task set to repeat by days or
// weeks keeps the default times and the chosen reminders, and the form's
// popups stay inside the window and off what they would hide.
ZrTestCase {
    id: testCase

    name: "TaskForm"

    property var window: null
    // The window's helpers, as the forms made here reach them.
    readonly property var contentItem: window ? window.contentArea : null
    readonly property var popupHelper: window ? window.popups : null
    readonly property var objectUpdater: window ? window.updater : null

    // One window for every row: each row opens a form of its own.
    function initTestCase() {
        SyncManager.active = false
        Settings.showWelcomeScreen = false
        TestClock.set(new Date(2026, 2, 18, 10, 30))
        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = component.createObject(testCase)
        verify(window)
        window.width = 800
        window.height = 680
    }

    function cleanupTestCase() {
        window.destroy()
        window = null
        TestClock.reset()
    }

    function init() {
        NotificationManager.reset()
        NotificationManager.scheduled = []
        TestClock.set(new Date(2026, 2, 18, 10, 30))
    }

    function cleanup() {
        var open = window.popups.openPopups.slice()
        for (var i = open.length - 1; i >= 0; --i)
            open[i].destroyPopup()
        var page = window.pageArea.item
        if (page && page.editItem)
            page.hideEditPanel()
        Settings.defaultStartTime = "8:00"
        Settings.defaultDueTime = "23:00"
        checkWarnings()
    }

    function wallClock(year, month, day, hours, minutes) {
        return new Date(Date.UTC(year, month - 1, day, hours, minutes))
    }

    // The task form of the new-task popup, or of the page's edit panel open
    // on a stored task without dates; save() stores what the form holds.
    function openTaskForm(host) {
        if (host === "popup") {
            window.sidePanelItem.currentIndex = 0
            window.contentArea.addAction()
            var popup = window.popups.getCurrentPopup()
            compare(popup.objectName, "NewTaskPopup")
            popup.editItem.taskNameText = "Water the seedlings"
            // Laid out: the date rows stand under the name.
            tryVerify(function() {
                return findChild(popup.editItem, "dueDateTime").mapToItem(popup.editItem, 0, 0).y
                        > findChild(popup.editItem, "taskNameArea").mapToItem(popup.editItem, 0, 0).y
            })
            return { form: popup.editItem, header: popup.header, save: function() {
                popup.saveClicked()
                compare(window.popups.visiblePopupCount, 0, "the popup went")
                return TaskHandler.getTaskById(TaskHandler.lastCreatedTaskId())
            } }
        }
        verify(TaskHandler.createTask({ NAME: "Water the seedlings", PARENT: PredefinedDataHelper.zelvoBoxId }))
        var id = TaskHandler.lastCreatedTaskId()
        window.sidePanelItem.currentIndex = 0
        var page = window.pageArea.item
        verify(page)
        page.showEditPanel("task", TaskHandler.getTaskById(id))
        return { form: page.editItem.editContent, header: findChild(page.editItem, "editItemHeader"), save: function() {
            verify(page.editItem.save())
            return TaskHandler.getTaskById(id)
        } }
    }

    // The field's reminder button, clicked: the popup it opens.
    function openReminders(field) {
        findChild(field, "reminderButton").clicked()
        return field.reminderChoice.popup
    }

    function addReminder(form, fieldName, type) {
        var popup = openReminders(findChild(form, fieldName))
        verify(popup)
        popup.reminderAdded(type)
        popup.destroyPopup()
    }

    // The unit's button in the form's repetition, clicked.
    function chooseUnit(form, unit) {
        var button = findChild(findChild(form, "repetitionFragment"), "unitButton_" + unit)
        verify(button, "no button for " + unit)
        button.clicked()
    }

    // A task that repeats by days or weeks is stored on its day from the
    // default start time to the default due time, not from midnight.
    function test_dailyAndWeeklyTakeTheDefaultTimes_data() {
        return [
            { tag: "Day, new-task popup", host: "popup", unit: "d" },
            { tag: "Week, new-task popup", host: "popup", unit: "w" },
            { tag: "Day, edit panel", host: "panel", unit: "d" },
            { tag: "Week, edit panel", host: "panel", unit: "w" }
        ]
    }

    function test_dailyAndWeeklyTakeTheDefaultTimes(data) {
        Settings.defaultStartTime = "9:15"
        Settings.defaultDueTime = "18:40"
        var opened = openTaskForm(data.host)
        chooseUnit(opened.form, data.unit)
        compare(findChild(opened.form, "startTimeFragment").timeEdit.time24String, "9:15")
        compare(findChild(opened.form, "endTimeFragment").timeEdit.time24String, "18:40")
        var stored = opened.save()
        compare(stored.PERIOD, data.unit + ";1")
        compare(stored.START, wallClock(2026, 3, 18, 9, 15))
        compare(stored.DUE, wallClock(2026, 3, 18, 18, 40))
    }

    // A reminder stays with the task whether it was chosen before or after the
    // repetition that moves the form between date fields and time fields.
    function test_reminderKeptWhateverTheOrder_data() {
        return [
            { tag: "due reminder, then Day", steps: ["remind dueDateTime", "d"], period: "d;1" },
            { tag: "Day, then end-time reminder", steps: ["d", "remind endTimeFragment"], period: "d;1" },
            { tag: "due reminder, then Week, then Month", steps: ["remind dueDateTime", "w", "m"], period: "m;1" },
            { tag: "Week, end-time reminder, then Month", steps: ["w", "remind endTimeFragment", "m"], period: "m;1" },
            { tag: "Month, due reminder, then Day", steps: ["m", "remind dueDateTime", "d"], period: "d;1" }
        ]
    }

    function test_reminderKeptWhateverTheOrder(data) {
        var opened = openTaskForm("popup")
        // A due date today at the default due time, as a repetition would give.
        findChild(opened.form, "dueDateTime").init(wallClock(2026, 3, 18, 23, 0))
        for (var i = 0; i < data.steps.length; ++i) {
            var step = data.steps[i].split(" ")
            if (step[0] === "remind")
                addReminder(opened.form, step[1], 4)
            else
                chooseUnit(opened.form, step[0])
        }
        compare(opened.form.dueDateReminders, [4])
        var stored = opened.save()
        compare(stored.PERIOD, data.period)
        compare(stored.DUE, wallClock(2026, 3, 18, 23, 0))
        compare(NotificationManager.scheduled, [stored.ID + "/due/4"])
        compare(RepeatedTaskHelper.getDueDateReminders(stored.ID), [4])
    }

    function rectIn(item, area) {
        var place = item.mapToItem(area, 0, 0)
        return { x: place.x, y: place.y, width: item.width, height: item.height }
    }

    function overlaps(a, b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height
    }

    // At the smallest window, a form's date popup stands inside the window
    // and off its row, the name field and the Save button; a reminder list
    // stands inside the window.
    function test_popupsStayInsideAndOffTheirControl_data() {
        return [
            { tag: "start date, edit panel", host: "panel", field: "startDateTime" },
            { tag: "due date, edit panel", host: "panel", field: "dueDateTime" },
            { tag: "start date, new-task popup", host: "popup", field: "startDateTime" },
            { tag: "due date, new-task popup", host: "popup", field: "dueDateTime" },
            { tag: "day of a daily task, edit panel", host: "panel", field: "dateFragment", unit: "d" },
            { tag: "day of a daily task, new-task popup", host: "popup", field: "dateFragment", unit: "d" },
            { tag: "due reminders, edit panel", host: "panel", field: "dueDateTime", reminders: true },
            { tag: "due reminders, new-task popup", host: "popup", field: "dueDateTime", reminders: true },
            { tag: "end-time reminders, edit panel", host: "panel", field: "endTimeFragment", unit: "d",
              reminders: true }
        ]
    }

    function test_popupsStayInsideAndOffTheirControl(data) {
        var opened = openTaskForm(data.host)
        var form = opened.form
        if (data.unit)
            chooseUnit(form, data.unit)
        else
            findChild(form, "dueDateTime").init(wallClock(2026, 3, 19, 23, 0))
        var field = findChild(form, data.field)
        var popup = null
        var control = null
        if (data.reminders) {
            popup = openReminders(field)
        } else {
            control = field.dateTimeEdit ? field.dateTimeEdit : field
            findChild(control, "calendarButton").clicked()
            popup = control.popup
        }
        verify(popup && popup.visible)
        var area = popup.parent
        tryVerify(function() { return popup.frame.height > 0 })
        var shown = rectIn(popup.frame, area)
        var where = JSON.stringify(shown) + " in " + area.width + "x" + area.height
        verify(shown.x >= 0 && shown.y >= 0 && shown.x + shown.width <= area.width
               && shown.y + shown.height <= area.height, "inside the window: " + where)
        if (data.reminders)
            return
        verify(!overlaps(shown, rectIn(control, area)), "off its row: " + where)
        verify(!overlaps(shown, rectIn(findChild(form, "taskNameArea"), area)), "off the name field: " + where)
        verify(!overlaps(shown, rectIn(opened.header.saveButton, area)), "off the Save button: " + where)
    }

}
