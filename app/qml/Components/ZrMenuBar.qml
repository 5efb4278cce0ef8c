import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15

// The window's menu bar. A top-level menu opens only while no popup is shown.
MenuBar {
    id: bar

    font.pixelSize: 12

    delegate: MenuBarItem {
        id: title

        enabled: menu !== null && menu.enabled && popupHelper.visiblePopupCount === 0
        leftPadding: 6
        rightPadding: 6
        topPadding: 3
        bottomPadding: 3
        font: bar.font

        contentItem: Text {
            text: title.text
            font: title.font
            color: title.highlighted || (title.menu && title.menu.visible) ? appStyle.controls.textOnAccent : appStyle.colors.gray
            opacity: title.enabled ? 1 : 0.4
            verticalAlignment: Text.AlignVCenter
        }

        background: Rectangle {
            color: title.highlighted || (title.menu && title.menu.visible) ? Settings.applicationColor : "transparent"
        }

        // A menu closed while the pointer rests on its title (by Escape, or
        // a click beside it) leaves the bar holding it open: the title stays
        // lit and the next click on it only closes what is gone. Closing it
        // through its title mends both. Letting go of its menu, the bar takes
        // the keys: a question that an item of the menu opened keeps them.
        Connections {
            target: title.menu
            function onClosed() {
                if (!title.highlighted)
                    return
                var holder = popupHelper.visiblePopupCount > 0 ? title.Window.activeFocusItem : null
                title.triggered()
                if (holder)
                    holder.forceActiveFocus()
            }
        }
    }

    // The light bar of the light appearance would hide the grey titles of the
    // dark one: there the bar takes the panels' colour.
    background: Rectangle {
        implicitHeight: 22
        color: appStyle.controls.menuBarBg
    }
}
