import QtQuick 2.15
import QtTest 1.15
import "qrc:/"

// The offer window: install with progress, ignore, and a stop on every close.
ZrTestCase {
    id: testCase

    name: "UpdateAvailablePopup"

    function init() {
        AppUpdater.reset()
        AppUpdater.version = "1.5"
        AppUpdater.description = "<b>Faster</b> sync"
    }

    function openWindow() {
        var component = Qt.createComponent("qrc:/Popups/UpdateAvailablePopup.qml")
        compare(component.status, Component.Ready, component.errorString())
        var window = createTemporaryObject(component, testCase)
        verify(window)
        window.show()
        tryVerify(function() { return window.visible })
        return window
    }

    function test_installShowsProgress() {
        var window = openWindow()
        compare(window.title, "New update")
        verify(!window.downloadRow.visible)

        mouseClick(window.installButton)

        verify(!window.installButton.enabled)
        verify(window.downloadRow.visible)
        compare(AppUpdater.callsOf("startDownload").length, 1)
        AppUpdater.downloadProgress(42)
        compare(window.progressBar.value, 42)
    }

    function test_closingStopsTheDownload_data() {
        return [
            { tag: "close button", button: "closeButton", ignored: 0 },
            { tag: "ignore button", button: "ignoreButton", ignored: 1 },
            { tag: "window closed", button: "", ignored: 0 }
        ]
    }

    function test_closingStopsTheDownload(data) {
        var window = openWindow()
        mouseClick(window.installButton)
        if (data.button === "")
            window.close()
        else
            mouseClick(window[data.button])
        verify(!window.visible)
        compare(AppUpdater.callsOf("stopDownload").length, 1)
        compare(AppUpdater.callsOf("ignore").length, data.ignored)
    }

    function test_helperDestroysTheClosedWindow() {
        popupHelper.showUpdateAvailablePopup()
        tryVerify(function() { return popupHelper.updateAvailableWindow !== null })
        var window = popupHelper.updateAvailableWindow
        tryVerify(function() { return window.visible })
        // A child of the window goes with it.
        var probe = destructionProbe.createObject(window)
        var destroyed = false
        probe.gone.connect(function() { destroyed = true })

        window.close()
        tryVerify(function() { return destroyed })
        compare(popupHelper.updateAvailableWindow, null)
        compare(AppUpdater.callsOf("stopDownload").length, 1)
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

    Component {
        id: destructionProbe

        QtObject {
            signal gone()

            Component.onDestruction: gone()
        }
    }

    PopupHelper {
        id: popupHelper
    }
}
