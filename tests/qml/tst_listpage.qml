import QtQuick 2.15
import QtTest 1.15
import "qrc:/"
import "qrc:/Components"
import "qrc:/Pages"

// The list page base: the members the main window reads, selection, the
// empty-list placeholder, the edit panel and the window's requests.
ZrTestCase {
    id: testCase

    name: "ListPage"

    // The main window's parts that the page reaches by these names.
    property Item searchLoader: Item { visible: false }
    property TestPopupHelper popupHelper: TestPopupHelper {}
    property QtObject toolBar: QtObject {
        property bool backButtonEnabled: false
        property bool forwardButtonEnabled: false
        signal backButtonClicked()
        signal forwardButtonClicked()
    }
    property QtObject autoSyncManager: QtObject {
        property int starts: 0
        function startSyncDelayed() { starts += 1 }
    }

    function init() {
        searchLoader.visible = false
        popupHelper.reset()
        autoSyncManager.starts = 0
        rowModel.clear()
        for (var i = 0; i < 4; ++i)
            rowModel.append({ ID: "row" + i, name: "Row " + i })
        rowModel.deletions = 0
    }

    function cleanup() {
        GuiManager.setAppInDarkMode(false)
        checkWarnings()
    }

    function makePage(properties) {
        var page = createTemporaryObject(pageComponent, testCase, properties || {})
        verify(page)
        return page
    }

    function test_membersTheWindowReads_data() {
        return [
            { tag: "list page", component: pageComponent },
            { tag: "tree page", component: treePageComponent }
        ]
    }

    function test_membersTheWindowReads(data) {
        var page = createTemporaryObject(data.component, testCase)
        compare(page.sectionHeader, "")
        compare(page.isEditActive, false)
        compare(page.hasSelectedListItem, false)
        compare(page.listCurrentItem, null)
        compare(page.editObjectId, "")
        compare(page.getCurrentTasks(), [])
        var functions = ["hideEditPanel", "clearItemsSelection", "showCurrentItemProperties",
                         "showCurrentItemDescription", "getCurrentTasks", "showEditPanel"]
        for (var i = 0; i < functions.length; ++i)
            compare(typeof page[functions[i]], "function", functions[i])
    }

    function test_placeholderFollowsTheList_data() {
        return [
            { tag: "an empty list shows it", projectId: PredefinedDataHelper.zelvoBoxId, shown: true, rows: 0 },
            { tag: "a list with a task hides it", projectId: Fixture.projectId, shown: false, rows: 1 }
        ]
    }

    function test_placeholderFollowsTheList(data) {
        var page = makePage({ delegate: rowComponent, noTasksCustomContent: placeholderComponent })
        page.model = TaskHandler.getProjectTasks(data.projectId)
        page.model.update()
        compare(page.itemCount, data.rows)
        compare(page.noActiveObjectsItemVisible, data.shown)
        var loader = findChild(page.listView, "noTasksCustomContentLoader")
        tryCompare(loader, "active", data.shown)
        if (data.shown) {
            compare(loader.item.articleId, "zelvobox")
            verify(loader.item.visible)
        }
    }

    function test_tasksOfThePage() {
        var page = makePage({ delegate: rowComponent })
        compare(page.getCurrentTasks(), [])
        page.model = rowModel
        compare(page.getCurrentTasks(), [{ ID: "row0" }])
    }

    function test_selection() {
        var page = makePage({ delegate: rowComponent, model: rowModel })
        // Rows arriving make no row current by themselves.
        verify(!page.hasSelectedListItem)
        rowModel.append({ ID: "row4", name: "Row 4" })
        page.model = otherModel
        verify(!page.hasSelectedListItem)
        page.model = rowModel
        page.setCurrentIndex(2)
        verify(page.hasSelectedListItem)
        compare(page.listCurrentItem.objectId, "row2")
        page.clearItemsSelection()
        verify(!page.hasSelectedListItem)
        compare(page.listCurrentItem, null)
        // Rows in the group "selected" count without a current row.
        page.delegateModel.items.addGroups(1, 2, "selected")
        verify(page.hasSelectedListItem)
        page.clearItemsSelection()
        verify(!page.hasSelectedListItem)
        compare(page.delegateModel.groups[2].count, 0)
    }

    function test_stepping_data() {
        return [
            { tag: "down from the top", start: 0, up: false, end: 1 },
            { tag: "down at the last row stays", start: 3, up: false, end: 3 },
            { tag: "up", start: 2, up: true, end: 1 },
            { tag: "up at the first row stays", start: 0, up: true, end: 0 }
        ]
    }

    function test_stepping(data) {
        var page = makePage({ delegate: rowComponent, model: rowModel })
        page.setCurrentIndex(data.start)
        if (data.up)
            page.decrementCurrentIndex()
        else
            page.incrementCurrentIndex()
        compare(page.listView.currentIndex, data.end)
    }

    // Which page takes the window's requests; what a request does to a row is
    // checked on the real rows in the main window (tst_windowcommands).
    function test_windowRequests_data() {
        return [
            { tag: "down moves", signal: "requestDown", end: 2 },
            { tag: "up moves", signal: "requestUp", end: 0 },
            { tag: "down waits for an open popup", signal: "requestDown", popup: true, end: 1 },
            { tag: "up waits for the edit panel", signal: "requestUp", edit: true, end: 1 },
            { tag: "down is not for a hidden page", signal: "requestDown", hidden: true, end: 1 },
            { tag: "down is not for the page under the search", signal: "requestDown", search: true, end: 1 },
            { tag: "down is for the search page over the others", signal: "requestDown", search: true,
              inSearchOverlay: true, end: 2 },
            { tag: "paste is the page's own", signal: "pasteClicked", end: 1, pastes: 1 },
            { tag: "paste is not for the page under the search", signal: "pasteClicked", search: true, end: 1 }
        ]
    }

    function test_windowRequests(data) {
        var page = makePage({ delegate: rowComponent, model: rowModel, editPanelComponent: panelComponent,
                              inSearchOverlay: !!data.inSearchOverlay })
        pastes.target = page
        pastes.clear()
        page.setCurrentIndex(1)
        if (data.edit)
            page.showEditPanel("task", { ID: "row1" })
        popupHelper.visiblePopupCount = data.popup ? 1 : 0
        searchLoader.visible = !!data.search
        page.visible = data.hidden !== true
        contentItem[data.signal]()
        compare(page.listView.currentIndex, data.end)
        compare(pastes.count, data.pastes || 0)
    }

    function test_editPanel() {
        var page = makePage({ delegate: rowComponent, model: rowModel, editPanelComponent: panelComponent })
        var panel = page.editItem
        verify(!panel.visible)
        page.showEditPanel("task", { ID: "row1", NAME: "Row 1" })
        verify(page.isEditActive)
        compare(page.editObjectId, "row1")
        compare(panel.shown, 1)
        // The same object again keeps the panel and its input.
        page.showEditPanel("task", { ID: "row1", NAME: "Row 1" })
        compare(panel.shown, 1)
        page.showEditPanel("project", { ID: "p1" })
        compare(panel.shown, 2)
        compare(page.editObjectId, "p1")
        // The list is covered while the panel is open.
        verify(findChild(page, "editPanelShield").visible)
        compare(autoSyncManager.starts, 0)
        page.hideEditPanel()
        compare(panel.cancels, 1)
        verify(!page.isEditActive)
        compare(page.editObjectId, "")
        verify(!findChild(page, "editPanelShield").visible)
        tryCompare(autoSyncManager, "starts", 1)
        // Nothing to cancel when it is closed.
        page.hideEditPanel()
        compare(panel.cancels, 1)
    }

    function test_theEditPanelOfTheProgram() {
        var page = makePage({ delegate: rowComponent, model: rowModel })
        verify(!page.isEditActive)
        page.showEditPanel("context", ContextHandler.getContextById(Fixture.contextId))
        verify(page.isEditActive)
        compare(page.editObjectId, Fixture.contextId)
        compare(page.editItem.width, appStyle.components.editItem.width)
        page.hideEditPanel()
        verify(!page.isEditActive)
        tryCompare(autoSyncManager, "starts", 1)
    }

    // A new model's first row is not shown in the open panel on the way.
    function test_newModelKeepsThePanel() {
        var page = makePage({ delegate: rowComponent, model: rowModel, editPanelComponent: panelComponent })
        page.setCurrentIndex(1)
        page.showEditPanel("task", { ID: "row1" })
        var shown = page.editItem.shown
        page.model = otherModel
        compare(page.editItem.shown, shown)
        compare(page.editObjectId, "row1")
    }

    function test_modelChange() {
        var page = makePage({ delegate: rowComponent, model: rowModel,
                              mainSectionNameUpdater: function() { return "Section " + rowModel.count } })
        compare(page.listView.mainSectionName, "Section 4")
        page.setCurrentIndex(2)
        rowModel.append({ ID: "row4", name: "Row 4" })
        rowModel.updated()
        compare(page.listView.mainSectionName, "Section 5")
        page.delegateModel.items.addGroups(0, 2, "selected")
        page.model = otherModel
        compare(page.listView.currentIndex, -1)
        // Nothing of the old model's selection stays.
        verify(!page.hasSelectedListItem)
        // The rows show the new model's records, not the old ones in their places.
        compare(page.listView.listView.itemAtIndex(0).objectId, "x")
        // The old model is no longer followed.
        rowModel.updated()
        compare(page.listView.mainSectionName, "Section 5")
        page.sectionProperty = "name"
        compare(page.listView.section.property, "name")
        page.resetSectionProperty()
        compare(page.listView.section.property, "")
        page.setSectionPropertyDelayed("ID")
        tryCompare(page.listView.section, "property", "ID")
    }

    // A new model makes the rows in view at once and those further down, in
    // the list's cache, afterwards, a few at a time between frames.
    function test_modelChangeMakesTheRowsInViewFirst() {
        var page = makePage({ delegate: rowComponent, model: rowModel })
        longModel.clear()
        for (var i = 0; i < 200; ++i)
            longModel.append({ ID: "long" + i, name: "Long " + i })
        var view = page.listView.listView
        page.model = longModel
        compare(view.count, 200)
        compare(view.itemAtIndex(0).objectId, "long0")
        // 30 px rows: row 40 lies below the view, within its cache, which
        // fills once the window has drawn the rows in view.
        compare(view.itemAtIndex(40), null)
        tryVerify(function() { return view.itemAtIndex(40) !== null })
        compare(view.itemAtIndex(40).objectId, "long40")
        compare(view.cacheBuffer, 2000)
        // Back to a short list and again to the long one: no row of the old
        // list stays in place.
        page.model = otherModel
        compare(view.count, 1)
        compare(view.itemAtIndex(0).objectId, "x")
        page.model = longModel
        compare(view.itemAtIndex(0).objectId, "long0")
        compare(view.itemAtIndex(40), null)
        tryCompare(view, "cacheBuffer", 2000)
        // A list kept without a cache stays without one.
        page.listView.cacheBuffer = 0
        page.model = otherModel
        page.model = longModel
        waitForRendering(page)
        compare(view.cacheBuffer, 0)
        compare(view.itemAtIndex(40), null)
    }

    function test_destroyingThePageFreesItsModel() {
        var page = pageComponent.createObject(testCase, { delegate: rowComponent, model: rowModel })
        page.destroy()
        tryCompare(rowModel, "deletions", 1)
    }

    function test_splitHandles_data() {
        return [
            { tag: "light", dark: false, visible: true, color: "#ededed" },
            { tag: "dark", dark: true, visible: true, color: "#000000" },
            { tag: "hidden", dark: false, visible: false, color: "#00000000" }
        ]
    }

    function test_splitHandles(data) {
        GuiManager.setAppInDarkMode(data.dark)
        var page = makePage({ delegate: rowComponent, model: rowModel, editPanelComponent: panelComponent,
                              isSplitterVisible: data.visible })
        page.showEditPanel("task", { ID: "row1" })
        var handle = page.__handles[0]
        compare(String(handle.item.color), data.color)
        var mouseArea = page.handleMouseArea(handle)
        compare(mouseArea.defaultMargin, 6)
        // Beside the panel of fixed width the handle offers no resizing.
        compare(mouseArea.cursorShape, Qt.ArrowCursor)
        compare(page.editItem.width, 240)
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

    SignalSpy {
        id: pastes

        signalName: "pasteActionClicked"
    }

    ListModel {
        id: rowModel

        property int deletions: 0

        signal updated()

        function getTaskList() {
            return [{ ID: "row0" }]
        }

        function requestDeletion() {
            deletions += 1
        }
    }

    ListModel {
        id: longModel

        signal updated()

        function requestDeletion() {}
    }

    ListModel {
        id: otherModel

        signal updated()

        function requestDeletion() {}

        ListElement { ID: "x"; name: "X" }
    }

    Component {
        id: rowComponent

        StandInRow {
            objectId: model.ID !== undefined ? model.ID : ""
        }
    }

    Component {
        id: panelComponent

        StandInEditPanel {
        }
    }

    Component {
        id: placeholderComponent

        ListPlaceholder {
            articleId: "zelvobox"
            baseImageName: appStyle.darkMode ? "zelvo_box" : "lp_zelvo_box_base"
            mainText: "Inbox"
        }
    }

    Component {
        id: pageComponent

        ListPage {
            width: 700
            height: 500
        }
    }

    Component {
        id: treePageComponent

        TreeViewPage {
            width: 700
            height: 500
        }
    }
}
