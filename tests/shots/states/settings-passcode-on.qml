import "settings"

// The passcode tab with a passcode set.
SettingsShot {
    tab: 3
    prepare: function() { PasscodeManager.savePasscode("secret12") }
    arrange: function(page) {
        // The lock the start-up shows is not this state's subject.
        var popups = shotWindow.popups.openPopups
        for (var i = popups.length - 1; i >= 0; --i)
            popups[i].destroyPopup()
    }
    restore: function() { PasscodeManager.removePasscode() }
}
