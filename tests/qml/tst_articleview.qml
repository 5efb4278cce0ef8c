import QtQuick 2.15
import QtTest 1.15
import "qrc:/Components"
import com.brenik.managers 1.0

// The article view: which addresses it shows, hands to the browser or
// refuses, and how it counts the pages the user opened.
ZrTestCase {
    id: testCase

    name: "ArticleView"

    readonly property string folder: ArticleLinks.articlesFolder(METHOD_RESOURCES_URL)
    readonly property string article: METHOD_RESOURCES_URL + "_en/light/basics/contexts.html"

    function init() {
        OpenedUrls.take()
    }

    function makeView() {
        var view = createTemporaryObject(articleViewComponent, testCase)
        view.viewComponent = fakeViewComponent
        return view
    }

    function test_linkAction_data() {
        return [
            { tag: "an article", url: article, action: ArticleLinks.Load },
            { tag: "an article with a fragment", url: article + "#tips", action: ArticleLinks.Load },
            { tag: "a page whose name holds http", url: folder + "method_en/light/basics/http_guide.html",
              action: ArticleLinks.Load },
            { tag: "the resting page", url: METHOD_RESOURCES_URL + "_ru/fake.html", action: ArticleLinks.Load },
            { tag: "http", url: "http://example.org/page", action: ArticleLinks.OpenOutside },
            { tag: "https", url: "https://example.org/page?q=1", action: ArticleLinks.OpenOutside },
            { tag: "upper-case scheme", url: "HTTPS://example.org/", action: ArticleLinks.OpenOutside },
            { tag: "mailto", url: "mailto:someone@example.org", action: ArticleLinks.Refuse },
            { tag: "javascript", url: "javascript:alert(1)", action: ArticleLinks.Refuse },
            { tag: "data", url: "data:text/html,<b>x</b>", action: ArticleLinks.Refuse },
            { tag: "ftp", url: "ftp://example.org/file", action: ArticleLinks.Refuse },
            { tag: "a file outside the articles", url: "file:///etc/passwd", action: ArticleLinks.Refuse },
            { tag: "a climb out of the articles", url: folder + "method_en/../../secret.html",
              action: ArticleLinks.Refuse },
            { tag: "an escaped climb out of the articles", url: folder + "method_en/%2e%2e/%2E%2E/secret.html",
              action: ArticleLinks.Refuse },
            { tag: "the articles folder itself", url: folder, action: ArticleLinks.Refuse },
            { tag: "a sibling folder sharing the prefix",
              url: folder.substring(0, folder.length - 1) + "Old/page.html", action: ArticleLinks.Refuse },
            { tag: "a file on another host", url: folder.replace("file://", "file://elsewhere") + "a.html",
              action: ArticleLinks.Refuse },
            { tag: "no scheme", url: "method_en/light/basics/contexts.html", action: ArticleLinks.Refuse },
            { tag: "empty", url: "", action: ArticleLinks.Refuse }
        ]
    }

    function test_linkAction(data) {
        compare(ArticleLinks.linkAction(data.url, METHOD_RESOURCES_URL), data.action)
    }

    function test_firstAddressStartsOnTheRestingPage() {
        var view = makeView()
        compare(view.view, null)
        view.url = article
        verify(view.view)
        compare(view.view.history, [view.restingUrl, article])
        compare(view.pagesCount, 1)
        verify(view.canGoBack)
    }

    function test_linksInsideAnArticle_data() {
        return [
            { tag: "another article is shown and counted", link: folder + "method_en/light/basics/project.html",
              shown: true, opened: [], pages: 2 },
            { tag: "a web page opens in the browser", link: "https://example.org/a", shown: false,
              opened: ["https://example.org/a"], pages: 1 },
            { tag: "plain http opens in the browser too", link: "http://example.org/", shown: false,
              opened: ["http://example.org/"], pages: 1 },
            { tag: "a mail link is refused", link: "mailto:a@example.org", shown: false, opened: [], pages: 1 },
            { tag: "a script is refused", link: "javascript:void(0)", shown: false, opened: [], pages: 1 },
            { tag: "a file elsewhere is refused", link: "file:///etc/hosts", shown: false, opened: [], pages: 1 }
        ]
    }

    function test_linksInsideAnArticle(data) {
        var view = makeView()
        view.url = article
        view.view.followLink(data.link)
        compare(String(view.view.url), data.shown ? data.link : article)
        compare(view.view.stopCount, data.shown ? 0 : 1)
        compare(OpenedUrls.take(), data.opened)
        compare(view.pagesCount, data.pages)
    }

    function test_ownStepsAreNotCounted() {
        var view = makeView()
        view.url = article
        view.view.followLink(folder + "method_en/light/basics/project.html")
        compare(view.pagesCount, 2)
        view.back()
        compare(String(view.view.url), article)
        compare(view.pagesCount, 2)
        compare(view.historyActionActivated, false)
        view.forward()
        compare(view.pagesCount, 2)
        verify(!view.canGoForward)
    }

    function test_restingPageIsNotCounted() {
        var view = makeView()
        view.url = article
        view.navigator.showRestingPage()
        compare(String(view.view.url), view.restingUrl)
        compare(view.pagesCount, 0)
        view.url = METHOD_RESOURCES_URL + "_en/light/basics/project.html"
        compare(view.pagesCount, 1)
    }

    Component {
        id: articleViewComponent

        ArticleView {
            width: 400
            height: 300
        }
    }

    Component {
        id: fakeViewComponent

        FakeWebView {
        }
    }
}
