import QtQuick 2.15
import QtTest 1.15
import "qrc:/"
import "qrc:/Components"

// The message and question dialogs of the popup helper: their answers, their
// keys and the setting a question's check box keeps.
ZrTestCase {
    id: testCase

    name: "MessagePopup"

    property int answers: 0

    function init() {
        answers = 0
        Settings.showProjectsTip = true
    }

    function cleanup() {
        var open = popupHelper.openPopups.slice()
        for (var i = 0; i < open.length; ++i)
            open[i].destroyPopup()
        checkWarnings()
    }

    function answer() {
        answers++
    }

    // The top dialog, laid out.
    function current() {
        var dialog = popupHelper.getCurrentPopup()
        dialog.acceptButton.parent.forceLayout()
        return dialog
    }

    function test_messageRunsItsCallbackOnce() {
        popupHelper.showMessageDialog("Export error", "The file could not be written.", answer)
        var dialog = current()
        compare(dialog.objectName, "MessagePopup")
        compare(dialog.acceptButton.text, "Ok")
        verify(!dialog.cancelButton.visible)
        tryVerify(function() { return dialog.acceptButton.activeFocus })
        mouseClick(dialog.acceptButton)
        compare(answers, 1)
        compare(popupHelper.visiblePopupCount, 0)
    }

    function test_messageClosedWithItsParentStillAnswers() {
        var holder = createTemporaryObject(holderComponent, contentItem)
        var dialog = popupHelper.showPopup(popupHelper.documentComponent("MessagePopup"), holder)
        dialog.accepted.connect(answer)
        holder.destroy()
        tryCompare(popupHelper, "visiblePopupCount", 0)
        compare(answers, 1)
    }

    function test_ownButtonText() {
        popupHelper.showNotificationLimitMessage()
        compare(current().acceptButton.text, "Ok, I see")
        compare(current().titleText, "Warning")
    }

    function test_questionAnswers_data() {
        return [
            { tag: "accepted", button: "acceptButton", answers: 1 },
            { tag: "cancelled", button: "cancelButton", answers: 0 }
        ]
    }

    function test_questionAnswers(data) {
        popupHelper.showQuestionDialog("Remove", "Remove the project?", answer)
        var dialog = current()
        verify(dialog.cancelButton.visible)
        compare(dialog.acceptButton.text, "Yes")
        verify(!dialog.checkBoxVisible)
        mouseClick(dialog[data.button])
        compare(answers, data.answers)
        compare(popupHelper.visiblePopupCount, 0)
    }

    function test_checkBoxKeepsTheSetting_data() {
        return [
            { tag: "ticked and accepted", tick: true, button: "acceptButton", stored: false },
            { tag: "left and accepted", tick: false, button: "acceptButton", stored: true },
            { tag: "ticked and cancelled", tick: true, button: "cancelButton", stored: true }
        ]
    }

    function test_checkBoxKeepsTheSetting(data) {
        popupHelper.showQuestionDialog("Tip", "Show the tip?", answer, "Don't show again", "showProjectsTip")
        var dialog = current()
        verify(dialog.checkBoxVisible)
        compare(dialog.checkBoxText, "Don't show again")
        if (data.tick)
            dialog.checkBoxChecked = true
        mouseClick(dialog[data.button])
        compare(Settings.showProjectsTip, data.stored)
    }

    function test_keys() {
        popupHelper.showQuestionDialog("Remove", "Remove the project?", answer, "", "", true)
        var dialog = current()
        tryVerify(function() { return dialog.cancelButton.activeFocus })
        keyClick(Qt.Key_Tab)
        verify(dialog.acceptButton.activeFocus)
        keyClick(Qt.Key_Left)
        verify(dialog.cancelButton.activeFocus)
        keyClick(Qt.Key_Right)
        verify(dialog.acceptButton.activeFocus)
        keyClick(Qt.Key_Backtab)
        verify(dialog.cancelButton.activeFocus)
        keyClick(Qt.Key_Return)
        compare(answers, 0)
        compare(popupHelper.visiblePopupCount, 0)

        popupHelper.showQuestionDialog("Remove", "Remove the project?", answer)
        tryVerify(function() { return current().acceptButton.activeFocus })
        keyClick(Qt.Key_Return)
        compare(answers, 1)
    }

    // A question with a third answer: each button gives its own answer
    // once, and Tab goes round the three in the row's order.
    function test_thirdAnswer_data() {
        return [
            { tag: "accepted", button: "acceptButton", accepted: 1, other: 0 },
            { tag: "the third answer", button: "otherButton", accepted: 0, other: 1 },
            { tag: "cancelled", button: "cancelButton", accepted: 0, other: 0 }
        ]
    }

    function test_thirdAnswer(data) {
        var dialog = popupHelper.showDocument("MessagePopup", {
            titleText: "Quit", messageText: "Save first?", rejectButtonVisible: true,
            acceptButtonText: "Save and Quit", discardButtonText: "Quit Without Saving"
        })
        var others = 0
        dialog.accepted.connect(answer)
        dialog.discarded.connect(function() { others++ })
        dialog = current()
        var buttons = dialog.acceptButton.parent.children
        var other = null
        for (var i = 0; i < buttons.length; ++i) {
            if (buttons[i].text === "Quit Without Saving")
                other = buttons[i]
        }
        verify(other && other.visible)
        tryVerify(function() { return dialog.acceptButton.activeFocus })
        keyClick(Qt.Key_Tab)
        verify(other.activeFocus)
        keyClick(Qt.Key_Tab)
        verify(dialog.cancelButton.activeFocus)
        keyClick(Qt.Key_Tab)
        verify(dialog.acceptButton.activeFocus)

        mouseClick(data.button === "otherButton" ? other : dialog[data.button])
        compare(answers, data.accepted)
        compare(others, data.other)
        compare(popupHelper.visiblePopupCount, 0)
    }

    function test_stacksAboveOtherPopups() {
        var other = popupHelper.showPopup(plainPopup)
        popupHelper.showMessageDialog("Sync error", "Try again.")
        var dialog = current()
        verify(dialog.z > other.z)
        mouseClick(dialog.acceptButton)
        verify(popupHelper.getCurrentPopup() === other)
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

    Component {
        id: holderComponent

        Item { anchors.fill: parent }
    }

    Component {
        id: plainPopup

        Popup {}
    }
}
