import QtQuick 2.15
import QtQuick.Controls 2.15
import "Components"

ApplicationWindow {
    id: mainWindow

    readonly property bool databaseFailed: !DatabaseHandler.connected
    readonly property bool serverFailed: !LOCAL_SERVER_ACTIVE

    signal hideOnClose()

    function showTaskEditItem(project, task) {
        Logger.info("Task editor requested for " + task.ID + " in " + project.ID)
    }

    function shakeWindow() {
    }

    width: 800
    height: 680
    minimumWidth: 800
    minimumHeight: 680
    title: "Zelvora"
    visible: true

    // The window only hides: the program keeps running for its reminders.
    onClosing: {
        close.accepted = false
        hideOnClose()
    }

    AppStyle {
        id: appStyle
    }

    Dialog {
        id: fatalDialog

        anchors.centerIn: parent
        modal: true
        closePolicy: Popup.NoAutoClose
        visible: mainWindow.databaseFailed || mainWindow.serverFailed
        title: mainWindow.databaseFailed ? qsTr("Database Error") : qsTr("Application Error")
        standardButtons: Dialog.Ok
        onAccepted: Qt.quit()

        Label {
            width: 360
            wrapMode: Text.WordWrap
            text: mainWindow.databaseFailed
                  ? qsTr("Unable to deploy database. Please contact the application's support team for more information. The application will be closed.")
                    + (DatabaseHandler.connectionErrorString ? "\n\n" + DatabaseHandler.connectionErrorString : "")
                  : qsTr("Unable to start application. Please contact the application's support team for more information. The application will be closed.")
        }
    }
}
