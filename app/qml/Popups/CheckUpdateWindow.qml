import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15
import com.brenik.managers 1.0

// The check the user asked for from the menu: a small busy window that closes
// on the updater's answer (the main window reports offers and failures).
Window {
    id: checkWindow

    title: qsTr("Zelvora Update")
    modality: Qt.ApplicationModal
    flags: Qt.Dialog | Qt.WindowTitleHint | Qt.WindowSystemMenuHint | Qt.WindowCloseButtonHint
    width: 250
    height: 140
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height
    color: appStyle.colors.xLightGray

    // The check starts when the window shows, so an answer never comes
    // before there is a window to close.
    onVisibleChanged: {
        if (visible)
            check.start()
    }

    UpdateCheck {
        id: check

        updater: AppUpdater
        onFinished: checkWindow.close()
        onNotConfigured: popupHelper.showMessageDialog(qsTr("Check Updates"), qsTr("Updates are not configured."))
        onNothingNewer: popupHelper.showNoUpdatesAvailablePopup()
    }

    Column {
        anchors.centerIn: parent
        spacing: 10

        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            running: checkWindow.visible
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Checking for updates...")
            color: appStyle.shell.checkUpdateWindow.textColor
            font.pixelSize: 14
        }
    }
}
