import QtQuick 2.15
import QtTest 1.15
import com.brenik.managers 1.0
import "qrc:/"
import "qrc:/Pages"

// The daily plan of fixed days: its sections, walking the days, the move to
// a new day at midnight, opening a task on its day, pasting, the calendar
// panel and the placeholder for today and another day. On the second day the
// plan's tasks are read from the file.
PageTestCase {
    id: testCase

    name: "DailyPlanPage"

    popupHelper.host: contentItem
    // The plan's days are counted from the fixed clock's day, which the store
    // reads as today too, with the clock at 10:30 of that day.
    readonly property date base: {
        var start = TestClock.startMoment()
        return new Date(start.getFullYear(), start.getMonth(), start.getDate())
    }

    function dayAt(offset) {
        return new Date(base.getFullYear(), base.getMonth(), base.getDate() + offset)
    }

    function nowAt(offset, hours, minutes, seconds) {
        return new Date(base.getFullYear(), base.getMonth(), base.getDate() + offset, hours, minutes || 0, seconds || 0)
    }

    // Wall-clock times as the screens keep them: in the UTC fields.
    function at(offset, hours) {
        var day = dayAt(offset)
        return new Date(Date.UTC(day.getFullYear(), day.getMonth(), day.getDate(), hours, 0))
    }

    // A task of the plan's fixture, stored as the run's day stores it.
    function storeTask(fields) {
        fields.PARENT = PredefinedDataHelper.oneStepActionsId
        var id = TestStore.addTask(fields)
        verify(id !== "", fields.NAME)
        created.push(id)
        return id
    }

    function initTestCase() {
        TestClock.set(nowAt(0, 10, 30))
        storeTask({ NAME: "Due today", DUE: at(0, 17) })
        storeTask({ NAME: "Overdue", DUE: at(-2, 9) })
        storeTask({ NAME: "Under way", START: at(0, 8), DUE: at(1, 12) })
        storeTask({ NAME: "Done today", DUE: at(0, 12), STATE: COMPLETED_OBJECT_STATE })
        storeTask({ NAME: "Next week", DUE: at(7, 12) })
        storeTask({ NAME: "Every other day", DUE: at(0, 7), PERIOD: "d;2" })
        TestStore.load()
    }

    function cleanupTestCase() {
        TestClock.reset()
    }

    function init() {
        TestClock.set(nowAt(0, 10, 30))
        AnalyticsManager.reset()
        popupHelper.reset()
        Settings.showCalendarOnDailyPlanPage = true
        Settings.showFutureTasks = true
    }

    function makePage() {
        return createTemporaryObject(pageComponent, testCase)
    }

    function events() {
        return AnalyticsManager.callsOf("sendEvent").map(function(call) { return call.args })
    }

    // The rows as "section:name", in list order.
    function plan(page) {
        var list = page.listView.listView
        var rows = []
        tryVerify(function() {
            rows = []
            for (var i = 0; i < list.count; ++i) {
                var row = list.itemAtIndex(i)
                if (!row)
                    return false
                rows.push(row.sectionValue + ":" + row.listRecord.NAME)
            }
            return true
        })
        return rows
    }

    // The plan's rows of the tasks made for this test, once the view shows them.
    function expectPlan(page, rows) {
        var known = ["Due today", "Overdue", "Under way", "Done today", "Next week"]
        var shown = []
        var wanted = JSON.stringify(rows.slice().sort())
        tryVerify(function() {
            shown = plan(page).filter(function(row) { return known.indexOf(row.substring(2)) !== -1 }).sort()
            return JSON.stringify(shown) === wanted
        }, 5000, "the plan shows " + JSON.stringify(shown) + ", not " + wanted)
    }

    function day(date) {
        return Qt.formatDate(date, "yyyy-MM-dd")
    }

    function test_sectionsOfADay_data() {
        return [
            { tag: "today", day: 0, rows: ["0:Due today", "0:Overdue", "1:Under way", "1:Next week", "2:Done today"] },
            { tag: "tomorrow", day: 1, rows: ["0:Under way", "1:Next week"] },
            { tag: "next week", day: 7, rows: ["0:Next week"] }
        ]
    }

    function test_sectionsOfADay(data) {
        var page = makePage()
        page.calendar.selectedDate = dayAt(data.day)
        expectPlan(page, data.rows)
        var sections = plan(page).map(function(row) { return row.charAt(0) })
        compare(sections, sections.slice().sort())
        compare(page.sectionHeader, "Tasks for " + Qt.formatDate(dayAt(data.day), "dd.MM.yyyy"))
        // The list's title names the day in the interface's language.
        var title = findChild(page.listView, "listHeaderTitle").text
        compare(title, dayAt(data.day).toLocaleDateString(Qt.locale(Helper.localeName),
                                                          Settings.applicationLanguage === "ru" ? "d MMMM, dddd"
                                                                                                : "MMMM d, dddd"))
        verify(title.indexOf(String(dayAt(data.day).getDate())) !== -1)
    }

    // A repeating task shows on its due day and on every day it comes back.
    function test_repeatingTaskOnItsDays_data() {
        return [
            { tag: "its due day", day: 0, shown: true },
            { tag: "the day between", day: 1, shown: false },
            { tag: "two days on", day: 2, shown: true },
            { tag: "four days on", day: 4, shown: true }
        ]
    }

    function test_repeatingTaskOnItsDays(data) {
        var page = makePage()
        page.calendar.selectedDate = dayAt(data.day)
        var rows = []
        tryVerify(function() {
            rows = plan(page)
            return rows.length > 0 && (rows.indexOf("0:Every other day") !== -1) === data.shown
        }, 5000, JSON.stringify(rows))
    }

    // Another day comes into the rows the view had: a row that showed a task
    // of the day before shows one of the new day with nothing left of the
    // old one: no unfolded memo or open editor, no part pointed at, no drop
    // mark, and no completion or picker waiting to act on the new task. The
    // empty list's placeholder is not made on the way.
    function test_anotherDayTakesOverTheRows() {
        var page = makePage()
        var today = ["0:Due today", "0:Overdue", "1:Under way", "1:Next week", "2:Done today"]
        expectPlan(page, today)
        var states = created.map(function(id) { return TaskHandler.getTaskById(id).STATE })
        var list = page.listView.listView
        var before = []
        for (var i = 0; i < list.count; ++i) {
            var row = list.itemAtIndex(i)
            before.push(row)
            row.contentItem.controller.completeSoon()
            row.contentItem.controller.pickSoon("PROJECT")
            row.contentItem.memoUnfolded = true
            row.contentItem.memoEditorOpen = true
            row.contentItem.nameEditorOpen = true
            row.contentItem.hoveredPart = "due"
            row.dropIndicatorVisible = true
        }
        // A wait as long as the rows' longest, begun after theirs.
        var clock = createTemporaryObject(waitClock, testCase)
        var waited = createTemporaryObject(spyComponent, testCase, { target: clock, signalName: "pickerDue" })
        // The list is empty for a moment on the way: its placeholder is not made for it.
        var placeholder = createTemporaryObject(spyComponent, testCase, {
            target: findChild(page.listView, "noTasksCustomContentLoader"), signalName: "loaded" })

        page.calendar.selectedDate = dayAt(1)
        expectPlan(page, ["0:Under way", "1:Next week"])
        var reused = 0
        for (i = 0; i < list.count; ++i) {
            row = list.itemAtIndex(i)
            if (before.indexOf(row) !== -1)
                ++reused
            var tag = row.listRecord.NAME
            verify(!row.contentItem.controller.completionPending, tag)
            verify(!row.contentItem.controller.pickerPending, tag)
            verify(!row.contentItem.memoUnfolded, tag)
            verify(!row.contentItem.memoEditorOpen, tag)
            verify(!row.contentItem.nameEditorOpen, tag)
            compare(row.contentItem.hoveredPart, "", tag)
            verify(!row.dropIndicatorVisible, tag)
        }
        verify(reused > 0, "the new day's rows are the old day's")
        compare(placeholder.count, 0)

        clock.pickSoon("PROJECT")
        tryCompare(waited, "count", 1)
        compare(created.map(function(id) { return TaskHandler.getTaskById(id).STATE }), states)
        compare(popupHelper.picker, null)
        expectPlan(page, ["0:Under way", "1:Next week"])
    }

    // A folded section keeps one row: its header, with nothing under it.
    function test_foldingASection() {
        var page = makePage()
        plan(page)
        var list = page.listView.listView
        var section = list.itemAtIndex(2).sectionValue
        verify(list.itemAtIndex(2).contentItem.height > 0)
        page.sectionInfoHash[section].func()
        var kept = []
        tryVerify(function() {
            kept = []
            for (var i = 0; i < list.count; ++i) {
                var row = list.itemAtIndex(i)
                if (row && row.sectionValue === section)
                    kept.push(row)
            }
            return kept.length === 1
        })
        verify(kept[0].showsSectionHeader)
        tryCompare(kept[0].contentItem, "height", 0)
        compare(events().slice(-1), [["DP_SECTION_HEADER", section === "1" ? "CLOSE_AVAILABLE" : "CLOSE_ACTIVE"]])
    }

    function test_history() {
        var page = makePage()
        compare(page.historyStack.backStack.map(day), [day(dayAt(0))])
        verify(!toolBar.backButtonEnabled)
        var days = [2, 4, 6]
        for (var i = 0; i < days.length; ++i) {
            page.calendar.selectedDate = dayAt(days[i])
            page.calendar.dayChosen(dayAt(days[i]))
        }
        verify(toolBar.backButtonEnabled)
        toolBar.backButtonClicked()
        compare(day(page.selectedDate), day(dayAt(4)))
        toolBar.backButtonClicked()
        compare(day(page.selectedDate), day(dayAt(2)))
        verify(toolBar.forwardButtonEnabled)
        toolBar.forwardButtonClicked()
        compare(day(page.selectedDate), day(dayAt(4)))
        // Choosing a day after going back drops the days ahead.
        page.calendar.dayChosen(dayAt(9))
        verify(!toolBar.forwardButtonEnabled)
        compare(page.historyStack.backStack.map(day), [dayAt(0), dayAt(2), dayAt(4), dayAt(9)].map(day))
    }

    function test_quickButtons() {
        var page = makePage()
        page.calendar.visibleMonth = (base.getMonth() + 5) % 12
        findChild(page, "todayButton").clicked()
        compare(day(page.selectedDate), day(dayAt(0)))
        compare(page.calendar.visibleMonth, base.getMonth())
        compare(page.historyStack.backStackCount, 1)
        findChild(page, "tomorrowButton").clicked()
        compare(day(page.selectedDate), day(dayAt(1)))
        compare(page.historyStack.backStackCount, 2)
        compare(events().filter(function(event) { return event[0] === "DP_CALENDAR" && event[1].indexOf("SELECT_TO") === 0 }),
                [["DP_CALENDAR", "SELECT_TODAY"], ["DP_CALENDAR", "SELECT_TOMORROW"]])
    }

    function test_midnight_data() {
        return [
            { tag: "yesterday moves to the new day", chosen: -1, now: [0, 0, 0, 5], shown: 0 },
            { tag: "a day further back stays", chosen: -3, now: [0, 0, 0, 5], shown: -3 },
            { tag: "the same day stays", chosen: 0, now: [0, 23, 59, 0], shown: 0 }
        ]
    }

    function test_midnight(data) {
        var page = makePage()
        TestClock.set(nowAt(-1, 23, 59))
        page.calendar.selectedDate = dayAt(data.chosen)
        TestClock.set(nowAt(data.now[0], data.now[1], data.now[2], data.now[3]))
        page.updateSelectedDate()
        compare(day(page.selectedDate), day(dayAt(data.shown)))
    }

    function test_selectTask_data() {
        return [
            { tag: "on its due day, edited", name: "Next week", onlySelect: false, day: 7 },
            { tag: "selected only", name: "Due today", onlySelect: true, day: 0 },
            { tag: "no due date: its start", name: "Started only", onlySelect: true, day: 3, start: 3 },
            { tag: "no dates: today", name: "Undated", onlySelect: true, day: 0 }
        ]
    }

    function test_selectTask(data) {
        var page = makePage()
        var id = ""
        if (data.name === "Started only" || data.name === "Undated") {
            var fields = { NAME: data.name, PARENT: PredefinedDataHelper.oneStepActionsId }
            if (data.start)
                fields.START = at(data.start, 9)
            id = addTask(fields)
        }
        var list = TaskHandler.getDayTasks(dayAt(data.day))
        list.update()
        var index = list.getIndexByObjectId(id)
        var task = id !== "" ? TaskHandler.getTaskById(id) : null
        if (!task) {
            var all = created.map(function(taskId) { return TaskHandler.getTaskById(taskId) })
            task = all.filter(function(candidate) { return candidate.NAME === data.name })[0]
        }
        list.requestDeletion()
        page.selectTask(task, data.onlySelect)
        compare(day(page.selectedDate), day(dayAt(data.day)))
        if (index >= 0 || id === "") {
            tryVerify(function() { return page.listCurrentItem !== null })
            compare(page.listCurrentItem.objectId, task.ID)
            compare(page.isEditActive, !data.onlySelect)
        }
        page.hideEditPanel()
    }

    // A task whose row a folded section left out: the sections open and
    // its row becomes current.
    function test_selectTaskInAFoldedSection() {
        var page = makePage()
        plan(page)
        var list = page.listView.listView
        var section = list.itemAtIndex(0).sectionValue
        var inSection = []
        for (var i = 0; i < list.count; ++i) {
            if (list.itemAtIndex(i).sectionValue === section)
                inSection.push(list.itemAtIndex(i).objectId)
        }
        verify(inSection.length > 1)
        var shown = page.itemCount
        page.sectionFolds.toggle(section)
        tryCompare(page, "itemCount", shown - inSection.length + 1)
        var hidden = inSection[inSection.length - 1]
        page.selectTask(TaskHandler.getTaskById(hidden), true)
        compare(page.sectionFolds.folded, [])
        tryCompare(page, "itemCount", shown)
        tryVerify(function() { return page.listCurrentItem !== null && page.listCurrentItem.objectId === hidden })
    }

    function test_paste() {
        var page = makePage()
        page.calendar.selectedDate = dayAt(5)
        Settings.defaultDueTime = "09:15"
        Clipboard.setObject({ NAME: "Copied", PERIOD: "", START: at(-20, 8), DUE: at(-19, 8),
                              PARENT: PredefinedDataHelper.oneStepActionsId })
        added.clear()
        contentItem.pasteClicked()
        compare(added.count, 1)
        var task = added.signalArguments[0][0]
        created.push(task.ID)
        var stored = TaskHandler.getTaskById(task.ID)
        verify(!(stored.START instanceof Date) || isNaN(stored.START.getTime()))
        var due = dayAt(5)
        compare(stored.DUE.toISOString(), new Date(Date.UTC(due.getFullYear(), due.getMonth(), due.getDate(), 9, 15))
                                              .toISOString())
        tryVerify(function() { return plan(page).indexOf("0:Copied") !== -1 })

        Clipboard.setObject({ NAME: "A context" })
        contentItem.pasteClicked()
        compare(popupHelper.messages, [["Paste error", "One can paste only tasks into this list."]])
        Clipboard.setObject({})
    }

    function test_calendarPanel() {
        var page = makePage()
        verify(page.navigationElement.visible)
        // As wide as its calendar, beside the list.
        verify(page.calendar.width > 0)
        compare(page.navigationElement.width, page.calendar.width)
        compare(page.listView.x, page.calendar.width + 1)
        toolBar.hideTreeButtonClicked()
        verify(!Settings.showCalendarOnDailyPlanPage)
        verify(!page.navigationElement.visible)
        toolBar.hideTreeButtonClicked()
        verify(page.navigationElement.visible)
        var bar = events().filter(function(event) { return event[0] === "DP_BAR_TREE" })
        compare(bar, [["DP_BAR_TREE", "CLOSE_C\u0410LENDAR"], ["DP_BAR_TREE", "OPEN_C\u0410LENDAR"]])
        verify(bar[0][1].charCodeAt(7) === 0x410)
        page.showEditPanel("task", TaskHandler.getTaskById(created[0]))
        verify(!page.navigationElement.visible)
        page.hideEditPanel()
    }

    function test_placeholder_data() {
        return [
            { tag: "today without tasks", today: true,
              texts: ["Here you will find your daily task lists", "Press + to add a task for Today"],
              image: "lp_today_base" },
            { tag: "another day", today: false, texts: ["No tasks for this day yet", "Press + to add a task to this date"],
              image: "lp_other_day" }
        ]
    }

    function test_placeholder(data) {
        // An empty day: for "today" the page's clock is moved onto it, and
        // the fixture's later tasks are left out of its "Also available".
        if (data.today) {
            TestClock.set(nowAt(-10, 10, 30))
            Settings.showFutureTasks = false
        }
        var page = makePage()
        if (!data.today)
            page.calendar.selectedDate = dayAt(-10)
        var loader = findChild(page.listView, "noTasksCustomContentLoader")
        tryCompare(loader, "active", true)
        compare([loader.item.mainText, loader.item.extraText], data.texts)
        compare(loader.item.baseImageName, data.image)
        compare(loader.item.articleId, "daily_plan")
    }

    // The method article slides over the list only: it fits the page and
    // leaves the calendar at its side.
    function test_placeholderArticleBesideTheCalendar() {
        TestClock.set(nowAt(-10, 10, 30))
        Settings.showFutureTasks = false
        var page = makePage()
        var loader = findChild(page.listView, "noTasksCustomContentLoader")
        tryCompare(loader, "active", true)
        loader.item.webViewComponent = fakeViewComponent
        mouseClick(findChild(loader.item, "learnMoreButton"))
        var panel = findChild(loader.item, "articlePanel")
        var close = findChild(loader.item, "articleCloseButton")
        tryVerify(function() { return panel.visible && panel.mapToItem(page, 0, 0).x === page.calendar.width + 1 },
                  5000, "the article lies at the calendar's right")
        var right = panel.mapToItem(page, panel.width, panel.height)
        verify(right.x <= page.width && right.y <= page.height, "the article ends at " + right)
        verify(close.mapToItem(page, close.width, 0).x <= page.width)
        verify(page.navigationElement.visible)
        compare(page.navigationElement.width, page.calendar.width)
        // Beside the article the calendar stays drawn, with its split handle.
        compare(page.navigationElement.opacity, 1)
        verify(page.isSplitterVisible)
    }

    function test_openingEvents() {
        var page = makePage()
        compare(events(), [["DP_START", "OPEN_SCREEN"]])
        page.calendar.selectedDate = dayAt(2)
        compare(events().slice(-1), [["DP_CALENDAR", "SELECT_DATE"]])
    }

    ContentArea {
        id: contentItem

    }

    FunctionHelper {
        id: functionHelper
    }

    Component {
        id: waitClock

        TaskRowController {
        }
    }

    Component {
        id: spyComponent

        SignalSpy {
        }
    }

    SignalSpy {
        id: added

        target: TaskHandler
        signalName: "taskAdded"
    }

    Component {
        id: fakeViewComponent

        FakeWebView {
        }
    }

    Component {
        id: pageComponent

        DailyPlanPage {
            width: 1000
            height: 700
        }
    }
}
