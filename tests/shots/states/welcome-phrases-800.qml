import "window"

// The welcome wizard's phrases at the smallest window size, the first and
// the last chosen.
MainWindowShot {
    windowWidth: 800
    windowHeight: 680
    welcome: true
    arrange: function(window) {
        var wizard = window.popups.welcomeWizardPopup
        wizard.swipeView.currentIndex = 1
        wizard.phrases.itemAt(0).chosen = true
        wizard.phrases.itemAt(6).chosen = true
        wizard.chosenCount = 2
    }
}
