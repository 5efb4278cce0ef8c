import "settings"

// The account tab while logged out.
SettingsShot {
    tab: 1
    prepare: function() { SyncManager.loggedIn = false }
}
