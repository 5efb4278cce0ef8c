import QtQuick 2.15

// The header of an edit panel or a new-object popup: the title in the middle,
// Save and Cancel at the sides (Save at the right on macOS, at the left
// elsewhere). Save waits while a synchronisation runs.
Rectangle {
    id: header

    property alias title: titleLabel.text
    readonly property alias saveButton: saveButton
    readonly property alias cancelButton: cancelButton
    readonly property bool saveAtRight: Qt.platform.os === "osx"

    signal saveClicked()
    signal cancelClicked()

    height: appStyle.components.editItemHeader.height
    color: appStyle.components.editItemHeader.bgColor

    Text {
        id: titleLabel

        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 2 * Math.max(saveButton.width, cancelButton.width) - 4 * appStyle.components.newObjectPopup.topButtonsSideMargin)
        elide: Text.ElideRight
        font.pixelSize: appStyle.components.editItemHeader.headerFontSize
        color: appStyle.components.editItemHeader.fontColor
    }

    TextButton {
        id: saveButton

        x: header.saveAtRight ? header.width - width - appStyle.components.newObjectPopup.topButtonsSideMargin
                              : appStyle.components.newObjectPopup.topButtonsSideMargin
        anchors.verticalCenter: parent.verticalCenter
        width: implicitWidth
        height: parent.height
        text: qsTr("Save")
        fontSize: appStyle.components.editItemHeader.buttonFontSize
        enabled: !SyncManager.active
        fontColor: enabled ? appStyle.components.editItemHeader.fontColor : appStyle.components.editItemHeader.disabledFontColor
        onClicked: header.saveClicked()
    }

    TextButton {
        id: cancelButton

        x: header.saveAtRight ? appStyle.components.newObjectPopup.topButtonsSideMargin
                              : header.width - width - appStyle.components.newObjectPopup.topButtonsSideMargin
        anchors.verticalCenter: parent.verticalCenter
        width: implicitWidth
        height: parent.height
        text: qsTr("Cancel")
        fontSize: appStyle.components.editItemHeader.buttonFontSize
        fontColor: appStyle.components.editItemHeader.fontColor
        onClicked: header.cancelClicked()
    }

    Splitter {}
}
