import QtQuick 2.15

// The mark where a dragged row would land: a short line, a ring with a dot and
// a line to the right edge, centred on the edge of the row it would land at.
// Made by the row the first time a drag passes over it.
Item {
    id: indicator

    // The list row (a DraggableItem) it marks.
    property Item row: null

    objectName: "dropIndicator"
    width: row ? row.width : 0
    height: 12
    y: row ? (row.dropIndicatorOnTop ? 0 : row.height) + row.dropIndicatorOffset - height / 2 : 0
    z: 10
    visible: row !== null && row.dropIndicatorVisible

    Rectangle {
        width: 15
        height: 1
        anchors.verticalCenter: parent.verticalCenter
        color: appStyle.rows.dropLineColor
    }

    Rectangle {
        id: ring

        x: 15
        width: 12
        height: 12
        radius: 6
        color: appStyle.accent

        Rectangle {
            anchors.centerIn: parent
            width: 8
            height: 8
            radius: 4
            color: appStyle.rows.dropDotColor
        }
    }

    Rectangle {
        anchors.left: ring.right
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        height: 2
        color: appStyle.accent
    }
}
