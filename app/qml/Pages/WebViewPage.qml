import QtQuick 2.15
import "../Components"
import com.brenik.managers 1.0

// A page over which an article slides in from the right. The tool bar's back
// walks the article's history; back from the first article slides it out.
Rectangle {
    id: webViewPage

    readonly property alias webView: articleView
    // The web view the article view makes; the tests put a stand-in here.
    property alias webViewComponent: articleView.viewComponent
    // The page's articles, each { title, image, pageId, ... }, in the folder
    // of their kind ("basics", "articles", "books").
    property var entries: []
    property string articleFolder: ""
    // Where the articles of the interface's language and the current
    // appearance lie; an article is its page ID and ".html" there.
    readonly property string articlesUrl: METHOD_RESOURCES_URL + "_%1/%2/%3/".arg(Settings.applicationLanguage)
                                                                             .arg(appStyle.darkMode ? "dark" : "light")
                                                                             .arg(articleFolder)

    signal webViewIsAboutToHide()

    function openArticle(index) {
        webView.url = articlesUrl + entries[index].pageId + ".html"
    }

    color: appStyle.pageFrame.articleBgColor

    ArticleView {
        id: articleView

        objectName: "articleView"
        width: webViewPage.width
        height: webViewPage.height
        x: webViewPage.width
        visible: false
        z: 10

        states: State {
            name: "visible"
            when: articleView.pagesCount >= 1

            PropertyChanges { target: articleView; visible: true; x: 0 }
        }

        transitions: [
            Transition {
                to: "visible"

                NumberAnimation { property: "x"; duration: 300 }
            },
            Transition {
                from: "visible"

                SequentialAnimation {
                    PropertyAction { target: articleView; property: "visible"; value: true }
                    NumberAnimation { property: "x"; duration: 300 }
                    PropertyAction { target: articleView; property: "visible"; value: false }
                    ScriptAction { script: articleView.navigator.stepBackToRest() }
                }
            }
        ]
    }

    // The tool bar walks the articles; back from the first one slides it out.
    ToolBarWalk {
        bar: toolBar
        active: webViewPage.visible
        article: articleView.navigator
        onArticleLeft: {
            if (articleView.pagesCount > 0) {
                articleView.pagesCount = 0
                webViewPage.webViewIsAboutToHide()
            }
        }
    }
}
