import "settings"

// The passcode tab while no passcode is set, the entry panel open.
SettingsShot {
    tab: 3
    arrange: function(page) {
        var passcode = page.pageLoader.item
        passcode.onButton.clicked()
        passcode.passcodeField.valueText = "abc"
    }
}
