import QtQuick 2.15
import QtTest 1.15

// GIVEN a database file the store refuses, WHEN the main window comes up,
// THEN its message names the case, the file (or its folder) and what the
// user can do, instead of one message for every case.
ZrTestCase {
    id: testCase

    name: "DatabaseRefusal"

    property var window: null

    function init() {
        Settings.showWelcomeScreen = false
    }

    function cleanup() {
        window = null
        verify(StoreTrouble.connectFixture())
        checkWarnings()
    }

    function test_refusalSaysWhich_data() {
        return [
            { tag: "damaged index", kind: "damaged", words: ["is damaged", "backup"] },
            { tag: "empty file", kind: "empty", words: ["is empty", "backup"] },
            { tag: "locked by another program", kind: "locked", words: ["locked by another program", "Close that program"] },
            { tag: "read-only file", kind: "read-only", words: ["is read-only", "Allow writing"] },
            { tag: "read-only folder", kind: "folder read-only", words: ["cannot be used", "read-only", "write to"] },
            { tag: "link to a file that is gone", kind: "broken link", words: ["which does not exist", "Connect the disk"] }
        ]
    }

    function test_refusalSaysWhich(data) {
        var path = StoreTrouble.connectUnusable(data.kind)
        verify(path !== "", "the store refused the file")
        verify(!DatabaseHandler.connected)

        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = createTemporaryObject(component, testCase)
        verify(window)

        var message = window.popups.getCurrentPopup()
        verify(message)
        compare(message.objectName, "MessagePopup")
        compare(message.titleText, "Database Error")
        verify(message.messageText.indexOf(path) !== -1, message.messageText)
        for (var i = 0; i < data.words.length; ++i)
            verify(message.messageText.indexOf(data.words[i]) !== -1, message.messageText)
        verify(message.messageText.indexOf("Unable to deploy") === -1)
    }
}
