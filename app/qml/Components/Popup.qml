import QtQuick 2.15
import com.brenik.managers 1.0

// The base of the in-window popups: a transparent layer over the whole window
// content that takes every click, wheel turn and pointer move around the
// popup's content, so nothing behind it reacts while it is shown. The content
// is declared after the base's mouse area and so lies above it; it catches its
// own clicks. What the popup helper asks of a popup (close, Return) goes
// through its C++ side, PopupBase.
PopupBase {
    id: popup

    anchors.fill: parent
    z: 100
    visible: false

    // A popup that goes with its parent still says so once, so whoever counts
    // it or waits for its answer hears of it.
    Component.onDestruction: announceDestruction()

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
