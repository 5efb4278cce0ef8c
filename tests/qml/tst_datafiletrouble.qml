import QtQuick 2.15
import QtTest 1.15

// GIVEN the real main window, WHEN the data file is removed (or a copy put
// back in its place) while the program runs, THEN the window says so and,
// when the user agrees, the records go into a new file that the store goes
// on with, never over the file at the path, and while they are not saved a
// quit asks again; WHEN the file's index no longer
// matches its rows, THEN an edit refused for it leads to the offer of a
// repair, and the repair makes the edit possible.
ZrTestCase {
    id: testCase

    name: "DataFileTrouble"

    property var window: null
    property string cause: ""

    function init() {
        SyncManager.active = false
        Settings.showWelcomeScreen = false
        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = createTemporaryObject(component, testCase)
        verify(window)
    }

    function cleanup() {
        if (cause !== "")
            verify(StoreTrouble.end(cause))
        cause = ""
        verify(StoreTrouble.connectFixture())
        window = null
        checkWarnings()
    }

    function topPopup() {
        return window.popups.getCurrentPopup()
    }

    function waitForMessage(words) {
        tryVerify(function() {
            var popup = topPopup()
            return popup && popup.objectName === "MessagePopup" && popup.messageText.indexOf(words) !== -1
        }, 10000, "a message saying \"" + words + "\"")
        return topPopup()
    }

    function test_recordsGoIntoANewFile_data() {
        return [
            { tag: "file removed", cause: "file removed", beside: false, declined: false },
            { tag: "a copy put back at the path", cause: "copy put back", beside: true, declined: false },
            { tag: "file removed, saving declined", cause: "file removed", beside: false, declined: true }
        ]
    }

    function test_recordsGoIntoANewFile(data) {
        var ids = [addTask({ NAME: "Buy seeds", PARENT: PredefinedDataHelper.zelvoBoxId }),
                   addTask({ NAME: "Two\nlines", PARENT: PredefinedDataHelper.zelvoBoxId })]
        var path = DatabaseHandler.filePath
        verify(StoreTrouble.begin(data.cause))
        cause = data.cause

        // Found by the watch on the folder, before any write.
        var offer = waitForMessage("was removed or replaced")
        compare(offer.titleText, "Data File Removed")
        compare(offer.messageText.indexOf("left as it is") !== -1, data.beside)
        compare(offer.acceptButton.text, "Save to New File")
        verify(DatabaseHandler.dataFileLost)
        if (data.declined) {
            // Not now: the quit asks again, each time, until the records are safe.
            offer.reject()
            for (var attempt = 0; attempt < 2; ++attempt) {
                GuiManager.quit()
                var asked = waitForMessage("before quitting")
                compare(asked.acceptButton.text, "Save and Quit")
                compare(asked.cancelButton.text, "Cancel")
                compare(asked.discardButtonText, "Quit Without Saving")
                asked.reject()
                tryVerify(function() { return topPopup() !== asked })
            }
            return
        }
        mouseClick(offer.acceptButton)

        var told = waitForMessage("Your records were saved into")
        compare(told.acceptButton.text, "Open Folder")
        verify(!DatabaseHandler.dataFileLost)
        compare(DatabaseHandler.filePath !== path, data.beside)
        verify(told.messageText.indexOf(DatabaseHandler.filePath) !== -1, told.messageText)
        told.reject()

        // The new file holds every record, and takes the next write.
        var stored = StoreReader.select("SELECT COUNT(*) AS n FROM task WHERE id IN (?, ?)", ids)
        compare(stored[0].n, 2)
        var id = addTask({ NAME: "Water the beds", PARENT: PredefinedDataHelper.zelvoBoxId })
        verify(id !== "")
        compare(StoreReader.select("SELECT name FROM task WHERE id = ?", [id])[0].name, "Water the beds")
    }

    function test_indexMismatchIsRepaired() {
        var id = addTask({ NAME: "Buy seeds", PARENT: PredefinedDataHelper.zelvoBoxId })
        verify(StoreTrouble.connectIndexMismatch() !== "")
        var task = TaskHandler.getTaskById(id)
        compare(task.NAME, "Buy seeds")
        task.NAME = "Renamed"

        // The edit is refused, saying the file is being checked, never
        // sending the user to a restart; the check offers the repair.
        verify(!TaskHandler.updateTask(task))
        var offer = waitForMessage("no longer match its records")
        compare(offer.acceptButton.text, "Repair")
        mouseClick(offer.acceptButton)

        var told = waitForMessage("was repaired")
        compare(told.acceptButton.text, "Open Folder")
        told.reject()
        verify(TaskHandler.updateTask(task))
        compare(TaskHandler.getTaskById(id).NAME, "Renamed")
    }
}
