import QtQuick 2.15
import com.brenik.managers 1.0
import "../Components"
import "../Contents"

// The lock screen: over the whole window and above every other popup, with
// every command of the window standing aside while it is shown. Ten wrong
// passcodes in a row erase the user's data; the lock goes only when the
// erasing succeeded.
Popup {
    id: popup

    // Wrong entries since this lock screen was opened.
    readonly property alias errorCount: passcodeLock.errorCount
    readonly property alias content: content
    // What the lock does with the entries; a test may hand its services stand-ins.
    readonly property alias passcodeLock: passcodeLock

    signal dataErased()
    signal erasingFailed()

    objectName: "CheckPasscodePopup"
    z: 2000

    // The entry takes the keys as soon as the lock shows.
    onVisibleChanged: {
        if (visible)
            content.field.forceActiveFocus()
    }

    Component.onCompleted: mainWindow.locked = true
    // The window may be going first, as the program ends.
    Component.onDestruction: {
        if (mainWindow)
            mainWindow.locked = false
    }

    PasscodeLock {
        id: passcodeLock

        sync: SyncManager
        store: Helper
        passcodes: PasscodeManager
        notifications: NotificationManager
        calendar: CalendarManager

        onShakeRequested: GuiManager.shakeWindow()
        onErrorTextRequested: content.errorText = text
        // The lock's own dialogs belong above it.
        onMessageRequested: popupHelper.showMessageBox(title, text, undefined, "", false, popup)
        onRemovalQuestionRequested: {
            var dialog = popupHelper.showMessageBox(title, text, passcodeLock.confirmRemoval, "", true, popup)
            if (dialog)
                dialog.selectCancelButton()
        }
        onLastQuestionRequested: popupHelper.showMessageBox(title, text, passcodeLock.resetUserData, "", true, popup)
        onSectionRequested: contentItem.showSection(section)
        onDataErased: {
            popup.dataErased()
            popup.destroyPopup()
        }
        onErasingFailed: popup.erasingFailed()
    }

    Rectangle {
        id: background

        anchors.fill: parent
        color: appStyle.shell.lockScreen.bgColor

        // Takes every click, so nothing behind the lock reacts.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onWheel: wheel.accepted = true
        }

        PasscodeCheckContent {
            id: content

            anchors.horizontalCenter: parent.horizontalCenter
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: -40
            labelText: qsTr("Please enter your app passcode")
            onPasscodeVerified: popup.destroyPopup()
            onPasscodeVerificationFailed: passcodeLock.wrongPasscode()
            onRemoveButtonClicked: passcodeLock.askToRemove()
        }

        Column {
            id: signature

            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 20
            spacing: 6
            opacity: y < content.y + content.height + 20 ? 0 : 1

            Behavior on opacity { NumberAnimation { duration: 200 } }

            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 45
                height: 45
                sourceSize: Qt.size(45, 45)
                source: "qrc:/icons/appicon/square_icon.png"
            }

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Zelvora ™")
                font.pixelSize: 16
                color: appStyle.shell.lockScreen.signatureColor
            }
        }
    }
}
