import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15

// The check the user asked for from the menu: a small busy window that closes
// on the updater's answer (the main window reports offers and failures).
Window {
    id: checkWindow

    // Whether the check has been asked for: it starts when the window shows,
    // so an answer never comes before there is a window to close.
    property bool started: false

    function start() {
        started = true
        if (AppUpdater.configured) {
            AppUpdater.check(true)
            return
        }
        // Without an update server there is nothing to ask.
        functionHelper.callAfterProcessEventQueue(function() {
            popupHelper.showMessageDialog(qsTr("Check Updates"), qsTr("Updates are not configured."))
        })
        answered()
    }

    // The answer may come while the window is being shown: it closes once
    // the showing is over.
    function answered() {
        functionHelper.callAfterProcessEventQueue(function() { checkWindow.close() })
    }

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

    onVisibleChanged: {
        if (visible && !started)
            start()
    }

    Connections {
        target: AppUpdater
        enabled: checkWindow.started

        function onNewVersionAvailable() { checkWindow.answered() }
        function onNoUpdatesAvailable() {
            checkWindow.answered()
            functionHelper.callAfterProcessEventQueue(function() { popupHelper.showNoUpdatesAvailablePopup() })
        }
        function onNetworkError() { checkWindow.answered() }
        function onError() { checkWindow.answered() }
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
