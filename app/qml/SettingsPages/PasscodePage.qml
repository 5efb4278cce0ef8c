import QtQuick 2.15
import QtQuick.Controls 1.4
import com.brenik.managers 1.0
import "../Components"

// Switches the passcode on and off, changes it, and chooses when it is asked
// for. Switching it off or changing it asks for the current one first.
Flickable {
    id: page

    property alias changePasscodeMode: entry.changing
    readonly property color textColor: appStyle.controls.bodyText
    readonly property color headingColor: appStyle.controls.accentText
    readonly property bool entryShown: onButton.checked && (changePasscodeMode || !PasscodeManager.isPasscodeSet)
    readonly property bool activeShown: onButton.checked && !entryShown
    readonly property alias offButton: offButton
    readonly property alias onButton: onButton
    readonly property alias passcodeField: passcodeField
    readonly property alias repeatField: repeatField
    readonly property alias saveButton: saveButton
    readonly property alias warningText: warning.text
    readonly property alias launchButton: launchButton
    readonly property alias activeButton: activeButton

    contentWidth: width
    contentHeight: column.height + 80
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    PasscodeEntry {
        id: entry

        manager: PasscodeManager
        first: passcodeField.valueText
        second: repeatField.valueText
        onRefused: popupHelper.showMessageDialog(title, message)
        onCleared: {
            passcodeField.valueText = ""
            repeatField.valueText = ""
        }
        onRemoved: offButton.checked = true
        onChangeStarted: passcodeField.activate()
        onCurrentPasscodeRequested: {
            var popup = popupHelper.showConfirmPasscodePopup()
            if (!popup)
                return
            popup.text = text
            popup.passcodeVerified.connect(entry.currentPasscodeConfirmed)
        }
    }

    Column {
        id: column

        x: 40
        y: 40
        width: page.width - 80
        spacing: 40

        Text {
            text: qsTr("App passcode")
            font.pixelSize: 18
            font.bold: true
            color: page.headingColor
        }

        Column {
            spacing: 14

            ExclusiveGroup {
                id: switchGroup
            }

            StyledRadioButton {
                id: offButton

                text: qsTr("OFF")
                exclusiveGroup: switchGroup
                checked: !PasscodeManager.isPasscodeSet
                onClicked: {
                    if (!PasscodeManager.isPasscodeSet) {
                        checked = true
                        return
                    }
                    onButton.checked = true
                    entry.confirmRemoval(qsTr("Please enter your passcode this one last time in order to switch it off"))
                }
            }

            StyledRadioButton {
                id: onButton

                text: qsTr("ON")
                exclusiveGroup: switchGroup
                checked: PasscodeManager.isPasscodeSet
                onClicked: {
                    checked = true
                    if (page.entryShown)
                        passcodeField.activate()
                }
            }
        }

        Column {
            objectName: "offPanel"
            spacing: 14
            visible: offButton.checked

            Repeater {
                model: [qsTr("To protect your Zelvora data from unsolicited access you can set a passcode."),
                        qsTr("The app will require it on each launch similarly to how your sim-card or phone pin-code works.")]

                Text {
                    width: Math.min(450, column.width)
                    text: modelData
                    wrapMode: Text.WordWrap
                    font.pixelSize: 16
                    color: page.textColor
                }
            }
        }

        Column {
            objectName: "entryPanel"
            spacing: 14
            visible: page.entryShown

            Text {
                text: page.changePasscodeMode ? qsTr("Please enter your new passcode")
                                              : qsTr("Please enter your app passcode")
                font.pixelSize: 18
                font.bold: true
                color: page.headingColor
            }

            SettingsInputField {
                id: passcodeField

                text: qsTr("Passcode:")
                placeholderText: qsTr("Enter your passcode")
                echoMode: TextInput.Password
            }

            SettingsInputField {
                id: repeatField

                text: qsTr("Passcode:")
                placeholderText: qsTr("Re-type your passcode")
                echoMode: TextInput.Password
                onAccepted: entry.save()
            }

            Text {
                id: warning

                width: passcodeField.width
                height: 40
                wrapMode: Text.WordWrap
                font.pixelSize: 16
                color: appStyle.colors.red
                text: entry.warning
            }

            SettingsButton {
                id: saveButton

                x: appStyle.components.settingsInputField.labelWidth + appStyle.components.settingsInputField.spacing
                text: qsTr("Save Passcode")
                enabled: entry.acceptable
                onClicked: entry.save()
            }
        }

        Column {
            objectName: "activePanel"
            spacing: 14
            visible: page.activeShown

            // The button goes under the field where the page is too narrow for both.
            Flow {
                width: column.width
                spacing: 14

                SettingsTextField {
                    objectName: "setPasscodeLook"
                    text: entry.setLook
                    echoMode: TextInput.Password
                    readOnly: true
                }

                SettingsButton {
                    id: changeButton

                    objectName: "changePasscodeButton"
                    text: qsTr("Change Passcode")
                    onClicked: entry.confirmChange(qsTr("Please enter your current passcode in order to change it"))
                }
            }

            Item {
                width: 1
                height: 26
            }

            Text {
                text: qsTr("Require passcode when:")
                font.pixelSize: 18
                font.bold: true
                color: page.headingColor
            }

            ExclusiveGroup {
                id: optionGroup
            }

            StyledRadioButton {
                id: launchButton

                maximumWidth: column.width
                text: qsTr("App opens (normal mode)")
                textColor: page.textColor
                fontBold: false
                exclusiveGroup: optionGroup
                checked: PasscodeManager.requirePasscodeOption === PasscodeEnums.WhenAppLaunches
                onClicked: PasscodeManager.setRequirePasscodeOption(PasscodeEnums.WhenAppLaunches)
            }

            StyledRadioButton {
                id: activeButton

                maximumWidth: column.width
                text: qsTr("App window becomes active (paranoid mode)")
                textColor: page.textColor
                fontBold: false
                exclusiveGroup: optionGroup
                checked: PasscodeManager.requirePasscodeOption !== PasscodeEnums.WhenAppLaunches
                onClicked: PasscodeManager.setRequirePasscodeOption(PasscodeEnums.WhenAppWindowBecomesActive)
            }
        }
    }
}
