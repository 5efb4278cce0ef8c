import QtQuick 2.15

// A path of names, outermost first ("Home > Garden plan"), after an icon, with
// a hover background that reaches a little beyond it.
Item {
    id: chain

    property var objectNameList: []
    property real maxWidth: 0
    property alias iconSource: icon.source
    property bool bgVisible: false
    property color textColor: "transparent"
    readonly property alias text: label.text
    // Made the first time the chain is pointed at.
    property Item background: null

    // A path within a width lays its text out once, at that width, and takes
    // the width of its longest line; a path without one takes its text's own.
    width: icon.width + appStyle.components.objectChainItem.spacing
           + (chain.maxWidth <= 0 || label.lineCount > 1 ? label.width
                                                          : Math.min(Math.ceil(label.contentWidth), label.width))
    height: label.height + appStyle.components.objectChainItem.borderMargin

    onBgVisibleChanged: {
        if (bgVisible && !background)
            background = Qt.createComponent("PartBackground.qml").createObject(chain, {
                objectName: "objectChainBackground",
                sideMargin: appStyle.components.objectChainItem.borderMargin,
                visible: Qt.binding(function() { return chain.bgVisible })
            })
    }

    Image {
        id: icon

        objectName: "objectChainIcon"

        width: appStyle.components.objectChainItem.iconSize
        height: width
        sourceSize.width: width
        sourceSize.height: width
        fillMode: Image.PreserveAspectFit
        anchors.verticalCenter: parent.verticalCenter
        // A text of several lines keeps the icon near its first line.
        anchors.verticalCenterOffset: label.lineCount > 1 ? -(label.height - icon.height) / 2.3 : 0
    }

    Text {
        id: label

        objectName: "objectChainText"

        x: icon.width + appStyle.components.objectChainItem.spacing
        anchors.verticalCenter: parent.verticalCenter
        // Unset without a limit: the text then takes its own width.
        width: chain.maxWidth <= 0 ? undefined
                                   : Math.max(0, chain.maxWidth - icon.width - appStyle.components.objectChainItem.spacing)
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: Records.chainText(chain.objectNameList)
        color: chain.textColor.a > 0 ? chain.textColor : appStyle.components.objectChainItem.fontColor
        font.pixelSize: appStyle.components.objectChainItem.fontSize
    }
}
