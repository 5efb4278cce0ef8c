import QtQuick 2.15
import QtTest 1.15

// GIVEN a task and its project whose stored names are 100 000 characters long
// (older data, a synchronisation, another tool), WHEN the real main window
// shows them in rows, chains, the list header and the editors, THEN each lays
// out at most a screenful of the name, so the window keeps answering, and the
// stored names stay whole unless the user changes them.
ZrTestCase {
    id: testCase

    name: "LongNames"

    property var window: null
    property string longName: ""
    property string taskId: ""
    property string projectId: ""

    function rowOf(page, id) {
        var found = null
        tryVerify(function() {
            var view = page.listView.listView
            for (var i = 0; i < view.count; ++i) {
                var item = view.itemAtIndex(i)
                if (item && item.contentItem && item.contentItem.rowObject.ID === id) {
                    found = item
                    return true
                }
            }
            return false
        })
        return found
    }

    function initTestCase() {
        var words = []
        for (var i = 0; i <= 10000; ++i)
            words.push("seed" + (i % 10) + "bulb")
        longName = words.join(" ").substring(0, 100000)
        compare(longName.length, 100000)
        projectId = TestStore.addProject({ NAME: longName, PARENT: Fixture.folderId })
        taskId = TestStore.addTask({ NAME: longName, PARENT: PredefinedDataHelper.zelvoBoxId })
        TestStore.addTask({ NAME: "Water the beds", PARENT: projectId })
        TestStore.load()
    }

    function init() {
        SyncManager.active = false
        Settings.showWelcomeScreen = false
        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = createTemporaryObject(component, testCase)
        verify(window)
    }

    function cleanup() {
        window = null
        compare(TaskHandler.getTaskById(taskId).NAME.length, 100000, "the stored task name stays whole")
        compare(ProjectHandler.getProjectById(projectId).NAME.length, 100000, "the stored project name stays whole")
        checkWarnings()
    }

    function test_rowAndEditorsLayOutWhatFits() {
        window.sidePanelItem.currentIndex = 0
        var page = window.pageArea.item
        var row = rowOf(page, taskId).contentItem
        var label = findChild(row, "taskName")
        verify(label.text.length < 2000, "the row lays out " + label.text.length + " characters")
        verify(label.text.indexOf("seed0bulb") === 0)
        verify(row.height < window.height, "the row fits the window")

        // The edit panel's name editor takes what it can hold; saved unchanged,
        // nothing is written over the whole name.
        page.showEditPanel("task", TaskHandler.getTaskById(taskId))
        var content = page.editItem.editContent
        verify(content.taskNameText.length <= 500)
        content.memoText = "Sort them by colour"
        window.contentArea.requestSave()
        verify(!page.isEditActive)
        compare(TaskHandler.getTaskById(taskId).MEMO, "Sort them by colour")

        // The row's own name editor too: Return without a change writes nothing.
        row = rowOf(page, taskId).contentItem
        row.openNameEditor()
        verify(row.nameEditor.text.length <= 500)
        row.saveName()
        verify(!row.nameEditorOpen)

        // The window goes on answering: another section comes up.
        window.sidePanelItem.currentIndex = 1
        tryVerify(function() { return window.pageArea.item !== page })
    }

    function test_chainsAndHeaderLayOutWhatFits() {
        window.sidePanelItem.currentIndex = 2
        var page = window.pageArea.item
        page.selectTreeItem(ProjectHandler.getProjectById(projectId), undefined, true)
        tryVerify(function() { return page.currentProjectId === projectId })
        var header = findChild(page, "listHeaderTitle")
        verify(header)
        verify(header.text.length < 2000, "the header lays out " + header.text.length + " characters")

        // The project's task names it in its chain.
        var chainRow = null
        tryVerify(function() {
            var item = page.listView.listView.itemAtIndex(0)
            chainRow = item ? item.contentItem : null
            return chainRow !== null
        })
        compare(chainRow.taskName, "Water the beds")
        var chain = findChild(findChild(chainRow, "projectChain"), "objectChainText")
        verify(chain)
        verify(chain.text.indexOf("Home > seed0bulb") === 0, chain.text.substring(0, 40))
        verify(chain.text.length < 2000, "the chain lays out " + chain.text.length + " characters")
    }
}
