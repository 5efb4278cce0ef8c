import QtQuick 2.15
import "../Components"

// A dialog box that slides down from above the window to its centre when it
// opens and back up when it goes.
Popup {
    id: popup

    property real popupWidth: 400
    property real popupHeight: 370
    default property alias contentData: content.data
    readonly property alias content: content

    function hideWithAnimation() {
        showAnimation.stop()
        hideAnimation.start()
    }

    visible: true

    BorderImage {
        anchors.fill: content
        anchors.margins: -10
        border { left: 10; top: 10; right: 10; bottom: 10 }
        source: appStyle.darkMode ? "qrc:/icons/popup/bg_dialog_dark.png" : "qrc:/icons/popup/bg_dialog.png"
    }

    Item {
        id: content

        x: Math.round((popup.width - width) / 2)
        y: -height - 20
        width: popup.popupWidth
        height: popup.popupHeight
    }

    NumberAnimation {
        id: showAnimation

        running: true
        target: content
        property: "y"
        to: Math.round((popup.height - content.height) / 2)
        duration: 500
        easing.type: Easing.OutQuad
    }

    SequentialAnimation {
        id: hideAnimation

        NumberAnimation {
            target: content
            property: "y"
            to: -content.height - 20
            duration: 500
            easing.type: Easing.InCirc
        }
        ScriptAction { script: popup.destroyPopup() }
    }
}
