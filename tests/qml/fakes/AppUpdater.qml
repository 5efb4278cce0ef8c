import QtQml 2.15

// The updater's interface; the tests raise its signals themselves.
RecordingFake {
    property string version: ""
    property string description: ""
    property bool configured: true

    signal newVersionAvailable()
    signal noUpdatesAvailable()
    signal networkError()
    signal downloadProgress(int percents)
    signal error(string errorText)

    function check(force) { record("check", arguments) }
    function startDownload() { record("startDownload", arguments) }
    function stopDownload() { record("stopDownload", arguments) }
    function ignore() { record("ignore", arguments) }
}
