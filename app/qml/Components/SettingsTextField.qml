import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4

TextField {
    id: field

    readonly property var fieldStyle: appStyle.components.settingsTextField

    implicitWidth: fieldStyle.width
    implicitHeight: fieldStyle.height
    font.pixelSize: fieldStyle.fontSize

    style: TextFieldStyle {
        textColor: field.fieldStyle.fontColor
        placeholderTextColor: field.fieldStyle.placeholderColor
        selectionColor: Settings.applicationColor
        padding.left: field.fieldStyle.padding
        padding.right: field.fieldStyle.padding
        background: Rectangle {
            objectName: "fieldBackground"
            color: field.fieldStyle.bgColor
            radius: field.fieldStyle.radius
            border.width: field.fieldStyle.borderWidth
            border.color: field.activeFocus ? Settings.applicationColor : field.fieldStyle.borderColor
        }
    }
}
