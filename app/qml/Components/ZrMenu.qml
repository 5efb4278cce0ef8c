import QtQuick 2.15
import QtQuick.Controls 2.15

// A menu that tells the popup helper it is open, so the fog keeps clicks
// beside it from reaching the screen and Esc knows to close it first.
Menu {
    id: menu

    // Set by a control that lives in the popup on top: its menu still serves
    // it while that popup is shown.
    property bool ownerInTopPopup: false
    // Set by the popup helper for a menu it opens: the menu goes 300 ms
    // after it closed.
    property bool destroyWhenClosed: false
    // The items of a menu of the window's menu bar, made when it first opens
    // (most starts never open one): a component of MenuEntries.
    property Component entries: null
    property bool entriesWanted: false

    onAboutToShow: {
        entriesWanted = entries !== null
        popupHelper.activeContextMenu = menu
    }
    onAboutToHide: {
        if (popupHelper.activeContextMenu === menu)
            popupHelper.activeContextMenu = undefined
    }
    onClosed: {
        if (destroyWhenClosed)
            menu.destroy(300)
    }
    // A menu destroyed while open does not stay registered (the helper may
    // already be gone when the whole window is torn down).
    Component.onDestruction: {
        if (popupHelper && popupHelper.activeContextMenu === menu)
            popupHelper.activeContextMenu = undefined
    }

    // As wide as its widest item, so that no text runs into its shortcut.
    implicitWidth: {
        var widest = 160
        for (var i = 0; i < count; ++i) {
            var item = itemAt(i)
            if (item)
                widest = Math.max(widest, item.implicitWidth)
        }
        return widest + leftPadding + rightPadding
    }
    topPadding: 4
    bottomPadding: 4
    font.pixelSize: 12
    delegate: ZrMenuItem {}

    // Esc that reached the window closes the open menu through the helper.
    Connections {
        target: menu.visible ? popupHelper : null

        function onContextMenuCloseRequested() {
            if (popupHelper.activeContextMenu === menu)
                menu.close()
        }
    }

    Instantiator {
        active: menu.entriesWanted
        delegate: menu.entries

        onObjectAdded: {
            var list = object.entries
            for (var i = 0; i < list.length; ++i) {
                if (list[i].addItem !== undefined)
                    menu.addMenu(list[i])
                else if (list[i].triggered !== undefined)
                    menu.addItem(list[i])
            }
        }
    }

    background: Rectangle {
        implicitWidth: 160
        color: appStyle.controls.raisedSurface
        border.width: 1
        border.color: appStyle.colors.xLightGray
    }
}
