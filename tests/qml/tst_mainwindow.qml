import QtQuick 2.15
import QtTest 1.15

// The main window with its placeholder pages: page cache, busy indicator,
// search debounce, the update queue at the end of a synchronisation, Esc,
// the add action, the service messages and the lock.
ZrTestCase {
    id: testCase

    property var window: null
    property string languageAtStart

    function initTestCase() {
        languageAtStart = Settings.applicationLanguage
    }

    function init() {
        SyncManager.reset()
        SyncManager.active = false
        SyncManager.loggedIn = false
        AnalyticsManager.reset()
        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = createTemporaryObject(component, testCase)
        verify(window)
    }

    function cleanup() {
        SyncManager.active = false
        SyncManager.loggedIn = false
        window = null
        if (Settings.applicationLanguage !== languageAtStart) {
            Settings.applicationLanguage = languageAtStart
            GuiManager.reloadTranslations()
        }
        checkWarnings()
    }

    function pageName(page) {
        return String(page).replace(/_QML.*|\(.*/, "")
    }

    function test_startsOnTheDailyPlanWithoutMessages() {
        compare(window.sidePanelItem.currentIndex, 1)
        verify(window.pageArea.item)
        compare(window.pageArea.item.sectionHeader, "Tasks for " + Qt.formatDate(Helper.now(), "dd.MM.yyyy"))
        compare(window.popups.visiblePopupCount, 0)
        compare(AnalyticsManager.callsOf("sendEvent").map(function(call) { return call.args.join("/") }),
                ["SESSION/START", "DP_START/OPEN_SCREEN"])
        verify(window.pageArea.visible)
    }

    function test_cachedPagesKeptOthersRebuilt() {
        window.sidePanelItem.currentIndex = 2
        var projects = window.pageArea.item
        compare(pageName(projects), "ProjectsPage")
        projects.currentTreeLevel = 3
        window.sidePanelItem.currentIndex = 0
        var inbox = window.pageArea.item
        compare(inbox.sectionHeader, "Zelvo Box")
        inbox.objectName = "first visit"
        verify(!projects.visible)
        window.sidePanelItem.currentIndex = 2
        compare(window.pageArea.item, projects, "the same projects page")
        compare(projects.currentTreeLevel, 3, "with its state")
        verify(projects.visible)
        window.sidePanelItem.currentIndex = 0
        compare(window.pageArea.item.objectName, "", "the inbox is built anew")
        window.sidePanelItem.currentIndex = 3
        var contexts = window.pageArea.item
        window.sidePanelItem.currentIndex = 1
        window.sidePanelItem.currentIndex = 3
        compare(window.pageArea.item, contexts)
        compare(Object.keys(window.pageArea.cachedPages).sort(),
                ["qrc:/Pages/ContextsPage.qml", "qrc:/Pages/ProjectsPage.qml"])

        // A logout drops them.
        SyncManager.userIsAboutToLogout()
        compare(Object.keys(window.pageArea.cachedPages), [])
        window.sidePanelItem.currentIndex = 2
        verify(window.pageArea.item !== projects)
    }

    function rowsMade(view) {
        var rows = 0
        for (var i = 0; i < view.contentItem.children.length; ++i)
            rows += view.contentItem.children[i].rowRecord !== undefined ? 1 : 0
        return rows
    }

    function test_keptPageLetsItsListGo_data() {
        return [
            { tag: "a project's tasks", section: 2 },
            { tag: "a context's tasks", section: 3 }
        ]
    }

    // GIVEN a kept tree page on a node of 60 tasks, a row current and the
    // list scrolled WHEN another section shows THEN the page holds no list
    // and no rows; back again, the same node lists its tasks with the same
    // row current, at the same place, and the history is as it was.
    function test_keptPageLetsItsListGo(data) {
        var tips = [Settings.showProjectsTip, Settings.showContextsTip]
        Settings.showProjectsTip = false
        Settings.showContextsTip = false
        var projects = data.section === 2
        var name = "Kept list " + data.section + " " + Date.now()
        var node = projects ? TestStore.addProject({ NAME: name, PARENT: "" })
                            : TestStore.addContext({ NAME: name, PARENT: "" })
        var ids = []
        for (var i = 0; i < 60; ++i) {
            var task = projects ? { NAME: "Row " + i, PARENT: node }
                                : { NAME: "Row " + i, PARENT: PredefinedDataHelper.oneStepActionsId, CONTEXT: node }
            ids.push(TestStore.addTask(task))
        }
        TestStore.load()

        window.sidePanelItem.currentIndex = data.section
        var page = window.pageArea.item
        tryVerify(function() { return page.treeView.count > 0 })
        page.selectTreeItem(projects ? ProjectHandler.getProjectById(node) : ContextHandler.getContextById(node),
                            undefined, true)
        tryVerify(function() { return page.selectedObject !== null && page.selectedObject.ID === node })
        tryCompare(page, "itemCount", 60)
        var view = page.listView.listView
        page.listController.selectRecord(ids[40])
        view.forceLayout()
        view.positionViewAtIndex(40, ListView.Center)
        view.contentY += 7
        view.forceLayout()
        var top = view.indexAt(view.width / 2, view.contentY)
        verify(top > 20, "scrolled down to row " + top)
        var place = view.contentY - view.itemAtIndex(top).y
        var history = [page.historyStack.backStackCount, page.historyStack.forwardStackCount]

        placeholderSpy.target = page.listView
        placeholderSpy.clear()
        window.sidePanelItem.currentIndex = 1
        compare(page.model, null)
        compare(page.itemCount, 0)
        tryVerify(function() { return rowsMade(view) === 0 }, 1000, "the rows go")

        window.sidePanelItem.currentIndex = data.section
        compare(window.pageArea.item, page)
        compare(page.selectedObject.ID, node)
        compare(page.itemCount, 60)
        compare(page.currentRecordId, ids[40])
        // The rows are laid out again once the scroll bar shows beside them.
        tryVerify(function() {
            view.forceLayout()
            var row = view.indexAt(view.width / 2, view.contentY)
            return row === top && view.contentY - view.itemAtIndex(top).y === place
        }, 5000, "the same row at the top, at the same offset")
        // The list's empty state never showed: it scrolls the list to its beginning.
        compare(placeholderSpy.count, 0)
        compare(view.currentIndex, page.listController.currentIndex)
        verify(view.currentItem && view.currentItem.rowRecord.ID === ids[40], "the current row is made")
        compare([page.historyStack.backStackCount, page.historyStack.forwardStackCount], history)
        Settings.showProjectsTip = tips[0]
        Settings.showContextsTip = tips[1]
    }

    function treeRowsMade(view) {
        var rows = 0
        for (var i = 0; i < view.contentItem.children.length; ++i)
            rows += view.contentItem.children[i].itemIndex !== undefined ? 1 : 0
        return rows
    }

    // GIVEN a kept Projects page of 150 projects, its tree's rows made in
    // its view and in the cache beyond it, one project selected WHEN another
    // section shows THEN the tree keeps its rows through a short visit, and
    // then only those in its view; back again, its cache is made anew and the
    // same project is selected.
    function test_keptPageLetsItsTreeCacheGo() {
        var tip = Settings.showProjectsTip
        Settings.showProjectsTip = false
        var ids = []
        for (var i = 0; i < 150; ++i)
            ids.push(TestStore.addProject({ NAME: "Kept tree " + i, PARENT: "" }))
        TestStore.load()

        window.sidePanelItem.currentIndex = 2
        var page = window.pageArea.item
        var view = page.treeView.listView.listView
        tryVerify(function() { return page.treeView.count > 150 })
        page.selectTreeItem(ProjectHandler.getProjectById(ids[2]), undefined, true)
        tryVerify(function() { return page.selectedObject !== null && page.selectedObject.ID === ids[2] })
        var inView = Math.ceil(view.height / view.itemAtIndex(0).height) + 1
        tryVerify(function() { return treeRowsMade(view) > inView + 20 }, 5000, "rows beyond the view")

        window.sidePanelItem.currentIndex = 1
        verify(treeRowsMade(view) > inView + 20, "kept through a short visit")
        tryVerify(function() { return treeRowsMade(view) <= inView }, 5000, "then only those in its view")

        window.sidePanelItem.currentIndex = 2
        compare(window.pageArea.item, page)
        compare(page.selectedObject.ID, ids[2])
        compare(page.treeView.currentItem.ID, ids[2])
        verify(view.currentItem !== null, "the current row is made")
        tryVerify(function() { return treeRowsMade(view) > inView + 20 }, 5000, "the cache made again")
        Settings.showProjectsTip = tip
    }

    SignalSpy {
        id: placeholderSpy

        signalName: "noActiveObjectsItemVisibleChanged"
    }

    function findCheckBox(item, text) {
        if (item.text === text && item.checked !== undefined)
            return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = findCheckBox(item.children[i], text)
            if (found)
                return found
        }
        return null
    }

    // The names the page's list shows, in order.
    function listedNames(page) {
        var names = []
        for (var i = 0; i < page.itemCount; ++i)
            names.push(page.model.getObjectByIndex(i).NAME)
        return names
    }

    function test_keptPageFollowsShowCompleted_data() {
        return [
            { tag: "a project's tasks, hidden", section: 2, node: "show-prj", setting: "showCompletedTasks",
              box: "Show completed tasks", show: false },
            { tag: "a project's tasks, shown", section: 2, node: "show-prj", setting: "showCompletedTasks",
              box: "Show completed tasks", show: true },
            { tag: "a context's tasks, hidden", section: 3, node: "show-ctx", setting: "showCompletedTasks",
              box: "Show completed tasks", show: false },
            { tag: "a context's tasks, shown", section: 3, node: "show-ctx", setting: "showCompletedTasks",
              box: "Show completed tasks", show: true },
            { tag: "a folder's projects, hidden", section: 2, node: "show-fld", setting: "showCompletedProjects",
              box: "Show completed projects", show: false },
            { tag: "a folder's projects, shown", section: 2, node: "show-fld", setting: "showCompletedProjects",
              box: "Show completed projects", show: true }
        ]
    }

    // GIVEN the second day: a folder with an open and a completed project,
    // the open one with an open and a completed task, each in a context, and
    // a kept tree page on the node that lists them WHEN the user turns the
    // switch in the settings and comes back, and again after the other kept
    // page was shown THEN each list shows the completed rows as the switch
    // says, and so does the node chosen again.
    function test_keptPageFollowsShowCompleted(data) {
        var tips = [Settings.showProjectsTip, Settings.showContextsTip, Settings[data.setting]]
        Settings.showProjectsTip = false
        Settings.showContextsTip = false
        Settings[data.setting] = !data.show
        var sql = [
            ["INSERT INTO project (id, name, folder, state, timestamp, synced, local) "
             + "VALUES ('show-fld', 'Show folder', 1, 0, 1767225600, 1, 0)", []],
            ["INSERT INTO project (id, name, parent, folder, state, timestamp, synced, local) "
             + "VALUES (?, ?, 'show-fld', 0, ?, 1767225600, 1, 0)", ["show-prj", "Open project", 0]],
            ["INSERT INTO project (id, name, parent, folder, state, timestamp, synced, local) "
             + "VALUES (?, ?, 'show-fld', 0, ?, 1767225600, 1, 0)", ["show-done", "Done project", 2]],
            ["INSERT INTO context (id, name, state, timestamp, synced, local) "
             + "VALUES ('show-ctx', 'Show context', 0, 1767225600, 1, 0)", []]
        ]
        var tasks = [["show-t1", "Open task", 0], ["show-t2", "Done task", 2]]
        for (var t = 0; t < tasks.length; ++t)
            sql.push(["INSERT INTO task (id, name, parent, context, memo, state, period, timestamp, synced, local) "
                      + "VALUES (?, ?, 'show-prj', 'show-ctx', '', ?, '', '1767225600', 1, 0)", tasks[t]])
        for (var q = 0; q < sql.length; ++q)
            verify(StoreRewriter.execute(sql[q][0], sql[q][1]), sql[q][0])
        StoreRewriter.reload()
        var projectsNode = data.node === "show-fld" ? ["Open project", "Done project"] : ["Open task", "Done task"]
        var all = projectsNode
        var open = [all[0]]

        window.sidePanelItem.currentIndex = data.section
        var page = window.pageArea.item
        tryVerify(function() { return page.treeView.count > 0 })
        var node = data.section === 2 ? ProjectHandler.getProjectById(data.node) : ContextHandler.getContextById(data.node)
        page.selectTreeItem(node, undefined, true)
        tryVerify(function() { return page.selectedObject !== null && page.selectedObject.ID === data.node })
        tryCompare(page, "itemCount", data.show ? 1 : 2)
        compare(listedNames(page), data.show ? open : all)
        // The other kept page, on the context too.
        var other = data.section === 2 ? 3 : 2
        window.sidePanelItem.currentIndex = other
        var otherPage = window.pageArea.item
        tryVerify(function() { return otherPage.treeView.count > 0 })
        var otherNode = other === 2 ? ProjectHandler.getProjectById("show-prj") : ContextHandler.getContextById("show-ctx")
        otherPage.selectTreeItem(otherNode, undefined, true)
        tryVerify(function() { return otherPage.selectedObject !== null && otherPage.selectedObject.ID === otherNode.ID })
        tryCompare(otherPage, "itemCount", Settings.showCompletedTasks ? 2 : 1)

        // The switch, as the user turns it on the settings page.
        window.sidePanelItem.currentIndex = 5
        var settings = window.pageArea.item
        var box = null
        tryVerify(function() {
            box = settings.pageLoader.item ? findCheckBox(settings.pageLoader.item, data.box) : null
            return box !== null
        })
        compare(box.checked, !data.show)
        mouseClick(box, 5, box.height / 2)
        compare(Settings[data.setting], data.show)

        window.sidePanelItem.currentIndex = data.section
        compare(window.pageArea.item, page)
        compare(page.selectedObject.ID, data.node)
        tryCompare(page, "itemCount", data.show ? 2 : 1)
        compare(listedNames(page), data.show ? all : open)
        if (data.setting === "showCompletedTasks") {
            window.sidePanelItem.currentIndex = other
            compare(window.pageArea.item, otherPage)
            tryCompare(otherPage, "itemCount", data.show ? 2 : 1)
            window.sidePanelItem.currentIndex = data.section
        }
        // The node chosen again lists the same.
        page.selectTreeItem(null, undefined, true)
        page.selectTreeItem(node, undefined, true)
        tryVerify(function() { return page.selectedObject !== null && page.selectedObject.ID === data.node })
        tryCompare(page, "itemCount", data.show ? 2 : 1)

        Settings.showProjectsTip = tips[0]
        Settings.showContextsTip = tips[1]
        Settings[data.setting] = tips[2]
        var removals = ["DELETE FROM task WHERE id LIKE 'show-%'", "DELETE FROM project WHERE id LIKE 'show-%'",
                        "DELETE FROM context WHERE id LIKE 'show-%'"]
        for (var r = 0; r < removals.length; ++r)
            verify(StoreRewriter.execute(removals[r]))
        StoreRewriter.reload()
    }

    function test_inboxVisitGoesToRecentProjects() {
        Settings.recentProjects = []
        window.sidePanelItem.currentIndex = 0
        compare(Settings.recentProjects.length, 1)
        compare(Settings.recentProjects[0].ID, PredefinedDataHelper.zelvoBoxId)
        compare(Settings.recentProjects[0].NAME, "Zelvo Box")
        Settings.recentProjects = []
    }

    function test_busyWhileSectionChangedDuringSync() {
        SyncManager.active = true
        verify(!window.busyArea.visible, "a sync alone shows the page")
        window.sidePanelItem.currentIndex = 2
        verify(window.busyArea.visible)
        verify(!window.pageArea.visible)
        SyncManager.active = false
        verify(!window.busyArea.visible)
        verify(window.pageArea.visible)
        SyncManager.active = true
        verify(!window.busyArea.visible, "cleared with the end of the synchronisation")
    }

    function test_changesDuringSyncAppliedOnceAfter() {
        verify(TaskHandler.createTask({ NAME: "Trim hedge", PARENT: Fixture.projectId }))
        var task = TaskHandler.getTaskById(TaskHandler.lastCreatedTaskId())
        var writes = 0
        var counter = function(record) { if (record.ID === task.ID) ++writes }
        TaskHandler.taskUpdated.connect(counter)
        SyncManager.active = true
        window.updater.updateTask({ ID: task.ID, NAME: "Trim the hedge" })
        window.updater.updateTask({ ID: task.ID, MEMO: "Before May" })
        compare(writes, 0)
        SyncManager.active = false
        TaskHandler.taskUpdated.disconnect(counter)
        compare(writes, 1)
        var stored = TaskHandler.getTaskById(task.ID)
        compare(stored.NAME, "Trim the hedge")
        compare(stored.MEMO, "Before May")
    }

    function test_searchDebounce() {
        var toolBar = window.toolBarItem
        var started = Date.now()
        toolBar.currentSearchString = "se"
        toolBar.currentSearchString = "seeds"
        compare(window.contentArea.currentSearchString, "")
        verify(!window.searchArea.visible)
        tryCompare(window.contentArea, "currentSearchString", "seeds")
        verify(Date.now() - started >= 180, "not before the pause")
        tryCompare(window.searchArea, "visible", true)
        verify(!window.pageArea.enabled, "the page under the search takes no input")

        window.contentArea.escapeKey()
        compare(toolBar.currentSearchString, "")
        tryCompare(window.contentArea, "currentSearchString", "")
        verify(!window.searchArea.visible)
        verify(window.pageArea.visible && window.pageArea.enabled)
    }

    // A click on a section ends the search and shows that section's page.
    function test_sectionClickEndsTheSearch() {
        var toolBar = window.toolBarItem
        toolBar.currentSearchString = "seeds"
        tryCompare(window.searchArea, "visible", true)
        mouseClick(window.sidePanelItem.sectionItems.itemAt(2))
        compare(toolBar.currentSearchString, "")
        compare(window.sidePanelItem.currentIndex, 2)
        tryCompare(window.searchArea, "visible", false)
        compare(pageName(window.pageArea.item), "ProjectsPage")
    }

    function test_escapeOrder() {
        // A task on the day the daily plan shows, so that it has a row to select.
        var now = Helper.now()
        verify(TaskHandler.createTask({ NAME: "Escape me", PERIOD: "", PARENT: PredefinedDataHelper.oneStepActionsId,
                                        DUE: new Date(Date.UTC(now.getFullYear(), now.getMonth(), now.getDate(), 20, 0)) }))
        var task = TaskHandler.getTaskById(TaskHandler.lastCreatedTaskId())
        var page = window.pageArea.item
        tryVerify(function() { return page.itemCount > 0 })
        page.setCurrentIndex(0)
        page.showEditPanel("task", task)
        verify(page.isEditActive)
        verify(page.hasSelectedListItem)
        window.contentArea.escapeKey()
        verify(!page.isEditActive)
        verify(page.hasSelectedListItem)
        window.contentArea.escapeKey()
        verify(!page.hasSelectedListItem)

        window.popups.showMessageDialog("Title", "Text")
        compare(window.popups.visiblePopupCount, 1)
        page.showEditPanel("task", task)
        window.contentArea.escapeKey()
        tryCompare(window.popups, "visiblePopupCount", 0)
        verify(page.isEditActive, "Esc closed only the popup")
        page.hideEditPanel()
        TaskHandler.removeTask(task)
    }

    function test_addAction_data() {
        return [
            { tag: "zelvo box", section: 0, event: "ZB_BAR_ADD/CREATE_NEW_TASK" },
            { tag: "daily plan", section: 1, event: "DP_BAR_ADD/CREATE_NEW_TASK" },
            { tag: "projects, a project", section: 2, projectId: "p1", event: "PR_BAR_ADD/CREATE_NEW_TASK" },
            { tag: "projects, tree level 8", section: 2, level: 8, event: "PR_BAR_ADD/CREATE_NEW_PROJECT" },
            { tag: "contexts, no context", section: 3, noContext: true, event: "CO_BAR_ADD/CREATE_NEW_TASK" },
            { tag: "contexts, nothing chosen", section: 3, event: "CO_BAR_ADD/CREATE_NEW_CONTEXT" },
            { tag: "during sync", section: 1, sync: true, event: "" },
            { tag: "edit panel open", section: 1, edit: true, event: "" }
        ]
    }

    function test_addAction(data) {
        window.sidePanelItem.currentIndex = data.section
        var page = window.pageArea.item
        if (data.projectId)
            page.currentProjectId = data.projectId
        if (data.level)
            page.currentTreeLevel = data.level
        if (data.noContext)
            page.currentItemIsNoContext = true
        if (data.edit)
            page.showEditPanel("task", TaskHandler.getTaskById(Fixture.taskId))
        SyncManager.active = data.sync === true
        AnalyticsManager.reset()
        window.contentArea.addAction()
        var events = AnalyticsManager.callsOf("sendEvent").map(function(call) { return call.args.join("/") })
        compare(events, data.event ? [data.event] : [])
        if (data.edit)
            page.hideEditPanel()
    }

    function test_addMenus_data() {
        return [
            { tag: "projects, root", section: 2, items: ["Project", "Folder"],
              events: ["PR_BAR_ADD/CREATE_NEW_PROJECT", "PR_BAR_ADD/CREATE_NEW_FOLDER"] },
            { tag: "projects, folder at level 3", section: 2, level: 3, items: ["Project", "Folder"],
              events: ["PR_BAR_ADD/CREATE_NEW_PROJECT", "PR_BAR_ADD/CREATE_NEW_FOLDER"] },
            { tag: "contexts, a context", section: 3, contextId: "c1", level: 2, items: ["Context", "Task"],
              events: ["CO_BAR_ADD/CREATE_NEW_CONTEXT", "CO_BAR_ADD/CREATE_NEW_TASK"] }
        ]
    }

    function test_addMenus(data) {
        for (var i = 0; i < data.items.length; ++i) {
            window.sidePanelItem.currentIndex = data.section
            var page = window.pageArea.item
            if (data.level)
                page.currentTreeLevel = data.level
            if (data.contextId)
                page.currentContextId = data.contextId
            AnalyticsManager.reset()
            var menu = window.contentArea.addAction()
            verify(menu, "a menu")
            var shown = []
            for (var j = 0; j < menu.count; ++j) {
                if (menu.itemAt(j).visible)
                    shown.push(menu.itemAt(j))
            }
            compare(shown.map(function(item) { return item.text }), data.items)
            compare(AnalyticsManager.callsOf("sendEvent").length, 0, "nothing before a choice")
            menu.close()
            shown[i].triggered()
            compare(AnalyticsManager.callsOf("sendEvent").map(function(call) { return call.args.join("/") }),
                    [data.events[i]])
            compare(window.popups.visiblePopupCount, 1, "the popup of the choice")
            window.contentArea.escapeKey()
            tryCompare(window.popups, "visiblePopupCount", 0)
        }
    }

    function test_serviceMessages_data() {
        return [
            { tag: "sync network error", emit: function() { SyncManager.networkError(7) }, title: "Network error" },
            { tag: "server error", emit: function() { SyncManager.serverError("Sync failed", "Try later", 500) },
              title: "Sync failed" },
            { tag: "updater error", emit: function() { AppUpdater.error("Broken") }, title: "Update error" },
            { tag: "updater network error", emit: function() { AppUpdater.networkError() }, title: "Network error" },
            { tag: "export error", emit: function() { ExportHelper.error("Disk full") }, title: "Export error" },
            { tag: "password changed outside", emit: function() { SyncManager.passwordChangedOutside("") },
              title: "Sync error", section: 5 },
            { tag: "password changed outside, the data kept",
              emit: function() { SyncManager.passwordChangedOutside("/tmp/kept/zelvo_data 2026-12-16 10-00-00.db") },
              title: "Sync error", section: 5, accept: "Open Folder" }
        ]
    }

    function test_serviceMessages(data) {
        data.emit()
        compare(window.popups.visiblePopupCount, 1)
        compare(window.popups.getCurrentPopup().titleText, data.title)
        if (data.section !== undefined)
            compare(window.sidePanelItem.currentIndex, data.section)
        if (data.accept !== undefined) {
            compare(window.popups.getCurrentPopup().acceptButtonText, data.accept)
            verify(window.popups.getCurrentPopup().messageText.indexOf("/tmp/kept/zelvo_data") >= 0)
        }
        window.contentArea.escapeKey()
        tryCompare(window.popups, "visiblePopupCount", 0)
    }

    function test_updateOfferOpensItsWindow() {
        AppUpdater.newVersionAvailable()
        tryVerify(function() { return window.popups.updateAvailableWindow !== null })
        var offer = window.popups.updateAvailableWindow
        tryVerify(function() { return offer.visible })
        offer.close()
        tryCompare(window.popups, "updateAvailableWindow", null)
    }

    function test_loginStartsSync() {
        SyncManager.checkLoginSuccessful()
        SyncManager.userRegistered()
        compare(SyncManager.callsOf("start").length, 2)
    }

    function test_lockDisablesEverything() {
        window.locked = true
        verify(!window.commandState.available)
        verify(!window.toolBarItem.enabled)
        verify(!window.sidePanelItem.enabled)
        AnalyticsManager.reset()
        window.contentArea.addAction()
        compare(AnalyticsManager.calls.length, 0)
        window.locked = false
        verify(window.toolBarItem.enabled)
    }

    // At the window's least size the trees show the built-in project and the
    // longest demo contexts whole, in either language, and the first visit's
    // note stands beside the tree inside the window.
    function test_treeNamesFitTheLeastWindow_data() {
        return [
            { tag: "English", language: "en", oneStepActions: "One Step Actions",
              names: ["If I have some time (demo context)", "In the morning (demo context)"] },
            { tag: "Russian", language: "ru", oneStepActions: "Одношаговые действия",
              names: ["Если есть свободное время (демо-контекст)", "В гараже (демо-контекст)"] }
        ]
    }

    function test_treeNamesFitTheLeastWindow(data) {
        Settings.applicationLanguage = data.language
        GuiManager.reloadTranslations()
        for (var n = 0; n < data.names.length; ++n)
            verify(ContextHandler.createContext({ NAME: data.names[n] }))
        var tipsShown = [Settings.showProjectsTip, Settings.showContextsTip]
        Settings.showProjectsTip = true
        Settings.showContextsTip = true
        window.width = 800
        window.height = 680
        var shown = []
        for (var section = 2; section <= 3; ++section) {
            window.sidePanelItem.currentIndex = section
            var page = window.pageArea.item
            var tree = page.treeView
            tryVerify(function() { return tree && tree.count > 0 })
            var tip = section === 2 ? page.projectsTip : page.contextsTip
            verify(tip)
            var box = tip.box.mapToItem(window.contentItem, 0, 0, tip.box.width, tip.box.height)
            verify(box.x >= tree.mapToItem(window.contentItem, tree.width, 0).x, "the note covers the tree")
            verify(box.x + box.width <= window.width, "the note passes the window's edge")
            for (var i = 0; i < tree.count; ++i) {
                tree.listView.positionViewAtIndex(i, 0)
                var holder = null
                tryVerify(function() {
                    holder = tree.listView.listView.itemAtIndex(i)
                    return holder && holder.row
                })
                var row = holder.row
                verify(!row.textElided, row.text + " is cut at " + row.width)
                shown.push(row.text)
            }
        }
        verify(shown.indexOf(data.oneStepActions) >= 0, shown)
        for (n = 0; n < data.names.length; ++n)
            verify(shown.indexOf(data.names[n]) >= 0, shown)

        ContextHandler.getContextList().forEach(function(context) {
            if (data.names.indexOf(context.NAME) >= 0)
                verify(ContextHandler.removeContext(context))
        })
        Settings.showProjectsTip = tipsShown[0]
        Settings.showContextsTip = tipsShown[1]
    }

    // The texts an item shows (its own and its children's), where they are drawn.
    function shownTexts(item, found) {
        if (!item.visible)
            return found
        if (item.elide !== undefined && item.contentWidth !== undefined && item.text !== "")
            found.push(item)
        for (var i = 0; i < item.children.length; ++i)
            shownTexts(item.children[i], found)
        return found
    }

    // Where a text's glyphs begin and end across its item, by its alignment.
    function drawnSpan(text) {
        var free = Math.max(0, text.width - text.contentWidth)
        var start = text.horizontalAlignment === Text.AlignRight ? free
                  : text.horizontalAlignment === Text.AlignHCenter ? free / 2 : 0
        return { start: start, end: start + Math.min(text.width, text.contentWidth) }
    }

    function test_sideListTextsFitTheLeastWindow_data() {
        return [
            { tag: "settings, English", language: "en", section: 5 },
            { tag: "settings, Russian", language: "ru", section: 5 },
            { tag: "method, English", language: "en", section: 4 },
            { tag: "method, Russian", language: "ru", section: 4 }
        ]
    }

    // At the window's least size, in either language, every text of every
    // tab of the settings and the method pages stands whole inside the tab.
    function test_sideListTextsFitTheLeastWindow(data) {
        Settings.applicationLanguage = data.language
        GuiManager.reloadTranslations()
        window.width = 800
        window.height = 680
        window.sidePanelItem.currentIndex = data.section
        var page = window.pageArea.item
        var loader = page.pageLoader
        for (var tab = 0; tab < page.tabs.length; ++tab) {
            page.currentIndex = tab
            tryVerify(function() { return loader.status === Loader.Ready && loader.item && loader.item.visible })
            waitForRendering(window.contentItem)
            var texts = shownTexts(loader.item, [])
            verify(texts.length > 0, page.tabs[tab].document)
            for (var i = 0; i < texts.length; ++i) {
                var span = drawnSpan(texts[i])
                var start = texts[i].mapToItem(loader, span.start, 0).x
                var end = texts[i].mapToItem(loader, span.end, 0).x
                verify(start >= 0 && end <= loader.width + 0.5,
                       page.tabs[tab].document + ": \"" + texts[i].text + "\" is drawn from " + start + " to " + end
                       + " in a tab " + loader.width + " wide")
            }
        }
    }

    // The dark theme lends its own accent; leaving it gives the user's back,
    // and the window's reaction to the switch does not touch it.
    function test_themeSwitchKeepsAccent() {
        var accent = Settings.applicationColor
        Settings.applicationColor = "#AA3366"
        GuiManager.setAppInDarkMode(true)
        GuiManager.setAppInDarkMode(false)
        compare(String(Settings.applicationColor).toUpperCase(), "#AA3366")
        Settings.applicationColor = accent
    }

    function test_statusBar() {
        var footer = window.footer
        compare(footer.text, "Sync hasn't been performed yet")
        SyncManager.syncProgress = 40
        SyncManager.active = true
        compare(footer.text, "Synchronizing... 40%")
        SyncManager.active = false
        SyncManager.lastSyncDateTime = Helper.now()
        verify(footer.text.indexOf("Last synced: today ") === 0, footer.text)
        SyncManager.lastSyncDateTime = new Date(2025, 0, 2, 9, 15)
        verify(footer.text.indexOf("Last synced: ") === 0 && footer.text.indexOf("today") === -1, footer.text)
        SyncManager.lastSyncDateTime = new Date(NaN)
        SyncManager.syncProgress = 0
    }

    function test_wakeUpAndOnline() {
        SyncManager.loggedIn = true
        SyncManager.reset()
        Helper.computerWokeUp()
        compare(SyncManager.callsOf("startSilent").length, 1, "at once on wake-up")
        Helper.internetConnectionOnline()
        compare(SyncManager.callsOf("startSilent").length, 2, "at once when online")
    }
}
