import QtQuick 2.15

// Silent synchronisations: some time after the last change, on wake-up, when
// the network comes back and at local midnight.
Item {
    id: manager

    // How long after the last change the synchronisation starts.
    property int syncDelay: 10000
    // True while the page the user works on has its edit panel open; the
    // window binds it. No synchronisation starts under an open editor.
    property bool editPanelOpen: false
    readonly property alias autoSyncTimer: autoSyncTimer
    readonly property alias dayChangeTime: dayChangeTime

    // Asks the window to move the daily plan to the current day.
    signal dateRefreshRequested()

    function startSyncDelayed() {
        if (!SyncManager.loggedIn)
            return
        Logger.info("Sync scheduled in " + Math.round(syncDelay / 1000) + " secs.")
        autoSyncTimer.restart()
    }

    function sync() {
        // The timer may have been armed before a logout.
        if (!SyncManager.loggedIn)
            return
        if (editPanelOpen || SyncManager.active) {
            Logger.info("Edit panel is opened or sync is already active. Delay Auto-Sync again.")
            startSyncDelayed()
            return
        }
        Logger.info("Starting auto-sync process...")
        SyncManager.startSilent()
    }

    function handleOnlineState(delayed) {
        if (SyncManager.loggedIn) {
            if (delayed)
                startSyncDelayed()
            else
                sync()
        }
        dateRefreshRequested()
        setupDayChangeTimer()
    }

    function setupDayChangeTimer() {
        dayChangeTime.stop()
        dayChangeTime.interval = DayChange.msecsToNextMidnight(Helper.now())
        dayChangeTime.restart()
    }

    Component.onCompleted: setupDayChangeTimer()

    Timer {
        id: autoSyncTimer

        interval: manager.syncDelay
        repeat: false
        onTriggered: manager.sync()
    }

    Timer {
        id: dayChangeTime

        repeat: false
        onTriggered: manager.handleOnlineState(false)
    }
}
