import QtQuick 2.15
import "window"

// The welcome wizard's phrases at the smallest window size, the first and
// the last chosen.
MainWindowShot {
    id: shot

    // The start-up flow opens the wizard once the window is shown, and the
    // second page slides in.
    readonly property var wizard: shotWindow && shotWindow.popups.welcomeWizardPopup
                                 ? shotWindow.popups.welcomeWizardPopup : null
    readonly property bool shotReady: wizard !== null && wizard.swipeView.currentIndex === 1
                                      && Math.abs(wizard.swipeView.contentItem.contentX
                                                  - wizard.swipeView.currentItem.x) < 1

    windowWidth: 800
    windowHeight: 680
    welcome: true
    onWizardChanged: {
        if (!wizard)
            return
        wizard.swipeView.currentIndex = 1
        wizard.phrases.itemAt(0).chosen = true
        wizard.phrases.itemAt(6).chosen = true
        wizard.chosenCount = 2
    }
}
