import QtQuick 2.15
import com.brenik.managers 1.0
import QtTest 1.15
import "qrc:/"
import "qrc:/Pages"

// The tree page base over the real tree of contexts (Level 0 > Level 1 >
// Level 2 > Level 3): back and forward through the visited places, markers
// of other sections, selecting a deep node, and the tree beside the panel.
PageTestCase {
    id: testCase

    name: "TreeViewPage"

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
    }

    function cleanup() {
        checkWarnings()
    }

    function makePage(properties) {
        var page = createTemporaryObject(pageComponent, testCase, properties || {})
        page.treeModel.update()
        tryVerify(function() { return page.treeView.count > 0 })
        return page
    }

    // The places a, b and c are the first three levels of the chain.
    function record(name) {
        return ContextHandler.getContextById(chain["abc".indexOf(name)])
    }

    // Selects places as a user would: each selection pushed as it is made.
    function visit(page, names) {
        for (var i = 0; i < names.length; ++i)
            page.pushToHistoryStack(record(names[i]))
    }

    // The name of the place selected in the tree, undefined for none.
    function selected(page) {
        var current = page.treeView.currentItem
        return current ? "abcd".charAt(chain.indexOf(current.ID)) : undefined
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
            { tag: "forward at the end does nothing", steps: ["forward"], selected: undefined, back: 4, forward: 0 }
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
        tryVerify(function() { return !page.treeInProcessOfSelection })
        compare(selected(page), data.selected)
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
        verify(!page.treeInProcessOfSelection)
        compare(selected(page), undefined)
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
        tryCompare(page, "treeInProcessOfSelection", false)
        compare(selected(page), "a")
    }

    function test_hiddenPageIgnoresTheToolBar() {
        var page = makePage()
        visit(page, ["a", "b"])
        page.visible = false
        toolBar.backButtonClicked()
        page.visible = true
        compare(page.historyStack.backStackCount, 3)
    }

    // A node four levels deep, in a tree folded shut: its three ancestors
    // open before the node itself is selected, with the selection signal, and
    // the place is recorded.
    function test_selectDeepNode() {
        var page = makePage()
        selectedSpy.target = page
        selectedSpy.clear()
        var rows = page.treeView.count
        var node = ContextHandler.getContextById(chain[3])
        page.selectTreeItem(node, node, true)
        compare(page.treeView.count, rows + 3)
        verify(page.treeInProcessOfSelection)
        tryCompare(page, "treeInProcessOfSelection", false)
        compare(selected(page), "d")
        compare(selectedSpy.count, 1)
        compare(page.historyStack.backStackCount, 2)
        compare(page.historyStack.backStack[1].ID, chain[3])
    }

    // A project opens its folder before it is selected; nothing selected
    // opens nothing and leaves no row current.
    function test_projectAncestors() {
        var page = createTemporaryObject(programTreePageComponent, testCase)
        page.treeModel.update()
        tryVerify(function() { return page.treeView.count > 0 })
        var rows = page.treeView.count
        page.selectTreeItem(ProjectHandler.getProjectById(Fixture.projectId))
        verify(page.treeView.count > rows)
        tryCompare(page, "treeInProcessOfSelection", false)
        compare(page.treeView.currentItem.ID, Fixture.projectId)
        rows = page.treeView.count
        page.selectTreeItem(null)
        compare(page.treeView.count, rows)
        tryCompare(page, "treeInProcessOfSelection", false)
        compare(page.treeView.currentIndex, -1)
    }

    function test_noContextSelectsTheLastRow() {
        var page = makePage()
        selectedSpy.target = page
        selectedSpy.clear()
        page.selectTreeItem("nocontext", undefined, true)
        tryCompare(selectedSpy, "count", 1)
        compare(page.treeView.currentIndex, page.treeView.count - 1)
        compare(page.treeView.currentItem.ID, "")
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
        compare(selected(page), undefined)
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
        var page = makePage({ width: data.width })
        verify(page.navigationElement.visible)
        compare(Math.round(page.navigationElement.width), data.tree)
        page.showEditPanel("context", ContextHandler.getContextById(chain[0]))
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

    // The tree's selection signals are the page's; back in the tree moves
    // the selection up a row.
    function test_treeSignalsRelayed() {
        var page = makePage()
        compare(page.treeView.model, page.treeModel)
        selectedSpy.target = page
        selectedSpy.clear()
        deselectedSpy.target = page
        deselectedSpy.clear()
        page.treeView.currentIndex = 1
        page.treeGoBack()
        compare(page.treeView.currentIndex, 0)
        compare(selectedSpy.count, 1)
        page.treeGoBack()
        compare(page.treeView.currentIndex, -1)
        compare(deselectedSpy.count, 1)
    }

    ContentArea {
        id: contentItem

    }

    FunctionHelper {
        id: functionHelper
    }

    ObjectUpdater {
        id: objectUpdater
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
        id: programTreePageComponent

        TreeViewPage {
            width: 700
            height: 500
            treeModel: ProjectHandler.getProjectTreeModel()
            treeViewDelegate: rowComponent
            Component.onDestruction: treeModel.requestDeletion()
        }
    }

    Component {
        id: pageComponent

        TreeViewPage {
            width: 700
            height: 500
            treeModelType: "CONTEXT"
            treeModel: ContextHandler.getContextTreeModel("do_not_filter")
            treeViewDelegate: rowComponent
            Component.onDestruction: treeModel.requestDeletion()
        }
    }

    Component {
        id: rowComponent

        Rectangle {
            width: 100
            height: 20
        }
    }
}
