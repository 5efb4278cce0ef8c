import QtQuick 2.15
import "../Components"
import "../Contents"

// Asks for the current passcode before it is switched off or changed. Wrong
// entries are only refused: nothing is counted or erased here.
Popup {
    id: popup

    property alias text: content.labelText
    readonly property alias content: content

    signal passcodeVerified()

    destroyOnClick: true

    onVisibleChanged: {
        if (visible)
            content.field.forceActiveFocus()
    }

    BorderImage {
        anchors.centerIn: parent
        width: content.width + 16
        height: content.height + 16
        border { left: 8; top: 8; right: 8; bottom: 8 }
        source: "qrc:/icons/popup/tree_popup_bg.png"

        PasscodeCheckContent {
            id: content

            anchors.centerIn: parent
            removeButtonVisible: false
            onPasscodeVerified: {
                popup.passcodeVerified()
                popup.destroyPopup()
            }
            onPasscodeVerificationFailed: {
                GuiManager.shakeWindow()
                errorText = qsTr("The passcode is incorrect. Please try again.")
            }
        }
    }
}
