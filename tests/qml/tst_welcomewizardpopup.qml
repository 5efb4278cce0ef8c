import QtQuick 2.15
import QtTest 1.15
import "qrc:/"

// The welcome wizard: "Continue" on the second page only while a phrase is
// chosen, every phrase read whole, and the welcome turned off once the
// wizard goes.
ZrTestCase {
    id: testCase

    property string languageAtStart

    name: "WelcomeWizardPopup"
    // The main window's least size.
    width: 800
    height: 680

    function initTestCase() {
        languageAtStart = Settings.applicationLanguage
    }

    function init() {
        Settings.showWelcomeScreen = true
    }

    function cleanup() {
        if (Settings.applicationLanguage !== languageAtStart) {
            Settings.applicationLanguage = languageAtStart
            GuiManager.reloadTranslations()
        }
        checkWarnings()
    }

    function openWizard() {
        var popup = popupHelper.showPopup(popupHelper.documentComponent("WelcomeWizardPopup"))
        verify(popup)
        // The first page's picture fits itself to the window: click only once
        // the page has been laid out at its final size.
        tryVerify(function() { return !isPolishScheduled(popup.firstButton.parent) })
        return popup
    }

    function test_continueNeedsAChoice() {
        var wizard = openWizard()
        mouseClick(wizard.firstButton)
        compare(wizard.swipeView.currentIndex, 1)
        verify(!wizard.secondButton.enabled)

        var first = wizard.phrases.itemAt(0)
        var third = wizard.phrases.itemAt(2)
        tryVerify(function() { return first.width > 0 && first.height > 0 })
        // A press while the pages still slide would only stop the slide.
        var pages = wizard.swipeView.contentItem
        tryVerify(function() { return Math.abs(pages.contentX - wizard.swipeView.currentItem.x) < 1 })
        mouseClick(first)
        verify(wizard.secondButton.enabled)
        mouseClick(third)
        mouseClick(first)
        verify(wizard.secondButton.enabled)
        mouseClick(third)
        // Choosing and unchoosing the same phrases leaves nothing chosen.
        verify(!wizard.secondButton.enabled)
        verify(Settings.showWelcomeScreen)

        mouseClick(first)
        var gone = false
        wizard.aboutToBeDestroyed.connect(function() { gone = true })
        mouseClick(wizard.secondButton)
        verify(gone)
        verify(!Settings.showWelcomeScreen)
    }

    // At the window's least size every phrase is read whole, in either
    // language, and the second page's button stays in the window.
    function test_phrasesFitTheLeastWindow_data() {
        return [ { tag: "English", language: "en" }, { tag: "Russian", language: "ru" } ]
    }

    function test_phrasesFitTheLeastWindow(data) {
        Settings.applicationLanguage = data.language
        GuiManager.reloadTranslations()
        var wizard = openWizard()
        mouseClick(wizard.firstButton)
        var pages = wizard.swipeView.contentItem
        tryVerify(function() { return Math.abs(pages.contentX - wizard.swipeView.currentItem.x) < 1 })
        compare(wizard.phrases.itemAt(0).label.text.indexOf("I want") === 0, data.language === "en")
        for (var i = 0; i < wizard.phrases.count; ++i) {
            var phrase = wizard.phrases.itemAt(i)
            verify(!phrase.label.truncated, phrase.label.text)
            verify(phrase.label.height <= phrase.height, phrase.label.text)
        }
        var bottom = wizard.secondButton.mapToItem(testCase, 0, wizard.secondButton.height).y
        verify(bottom <= testCase.height, "the button ends at " + bottom)
        wizard.destroyPopup()
    }

    function test_goingAwayOtherwiseTurnsTheWelcomeOff() {
        var wizard = openWizard()
        wizard.destroyPopup()
        verify(!Settings.showWelcomeScreen)
    }

    Item {
        id: mainWindow

        anchors.fill: parent
    }

    Item {
        id: contentItem

        anchors.fill: parent
    }

    FunctionHelper {
        id: functionHelper
    }

    PopupHelper {
        id: popupHelper
    }
}
