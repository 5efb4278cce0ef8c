import QtQuick 2.15

// A date on a row, on a rounded background shown while pointed at. The text
// itself carries the margins: a row makes one or two of these.
Text {
    id: value

    property alias textColor: value.color
    property bool hovered: false

    readonly property QtObject style: appStyle.components.objectChainItem

    // Where centring the text on the background would put it: a centre of
    // an odd size in whole pixels is rounded up.
    function centre(size) {
        return Math.floor(size) % 2 ? (size + 1) / 2 : size / 2
    }

    leftPadding: style.borderMargin
    rightPadding: style.borderMargin
    topPadding: centre(contentHeight + style.borderMargin) - centre(contentHeight)
    bottomPadding: style.borderMargin - topPadding
    font.pixelSize: appStyle.delegates.taskListDelegate.fontSize

    Rectangle {
        z: -1
        anchors.fill: parent
        radius: value.style.borderRadius
        color: value.style.bgColor
        visible: value.hovered
    }
}
