import "settings"

// The account tab while logged in.
SettingsShot {
    tab: 1
    prepare: function() {
        Settings.clientLogin = "anna@example.org"
        SyncManager.loggedIn = true
    }
    restore: function() {
        SyncManager.loggedIn = false
        Settings.clientLogin = ""
    }
}
