import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4

// An option button: icon above a short capitalised text, the accent colour
// behind it while checked.
Button {
    id: button

    property real iconSize: 0
    property int fontSize: appStyle.popups.newTaskPopup.optionButtonFontSize
    property int fontCapitalization: Font.AllUppercase
    property color fontColor: appStyle.controls.textOnAccent

    checkable: true

    style: ButtonStyle {
        background: Rectangle {
            color: button.checked ? appStyle.popups.newTaskPopup.optionButtonCheckedColor
                                  : appStyle.popups.newTaskPopup.optionButtonColor
        }
        label: Item {
            Column {
                anchors.centerIn: parent
                width: parent.width
                spacing: appStyle.components.checkableButton.verticalSpacing

                ColoredIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    iconSize: button.iconSize
                    iconSource: button.iconSource
                    visible: status === Image.Ready
                }

                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: button.text
                    color: button.fontColor
                    font.pixelSize: button.fontSize
                    font.capitalization: button.fontCapitalization
                }
            }
        }
    }
}
