import QtQuick 2.15

// The wait of a press on a list row before the row's content is dragged: the
// drag starts when the press is held, and the view's scrolling cancels it.
// Made by the row on its first press.
Timer {
    id: timer

    // The list row (a DraggableItem) pressed.
    property Item row: null

    readonly property Connections viewMovement: Connections {
        target: timer.row ? timer.row.viewControl : null
        ignoreUnknownSignals: true
        function onMovementStarted() { timer.stop() }
    }

    interval: 200
    onTriggered: row.dragActive = true
}
