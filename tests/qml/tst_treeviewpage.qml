import QtQuick 2.15
import QtTest 1.15
import "qrc:/"
import "qrc:/Pages"

// The tree page base: back and forward through the visited places, markers
// of other sections, selecting a deep node, and the tree beside the panel.
ZrTestCase {
    id: testCase

    name: "TreeViewPage"

    property Item searchLoader: Item { visible: false }
    property TestPopupHelper popupHelper: TestPopupHelper {}
    property QtObject autoSyncManager: QtObject { function startSyncDelayed() {} }
    property QtObject toolBar: QtObject {
        property bool backButtonEnabled: false
        property bool forwardButtonEnabled: false
        signal backButtonClicked()
        signal forwardButtonClicked()
    }
    property QtObject sidePanel: QtObject {
        property var opened: []
        function openDailyPlanPage(task, onlySelect) { opened = opened.concat([["dailyPlan", task.ID, onlySelect]]) }
        function openZelvoBoxPage(task, onlySelect) { opened = opened.concat([["zelvoBox", task.ID, onlySelect]]) }
        function openProjectPage() { opened = opened.concat([["projects"]]) }
        function openContextPage() { opened = opened.concat([["contexts"]]) }
    }
    property var chain: []

    function initTestCase() {
        // Four context levels, each in the one before.
        var parent = ""
        for (var i = 0; i < 4; ++i) {
            added.clear()
            verify(ContextHandler.createContext({ NAME: "Level " + i, PARENT: parent }))
            compare(added.count, 1)
            parent = added.signalArguments[0][0].ID
            chain.push(parent)
        }
    }

    function init() {
        sidePanel.opened = []
        fakeTreeModel.opened = []
    }

    function makePage(properties) {
        var page = createTemporaryObject(pageComponent, testCase, properties || {})
        verify(page.treeView)
        return page
    }

    function record(id) {
        return { ID: id, PARENT: "" }
    }

    // Selects places as a user would: each selection pushed as it is made.
    function visit(page, ids) {
        for (var i = 0; i < ids.length; ++i)
            page.pushToHistoryStack(record(ids[i]))
    }

    function lastSelection(page) {
        var selections = page.treeView.selections
        return selections.length > 0 ? selections[selections.length - 1].id : "none"
    }

    function test_history_data() {
        return [
            { tag: "back once", steps: ["back"], selected: "b", back: 3, forward: 1 },
            { tag: "back twice", steps: ["back", "back"], selected: "a", back: 2, forward: 2 },
            { tag: "back to nothing selected", steps: ["back", "back", "back"], selected: undefined, back: 1,
              forward: 3 },
            { tag: "back at the start does nothing", steps: ["back", "back", "back", "back"], selected: undefined,
              back: 1, forward: 3 },
            { tag: "back and forward", steps: ["back", "back", "forward"], selected: "b", back: 3, forward: 1 },
            { tag: "forward at the end does nothing", steps: ["forward"], selected: "none", back: 4, forward: 0 }
        ]
    }

    function test_history(data) {
        var page = makePage()
        visit(page, ["a", "b", "c"])
        compare(toolBar.backButtonEnabled, true)
        compare(toolBar.forwardButtonEnabled, false)
        historySpy.target = page
        historySpy.clear()
        var moves = 0
        for (var i = 0; i < data.steps.length; ++i) {
            var before = page.historyStack.backStackCount + page.historyStack.forwardStackCount * 100
            if (data.steps[i] === "back")
                toolBar.backButtonClicked()
            else
                toolBar.forwardButtonClicked()
            if (page.historyStack.backStackCount + page.historyStack.forwardStackCount * 100 !== before)
                moves += 1
        }
        tryCompare(historySpy, "count", moves)
        compare(lastSelection(page), data.selected)
        compare(page.historyStack.backStackCount, data.back)
        compare(page.historyStack.forwardStackCount, data.forward)
        compare(toolBar.backButtonEnabled, data.back > 1)
        compare(toolBar.forwardButtonEnabled, data.forward > 0)
    }

    function test_backToAnotherSection_data() {
        return [
            { tag: "daily plan", marker: "dppage_", opened: "dailyPlan" },
            { tag: "inbox", marker: "zbpage_", opened: "zelvoBox" },
            { tag: "projects", marker: "prjpage_", opened: "projects" },
            { tag: "contexts", marker: "ctxpage_", opened: "contexts" }
        ]
    }

    // Reached from another section through a task's project, back returns to
    // that section with the task selected, not to the previous tree node.
    function test_backToAnotherSection(data) {
        var page = makePage()
        visit(page, ["a"])
        page.pushToHistoryStack(data.marker + Fixture.taskId)
        visit(page, ["b"])
        toolBar.backButtonClicked()
        compare(sidePanel.opened.length, 1)
        compare(sidePanel.opened[0][0], data.opened)
        if (data.opened === "dailyPlan" || data.opened === "zelvoBox")
            compare(sidePanel.opened[0].slice(1), [Fixture.taskId, true])
        compare(page.lastPoppedItem, data.marker + Fixture.taskId)
        compare(lastSelection(page), "none")
    }

    function test_leavingDropsTheMarker() {
        var page = makePage()
        visit(page, ["a"])
        page.pushToHistoryStack("dppage_" + Fixture.taskId)
        visit(page, ["b"])
        page.visible = false
        page.visible = true
        compare(page.historyStack.backStackCount, 3)
        toolBar.backButtonClicked()
        compare(sidePanel.opened, [])
        tryCompare(page.treeView, "selections", [{ id: "a", emit: false }])
    }

    function test_hiddenPageIgnoresTheToolBar() {
        var page = makePage()
        visit(page, ["a", "b"])
        page.visible = false
        toolBar.backButtonClicked()
        page.visible = true
        compare(page.historyStack.backStackCount, 3)
    }

    // A node four levels deep: its three ancestors open from the root down
    // before the node itself is selected and the place is recorded.
    function test_selectDeepNode() {
        var page = makePage({ treeModelType: "CONTEXT" })
        var node = ContextHandler.getContextById(chain[3])
        page.selectTreeItem(node, node, true)
        compare(fakeTreeModel.opened, [chain[0], chain[1], chain[2]])
        verify(page.treeInProcessOfSelection)
        tryCompare(page, "treeInProcessOfSelection", false)
        compare(page.treeView.selections, [{ id: chain[3], emit: true }])
        compare(page.historyStack.backStackCount, 2)
        compare(page.historyStack.backStack[1].ID, chain[3])
    }

    // A project opens its folder before it is selected; nothing selected opens nothing.
    function test_projectAncestors() {
        var page = makePage()
        page.selectTreeItem(ProjectHandler.getProjectById(Fixture.projectId))
        compare(fakeTreeModel.opened, [Fixture.folderId])
        tryCompare(page, "treeInProcessOfSelection", false)
        fakeTreeModel.opened = []
        page.selectTreeItem(null)
        compare(fakeTreeModel.opened, [])
        tryCompare(page, "treeInProcessOfSelection", false)
    }

    function test_noContextSelectsTheLastRow() {
        var page = makePage()
        selectedSpy.target = page
        selectedSpy.clear()
        page.selectTreeItem("nocontext", undefined, true)
        tryCompare(selectedSpy, "count", 1)
        compare(page.treeView.currentIndex, page.treeView.count - 1)
    }

    function test_resetSelection() {
        var page = makePage()
        visit(page, ["a", "b"])
        historySpy.target = page
        historySpy.clear()
        page.resetSelection()
        compare(historySpy.count, 1)
        compare(page.historyStack.backStack, [null])
        compare(page.historyStack.forwardStackCount, 0)
        compare(lastSelection(page), undefined)
        verify(!page.hasSelectedTreeItem)
    }

    // The tree takes a quarter of a wide page, and on a narrow one still the
    // width in which the built-in names fit.
    function test_treeBesideThePanel_data() {
        return [
            { tag: "narrow page", width: 700, tree: appStyle.components.treeView.minimumWidth },
            { tag: "wide page", width: 1400, tree: 364 }
        ]
    }

    function test_treeBesideThePanel(data) {
        var page = makePage({ editPanelComponent: panelComponent, width: data.width })
        verify(page.navigationElement.visible)
        compare(Math.round(page.navigationElement.width), data.tree)
        page.showEditPanel("context", { ID: chain[0] })
        verify(!page.navigationElement.visible)
        page.hideEditPanel()
        verify(page.navigationElement.visible)
        page.showTreeView = false
        verify(!page.navigationElement.visible)
    }

    // The program's tree over the projects: the fixture's folder opens onto its
    // project, which is then selected.
    function test_theTreeOfTheProgram() {
        var page = createTemporaryObject(programTreePageComponent, testCase)
        var tree = page.treeView
        verify(tree.hasOwnProperty("selectedItems"))
        page.treeModel.update()
        tryVerify(function() { return tree.count > 0 })
        page.selectTreeItem(ProjectHandler.getProjectById(Fixture.projectId), undefined, true)
        tryCompare(page, "treeInProcessOfSelection", false)
        verify(page.hasSelectedTreeItem)
        compare(tree.selection.record(tree.currentIndex).ID, Fixture.projectId)
    }

    function test_treeSignalsRelayed() {
        var page = makePage()
        selectedSpy.target = page
        selectedSpy.clear()
        deselectedSpy.target = page
        deselectedSpy.clear()
        page.treeView.itemSelected()
        page.treeView.itemDeselected()
        compare(selectedSpy.count, 1)
        compare(deselectedSpy.count, 1)
        compare(page.treeView.model, fakeTreeModel)
        page.treeGoBack()
        compare(page.treeView.backSteps, 1)
    }

    Item {
        id: contentItem

        signal requestUp()
        signal requestDown()
        signal copyClicked()
        signal cutClicked()
        signal pasteClicked()
        signal deleteClicked()
    }

    FunctionHelper {
        id: functionHelper
    }

    QtObject {
        id: fakeTreeModel

        property var opened: []

        function openItem(objectId) {
            opened = opened.concat([objectId])
        }
    }

    SignalSpy {
        id: added

        target: ContextHandler
        signalName: "contextAdded"
    }

    SignalSpy {
        id: historySpy

        signalName: "historyItemSelected"
    }

    SignalSpy {
        id: selectedSpy

        signalName: "itemSelected"
    }

    SignalSpy {
        id: deselectedSpy

        signalName: "itemDeselected"
    }

    Component {
        id: panelComponent

        StandInEditPanel {
        }
    }

    Component {
        id: programTreePageComponent

        TreeViewPage {
            width: 700
            height: 500
            treeModel: ProjectHandler.getProjectTreeModel()
            treeViewDelegate: Component {
                Rectangle {
                    width: 100
                    height: 20
                }
            }
        }
    }

    Component {
        id: pageComponent

        TreeViewPage {
            width: 700
            height: 500
            treeModel: fakeTreeModel
            treeViewComponent: Component {
                StandInTreeView {
                }
            }
        }
    }
}
