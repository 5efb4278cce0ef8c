import "settings"

// The calendar tab with no calendar linked.
SettingsShot {
    tab: 2
}
