import QtQuick 2.15

// A caption and a settings field beside it.
Row {
    id: input

    property alias text: caption.text
    property alias placeholderText: field.placeholderText
    property alias valueText: field.text
    property alias echoMode: field.echoMode
    property alias validator: field.validator
    readonly property alias acceptableInput: field.acceptableInput
    property alias readOnly: field.readOnly
    property alias textFieldWidth: field.width
    readonly property alias field: field

    signal accepted()

    function activate() {
        field.forceActiveFocus()
    }

    spacing: appStyle.components.settingsInputField.spacing

    Text {
        id: caption

        anchors.verticalCenter: parent.verticalCenter
        width: appStyle.components.settingsInputField.labelWidth
        color: appStyle.components.settingsInputField.fontColor
        font.pixelSize: appStyle.components.settingsInputField.fontSize
        elide: Text.ElideRight
    }

    SettingsTextField {
        id: field

        // Return asks for the page's main button whatever the text: a field
        // with a validator reports no accepted() while its text is invalid,
        // and the page says why it refuses.
        Keys.onReturnPressed: input.accepted()
        Keys.onEnterPressed: input.accepted()
    }
}
