import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15

// The offered version with its notes; "Install" downloads it with progress.
// Closing the window in any way stops a running download.
Window {
    id: updateWindow

    property alias installButton: installButton
    property alias closeButton: closeButton
    property alias ignoreButton: ignoreButton
    property alias progressBar: progressBar
    property alias downloadRow: downloadRow

    title: qsTr("New update")
    modality: Qt.ApplicationModal
    flags: Qt.Dialog | Qt.WindowTitleHint | Qt.WindowSystemMenuHint | Qt.WindowCloseButtonHint
    width: 420
    minimumWidth: width
    maximumWidth: width
    height: Math.max(150, content.implicitHeight + buttons.height + 30)
    minimumHeight: height
    color: appStyle.colors.xLightGray

    onClosing: AppUpdater.stopDownload()

    Connections {
        target: AppUpdater

        function onDownloadProgress(percents) { progressBar.value = percents }
    }

    Image {
        id: icon

        x: 10
        y: 10
        width: 40
        height: 40
        source: "qrc:/icons/appicon/square_icon.png"
        sourceSize: Qt.size(80, 80)
    }

    Column {
        id: content

        anchors.left: icon.right
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 10
        y: 10
        spacing: 10

        Text {
            width: parent.width
            text: qsTr("Version %1 is available").arg(AppUpdater.version)
            wrapMode: Text.Wrap
            font.pixelSize: 16
            color: appStyle.accent
        }

        Text {
            text: qsTr("Changes:")
            font.pixelSize: 14
            color: appStyle.shell.updateAvailablePopup.textColor
        }

        // The notes come from the update server: shown as text, never as markup.
        Text {
            width: parent.width
            text: AppUpdater.description
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 14
            color: appStyle.shell.updateAvailablePopup.textColor
        }

        Row {
            id: downloadRow

            visible: false
            spacing: 10

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Downloading:")
                font.pixelSize: 14
                color: appStyle.shell.updateAvailablePopup.textColor
            }

            ProgressBar {
                id: progressBar

                anchors.verticalCenter: parent.verticalCenter
                width: 200
                from: 0
                to: 100
                value: 0
            }
        }
    }

    Row {
        id: buttons

        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 5
        height: 40
        spacing: 10

        Button {
            id: installButton

            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Install")
            onClicked: {
                enabled = false
                downloadRow.visible = true
                AppUpdater.startDownload()
            }
        }

        Button {
            id: closeButton

            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Close")
            onClicked: updateWindow.close()
        }

        Button {
            id: ignoreButton

            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Ignore")
            onClicked: {
                AppUpdater.ignore()
                updateWindow.close()
            }
        }
    }
}
