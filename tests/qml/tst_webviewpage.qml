import QtQuick 2.15
import QtTest 1.15
import "qrc:/Pages"

// The web-view page: an article slides in, the tool bar walks its history,
// and back from the first article slides it out.
ZrTestCase {
    id: testCase

    name: "WebViewPage"

    readonly property string folder: METHOD_RESOURCES_URL + "_en/light/basics/"
    property QtObject toolBar: QtObject {
        property bool backButtonEnabled: false
        property bool forwardButtonEnabled: false
        signal backButtonClicked()
        signal forwardButtonClicked()
    }

    function init() {
        OpenedUrls.take()
    }

    function makePage() {
        var page = createTemporaryObject(pageComponent, testCase)
        page.webViewComponent = fakeViewComponent
        hidden.target = page
        hidden.clear()
        return page
    }

    function articleView(page) {
        return findChild(page, "articleView")
    }

    function test_articleSlidesIn() {
        var page = makePage()
        verify(!articleView(page).visible)
        page.webView.url = folder + "sync.html"
        compare(page.webView.pagesCount, 1)
        verify(articleView(page).visible)
        tryCompare(articleView(page), "x", 0)
        // The first article can go back: to the blank page, which closes it.
        verify(toolBar.backButtonEnabled)
        verify(!toolBar.forwardButtonEnabled)
    }

    function test_backPastTheFirstArticleCloses() {
        var page = makePage()
        page.webView.url = folder + "project.html"
        page.webView.view.followLink(folder + "folders.html")
        page.webView.view.followLink(folder + "contexts.html")
        compare(page.webView.pagesCount, 3)
        toolBar.backButtonClicked()
        toolBar.backButtonClicked()
        compare(String(page.webView.view.url), folder + "project.html")
        compare(hidden.count, 0)
        verify(toolBar.forwardButtonEnabled)
        toolBar.backButtonClicked()
        compare(hidden.count, 1)
        compare(page.webView.pagesCount, 0)
        tryCompare(articleView(page), "visible", false)
        compare(String(page.webView.view.url), page.webView.restingUrl)
        verify(!toolBar.backButtonEnabled)
        // Forward brings the article back.
        verify(toolBar.forwardButtonEnabled)
        toolBar.forwardButtonClicked()
        compare(page.webView.pagesCount, 1)
        compare(String(page.webView.view.url), folder + "project.html")
        verify(articleView(page).visible)
    }

    function test_webLinkKeepsTheArticle() {
        var page = makePage()
        page.webView.url = folder + "project.html"
        page.webView.view.followLink("http://example.org/book")
        compare(OpenedUrls.take(), ["http://example.org/book"])
        compare(String(page.webView.view.url), folder + "project.html")
        compare(page.webView.pagesCount, 1)
        verify(articleView(page).visible)
    }

    function test_sameArticleOpensAgain() {
        var page = makePage()
        page.webView.url = folder + "project.html"
        toolBar.backButtonClicked()
        tryCompare(articleView(page), "visible", false)
        page.webView.url = folder + "project.html"
        compare(page.webView.pagesCount, 1)
        verify(articleView(page).visible)
    }

    function test_hiddenPageIgnoresTheToolBar() {
        var page = makePage()
        page.webView.url = folder + "project.html"
        page.visible = false
        toolBar.backButtonClicked()
        compare(page.webView.pagesCount, 1)
    }

    SignalSpy {
        id: hidden

        signalName: "webViewIsAboutToHide"
    }

    Component {
        id: pageComponent

        WebViewPage {
            width: 600
            height: 400
        }
    }

    Component {
        id: fakeViewComponent

        FakeWebView {
        }
    }
}
