import QtQuick 2.15
import QtTest 1.15

// The rate window: each answer closes it and tells the rate reminder when to
// ask again; only "Rate the app" opens the rating page.
ZrTestCase {
    id: testCase

    name: "RatePopup"

    function init() {
        Settings.websiteAddress = "https://brenik.example/"
        OpenedUrls.take()
        reminder.calls = []
    }

    function openWindow(manager) {
        var component = Qt.createComponent("qrc:/Popups/RatePopup.qml")
        compare(component.status, Component.Ready, component.errorString())
        var window = createTemporaryObject(component, testCase, { rateManager: manager })
        verify(window)
        window.show()
        tryVerify(function() { return window.visible })
        return window
    }

    function test_answers_data() {
        return [
            { tag: "rate the app", button: "rateButton", reminded: ["months 12"], opened: 1 },
            { tag: "remind me later", button: "laterButton", reminded: ["days 1"], opened: 0 },
            { tag: "no, thanks", button: "refuseButton", reminded: ["months 6"], opened: 0 },
            { tag: "window closed without an answer", button: "", reminded: ["days 1"], opened: 0 }
        ]
    }

    function test_answers(data) {
        var window = openWindow(reminder)
        compare(window.title, "Zelvora")
        if (data.button === "")
            window.close()
        else
            mouseClick(window[data.button])

        verify(!window.visible)
        compare(reminder.calls, data.reminded)
        var opened = OpenedUrls.take()
        compare(opened.length, data.opened)
        if (data.opened)
            compare(opened[0], "https://brenik.example/" + (Qt.locale().name === "ru_RU" ? "rus" : "en") + "/rate")
    }

    function test_withoutReminderTheButtonsOnlyClose() {
        var window = openWindow(null)
        mouseClick(window.laterButton)
        verify(!window.visible)
        compare(OpenedUrls.take(), [])
    }

    QtObject {
        id: reminder

        property var calls: []

        function remindLaterInDays(days) { calls = calls.concat(["days " + days]) }
        function remindLaterInMonths(months) { calls = calls.concat(["months " + months]) }
    }
}
