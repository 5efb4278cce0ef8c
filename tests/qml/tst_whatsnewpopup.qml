import QtQuick 2.15
import QtTest 1.15

// The what's-new slides: the numbers given, the button on the last one, and
// the running version stored however the window closes.
ZrTestCase {
    id: testCase

    name: "WhatsNewPopup"

    function init() {
        Settings.appVersion = "1.0.0"
        AnalyticsManager.reset()
    }

    function openWindow() {
        var component = Qt.createComponent("qrc:/Popups/WhatsNewPopup.qml")
        compare(component.status, Component.Ready, component.errorString())
        var window = createTemporaryObject(component, testCase, { indexes: [4, 5] })
        verify(window)
        window.show()
        tryVerify(function() { return window.visible })
        return window
    }

    function test_slidesAndButton() {
        var window = openWindow()
        compare(window.title, "What's New")
        compare(AnalyticsManager.callsOf("sendEvent").length, 1)
        compare(AnalyticsManager.callsOf("sendEvent")[0].args, ["WHATS_NEW", "SHOW"])
        compare(window.swipeView.count, 2)
        compare(window.swipeView.model[0].image, "whats_new_4")
        compare(window.swipeView.model[1].image, "whats_new_5")
        verify(!window.okButton.enabled)
        tryCompare(window.okButton, "opacity", 0)

        window.swipeView.forward()

        verify(window.okButton.enabled)
        tryCompare(window.okButton, "opacity", 1)
        mouseClick(window.okButton)
        verify(!window.visible)
        compare(Settings.appVersion, APP_VERSION)
    }

    function test_closingStoresTheVersion() {
        var window = openWindow()
        window.close()
        verify(!window.visible)
        compare(Settings.appVersion, APP_VERSION)
    }
}
