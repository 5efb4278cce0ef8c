import "settings"

// The passcode tab with a passcode set, at the width the window opens with
// on a screen 1280 wide.
SettingsShot {
    tab: 3
    windowWidth: 908
    prepare: function() { PasscodeManager.savePasscode("secret12") }
    arrange: function(page) {
        // The lock the start-up shows is not this state's subject.
        var popups = shotWindow.popups.openPopups
        for (var i = popups.length - 1; i >= 0; --i)
            popups[i].destroyPopup()
    }
    restore: function() { PasscodeManager.removePasscode() }
}
