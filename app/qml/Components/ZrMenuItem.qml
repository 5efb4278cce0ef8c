import QtQuick 2.15
import QtQuick.Controls 2.15

// A menu item that stands aside while any popup is shown: with a dialog open
// no menu command may act behind it.
MenuItem {
    id: item

    property bool itemEnabled: true
    // The action's shortcut, shown at the right; an item whose keys are
    // watched elsewhere (Quit) names them itself.
    property string shortcutText: action ? KeyboardHelper.shortcutText(action.shortcut) : ""
    readonly property color textColor: highlighted ? appStyle.controls.textOnAccent : appStyle.colors.gray

    // A submenu's own item follows the submenu's rule too.
    enabled: itemEnabled && (popupHelper.visiblePopupCount === 0 || (!!menu && !!menu.ownerInTopPopup))
             && (!subMenu || subMenu.enabled)
    implicitWidth: Math.max(160, leftPadding + label.implicitWidth + 30 + shortcut.implicitWidth + rightPadding
                                 + (subMenu ? 12 : 0))
    implicitHeight: visible ? 22 : 0
    leftPadding: 14
    rightPadding: 14
    font.pixelSize: 12

    contentItem: Item {
        Text {
            id: label

            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: item.text
            font: item.font
            color: item.textColor
            opacity: item.enabled ? 1 : 0.4
        }

        Text {
            id: shortcut

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: item.shortcutText
            font: item.font
            color: item.textColor
            opacity: item.enabled ? 1 : 0.4
        }
    }

    arrow: Image {
        x: item.width - width - 6
        anchors.verticalCenter: parent.verticalCenter
        width: 6
        height: 6
        sourceSize: Qt.size(12, 12)
        visible: item.subMenu
        source: !visible ? "" : item.highlighted ? "qrc:/icons/menu/arrow_white.svg" : "qrc:/icons/menu/arrow_gray.svg"
    }

    indicator: Item {}

    background: Rectangle {
        implicitWidth: 160
        implicitHeight: 22
        color: item.highlighted ? Settings.applicationColor : "transparent"
    }

    // An action that opens a question at once turns the item off before the
    // item's own click could close its menu: the menu would stay open over
    // the question. The menu goes whenever the item has run its action.
    Connections {
        target: item.action

        function onTriggered(source) {
            if (source === item && item.menu)
                item.menu.dismiss()
        }
    }
}
