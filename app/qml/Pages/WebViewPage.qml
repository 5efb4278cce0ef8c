import QtQuick 2.15
import "../Components"

// A page over which an article slides in from the right. The tool bar's back
// walks the article's history; back from the first article slides it out.
Rectangle {
    id: webViewPage

    readonly property alias webView: articleView
    // The web view the article view makes; the tests put a stand-in here.
    property alias webViewComponent: articleView.viewComponent

    signal webViewIsAboutToHide()

    function bindToolbarButtons() {
        toolBar.backButtonEnabled = Qt.binding(function() { return articleView.canGoBack })
        toolBar.forwardButtonEnabled = Qt.binding(function() { return articleView.canGoForward })
    }

    function back() {
        if (articleView.pagesCount <= 0)
            return
        articleView.pagesCount -= 1
        if (articleView.pagesCount > 0) {
            articleView.back()
            return
        }
        webViewIsAboutToHide()
    }

    function forward() {
        articleView.pagesCount += 1
        articleView.forward()
    }

    color: appStyle.darkMode ? appStyle.colors.dmMainDarkColor : "white"
    onVisibleChanged: {
        if (visible)
            bindToolbarButtons()
    }
    Component.onCompleted: bindToolbarButtons()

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
                    ScriptAction { script: articleView.stepBackToRest() }
                }
            }
        ]
    }

    Connections {
        target: toolBar
        enabled: webViewPage.visible

        function onBackButtonClicked() { webViewPage.back() }
        function onForwardButtonClicked() { webViewPage.forward() }
    }
}
