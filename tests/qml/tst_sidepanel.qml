import QtQuick 2.15
import QtTest 1.15
import "qrc:/Components"

// The side panel's counts on a small store fixture: what they show, when they
// are read again (not during a synchronisation, once after it, after
// midnight), the launcher number, badges and the error mark.
ZrTestCase {
    id: testCase

    name: "SidePanel"

    // The day the test clock starts on, at midnight.
    readonly property date today: {
        var start = Helper.now()
        return new Date(start.getFullYear(), start.getMonth(), start.getDate())
    }
    property var launcherCounts: []

    function at(days, hours, minutes, seconds) {
        return new Date(today.getFullYear(), today.getMonth(), today.getDate() + days, hours, minutes, seconds || 0)
    }

    // Inbox: two tasks overdue since two days before the clock's day and one
    // without a date. One Step Actions: that day at 9:00 and 15:00, the next
    // day three times. Today's plan counts every overdue task, the inbox's too.
    function initTestCase() {
        var inbox = PredefinedDataHelper.zelvoBoxId
        var actions = PredefinedDataHelper.oneStepActionsId
        compare(TaskHandler.getProjectTaskCount(inbox), 0)
        addTask({ NAME: "Call the plumber", PARENT: inbox, DUE: at(-2, 10, 0) })
        addTask({ NAME: "Pay the rent", PARENT: inbox, DUE: at(-2, 11, 0) })
        addTask({ NAME: "Read the manual", PARENT: inbox })
        addTask({ NAME: "Stand-up", PARENT: actions, DUE: at(0, 9, 0) })
        addTask({ NAME: "Review", PARENT: actions, DUE: at(0, 15, 0) })
        addTask({ NAME: "Dentist", PARENT: actions, DUE: at(1, 10, 0) })
        addTask({ NAME: "Shopping", PARENT: actions, DUE: at(1, 17, 0) })
        addTask({ NAME: "Call mother", PARENT: actions, DUE: at(1, 19, 0) })
        created = []
    }

    function cleanup() {
        TestClock.reset()
        // The tasks a test added beside the fixture go after it.
        for (var i = 0; i < created.length; ++i)
            verify(TaskHandler.removeTask(TaskHandler.getTaskById(created[i])))
        created = []
        checkWarnings()
    }

    function init() {
        TestClock.set(at(0, 12, 0))
        launcherCounts = []
        Settings.showAppIconBadge = true
        Settings.showMethodNewBadge = false
        Settings.showAppearanceNewBadge = false
        SyncManager.active = false
    }

    function sections() {
        return [
            { itemName: "Zelvo Box", inactiveIcon: "image://coloredicon/sidebar/zelvo_box_blue.svg" },
            { itemName: "Daily Plan", inactiveIcon: "image://coloredicon/sidebar/daily_plan_blue.svg",
              showTextLabel: true },
            { itemName: "Projects", inactiveIcon: "image://coloredicon/sidebar/project_blue.svg" },
            { itemName: "Contexts", inactiveIcon: "image://coloredicon/sidebar/context_blue.svg" },
            { itemName: "Method", inactiveIcon: "image://coloredicon/sidebar/method.svg", hideLabel: true,
              bottom: true, badgeKeyName: "showMethodNewBadge" },
            { itemName: "Settings", inactiveIcon: "image://coloredicon/sidebar/settings_blue.svg", hideLabel: true,
              hasErrorIcon: true, badgeKeyName: "showAppearanceNewBadge" }
        ]
    }

    function createPanel() {
        return createTemporaryObject(panelComponent, testCase, { model: sections() })
    }

    // What a section's corner reads, as the user sees it.
    // A section with nothing to count has no corner at all.
    function counter(section) {
        var parts = []
        if (!section.overdueLabel)
            return ""
        if (section.overdueLabel.visible)
            parts.push(section.overdueLabel.text)
        if (section.separatorLabel.visible)
            parts.push("|")
        if (section.taskLabel.visible)
            parts.push(section.taskLabel.text)
        return parts.join(" ")
    }

    // The fixture's inbox, and its daily plan at several moments.
    function test_counterShowsWhatIsNotZero_data() {
        return [
            { tag: "both", section: 0, now: at(0, 12, 0), shown: "2 | 3" },
            { tag: "overdue only", section: 1, now: at(0, 23, 59, 30), shown: "4" },
            { tag: "active only", section: 1, now: at(-2, 9, 0), shown: "2" },
            { tag: "both, the next day", section: 1, now: at(1, 0, 0, 1), shown: "4 | 3" },
            { tag: "neither", section: 1, now: at(-3, 12, 0), shown: "" }
        ]
    }

    function test_counterShowsWhatIsNotZero(data) {
        TestClock.set(data.now)
        var panel = createPanel()
        var section = panel.sectionItems.itemAt(data.section)
        compare(counter(section), data.shown)
        if (data.shown !== "")
            compare(String(section.overdueLabel.color), String(appStyle.colors.red))
    }

    function test_countsOfTheFixture() {
        var panel = createPanel()
        compare(counter(panel.sectionItems.itemAt(0)), "2 | 3")
        // At noon the stand-up and the inbox's two are overdue, the review still ahead.
        compare(counter(panel.sectionItems.itemAt(1)), "3 | 1")
        compare(panel.sectionItems.itemAt(1).dayLabel.text, String(today.getDate()))
        verify(panel.sectionItems.itemAt(1).dayLabel.visible)
        for (var i = 2; i < 6; ++i)
            compare(counter(panel.sectionItems.itemAt(i)), "", "section " + i)
        compare(launcherCounts, [4])
    }

    function test_noRefreshDuringSync() {
        var panel = createPanel()
        SyncManager.active = true
        addTask({ NAME: "Water the plants", PARENT: PredefinedDataHelper.zelvoBoxId })
        addTask({ NAME: "Fix the bike", PARENT: PredefinedDataHelper.zelvoBoxId })
        compare(counter(panel.sectionItems.itemAt(0)), "2 | 3")
        compare(launcherCounts, [4])

        SyncManager.active = false
        compare(counter(panel.sectionItems.itemAt(0)), "2 | 5")
        compare(launcherCounts, [4, 4])

        // Outside a synchronisation every change is counted at once.
        var task = TaskHandler.getTaskById(TaskHandler.lastCreatedTaskId())
        task.STATE = COMPLETED_OBJECT_STATE
        verify(TaskHandler.updateTask(task))
        compare(counter(panel.sectionItems.itemAt(0)), "2 | 4")
    }

    // A corner that counted nothing shows the counts once there are some,
    // and nothing again when they are gone.
    function test_counterComesAndGoes() {
        TestClock.set(at(-3, 12, 0))
        var panel = createPanel()
        var plan = panel.sectionItems.itemAt(1)
        compare(counter(plan), "")

        TestClock.set(at(-2, 12, 0))
        panel.updateUI()
        compare(counter(plan), "2")
        compare(String(plan.overdueLabel.color), String(appStyle.colors.red))

        TestClock.set(at(-3, 12, 0))
        panel.updateUI()
        compare(counter(plan), "")
    }

    function test_newNumbersAfterMidnight() {
        TestClock.set(at(0, 23, 59, 30))
        var panel = createPanel()
        compare(counter(panel.sectionItems.itemAt(1)), "4")
        verify(panel.sectionItems.itemAt(1).overdueLabel.visible)
        compare(panel.dayTimer.interval, 30000)
        verify(panel.dayTimer.active)

        // The clock reaches the next day, and the timer is not kept waiting for it.
        TestClock.set(at(1, 0, 0, 1))
        panel.dayTimer.interval = 10
        tryCompare(panel.sectionItems.itemAt(1).dayLabel, "text", String(at(1, 0, 0).getDate()))
        compare(counter(panel.sectionItems.itemAt(1)), "4 | 3")
        verify(panel.sectionItems.itemAt(1).taskLabel.visible)
        compare(launcherCounts, [4, 7])
        compare(panel.dayTimer.interval, 24 * 3600 * 1000 - 1000)
    }

    function test_launcherNumberOnlyWhileTheSettingIsOn() {
        Settings.showAppIconBadge = false
        var panel = createPanel()
        addTask({ NAME: "Call back", PARENT: PredefinedDataHelper.zelvoBoxId })
        panel.updateUI()
        compare(launcherCounts, [])
    }

    function test_badgesAndErrorMark() {
        var panel = createPanel()
        verify(!panel.sectionItems.itemAt(4).badgeVisible)
        Settings.showMethodNewBadge = true
        verify(!panel.sectionItems.itemAt(4).badgeVisible)
        panel.updateBadges()
        verify(panel.sectionItems.itemAt(4).badgeVisible)
        verify(!panel.sectionItems.itemAt(5).badgeVisible)

        verify(!panel.sectionItems.itemAt(5).errorVisible)
        panel.calendarAccessRevoked = true
        verify(panel.sectionItems.itemAt(5).errorVisible)
        verify(!panel.sectionItems.itemAt(4).errorVisible)
    }

    function test_bottomSectionsSitAtTheBottom() {
        var panel = createPanel()
        var step = appStyle.components.sidePanel.delegateHeight
        compare(panel.sectionItems.itemAt(3).y, 3 * step)
        compare(panel.sectionItems.itemAt(5).y + panel.sectionItems.itemAt(5).height, panel.height)
        compare(panel.sectionItems.itemAt(4).y + panel.sectionItems.itemAt(4).height, panel.height - step)
        verify(!panel.sectionItems.itemAt(4).nameLabel.visible)
        verify(panel.sectionItems.itemAt(2).nameLabel.visible)
        compare(panel.sectionItems.itemAt(2).nameLabel.text, "PROJECTS")
    }

    function test_click() {
        var panel = createPanel()
        clicks.target = panel
        clicks.clear()
        mouseClick(panel.sectionItems.itemAt(2))
        compare(clicks.count, 1)
        compare(clicks.signalArguments[0][0], 2)
        // The owner shows the section asked for.
        compare(panel.currentIndex, 1)
    }

    SignalSpy {
        id: clicks

        signalName: "itemClicked"
    }

    Component {
        id: panelComponent

        SidePanel {
            height: testCase.height
            currentIndex: 1
            onLauncherCountRead: testCase.launcherCounts.push(count)
        }
    }
}
