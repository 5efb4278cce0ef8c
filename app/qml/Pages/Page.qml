import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.15
import com.brenik.managers 1.0

// A page of the main window: a horizontal split view whose handles are thin
// lines, easy to catch, and plain arrows beside a part that cannot be resized.
SplitView {
    id: page

    property string sectionHeader: ""
    property bool isSplitterVisible: true

    function addItemToSplitView(item) {
        addItem(item)
    }

    // The parts of fixed width tell their handles to offer no resizing.
    function itemsAdded() {
        SplitHandles.fit(Array.prototype.slice.call(page.__handles), Array.prototype.map.call(page.__items, function(item) {
            return item.Layout.minimumWidth === item.Layout.maximumWidth
        }))
    }

    orientation: Qt.Horizontal
    handleDelegate: Rectangle {
        width: 1
        color: page.isSplitterVisible ? appStyle.pageFrame.splitHandleColor : "transparent"
    }
}
