import QtQuick 2.15
import com.brenik.managers 1.0

// A date on a row, on a rounded background shown while pointed at. The text
// itself carries the margins: a row makes one or two of these.
Text {
    id: value

    property alias textColor: value.color
    property bool hovered: false
    // Made the first time the date is pointed at.
    property Item background: null

    readonly property var style: appStyle.components.objectChainItem

    leftPadding: style.borderMargin
    rightPadding: style.borderMargin
    // Centred on the background in whole pixels (the line's height comes
    // from the font: read from the laid-out text, it would lay it out again).
    topPadding: RowGeometry.centredPadding(RowGeometry.lineHeight(font), style.borderMargin)
    bottomPadding: style.borderMargin - topPadding
    font.pixelSize: appStyle.delegates.taskListDelegate.fontSize

    onHoveredChanged: {
        if (hovered && !background)
            background = Qt.createComponent("../Components/PartBackground.qml").createObject(value, {
                visible: Qt.binding(function() { return value.hovered })
            })
    }
}
