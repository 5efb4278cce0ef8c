import QtQuick 2.15
import QtTest 1.15
import "qrc:/"

ZrTestCase {
    id: testCase

    name: "NewObjectPopups"

    property string projectWithContextId

    function wallClock(year, month, day, hours, minutes) {
        return new Date(Date.UTC(year, month - 1, day, hours, minutes))
    }

    function form(popup) {
        return popup.editItem
    }

    function messages() {
        return popupHelper.openPopups.filter(function(popup) { return popup.objectName === "MessagePopup" })
    }

    function closeAll() {
        var list = popupHelper.openPopups.slice()
        for (var i = list.length - 1; i >= 0; --i)
            list[i].destroyPopup()
    }

    function lastTask() {
        return TaskHandler.getTaskById(TaskHandler.lastCreatedTaskId())
    }

    function initTestCase() {
        verify(ProjectHandler.createProject({ NAME: "Orchard", PARENT: Fixture.folderId, CONTEXT: Fixture.contextId,
                                              START: wallClock(2026, 4, 1, 8, 0), DUE: wallClock(2026, 4, 30, 23, 0) }))
        projectWithContextId = ProjectHandler.lastCreatedProjectId()
    }

    function init() {
        NotificationManager.reset()
        NotificationManager.scheduled = []
        page.currentFolderId = ""
        page.currentContextId = ""
        TestClock.set(new Date(2026, 2, 18, 10, 30))
    }

    function cleanup() {
        closeAll()
        TestClock.reset()
        checkWarnings()
    }

    // Where the popup was opened from, and what its form starts with.
    function test_presets_data() {
        return [
            { tag: "inbox", open: function() { return popupHelper.showZelvoBoxTaskPopup() },
              values: { currentProjectId: PredefinedDataHelper.zelvoBoxId, currentContextId: "",
                        startDate: undefined, dueDate: undefined } },
            { tag: "a day of the plan", open: function() {
                  page.selectedDate = new Date(2026, 2, 27)
                  return popupHelper.showDailyPlanTaskPopup()
              },
              values: { currentProjectId: PredefinedDataHelper.oneStepActionsId, currentContextId: "",
                        startDate: undefined, dueDate: wallClock(2026, 3, 27, 23, 0) } },
            { tag: "a project with a context and dates", open: function() {
                  var popup = popupHelper.showTaskPopup()
                  popup.projectId = projectWithContextId
                  return popup
              },
              values: { currentProjectId: projectWithContextId, currentContextId: Fixture.contextId,
                        startDate: wallClock(2026, 4, 1, 8, 0), dueDate: wallClock(2026, 4, 30, 23, 0) } },
            { tag: "a project without either", open: function() {
                  var popup = popupHelper.showTaskPopup()
                  popup.projectId = Fixture.projectId
                  return popup
              },
              values: { currentProjectId: Fixture.projectId, currentContextId: "",
                        startDate: undefined, dueDate: undefined } },
            { tag: "a context", open: function() {
                  var popup = popupHelper.showTaskPopup()
                  popup.projectId = PredefinedDataHelper.oneStepActionsId
                  popup.contextId = Fixture.contextId
                  return popup
              },
              values: { currentProjectId: PredefinedDataHelper.oneStepActionsId, currentContextId: Fixture.contextId } },
            { tag: "a project in a folder", open: function() {
                  page.currentFolderId = Fixture.folderId
                  return popupHelper.showProjectPopup()
              },
              values: { parentFolderId: Fixture.folderId, contextId: "", projectState: 0 } },
            { tag: "a folder in a folder", open: function() {
                  page.currentFolderId = Fixture.folderId
                  return popupHelper.showFolderPopup()
              },
              values: { folderParent: Fixture.folderId } },
            { tag: "a context in a context", open: function() {
                  page.currentContextId = Fixture.contextId
                  return popupHelper.showContextPopup()
              },
              values: { contextParent: Fixture.contextId } }
        ]
    }

    function test_presets(data) {
        var popup = data.open()
        verify(popup)
        verify(popup.visible)
        for (var key in data.values)
            compare(form(popup)[key], data.values[key], key)
    }

    function test_taskCreatedWithReminders() {
        var popup = popupHelper.showZelvoBoxTaskPopup()
        form(popup).taskNameText = "  Buy twine \n"
        form(popup).memoText = "Green, 50 m "
        findChild(form(popup), "dueDateTime").init(wallClock(2026, 3, 19, 23, 0))
        findChild(form(popup), "dueDateTime").reminderArray = [0, 4]
        contentItem.requestSave()
        compare(popupHelper.openPopups.length, 0, "the popup went")
        var created = lastTask()
        compare(created.NAME, "Buy twine")
        compare(created.MEMO, "Green, 50 m")
        compare(created.PARENT, PredefinedDataHelper.zelvoBoxId)
        compare(created.DUE, wallClock(2026, 3, 19, 23, 0))
        verify(!created.START)
        compare(NotificationManager.callsOf("removeAllNotificationsById"), [])
        compare(NotificationManager.scheduled, [created.ID + "/due/0", created.ID + "/due/4"])
    }

    // A repeating task keeps its reminder types for the next occurrences too.
    function test_repeatingTaskCreated() {
        var popup = popupHelper.showZelvoBoxTaskPopup()
        form(popup).taskNameText = "Turn the compost"
        findChild(form(popup), "repetitionFragment").editor.chooseUnit("m")
        findChild(form(popup), "dueDateTime").reminderArray = [4]
        popup.saveClicked()
        compare(popupHelper.openPopups.length, 0, "the popup went")
        var created = lastTask()
        compare(created.NAME, "Turn the compost")
        compare(created.PERIOD, "m;1")
        compare(RepeatedTaskHelper.getDueDateReminders(created.ID), [4])
        compare(RepeatedTaskHelper.getStartDateReminders(created.ID), [])
        compare(NotificationManager.scheduled, [created.ID + "/due/4"])
    }

    // Whether the whole item shows in the view the form scrolls in.
    function inSight(item, area) {
        var top = item.mapToItem(area, 0, 0).y
        return top >= -0.5 && top + item.height <= area.height + 0.5
    }

    // The repetition opened at the foot of the form and set to a week comes
    // into sight with its next dates, in a window too low for all of it.
    function test_openedRepetitionScrollsIntoSight() {
        contentItem.anchors.fill = undefined
        contentItem.width = testCase.width
        contentItem.height = 480
        try {
            openRepetitionInLowPopup()
        } finally {
            contentItem.anchors.fill = testCase
        }
    }

    function openRepetitionInLowPopup() {
        var popup = popupHelper.showZelvoBoxTaskPopup()
        var area = form(popup).scrollArea
        var repetition = findChild(form(popup), "repetitionFragment")
        // The form is laid out with its first frame; the user scrolls to its foot.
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
    }

    function test_refusalsKeepThePopup_data() {
        return [
            { tag: "task", open: popupHelper.showZelvoBoxTaskPopup, field: "taskNameText", blank: "   ",
              text: "Please input task name." },
            { tag: "project", open: popupHelper.showProjectPopup, field: "projectName", blank: "",
              text: "Please input project name." },
            { tag: "folder", open: popupHelper.showFolderPopup, field: "folderName", blank: "\n",
              text: "Please input folder name." },
            { tag: "context", open: popupHelper.showContextPopup, field: "contextName", blank: " ",
              text: "Please input context name." }
        ]
    }

    function test_refusalsKeepThePopup(data) {
        var popup = data.open()
        form(popup)[data.field] = data.blank
        form(popup).memoText = "kept"
        popup.saveClicked()
        compare(messages().length, 1)
        compare(messages()[0].messageText, data.text)
        compare(messages()[0].titleText, "Save Error")
        verify(popup.visible)
        compare(form(popup).memoText, "kept")
    }

    function test_taskDateOrderRefused() {
        var popup = popupHelper.showZelvoBoxTaskPopup()
        form(popup).taskNameText = "Sow peas"
        findChild(form(popup), "startDateTime").init(wallClock(2026, 3, 20, 9, 1))
        findChild(form(popup), "dueDateTime").init(wallClock(2026, 3, 20, 9, 0))
        var last = TaskHandler.lastCreatedTaskId()
        popup.saveClicked()
        verify(popup.visible)
        compare(messages()[0].messageText, "Due Date can't be earlier than Start Date. Please correct the dates.")
        compare(TaskHandler.lastCreatedTaskId(), last)
    }

    function test_cancelCreatesNothing() {
        var last = TaskHandler.lastCreatedTaskId()
        var popup = popupHelper.showZelvoBoxTaskPopup()
        form(popup).taskNameText = "Never stored"
        findChild(form(popup), "dueDateTime").init(wallClock(2026, 3, 19, 23, 0))
        findChild(form(popup), "dueDateTime").reminderArray = [0]
        popup.header.cancelClicked()
        compare(popupHelper.openPopups.length, 0)
        compare(TaskHandler.lastCreatedTaskId(), last)
        compare(NotificationManager.calls, [])
    }

    function test_projectFolderAndContextCreated() {
        page.currentFolderId = Fixture.folderId
        var popup = popupHelper.showProjectPopup()
        form(popup).projectName = " Beehives "
        findChild(form(popup), "statusCheckBox").checked = true
        popup.saveClicked()
        compare(popupHelper.openPopups.length, 0)
        var project = ProjectHandler.getProjectById(ProjectHandler.lastCreatedProjectId())
        compare(project.NAME, "Beehives")
        compare(project.STATE, COMPLETED_OBJECT_STATE)
        compare(project.PARENT, Fixture.folderId)

        popup = popupHelper.showFolderPopup()
        form(popup).folderName = "Tools"
        popup.saveClicked()
        compare(popupHelper.openPopups.length, 0)
        var folder = ProjectHandler.getProjectById(ProjectHandler.lastCreatedProjectId())
        compare(folder.NAME, "Tools")
        verify(folder.FOLDER)
        compare(folder.PARENT, Fixture.folderId)

        page.currentContextId = Fixture.contextId
        popup = popupHelper.showContextPopup()
        form(popup).contextName = "Hardware store"
        popup.saveClicked()
        var context = ContextHandler.getContextList().filter(function(c) { return c.NAME === "Hardware store" })[0]
        compare(context.PARENT, Fixture.contextId)
        compare(popupHelper.openPopups.length, 0)
    }

    Item {
        id: contentItem

        anchors.fill: parent

        signal requestSave()
    }

    // The page area, reduced to what the popups are preset from.
    QtObject {
        id: contentLoader

        property QtObject item: QtObject {
            id: page

            property string currentFolderId
            property string currentContextId
            property date selectedDate
        }
    }

    FunctionHelper {
        id: functionHelper
    }

    // The window hands its helper the page shown.
    PopupHelper {
        id: popupHelper

        page: contentLoader.item
    }
}
