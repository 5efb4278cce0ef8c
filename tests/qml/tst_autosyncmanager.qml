import QtQuick 2.15
import QtTest 1.15
import "qrc:/"

ZrTestCase {
    id: testCase

    readonly property int delay: 400

    function startSilentCount() {
        return SyncManager.callsOf("startSilent").length
    }

    function init() {
        SyncManager.reset()
        SyncManager.loggedIn = true
        SyncManager.active = false
    }

    function cleanup() {
        SyncManager.loggedIn = false
        SyncManager.active = false
        TestClock.reset()
        checkWarnings()
    }

    function createManager() {
        return createTemporaryObject(managerComponent, testCase, { syncDelay: delay })
    }

    function test_startsAfterTheDelay() {
        var manager = createManager()
        manager.startSyncDelayed()
        verify(manager.autoSyncTimer.active)
        compare(startSilentCount(), 0)
        tryVerify(function() { return startSilentCount() === 1 })
    }

    function test_newChangeDelaysAgain() {
        var manager = createManager()
        var firedAt = 0
        manager.autoSyncTimer.timeout.connect(function() { firedAt = Date.now() })
        var start = Date.now()
        manager.startSyncDelayed()
        halfway.interval = delay / 2
        halfwaySpy.clear()
        halfway.start()
        halfwaySpy.wait(delay * 10)
        var again = Date.now()
        verify(again - start >= delay / 2 * 0.9)
        compare(startSilentCount(), 0)
        manager.startSyncDelayed()
        tryVerify(function() { return startSilentCount() === 1 }, delay * 10)
        // Coarse timers may fire up to a twentieth early.
        verify(firedAt - again >= delay * 0.9, "fired " + (firedAt - again) + " ms after the second change")
    }

    function test_delayedWhileEditPanelOpenOrSyncRuns_data() {
        return [
            { tag: "edit panel open", editPanelOpen: true, active: false },
            { tag: "synchronisation running", editPanelOpen: false, active: true }
        ]
    }

    function test_delayedWhileEditPanelOpenOrSyncRuns(data) {
        var manager = createManager()
        manager.editPanelOpen = data.editPanelOpen
        SyncManager.active = data.active
        manager.sync()
        compare(startSilentCount(), 0)
        verify(manager.autoSyncTimer.active, "delayed again")
        // Still busy when the timer fires: delayed once more.
        var spy = createTemporaryObject(spyComponent, testCase, { target: manager.autoSyncTimer })
        spy.wait(delay * 10)
        compare(startSilentCount(), 0)
        verify(manager.autoSyncTimer.active)
        manager.editPanelOpen = false
        SyncManager.active = false
        tryVerify(function() { return startSilentCount() === 1 }, delay * 10)
    }

    function test_loggedOut() {
        var manager = createManager()
        SyncManager.loggedIn = false
        manager.startSyncDelayed()
        verify(!manager.autoSyncTimer.active)
        manager.handleOnlineState(false)
        manager.handleOnlineState(true)
        verify(!manager.autoSyncTimer.active)
        compare(startSilentCount(), 0)
    }

    function test_logoutWhileTimerRuns() {
        var manager = createManager()
        manager.startSyncDelayed()
        SyncManager.loggedIn = false
        var spy = createTemporaryObject(spyComponent, testCase, { target: manager.autoSyncTimer })
        spy.wait(delay * 10)
        compare(startSilentCount(), 0)
    }

    function test_onlineAndWakeUp_data() {
        return [
            { tag: "back online", delayed: false, immediate: 1 },
            { tag: "woke up", delayed: true, immediate: 0 }
        ]
    }

    function test_onlineAndWakeUp(data) {
        var manager = createManager()
        var refreshSpy = createTemporaryObject(refreshSpyComponent, testCase, { target: manager })
        TestClock.set(new Date(2026, 2, 18, 22, 0, 0))
        manager.handleOnlineState(data.delayed)
        compare(startSilentCount(), data.immediate)
        compare(manager.autoSyncTimer.active, data.delayed)
        compare(refreshSpy.count, 1)
        verify(manager.dayChangeTime.active)
        compare(manager.dayChangeTime.interval, 2 * 3600 * 1000)
        tryVerify(function() { return startSilentCount() === 1 }, delay * 10)
    }

    function test_midnightTimerArmedAtStart() {
        TestClock.set(new Date(2026, 2, 18, 23, 59, 0))
        var manager = createManager()
        verify(manager.dayChangeTime.active)
        compare(manager.dayChangeTime.interval, 60 * 1000)
    }

    function test_midnightStartsSync() {
        var manager = createManager()
        var refreshSpy = createTemporaryObject(refreshSpyComponent, testCase, { target: manager })
        // The clock reaches midnight when the timer fires.
        manager.dateRefreshRequested.connect(function() { TestClock.set(new Date(2026, 2, 19, 0, 0, 1)) })
        TestClock.set(new Date(2026, 2, 18, 23, 59, 59))
        manager.setupDayChangeTimer()
        compare(manager.dayChangeTime.interval, 1000)
        tryCompare(refreshSpy, "count", 1, 5000)
        compare(startSilentCount(), 1)
        verify(manager.dayChangeTime.active)
        compare(manager.dayChangeTime.interval, 24 * 3600 * 1000 - 1000, "armed again for the next day")
    }

    Timer {
        id: halfway

        repeat: false
    }

    SignalSpy {
        id: halfwaySpy

        target: halfway
        signalName: "triggered"
    }

    Component {
        id: spyComponent

        SignalSpy { signalName: "timeout" }
    }

    Component {
        id: refreshSpyComponent

        SignalSpy { signalName: "dateRefreshRequested" }
    }

    Component {
        id: managerComponent

        AutoSyncManager {}
    }
}
