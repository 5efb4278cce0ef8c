import QtQuick 2.15

// The base of the in-window popups: a transparent layer over the whole window
// content that takes every click, wheel turn and pointer move around the
// popup's content, so nothing behind it reacts while it is shown. The content
// is declared after the base's mouse area and so lies above it; it catches its
// own clicks.
Item {
    id: popup

    property bool destroyOnClick: false
    property bool hideOnClick: false
    // True from the moment the popup goes away for good.
    readonly property alias destroying: internal.destroying

    signal aboutToBeDestroyed()

    function show() {
        visible = true
    }

    function hide() {
        visible = false
    }

    function destroyPopup() {
        if (internal.destroying)
            return
        internal.destroying = true
        aboutToBeDestroyed()
        destroy()
    }

    anchors.fill: parent
    z: 100
    visible: false

    // A popup that goes with its parent still says so once, so whoever counts
    // it or waits for its answer hears of it.
    Component.onDestruction: {
        if (internal.destroying)
            return
        internal.destroying = true
        aboutToBeDestroyed()
    }

    QtObject {
        id: internal

        property bool destroying: false
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        preventStealing: true
        onWheel: wheel.accepted = true
        onClicked: {
            if (popup.hideOnClick || popup.destroyOnClick)
                popup.hide()
            if (popup.destroyOnClick)
                popup.destroyPopup()
        }
    }
}
