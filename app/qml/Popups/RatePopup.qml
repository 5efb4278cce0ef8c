import QtQuick 2.15
import QtQuick.Window 2.15
import "../"

// Asks the user to rate the application. Each answer (and closing without
// one) tells the rate reminder when to ask again, where the program has one.
Window {
    id: rateWindow

    // The object that schedules the next question: remindLaterInDays(days),
    // remindLaterInMonths(months). Without one the buttons only close.
    property QtObject rateManager: null
    // The page where the application can be rated: the product web site's.
    readonly property string ratePageUrl: links.rate()
    readonly property alias rateButton: rateButton
    readonly property alias laterButton: laterButton
    readonly property alias refuseButton: refuseButton

    function choose(days, months) {
        internal.chosen = true
        if (rateManager) {
            if (days > 0)
                rateManager.remindLaterInDays(days)
            else
                rateManager.remindLaterInMonths(months)
        }
        close()
    }

    title: qsTr("Zelvora")
    modality: Qt.ApplicationModal
    flags: Qt.Dialog | Qt.WindowTitleHint | Qt.WindowSystemMenuHint | Qt.WindowCloseButtonHint
    width: 320
    height: 460
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height
    color: appStyle.colors.xLightGray

    onClosing: {
        if (!internal.chosen && rateManager)
            rateManager.remindLaterInDays(1)
    }

    QtObject {
        id: internal

        property bool chosen: false
    }

    HelpLinks {
        id: links
    }

    component RateButton: Rectangle {
        id: button

        property alias text: label.text
        property bool primary: false

        signal clicked()

        anchors.horizontalCenter: parent.horizontalCenter
        width: rateWindow.width * 0.8
        height: 40
        radius: 7
        color: primary ? appStyle.accent : appStyle.shell.ratePopup.buttonColor
        border.width: primary ? 0 : 2
        border.color: appStyle.shell.ratePopup.buttonBorderColor
        opacity: mouseArea.pressed ? 0.6 : 1

        Text {
            id: label

            anchors.centerIn: parent
            width: parent.width - 10
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            font.pixelSize: 15
            font.bold: button.primary
            color: button.primary ? appStyle.shell.ratePopup.primaryButtonTextColor : appStyle.shell.ratePopup.buttonTextColor
        }

        MouseArea {
            id: mouseArea

            anchors.fill: parent
            onClicked: button.clicked()
        }
    }

    Image {
        id: icon

        anchors.horizontalCenter: parent.horizontalCenter
        y: 40
        width: 60
        height: 60
        sourceSize: Qt.size(120, 120)
        fillMode: Image.PreserveAspectFit
        source: "qrc:/icons/appicon/square_icon.png"
    }

    Column {
        anchors.top: icon.bottom
        anchors.topMargin: 40
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width * 0.9
        spacing: 20

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: 16
            color: appStyle.shell.ratePopup.textColor
            text: qsTr("We hope you're enjoying the app!")
        }

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: 16
            color: appStyle.shell.ratePopup.textColor
            text: qsTr("Could you rate us on our website? That would really help. Thanks!")
        }
    }

    Column {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 30
        width: parent.width
        spacing: 20

        RateButton {
            id: rateButton

            primary: true
            text: qsTr("Rate the app")
            onClicked: {
                Qt.openUrlExternally(rateWindow.ratePageUrl)
                rateWindow.choose(0, 12)
            }
        }

        RateButton {
            id: laterButton

            text: qsTr("Remind me later")
            onClicked: rateWindow.choose(1, 0)
        }

        RateButton {
            id: refuseButton

            text: qsTr("No, thanks")
            onClicked: rateWindow.choose(0, 6)
        }
    }
}
