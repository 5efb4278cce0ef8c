import QtQuick 2.15
import QtTest 1.15
import "qrc:/Pages"
import "qrc:/MethodPages"

// The method section: its tabs per language, the article each entry opens per
// language and appearance, the tab list the tool bar folds away, and the
// badge gone after the first visit.
PageTestCase {
    id: testCase

    name: "MethodPage"

    function init() {
        AnalyticsManager.reset()
        sidePanel.badgeUpdates = 0
    }

    function cleanup() {
        Settings.applicationLanguage = "en"
        GuiManager.reloadTranslations()
        GuiManager.setAppInDarkMode(false)
        checkWarnings()
    }

    function makePage() {
        return createTemporaryObject(methodPageComponent, testCase)
    }

    function tabTitles(page) {
        return page.tabs.map(function(tab) { return tab.title })
    }

    function test_tabsFollowTheLanguage() {
        Settings.applicationLanguage = "en"
        var page = makePage()
        compare(tabTitles(page), ["Basics"])
        compare(String(page.pageLoader.source), "qrc:/MethodPages/BasicsPage.qml")

        Settings.applicationLanguage = "ru"
        compare(page.tabs.length, 3)
        compare(page.tabs.map(function(tab) { return tab.document }),
                ["BasicsPage.qml", "ArticlesPage.qml", "BooksPage.qml"])
        mouseClick(findChild(page, "methodTab2"))
        compare(page.currentIndex, 2)
        compare(String(page.pageLoader.source), "qrc:/MethodPages/BooksPage.qml")

        // Back to a language without that tab: the first tab is shown.
        Settings.applicationLanguage = "en"
        compare(page.currentIndex, 0)
        compare(String(page.pageLoader.source), "qrc:/MethodPages/BasicsPage.qml")
    }

    function test_selectedTabIconTakesTheAccentInDarkMode_data() {
        return [
            { tag: "light, selected", dark: false, index: 1, icon: "articles.svg", accent: false },
            { tag: "dark, selected", dark: true, index: 1, icon: "articles.svg", accent: true },
            { tag: "dark, not selected", dark: true, index: 0, icon: "books.svg", accent: false }
        ]
    }

    function test_selectedTabIconTakesTheAccentInDarkMode(data) {
        Settings.applicationLanguage = "ru"
        GuiManager.setAppInDarkMode(data.dark)
        var page = makePage()
        page.currentIndex = data.index
        var icon = findChild(findChild(page, "methodTab" + (1 + (data.index === 0 ? 1 : 0))), "tabIcon")
        compare(icon.iconSource,
                "image://coloredicon/method/" + data.icon + (data.accent ? "&" + Settings.applicationColor : ""))
    }

    function test_resetSelectionShowsTheFirstTabAfresh() {
        Settings.applicationLanguage = "ru"
        var page = makePage()
        page.currentIndex = 1
        var articles = page.pageLoader.item
        page.resetSelection()
        compare(page.currentIndex, 0)
        verify(page.pageLoader.item !== articles)
        compare(String(page.pageLoader.source), "qrc:/MethodPages/BasicsPage.qml")
    }

    function test_entryOpensItsArticle_data() {
        return [
            { tag: "Cloud Sync, English, dark", language: "en", dark: true, component: basicsComponent,
              entry: "basicsTile_sync", address: "_en/dark/basics/sync.html" },
            { tag: "Cloud Sync, English, light", language: "en", dark: false, component: basicsComponent,
              entry: "basicsTile_sync", address: "_en/light/basics/sync.html" },
            { tag: "hotkeys, Russian, light", language: "ru", dark: false, component: basicsComponent,
              entry: "basicsTile_hotkeys", address: "_ru/light/basics/hotkeys.html" },
            { tag: "an article, Russian, dark", language: "ru", dark: true, component: articlesComponent,
              entry: "articleRow_two_minutes", address: "_ru/dark/articles/two_minutes.html" },
            { tag: "a book, Russian, light", language: "ru", dark: false, component: booksComponent,
              entry: "book_small_steps", address: "_ru/light/books/small_steps.html" }
        ]
    }

    function test_entryOpensItsArticle(data) {
        Settings.applicationLanguage = data.language
        GuiManager.setAppInDarkMode(data.dark)
        var page = createTemporaryObject(data.component, testCase)
        page.webViewComponent = fakeViewComponent
        var entry = findChild(page, data.entry)
        verify(entry, data.entry)
        waitForRendering(page)
        mouseClick(entry)
        compare(String(page.webView.view.url), METHOD_RESOURCES_URL + data.address)
        compare(page.webView.pagesCount, 1)
        tryCompare(findChild(page, "articleView"), "x", 0)
    }

    // Every text item under the item, at any depth.
    function texts(item, found) {
        found = found || []
        if (item.wrapMode !== undefined && item.text !== undefined && item.elide !== undefined)
            found.push(item)
        for (var i = 0; i < item.children.length; ++i)
            texts(item.children[i], found)
        return found
    }

    // The entries' titles break between words only (a long Russian word is
    // set smaller, never split) and none runs out of its entry.
    function test_entryTextsWrapAtWords_data() {
        var rows = []
        var pages = [["basics", basicsComponent], ["articles", articlesComponent], ["books", booksComponent]]
        for (var i = 0; i < pages.length; ++i) {
            rows.push({ tag: pages[i][0] + ", English", language: "en", component: pages[i][1] })
            rows.push({ tag: pages[i][0] + ", Russian", language: "ru", component: pages[i][1] })
        }
        return rows
    }

    function test_entryTextsWrapAtWords(data) {
        Settings.applicationLanguage = data.language
        GuiManager.reloadTranslations()
        var page = createTemporaryObject(data.component, testCase)
        waitForRendering(page)
        var wrapped = texts(page).filter(function(text) { return text.visible && text.text !== "" && text.width > 0 })
        verify(wrapped.length > 0)
        for (var i = 0; i < wrapped.length; ++i) {
            var text = wrapped[i]
            verify(text.wrapMode === Text.NoWrap || text.wrapMode === Text.WordWrap,
                   "\"" + text.text + "\" may break inside a word")
            if (text.elide === Text.ElideNone)
                verify(text.contentWidth <= text.width + 0.5,
                       "\"" + text.text + "\" is " + text.contentWidth + " wide in " + text.width + " at " + text.font.pixelSize + " " + text.widestWord)
        }
    }

    function test_entriesInOrder() {
        var basics = createTemporaryObject(basicsComponent, testCase)
        compare(basics.entries.map(function(entry) { return entry.pageId }),
                ["project", "projects_howto", "folders", "daily_plan", "contexts", "zelvobox", "sync",
                 "recurrent_tasks", "hotkeys", "mobile"])
        compare(basics.entries[6].title, "Cloud Sync")
    }

    function test_toolBarFoldsTheTabList() {
        var page = makePage()
        compare(page.tabList.width, 270)
        toolBar.hideTreeButtonClicked()
        tryCompare(page.tabList, "width", 0)
        toolBar.hideTreeButtonClicked()
        tryCompare(page.tabList, "width", 270)
        // A hidden page leaves the tool bar alone.
        page.visible = false
        toolBar.hideTreeButtonClicked()
        compare(page.tabList.width, 270)
    }

    function test_openedAndLeft() {
        Settings.showMethodNewBadge = true
        var page = makePage()
        compare(AnalyticsManager.callsOf("sendEvent").length, 1)
        compare(AnalyticsManager.callsOf("sendEvent")[0].args, ["METHOD_PAGE", "OPEN_SCREEN"])
        verify(Settings.showMethodNewBadge)
        page.destroy()
        tryVerify(function() { return !Settings.showMethodNewBadge })
        compare(sidePanel.badgeUpdates, 1)
    }

    Component {
        id: methodPageComponent

        MethodPage {
            width: 800
            height: 600
        }
    }

    Component {
        id: basicsComponent

        BasicsPage {
            width: 530
            height: 600
        }
    }

    Component {
        id: articlesComponent

        ArticlesPage {
            width: 530
            height: 600
        }
    }

    Component {
        id: booksComponent

        BooksPage {
            width: 530
            height: 600
        }
    }

    Component {
        id: fakeViewComponent

        FakeWebView {
        }
    }
}
