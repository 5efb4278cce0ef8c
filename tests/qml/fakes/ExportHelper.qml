import QtQml 2.15

// The export's screens add the members they call here.
RecordingFake {
    property bool printersAvailable: true

    signal error(string errorText)

    function hasAvailablePrinters() { return printersAvailable }
    function printList(tasks, header, type) { record("printList", arguments) }
    function exportObjectsToEmail(tasks, header, type) { record("exportObjectsToEmail", arguments) }
    function exportObjectsToPdf(tasks, header, type) { record("exportObjectsToPdf", arguments) }
}
