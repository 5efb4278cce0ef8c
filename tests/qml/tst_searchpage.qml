import QtQuick 2.15
import com.brenik.managers 1.0
import QtTest 1.15
import "qrc:/"
import "qrc:/Pages"

// The search overlay: what it finds, how it marks the matches without
// breaking the text, which memos it shows, going to a result's section, and
// its refresh around a synchronisation. On the second day the fixture and the
// first tasks are read from the file.
PageTestCase {
    id: testCase

    name: "SearchPage"

    searchLoader.visible: true
    popupHelper.host: contentItem

    function initTestCase() {
        created.push(TestStore.addTask({ NAME: "Tom & <b>Jerry</b> café", MEMO: "Bring the AMPLIFIER",
                                         PARENT: PredefinedDataHelper.zelvoBoxId }))
        created.push(TestStore.addTask({ NAME: "Weekly review", PARENT: PredefinedDataHelper.zelvoBoxId,
                                         PERIOD: "w;1;5", DUE: new Date(Date.UTC(2026, 4, 1, 16, 0)) }))
        // More rows than the list shows: those below it are made between frames.
        for (var i = 1; i <= 30; ++i)
            created.push(TestStore.addTask({ NAME: "Fix the fence " + i, PARENT: PredefinedDataHelper.zelvoBoxId }))
        TestStore.load()
    }

    function init() {
        AnalyticsManager.reset()
        sidePanel.opened = []
        aborts.clear()
        SyncManager.active = false
        contentItem.currentSearchString = ""
    }

    function cleanup() {
        SyncManager.active = false
        contentItem.currentSearchString = ""
        checkWarnings()
    }

    function makePage() {
        return createTemporaryObject(pageComponent, testCase)
    }

    function rows(page) {
        var list = page.listView.listView
        var found = []
        for (var i = 0; i < list.count; ++i) {
            var row = list.itemAtIndex(i)
            if (row)
                found.push(row)
        }
        return found
    }

    function rowNamed(page, name) {
        var found = null
        tryVerify(function() {
            var all = rows(page)
            for (var i = 0; i < all.length; ++i) {
                if (all[i].listRecord && all[i].listRecord.NAME === name) {
                    found = all[i]
                    return true
                }
            }
            return false
        })
        return found.contentItem
    }

    // What a reader sees of a styled text: its characters without the markup.
    function shownText(styled) {
        return styled.replace(/<[^>]*>/g, "").replace(/&lt;/g, "<").replace(/&gt;/g, ">").replace(/&quot;/g, "\"")
                     .replace(/&#39;/g, "'").replace(/&amp;/g, "&")
    }

    function test_matchesMarkedWithoutBreakingTheText_data() {
        return [
            { tag: "a letter", search: "a", nameMarked: true },
            { tag: "an entity's letters mark only the memo", search: "amp", nameMarked: false },
            { tag: "a tag as typed", search: "<b>", nameMarked: true },
            { tag: "non-ASCII", search: "café", nameMarked: true },
            { tag: "letter case", search: "JERRY", nameMarked: true }
        ]
    }

    function test_matchesMarkedWithoutBreakingTheText(data) {
        var page = makePage()
        contentItem.currentSearchString = data.search
        var row = rowNamed(page, "Tom & <b>Jerry</b> café")
        compare(row.headerText.indexOf("<font") !== -1, data.nameMarked, row.headerText)
        compare(shownText(row.headerText), "Tom & <b>Jerry</b> café")
        compare(shownText(row.memoLabelText), "Bring the AMPLIFIER")
    }

    // A task that does not repeat (an empty PERIOD) shows as a task.
    function test_taskWithoutRepeatRuleShowsAsTask() {
        var page = makePage()
        contentItem.currentSearchString = "Buy seeds"
        var row = rowNamed(page, "Buy seeds")
        verify("taskName" in row, "a task row")
        compare(row.taskName, "Buy seeds")
    }

    // A found task names its project chain as the rows of every other list do.
    function test_projectChainOfAResult_data() {
        return [
            { tag: "a project in a folder", search: "Buy seeds", chain: ["Home", "Garden plan"] },
            { tag: "the inbox", search: "Weekly review", chain: ["Zelvo Box"] }
        ]
    }

    function test_projectChainOfAResult(data) {
        var page = makePage()
        contentItem.currentSearchString = data.search
        var chain = findChild(rowNamed(page, data.search), "projectChain")
        verify(chain.visible)
        compare(chain.objectNameList, data.chain)
    }

    function test_memoShownOnlyWhenItMatches_data() {
        return [
            { tag: "the name matches, the memo not", search: "jerry", memo: false },
            { tag: "the memo matches in another case", search: "amplifier", memo: true }
        ]
    }

    function test_memoShownOnlyWhenItMatches(data) {
        var page = makePage()
        contentItem.currentSearchString = data.search
        var row = rowNamed(page, "Tom & <b>Jerry</b> café")
        tryCompare(row, "memoVisible", data.memo)
    }

    // A found task's row is made with its memo shown: the list's first
    // layout is the one it keeps, with no frame of folded rows before it.
    function test_matchingMemoShownAsTheRowIsMade() {
        var page = makePage()
        contentItem.currentSearchString = "amplifier"
        var view = page.listView.listView
        view.forceLayout()
        var row = null
        for (var i = 0; i < view.count && !row; ++i) {
            var wrapper = view.itemAtIndex(i)
            if (wrapper && wrapper.listRecord.NAME === "Tom & <b>Jerry</b> café")
                row = wrapper.contentItem
        }
        verify(row, "the row is made at the first layout")
        verify(row.memoVisible, "the memo shows from the start")
        var height = row.height
        waitForRendering(page)
        compare(row.height, height)
    }

    // The list keeps its model through an emptied field, without rows.
    function test_clearingTheSearchEmptiesTheList() {
        var page = makePage()
        var model = page.model
        verify(model)
        contentItem.currentSearchString = "review"
        tryCompare(page, "itemCount", 1)
        contentItem.currentSearchString = ""
        compare(page.model, model)
        compare(page.itemCount, 0)
        contentItem.currentSearchString = "nothing like this"
        tryCompare(page, "itemCount", 0)
        // The rows leave as removed rows: the list counts them when it lays out.
        tryVerify(function() { return page.noActiveObjectsItemVisible })
    }

    // A text cleared while the rows below the view are being made between
    // frames: the list lets go of them without a warning.
    function test_clearingWhileTheRowsAreMade() {
        var page = makePage()
        var view = page.listView.listView
        contentItem.currentSearchString = "fence"
        compare(page.itemCount, 30)
        tryVerify(function() { return view.itemAtIndex(8) !== null })
        verify(!view.itemAtIndex(20), "the rows further down are not made yet")
        contentItem.currentSearchString = ""
        compare(page.itemCount, 0)
        contentItem.currentSearchString = "fence"
        tryVerify(function() { return view.itemAtIndex(12) !== null }, 5000, "the rows below the view are made again")
    }

    // A row set aside as the field is emptied shows the next text's record
    // with none of what the user left in it: the edits and the memo as the
    // user left them, the pointer, the choice, the old text's marks.
    function test_reusedRowShowsOnlyItsNewRecord_data() {
        return [
            { tag: "the memo unfolded by the text", first: "amplifier", act: function(row) {}, next: "review" },
            { tag: "the memo folded by its button", first: "amplifier",
              act: function(row) { row.switchMemoField(); verify(!row.memoUnfolded) }, next: "amplifier" },
            { tag: "the memo's match in a row made for the name", first: "jerry", act: function(row) {},
              next: "amplifier" },
            { tag: "the name in its editor", first: "jerry",
              act: function(row) { row.openNameEditor(); row.nameEditor.text = "Typed over" }, next: "review" },
            { tag: "the memo in its editor", first: "jerry",
              act: function(row) { row.openMemoEditor(); row.memoEditor.text = "Typed over" }, next: "review" },
            { tag: "the pointer on a part", first: "jerry", act: function(row) { row.hoveredPart = "name" },
              next: "review" },
            { tag: "the row chosen", first: "jerry", act: function(row) { row.makeCurrent() }, next: "café" }
        ]
    }

    function test_reusedRowShowsOnlyItsNewRecord(data) {
        var page = makePage()
        var view = page.listView.listView
        contentItem.currentSearchString = data.first
        var row = rowNamed(page, "Tom & <b>Jerry</b> café")
        var wrapper = row.listItem
        data.act(row)
        contentItem.currentSearchString = ""
        tryCompare(page, "itemCount", 0)
        contentItem.currentSearchString = data.next
        var name = data.next === "review" ? "Weekly review" : "Tom & <b>Jerry</b> café"
        var shown = rowNamed(page, name)
        compare(shown.listItem, wrapper, "the row set aside is the one reused")
        compare(shownText(shown.headerText), name)
        var marked = shown.headerText.match(/<font[^>]*>([^<]*)<\/font>/g) || []
        for (var i = 0; i < marked.length; ++i)
            compare(shownText(marked[i]).toLowerCase(), data.next.toLowerCase(), "only the new text is marked")
        var memoMatches = data.next === "amplifier"
        compare(shown.memoVisible, memoMatches)
        if (memoMatches)
            compare(shownText(shown.memoLabelText), "Bring the AMPLIFIER")
        verify(!shown.nameEditorOpen, "the name editor is closed")
        verify(!shown.memoEditorOpen, "the memo editor is closed")
        compare(shown.hoveredPart, "")
        verify(!shown.isCurrent, "the row is not chosen")
        compare(view.currentIndex, -1)
        compare(page.currentRecordId, "")
        compare(TaskHandler.getTaskById(created[0]).NAME, "Tom & <b>Jerry</b> café", "nothing typed was stored")
        compare(TaskHandler.getTaskById(created[0]).MEMO, "Bring the AMPLIFIER")
        // Reused again for another text, the row follows it.
        contentItem.currentSearchString = ""
        contentItem.currentSearchString = "amp"
        shown = rowNamed(page, "Tom & <b>Jerry</b> café")
        tryCompare(shown, "memoVisible", true)
        contentItem.currentSearchString = "ampl"
        verify(shown.memoVisible)
        contentItem.currentSearchString = "jerry"
        compare(rowNamed(page, "Tom & <b>Jerry</b> café"), shown)
        verify(!shown.memoVisible, "the memo follows the text as the row stays")
    }

    function test_openInSection_data() {
        return [
            { tag: "a folder", name: "Home", opened: ["projects", "folder"], action: "OPEN_FOLDER", kind: "folder" },
            { tag: "a project", name: "Garden plan", opened: ["projects", "project"], action: "OPEN_PROJECT",
              kind: "project" },
            { tag: "a context", name: "Errands", opened: ["contexts", "context"], action: "OPEN_CONTEXT",
              kind: "context" }
        ]
    }

    function test_openInSection(data) {
        var page = makePage()
        contentItem.currentSearchString = data.name
        var row = rowNamed(page, data.name)
        compare(row.dragKey, data.kind)
        row.handleDoubleClick({ x: 5, y: 5 })
        compare(aborts.count, 1)
        var ids = { folder: Fixture.folderId, project: Fixture.projectId, context: Fixture.contextId }
        compare(sidePanel.opened, [[data.opened[0], ids[data.opened[1]]]])
        compare(AnalyticsManager.callsOf("sendEvent").map(function(call) { return call.args }),
                [["SEARCH_LIST", data.action]])
    }

    function test_completedProjectStays() {
        var project = ProjectHandler.getProjectById(Fixture.projectId)
        project.STATE = COMPLETED_OBJECT_STATE
        verify(ProjectHandler.updateProject(project))
        var page = makePage()
        contentItem.currentSearchString = "Garden"
        var row = rowNamed(page, "Garden plan")
        row.handleDoubleClick({ x: 5, y: 5 })
        compare(aborts.count, 0)
        compare(sidePanel.opened, [])
        project.STATE = 0
        verify(ProjectHandler.updateProject(project))
    }

    function test_refresh_data() {
        return [
            { tag: "at once", sync: false },
            { tag: "only after the synchronisation", sync: true }
        ]
    }

    function test_refresh(data) {
        var page = makePage()
        contentItem.currentSearchString = "zucchini " + data.tag
        tryCompare(page, "itemCount", 0)
        SyncManager.active = data.sync
        addTask({ NAME: "Plant zucchini " + data.tag, MEMO: "", PARENT: PredefinedDataHelper.zelvoBoxId })
        if (data.sync) {
            compare(page.itemCount, 0)
            SyncManager.active = false
        }
        tryCompare(page, "itemCount", 1)
    }

    // Without a search text nothing is shown and the store's changes wait:
    // they are read before the next text filters the list.
    function test_changesWhileHiddenAreReadWhenShown() {
        var page = makePage()
        contentItem.currentSearchString = "turnip"
        tryCompare(page, "itemCount", 0)
        contentItem.currentSearchString = ""
        addTask({ NAME: "Sow turnips", MEMO: "", PARENT: PredefinedDataHelper.zelvoBoxId })
        contentItem.currentSearchString = "turnip"
        tryCompare(page, "itemCount", 1)
        verify("taskName" in rowNamed(page, "Sow turnips"))
    }

    // A row that stays through a longer text keeps its delegate.
    function test_typingKeepsTheRowsThatStay() {
        var page = makePage()
        contentItem.currentSearchString = "we"
        var row = rowNamed(page, "Weekly review")
        var models = 0
        page.modelChanged.connect(function() { ++models })
        contentItem.currentSearchString = "wee"
        contentItem.currentSearchString = "weekly"
        compare(rowNamed(page, "Weekly review"), row)
        compare(models, 0)
    }

    function test_searchModelOutlivesThePage() {
        var page = makePage()
        contentItem.currentSearchString = "review"
        tryCompare(page, "itemCount", 1)
        page.destroy()
        // A page that freed the shared model would leave the next one a freed
        // object once the deferred deletion runs in the wait below.
        var again = makePage()
        contentItem.currentSearchString = "weekly"
        tryCompare(again, "itemCount", 1)
    }

    ContentArea {
        id: contentItem

    }

    FunctionHelper {
        id: functionHelper
    }

    SignalSpy {
        id: aborts

        target: contentItem
        signalName: "abortSearch"
    }

    Component {
        id: pageComponent

        SearchPage {
            width: 800
            height: 600
        }
    }
}
