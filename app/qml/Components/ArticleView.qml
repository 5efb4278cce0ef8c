import QtQuick 2.15
import com.brenik.managers 1.0

// The view of the method articles: its navigator decides what loads, what
// goes to the browser and what counts as an article opened; the view is made
// on the first address, and the web engine is loaded only then.
Item {
    id: articleView

    property alias url: navigator.url
    property alias pagesCount: navigator.pagesCount
    property alias historyActionActivated: navigator.historyActionActivated
    // The web view to make (ArticleWebView unless a test puts a stand-in here).
    property Component viewComponent: null
    readonly property alias view: loader.item
    readonly property alias restingUrl: navigator.restingUrl
    readonly property bool canGoBack: view !== null && view.canGoBack
    readonly property bool canGoForward: view !== null && view.canGoForward
    readonly property alias navigator: navigator

    function back() {
        navigator.back()
    }

    function forward() {
        navigator.forward()
    }

    ArticleNavigator {
        id: navigator

        resourcesUrl: METHOD_RESOURCES_URL
        restingUrl: METHOD_RESOURCES_URL + "_" + Settings.applicationLanguage + "/fake.html"
        viewReady: loader.item !== null
        canGoBack: articleView.canGoBack
        canGoForward: articleView.canGoForward
        startedStatus: loader.item ? loader.item.loadStartedStatus : -1
        stoppedStatus: loader.item ? loader.item.loadStoppedStatus : -1
        succeededStatus: loader.item ? loader.item.loadSucceededStatus : -1
        onViewWanted: {
            if (!articleView.viewComponent && GuiManager.prepareWebView())
                articleView.viewComponent = Qt.createComponent("ArticleWebView.qml")
            loader.active = true
        }
        onLoadRequested: loader.item.url = address
        onStopRequested: loader.item.stop()
        onGoBackRequested: loader.item.goBack()
        onGoForwardRequested: loader.item.goForward()
    }

    Loader {
        id: loader

        anchors.fill: parent
        active: false
        sourceComponent: articleView.viewComponent
        onLoaded: item.url = navigator.restingUrl
    }

    Connections {
        target: loader.item

        function onLoadingChanged(loadRequest) {
            navigator.loadChanged(String(loadRequest.url), loadRequest.status)
        }
    }
}
