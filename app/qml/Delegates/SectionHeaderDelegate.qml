import QtQuick 2.15
import "../Components"

// The title of a section of a list, with the arrow that shows whether the
// section is open. A click anywhere on it reports clicked().
Rectangle {
    id: header

    property string text
    property bool iconVisible: false
    property bool rotatedIcon: true

    signal clicked()

    readonly property var style: appStyle.delegates.sectionHeaderDelegate

    width: parent ? parent.width : 0
    height: style.height
    color: style.bgColor

    ColoredIcon {
        objectName: "sectionArrow"

        x: header.style.iconMargin
        anchors.verticalCenter: parent.verticalCenter
        iconSize: header.style.arrowSize
        iconSource: "qrc:/icons/listheader/right_arrow_gray.svg"
        rotation: header.rotatedIcon ? 90 : 0
        visible: header.iconVisible
    }

    Text {
        objectName: "sectionTitle"

        anchors.fill: parent
        anchors.margins: header.style.margins
        anchors.leftMargin: header.style.titleMargin
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        text: header.text.toUpperCase()
        color: header.style.fontColor
        font.pixelSize: header.style.fontSize
    }

    Splitter {}

    MouseArea {
        anchors.fill: parent
        onClicked: header.clicked()
    }
}
