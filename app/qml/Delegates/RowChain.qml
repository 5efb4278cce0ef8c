import QtQuick 2.15
import "../Components"

// A path of names on a row (a project inside its folders, a context inside
// its contexts) with its icon and a background shown while pointed at.
Item {
    id: chain

    property var objectNameList: []
    property real maxWidth: 0
    property string iconSource
    property bool bgVisible: false
    property color textColor: style.fontColor

    readonly property QtObject style: appStyle.components.objectChainItem
    readonly property string text: {
        var names = objectNameList ? objectNameList : []
        if (names.length === 0)
            return qsTr("No context")
        var parts = []
        for (var i = 0; i < names.length; ++i)
            parts.push(String(names[i]).replace(/\n/g, " "))
        return parts.join(" > ")
    }

    width: icon.width + style.spacing + label.width
    height: label.height + style.borderMargin

    Rectangle {
        x: -chain.style.borderMargin
        width: chain.width + 2 * chain.style.borderMargin
        height: chain.height
        radius: chain.style.borderRadius
        color: chain.style.bgColor
        visible: chain.bgVisible
    }

    EqualSidedIcon {
        id: icon

        iconSize: chain.style.iconSize
        y: label.y + (label.lineCount > 1 ? (label.height - height) / 2.3 : (label.height - height) / 2)
        source: chain.iconSource
    }

    Text {
        id: label

        x: icon.width + chain.style.spacing
        y: chain.style.borderMargin / 2
        width: Math.min(implicitWidth, Math.max(0, chain.maxWidth - icon.width - chain.style.spacing))
        wrapMode: Text.Wrap
        text: chain.text
        color: chain.textColor
        font.pixelSize: chain.style.fontSize
    }
}
