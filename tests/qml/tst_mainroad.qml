import QtQuick 2.15
import QtTest 1.15
import "qrc:/Components"

// A task goes the whole way through the real main window: created from the
// inbox's add action and the window's save request, then given a due date
// tomorrow and a reminder in the edit panel; and an occurrence of a repeating
// task completed on the daily plan and un-ticked again.
ZrTestCase {
    id: testCase

    name: "MainRoad"

    property var window: null
    // The window's helpers, as the edit panel made here reaches them.
    readonly property var contentItem: window ? window.contentArea : null
    readonly property var popupHelper: window ? window.popups : null
    readonly property var objectUpdater: window ? window.updater : null

    function init() {
        SyncManager.active = false
        NotificationManager.reset()
        NotificationManager.scheduled = []
        TestClock.set(new Date(2026, 2, 18, 10, 30))
        Settings.showWelcomeScreen = false
        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = createTemporaryObject(component, testCase)
        verify(window)
    }

    function cleanup() {
        window = null
        TestClock.reset()
        checkWarnings()
    }

    function test_createThenSchedule() {
        var inboxBefore = TaskHandler.getProjectTaskCount(PredefinedDataHelper.zelvoBoxId)
        var tomorrow = new Date(2026, 2, 19, 12, 0)
        var tomorrowBefore = TaskHandler.getActiveDayTaskCount(tomorrow)

        window.sidePanelItem.currentIndex = 0
        window.contentArea.addAction()
        var popup = window.popups.getCurrentPopup()
        compare(popup.objectName, "NewTaskPopup")
        popup.editItem.taskNameText = "Collect the eggs"
        window.contentArea.requestSave()
        compare(window.popups.visiblePopupCount, 0)
        var task = TaskHandler.getTaskById(TaskHandler.lastCreatedTaskId())
        compare(task.NAME, "Collect the eggs")
        compare(task.PARENT, PredefinedDataHelper.zelvoBoxId)
        compare(TaskHandler.getProjectTaskCount(PredefinedDataHelper.zelvoBoxId), inboxBefore + 1)

        var panel = createTemporaryObject(panelComponent, testCase)
        panel.showPanel("task", task)
        var due = findChild(panel.editContent, "dueDateTime")
        findChild(due.dateTimeEdit.popup, "tomorrowButton").chosen()
        compare(panel.editContent.dueDate, new Date(Date.UTC(2026, 2, 19, 23, 0)))
        due.reminderArray = [4]
        verify(panel.save())

        compare(TaskHandler.getActiveDayTaskCount(tomorrow), tomorrowBefore + 1)
        compare(TaskHandler.getTaskById(task.ID).DUE, new Date(Date.UTC(2026, 2, 19, 23, 0)))
        compare(NotificationManager.scheduled, [task.ID + "/due/4"])
    }

    // The rows of the page's list that show a task of this name (each one
    // brought into view, where the list makes its row).
    function rowsNamed(page, name) {
        var rows = []
        var view = page.listView.listView
        for (var i = 0; i < view.count; ++i) {
            view.positionViewAtIndex(i, ListView.Contain)
            var item = view.itemAtIndex(i)
            if (!item || !item.contentItem)
                return null
            if (item.contentItem.rowObject.NAME === name)
                rows.push(item.contentItem)
        }
        return rows
    }

    // Un-ticking the completed copy of an occurrence undoes the completion:
    // the day shows the occurrence once, open, as the series itself.
    function test_untickingACompletedOccurrence_data() {
        return [
            { tag: "tomorrow's occurrence", offset: 1 },
            { tag: "yesterday's occurrence", offset: -1 }
        ]
    }

    function test_untickingACompletedOccurrence(data) {
        // The store counts the days from the fixed clock's date.
        var now = TestClock.startMoment()
        var day = function(offset, hours) {
            return new Date(Date.UTC(now.getFullYear(), now.getMonth(), now.getDate() + offset, hours, 0))
        }
        TestClock.set(new Date(now.getFullYear(), now.getMonth(), now.getDate(), 10, 30))
        var name = "Feed the cat " + data.offset
        verify(TaskHandler.createTask({ NAME: name, PARENT: PredefinedDataHelper.oneStepActionsId, PERIOD: "d;1",
                                        START: day(-3, 7), DUE: day(-3, 8) }))
        var seriesId = TaskHandler.lastCreatedTaskId()
        window.sidePanelItem.currentIndex = 1
        var page = window.pageArea.item
        tryVerify(function() { return page && typeof page.setCalendarDate === "function" })
        page.setCalendarDate(new Date(now.getFullYear(), now.getMonth(), now.getDate() + data.offset))

        var rows = null
        tryVerify(function() { rows = rowsNamed(page, name); return rows && rows.length === 1 })
        verify(rows[0].isRepeatedTask)
        rows[0].completeCheckBoxClicked()
        tryVerify(function() { return TaskHandler.getTaskById(seriesId).DUE.getTime() === day(data.offset + 1, 8).getTime() })
        tryVerify(function() { rows = rowsNamed(page, name); return rows && rows.length === 1 && rows[0].completed })

        rows[0].completeCheckBoxClicked()
        tryVerify(function() { return TaskHandler.getTaskById(seriesId).DUE.getTime() === day(data.offset, 8).getTime() })
        tryVerify(function() { rows = rowsNamed(page, name); return rows && rows.length === 1 && !rows[0].completed })
        compare(rows[0].taskObject.ID, seriesId, "the open row is the series itself")
        compare(TaskHandler.getTaskById(seriesId).START, day(data.offset, 7))
    }

    Component {
        id: panelComponent

        EditItem {
            height: 600
        }
    }
}
