import QtQuick 2.15
import QtWebView 1.1

// The articles' web view, in a document of its own: the article view makes it
// once the web engine is loaded, and reads the load states from it.
WebView {
    readonly property int loadStartedStatus: WebView.LoadStartedStatus
    readonly property int loadStoppedStatus: WebView.LoadStoppedStatus
    readonly property int loadSucceededStatus: WebView.LoadSucceededStatus
}
