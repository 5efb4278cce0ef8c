import QtQuick 2.15

// Makes every popup and message dialog of the screens and keeps the list of
// those still open, so the menus know when to stand aside and Esc and Return
// know which popup is on top.
QtObject {
    id: helper

    // Popups made by showPopup that still exist, oldest first.
    readonly property var openPopups: internal.openPopups
    readonly property int visiblePopupCount: internal.openPopups.length
    property var activeContextMenu: undefined
    property var welcomeWizardPopup: undefined
    // The update offer's window while it exists.
    readonly property var updateAvailableWindow: internal.updateAvailableWindow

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

    property QtObject internal: QtObject {
        property var openPopups: []
        property var components: ({})
        property var updateAvailableWindow: null
        property var writeErrorPopup: null
    }

    // The component of a popup document, made once; null (and a log line)
    // while the document does not exist.
    function documentComponent(name) {
        var component = internal.components[name]
        if (!component) {
            component = Qt.createComponent(Qt.resolvedUrl("Popups/" + name + ".qml"))
            if (component.status === Component.Error) {
                Logger.error("Unable to load the popup " + name + ": " + component.errorString())
                return null
            }
            internal.components[name] = component
        }
        return component
    }

    function forget(popup) {
        var index = internal.openPopups.indexOf(popup)
        if (index < 0)
            return
        var list = internal.openPopups.slice()
        list.splice(index, 1)
        internal.openPopups = list
    }

    function showPopup(component, parent) {
        if (!component)
            return null
        var popup = component.createObject(parent ? parent : contentItem)
        if (!popup) {
            Logger.error("Unable to create a popup: " + component.errorString())
            return null
        }
        popup.aboutToBeDestroyed.connect(function() { helper.forget(popup) })
        popup.show()
        internal.openPopups = internal.openPopups.concat([popup])
        return popup
    }

    // A popup that an item keeps for itself (an edit row's date popup): made
    // hidden over the window's content and counted only while it is shown.
    function createKeptPopup(name, properties) {
        var component = documentComponent(name)
        var popup = component ? component.createObject(contentItem, properties || {}) : null
        if (!popup)
            return null
        popup.visibleChanged.connect(function() {
            if (!popup.visible)
                helper.forget(popup)
            else if (internal.openPopups.indexOf(popup) < 0)
                internal.openPopups = internal.openPopups.concat([popup])
        })
        popup.aboutToBeDestroyed.connect(function() { helper.forget(popup) })
        return popup
    }

    function showDocument(name) {
        return showPopup(documentComponent(name))
    }

    function getCurrentPopup() {
        var list = internal.openPopups
        for (var i = list.length - 1; i >= 0; --i) {
            if (!list[i].hideOnClick || list[i].visible)
                return list[i]
        }
        return undefined
    }

    function showMessageBox(title, message, yesCallback, acceptButtonText, question) {
        var popup = showDocument("MessagePopup")
        if (!popup)
            return null
        popup.rejectButtonVisible = question
        popup.titleText = title
        popup.messageText = message
        popup.acceptButtonText = acceptButtonText ? acceptButtonText : (question ? qsTr("Yes") : qsTr("Ok"))
        if (yesCallback)
            popup.accepted.connect(yesCallback)
        return popup
    }

    function showMessageDialog(title, message, yesCallback, acceptButtonText) {
        showMessageBox(title, message, yesCallback, acceptButtonText, false)
    }

    function showQuestionDialog(title, message, yesCallback, checkBoxText, checkBoxSettingsParam, cancelActive) {
        var popup = showMessageBox(title, message, yesCallback, "", true)
        if (!popup)
            return
        if (checkBoxText) {
            popup.checkBoxText = checkBoxText
            popup.checkBoxVisible = true
            popup.checkBoxSettingsParam = checkBoxSettingsParam
        }
        if (cancelActive)
            popup.selectCancelButton()
    }

    // A change the store did not take, with its reason (the store's last one
    // when none is given). One such message at a time: a refusal of several
    // objects in a row is said once.
    function showWriteError(message) {
        var text = message ? message : DatabaseHandler.lastWriteErrorString
        if (!text)
            text = qsTr("The change could not be saved.")
        if (internal.writeErrorPopup)
            return
        var popup = showMessageBox(qsTr("Save Error"), text, undefined, "", false)
        if (!popup)
            return
        internal.writeErrorPopup = popup
        popup.aboutToBeDestroyed.connect(function() { internal.writeErrorPopup = null })
    }

    function showNoUpdatesAvailablePopup() {
        showMessageDialog(qsTr("No updates available"), qsTr("You have the latest version of Zelvora app."))
    }

    function showNotificationLimitMessage() {
        showMessageDialog(qsTr("Warning"),
                          qsTr("Unfortunately, macOS limits the number of notifications we can create (64 total). That's why we can't add one or more notifications to this task"),
                          undefined, qsTr("Ok, I see"))
    }

    function showWhatsNewPopup() {
        functionHelper.callAfterProcessEventQueue(function() {
            var component = helper.documentComponent("WhatsNewPopup")
            if (!component)
                return
            var popup = component.createObject(contentItem)
            popup.visibleChanged.connect(function() {
                if (!popup.visible)
                    popup.destroy()
            })
            popup.show()
        })
    }

    // The window goes once it is closed: it is made anew for the next offer.
    function showUpdateAvailablePopup() {
        functionHelper.callAfterProcessEventQueue(function() {
            var component = helper.documentComponent("UpdateAvailablePopup")
            if (!component)
                return
            var window = component.createObject(contentItem)
            internal.updateAvailableWindow = window
            window.visibleChanged.connect(function() {
                if (window.visible)
                    return
                internal.updateAvailableWindow = null
                functionHelper.callAfterProcessEventQueue(function() { window.destroy() })
            })
            window.show()
        })
    }

    function showMenu(menuComponent) {
        var menu = menuComponent.createObject(contentItem)
        // destroy(delay) is bound to the menu: the window may go first.
        menu.visibleChanged.connect(function() {
            if (!menu.visible)
                menu.destroy(300)
        })
        menu.popup(mainWindow.width / 2 - 80, appStyle.components.toolBar.height)
        return menu
    }

    // One lock at a time, also when a message opened while locked lies on
    // top of the list (the lock shows above it).
    function showCheckPasscodePopup() {
        var list = internal.openPopups
        for (var i = 0; i < list.length; ++i) {
            if (list[i].objectName === "CheckPasscodePopup")
                return undefined
        }
        return showDocument("CheckPasscodePopup")
    }

    function showConfirmPasscodePopup() {
        return showDocument("ConfirmPasscodePopup")
    }

    // The record picker field places the picker itself; it gives the tree's
    // kind and the height it has room for.
    function showTreeViewPopup(treeModelType, popupHeight) {
        var popup = showDocument("TreeViewPopup")
        if (popup && treeModelType !== undefined && "treeModelType" in popup)
            popup.treeModelType = treeModelType
        if (popup && popupHeight !== undefined && "popupHeight" in popup)
            popup.popupHeight = popupHeight
        return popup
    }

    function showDateTimeEditPopup() {
        return showDocument("DateTimeEditPopup")
    }

    function showReminderPopup() {
        return showDocument("ReminderPopup")
    }

    function showAboutPopup() {
        Logger.info("Showing about popup...")
        return showDocument("AboutPopup")
    }

    function showTaskPopup() {
        Logger.info("Showing task popup...")
        return showDocument("NewTaskPopup")
    }

    function showZelvoBoxTaskPopup() {
        Logger.info("Showing Zelvo Box task popup...")
        var popup = showTaskPopup()
        if (popup)
            popup.projectId = PredefinedDataHelper.zelvoBoxId
        return popup
    }

    function showDailyPlanTaskPopup() {
        Logger.info("Showing Daily Plan task popup...")
        var popup = showTaskPopup()
        if (!popup)
            return null
        popup.projectId = PredefinedDataHelper.oneStepActionsId
        popup.dueDateTime = WallClock.atTime(contentLoader.item.selectedDate, Settings.defaultDueTime)
        return popup
    }

    function showProjectPopup() {
        Logger.info("Showing project popup...")
        var popup = showDocument("NewProjectPopup")
        if (popup)
            popup.parentFolderId = contentLoader.item.currentFolderId
        return popup
    }

    function showFolderPopup() {
        Logger.info("Showing folder popup...")
        var popup = showDocument("NewFolderPopup")
        if (popup)
            popup.parentFolderId = contentLoader.item.currentFolderId
        return popup
    }

    function showContextPopup() {
        Logger.info("Showing context popup...")
        var popup = showDocument("NewContextPopup")
        if (popup)
            popup.parentContextId = contentLoader.item.currentContextId
        return popup
    }

    function showToolTip(text) {
        var component = documentComponent("ToolTipPopup")
        return component ? component.createObject(contentItem, { text: text }) : null
    }
}
