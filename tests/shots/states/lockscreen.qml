import "settings"

// The lock screen over the window, after three wrong passcodes.
SettingsShot {
    tab: 0
    prepare: function() { PasscodeManager.savePasscode("secret12") }
    arrange: function(page) {
        shotWindow.sidePanelItem.currentIndex = 1
        var popups = shotWindow.popups
        var lock = popups.showCheckPasscodePopup()
        for (var j = 0; !lock && j < popups.openPopups.length; ++j) {
            if (popups.openPopups[j].objectName === "CheckPasscodePopup")
                lock = popups.openPopups[j]
        }
        for (var i = 0; i < 3; ++i)
            lock.content.passcodeVerificationFailed()
    }
    restore: function() { PasscodeManager.removePasscode() }
}
