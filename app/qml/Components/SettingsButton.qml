import QtQuick 2.15

TextButton {
    id: button

    readonly property var buttonStyle: appStyle.components.settingsButton

    width: buttonStyle.width
    height: buttonStyle.height
    radius: buttonStyle.radius
    border.width: buttonStyle.borderWidth
    border.color: buttonStyle.borderColor
    color: containsMouse ? buttonStyle.bgColorSelected : buttonStyle.bgColor
    opacity: 1.0
    scale: containsPress ? 0.95 : 1.0
    hoverEnabled: true
    centerText: true
    fontSize: buttonStyle.fontSize
    fontBold: Qt.platform.os === "osx"
    fontColor: enabled ? buttonStyle.fontColor : appStyle.controls.dimmedText
}
