import QtQuick 2.15
import QtQuick.Window 2.15
import "../Components"

// The features added since the version last run, one slide each. However it
// is closed, the running version is stored so that it does not come again.
Window {
    id: whatsNewWindow

    // Slide numbers; the start-up code publishes them for this run.
    property var indexes: WHATS_NEW_INDEXES
    readonly property alias swipeView: swipeView
    readonly property alias okButton: okButton

    title: qsTr("What's New")
    modality: Qt.ApplicationModal
    flags: Qt.Dialog | Qt.WindowTitleHint | Qt.WindowCloseButtonHint
    width: Math.round(0.6 * (transientParent ? transientParent.width : 1000))
    height: Math.round(0.6 * (transientParent ? transientParent.height : 700))
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height

    onClosing: Settings.appVersion = APP_VERSION

    Component.onCompleted: AnalyticsManager.sendEvent("WHATS_NEW", "SHOW")

    ImageSwipeView {
        id: swipeView

        anchors.fill: parent
        splitterVisible: false
        bottomPanelHeight: 48
        pageIndicatorWidth: 0.9 * whatsNewWindow.width
        imageTopMargin: 15
        model: whatsNewWindow.indexes.map(function(n) { return { image: "whats_new_" + n } })
        onCloseRequested: whatsNewWindow.close()
    }

    Rectangle {
        id: okButton

        readonly property bool onLastSlide: swipeView.currentIndex === swipeView.count - 1

        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 65
        width: 150
        height: 35
        radius: 7
        color: appStyle.shell.whatsNewPopup.buttonColor
        opacity: onLastSlide ? 1 : 0
        enabled: onLastSlide
        scale: okArea.pressed ? 0.95 : 1

        Behavior on opacity {
            enabled: !okButton.onLastSlide
            NumberAnimation { duration: 250; easing.type: Easing.InQuart }
        }

        Text {
            anchors.centerIn: parent
            text: qsTr("Ok, sweet!")
            color: appStyle.shell.whatsNewPopup.buttonTextColor
            font.pixelSize: 16
        }

        MouseArea {
            id: okArea

            anchors.fill: parent
            onClicked: whatsNewWindow.close()
        }
    }
}
