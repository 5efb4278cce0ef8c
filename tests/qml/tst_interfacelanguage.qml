import QtQuick 2.15
import QtTest 1.15
import "qrc:/SettingsPages"

// The interface's language in the real main window, under several system
// languages (the CMake list runs it with LC_ALL and the runner's default
// locale set to each): English unless the system speaks Russian, the method
// articles of that language, and every date text written in the chosen
// language, switched while the window is open.
ZrTestCase {
    id: testCase

    name: "InterfaceLanguage"

    property var window: null
    readonly property var contentItem: window ? window.contentArea : null
    readonly property var popupHelper: window ? window.popups : null
    readonly property var objectUpdater: window ? window.updater : null
    property string languageAtStart
    property string taskId

    // Per system locale: the language it starts with, and how an English
    // interface writes the clock and the week there.
    readonly property var systems: ({
        "de_DE": { language: "en", clock: "17:45", firstDay: "Mon" },
        "C": { language: "en", clock: "5:45 PM", firstDay: "Sun" },
        "ru_RU": { language: "ru", clock: "5:45 PM", firstDay: "Sun" },
        "en_US": { language: "en", clock: "5:45 PM", firstDay: "Sun" }
    })
    readonly property var system: systems[Qt.locale().name]

    function initTestCase() {
        // Before anything here chose a language.
        languageAtStart = Settings.applicationLanguage
        verify(system, "a locale of the table: " + Qt.locale().name)
        verify(TaskHandler.createTask({ NAME: "Prune the roses", PARENT: PredefinedDataHelper.oneStepActionsId,
                                        START: new Date(Date.UTC(2026, 2, 10, 17, 45)),
                                        DUE: new Date(Date.UTC(2026, 2, 18, 17, 45)), PERIOD: "m;1" }))
        taskId = TaskHandler.lastCreatedTaskId()
    }

    function init() {
        SyncManager.active = false
        Settings.showWelcomeScreen = false
        TestClock.set(new Date(2026, 2, 18, 10, 30))
    }

    function cleanup() {
        window = null
        Settings.applicationLanguage = languageAtStart
        GuiManager.reloadTranslations()
        TestClock.reset()
        checkWarnings()
    }

    function openWindow() {
        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = createTemporaryObject(component, testCase)
        verify(window)
    }

    function choose(language) {
        Settings.applicationLanguage = language
        GuiManager.reloadTranslations()
    }

    function test_startsInTheSystemsLanguageOrEnglish() {
        compare(languageAtStart, system.language)
        var page = createTemporaryObject(languagePage, testCase)
        compare(findChild(page, "englishButton").checked, system.language === "en")
        compare(findChild(page, "russianButton").checked, system.language === "ru")
    }

    // The method tiles open the articles of the interface's language, of
    // which there are English and Russian ones.
    function test_methodArticlesOfTheLanguage() {
        openWindow()
        window.sidePanelItem.currentIndex = 4
        var basics = null
        tryVerify(function() {
            basics = findChild(window.pageArea.item, "basicsPage")
            return basics !== null
        })
        compare(basics.articlesUrl + "project.html",
                METHOD_RESOURCES_URL + "_" + system.language + "/light/basics/project.html")
    }

    function test_dateTexts_data() {
        return [
            { tag: "English", language: "en", month: "March 2026", title: "March 18, Wednesday",
              firstDay: system.firstDay, start: "March 10, 2026 " + system.clock,
              due: "Today, " + system.clock, nextStart: "Next start date: April 10, 2026 " + system.clock },
            { tag: "Russian", language: "ru", month: "Март 2026", title: "18 марта, среда", firstDay: "пн",
              start: "10 марта 2026 17:45", due: "Сегодня, 17:45",
              nextStart: "Следующее начало: 10 апреля 2026 17:45" }
        ]
    }

    // Chosen while the window is open, as the language page does.
    function test_dateTexts(data) {
        openWindow()
        window.sidePanelItem.currentIndex = 1
        var page = window.pageArea.item
        tryVerify(function() { return page && page.calendar })
        choose(data.language)

        page.calendar.visibleMonth = 2
        page.calendar.visibleYear = 2026
        tryCompare(findChild(page.calendar, "monthTitle"), "text", data.month)
        // The header's names come in the order they are shown.
        var grid = findChild(page.calendar, "calendarGrid")
        tryVerify(function() { return grid.weekdayNames.length === 7 })
        compare(grid.weekdayNames[0], data.firstDay)
        compare(findChild(page.listView, "listHeaderTitle").text, data.title)

        var row = null
        tryVerify(function() {
            row = findChild(page.listView, "startValue")
            return row !== null
        })
        compare(row.text, data.start)
        compare(findChild(page.listView, "dueValue").text, data.due)

        page.showEditPanel("task", TaskHandler.getTaskById(taskId))
        tryCompare(findChild(page.editItem, "nextStartLabel"), "text", data.nextStart)
    }

    Component {
        id: languagePage

        AppLanguagePage {}
    }
}
