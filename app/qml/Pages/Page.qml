import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.15

// A page of the main window: a horizontal split view whose handles are thin
// lines, easy to catch, and plain arrows beside a part that cannot be resized.
SplitView {
    id: page

    property string sectionHeader: ""
    property bool isSplitterVisible: true

    function addItemToSplitView(item) {
        addItem(item)
    }

    function fixedWidth(item) {
        return item !== undefined && item !== null && item.Layout.minimumWidth === item.Layout.maximumWidth
    }

    function handleMouseArea(handle) {
        for (var i = 0; i < handle.children.length; ++i) {
            var child = handle.children[i]
            if (child.defaultMargin !== undefined)
                return child
        }
        return null
    }

    function itemsAdded() {
        var handles = page.__handles
        var items = page.__items
        for (var i = 0; i < handles.length; ++i) {
            var mouseArea = handleMouseArea(handles[i])
            if (!mouseArea)
                continue
            mouseArea.defaultMargin = 6
            if (fixedWidth(items[i]) || fixedWidth(items[i + 1]))
                mouseArea.cursorShape = Qt.ArrowCursor
        }
    }

    orientation: Qt.Horizontal
    handleDelegate: Rectangle {
        width: 1
        color: page.isSplitterVisible ? appStyle.pageFrame.splitHandleColor : "transparent"
    }
}
