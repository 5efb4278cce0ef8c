import QtQuick 2.15
import QtTest 1.15

// A folder's removal takes its projects' tasks along, and the store reports
// only the folder: the day's list and the list of a context, kept while
// another page shows, still drop those tasks' rows, so no row stands for a
// task the store no longer holds. In the real main window.
ZrTestCase {
    id: testCase

    name: "CascadeRows"

    property var window: null
    property var made: ({})
    property int serial: 0

    function today(hours) {
        var day = TestClock.startMoment()
        return new Date(Date.UTC(day.getFullYear(), day.getMonth(), day.getDate(), hours, 0))
    }

    function init() {
        SyncManager.active = false
        Settings.showWelcomeScreen = false
        Settings.showProjectsTip = false
        Settings.showContextsTip = false
        TestClock.reset()
        ++serial
        var folder = TestStore.addFolder({ NAME: "Cascade folder " + serial, PARENT: "" })
        var project = TestStore.addProject({ NAME: "Cascade project " + serial, PARENT: folder })
        var context = TestStore.addContext({ NAME: "Cascade context " + serial, PARENT: "" })
        made = {
            folder: folder,
            context: context,
            inside: TestStore.addTask({ NAME: "Cascade inside " + serial, PARENT: project, CONTEXT: context,
                                        DUE: today(18) }),
            outside: TestStore.addTask({ NAME: "Cascade outside " + serial, PARENT: PredefinedDataHelper.oneStepActionsId,
                                         CONTEXT: context, DUE: today(19) })
        }
        TestStore.load()
        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = createTemporaryObject(component, testCase)
        verify(window)
        window.requestActivate()
        tryVerify(function() { return window.active })
    }

    function cleanup() {
        window = null
        checkWarnings()
    }

    function shows(page, id) {
        return page.model ? page.model.getIndexByObjectId(id) >= 0 : false
    }

    function showSection(index) {
        window.sidePanelItem.currentIndex = index
        var page = null
        tryVerify(function() { page = window.pageArea.item; return page !== null && page.visible && page.model })
        return page
    }

    function removeFolder() {
        verify(ProjectHandler.removeProject(ProjectHandler.getProjectById(made.folder)))
        tryVerify(function() { return (TaskHandler.getTaskById(made.inside).STATE & DELETED_OBJECT_STATE) !== 0 })
    }

    function test_rowsFollowTheFolder_data() {
        return [
            { tag: "the day's list", section: 1 },
            { tag: "a context's list kept while the projects show", section: 3 }
        ]
    }

    function test_rowsFollowTheFolder(data) {
        var page = showSection(data.section)
        if (data.section === 3)
            page.selectTreeItem(ContextHandler.getContextById(made.context), undefined, true)
        tryVerify(function() { return shows(page, made.inside) && shows(page, made.outside) }, 5000,
                  "both tasks listed")
        if (data.section === 3) {
            showSection(2)
            removeFolder()
            compare(showSection(3), page, "the kept page")
        } else {
            removeFolder()
        }
        tryVerify(function() { return !shows(page, made.inside) }, 5000, "the removed task's row goes")
        verify(shows(page, made.outside), "the other task stays")
    }
}
