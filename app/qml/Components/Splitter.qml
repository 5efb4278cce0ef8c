import QtQuick 2.15

// A 1 px line along the bottom (or, vertical, the right edge) of the parent.
Rectangle {
    id: splitter

    property bool vertical: false
    property bool useAnchors: true

    color: appStyle.components.splitter.bgColor
    width: vertical ? 1 : (useAnchors && parent ? parent.width : implicitWidth)
    height: vertical ? (useAnchors && parent ? parent.height : implicitHeight) : 1
    x: useAnchors && parent && vertical ? parent.width - 1 : 0
    y: useAnchors && parent && !vertical ? parent.height - 1 : 0
}
