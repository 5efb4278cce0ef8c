import QtQuick 2.15
import "../Components"

// The message and question dialog: a title, a text, an optional check box
// that keeps a setting, and an accept button with an optional "Cancel".
Popup {
    id: popup

    property alias titleText: title.text
    property alias messageText: message.text
    property string acceptButtonText: qsTr("Yes")
    property bool rejectButtonVisible: false
    property alias checkBoxVisible: checkBox.visible
    property alias checkBoxText: checkBox.text
    property alias checkBoxChecked: checkBox.checked
    // The name of the Settings property the check box keeps: a ticked box
    // ("do not ask again") stores false.
    property string checkBoxSettingsParam: ""
    readonly property alias acceptButton: acceptButton
    readonly property alias cancelButton: cancelButton
    readonly property alias discardButton: discardButton
    // A third answer beside Cancel and the accept button ("Don't Save"),
    // shown when named.
    property string discardButtonText: ""
    // Run on the accept answer, after the check box's setting is kept.
    property var acceptAction: null
    // The focus starts on Cancel rather than on the accept button.
    property bool cancelFocused: false

    signal accepted()
    signal discarded()

    function selectCancelButton() {
        cancelButton.forceActiveFocus()
    }

    function accept() {
        internal.answered = true
        accepted()
        destroyPopup()
    }

    function discard() {
        internal.answered = true
        discarded()
        destroyPopup()
    }

    function reject() {
        internal.answered = true
        destroyPopup()
    }

    objectName: "MessagePopup"
    z: 1000

    onAccepted: {
        if (checkBox.visible && checkBoxSettingsParam !== "")
            Settings[checkBoxSettingsParam] = !checkBox.checked
        if (acceptAction)
            acceptAction()
    }

    // A plain message has only one answer: however it goes, its callback runs.
    onAboutToBeDestroyed: {
        if (!internal.answered && !rejectButtonVisible) {
            internal.answered = true
            accepted()
        }
    }

    Component.onCompleted: (cancelFocused ? cancelButton : acceptButton).forceActiveFocus()

    QtObject {
        id: internal

        property bool answered: false
    }

    component DialogButton: Rectangle {
        id: button

        property alias text: label.text
        property color idleColor
        property color idleTextColor
        property color idleBorderColor

        signal clicked()

        width: 110
        height: 25
        radius: 6
        // Drawn by the focus within the window, so the default button shows
        // also while the window is not active.
        color: focus ? Settings.applicationColor : idleColor
        border.width: focus ? 0 : 1
        border.color: idleBorderColor
        activeFocusOnTab: true

        Keys.onReturnPressed: button.clicked()
        Keys.onEnterPressed: button.clicked()

        Text {
            id: label

            anchors.centerIn: parent
            width: parent.width - 8
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            font.pixelSize: 13
            color: button.focus ? appStyle.shell.messagePopup.focusedButtonTextColor : button.idleTextColor
        }

        MouseArea {
            anchors.fill: parent
            onClicked: button.clicked()
        }
    }

    BorderImage {
        id: box

        anchors.centerIn: parent
        width: 450
        height: column.height + 90
        source: appStyle.darkMode ? "qrc:/icons/popup/bg_dark.png" : "qrc:/icons/popup/bg.png"
        border { left: 5; top: 5; right: 5; bottom: 5 }

        // Clicks on the box stay in it.
        MouseArea {
            anchors.fill: box
            acceptedButtons: Qt.AllButtons
        }

        Image {
            x: 20
            y: 20
            width: 60
            height: 60
            sourceSize: Qt.size(120, 120)
            fillMode: Image.PreserveAspectFit
            source: "qrc:/icons/appicon/square_icon.png"
        }

        Column {
            id: column

            x: 100
            y: 20
            width: box.width - x - 20
            spacing: 10

            Text {
                id: title

                width: parent.width
                wrapMode: Text.Wrap
                font.pixelSize: 14
                font.bold: true
                color: appStyle.popups.messagePopup.textColor
            }

            Text {
                id: message

                width: parent.width
                wrapMode: Text.Wrap
                font.pixelSize: 14
                color: appStyle.popups.messagePopup.textColor
            }

            StyledCheckBox {
                id: checkBox

                visible: false
                customStyle: appStyle.components.messagePopupCheckBox
                activeFocusOnTab: false
            }
        }

        Row {
            anchors.right: box.right
            anchors.bottom: box.bottom
            anchors.margins: 20
            spacing: 15

            DialogButton {
                id: discardButton

                visible: popup.discardButtonText !== ""
                text: popup.discardButtonText
                idleColor: appStyle.shell.messagePopup.cancelButtonColor
                idleTextColor: appStyle.shell.messagePopup.cancelButtonTextColor
                idleBorderColor: appStyle.shell.messagePopup.cancelButtonBorderColor
                // In the row's order: this, Cancel, the accept button, and round.
                KeyNavigation.tab: cancelButton.visible ? cancelButton : acceptButton
                KeyNavigation.backtab: acceptButton
                KeyNavigation.right: cancelButton.visible ? cancelButton : acceptButton
                onClicked: popup.discard()
            }

            DialogButton {
                id: cancelButton

                visible: popup.rejectButtonVisible
                text: qsTr("Cancel")
                idleColor: appStyle.shell.messagePopup.cancelButtonColor
                idleTextColor: appStyle.shell.messagePopup.cancelButtonTextColor
                idleBorderColor: appStyle.shell.messagePopup.cancelButtonBorderColor
                KeyNavigation.tab: acceptButton
                KeyNavigation.backtab: discardButton.visible ? discardButton : acceptButton
                KeyNavigation.right: acceptButton
                KeyNavigation.left: discardButton.visible ? discardButton : null
                onClicked: popup.reject()
            }

            DialogButton {
                id: acceptButton

                text: popup.acceptButtonText
                idleColor: appStyle.popups.messagePopup.buttonBgColor
                idleTextColor: appStyle.popups.messagePopup.buttonFontColor
                idleBorderColor: appStyle.shell.messagePopup.acceptButtonBorderColor
                KeyNavigation.tab: discardButton.visible ? discardButton : cancelButton.visible ? cancelButton : null
                KeyNavigation.backtab: cancelButton.visible ? cancelButton : discardButton.visible ? discardButton : null
                KeyNavigation.left: cancelButton.visible ? cancelButton : discardButton.visible ? discardButton : null
                onClicked: popup.accept()
            }
        }
    }
}
