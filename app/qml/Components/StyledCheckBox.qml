import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4

// A round check box drawn from one of the theme's check box groups.
CheckBox {
    id: box

    property var customStyle: appStyle.components.taskCheckBox
    // The widest the box may be: a longer text wraps between words (0: the
    // text on one line, however long).
    property real maximumWidth: 0

    width: maximumWidth > 0 ? Math.min(implicitWidth, maximumWidth) : implicitWidth

    style: CheckBoxStyle {
        spacing: box.customStyle.spacing !== undefined ? box.customStyle.spacing : 0
        indicator: Rectangle {
            implicitWidth: box.customStyle.size
            implicitHeight: box.customStyle.size
            radius: box.customStyle.bigRadius
            color: "transparent"
            border.width: box.customStyle.borderWidth
            border.color: box.checked ? box.customStyle.activeBorderColor : box.customStyle.inactiveBorderColor

            ColoredIcon {
                objectName: "checkBoxTick"
                anchors.centerIn: parent
                iconSize: box.customStyle.tickSize
                iconSource: box.checked ? box.customStyle.iconSource : ""
                visible: box.checked
            }
        }
        label: Text {
            objectName: "checkBoxLabel"
            width: box.maximumWidth > 0 ? Math.min(implicitWidth, box.maximumWidth - box.customStyle.size
                                                   - (box.customStyle.spacing !== undefined ? box.customStyle.spacing : 0))
                                        : implicitWidth
            wrapMode: Text.WordWrap
            text: box.text
            font.pixelSize: box.customStyle.fontSize
            color: {
                var style = box.customStyle
                if (box.checked && style.activeFontColor !== undefined)
                    return style.activeFontColor
                return style.fontColor !== undefined ? style.fontColor : appStyle.controls.textOnAccent
            }
        }
    }
}
