import QtQuick 2.15

// The base of the edit forms of the four kinds: a press anywhere that the
// text areas do not take clears the focus of the name and the memo. A part
// of the form the user opens is scrolled into sight.
Item {
    id: content

    // The form's name and memo areas.
    property list<Item> textAreas
    // The view the form scrolls in, set by the panel or popup that holds it.
    property Flickable scrollArea: null
    // The part the user opened last: it stays in sight while the form is laid
    // out around it, until the user scrolls.
    property Item shownPart: null

    function clearFocus() {
        for (var i = 0; i < textAreas.length; ++i)
            textAreas[i].clearFocus()
    }

    function bringIntoView(part) {
        shownPart = part
        keepInView()
    }

    // The whole part where the view is high enough, else its top.
    function keepInView() {
        var area = scrollArea
        if (!area || !shownPart)
            return
        var top = shownPart.mapToItem(area.contentItem, 0, 0).y
        var y = Math.max(area.contentY, top + shownPart.height - area.height)
        y = Math.min(y, top, area.contentHeight - area.height)
        area.contentY = Math.max(0, y)
    }

    width: parent ? parent.width : 0

    Connections {
        target: content.shownPart
        function onHeightChanged() { content.keepInView() }
        function onYChanged() { content.keepInView() }
    }

    Connections {
        target: content.shownPart ? content.scrollArea : null
        function onContentHeightChanged() { content.keepInView() }
        function onHeightChanged() { content.keepInView() }
        function onMovementStarted() { content.shownPart = null }
    }

    MouseArea {
        anchors.fill: parent
        onPressed: {
            content.clearFocus()
            mouse.accepted = false
        }
    }
}
