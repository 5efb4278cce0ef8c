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
    property int errorCount: 0
    readonly property alias content: content
    readonly property bool hasMainWindow: typeof mainWindow !== "undefined" && mainWindow !== null
    // The steps of the erasing, each answering whether it succeeded; a test
    // may stand in for them.
    property var recreateDatabase: function() { return Helper.recreateDatabase() }
    property var logoutAccount: function() {
        SyncManager.logout()
        return !SyncManager.loggedIn
    }
    property var removePasscode: function() { return PasscodeManager.removePasscode() }

    signal dataErased()
    signal erasingFailed()

    function showSection(index) {
        if (hasMainWindow)
            mainWindow.showSection(index)
    }

    // The lock's own dialogs belong above it.
    function showDialog(title, message, yesCallback, question) {
        var dialog = popupHelper.showMessageBox(title, message, yesCallback, "", !!question)
        if (dialog)
            dialog.z = popup.z + 1
        return dialog
    }

    function passcodeFailed() {
        GuiManager.shakeWindow()
        errorCount += 1
        if (errorCount >= 10) {
            showDialog(qsTr("Remove Your Data"),
                       qsTr("We had to erase your data and passcode settings because you entered a wrong passcode 10 times in a row. In order to restore your data please login to your account in the Sync settings menu"))
            functionHelper.callAfterProcessEventQueue(resetUserData)
        } else if (errorCount >= 8) {
            content.errorText = qsTr("The passcode is incorrect. Please note that we will erase the app data if you enter incorrect passcodes for 10 times in a row")
        } else {
            content.errorText = qsTr("The passcode is incorrect. Please try again.")
        }
    }

    function askToRemove() {
        var dialog = showDialog(qsTr("Remove Passcode"),
                                qsTr("Are you sure you want to remove your passcode? Please note that it will erase all the Zelvora data locally stored on this PC. If you had sync set up and running, you will need to login to your Zelvora account again in order to restore it."),
                                function() {
                                    popup.showDialog(qsTr("Remove Passcode"),
                                                     qsTr("We need one more click to make sure you're ok with erasing all your local data. Still want to remove your passcode and Zelvora data from this computer?"),
                                                     popup.resetUserData, true)
                                }, true)
        if (dialog)
            dialog.selectCancelButton()
    }

    function resetUserData() {
        showSection(Section.Settings)
        functionHelper.delayFunctionCall(100, eraseData)
    }

    function eraseData() {
        var erased = SyncManager.loggedIn ? logoutAccount() : recreateDatabase()
        if (erased) {
            NotificationManager.removeAllNotifications()
            CalendarManager.logout()
            erased = removePasscode()
        }
        if (!erased) {
            Logger.error("The user's data could not be erased; the lock stays.")
            // The next wrong passcode tries the erasing again.
            errorCount = 9
            showDialog(qsTr("Unable to erase data"),
                       qsTr("Your data could not be erased, so the app stays locked. Please make sure the app's data folder can be written to, then enter your passcode or try again."))
            erasingFailed()
            return
        }
        showSection(Section.DailyPlan)
        dataErased()
        destroyPopup()
    }

    objectName: "CheckPasscodePopup"
    z: 2000

    // The entry takes the keys as soon as the lock shows.
    onVisibleChanged: {
        if (visible)
            content.field.forceActiveFocus()
    }

    Component.onCompleted: {
        if (hasMainWindow)
            mainWindow.locked = true
    }

    Component.onDestruction: {
        if (hasMainWindow)
            mainWindow.locked = false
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
            onPasscodeVerificationFailed: popup.passcodeFailed()
            onRemoveButtonClicked: popup.askToRemove()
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
