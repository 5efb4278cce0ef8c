import QtQuick 2.15
import QtQuick.Layouts 1.15

// A page of the main window: its parts side by side, split by thin lines that
// are easy to catch and drag, with plain arrows beside a part that cannot be
// resized. Each part keeps its width within its Layout.minimumWidth and
// maximumWidth; the one with Layout.fillWidth (else the last) takes the rest,
// and gives and takes what a drag moves. A hidden part takes no room and its
// line goes with it.
Item {
    id: page

    property string sectionHeader: ""
    property bool isSplitterVisible: true
    // The line of each pair of neighbouring parts, in their order.
    readonly property alias handles: handles

    function addItemToSplitView(item) {
        item.parent = page
        internal.parts = internal.parts.concat([item])
        item.visibleChanged.connect(internal.layOut)
        item.Layout.minimumWidthChanged.connect(internal.layOut)
        item.Layout.maximumWidthChanged.connect(internal.layOut)
        internal.layOut()
    }

    // Once the parts are in.
    function itemsAdded() {
        internal.layOut()
    }

    onWidthChanged: internal.layOut()
    onHeightChanged: internal.layOut()

    QtObject {
        id: internal

        property var parts: []
        // The part that fills the width: the one that asks for it, else the last.
        readonly property int fillIndex: {
            for (var i = 0; i < parts.length; ++i) {
                if (parts[i].Layout.fillWidth)
                    return i
            }
            return parts.length - 1
        }

        function isFixed(item) {
            return item.Layout.minimumWidth === item.Layout.maximumWidth
        }

        function clamped(item, width) {
            return Math.max(item.Layout.minimumWidth, Math.min(item.Layout.maximumWidth, width))
        }

        // Done at once rather than at the next polish, so a page made is a
        // page laid out.
        function layOut() {
            // Nothing to do while the page comes apart.
            var fill = parts ? parts[fillIndex] : null
            if (!fill)
                return
            var shown = parts.filter(function(item) { return item.visible })
            var rest = page.width - Math.max(0, shown.length - 1)
            for (var i = 0; i < shown.length; ++i) {
                if (shown[i] !== fill) {
                    shown[i].width = clamped(shown[i], shown[i].width)
                    rest -= shown[i].width
                }
            }
            fill.width = Math.max(fill.Layout.minimumWidth, Math.min(fill.Layout.maximumWidth, rest))
            var x = 0
            for (var j = 0; j < shown.length; ++j) {
                shown[j].x = x
                shown[j].y = 0
                shown[j].height = page.height
                x += shown[j].width + 1
            }
        }

        // The line beside item dragged to x: as far as the part allows and
        // the filling part keeps its least width.
        function drag(item, beforeFill, x) {
            var fill = parts[fillIndex]
            var wanted = beforeFill ? x - item.x : item.x + item.width - (x + 1)
            var most = item.width + fill.width - fill.Layout.minimumWidth
            item.width = Math.max(item.Layout.minimumWidth, Math.min(most, clamped(item, wanted)))
            layOut()
        }
    }

    Repeater {
        id: handles

        model: Math.max(0, internal.parts.length - 1)

        // The line between parts index and index + 1. It belongs to the part
        // on its side away from the filling part: shown with it, moved by
        // resizing it.
        Item {
            id: handle

            readonly property bool beforeFill: index < internal.fillIndex
            readonly property Item part: internal.parts[beforeFill ? index : index + 1]
            readonly property bool resizes: !internal.isFixed(internal.parts[index])
                                            && !internal.isFixed(internal.parts[index + 1])
            // A scroll bar along the right edge of the part left of the line
            // keeps its clicks: the line is caught on its other side only.
            readonly property Item leftBar: internal.parts[index].scrollBar || null
            readonly property alias color: line.color
            readonly property alias dragArea: dragArea

            objectName: "splitHandle"
            x: beforeFill ? part.x + part.width : part.x - 1
            width: 1
            height: page.height
            visible: part.visible
            z: 1

            Rectangle {
                id: line

                anchors.fill: parent
                color: page.isSplitterVisible ? appStyle.pageFrame.splitHandleColor : "transparent"
            }

            MouseArea {
                id: dragArea

                // Easy to catch: a margin on either side of the line.
                readonly property int margin: 6
                // Where on the area the line was caught.
                property real caughtAt: 0

                anchors.fill: parent
                anchors.leftMargin: handle.leftBar && handle.leftBar.visible ? 0 : -margin
                anchors.rightMargin: -margin
                cursorShape: handle.resizes ? Qt.SplitHCursor : Qt.ArrowCursor
                preventStealing: true

                onPressed: caughtAt = mouse.x - margin
                onPositionChanged: {
                    if (pressed && handle.resizes)
                        internal.drag(handle.part, handle.beforeFill, mapToItem(page, mouse.x - caughtAt, 0).x)
                }
            }
        }
    }
}
