import QtQuick 2.15
import QtTest 1.15

// The window's commands on the rows the user sees, in the real main window
// with its real pages and rows: each command from the keyboard and from the
// menu, on every page and in the search overlay, checked in the store or in
// the window's state. On the second day the objects are read from the file.
ZrTestCase {
    id: testCase

    name: "WindowCommands"

    property var window: null
    property var ids: ({})
    // Each test's tasks get names of their own, so the search finds only them.
    property int serial: 0
    property var created: []
    readonly property var pages: [
        { tag: "inbox", section: 0, parent: "box" },
        { tag: "daily plan", section: 1, parent: "osa", dated: true },
        { tag: "projects", section: 2, parent: "Cmd project", node: "Cmd project" },
        { tag: "contexts", section: 3, parent: "osa", context: "Cmd context", node: "Cmd context" },
        { tag: "search", section: 1, parent: "box", search: true }
    ]

    // Today at the given hour as the screens keep wall-clock times.
    function today(hours) {
        var day = TestClock.startMoment()
        return new Date(Date.UTC(day.getFullYear(), day.getMonth(), day.getDate(), hours, 0))
    }

    function parentId(page) {
        if (page.parent === "box")
            return PredefinedDataHelper.zelvoBoxId
        if (page.parent === "osa")
            return PredefinedDataHelper.oneStepActionsId
        return ids[page.parent]
    }

    function label() {
        return "Item" + serial + "x"
    }

    // Two tasks of the page made for one test: named after it, so that
    // the search finds exactly them.
    function storeTasks(page) {
        ++serial
        var names = [label() + " first", label() + " second"]
        var made = []
        for (var i = 0; i < names.length; ++i) {
            var record = { NAME: names[i], PARENT: parentId(page), MEMO: "Some notes" }
            if (page.context)
                record.CONTEXT = ids[page.context]
            if (page.dated)
                record.DUE = today(18 + i)
            made.push(TestStore.addTask(record))
        }
        created = created.concat(made)
        TestStore.load()
        return made
    }

    function initTestCase() {
        var folder = TestStore.addFolder({ NAME: "Cmd folder" })
        var project = TestStore.addProject({ NAME: "Cmd project", PARENT: folder })
        var context = TestStore.addContext({ NAME: "Cmd context" })
        ids = { "Cmd folder": folder, "Cmd project": project, "Cmd context": context }
        TestStore.load()
    }

    function init() {
        SyncManager.active = false
        Settings.showWelcomeScreen = false
        Settings.showProjectsTip = false
        Settings.showContextsTip = false
        Clipboard.setObject({})
        TestClock.reset()
        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = createTemporaryObject(component, testCase)
        verify(window)
        window.requestActivate()
        tryVerify(function() { return window.active })
    }

    function cleanup() {
        var open = window.popups.openPopups.slice()
        for (var i = 0; i < open.length; ++i)
            open[i].destroyPopup()
        window = null
        for (var j = 0; j < created.length; ++j) {
            var task = TaskHandler.getTaskById(created[j])
            if (task.ID && (task.STATE & DELETED_OBJECT_STATE) === 0)
                TaskHandler.removeTask(task)
        }
        created = []
        TestClock.reset()
        Clipboard.setObject({})
        if (Settings.applicationLanguage !== "en") {
            Settings.applicationLanguage = "en"
            GuiManager.reloadTranslations()
        }
        checkWarnings()
    }

    // The page the commands act on: the section's, or the search overlay's
    // with the label typed into the search field.
    function showPage(page, label) {
        window.sidePanelItem.currentIndex = page.section
        var shown = window.pageArea.item
        tryVerify(function() { shown = window.pageArea.item; return shown !== null && shown.visible })
        if (page.node) {
            var record = page.context ? ContextHandler.getContextById(ids[page.node])
                                      : ProjectHandler.getProjectById(ids[page.node])
            shown.selectTreeItem(record, undefined, true)
            tryVerify(function() { return shown.selectedObject && shown.selectedObject.ID === record.ID })
        }
        if (page.search) {
            window.toolBarItem.currentSearchString = label
            tryCompare(window.searchArea, "visible", true)
            shown = window.searchArea.item
        }
        return shown
    }

    // The list row of a task, made current as a click makes it.
    function choose(page, id) {
        var index = -1
        tryVerify(function() { index = page.model ? page.model.getIndexByObjectId(id) : -1; return index >= 0 }, 5000,
                  "a row for " + id)
        var list = page.listView.listView
        tryVerify(function() { return list.count > index }, 5000, "the view holds the row")
        list.positionViewAtIndex(index, ListView.Contain)
        page.setCurrentIndex(index)
        tryVerify(function() { return page.listCurrentItem !== null && page.listCurrentItem.objectId === id })
        // Scrolled into view, as a row the user clicks is.
        tryVerify(function() {
            var top = page.listCurrentItem.mapToItem(list, 0, 0).y
            if (top < 0 || top + page.listCurrentItem.height > list.height)
                list.positionViewAtIndex(index, ListView.Contain)
            return top >= 0 && top + page.listCurrentItem.height <= list.height
        }, 5000, "the row in view")
        return page.listCurrentItem
    }

    // A command as the user gives it: its keys, or its item in the menu bar.
    function give(command, way) {
        var keys = {
            copy: [Qt.Key_C, Qt.ControlModifier], cut: [Qt.Key_X, Qt.ControlModifier],
            paste: [Qt.Key_V, Qt.ControlModifier], remove: [Qt.Key_Delete, Qt.NoModifier],
            backspace: [Qt.Key_Backspace, Qt.NoModifier],
            properties: [Qt.Key_I, Qt.ControlModifier | Qt.ShiftModifier],
            description: [Qt.Key_M, Qt.ControlModifier | Qt.ShiftModifier], enter: [Qt.Key_Return, Qt.NoModifier],
            down: [Qt.Key_Down, Qt.NoModifier], up: [Qt.Key_Up, Qt.NoModifier]
        }
        var items = { copy: ["Edit", "Copy"], cut: ["Edit", "Cut"], paste: ["Edit", "Paste"],
                      remove: ["Edit", "Delete Selected Object"],
                      properties: ["View", "Show/Hide Object Properties"],
                      description: ["View", "Show/Hide Object Description"] }
        if (way === "menu") {
            var item = menuItem(items[command][0], items[command][1])
            verify(item.enabled, command + " enabled in the menu")
            item.action.trigger(item)
            return
        }
        keyClick(keys[command][0], keys[command][1])
    }

    // A menu of the bar opened by its title and closed again, as a user looks
    // into it: its items are made when it first opens.
    function browseMenu(bar, index) {
        var menu = bar.menuAt(index)
        mouseClick(bar.contentChildren[index])
        tryVerify(function() { return menu.opened })
        verify(menu.count > 0)
        menu.close()
        tryCompare(menu, "visible", false)
        tryCompare(window.popups, "activeContextMenu", undefined)
        return menu
    }

    function menuItem(title, text) {
        var bar = window.menuBar
        for (var i = 0; i < bar.count; ++i) {
            var menu = bar.menuAt(i)
            if (menu.title !== title)
                continue
            if (menu.count === 0)
                browseMenu(bar, i)
            for (var j = 0; j < menu.count; ++j) {
                var item = menu.itemAt(j)
                if (item && item.text === text)
                    return item
            }
        }
        for (var k = 0; k < bar.count; ++k) { var m = bar.menuAt(k); var t = []; for (var l = 0; l < m.count; ++l) t.push(m.itemAt(l) ? m.itemAt(l).text : "null"); console.log("DEBUG", m.title, JSON.stringify(t)) }
        fail("no menu item " + title + " > " + text)
    }

    function ways_data(withSearch) {
        var rows = []
        for (var i = 0; i < pages.length; ++i) {
            if (pages[i].search && !withSearch)
                continue
            rows.push({ tag: pages[i].tag + ", keys", page: pages[i], way: "keys" })
            rows.push({ tag: pages[i].tag + ", menu", page: pages[i], way: "menu" })
        }
        return rows
    }

    function test_copy_data() { return ways_data(true) }

    function test_copy(data) {
        var made = storeTasks(data.page)
        var page = showPage(data.page, label())
        choose(page, made[1])
        give("copy", data.way)
        var source = TaskHandler.getTaskById(made[1])
        tryVerify(function() { return Clipboard.object.NAME === source.NAME })
        verify(Clipboard.containsTask)
        compare(Clipboard.object.DUE, source.DUE, "a copy keeps the dates")
    }

    // Pasting a copied row adds a task to the list shown, with the copy's fields.
    function test_paste_data() { return ways_data(false) }

    function test_paste(data) {
        var made = storeTasks(data.page)
        var page = showPage(data.page, "")
        var source = TaskHandler.getTaskById(made[0])
        Clipboard.setObject(source)
        var before = page.itemCount
        give("paste", data.way)
        tryCompare(page, "itemCount", before + 1)
        var copy = TaskHandler.getTaskById(TaskHandler.lastCreatedTaskId())
        created = created.concat([copy.ID])
        verify(copy.ID !== source.ID)
        compare(copy.NAME, source.NAME)
        compare(copy.MEMO, source.MEMO)
    }

    function test_cut_data() { return ways_data(true) }

    function test_cut(data) {
        var made = storeTasks(data.page)
        var page = showPage(data.page, label())
        choose(page, made[0])
        give("cut", data.way)
        tryVerify(function() { return Clipboard.object.NAME === label() + " first" })
        tryVerify(function() { return (TaskHandler.getTaskById(made[0]).STATE & DELETED_OBJECT_STATE) !== 0 })
    }

    // Delete, Backspace and the menu ask first; the answer removes the row's task.
    function test_delete_data() {
        var rows = ways_data(true)
        for (var i = 0; i < pages.length; ++i)
            rows.push({ tag: pages[i].tag + ", backspace", page: pages[i], way: "backspace" })
        return rows
    }

    function test_delete(data) {
        var made = storeTasks(data.page)
        var page = showPage(data.page, label())
        choose(page, made[1])
        give(data.way === "backspace" ? "backspace" : "remove", data.way)
        tryCompare(window.popups, "visiblePopupCount", 1)
        var question = window.popups.getCurrentPopup()
        compare(question.objectName, "MessagePopup")
        question.accept()
        tryVerify(function() { return (TaskHandler.getTaskById(made[1]).STATE & DELETED_OBJECT_STATE) !== 0 })
        compare(TaskHandler.getTaskById(made[0]).STATE, DEFAULT_OBJECT_STATE, "only the chosen row")
    }

    // Properties (and Return) open the edit panel on the row; asked again for
    // the same row, the panel closes.
    function test_properties_data() {
        var rows = ways_data(true)
        for (var i = 0; i < pages.length; ++i)
            rows.push({ tag: pages[i].tag + ", return", page: pages[i], way: "return" })
        return rows
    }

    function test_properties(data) {
        var made = storeTasks(data.page)
        var page = showPage(data.page, label())
        choose(page, made[0])
        give(data.way === "return" ? "enter" : "properties", data.way)
        tryCompare(page, "isEditActive", true)
        compare(page.editObjectId, made[0])
        compare(page.editItem.editContent.taskNameText, TaskHandler.getTaskById(made[0]).NAME)
        if (data.way !== "return") {
            give("properties", data.way)
            tryCompare(page, "isEditActive", false)
        }
    }

    // With the panel open, another current row is shown in it.
    function test_movingWithThePanelOpen_data() { return ways_data(true).filter(function(row) { return row.way === "keys" }) }

    function test_movingWithThePanelOpen(data) {
        var made = storeTasks(data.page)
        var page = showPage(data.page, label())
        choose(page, made[0])
        give("properties", "keys")
        tryCompare(page, "editObjectId", made[0])
        choose(page, made[1])
        tryCompare(page, "editObjectId", made[1])
    }

    function test_description_data() { return ways_data(true) }

    function test_description(data) {
        var made = storeTasks(data.page)
        var page = showPage(data.page, label())
        var row = choose(page, made[0]).contentItem
        verify(!row.memoUnfolded)
        give("description", data.way)
        tryCompare(row, "memoUnfolded", true)
        give("description", data.way)
        tryCompare(row, "memoUnfolded", false)
    }

    // Up and Down move the current row, also in the search overlay.
    function test_upDown_data() { return ways_data(true).filter(function(row) { return row.way === "keys" }) }

    function test_upDown(data) {
        var made = storeTasks(data.page)
        var page = showPage(data.page, label())
        var first = choose(page, made[0])
        var start = page.listView.listView.currentIndex
        give(start === 0 ? "down" : "up", "keys")
        tryVerify(function() { return page.listView.listView.currentIndex !== start })
        give(start === 0 ? "up" : "down", "keys")
        tryCompare(page.listView.listView, "currentIndex", start)
    }

    // The daily plan's quick buttons, clicked.
    function test_quickDayButtons() {
        var page = showPage(pages[1], "")
        var tomorrow = findChild(page, "tomorrowButton")
        mouseClick(tomorrow)
        var next = new Date(Helper.now().getTime() + 24 * 3600 * 1000)
        tryVerify(function() { return page.selectedDate.toDateString() === next.toDateString() })
        mouseClick(findChild(page, "todayButton"))
        tryVerify(function() { return page.selectedDate.toDateString() === Helper.now().toDateString() })
    }

    // View > Hide/Show Navigation Panel changes the setting; the tool bar's
    // button still works afterwards.
    function test_navigationPanel_data() {
        return [
            { tag: "daily plan", section: 1, setting: "showCalendarOnDailyPlanPage" },
            { tag: "projects", section: 2, setting: "showProjectTreeView" },
            { tag: "contexts", section: 3, setting: "showContextTreeView" }
        ]
    }

    function test_navigationPanel(data) {
        Settings[data.setting] = true
        var page = showPage({ section: data.section }, "")
        tryCompare(page.navigationElement, "visible", true)
        menuItem("View", "Hide Navigation Panel").action.trigger()
        compare(Settings[data.setting], false)
        tryCompare(page.navigationElement, "visible", false)
        window.toolBarItem.hideTreeButtonClicked()
        compare(Settings[data.setting], true)
        tryCompare(page.navigationElement, "visible", true)
        keyClick(Qt.Key_T, Qt.ControlModifier | Qt.ShiftModifier)
        compare(Settings[data.setting], false)
        compare(menuItem("View", "Show Navigation Panel").text, "Show Navigation Panel")
        Settings[data.setting] = true
    }

    // The add button is enabled only where it makes something: not on the
    // method and settings pages, but again with the search shown above them.
    function test_addButtonWhereItAdds_data() {
        return [
            { tag: "inbox", section: 0, enabled: true },
            { tag: "projects", section: 2, enabled: true },
            { tag: "method", section: 4, enabled: false },
            { tag: "settings", section: 5, enabled: false },
            { tag: "settings with the search", section: 5, search: true, enabled: true }
        ]
    }

    function test_addButtonWhereItAdds(data) {
        window.sidePanelItem.currentIndex = data.section
        tryVerify(function() { return window.pageArea.item !== null && window.pageArea.item.visible })
        if (data.search) {
            window.toolBarItem.currentSearchString = "Cmd"
            tryCompare(window.searchArea, "visible", true)
        }
        tryCompare(window.toolBarItem.addButton, "enabled", data.enabled)
        window.toolBarItem.currentSearchString = ""
    }

    // File > Print and the export button follow the rows of the list.
    function test_printFollowsTheRows_data() {
        return [
            { tag: "inbox", page: pages[0] },
            { tag: "daily plan", page: pages[1] }
        ]
    }

    function test_printFollowsTheRows(data) {
        var page = showPage(data.page, "")
        var rows = page.itemCount
        var made = storeTasks(data.page)
        tryCompare(page, "itemCount", rows + 2)
        verify(window.commandState.printList)
        verify(window.toolBarItem.exportButtonEnabled)
        verify(menuItem("File", "Print...").enabled)
        if (rows > 0)
            return
        TaskHandler.removeTask(TaskHandler.getTaskById(made[0]))
        TaskHandler.removeTask(TaskHandler.getTaskById(made[1]))
        tryCompare(page, "itemCount", 0)
        verify(!window.commandState.printList)
        verify(!window.toolBarItem.exportButtonEnabled)
    }

    // An empty list of recent projects keeps its submenu off, also once a
    // popup has come and gone.
    function test_recentProjects() {
        Settings.recentProjects = []
        var item = menuItem("File", "Recent Projects")
        verify(!item.enabled)
        var popup = window.popups.showMessageDialog("Note", "Something")
        verify(!item.enabled)
        window.popups.getCurrentPopup().destroyPopup()
        tryCompare(window.popups, "visiblePopupCount", 0)
        verify(!item.enabled)
        Settings.recentProjects = [{ ID: ids["Cmd project"], NAME: "Cmd project" }]
        tryCompare(item, "enabled", true)
        Settings.recentProjects = []
    }

    // The File menu opened by its title, as the user opens it, and its
    // submenu of recent projects.
    function openRecentProjects() {
        var file = window.menuBar.menuAt(0)
        compare(file.title, "File")
        mouseClick(window.menuBar.contentChildren[0])
        tryVerify(function() { return file.opened && file.count > 0 })
        var item = null
        for (var i = 0; i < file.count; ++i) {
            if (file.itemAt(i) && file.itemAt(i).text === "Recent Projects")
                item = file.itemAt(i)
        }
        verify(item, "the Recent Projects item")
        return { file: file, item: item, menu: item.subMenu }
    }

    function recentNames(menu) {
        var names = []
        for (var i = 0; i < menu.count; ++i)
            names.push(menu.itemAt(i).text)
        return names
    }

    // A project removed by the user, with its folder, by a sync (that tells
    // the store of the records it changed, or has it read everything again)
    // or before this run leaves Recent Projects; the inbox and the projects
    // still there stay.
    function test_recentProjectsLeaveWhenRemoved_data() {
        return [
            { tag: "removed by the user", removal: "user" },
            { tag: "removed with its folder", removal: "folder" },
            { tag: "removed by a sync, its records re-read", removal: "sync records" },
            { tag: "removed by a sync, the store read again", removal: "sync reload" },
            { tag: "gone before the program started", removal: "second day" }
        ]
    }

    function test_recentProjectsLeaveWhenRemoved(data) {
        ++serial
        var folder = TestStore.addFolder({ NAME: "Recent folder " + serial })
        var gone = TestStore.addProject({ NAME: "Recent gone " + serial, PARENT: folder })
        var kept = TestStore.addProject({ NAME: "Recent kept " + serial })
        TestStore.load()
        var entry = function(id, name) { return { ID: id, NAME: name, PARENT: "" } }
        Settings.recentProjects = [entry(gone, "Recent gone " + serial),
                                   entry(PredefinedDataHelper.zelvoBoxId, "Zelvo Box"),
                                   entry(kept, "Recent kept " + serial)]
        switch (data.removal) {
        case "user":
            verify(ProjectHandler.removeProject(ProjectHandler.getProjectById(gone)))
            break
        case "folder":
            verify(ProjectHandler.removeProject(ProjectHandler.getProjectById(folder)))
            break
        case "sync records":
        case "sync reload":
            verify(StoreRewriter.execute("UPDATE project SET state = ? WHERE id = ?", [DELETED_OBJECT_STATE, gone]))
            if (data.removal === "sync records")
                StoreRewriter.rereadProjects([gone])
            else
                StoreRewriter.reload()
            break
        case "second day":
            verify(StoreRewriter.execute("DELETE FROM project WHERE id = ?", [gone]))
            StoreRewriter.reload()
            // The list as an earlier run stored it, read by a new start.
            Settings.recentProjects = [entry(gone, "Recent gone " + serial),
                                       entry(PredefinedDataHelper.zelvoBoxId, "Zelvo Box"),
                                       entry(kept, "Recent kept " + serial)]
            window = createTemporaryObject(Qt.createComponent("qrc:/main.qml"), testCase)
            window.requestActivate()
            tryVerify(function() { return window.active })
            break
        }
        var recent = openRecentProjects()
        tryCompare(recent.item, "enabled", true)
        compare(recentNames(recent.menu), ["Zelvo Box", "Recent kept " + serial])
        compare(Settings.recentProjects.map(function(project) { return project.ID }),
                [PredefinedDataHelper.zelvoBoxId, kept])
        recent.file.close()
        tryCompare(window.popups, "activeContextMenu", undefined)
        Settings.recentProjects = []
    }

    // A recent project chosen in the open menu opens its page while it is
    // there; one a sync removed while the menu was open only leaves the
    // list, and no page opens for it.
    function test_recentProjectChosen_data() {
        return [
            { tag: "still there", removed: false },
            { tag: "removed by a sync while the menu was open", removed: true }
        ]
    }

    function test_recentProjectChosen(data) {
        ++serial
        var project = TestStore.addProject({ NAME: "Recent chosen " + serial })
        TestStore.load()
        Settings.recentProjects = [{ ID: project, NAME: "Recent chosen " + serial, PARENT: "" }]
        compare(window.sidePanelItem.currentIndex, 1)
        var recent = openRecentProjects()
        tryCompare(recent.item, "enabled", true)
        tryVerify(function() { return recent.item.height > 0 && recent.file.height >= recent.item.y + recent.item.height })
        mouseClick(recent.item)
        tryVerify(function() { return recent.menu.opened && recent.menu.count === 1 })
        var item = recent.menu.itemAt(0)
        tryVerify(function() { return item.height > 0 && recent.menu.height >= item.y + item.height })
        if (data.removed) {
            verify(StoreRewriter.execute("UPDATE project SET state = ? WHERE id = ?", [DELETED_OBJECT_STATE, project]))
            StoreRewriter.rereadProjects([project])
        }
        mouseClick(item)
        tryCompare(recent.file, "visible", false)
        tryCompare(window.popups, "activeContextMenu", undefined)
        if (data.removed) {
            tryCompare(Settings.recentProjects, "length", 0)
            // A round trip, then nothing else moved.
            wait(0)
            compare(window.sidePanelItem.currentIndex, 1, "the page shown stays")
        } else {
            tryCompare(window.sidePanelItem, "currentIndex", 2)
            var page = null
            tryVerify(function() { page = window.pageArea.item; return page && page.currentProjectId === project })
            compare(Settings.recentProjects.length, 1)
        }
        Settings.recentProjects = []
    }

    // Every menu is as wide as its widest item with its shortcut, in both languages.
    function test_menuWidths_data() {
        return [{ tag: "English", language: "en" }, { tag: "Russian", language: "ru" }]
    }

    function test_menuWidths(data) {
        Settings.applicationLanguage = data.language
        GuiManager.reloadTranslations()
        // A window made in that language.
        window = createTemporaryObject(Qt.createComponent("qrc:/main.qml"), testCase)
        var menus = []
        for (var i = 0; i < window.menuBar.count; ++i)
            menus.push(browseMenu(window.menuBar, i))
        while (menus.length > 0) {
            var menu = menus.shift()
            for (var j = 0; j < menu.count; ++j) {
                var item = menu.itemAt(j)
                if (!item || item.text === undefined)
                    continue
                if (item.subMenu)
                    menus.push(item.subMenu)
                verify(menu.width >= item.implicitWidth + menu.leftPadding + menu.rightPadding,
                       menu.title + " > " + item.text + ": " + menu.width + " < " + item.implicitWidth)
                if (item.action && item.action.shortcut !== undefined && item.action.shortcut !== "")
                    verify(item.shortcutText !== "", item.text + " shows its shortcut")
            }
        }
        var file = window.menuBar.menuAt(0)
        compare(file.itemAt(file.count - 1).text, data.language === "ru" ? "Выход" : "Quit")
        compare(file.itemAt(file.count - 1).shortcutText, "Ctrl+Q")
    }

    // The calendar's cell of a day: its grid, index and middle; null when
    // the month shown does not hold the day.
    function calendarDay(calendar, date) {
        var grid = findChild(calendar, "calendarGrid")
        for (var index = 0; grid && index < 42; ++index) {
            if (grid.model.dateAt(index).toDateString() === date.toDateString()) {
                var rect = grid.cellRect(index)
                return { grid: grid, index: index, x: rect.x + rect.width / 2, y: rect.y + rect.height / 2 }
            }
        }
        return null
    }

    // A row dragged by the mouse onto a day of the calendar is dropped where
    // the pointer is, whichever point of the row it was taken by.
    function test_dragOntoACalendarDay() {
        var page = showPage(pages[1], "")
        var made = storeTasks(pages[1])
        var wrapper = choose(page, made[0])
        var now = Helper.now()
        var day = new Date(now.getFullYear(), now.getMonth(), now.getDate() + 2)
        var cell = null
        tryVerify(function() { cell = calendarDay(page.calendar, day); return cell !== null })
        // Taken by a point of the row below its section's header, clear of
        // the memo button after the name and the edit button at the end.
        var from = Qt.point(wrapper.width * 0.75, wrapper.sectionHeaderHeight + wrapper.contentItem.height / 2)
        mousePress(wrapper, from.x, from.y)
        tryVerify(function() { return wrapper.dragActive })
        var to = cell.grid.mapToItem(wrapper, cell.x, cell.y)
        for (var step = 1; step <= 8; ++step)
            mouseMove(wrapper, from.x + (to.x - from.x) * step / 8, from.y + (to.y - from.y) * step / 8)
        // Over the day, the dragged row floats see-through above the whole
        // window, inside it, and the day shows it would take the row.
        var content = wrapper.contentItem.dragContent
        var top = wrapper.contentItem.dragLayer
        compare(content.parent, top)
        compare(top.parent, null, "the window's own top item")
        verify(content.opacity < 1, "opacity " + content.opacity)
        verify(content.x >= 0 && content.x + content.width <= top.width,
               "from " + content.x + " to " + (content.x + content.width) + " of " + top.width)
        tryCompare(cell.grid, "dropIndex", cell.index)
        verify(cell.grid.framed(cell.index))
        mouseRelease(wrapper, to.x, to.y)
        tryVerify(function() {
            var due = TaskHandler.getTaskById(made[0]).DUE
            return due.getUTCDate() === day.getDate() && due.getUTCMonth() === day.getMonth()
        }, 3000, "moved to " + day.toDateString() + ", not " + TaskHandler.getTaskById(made[0]).DUE)
        compare(TaskHandler.getTaskById(made[0]).DUE.getUTCHours(), 18, "the time of day stays")
    }

    // The month arrows take a click anywhere on their drawn button.
    function test_monthArrows() {
        var page = showPage(pages[1], "")
        var calendar = page.calendar
        var month = calendar.visibleMonth
        var next = findChild(page, "nextMonthButton")
        mouseClick(next, 1, 1)
        tryVerify(function() { return calendar.visibleMonth !== month })
        mouseClick(findChild(page, "previousMonthButton"), next.width - 1, next.height - 1)
        tryCompare(calendar, "visibleMonth", month)
    }

    // A click on the day shown, at the start or after another day was
    // chosen, adds no place to the history: Back leaves the day at once.
    function test_clickOnTheShownDay() {
        var page = showPage(pages[1], "")
        var now = Helper.now()
        var start = new Date(now.getFullYear(), now.getMonth(), now.getDate())
        var later = new Date(now.getFullYear(), now.getMonth(), now.getDate() + 2)
        var cell = null
        tryVerify(function() { cell = calendarDay(page.calendar, start); return cell !== null })
        mouseClick(cell.grid, cell.x, cell.y)
        compare(page.historyStack.backStackCount, 1)
        verify(!window.toolBarItem.backButtonEnabled)
        tryVerify(function() { cell = calendarDay(page.calendar, later); return cell !== null })
        mouseClick(cell.grid, cell.x, cell.y)
        tryVerify(function() { return page.selectedDate.toDateString() === later.toDateString() })
        mouseClick(cell.grid, cell.x, cell.y)
        compare(page.historyStack.backStackCount, 2)
        tryVerify(function() { return window.toolBarItem.backButtonEnabled })
        mouseClick(window.toolBarItem.backButton)
        tryVerify(function() { return page.selectedDate.toDateString() === start.toDateString() },
                  3000, "back on " + page.selectedDate.toDateString())
        verify(window.toolBarItem.forwardButtonEnabled)
    }
}
