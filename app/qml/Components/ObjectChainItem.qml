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

    width: icon.width + appStyle.components.objectChainItem.spacing + label.width
    height: label.height + appStyle.components.objectChainItem.borderMargin

    Rectangle {
        objectName: "objectChainBackground"
        anchors.fill: parent
        anchors.leftMargin: -appStyle.components.objectChainItem.borderMargin
        anchors.rightMargin: -appStyle.components.objectChainItem.borderMargin
        radius: appStyle.components.objectChainItem.borderRadius
        color: appStyle.components.objectChainItem.bgColor
        visible: chain.bgVisible
    }

    EqualSidedIcon {
        id: icon

        objectName: "objectChainIcon"
        iconSize: appStyle.components.objectChainItem.iconSize
        sourceSize.width: iconSize
        sourceSize.height: iconSize
        anchors.verticalCenter: parent.verticalCenter
        // A text of several lines keeps the icon near its first line.
        anchors.verticalCenterOffset: label.lineCount > 1 ? -(label.height - icon.height) / 2.3 : 0
    }

    Text {
        id: label

        objectName: "objectChainText"
        readonly property real widthLimit: chain.maxWidth <= 0 ? implicitWidth : Math.max(0, chain.maxWidth - icon.width
                                                       - appStyle.components.objectChainItem.spacing)

        anchors.left: icon.right
        anchors.leftMargin: appStyle.components.objectChainItem.spacing
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(Math.ceil(implicitWidth), widthLimit)
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: Records.chainText(chain.objectNameList)
        color: chain.textColor.a > 0 ? chain.textColor : appStyle.components.objectChainItem.fontColor
        font.pixelSize: appStyle.components.objectChainItem.fontSize
    }
}
