import QtQuick 2.15
import QtTest 1.15
import "qrc:/Components"

// A task goes the whole way through the real main window: created from the
// inbox's add action and the window's save request, then given a due date
// tomorrow and a reminder in the edit panel.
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
        window.addAction()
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
        due.dateTimeEdit.popup.selectTomorrow()
        compare(panel.editContent.dueDate, new Date(Date.UTC(2026, 2, 19, 23, 0)))
        due.reminderArray = [4]
        verify(panel.save())

        compare(TaskHandler.getActiveDayTaskCount(tomorrow), tomorrowBefore + 1)
        compare(TaskHandler.getTaskById(task.ID).DUE, new Date(Date.UTC(2026, 2, 19, 23, 0)))
        compare(NotificationManager.scheduled, [task.ID + "/due/4"])
    }

    Component {
        id: panelComponent

        EditItem {
            height: 600
        }
    }
}
