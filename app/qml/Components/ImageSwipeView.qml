import QtQuick 2.15
import QtQuick.Window 2.15

// Slides moved by their controls only: arrows, dots, the panel's left and right
// parts and the keys that move the cursor left and right.
Rectangle {
    id: swipeView

    property var model
    property alias currentIndex: slides.currentIndex
    property real imageTopMargin: 50
    property real bottomPanelHeight: 78
    property real pageIndicatorWidth: 400
    property bool splitterVisible: true
    readonly property alias count: slides.count
    readonly property string imageFolder: "qrc:/images_" + (Qt.locale().name === "ru_RU" ? "ru" : "en") + "/"

    signal closeRequested()

    function forward() {
        if (currentIndex < count - 1)
            ++currentIndex
        else
            closeRequested()
    }

    focus: true
    Keys.onPressed: {
        if (event.matches(StandardKey.MoveToPreviousChar)) {
            event.accepted = true
            slides.decrementCurrentIndex()
        } else if (event.matches(StandardKey.MoveToNextChar)) {
            event.accepted = true
            forward()
        }
    }

    ListView {
        id: slides

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: bottomPanel.top
        orientation: ListView.Horizontal
        interactive: false
        clip: true
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        highlightMoveVelocity: 3000
        model: swipeView.model

        delegate: Item {
            readonly property string image: model.image !== undefined ? model.image : model.modelData.image

            width: slides.width
            height: slides.height

            Image {
                objectName: "slideImage"
                anchors.top: parent.top
                anchors.topMargin: swipeView.imageTopMargin
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                fillMode: Image.PreserveAspectFit
                source: swipeView.imageFolder + parent.image
                // Decoded larger for sharper pictures on screens without high resolution.
                Component.onCompleted: {
                    if (Screen.devicePixelRatio === 1)
                        sourceSize.height = Qt.binding(function() { return 1.5 * height })
                }
            }
        }
    }

    Item {
        id: bottomPanel

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: swipeView.bottomPanelHeight

        Splitter {
            vertical: false
            useAnchors: false
            width: parent.width
            visible: swipeView.splitterVisible
        }

        MouseArea {
            objectName: "backArea"
            anchors.left: parent.left
            width: parent.width / 2.4
            height: parent.height
            onClicked: slides.decrementCurrentIndex()
        }

        MouseArea {
            objectName: "forwardArea"
            anchors.right: parent.right
            width: parent.width / 2.4
            height: parent.height
            onClicked: swipeView.forward()
        }

        Item {
            anchors.centerIn: parent
            width: swipeView.pageIndicatorWidth
            height: parent.height
            visible: swipeView.count > 1

            IconButton {
                objectName: "backArrow"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                size: appStyle.popups.wizardPopup.navigationButtonArrowSize
                inactiveIcon: "qrc:/icons/toolbar/arrow_left_gray.svg"
                enabled: swipeView.currentIndex > 0
                opacity: enabled ? 1 : 0.3
                onClicked: slides.decrementCurrentIndex()
            }

            Row {
                anchors.centerIn: parent
                spacing: appStyle.popups.wizardPopup.pageRowSpacing

                Repeater {
                    model: swipeView.count

                    Rectangle {
                        width: appStyle.popups.wizardPopup.pageCircleSize
                        height: width
                        radius: appStyle.popups.wizardPopup.pageCircleRadius
                        color: index === swipeView.currentIndex ? appStyle.popups.wizardPopup.pageCircleActiveColor
                                                                : appStyle.popups.wizardPopup.pageCircleInactiveColor
                    }
                }
            }

            IconButton {
                objectName: "forwardArrow"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                size: appStyle.popups.wizardPopup.navigationButtonArrowSize
                inactiveIcon: "qrc:/icons/toolbar/arrow_right_gray.svg"
                onClicked: swipeView.forward()
            }
        }
    }
}
