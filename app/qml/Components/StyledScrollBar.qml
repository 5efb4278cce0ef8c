import QtQuick 2.15
import QtQuick.Templates 2.15 as T

// The vertical scroll bar of our lists and forms, in the theme's colours: it
// follows its view and, dragged, scrolls it.
T.ScrollBar {
    id: scrollBar

    property Flickable view
    // A list's bar stands on a track beside its rows; a form's bar floats.
    property bool track: false

    implicitWidth: appStyle.components.scrollBar.width
    orientation: Qt.Vertical
    size: view ? view.visibleArea.heightRatio : 1
    position: view ? view.visibleArea.yPosition : 0
    minimumSize: 0.1
    padding: 3
    onPositionChanged: {
        if (pressed)
            view.contentY = view.originY + position * view.contentHeight
    }

    background: Rectangle {
        visible: scrollBar.track
        color: appStyle.components.scrollBar.trackColor
    }

    contentItem: Rectangle {
        implicitWidth: appStyle.components.scrollBar.width - 2 * scrollBar.padding
        radius: width / 2
        color: scrollBar.pressed ? appStyle.components.scrollBar.pressedColor
             : scrollBar.hovered ? appStyle.components.scrollBar.hoveredColor
                                 : appStyle.components.scrollBar.handleColor
    }
}
