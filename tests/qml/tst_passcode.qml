import QtQuick 2.15
import QtTest 1.15
import com.brenik.managers 1.0
import ZelvoraTest 1.0
import "qrc:/"

// The passcode page, the confirmation popup and the lock screen over the
// real passcode store: setting, changing and removing the passcode, the
// entry checks, the count of wrong entries and the erasing after the tenth.
ZrTestCase {
    id: testCase

    name: "Passcode"

    readonly property string passcode: "secret12"
    property var page: null
    property var sections: []
    // The main window as the lock screen sees it.
    readonly property QtObject mainWindow: QtObject {
        property bool locked: false
    }

    function init() {
        sections = []
        storeStandIn.succeeds = true
        storeStandIn.recreated = 0
        mainWindow.locked = false
        CalendarManager.reset()
        NotificationManager.reset()
        SyncManager.reset()
        SyncManager.loggedIn = false
    }

    function cleanup() {
        while (popupHelper.openPopups.length > 0)
            popupHelper.openPopups[popupHelper.openPopups.length - 1].destroyPopup()
        page = null
        if (PasscodeManager.isPasscodeSet)
            verify(PasscodeManager.removePasscode())
        PasscodeManager.setRequirePasscodeOption(PasscodeEnums.WhenAppLaunches)
        SyncManager.logoutSucceeds = false
        SyncManager.loggedIn = false
        NotificationManager.removeAllNotifications()
        checkWarnings()
    }

    function createPage(width) {
        var component = Qt.createComponent("qrc:/SettingsPages/PasscodePage.qml")
        compare(component.status, Component.Ready, component.errorString())
        page = createTemporaryObject(component, contentItem, { width: width || 700, height: 600 })
        verify(page)
        return page
    }

    function panel(name) {
        return findChild(page, name)
    }

    function topPopup() {
        return popupHelper.getCurrentPopup()
    }

    function inWindow(item) {
        for (var i = 0; i < contentItem.children.length; ++i) {
            if (contentItem.children[i] === item)
                return true
        }
        return false
    }

    // Answers the dialog and waits until it is gone from the window.
    function answer(dialog, yes) {
        if (yes)
            dialog.accept()
        else
            dialog.reject()
        tryVerify(function() { return !inWindow(dialog) })
    }

    function typeInto(field, text) {
        field.forceActiveFocus()
        field.selectAll()
        for (var i = 0; i < text.length; ++i)
            keyClick(text[i])
        keyClick(Qt.Key_Return)
    }

    function test_entryChecks_data() {
        return [
            { tag: "empty", first: "", second: "", warning: "", save: false },
            { tag: "five characters", first: "abcde", second: "abcde",
              warning: "Passcode should be at least 6 characters long", save: false },
            { tag: "six characters", first: "abcdef", second: "abcdef", warning: "", save: true },
            { tag: "second still empty", first: "abcdef", second: "", warning: "", save: false },
            { tag: "differ in case", first: "abcdef", second: "abcdeF",
              warning: "Please make sure you typed the same passcode into both fields", save: false },
            { tag: "short first wins", first: "abc", second: "abd",
              warning: "Passcode should be at least 6 characters long", save: false }
        ]
    }

    function test_entryChecks(data) {
        createPage()
        mouseClick(page.onButton, 5, page.onButton.height / 2)
        verify(panel("entryPanel").visible)
        page.passcodeField.valueText = data.first
        page.repeatField.valueText = data.second
        compare(page.warningText, data.warning)
        compare(page.saveButton.enabled, data.save)
        page.repeatField.activate()
        keyClick(Qt.Key_Return)
        compare(PasscodeManager.isPasscodeSet, data.save, "Return in the second field saves only when allowed")
    }

    function test_setChangeAndRemove() {
        createPage()
        verify(page.offButton.checked)
        verify(panel("offPanel").visible)
        mouseClick(page.onButton, 5, page.onButton.height / 2)
        verify(panel("entryPanel").visible && !panel("offPanel").visible)
        page.passcodeField.valueText = passcode
        page.repeatField.valueText = passcode
        mouseClick(page.saveButton)
        verify(PasscodeManager.isPasscodeSet)
        verify(PasscodeManager.verifyPasscode(passcode))
        verify(panel("activePanel").visible && !panel("entryPanel").visible)
        // The page never holds the passcode; its look is never shorter than one.
        var look = findChild(page, "setPasscodeLook").text
        verify(look.length >= 6 && /^\**$/.test(look), look)

        // Change: the current passcode first, then the new one twice.
        mouseClick(findChild(page, "changePasscodeButton"))
        var confirm = topPopup()
        verify(confirm.content.field.activeFocus)
        compare(confirm.text, "Please enter your current passcode in order to change it")
        typeInto(confirm.content.field, "wrong-one")
        compare(confirm.content.errorText, "The passcode is incorrect. Please try again.")
        verify(!page.changePasscodeMode)
        typeInto(confirm.content.field, passcode)
        tryCompare(popupHelper, "visiblePopupCount", 0)
        verify(page.changePasscodeMode)
        verify(panel("entryPanel").visible)

        // The same passcode again is refused.
        page.passcodeField.valueText = passcode
        page.repeatField.valueText = passcode
        mouseClick(page.saveButton)
        compare(topPopup().titleText, "Error")
        compare(topPopup().messageText, "Your new passcode can't be the same as your old one")
        answer(topPopup(), true)
        verify(page.changePasscodeMode)

        page.passcodeField.valueText = "another1"
        page.repeatField.valueText = "another1"
        mouseClick(page.saveButton)
        verify(!page.changePasscodeMode)
        verify(PasscodeManager.verifyPasscode("another1"))
        verify(!PasscodeManager.verifyPasscode(passcode))

        // Off: asked once more, and off only after the right passcode.
        mouseClick(page.offButton, 5, page.offButton.height / 2)
        verify(page.onButton.checked, "stays on until confirmed")
        confirm = topPopup()
        compare(confirm.text, "Please enter your passcode this one last time in order to switch it off")
        typeInto(confirm.content.field, passcode)
        verify(PasscodeManager.isPasscodeSet)
        typeInto(confirm.content.field, "another1")
        tryCompare(popupHelper, "visiblePopupCount", 0)
        verify(!PasscodeManager.isPasscodeSet)
        verify(page.offButton.checked)
    }

    // The confirmation never counts or erases; a click beside it closes it.
    // At a 908-pixel window (its side panel and the settings' tab list
    // aside) "Change Passcode" is whole inside the page.
    function test_changeButtonInsideANarrowPage() {
        verify(PasscodeManager.savePasscode(passcode))
        createPage(908 - 90 - 270)
        var button = findChild(page, "changePasscodeButton")
        tryVerify(function() { return button.visible })
        var right = button.mapToItem(page, button.width, button.height)
        verify(right.x <= page.width, "the button ends at " + right.x + " in a page " + page.width + " wide")
        var look = findChild(page, "setPasscodeLook")
        verify(look.mapToItem(page, look.width, 0).x <= page.width)
    }

    function test_confirmationNeverErases() {
        verify(PasscodeManager.savePasscode(passcode))
        var confirm = popupHelper.showConfirmPasscodePopup()
        var verified = 0
        confirm.passcodeVerified.connect(function() { verified += 1 })
        for (var i = 0; i < 11; ++i)
            confirm.content.passcodeVerificationFailed()
        compare(CalendarManager.calls.length, 0)
        verify(PasscodeManager.isPasscodeSet)
        mouseClick(confirm, 5, 5)
        tryCompare(popupHelper, "visiblePopupCount", 0)
        compare(verified, 0)
        verify(PasscodeManager.isPasscodeSet)
    }

    function test_requireOption() {
        verify(PasscodeManager.savePasscode(passcode))
        createPage()
        verify(panel("activePanel").visible)
        verify(page.launchButton.checked)
        mouseClick(page.activeButton, 5, page.activeButton.height / 2)
        compare(PasscodeManager.requirePasscodeOption, PasscodeEnums.WhenAppWindowBecomesActive)
        mouseClick(page.launchButton, 5, page.launchButton.height / 2)
        compare(PasscodeManager.requirePasscodeOption, PasscodeEnums.WhenAppLaunches)
        PasscodeManager.setRequirePasscodeOption(PasscodeEnums.WhenAppWindowBecomesActive)
        createPage()
        verify(page.activeButton.checked)
    }

    function showLock() {
        var lock = popupHelper.showCheckPasscodePopup()
        verify(lock)
        verify(mainWindow.locked)
        verify(lock.content.field.activeFocus, "the entry takes the keys")
        return lock
    }

    function test_wrongEntries_data() {
        return [
            { tag: "1", count: 1, text: "The passcode is incorrect. Please try again." },
            { tag: "7", count: 7, text: "The passcode is incorrect. Please try again." },
            { tag: "8", count: 8,
              text: "The passcode is incorrect. Please note that we will erase the app data if you enter incorrect passcodes for 10 times in a row" },
            { tag: "9", count: 9,
              text: "The passcode is incorrect. Please note that we will erase the app data if you enter incorrect passcodes for 10 times in a row" }
        ]
    }

    function test_wrongEntries(data) {
        verify(PasscodeManager.savePasscode(passcode))
        var lock = showLock()
        for (var i = 1; i < data.count; ++i)
            lock.content.passcodeVerificationFailed()
        // The last one typed: the field's error look until the next key.
        typeInto(lock.content.field, "wrong-one")
        compare(lock.errorCount, data.count)
        compare(lock.content.errorText, data.text)
        verify(lock.content.field.errorMode)
        keyClick(Qt.Key_Backspace)
        verify(!lock.content.field.errorMode)
        compare(lock.content.errorText, "")
        verify(PasscodeManager.isPasscodeSet)
        compare(popupHelper.visiblePopupCount, 1, "no erasing, no dialog")
    }

    // Right after nine wrong ones it opens; the next lock counts from 0.
    function test_rightEntryUnlocks() {
        verify(PasscodeManager.savePasscode(passcode))
        var lock = showLock()
        for (var i = 0; i < 9; ++i)
            lock.content.passcodeVerificationFailed()
        compare(popupHelper.showCheckPasscodePopup(), undefined, "never a second lock on the first")
        typeInto(lock.content.field, passcode)
        tryCompare(popupHelper, "visiblePopupCount", 0)
        verify(!mainWindow.locked)
        lock = showLock()
        compare(lock.errorCount, 0)
        lock.content.passcodeVerificationFailed()
        compare(lock.content.errorText, "The passcode is incorrect. Please try again.")
        verify(PasscodeManager.isPasscodeSet)
    }

    function tenWrongEntries(lock) {
        for (var i = 0; i < 10; ++i)
            lock.content.passcodeVerificationFailed()
        var dialog = topPopup()
        compare(dialog.titleText, "Remove Your Data")
        verify(dialog.z > lock.z, "the lock's own message shows above it")
        return dialog
    }

    function test_tenthEntryErases_data() {
        return [
            { tag: "no account: the local database is replaced", loggedIn: false },
            { tag: "an account: through the sync manager's logout", loggedIn: true }
        ]
    }

    function test_tenthEntryErases(data) {
        verify(PasscodeManager.savePasscode(passcode))
        NotificationManager.scheduleNotification({ ID: Fixture.taskId }, 0)
        SyncManager.loggedIn = data.loggedIn
        SyncManager.logoutSucceeds = true
        verify(TaskHandler.createTask({ NAME: "Written before the lock", PARENT: PredefinedDataHelper.zelvoBoxId,
                                        PERIOD: "" }))
        var written = TaskHandler.lastCreatedTaskId()
        compare(TaskHandler.getTaskById(written).ID, written)
        var lock = showLock()
        // Without an account the real database is replaced (this test run
        // has its own data folder); with one, the sync manager's logout does it.
        if (data.loggedIn)
            lock.passcodeLock.store = storeStandIn
        var erased = 0
        lock.dataErased.connect(function() { erased += 1 })
        for (var i = 0; i < 9; ++i)
            lock.content.passcodeVerificationFailed()
        var ninth = lock.content.errorText
        lock.content.passcodeVerificationFailed()
        compare(topPopup().titleText, "Remove Your Data")
        compare(lock.content.errorText, ninth, "the error line keeps its text")
        tryCompare(testCase, "sections", [5, 1])
        compare(erased, 1)
        compare(storeStandIn.recreated, 0)
        if (!data.loggedIn) {
            verify(DatabaseHandler.connected)
            compare(TaskHandler.getTaskById(written).ID, undefined, "the user's task is gone")
        }
        compare(SyncManager.callsOf("logout").length, data.loggedIn ? 1 : 0)
        compare(CalendarManager.callsOf("logout").length, 1)
        compare(NotificationManager.scheduled, [])
        verify(!PasscodeManager.isPasscodeSet)
        verify(!mainWindow.locked)
        compare(popupHelper.openPopups.map(function(popup) { return popup.objectName }), ["MessagePopup"],
                "only the message is left")
    }

    // An erasing that fails keeps the lock, the passcode and the data, says
    // so, and the next wrong entry tries again.
    function test_failedErasingKeepsTheLock_data() {
        return [
            { tag: "database", loggedIn: false, fail: "database" },
            { tag: "account logout", loggedIn: true, fail: "logout" },
            { tag: "passcode file", loggedIn: false, fail: "passcode" }
        ]
    }

    function test_failedErasingKeepsTheLock(data) {
        verify(PasscodeManager.savePasscode(passcode))
        NotificationManager.scheduleNotification({ ID: Fixture.taskId }, 0)
        SyncManager.loggedIn = data.loggedIn
        SyncManager.logoutSucceeds = data.fail !== "logout"
        var lock = showLock()
        storeStandIn.succeeds = data.fail !== "database"
        lock.passcodeLock.store = storeStandIn
        if (data.fail === "passcode")
            lock.passcodeLock.passcodes = refusingPasscodes
        var failed = 0
        lock.erasingFailed.connect(function() { failed += 1 })
        tenWrongEntries(lock).accept()
        tryCompare(testCase, "sections", [5])
        tryCompare(lock, "errorCount", 9)
        compare(failed, 1)
        verify(mainWindow.locked)
        verify(PasscodeManager.isPasscodeSet)
        compare(topPopup().titleText, "Unable to erase data")
        verify(topPopup().z > lock.z)
        if (data.fail !== "passcode")
            compare(NotificationManager.scheduled.length, 1, "the reminders stay with the data")
        topPopup().accept()

        storeStandIn.succeeds = true
        lock.passcodeLock.passcodes = PasscodeManager
        SyncManager.logoutSucceeds = true
        lock.content.passcodeVerificationFailed()
        compare(topPopup().titleText, "Remove Your Data")
        tryVerify(function() { return !mainWindow.locked })
        verify(!PasscodeManager.isPasscodeSet)
    }

    function test_removeButtonAsksTwice() {
        verify(PasscodeManager.savePasscode(passcode))
        var lock = showLock()
        lock.passcodeLock.store = storeStandIn
        mouseClick(findChild(lock, "removePasscodeButton"))
        var first = topPopup()
        compare(first.titleText, "Remove Passcode")
        verify(first.z > lock.z)
        first.accept()
        var second = topPopup()
        compare(second.titleText, "Remove Passcode")
        verify(second.messageText.indexOf("We need one more click") === 0)
        answer(second, false)
        verify(mainWindow.locked, "answering no keeps everything")
        verify(PasscodeManager.isPasscodeSet)
        mouseClick(findChild(lock, "removePasscodeButton"))
        answer(topPopup(), true)
        answer(topPopup(), true)
        tryVerify(function() { return !mainWindow.locked })
        verify(!PasscodeManager.isPasscodeSet)
    }

    // Stands in for the replacement of the database, which fails on request.
    RecreationStandIn {
        id: storeStandIn
    }

    // Stands in for a passcode file that cannot be removed.
    RefusingPasscodes {
        id: refusingPasscodes
    }

    // The window's helpers, which the documents reach by these ids.
    // The window's content, which carries out the section switch.
    Item {
        id: contentItem

        function showSection(index) { testCase.sections = testCase.sections.concat([index]) }

        anchors.fill: parent
    }

    FunctionHelper {
        id: functionHelper
    }

    PopupHelper {
        id: popupHelper
    }
}
