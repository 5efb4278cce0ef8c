import QtQuick 2.15
import QtTest 1.15
import QtQuick.Controls 2.15
import "qrc:/"
import "qrc:/Components"
import "qrc:/Contents"

// Popups open, stack, count and close through the popup helper; what is on
// top is known; nothing behind a popup or beside an open menu reacts.
ZrTestCase {
    id: testCase

    name: "Popups"

    property int behindClicks: 0
    property int behindWheels: 0
    property bool menuDestroyed: false

    function init() {
        behindClicks = 0
        behindWheels = 0
        menuDestroyed = false
    }

    function cleanup() {
        var open = popupHelper.openPopups.slice()
        for (var i = 0; i < open.length; ++i)
            open[i].destroyPopup()
        compare(popupHelper.visiblePopupCount, 0)
        checkWarnings()
    }

    function test_countAndCurrent() {
        var first = popupHelper.showPopup(plainPopup)
        verify(first.visible)
        compare(popupHelper.visiblePopupCount, 1)
        var second = popupHelper.showPopup(plainPopup)
        compare(popupHelper.visiblePopupCount, 2)
        verify(popupHelper.getCurrentPopup() === second)

        first.destroyPopup()
        compare(popupHelper.visiblePopupCount, 1)
        verify(popupHelper.getCurrentPopup() === second)
        second.destroyPopup()
        compare(popupHelper.visiblePopupCount, 0)
        compare(popupHelper.getCurrentPopup(), undefined)
    }

    function test_currentSkipsHiddenHideOnClickPopups() {
        var bottom = popupHelper.showPopup(plainPopup)
        var top = popupHelper.showPopup(hidingPopup)
        verify(popupHelper.getCurrentPopup() === top)
        top.hide()
        compare(popupHelper.visiblePopupCount, 2)
        verify(popupHelper.getCurrentPopup() === bottom)
        top.show()
        verify(popupHelper.getCurrentPopup() === top)
    }

    function test_destroyWhileAnotherOpens() {
        var first = popupHelper.showPopup(plainPopup)
        var second = null
        first.aboutToBeDestroyed.connect(function() { second = popupHelper.showPopup(plainPopup) })
        first.destroyPopup()
        verify(second !== null)
        compare(popupHelper.visiblePopupCount, 1)
        verify(popupHelper.getCurrentPopup() === second)
    }

    function test_destroyedOnceOnly() {
        var popup = popupHelper.showPopup(plainPopup)
        var other = popupHelper.showPopup(plainPopup)
        aboutToBeDestroyed.target = popup
        aboutToBeDestroyed.clear()
        popup.destroyPopup()
        popup.destroyPopup()
        compare(aboutToBeDestroyed.count, 1)
        compare(popupHelper.visiblePopupCount, 1)
        verify(popupHelper.getCurrentPopup() === other)
    }

    function test_goesWithItsParent() {
        var holder = createTemporaryObject(holderComponent, contentItem)
        var popup = popupHelper.showPopup(plainPopup, holder)
        aboutToBeDestroyed.target = popup
        aboutToBeDestroyed.clear()
        compare(popupHelper.visiblePopupCount, 1)
        holder.destroy()
        tryCompare(popupHelper, "visiblePopupCount", 0)
        compare(aboutToBeDestroyed.count, 1)
    }

    function test_clickOutside_data() {
        return [
            { tag: "stays", component: plainPopup, visible: true, destroyed: false },
            { tag: "hides", component: hidingPopup, visible: false, destroyed: false },
            { tag: "destroyed", component: destroyingPopup, visible: false, destroyed: true }
        ]
    }

    function test_clickOutside(data) {
        var popup = popupHelper.showPopup(data.component)
        aboutToBeDestroyed.target = popup
        aboutToBeDestroyed.clear()
        mouseWheel(contentItem, 20, 20, 0, -120)
        mouseClick(contentItem, 20, 20)
        compare(behindClicks, 0)
        compare(behindWheels, 0)
        compare(aboutToBeDestroyed.count, data.destroyed ? 1 : 0)
        compare(popupHelper.visiblePopupCount, data.destroyed ? 0 : 1)
        if (!data.destroyed)
            compare(popup.visible, data.visible)
    }

    function test_clickOnContentIsKept() {
        var popup = popupHelper.showPopup(destroyingPopup)
        mouseClick(contentItem, 400, 300)
        verify(popup.visible)
        compare(popupHelper.visiblePopupCount, 1)
    }

    function test_fogBlocksClicksBesideAContextMenu() {
        mouseClick(contentItem, 20, 20)
        compare(behindClicks, 1)
        behindClicks = 0

        var menu = createTemporaryObject(menuComponent, contentItem)
        menu.popup(300, 200)
        tryCompare(menu, "opened", true)
        verify(popupHelper.activeContextMenu === menu)
        tryCompare(popupHelper.contextMenuFog, "opacity", 1)

        mouseClick(contentItem, 20, 20)
        tryCompare(menu, "visible", false)
        compare(popupHelper.activeContextMenu, undefined)
        compare(behindClicks, 0)

        tryCompare(popupHelper.contextMenuFog, "visible", false)
        mouseClick(contentItem, 20, 20)
        compare(behindClicks, 1)
    }

    function test_menuItemsWaitForPopups() {
        var menu = createTemporaryObject(menuComponent, contentItem)
        var item = menu.itemAt(0)
        var disabledItem = menu.itemAt(1)
        verify(item.enabled)
        verify(!disabledItem.enabled)
        verify(menuBar.menuAt(0).enabled)
        verify(menuBarItem(0).enabled)

        var first = popupHelper.showPopup(plainPopup)
        var second = popupHelper.showPopup(plainPopup)
        verify(!item.enabled)
        verify(!menuBar.menuAt(0).itemAt(0).enabled)
        verify(!menuBarItem(0).enabled)

        first.destroyPopup()
        verify(!item.enabled)
        second.destroyPopup()
        verify(item.enabled)
        verify(!disabledItem.enabled)
        verify(menuBar.menuAt(0).itemAt(0).enabled)
        verify(menuBarItem(0).enabled)
    }

    function test_menuItemShowsItsShortcut() {
        var menu = createTemporaryObject(shortcutMenuComponent, contentItem)
        compare(menu.itemAt(0).shortcutText, "Ctrl+Shift+N")
        compare(menu.itemAt(1).shortcutText, "Ctrl+C")
        compare(menu.itemAt(2).shortcutText, "")
        // The menu is as wide as its widest item, text and shortcut apart.
        for (var i = 0; i < menu.count; ++i)
            verify(menu.width >= menu.itemAt(i).implicitWidth + menu.leftPadding + menu.rightPadding,
                   i + ": " + menu.width + " " + menu.implicitWidth + " " + menu.itemAt(i).implicitWidth)
    }

    function menuBarItem(index) {
        return menuBar.contentChildren[index]
    }

    function test_menuIsDestroyedAfterItCloses() {
        var menu = popupHelper.showMenu(menuComponent)
        tryCompare(menu, "opened", true)
        compare(menu.x, menuButton.x)
        compare(menu.y, appStyle.components.toolBar.height)
        menu.close()
        tryCompare(menu, "visible", false)
        verify(!menuDestroyed)
        tryCompare(testCase, "menuDestroyed", true)
    }

    function test_secondPasscodeLockOpensNothing() {
        var lock = popupHelper.showPopup(lockPopup)
        compare(popupHelper.showCheckPasscodePopup(), undefined)
        compare(popupHelper.visiblePopupCount, 1)
        verify(popupHelper.getCurrentPopup() === lock)
    }

    // The window's Esc and Return reach the popup on top through the helper:
    // each real document closes, hides or answers as its own.
    function test_documentsAnswerEscAndReturn_data() {
        return [
            { tag: "message, Esc: goes with its one answer", open: "message", key: "Esc", taken: true,
              gone: true, answers: 1 },
            { tag: "message, Return: left to its focused button", open: "message", key: "Return", taken: false,
              gone: false, answers: 0 },
            { tag: "question, Esc: goes unanswered", open: "question", key: "Esc", taken: true, gone: true,
              answers: 0 },
            { tag: "date popup, Return: goes", open: "date", key: "Return", taken: true, gone: true },
            { tag: "date popup kept by its row, Esc: hides, kept", open: "kept date", key: "Esc", taken: true,
              gone: false },
            { tag: "date popup kept by its row, Return: hides, kept", open: "kept date", key: "Return",
              taken: true, gone: false },
            { tag: "tree picker, Esc: goes", open: "picker", key: "Esc", taken: true, gone: true },
            { tag: "tree picker, Return: picks its current row", open: "picker", key: "Return", taken: true,
              gone: false, picks: 1 },
            { tag: "new project, Esc: goes unsaved", open: "project", key: "Esc", taken: true, gone: true }
        ]
    }

    function test_documentsAnswerEscAndReturn(data) {
        var answers = 0
        var popup = null
        if (data.open === "message")
            popupHelper.showMessageDialog("Note", "Noted.", function() { answers++ })
        else if (data.open === "question")
            popupHelper.showQuestionDialog("Remove", "Remove the project?", function() { answers++ })
        else if (data.open === "date")
            popupHelper.showDateTimeEditPopup()
        else if (data.open === "picker")
            popupHelper.showTreeViewPopup("PROJECT", 300)
        else if (data.open === "project")
            popupHelper.showProjectPopup()
        if (data.open === "kept date") {
            popup = popupHelper.createKeptPopup("DateTimeEditPopup", { hideOnClick: true })
            popup.show()
        } else {
            popup = popupHelper.getCurrentPopup()
        }
        verify(popup)
        compare(popupHelper.visiblePopupCount, 1)
        aboutToBeDestroyed.target = popup
        aboutToBeDestroyed.clear()
        picked.target = data.open === "picker" ? popup : null
        picked.clear()

        var taken = data.key === "Esc" ? popupHelper.dismissCurrentPopup() : popupHelper.confirmCurrentPopup()
        compare(taken, data.taken)
        compare(aboutToBeDestroyed.count, data.gone ? 1 : 0)
        if (data.answers !== undefined)
            compare(answers, data.answers)
        if (data.open === "picker")
            compare(picked.count, data.picks || 0)
        if (data.open === "kept date") {
            verify(!popup.visible)
            compare(popupHelper.visiblePopupCount, 0)
            popup.destroyPopup()
        } else {
            compare(popupHelper.visiblePopupCount, data.gone ? 0 : 1)
        }
    }

    function test_escClosesTheOpenContextMenu() {
        var menu = createTemporaryObject(menuComponent, contentItem)
        menu.popup(300, 200)
        tryCompare(menu, "opened", true)
        verify(popupHelper.dismissCurrentPopup())
        tryCompare(menu, "visible", false)
        compare(popupHelper.activeContextMenu, undefined)
        verify(!menuDestroyed)
    }

    function test_deferredCalls() {
        var calls = []
        functionHelper.callAfterProcessEventQueue(function() { calls.push("queued") })
        functionHelper.delayFunctionCall(30, function() { calls.push("delayed") })
        calls.push("now")
        compare(calls, ["now"])
        tryVerify(function() { return calls.length === 3 })
        compare(calls, ["now", "queued", "delayed"])
    }

    function test_newObjectPopup() {
        var popup = popupHelper.showPopup(newObjectComponent)
        saved.target = popup
        saved.clear()
        compare(popup.editItem.text, "form")
        compare(popup.header.title, "New project")

        contentItem.requestSave()
        compare(saved.count, 1)
        compare(popupHelper.visiblePopupCount, 1)

        mouseClick(popup.header.cancelButton)
        compare(saved.count, 1)
        compare(popupHelper.visiblePopupCount, 0)
    }

    SignalSpy {
        id: saved

        signalName: "saveClicked"
    }

    SignalSpy {
        id: picked

        signalName: "selectCurrentListItem"
    }

    SignalSpy {
        id: aboutToBeDestroyed

        signalName: "aboutToBeDestroyed"
    }

    Item {
        id: mainWindow

        anchors.fill: parent
    }

    Item {
        id: contentItem

        signal requestSave()

        anchors.fill: parent

        ZrMenuBar {
            id: menuBar

            ZrMenu {
                title: "File"

                ZrMenuItem { text: "Sync" }
            }
        }

        // Stands for the tool bar's add button.
        Item {
            id: menuButton

            x: 230
            y: 10
            width: 32
            height: 32
        }

        // Stands for the list behind the popups.
        MouseArea {
            anchors.fill: parent
            onClicked: testCase.behindClicks++
            onWheel: testCase.behindWheels++
        }
    }

    FunctionHelper {
        id: functionHelper
    }

    PopupHelper {
        id: popupHelper

        menuButton: menuButton
    }

    Component {
        id: plainPopup

        Popup {
            Rectangle {
                anchors.centerIn: parent
                width: 200
                height: 100

                MouseArea { anchors.fill: parent }
            }
        }
    }

    Component {
        id: hidingPopup

        Popup { hideOnClick: true }
    }

    Component {
        id: destroyingPopup

        Popup {
            destroyOnClick: true

            Rectangle {
                anchors.centerIn: parent
                width: 200
                height: 100

                MouseArea { anchors.fill: parent }
            }
        }
    }

    Component {
        id: newObjectComponent

        NewObjectPopup {
            title: "New project"
            content: Component { InfoContent { property string text: "form" } }
        }
    }

    Component {
        id: shortcutMenuComponent

        ZrMenu {
            ZrMenuItem { action: Action { text: "Add Task"; shortcut: "Ctrl+Shift+N" } }
            ZrMenuItem { action: Action { text: "Copy"; shortcut: StandardKey.Copy } }
            ZrMenuItem { text: "Sync" }
        }
    }

    Component {
        id: lockPopup

        Popup { objectName: "CheckPasscodePopup" }
    }

    Component {
        id: holderComponent

        Item { anchors.fill: parent }
    }

    Component {
        id: menuComponent

        ZrMenu {
            Component.onDestruction: testCase.menuDestroyed = true

            ZrMenuItem { text: "Project" }
            ZrMenuItem { text: "Folder"; itemEnabled: false }
        }
    }
}
