import "settings"

// The calendar tab with no calendar linked, at the smallest window size.
SettingsShot {
    tab: 2
    windowWidth: 800
    windowHeight: 680
}
