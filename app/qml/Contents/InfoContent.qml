import QtQuick 2.15

// The base of the edit forms of the four kinds: a press anywhere that the
// text areas do not take clears the focus of the name and the memo.
Item {
    id: content

    // The form's name and memo areas.
    property list<Item> textAreas

    function clearFocus() {
        for (var i = 0; i < textAreas.length; ++i)
            textAreas[i].clearFocus()
    }

    width: parent ? parent.width : 0

    MouseArea {
        anchors.fill: parent
        onPressed: {
            content.clearFocus()
            mouse.accepted = false
        }
    }
}
