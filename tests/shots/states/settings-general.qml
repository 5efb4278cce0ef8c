import "settings"

SettingsShot {
    tab: 0
}
