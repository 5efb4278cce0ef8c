import "settings"

SettingsShot {
    tab: 4
}
