import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4

RadioButton {
    id: button

    property color textColor: "transparent"
    property bool fontBold: true
    // The widest the button may be: a longer text wraps between words (0:
    // the text on one line, however long).
    property real maximumWidth: 0
    readonly property color ringColor: appStyle.controls.accentText

    width: maximumWidth > 0 ? Math.min(implicitWidth, maximumWidth) : implicitWidth

    style: RadioButtonStyle {
        spacing: 10
        indicator: Rectangle {
            implicitWidth: 20
            implicitHeight: 20
            radius: 10
            color: "transparent"
            border.width: 2
            border.color: button.ringColor

            Rectangle {
                anchors.centerIn: parent
                width: 10
                height: 10
                radius: 5
                color: button.ringColor
                visible: button.checked
            }
        }
        label: Text {
            // The ring and the spacing take the rest.
            width: button.maximumWidth > 0 ? Math.min(implicitWidth, button.maximumWidth - 30) : implicitWidth
            wrapMode: Text.WordWrap
            text: button.text
            font.pixelSize: 18
            font.bold: button.fontBold
            color: button.textColor.a === 0 ? button.ringColor : button.textColor
        }
    }
}
