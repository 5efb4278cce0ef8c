import QtQml 2.15

// The updater's screens add the members they call here.
RecordingFake {
    signal newVersionAvailable()
    signal networkError()
    signal error(string errorText)

    function check() { record("check", arguments) }
}
