import QtQuick 2.15
import "frame"

// The about box over the frame, once it has slid into place.
WindowFrame {
    property var about: null
    readonly property bool shotReady: about !== null
                                      && about.content.y === Math.round((about.height - about.content.height) / 2)

    Component.onCompleted: about = popupHelper.showAboutPopup()
}
