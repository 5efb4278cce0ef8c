import com.brenik.managers 1.0

// Silent synchronisations: some time after the last change, on wake-up, when
// the network comes back and at local midnight (startSyncDelayed, sync,
// handleOnlineState, setupDayChangeTimer). The window binds editPanelOpen.
AutoSync {
    syncManager: SyncManager
    helper: Helper
}
