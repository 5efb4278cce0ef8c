import QtQuick 2.15

// A first-visit note over a page: a picture, a few paragraphs and a button
// that puts it away. Nothing beneath it takes the pointer while it shows.
MouseArea {
    id: tip

    property string imageSource
    property string text
    // How far right of the page's centre the note stands (beside the tree).
    property real horizontalShift: 0
    readonly property alias box: box
    readonly property alias okButton: okButton

    signal dismissed()

    readonly property var style: appStyle.popups.predefinedObjectsPopup

    anchors.fill: parent
    acceptedButtons: Qt.AllButtons
    hoverEnabled: true
    onWheel: wheel.accepted = true

    Rectangle {
        id: box

        objectName: "objectsTipBox"
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: tip.horizontalShift
        // Narrower beside a wide tree, so the note stays in the window.
        width: Math.min(tip.style.popupWidth, tip.width - 2 * Math.abs(tip.horizontalShift) - 24)
        height: column.height + 32
        radius: 4
        color: tip.style.bgColor

        Column {
            id: column

            anchors.centerIn: parent
            width: parent.width - 48
            spacing: tip.style.columnSpacing

            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: tip.style.imageWidth
                height: tip.style.imageHeight
                sourceSize.width: width
                sourceSize.height: height
                fillMode: Image.PreserveAspectFit
                source: tip.imageSource
            }

            Text {
                width: parent.width
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: tip.style.fontSize
                color: tip.style.fontColor
                text: tip.text
            }

            TextButton {
                id: okButton

                objectName: "objectsTipButton"
                anchors.horizontalCenter: parent.horizontalCenter
                width: tip.style.buttonWidth
                height: tip.style.buttonHeight
                radius: 4
                centerText: true
                color: tip.style.buttonBgColor
                fontColor: tip.style.buttonFontColor
                fontSize: tip.style.buttonFontSize
                text: qsTr("Ok, got it")
                onClicked: tip.dismissed()
            }
        }
    }
}
