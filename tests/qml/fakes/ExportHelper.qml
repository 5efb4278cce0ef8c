import QtQml 2.15

// The export's screens add the members they call here.
RecordingFake {
}
