import QtQuick 2.15
import QtTest 1.15
import "qrc:/Components"

// The empty state of a list: its picture by appearance, the article it opens
// per language and appearance, and the article panel's way back and out.
ZrTestCase {
    id: testCase

    name: "ListPlaceholder"

    function init() {
        OpenedUrls.take()
    }

    function cleanup() {
        Settings.applicationLanguage = "en"
        GuiManager.setAppInDarkMode(false)
        checkWarnings()
    }

    function makePlaceholder(properties) {
        var item = createTemporaryObject(placeholderComponent, area, properties || {})
        item.webViewComponent = fakeViewComponent
        shown.target = item
        hidden.target = item
        shown.clear()
        hidden.clear()
        return item
    }

    function panel(item) {
        return findChild(item, "articlePanel")
    }

    function test_articleAddress_data() {
        return [
            { tag: "contexts, Russian, dark", language: "ru", dark: true, id: "contexts",
              address: "_ru/dark/basics/contexts.html" },
            { tag: "contexts, English, light", language: "en", dark: false, id: "contexts",
              address: "_en/light/basics/contexts.html" },
            { tag: "inbox, English, dark", language: "en", dark: true, id: "zelvobox",
              address: "_en/dark/basics/zelvobox.html" },
            { tag: "daily plan, Russian, light", language: "ru", dark: false, id: "daily_plan",
              address: "_ru/light/basics/daily_plan.html" }
        ]
    }

    function test_articleAddress(data) {
        Settings.applicationLanguage = data.language
        GuiManager.setAppInDarkMode(data.dark)
        var item = makePlaceholder({ articleId: data.id })
        compare(item.articleUrl, METHOD_RESOURCES_URL + data.address)
        compare(item.fakeUrl, METHOD_RESOURCES_URL + "_" + data.language + "/fake.html")
        mouseClick(findChild(item, "learnMoreButton"))
        compare(shown.count, 1)
        compare(String(item.webView.view.url), METHOD_RESOURCES_URL + data.address)
        compare(item.pagesCount, 1)
        tryCompare(panel(item), "x", 0)
        verify(panel(item).visible)
    }

    function test_picture_data() {
        return [
            { tag: "light: base picture with the coloured overlay", dark: false, imageName: "lp_context",
              base: "qrc:/icons/placeholders/lp_context_base.svg", overlay: true },
            { tag: "light without an overlay name", dark: false, imageName: "",
              base: "qrc:/icons/placeholders/lp_context_base.svg", overlay: false },
            { tag: "dark: the method picture alone", dark: true, imageName: "lp_context",
              base: "qrc:/icons/method/basics/contexts.svg", overlay: false }
        ]
    }

    function test_picture(data) {
        GuiManager.setAppInDarkMode(data.dark)
        var item = makePlaceholder({ imageName: data.imageName })
        // As the pages give it: the base picture follows the appearance.
        item.baseImageName = Qt.binding(function() { return appStyle.darkMode ? "contexts" : "lp_context_base" })
        var image = findChild(item, "placeholderImage")
        compare(String(image.source), data.base)
        compare(image.status, Image.Ready)
        var overlay = findChild(item, "placeholderOverlay")
        compare(overlay.visible, data.overlay)
        if (data.overlay)
            compare(overlay.source, "image://coloredicon/placeholders/lp_context.svg")
    }

    function test_texts() {
        var item = makePlaceholder({ mainText: "Our recommendations on using Contexts:",
                                     extraText: "Press + to add a task" })
        compare(findChild(item, "placeholderMainText").text, "Our recommendations on using Contexts:")
        compare(findChild(item, "placeholderExtraText").text, "Press + to add a task")
        item.mainContentVisible = false
        verify(!findChild(item, "learnMoreButton").visible)
        verify(findChild(item, "placeholderExtraText").visible)
    }

    // Back walks the links followed inside the article; the step back from the
    // first article closes the panel.
    function test_backAndForward() {
        var item = makePlaceholder({ articleId: "contexts" })
        var folder = METHOD_RESOURCES_URL + "_en/light/basics/"
        item.articleShown = true
        item.webView.view.followLink(folder + "project.html")
        item.webView.view.followLink(folder + "folders.html")
        compare(item.pagesCount, 3)

        item.webViewGoBack()
        compare(String(item.webView.view.url), folder + "project.html")
        item.webViewGoForward()
        compare(String(item.webView.view.url), folder + "folders.html")
        compare(item.pagesCount, 3)

        item.webViewGoBack()
        item.webViewGoBack()
        compare(String(item.webView.view.url), folder + "contexts.html")
        compare(hidden.count, 0)
        verify(item.articleShown)

        item.webViewGoBack()
        compare(hidden.count, 1)
        verify(!item.articleShown)
        tryCompare(panel(item), "visible", false)
        compare(item.pagesCount, 0)
        compare(String(item.webView.view.url), item.fakeUrl)
    }

    function test_webLinkLeavesTheArticleShown() {
        var item = makePlaceholder({ articleId: "contexts" })
        item.articleShown = true
        item.webView.view.followLink("https://example.org/more")
        compare(OpenedUrls.take(), ["https://example.org/more"])
        compare(String(item.webView.view.url), item.articleUrl)
        compare(item.pagesCount, 1)
        verify(item.articleShown)
    }

    function test_closeButton() {
        var item = makePlaceholder({ articleId: "contexts" })
        item.articleShown = true
        tryCompare(panel(item), "x", 0)
        mouseClick(findChild(item, "articleCloseButton"))
        compare(hidden.count, 1)
        tryCompare(panel(item), "visible", false)
        compare(item.pagesCount, 0)
        // Opened again, it shows the article afresh.
        item.articleShown = true
        compare(String(item.webView.view.url), item.articleUrl)
        compare(item.pagesCount, 1)
    }

    function test_panelSwallowsClicks() {
        var item = makePlaceholder({ articleId: "contexts" })
        item.articleShown = true
        tryCompare(panel(item), "x", 0)
        belowClicks.clear()
        mouseClick(area, 200, 200)
        compare(belowClicks.count, 0)
    }

    Item {
        id: area

        width: 600
        height: 500

        MouseArea {
            id: below

            anchors.fill: parent
            z: -1
        }
    }

    SignalSpy {
        id: belowClicks

        target: below
        signalName: "clicked"
    }

    SignalSpy {
        id: shown

        signalName: "webViewIsAboutToShow"
    }

    SignalSpy {
        id: hidden

        signalName: "webViewIsAboutToHide"
    }

    Component {
        id: placeholderComponent

        ListPlaceholder {
        }
    }

    Component {
        id: fakeViewComponent

        FakeWebView {
        }
    }
}
