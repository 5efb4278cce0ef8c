import QtQuick 2.15

// The coloured title bar above a list: an icon, the title with its links
// clickable, and the edit button.
Rectangle {
    id: header

    property string titleText: ""
    property alias titleIcon: icon.iconSource
    property alias titleItemVisible: titleRow.visible
    property bool buttonsVisible: true
    readonly property alias titleItem: title

    signal editButtonClicked()
    signal contextMenuRequested()

    width: parent ? parent.width : 0
    height: titleRow.height + (separator.visible ? separator.height : 0)
    color: appStyle.components.listHeaderItem.bgColor

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: {
            if (header.buttonsVisible)
                header.contextMenuRequested()
        }
    }

    Item {
        id: titleRow

        width: parent.width
        height: Math.max(48, title.paintedHeight + 2 * appStyle.components.listHeaderItem.heightMargin)

        ColoredIcon {
            id: icon

            objectName: "listHeaderIcon"
            anchors.left: parent.left
            anchors.leftMargin: appStyle.components.listHeaderItem.sideMargin
            anchors.verticalCenter: parent.verticalCenter
            iconSize: appStyle.components.listHeaderItem.iconSize
            sourceSize.width: iconSize
            sourceSize.height: iconSize
        }

        Text {
            id: title

            objectName: "listHeaderTitle"
            anchors.left: icon.right
            anchors.leftMargin: appStyle.components.listHeaderItem.rowSpacing
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - icon.width - 3 * appStyle.components.listHeaderItem.rowSpacing
                   - editButton.width - 2 * appStyle.components.listHeaderItem.sideMargin
            textFormat: Text.StyledText
            wrapMode: Text.Wrap
            text: UrlHelper.convertToHtmlUrls(Records.shownName(header.titleText))
            color: appStyle.components.listHeaderItem.fontColor
            linkColor: appStyle.components.listHeaderItem.fontColor
            font.pixelSize: appStyle.components.listHeaderItem.fontSize
            font.weight: appStyle.components.listHeaderItem.fontWeight
            onLinkActivated: Qt.openUrlExternally(link)

            MouseArea {
                // Only the pointer over a link changes; clicks go to the text.
                anchors.fill: parent
                acceptedButtons: Qt.NoButton
                cursorShape: title.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
            }
        }

        IconButton {
            id: editButton

            objectName: "listHeaderEditButton"
            anchors.right: parent.right
            anchors.rightMargin: appStyle.components.listHeaderItem.sideMargin
            anchors.verticalCenter: parent.verticalCenter
            size: appStyle.delegates.taskListDelegate.editButtonSize
            visible: header.buttonsVisible
            // Read only for a header that shows it (most pages' first header does not).
            inactiveIcon: header.buttonsVisible ? "qrc:/icons/listheader/edit_white.svg" : ""
            onClicked: header.editButtonClicked()
        }
    }

    Rectangle {
        id: separator

        anchors.top: titleRow.bottom
        width: parent.width
        height: 1
        visible: appStyle.darkMode
        color: appStyle.colors.dmMainDarkColor
    }
}
