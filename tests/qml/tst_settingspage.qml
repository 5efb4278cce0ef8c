import QtQuick 2.15
import QtTest 1.15
import "qrc:/Components"
import com.brenik.managers 1.0

// The settings frame and its general and language pages: the switches write
// their settings and report each real change, the default times are stored
// only when the page goes and only when changed, the interface scale, the
// appearance keeps the user's accent, the language choice.
PageTestCase {
    id: testCase

    name: "SettingsPage"

    // The tool bar's back and forward, which the tabs steer, left on by the
    // section shown before.
    toolBar.backButtonEnabled: true
    toolBar.forwardButtonEnabled: true
    property var saved: ({})
    readonly property var savedKeys: ["showCompletedTasks", "showCompletedProjects", "showFutureTasks",
                                      "showAppIconBadge", "uiScaleFactor", "defaultStartTime", "defaultDueTime",
                                      "applicationColor", "applicationLanguage", "showAppearanceNewBadge"]

    function initTestCase() {
        for (var i = 0; i < savedKeys.length; ++i)
            saved[savedKeys[i]] = Settings[savedKeys[i]]
    }

    function init() {
        AnalyticsManager.reset()
        CalendarManager.accessRevoked = false
        sidePanel.badgeUpdates = 0
        GuiManager.setAppInDarkMode(false)
    }

    function cleanup() {
        GuiManager.setAppInDarkMode(false)
        for (var i = 0; i < savedKeys.length; ++i)
            Settings[savedKeys[i]] = saved[savedKeys[i]]
        GuiManager.reloadTranslations()
        CalendarManager.accessRevoked = false
        checkWarnings()
    }

    function events() {
        return AnalyticsManager.callsOf("sendEvent").map(function(call) { return call.args.join("/") })
    }

    function createDocument(url, properties) {
        var component = Qt.createComponent(url)
        compare(component.status, Component.Ready, component.errorString())
        var object = createTemporaryObject(component, testCase, properties || {})
        verify(object, url)
        return object
    }

    function createSettingsPage() {
        var page = createDocument("qrc:/Pages/SettingsPage.qml", { width: 900, height: 600 })
        tryCompare(page.pageLoader, "status", Loader.Ready)
        return page
    }

    // Destroys the page and waits until it is gone, its last handlers run.
    function destroyPage(page) {
        var holder = page.parent
        var count = holder.children.length
        page.destroy()
        tryCompare(holder.children, "length", count - 1)
    }

    function createGeneralPage() {
        return createDocument("qrc:/SettingsPages/GeneralPage.qml", { width: 700, height: 600 })
    }

    function tabRow(page, index) {
        page.tabList.currentIndex = index
        return page.tabList.currentItem
    }

    function test_frameOpensTabs() {
        toolBar.backButtonEnabled = true
        toolBar.forwardButtonEnabled = true
        var page = createSettingsPage()
        compare(events(), ["SETTINGS_START/OPEN_SCREEN"])
        compare(page.currentIndex, 0)
        verify(String(page.pageLoader.item).indexOf("GeneralPage") === 0, String(page.pageLoader.item))
        verify(!toolBar.backButtonEnabled, "a tab without a history of its own turns back off")
        verify(!toolBar.forwardButtonEnabled)
        mouseClick(tabRow(page, 4))
        compare(page.currentIndex, 4)
        tryCompare(page.pageLoader, "status", Loader.Ready)
        verify(String(page.pageLoader.item).indexOf("AppLanguagePage") === 0, String(page.pageLoader.item))
        page.openSyncTab()
        compare(page.currentIndex, 1)
        tryCompare(page.pageLoader, "status", Loader.Ready)
        verify(String(page.pageLoader.item).indexOf("SyncPage") === 0, String(page.pageLoader.item))
    }

    function test_markers() {
        Settings.showAppearanceNewBadge = true
        var page = createSettingsPage()
        var badge = findChild(tabRow(page, 0), "newBadge")
        verify(badge.visible)
        var error = findChild(tabRow(page, 2), "errorIcon")
        verify(!error.visible)
        CalendarManager.accessRevoked = true
        verify(error.visible)
        verify(!findChild(tabRow(page, 0), "errorIcon").visible, "only the calendar tab")
        destroyPage(page)
        verify(!Settings.showAppearanceNewBadge)
        compare(sidePanel.badgeUpdates, 1)
    }

    function test_switches_data() {
        return [
            { tag: "completed tasks", setting: "showCompletedTasks", choice: GeneralChoices.ShowCompletedTasks,
              text: "Show completed tasks", category: "SET_SHOW_COMPLETED_TASKS" },
            { tag: "completed projects", setting: "showCompletedProjects",
              choice: GeneralChoices.ShowCompletedProjects, text: "Show completed projects",
              category: "SET_SHOW_COMPLETED_PROJECTS" },
            { tag: "launcher badge", setting: "showAppIconBadge", choice: GeneralChoices.ShowAppIconBadge,
              text: "Show Badge on App Icon", category: "SET_SHOW_BAGDE_ON_APP_ICON" },
            { tag: "also available", setting: "showFutureTasks", choice: GeneralChoices.ShowFutureTasks,
              text: "Show the \"Also available\" section in Daily Plan", category: "SET_SHOW_FUTURE_TASKS" }
        ]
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

    // A click on and a click off: two events, and the setting as it was.
    function test_switches(data) {
        var initial = Settings[data.setting]
        var page = createGeneralPage()
        var box = findCheckBox(page.contentItem, data.text)
        verify(box, data.text)
        compare(box.checked, initial)
        mouseClick(box, 5, box.height / 2)
        compare(Settings[data.setting], !initial)
        compare(events(), [data.category + "/" + (initial ? "NOT_SHOW" : "SHOW")])
        mouseClick(box, 5, box.height / 2)
        compare(Settings[data.setting], initial)
        compare(events(), [data.category + "/" + (initial ? "NOT_SHOW" : "SHOW"),
                           data.category + "/" + (initial ? "SHOW" : "NOT_SHOW")])
        // The same state written again is no change.
        page.choices.applySwitch(data.choice, data.category, initial)
        compare(events().length, 2)
    }

    function test_scaleFactor_data() {
        return [
            { tag: "unset", stored: "", index: 0 },
            { tag: "1.5", stored: "1.5", index: 3 },
            { tag: "3", stored: "3", index: 9 },
            { tag: "unknown", stored: "7", index: 0 }
        ]
    }

    function test_scaleFactor(data) {
        Settings.uiScaleFactor = data.stored
        var page = createGeneralPage()
        compare(page.scaleComboBox.currentIndex, data.index)
        page.scaleComboBox.activated(4)
        compare(Settings.uiScaleFactor, "1.75")
        page.scaleComboBox.activated(0)
        compare(Settings.uiScaleFactor, "")
    }

    function test_defaultTimes_data() {
        return [
            { tag: "unchanged first-run texts", start: "8:00", due: "23:00", edit: null,
              stored: ["8:00", "23:00"], events: [] },
            { tag: "start changed", start: "8:00", due: "23:00", edit: { start: [8, 5] },
              stored: ["8:5", "23:00"], events: ["SET_DATE_SETUP/CHANGE_START_DATE"] },
            { tag: "due changed", start: "9:30", due: "18:00", edit: { due: [0, 0] },
              stored: ["9:30", "0:0"], events: ["SET_DATE_SETUP/CHANGE_DUE_DATE"] },
            { tag: "both changed", start: "9:30", due: "18:00", edit: { start: [10, 0], due: [17, 45] },
              stored: ["10:0", "17:45"],
              events: ["SET_DATE_SETUP/CHANGE_START_DATE", "SET_DATE_SETUP/CHANGE_DUE_DATE"] },
            { tag: "changed and back", start: "9:30", due: "18:00", edit: { start: [9, 30] },
              stored: ["9:30", "18:00"], events: [] }
        ]
    }

    function test_defaultTimes(data) {
        Settings.defaultStartTime = data.start
        Settings.defaultDueTime = data.due
        var page = createGeneralPage()
        verify(page.startTimeEdit && page.dueTimeEdit)
        var start = data.start.split(":")
        compare([page.startTimeEdit.hours, page.startTimeEdit.mins], [parseInt(start[0], 10), parseInt(start[1], 10)])
        if (data.edit && data.edit.start)
            page.startTimeEdit.init(data.edit.start[0], data.edit.start[1])
        if (data.edit && data.edit.due)
            page.dueTimeEdit.init(data.edit.due[0], data.edit.due[1])
        compare([Settings.defaultStartTime, Settings.defaultDueTime], [data.start, data.due],
                "nothing stored while the page is shown")
        destroyPage(page)
        compare([Settings.defaultStartTime, Settings.defaultDueTime], data.stored)
        compare(events(), data.events)
    }

    // Leaving the tab stores the times as leaving the section does.
    // The default times one above the other line up, a one-digit hour too.
    function test_defaultTimesLineUp_data() {
        return [
            { tag: "English", language: "en" },
            { tag: "Russian", language: "ru" }
        ]
    }

    function test_defaultTimesLineUp(data) {
        Settings.applicationLanguage = data.language
        GuiManager.reloadTranslations()
        var page = createGeneralPage()
        page.startTimeEdit.init(8, 0)
        page.dueTimeEdit.init(23, 0)
        var names = ["hoursField", "minsField"]
        for (var i = 0; i < names.length; ++i) {
            var start = findChild(findChild(page.startTimeEdit, names[i]), "fieldText")
            var due = findChild(findChild(page.dueTimeEdit, names[i]), "fieldText")
            var startRight = start.mapToItem(page, start.width, 0).x
            var dueRight = due.mapToItem(page, due.width, 0).x
            verify(Math.abs(startRight - dueRight) < 0.5, names[i] + ": " + startRight + " and " + dueRight)
        }
    }

    function test_defaultTimeStoredOnTabChange() {
        Settings.defaultStartTime = "8:00"
        var page = createSettingsPage()
        page.pageLoader.item.startTimeEdit.init(7, 15)
        page.currentIndex = 3
        tryCompare(Settings, "defaultStartTime", "7:15")
    }

    function test_themeKeepsAccent() {
        Settings.applicationColor = "#3F51B5"
        var page = createGeneralPage()
        var circles = page.colorRepeater
        compare(circles.count, 10)
        verify(circles.itemAt(0).chosen, "the accent in use carries the mark")
        mouseClick(circles.itemAt(4))
        compare(String(Settings.applicationColor).toUpperCase(), "#D81B60")
        verify(circles.itemAt(4).chosen)
        verify(!circles.itemAt(0).chosen)

        var dark = findChild(page.contentItem, "darkThemeIcon")
        var light = findChild(page.contentItem, "lightThemeIcon")
        mouseClick(light)
        verify(!GuiManager.isAppInDarkMode, "the light icon in the light appearance does nothing")
        mouseClick(dark)
        verify(GuiManager.isAppInDarkMode)
        verify(!circles.parent.visible, "no colour choice in the dark appearance")
        compare(String(dark.source), "qrc:/icons/settings/dark_theme_selected.svg")
        mouseClick(light)
        verify(!GuiManager.isAppInDarkMode)
        compare(String(Settings.applicationColor).toUpperCase(), "#D81B60", "the user's accent is back")
        verify(circles.parent.visible)
        compare(events(), [], "the appearance sends no event")
    }

    // The retranslation keeps the language tab chosen, and the next tab click
    // goes where it was aimed.
    function test_language() {
        Settings.applicationLanguage = "en"
        GuiManager.reloadTranslations()
        var page = createSettingsPage()
        page.currentIndex = 4
        tryCompare(page.pageLoader, "status", Loader.Ready)
        var languagePage = page.pageLoader.item
        verify(languagePage.englishButton.checked)
        mouseClick(languagePage.russianButton, 5, languagePage.russianButton.height / 2)
        compare(Settings.applicationLanguage, "ru")
        compare(page.currentIndex, 4)
        verify(!page.pageLoader.willChangeAppLanguage)

        var russian = createSettingsPage()
        compare(russian.tabs.map(function(tab) { return tab.title }),
                ["Общие", "Синхронизация", "Настройка календаря", "Код доступа", "Язык приложения"])
        russian.currentIndex = 4
        tryCompare(russian.pageLoader, "status", Loader.Ready)
        verify(russian.pageLoader.item.russianButton.checked)
        mouseClick(russian.pageLoader.item.englishButton, 5, 10)
        compare(Settings.applicationLanguage, "en")
        var english = createSettingsPage()
        compare(english.tabs[0].title, "General")

        page.currentIndex = 0
        compare(page.currentIndex, 0)
    }
}
