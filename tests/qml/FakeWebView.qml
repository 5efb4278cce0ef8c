import QtQuick 2.15

// Stands in for the web view in the document tests: keeps a history as a
// browser does and reports each load at once, started and then succeeded,
// unless the view was stopped on its start. followLink() is the user clicking
// a link inside the page. The load states are its own numbers, read from the
// view as from the real one.
Item {
    id: view

    readonly property int loadStartedStatus: 10
    readonly property int loadStoppedStatus: 11
    readonly property int loadSucceededStatus: 12
    property url url
    property var history: []
    property int position: -1
    readonly property bool canGoBack: position > 0
    readonly property bool canGoForward: position >= 0 && position < history.length - 1
    property int stopCount: 0
    property bool stopped: false
    property bool stepping: false

    signal loadingChanged(var loadRequest)

    function report(address, status) {
        loadingChanged({ url: address, status: status })
    }

    // Starts a load; returns whether nobody stopped it.
    function start(address) {
        stopped = false
        report(address, loadStartedStatus)
        if (stopped)
            report(address, loadStoppedStatus)
        return !stopped
    }

    function navigate(address) {
        if (!start(address)) {
            stepping = true
            url = position >= 0 ? history[position] : ""
            stepping = false
            return
        }
        history = history.slice(0, position + 1).concat([address])
        position = history.length - 1
        stepping = true
        url = address
        stepping = false
        report(address, loadSucceededStatus)
    }

    function step(offset) {
        var address = history[position + offset]
        if (!start(address))
            return
        position += offset
        stepping = true
        url = address
        stepping = false
        report(address, loadSucceededStatus)
    }

    function followLink(address) {
        navigate(String(address))
    }

    function goBack() {
        if (canGoBack)
            step(-1)
    }

    function goForward() {
        if (canGoForward)
            step(1)
    }

    function stop() {
        stopped = true
        stopCount += 1
    }

    onUrlChanged: {
        if (!stepping)
            navigate(String(url))
    }
}
