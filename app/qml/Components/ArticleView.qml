import QtQuick 2.15
import com.brenik.managers 1.0

// The view of the method articles. The web view is made on the first address
// the view is given, starting on the blank resting page so that the first
// article has a page to go back to; the web engine is loaded only then. Only our own article files are shown
// inside; web links open in the desktop's browser and every other address is
// refused. pagesCount counts the articles opened since the view was last put
// to rest; loads caused by its own back and forward steps do not count.
Item {
    id: articleView

    property url url
    property int pagesCount: 0
    property bool historyActionActivated: false
    // The web view to make (ArticleWebView unless a test puts a stand-in here).
    property Component viewComponent: null
    readonly property alias view: loader.item
    readonly property string restingUrl: METHOD_RESOURCES_URL + "_" + Settings.applicationLanguage + "/fake.html"
    readonly property bool canGoBack: view !== null && view.canGoBack
    readonly property bool canGoForward: view !== null && view.canGoForward
    // The address asked for before the view had loaded its resting page.
    property string pendingUrl: ""

    function back() {
        if (!view)
            return
        historyActionActivated = true
        view.goBack()
    }

    function forward() {
        if (!view)
            return
        historyActionActivated = true
        view.goForward()
    }

    // Back to the blank page: a step back in the history when there is one.
    function stepBackToRest() {
        url = ""
        pagesCount = 0
        historyActionActivated = false
        if (view && view.canGoBack)
            view.goBack()
    }

    function showRestingPage() {
        url = ""
        pagesCount = 0
        historyActionActivated = false
        if (view)
            view.url = restingUrl
    }

    function open(address) {
        if (address === "" || address === restingUrl)
            return
        if (!view) {
            pendingUrl = address
            if (!viewComponent && GuiManager.prepareWebView())
                viewComponent = Qt.createComponent("ArticleWebView.qml")
            loader.active = true
            return
        }
        view.url = address
    }

    // Where the view's own loads are decided and counted.
    function handleLoadRequest(address, status) {
        var text = String(address)
        if (status === view.loadStartedStatus) {
            var action = ArticleLinks.linkAction(text, METHOD_RESOURCES_URL)
            if (action === ArticleLinks.Load)
                return
            view.stop()
            if (action === ArticleLinks.OpenOutside)
                Qt.openUrlExternally(text)
            else
                Logger.warning("Refused to open an address in the article view: " + text)
            return
        }
        if (text === restingUrl) {
            // A missing resting page must not keep the article away.
            if (pendingUrl !== "" && status !== view.loadStoppedStatus) {
                var next = pendingUrl
                pendingUrl = ""
                view.url = next
            }
            return
        }
        if (status !== view.loadSucceededStatus)
            return
        if (historyActionActivated)
            historyActionActivated = false
        else
            pagesCount += 1
    }

    onUrlChanged: open(String(url))

    Loader {
        id: loader

        anchors.fill: parent
        active: false
        sourceComponent: articleView.viewComponent
        onLoaded: item.url = articleView.restingUrl
    }

    Connections {
        target: loader.item
        function onLoadingChanged(loadRequest) {
            articleView.handleLoadRequest(loadRequest.url, loadRequest.status)
        }
    }
}
