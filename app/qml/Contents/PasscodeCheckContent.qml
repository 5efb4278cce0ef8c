import QtQuick 2.15
import "../Components"

// The passcode entry panel of the lock screen and of the confirmation popup.
Rectangle {
    id: content

    property alias labelText: label.text
    property alias errorText: errorLabel.text
    property alias removeButtonVisible: removeButton.visible
    readonly property alias field: field

    signal passcodeVerified()
    signal passcodeVerificationFailed()
    signal removeButtonClicked()

    function check() {
        if (PasscodeManager.verifyPasscode(field.text)) {
            field.errorMode = false
            passcodeVerified()
        } else {
            passcodeVerificationFailed()
            field.errorMode = true
        }
    }

    width: 620
    height: 400
    color: appStyle.forms.passcodeBgColor

    // Nothing behind the panel hears a click on it.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    Rectangle {
        id: topBar

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 120
        color: Settings.applicationColor

        Image {
            anchors.centerIn: parent
            width: 60
            height: 60
            sourceSize: Qt.size(60, 60)
            source: "qrc:/icons/other/passcode.svg"
        }
    }

    Column {
        anchors.top: topBar.bottom
        anchors.topMargin: 20
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 14

        Text {
            id: label

            anchors.horizontalCenter: parent.horizontalCenter
            width: content.width * 0.7
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.pixelSize: 24
            font.bold: true
            color: appStyle.forms.passcodeTitleColor
        }

        PasscodeTextField {
            id: field

            anchors.horizontalCenter: parent.horizontalCenter
            echoMode: TextInput.Password
            focus: true
            Component.onCompleted: forceActiveFocus()
            onAccepted: content.check()
            onTextChanged: errorMode = false
            onErrorModeChanged: {
                if (!errorMode)
                    errorLabel.text = ""
            }
        }

        Text {
            id: errorLabel

            objectName: "errorLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            width: field.width * 1.4
            height: 48
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.pixelSize: 16
            color: appStyle.colors.red
        }
    }

    TextButton {
        id: removeButton

        objectName: "removePasscodeButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        text: qsTr("Remove Passcode")
        fontSize: 16
        fontColor: appStyle.forms.passcodeRemoveColor
        onClicked: content.removeButtonClicked()
    }
}
