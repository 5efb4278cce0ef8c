import QtQuick 2.15
import com.brenik.managers 1.0
import QtTest 1.15
import "qrc:/"
import "qrc:/Pages"

// The store replaces its cache (a synchronisation asked for a full reload)
// while every page holds rows: the inbox with an edit panel open, the daily
// plan with a repeating task's occurrence and its calendar's marks, a project
// and a context selected, the search overlay and the project picker with a
// search text. The database is rewritten behind the cache first, so that the
// rows afterwards must be the new records: renamed, one completed, three
// removed, two added. The old records are freed once the reload has been
// announced; a page that reads one later reads freed memory, which the
// sanitizer build stops at.
PageTestCase {
    id: testCase

    name: "DatabaseReload"

    property FunctionHelper functionHelper: FunctionHelper {}
    property PopupHelper popupHelper: PopupHelper {}
    property ObjectUpdater objectUpdater: ObjectUpdater {}
    // Each test writes its own objects, their names starting with a word of its own.
    property var ids: ({})
    property int generation: 0

    // The fixed clock's day, the store's today as well.
    readonly property date base: {
        var start = TestClock.startMoment()
        return new Date(start.getFullYear(), start.getMonth(), start.getDate())
    }

    function dayAt(offset) {
        return new Date(base.getFullYear(), base.getMonth(), base.getDate() + offset)
    }

    // Wall-clock times as the screens keep them: in the UTC fields.
    function at(offset, hours) {
        var day = dayAt(offset)
        return new Date(Date.UTC(day.getFullYear(), day.getMonth(), day.getDate(), hours, 0))
    }

    function init() {
        SyncManager.active = false
        Settings.showProjectsTip = false
        Settings.showContextsTip = false
        Settings.showCalendarOnDailyPlanPage = true
        TestClock.set(new Date(base.getFullYear(), base.getMonth(), base.getDate(), 10, 30))
    }

    function cleanup() {
        SyncManager.active = false
        contentItem.currentSearchString = ""
        while (popupHelper.openPopups.length > 0)
            popupHelper.openPopups[0].destroyPopup()
        TestClock.reset()
        checkWarnings()
    }

    function remember(key, id) {
        verify(id !== "", key)
        var copy = {}
        for (var name in ids)
            copy[name] = ids[name]
        copy[key] = id
        ids = copy
        return id
    }

    // A task added as the harness adds it, remembered under key.
    function addKeyedTask(key, fields) {
        return remember(key, addTask(fields))
    }

    // The objects of one test, named "<word> ...": three tasks in the inbox, a
    // day's due, overdue and weekly repeating tasks, a project with two tasks
    // in a context of its own.
    function makeObjects(word) {
        ids = {}
        var box = PredefinedDataHelper.zelvoBoxId
        var steps = PredefinedDataHelper.oneStepActionsId
        addKeyedTask("inbox 1", { NAME: word + " inbox one", PARENT: box })
        addKeyedTask("inbox 2", { NAME: word + " inbox two", PARENT: box })
        addKeyedTask("inbox 3", { NAME: word + " inbox three", PARENT: box })
        addKeyedTask("due", { NAME: word + " due", PARENT: steps, DUE: at(0, 17) })
        addKeyedTask("overdue", { NAME: word + " overdue", PARENT: steps, DUE: at(-2, 9) })
        var weekday = dayAt(0).getDay() === 0 ? 7 : dayAt(0).getDay()
        addKeyedTask("weekly", { NAME: word + " weekly", PARENT: steps, PERIOD: "w;1;" + weekday,
                                 START: at(-14, 8), DUE: at(-14, 9) })
        verify(ProjectHandler.createProject({ NAME: word + " project", PARENT: "", FOLDER: false }))
        remember("project", ProjectHandler.lastCreatedProjectId())
        var before = ContextHandler.getContextList().map(function(record) { return record.ID })
        verify(ContextHandler.createContext({ NAME: word + " context", PARENT: "" }))
        var made = ContextHandler.getContextList().filter(function(record) { return before.indexOf(record.ID) < 0 })
        compare(made.length, 1)
        remember("context", made[0].ID)
        addKeyedTask("project 1", { NAME: word + " project task one", PARENT: ids["project"],
                                    CONTEXT: ids["context"] })
        addKeyedTask("project 2", { NAME: word + " project task two", PARENT: ids["project"],
                                    CONTEXT: ids["context"] })
    }

    // What a synchronisation could have left in the file: every object of the
    // test renamed, the due task completed, the overdue task and an inbox task
    // and a project task removed, a task added to the inbox and one to the project.
    function rewriteDatabase(word) {
        generation += 1
        var suffix = " new"
        var tables = { "project": "project", "context": "context" }
        for (var key in ids) {
            var table = tables[key] || "task"
            verify(StoreRewriter.execute("UPDATE " + table + " SET name = name || ? WHERE id = ?", [suffix, ids[key]]),
                   key)
        }
        verify(StoreRewriter.execute("UPDATE task SET state = ? WHERE id = ?", [COMPLETED_OBJECT_STATE, ids["due"]]))
        var copy = "INSERT INTO task (id, name, parent, memo, start, due, context, timestamp, state, synced, local, "
                   + "period) SELECT ?, ?, parent, memo, start, due, context, timestamp, state, synced, local, period "
                   + "FROM task WHERE id = ?"
        var added = { "inbox 4": [word + " inbox four new", "inbox 1"], "project 3": [word + " project task three new",
                                                                                    "project 1"] }
        for (var name in added) {
            var id = "reload-" + generation + "-" + name.replace(" ", "-")
            verify(StoreRewriter.execute(copy, [id, added[name][0], ids[added[name][1]]]), name)
            remember(name, id)
        }
        var removed = ["overdue", "inbox 2", "project 2"]
        for (var i = 0; i < removed.length; ++i)
            verify(StoreRewriter.execute("DELETE FROM task WHERE id = ?", [ids[removed[i]]]), removed[i])
        return removed.map(function(name) { return ids[name] })
    }

    // The records of the list's rows, each row scrolled into view so that its
    // delegate reads its record; null while a row has no delegate yet.
    function shownRecords(list) {
        var records = []
        for (var i = 0; i < list.count; ++i) {
            list.positionViewAtIndex(i, ListView.Contain)
            var row = list.itemAtIndex(i)
            var record = row ? (row.listRecord !== undefined ? row.listRecord : row.record) : null
            if (!record)
                return null
            records.push(record)
        }
        return records
    }

    // The row of the list whose record has the name.
    function rowNamed(list, name) {
        var found = -1
        tryVerify(function() {
            var records = shownRecords(list)
            found = records ? records.map(function(record) { return record.NAME }).indexOf(name) : -1
            return found >= 0
        }, 10000, name + " is not shown")
        return found
    }

    // Waits until the check passes, however long a loaded machine takes (the
    // limit only catches a hang), and returns whether it passed; the caller
    // compares what it saw last.
    function passes(check) {
        var passed = false
        tryVerify(function() {
            passed = check()
            return passed
        }, 600000)
        return passed
    }

    // The names the list shows that start with the test's word.
    function expectNames(list, word, wanted, what) {
        var shown = null
        var expected = wanted.slice().sort()
        passes(function() {
            var records = shownRecords(list)
            shown = records ? records.map(function(record) { return String(record.NAME) })
                                     .filter(function(name) { return name.indexOf(word + " ") === 0 }).sort()
                            : null
            return JSON.stringify(shown) === JSON.stringify(expected)
        })
        compare(shown, expected, what)
    }

    // The list shows none of the test's records from before the reload: the
    // rows are either gone or read again.
    function expectNoOldRecords(list, word, what) {
        var old = null
        passes(function() {
            var records = shownRecords(list)
            old = records ? records.map(function(record) { return String(record.NAME) }).filter(function(name) {
                return name.indexOf(word + " ") === 0 && name.slice(-4) !== " new"
            }) : null
            return old !== null && old.length === 0
        })
        compare(old, [], what)
    }

    // Every row of every page read through its model, as a selection or a
    // keyboard step reads it: none is a removed task.
    function expectNoRemovedRows(pages, removedIds) {
        var models = { "inbox": pages.inbox.model, "plan": pages.plan.model, "project": pages.projects.model,
                       "context": pages.contexts.model, "search": pages.search.model,
                       "picker": pages.picker.view.model }
        for (var name in models) {
            var model = models[name]
            var rowIds = []
            for (var row = 0; model && row < model.rowCount(); ++row)
                rowIds.push(model.getObjectByIndex(row).ID)
            compare(rowIds.filter(function(id) { return removedIds.indexOf(id) >= 0 }), [], "the " + name)
        }
    }

    // Whether the calendar marks a day it shows as one with tasks.
    function dayMarked(calendar, date) {
        var grid = findChild(calendar, "calendarGrid")
        for (var index = 0; grid && index < 42; ++index) {
            if (DateLogic.sameDay(grid.model.dateAt(index), date))
                return grid.markColor(index) !== undefined
        }
        return false
    }

    function pageList(page) {
        return page.listView.listView
    }

    // Every page of the window with rows of the test's objects, as the user left them.
    // The rows of the projects and contexts pages: with roots the projects'
    // root list and the tasks without a context, else the project's and the
    // context's tasks; before the rewrite (suffix "") or after it (" new",
    // when the completed task is no longer listed without a context).
    function projectRows(word, roots, suffix) {
        if (roots)
            return [word + " project" + suffix]
        return suffix === "" ? [word + " project task one", word + " project task two"]
                             : [word + " project task one new", word + " project task three new"]
    }

    function contextRows(word, roots, suffix) {
        if (!roots)
            return projectRows(word, false, suffix)
        return suffix === "" ? [word + " inbox one", word + " inbox two", word + " inbox three", word + " due",
                                word + " overdue", word + " weekly"]
                             : [word + " inbox one new", word + " inbox three new", word + " inbox four new",
                                word + " weekly new"]
    }

    function openPages(word, roots) {
        var pages = {}
        pages.inbox = createTemporaryObject(inboxComponent, testCase)
        pages.plan = createTemporaryObject(planComponent, testCase)
        pages.projects = createTemporaryObject(projectsComponent, testCase)
        pages.contexts = createTemporaryObject(contextsComponent, testCase)
        pages.search = createTemporaryObject(searchComponent, testCase)
        for (var name in pages)
            verify(pages[name], name)

        expectNames(pageList(pages.inbox), word, [word + " inbox one", word + " inbox two", word + " inbox three"],
                    "the inbox")
        pages.inbox.showEditPanel("task", TaskHandler.getTaskById(ids["inbox 1"]))
        verify(pages.inbox.isEditActive)
        expectNames(pageList(pages.plan), word, [word + " due", word + " overdue", word + " weekly"], "the plan")

        tryVerify(function() { return pages.projects.treeView !== null && pages.projects.treeView.count > 0 })
        tryVerify(function() { return pages.contexts.treeView !== null && pages.contexts.treeView.count > 0 })
        if (roots) {
            pages.projects.resetSelection()
            tryCompare(pages.projects, "selectedObject", null)
            pages.contexts.selectTreeItem("nocontext", undefined, true)
            tryCompare(pages.contexts, "currentItemIsNoContext", true)
        } else {
            pages.projects.selectTreeItem(ProjectHandler.getProjectById(ids["project"]), undefined, true)
            pages.contexts.selectTreeItem(ContextHandler.getContextById(ids["context"]), undefined, true)
        }
        expectNames(pageList(pages.projects), word, projectRows(word, roots, ""), "the projects page")
        expectNames(pageList(pages.contexts), word, contextRows(word, roots, ""), "the contexts page")

        contentItem.currentSearchString = word
        expectNames(pageList(pages.search), word, [word + " inbox one", word + " inbox two", word + " inbox three",
                                                   word + " due", word + " overdue", word + " weekly",
                                                   word + " project", word + " context", word + " project task one",
                                                   word + " project task two"], "the search")

        pages.picker = popupHelper.showTreeViewPopup("PROJECT", 400)
        verify(pages.picker)
        pages.picker.moveTo(20, 20)
        pages.picker.searchText = word
        tryCompare(pages.picker.view.model, "searchString", word)
        expectNames(pages.picker.view, word, [word + " project"], "the picker")
        return pages
    }

    // The user goes on in every page: scrolls, selects, opens a row, switches
    // the day, types more; every row shown is a record read after the reload.
    function checkPagesShowNewRecords(pages, word, roots, removedIds) {
        expectNoRemovedRows(pages, removedIds)

        var inbox = pageList(pages.inbox)
        expectNames(inbox, word, [word + " inbox one new", word + " inbox three new", word + " inbox four new"],
                    "the inbox")
        pages.inbox.setCurrentIndex(rowNamed(inbox, word + " inbox four new"))
        pages.inbox.showEditPanel("task", inbox.currentItem.listRecord)
        compare(pages.inbox.editItem.editContent.taskNameText, word + " inbox four new")
        pages.inbox.hideEditPanel()

        var plan = pageList(pages.plan)
        expectNames(plan, word, [word + " due new", word + " weekly new"], "the plan")
        pages.plan.calendar.selectedDate = dayAt(-2)
        expectNames(plan, word, [], "the plan two days ago")
        pages.plan.calendar.selectedDate = dayAt(0)
        expectNames(plan, word, [word + " due new", word + " weekly new"], "the plan again")
        pages.plan.setCurrentIndex(rowNamed(plan, word + " weekly new"))
        pages.plan.showEditPanel("task", plan.currentItem.listRecord)
        compare(pages.plan.editItem.editContent.taskNameText, word + " weekly new")

        expectNames(pageList(pages.projects), word, projectRows(word, roots, " new"), "the projects page")
        expectNames(pageList(pages.contexts), word, contextRows(word, roots, " new"), "the contexts page")
        var projectList = pageList(pages.projects)
        pages.projects.setCurrentIndex(rowNamed(projectList, projectRows(word, roots, " new")[0]))
        compare(projectList.currentItem.listRecord.NAME, projectRows(word, roots, " new")[0])
        // The tree's root and then the project chosen: the lists are made anew from the new records.
        pages.projects.resetSelection()
        tryCompare(pages.projects, "selectedObject", null)
        expectNames(projectList, word, projectRows(word, true, " new"), "the root chosen again")
        pages.projects.selectTreeItem(ProjectHandler.getProjectById(ids["project"]), undefined, true)
        tryCompare(pages.projects, "treeInProcessOfSelection", false)
        compare(pages.projects.selectedObject.NAME, word + " project new")
        expectNames(projectList, word, projectRows(word, false, " new"), "the project chosen again")

        var search = pageList(pages.search)
        var found = [word + " inbox one new", word + " inbox three new", word + " inbox four new", word + " due new",
                     word + " weekly new", word + " project new", word + " context new",
                     word + " project task one new", word + " project task three new"]
        expectNames(search, word, found, "the search")
        contentItem.currentSearchString = word + " project"
        expectNames(search, word, found.filter(function(name) { return name.indexOf(word + " project") === 0 }),
                    "the search typed further")

        pages.picker.searchText = word + " proj"
        tryCompare(pages.picker.view.model, "searchString", word + " proj")
        expectNames(pages.picker.view, word, [word + " project new"], "the picker")
        pages.picker.view.currentIndex = -1
        contentItem.requestDown()
        compare(pages.picker.view.model.getObjectByIndex(pages.picker.view.currentIndex).NAME, word + " project new")
    }

    function test_reload_data() {
        return [
            { tag: "between synchronisations", word: "Quince", sync: false, roots: false },
            { tag: "during a synchronisation", word: "Medlar", sync: true, roots: false },
            { tag: "root and no context, between synchronisations", word: "Rowan", sync: false, roots: true },
            { tag: "root and no context, during a synchronisation", word: "Sorb", sync: true, roots: true }
        ]
    }

    function test_reload(data) {
        makeObjects(data.word)
        var pages = openPages(data.word, data.roots)
        // The overdue task is the only one two days ago: its day has a mark.
        tryVerify(function() {
            return dayMarked(pages.plan.calendar, dayAt(-2))
        })
        if (data.sync)
            SyncManager.active = true
        var removed = rewriteDatabase(data.word)
        StoreRewriter.reload()
        for (var i = 0; i < removed.length; ++i)
            verify(!TaskHandler.getTaskById(removed[i]).ID, "the store still has a removed task")
        if (data.sync) {
            // While the synchronisation runs the pages wait for its end;
            // whatever rows they keep meanwhile are the new records.
            expectNoRemovedRows(pages, removed)
            var lists = { "inbox": pageList(pages.inbox), "plan": pageList(pages.plan),
                          "project": pageList(pages.projects), "context": pageList(pages.contexts),
                          "search": pageList(pages.search), "picker": pages.picker.view }
            for (var name in lists)
                expectNoOldRecords(lists[name], data.word, "the " + name + " during the synchronisation")
            SyncManager.active = false
            // Its end reads the marks again: the removed task's day has none.
            tryVerify(function() { return !dayMarked(pages.plan.calendar, dayAt(-2)) })
        }
        checkPagesShowNewRecords(pages, data.word, data.roots, removed)
    }

    // The page of a section of the window, once it shows.
    function windowPage(window, index) {
        var loader = window.pageArea
        window.sidePanelItem.currentIndex = index
        tryVerify(function() { return loader.item && !loader.pageIsLoading && loader.item.visible }, 10000)
        return loader.item
    }

    function openWindow() {
        Settings.showWelcomeScreen = false
        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        var window = createTemporaryObject(component, testCase)
        verify(window)
        return window
    }

    // The whole window: the projects and contexts pages stay cached while the
    // user is on the daily plan with the search overlay over it, and the
    // synchronisation's reload comes then.
    function test_reloadInWindow() {
        var word = "Hawthorn"
        makeObjects(word)
        var window = openWindow()
        function page(index) {
            return windowPage(window, index)
        }

        var projects = page(2)
        tryVerify(function() { return projects.treeView !== null && projects.treeView.count > 0 })
        projects.selectTreeItem(ProjectHandler.getProjectById(ids["project"]), undefined, true)
        expectNames(pageList(projects), word, projectRows(word, false, ""), "the projects page")
        var contexts = page(3)
        tryVerify(function() { return contexts.treeView !== null && contexts.treeView.count > 0 })
        contexts.selectTreeItem(ContextHandler.getContextById(ids["context"]), undefined, true)
        expectNames(pageList(contexts), word, contextRows(word, false, ""), "the contexts page")
        var plan = page(1)
        expectNames(pageList(plan), word, [word + " due", word + " overdue", word + " weekly"], "the plan")
        plan.setCurrentIndex(rowNamed(pageList(plan), word + " weekly"))
        plan.showEditPanel("task", pageList(plan).currentItem.listRecord)
        window.toolBarItem.currentSearchString = word
        tryVerify(function() { return window.searchArea.visible && window.searchArea.item })
        var search = window.searchArea.item
        expectNames(pageList(search), word, [word + " inbox one", word + " inbox two", word + " inbox three",
                                             word + " due", word + " overdue", word + " weekly",
                                             word + " project", word + " context", word + " project task one",
                                             word + " project task two"], "the search")

        SyncManager.active = true
        var removed = rewriteDatabase(word)
        StoreRewriter.reload()
        var lists = { "search": pageList(search), "plan": pageList(plan), "project": pageList(projects),
                      "context": pageList(contexts) }
        for (var name in lists)
            expectNoOldRecords(lists[name], word, "the " + name + " during the synchronisation")
        SyncManager.active = false

        var found = [word + " inbox one new", word + " inbox three new", word + " inbox four new", word + " due new",
                     word + " weekly new", word + " project new", word + " context new",
                     word + " project task one new", word + " project task three new"]
        expectNames(pageList(search), word, found, "the search")
        window.toolBarItem.currentSearchString = word + " inbox"
        expectNames(pageList(search), word, found.slice(0, 3), "the search typed further")
        window.toolBarItem.currentSearchString = ""
        tryVerify(function() { return !window.searchArea.visible })
        expectNames(pageList(plan), word, [word + " due new", word + " weekly new"], "the plan")
        var inbox = page(0)
        expectNames(pageList(inbox), word, [word + " inbox one new", word + " inbox three new",
                                            word + " inbox four new"], "the inbox")
        // A kept page holds its list while it shows.
        compare(page(2), projects, "the projects page is kept")
        expectNames(pageList(projects), word, projectRows(word, false, " new"), "the projects page")
        for (var i = 0; i < removed.length; ++i)
            compare(projects.model.getIndexByObjectId(removed[i]), -1)
        compare(page(3), contexts, "the contexts page is kept")
        expectNames(pageList(contexts), word, contextRows(word, false, " new"), "the contexts page")
        for (var j = 0; j < removed.length; ++j)
            compare(contexts.model.getIndexByObjectId(removed[j]), -1)
    }

    // Erasing the data (the lock screen's last resort, or a logout) puts an
    // empty database in place: the store frees every record at once.
    function test_erase() {
        var word = "Sloe"
        makeObjects(word)
        var pages = openPages(word, false)
        verify(Helper.recreateDatabase())
        var lists = [pageList(pages.inbox), pageList(pages.plan), pageList(pages.projects), pageList(pages.contexts),
                     pageList(pages.search), pages.picker.view]
        for (var i = 0; i < lists.length; ++i)
            expectNames(lists[i], word, [], "list " + i + " after the erase")
        pages.plan.calendar.selectedDate = dayAt(-2)
        expectNames(pageList(pages.plan), word, [], "the plan two days ago")
        contentItem.currentSearchString = word + " inbox"
        expectNames(pageList(pages.search), word, [], "the search typed further")
        pages.picker.searchText = word + " proj"
        tryCompare(pages.picker.view.model, "searchString", word + " proj")
        expectNames(pages.picker.view, word, [], "the picker")

        // The new database's objects are the only ones the pages show.
        addKeyedTask("fresh", { NAME: word + " fresh", PARENT: PredefinedDataHelper.zelvoBoxId })
        expectNames(pageList(pages.inbox), word, [word + " fresh"], "the inbox")
        expectNames(pageList(pages.search), word, [], "the search")
        contentItem.currentSearchString = word
        expectNames(pageList(pages.search), word, [word + " fresh"], "the search")
    }

    // The data is erased (by the lock screen, from the settings section) while
    // the projects and contexts pages are kept with a node chosen: shown again,
    // they hold nothing of the erased file; a kept page that was shown is
    // made again.
    function test_eraseInWindow_data() {
        return [
            { tag: "from the settings", word: "Blackthorn", section: 5 },
            { tag: "from the projects page", word: "Bullace", section: 2 }
        ]
    }

    function test_eraseInWindow(data) {
        var word = data.word
        makeObjects(word)
        var window = openWindow()
        var projects = windowPage(window, 2)
        tryVerify(function() { return projects.treeView !== null && projects.treeView.count > 0 })
        projects.selectTreeItem(ProjectHandler.getProjectById(ids["project"]), undefined, true)
        expectNames(pageList(projects), word, projectRows(word, false, ""), "the projects page")
        var contexts = windowPage(window, 3)
        tryVerify(function() { return contexts.treeView !== null && contexts.treeView.count > 0 })
        contexts.selectTreeItem(ContextHandler.getContextById(ids["context"]), undefined, true)
        expectNames(pageList(contexts), word, contextRows(word, false, ""), "the contexts page")
        var before = windowPage(window, data.section)

        verify(Helper.recreateDatabase())
        var after = windowPage(window, data.section)
        verify(after !== before || data.section === 5, "the page shown is made again")
        windowPage(window, 1)
        var shown = { "project": windowPage(window, 2), "context": windowPage(window, 3) }
        for (var kind in shown) {
            var treePage = shown[kind]
            tryVerify(function() { return treePage.treeView !== null && treePage.treeView.count > 0 })
            var nodes = []
            for (var row = 0; row < treePage.treeModel.rowCount(); ++row)
                nodes.push(String(treePage.treeModel.getObjectByIndex(row).NAME))
            compare(nodes.filter(function(name) { return name.indexOf(word + " ") === 0 }), [], "the " + kind + " tree")
            compare(treePage.selectedObject, null, "the " + kind + " chosen")
            expectNames(pageList(treePage), word, [], "the " + kind + " list")
        }
    }

    ContentArea {
        id: contentItem

        anchors.fill: parent
        onAbortSearch: currentSearchString = ""
    }

    Component {
        id: inboxComponent

        ZelvoBoxPage {
            width: 800
            height: 600
        }
    }

    Component {
        id: planComponent

        DailyPlanPage {
            width: 1000
            height: 700
        }
    }

    Component {
        id: projectsComponent

        ProjectsPage {
            width: 800
            height: 600
        }
    }

    Component {
        id: contextsComponent

        ContextsPage {
            width: 800
            height: 600
        }
    }

    Component {
        id: searchComponent

        SearchPage {
            width: 800
            height: 600
        }
    }
}
