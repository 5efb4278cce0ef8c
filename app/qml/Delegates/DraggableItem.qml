import QtQuick 2.15
import com.brenik.managers 1.0

// The frame of a list row: its background, the mark where a dragged row would
// land, the pointer and the drop target. A press held for 200 ms starts the
// drag of the row's content.
Item {
    id: item

    property bool dragEnabled: true
    property var viewControl: null
    property var delegateModel: null
    // The records the list holds selected, by their IDs (none for a row
    // shown alone).
    property ListSelection selection: null
    // The list's model, and the day of the daily plan the row is on (a task
    // under way dropped on the row moves there); undefined off a plan.
    property SortModel listModel: null
    property var planDay
    property bool inSelectedGroup: false
    property int currentItemIndex: -1
    property int delegateIndex: -1
    property Item dragTarget: null
    // Where the last press took the row: a drag carries the row by that point.
    property point pressPoint: Qt.point(0, 0)
    // That point in the dragged content, set as the drag starts.
    property point dragGrip: Qt.point(0, 0)
    property bool dragActive: false
    // Not while the view takes a new model: it makes its first row current on
    // the way, and that row would show its buttons and select itself for nothing.
    // Nor for a row whose record has left the model: it would select the row
    // now standing at its old place.
    readonly property bool itemSelected: viewControl !== null && viewControl !== undefined
                                         && !viewControl.replacingModel && currentItemIndex >= 0
                                         && viewControl.currentIndex === currentItemIndex
    // Set while another row is dragged over this one.
    property bool dropIndicatorVisible: false
    property bool dropIndicatorOnTop: true
    property real dropIndicatorOffset: 0
    // Made on the first press: most rows are never pressed.
    property Timer pressTimer: null
    // The mark where a dragged row would land, made when one first would.
    property Item dropIndicator: null

    signal positionChanged(var mouse)
    signal pressAndHold(var mouse)
    signal released(var mouse)
    signal clicked(var mouse)
    signal doubleClicked(var mouse)
    signal dropAreaEntered(var event)
    signal dropAreaDropped(var event)

    width: parent ? parent.width : 0
    z: dropIndicatorVisible ? 100 : 0

    onDropIndicatorVisibleChanged: {
        if (dropIndicatorVisible && !dropIndicator)
            dropIndicator = Qt.createComponent("DropIndicator.qml").createObject(item, { row: item })
    }
    onDragActiveChanged: {
        if (viewControl && "dragActive" in viewControl)
            viewControl.dragActive = dragActive
    }

    Rectangle {
        id: background

        anchors.fill: parent
        // Selected rows (the current one among them) stand out a little.
        color: item.dragActive ? "transparent"
                               : item.inSelectedGroup ? appStyle.rows.selectedBgColor : appStyle.rows.bgColor
        opacity: item.dragActive ? 0.5 : 1
    }

    MouseArea {
        id: mouseArea

        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        hoverEnabled: true
        // A row whose record has left the model may stay a moment where it
        // stood: the pointer goes through it to the row that took its place.
        enabled: item.currentItemIndex >= 0
        // The list keeps its hands off a row being dragged.
        preventStealing: item.dragActive

        onPressed: {
            item.pressPoint = Qt.point(mouse.x, mouse.y)
            if (!item.dragEnabled)
                return
            if (!item.pressTimer)
                item.pressTimer = Qt.createComponent("PressTimer.qml").createObject(item, { row: item })
            item.pressTimer.restart()
        }
        onPositionChanged: {
            // The dragged content follows the pointer by the point it was
            // taken by, kept across inside the window so its name stays in
            // sight; its hot spot stays under the pointer, so it is dropped
            // where the pointer is.
            var target = item.dragTarget
            if (item.dragActive && target) {
                var point = item.mapToItem(target.parent, mouse.x, mouse.y)
                var x = Math.max(0, Math.min(point.x - item.dragGrip.x, target.parent.width - target.width))
                target.Drag.hotSpot = Qt.point(point.x - x, item.dragGrip.y)
                target.x = x
                target.y = point.y - item.dragGrip.y
            }
            item.positionChanged(mouse)
        }
        onExited: item.positionChanged({ x: -1, y: -1, button: Qt.NoButton, modifiers: Qt.NoModifier })
        onPressAndHold: item.pressAndHold(mouse)
        onReleased: {
            if (item.pressTimer)
                item.pressTimer.stop()
            item.released(mouse)
            item.dragActive = false
        }
        onCanceled: {
            if (item.pressTimer)
                item.pressTimer.stop()
            item.dragActive = false
        }
        onClicked: item.clicked(mouse)
        onDoubleClicked: item.doubleClicked(mouse)
    }

    DropArea {
        id: dropArea

        anchors.fill: parent
        enabled: item.dragEnabled
        // The list rows' kinds: a tree row dragged over the list is not for it.
        keys: ["task", "project", "folder", "context"]
        onEntered: item.dropAreaEntered(drag)
        onExited: item.dropIndicatorVisible = false
        onDropped: {
            item.dropIndicatorVisible = false
            item.dropAreaDropped(drop)
        }
    }
}
