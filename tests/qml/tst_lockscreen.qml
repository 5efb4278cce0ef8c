import QtQuick 2.15
import QtTest 1.15

// The lock screen in the main window: shown at start while a passcode is
// set, above every popup opened before or after it, with the menu bar, the
// status bar, the bars and every command standing aside until the right
// passcode is typed.
ZrTestCase {
    id: testCase

    name: "LockScreen"

    readonly property string passcode: "secret12"
    property var window: null

    function init() {
        // A first launch's welcome wizard is a popup too.
        Settings.showWelcomeScreen = false
        AnalyticsManager.reset()
        SyncManager.loggedIn = false
        verify(PasscodeManager.savePasscode(passcode))
        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = createTemporaryObject(component, testCase)
        verify(window)
    }

    function cleanup() {
        window = null
        if (PasscodeManager.isPasscodeSet)
            verify(PasscodeManager.removePasscode())
        checkWarnings()
    }

    function lock() {
        var locks = window.popups.openPopups.filter(function(popup) {
            return popup.objectName === "CheckPasscodePopup"
        })
        compare(locks.length, 1)
        return locks[0]
    }

    // The child drawn on top at the window's centre: the highest z, and of
    // equal ones the last (childAt goes by order alone).
    function topItemAtCentre() {
        var area = window.contentArea
        var top = null
        for (var i = 0; i < area.children.length; ++i) {
            var child = area.children[i]
            if (!child.visible || !child.contains(child.mapFromItem(area, area.width / 2, area.height / 2)))
                continue
            if (top === null || child.z >= top.z)
                top = child
        }
        return top
    }

    function unlock() {
        var content = lock().content
        content.field.text = passcode
        content.check()
        tryVerify(function() { return !window.locked })
    }

    function test_lockedAtStart() {
        var popup = lock()
        verify(window.locked)
        verify(!window.menuBar.visible)
        verify(!window.footer.visible)
        verify(!window.toolBarItem.enabled)
        verify(!window.sidePanelItem.enabled)
        compare(topItemAtCentre(), popup)
        unlock()
        verify(window.menuBar.visible)
        verify(window.footer.visible)
        verify(window.toolBarItem.enabled)
        verify(window.sidePanelItem.enabled)
        compare(window.popups.visiblePopupCount, 0)
    }

    // Nothing the keyboard shortcuts, the add action or the side panel ask
    // for acts behind it (the menu bar is hidden, and the bars are disabled).
    // Wrong passcodes typed quickly shake the window again while it still
    // shakes: it comes to rest where it was.
    function test_quickShakesLeaveTheWindowInPlace() {
        var shake = findChild(window, "shakeAnimation")
        verify(shake)
        var rest = window.x
        window.shakeWindow()
        tryVerify(function() { return shake.running && window.x !== rest })
        window.shakeWindow()
        tryCompare(shake, "running", false, 5000)
        compare(window.x, rest)
    }

    function test_commandsStandAside_data() {
        return [
            { tag: "new task shortcut", act: function() { KeyboardHelper.newTaskRequested() } },
            { tag: "inbox task shortcut", act: function() { KeyboardHelper.newZelvoBoxTaskRequested() } },
            { tag: "search shortcut", act: function() { KeyboardHelper.searchRequested() } },
            { tag: "tool bar add", act: function() { window.toolBarItem.addButtonClicked() } },
            { tag: "side panel click", act: function() {
                mouseClick(window.sidePanelItem, window.sidePanelItem.width / 2, 40)
            } }
        ]
    }

    function test_commandsStandAside(data) {
        lock()
        AnalyticsManager.reset()
        var section = window.sidePanelItem.currentIndex
        data.act()
        verify(window.locked)
        compare(window.popups.visiblePopupCount, 1)
        compare(topItemAtCentre(), lock(), "the lock stays on top")
        compare(window.sidePanelItem.currentIndex, section)
        compare(AnalyticsManager.calls, [])
        verify(!window.toolBarItem.searchActive)
        compare(window.commandState.available, false)
    }

    // The lock's own questions show above it, the safe answer preselected;
    // answered, they leave the lock on top.
    function test_ownQuestionsAboveTheLock() {
        var popup = lock()
        popup.passcodeLock.askToRemove()
        var question = topItemAtCentre()
        compare(question.objectName, "MessagePopup")
        verify(question.cancelButton.focus, "the safe answer is preselected")
        question.reject()
        tryVerify(function() { return topItemAtCentre() === popup })
        verify(window.locked)
    }

    // Popups opened before and after the lock stay below it.
    function test_lockAboveEveryPopup() {
        unlock()
        window.popups.showMessageDialog("Before", "Opened before the lock")
        var before = window.popups.getCurrentPopup()
        compare(topItemAtCentre(), before)
        window.popups.showCheckPasscodePopup()
        var popup = lock()
        compare(topItemAtCentre(), popup)
        SyncManager.networkError(0)
        var after = window.popups.openPopups[window.popups.openPopups.length - 1]
        compare(after.objectName, "MessagePopup")
        verify(after !== before)
        compare(topItemAtCentre(), popup, "a message that came while locked waits below")
        window.popups.showCheckPasscodePopup()
        lock()
        unlock()
        compare(topItemAtCentre(), after)
    }
}
