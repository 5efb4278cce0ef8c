import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4

TextField {
    id: field

    property bool errorMode: false
    readonly property var fieldStyle: appStyle.components.passcodeTextField

    implicitWidth: fieldStyle.width
    implicitHeight: fieldStyle.height
    horizontalAlignment: TextInput.AlignHCenter
    font.pixelSize: fieldStyle.fontSize

    style: TextFieldStyle {
        textColor: field.errorMode ? appStyle.colors.red : field.fieldStyle.fontColor
        selectionColor: Settings.applicationColor
        padding.left: field.fieldStyle.padding
        padding.right: field.fieldStyle.padding
        background: Rectangle {
            color: field.fieldStyle.bgColor
            radius: field.fieldStyle.radius
            border.width: field.fieldStyle.borderWidth
            border.color: field.errorMode ? appStyle.colors.red : field.fieldStyle.borderColor
        }
    }
}
