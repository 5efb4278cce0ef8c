import QtQuick 2.15
import com.brenik.managers 1.0

// Makes every popup and message dialog of the screens and keeps the list of
// those still open, over the window's content.
PopupManager {
    id: helper

    // The page shown, whose folder, context and day the new objects start from.
    property QtObject page: null

    // Catches the clicks beside an open context menu, so that a click that
    // only closes the menu reaches nothing else.
    readonly property Item contextMenuFog: Item {
        parent: contentItem
        anchors.fill: parent
        z: 10
        opacity: helper.activeContextMenu ? 1 : 0
        visible: opacity > 0

        Behavior on opacity { NumberAnimation { duration: 100 } }

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onWheel: wheel.accepted = true
        }
    }

    host: contentItem
    menuY: appStyle.components.toolBar.height
    store: DatabaseHandler
    zelvoBoxId: PredefinedDataHelper.zelvoBoxId
    oneStepActionsId: PredefinedDataHelper.oneStepActionsId
    defaultDueTime: Settings.defaultDueTime
    pageFolderId: page ? page.currentFolderId : undefined
    pageContextId: page ? page.currentContextId : undefined
    pageDay: page && page.selectedDate ? page.selectedDate : new Date(NaN)
}
