import QtQuick 2.15
import QtTest 1.15
import "qrc:/"

// The update check the user asks for: it asks the updater with force and
// closes on every answer; only "nothing newer" and "not configured" are told
// here, the rest is the main window's.
ZrTestCase {
    id: testCase

    name: "CheckUpdateWindow"

    function init() {
        AppUpdater.reset()
        AppUpdater.configured = true
    }

    function cleanup() {
        var open = popupHelper.openPopups.slice()
        for (var i = 0; i < open.length; ++i)
            open[i].destroyPopup()
        AppUpdater.configured = true
        checkWarnings()
    }

    function openWindow() {
        var component = Qt.createComponent("qrc:/Popups/CheckUpdateWindow.qml")
        compare(component.status, Component.Ready, component.errorString())
        var window = createTemporaryObject(component, contentItem)
        verify(window)
        return window
    }

    function test_answers_data() {
        return [
            { tag: "newer version", emit: function() { AppUpdater.newVersionAvailable() }, message: "" },
            { tag: "nothing newer", emit: function() { AppUpdater.noUpdatesAvailable() }, message: "No updates available" },
            { tag: "network error", emit: function() { AppUpdater.networkError() }, message: "" },
            { tag: "error", emit: function() { AppUpdater.error("Broken") }, message: "" }
        ]
    }

    function test_answers(data) {
        var window = openWindow()
        window.show()
        compare(window.title, "Zelvora Update")
        compare(AppUpdater.callsOf("check").length, 1)
        compare(AppUpdater.callsOf("check")[0].args[0], true)
        closingSpy.target = window
        closingSpy.clear()

        data.emit()

        tryCompare(closingSpy, "count", 1)
        verify(!window.visible)
        if (data.message === "") {
            // A call queued after the answer has run: anything the answer queued ran before it.
            var done = false
            functionHelper.callAfterProcessEventQueue(function() { done = true })
            tryVerify(function() { return done })
            compare(popupHelper.visiblePopupCount, 0)
        } else {
            tryCompare(popupHelper, "visiblePopupCount", 1)
            compare(popupHelper.getCurrentPopup().titleText, data.message)
        }
    }

    // A default install has no update server: the answer comes at once, as
    // the window shows, and the window goes with it instead of staying.
    function test_notConfigured() {
        AppUpdater.configured = false
        var window = openWindow()
        verify(!window.visible)
        window.show()
        compare(AppUpdater.callsOf("check").length, 0)
        tryCompare(popupHelper, "visiblePopupCount", 1)
        compare(popupHelper.getCurrentPopup().messageText, "Updates are not configured.")
        tryCompare(window, "visible", false)
    }

    // Nothing is asked before the window shows.
    function test_checkStartsWhenShown() {
        var window = openWindow()
        compare(AppUpdater.callsOf("check").length, 0)
        window.show()
        compare(AppUpdater.callsOf("check").length, 1)
    }

    SignalSpy {
        id: closingSpy

        signalName: "closing"
    }

    Item {
        id: mainWindow

        anchors.fill: parent
    }

    Item {
        id: contentItem

        anchors.fill: parent
    }

    FunctionHelper {
        id: functionHelper
    }

    PopupHelper {
        id: popupHelper
    }
}
