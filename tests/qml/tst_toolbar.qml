import QtQuick 2.15
import QtTest 1.15
import "qrc:/Components"

// The tool bar's buttons and search field, and the status bar.
ZrTestCase {
    id: testCase

    name: "ToolBar"

    function init() {
        SyncManager.active = false
        SyncManager.loggedIn = false
        SyncManager.checkLoginActive = false
        SyncManager.changePasswordActive = false
        GuiManager.setAppInDarkMode(false)
    }

    function createBar() {
        var bar = createTemporaryObject(barComponent, testCase)
        // The rows place their buttons before the first frame; clicks need them placed.
        bar.backButton.parent.forceLayout()
        bar.addButton.parent.forceLayout()
        return bar
    }

    function test_searchFieldStates() {
        var bar = createBar()
        var field = bar.searchField
        verify(!bar.searchActive)
        compare(field.border.width, 0)
        compare(field.input.opacity, 0)

        mouseClick(field, 20, field.height / 2)
        verify(field.input.activeFocus)
        verify(bar.searchActive)
        tryVerify(function() { return field.border.width === 3 })
        tryCompare(field.input, "opacity", 1)
        tryCompare(field.cancelButton, "opacity", 1)

        keyClick(Qt.Key_G)
        keyClick(Qt.Key_O)
        compare(bar.currentSearchString, "go")
        // Holding text keeps the field active without the focus.
        field.input.focus = false
        verify(!field.input.activeFocus)
        verify(bar.searchActive)

        mouseClick(field.cancelButton)
        compare(bar.currentSearchString, "")
        verify(!bar.searchActive)
        tryVerify(function() { return field.border.width === 0 })
        tryCompare(field.cancelButton, "visible", false)
    }

    function test_forceActiveFocusAndAbort() {
        var bar = createBar()
        bar.searchField.forceActiveFocus()
        verify(bar.searchActive)
        bar.currentSearchString = "milk"
        bar.searchField.abort()
        verify(!bar.searchActive)
        compare(bar.currentSearchString, "")
    }

    function test_buttonsEmit_data() {
        return [
            { tag: "add", button: "addButton", signal: "addButtonClicked" },
            { tag: "export", button: "exportButton", signal: "exportButtonClicked" },
            { tag: "sync", button: "syncButton", signal: "syncButtonClicked" },
            { tag: "back", button: "backButton", signal: "backButtonClicked", enable: "backButtonEnabled" },
            { tag: "forward", button: "forwardButton", signal: "forwardButtonClicked", enable: "forwardButtonEnabled" },
            { tag: "tree", button: "hideTreeButton", signal: "hideTreeButtonClicked" }
        ]
    }

    function test_buttonsEmit(data) {
        var bar = createBar()
        bar.showHideLeftPanelButton = true
        bar.backButton.parent.forceLayout()
        spy.target = bar
        spy.signalName = data.signal
        spy.clear()
        if (data.enable) {
            verify(!bar[data.button].enabled)
            bar[data.enable] = true
        }
        mouseClick(bar[data.button])
        compare(spy.count, 1)
    }

    function test_arrowIcons() {
        var bar = createBar()
        compare(bar.backButton.inactiveIcon, "image://coloredicon/toolbar/arrow_left_gray.svg&#EDEDED")
        bar.backButtonEnabled = true
        compare(bar.backButton.inactiveIcon, "image://coloredicon/toolbar/arrow_left_gray.svg")
        GuiManager.setAppInDarkMode(true)
        compare(bar.backButton.inactiveIcon,
                "image://coloredicon/toolbar/arrow_left_gray.svg&" + Settings.applicationColor)
        compare(bar.forwardButton.inactiveIcon, "image://coloredicon/toolbar/arrow_right_gray.svg&#7F7F7F")
    }

    function test_exportButtonState() {
        var bar = createBar()
        compare(bar.exportButton.inactiveIcon, "image://coloredicon/toolbar/export_blue.svg")
        bar.exportButtonEnabled = false
        compare(bar.exportButton.inactiveIcon, "qrc:/icons/toolbar/export_gray.svg")
        verify(!bar.exportButton.enabled)
    }

    // The ink of a button's icon as the window draws it, once its current
    // source has loaded.
    function iconInk(button) {
        var icon = findChild(button, "toolButtonIcon")
        tryVerify(function() { return icon.status === Image.Ready && String(icon.source) === icon.iconSource })
        var ink = null
        verify(icon.grabToImage(function(result) { ink = PixelProbe.inkOf(result.image) }))
        tryVerify(function() { return ink !== null })
        return ink
    }

    // A disabled button's icon stands out from the button far less than the
    // enabled one's, in either appearance.
    function test_disabledButtonsLookDisabled_data() {
        var rows = []
        var buttons = [ { name: "back", button: "backButton", flag: "backButtonEnabled" },
                        { name: "forward", button: "forwardButton", flag: "forwardButtonEnabled" },
                        { name: "export", button: "exportButton", flag: "exportButtonEnabled" } ]
        for (var dark = 0; dark < 2; ++dark) {
            for (var i = 0; i < buttons.length; ++i) {
                rows.push({ tag: buttons[i].name + (dark ? ", dark" : ", light"), dark: dark === 1,
                            button: buttons[i].button, flag: buttons[i].flag })
            }
        }
        return rows
    }

    function test_disabledButtonsLookDisabled(data) {
        GuiManager.setAppInDarkMode(data.dark)
        var bar = createBar()
        var button = bar[data.button]
        var background = button.color
        function contrast(ink) { return Math.abs(ink.hslLightness - background.hslLightness) }

        bar[data.flag] = true
        verify(button.enabled)
        var enabledContrast = contrast(iconInk(button))
        bar[data.flag] = false
        verify(!button.enabled)
        var disabledContrast = contrast(iconInk(button))
        verify(disabledContrast < 0.7 * enabledContrast,
               "disabled " + disabledContrast.toFixed(2) + ", enabled " + enabledContrast.toFixed(2))
    }

    // Signed out, the sync icon reads as the bar's unavailable export icon
    // does, in either appearance.
    function test_signedOutSyncLooksAsTheUnavailableExport_data() {
        return [ { tag: "light", dark: false }, { tag: "dark", dark: true } ]
    }

    function test_signedOutSyncLooksAsTheUnavailableExport(data) {
        GuiManager.setAppInDarkMode(data.dark)
        var bar = createBar()
        bar.exportButtonEnabled = false
        var unavailable = iconInk(bar.exportButton)
        var sync = iconInk(bar.syncButton)
        verify(Math.abs(sync.hslLightness - unavailable.hslLightness) < 0.1,
               "sync " + sync.hslLightness.toFixed(2) + ", export " + unavailable.hslLightness.toFixed(2))
    }

    function test_syncButtonFollowsTheSyncManager_data() {
        return [
            { tag: "sync", flag: "active", finish: true },
            { tag: "login check", flag: "checkLoginActive" },
            { tag: "password change", flag: "changePasswordActive" }
        ]
    }

    function test_syncButtonFollowsTheSyncManager(data) {
        var bar = createBar()
        var button = bar.syncButton
        compare(button.inactiveIcon, "qrc:/icons/toolbar/sync_gray.svg")
        SyncManager.loggedIn = true
        compare(button.inactiveIcon, "image://coloredicon/toolbar/sync_blue.svg")

        SyncManager[data.flag] = true
        verify(button.active)
        verify(!button.enabled)
        tryVerify(function() { return button.iconRotation > 0 })
        SyncManager[data.flag] = false
        verify(!button.active)
        verify(button.enabled)
        // The turn in progress ends at a full circle.
        if (data.finish)
            tryVerify(function() { return button.iconRotation === 0 || button.iconRotation === 360 }, 5000)
    }

    function test_statusBar() {
        var bar = createTemporaryObject(statusComponent, testCase, { text: "Synchronised" })
        compare(bar.height, appStyle.components.statusBar.height)
        compare(String(bar.color), String(appStyle.components.statusBar.bgColor))
        GuiManager.setAppInDarkMode(true)
        compare(String(bar.color), String(appStyle.colors.dmMainLightColor))
    }

    SignalSpy {
        id: spy
    }

    Component {
        id: barComponent

        ToolBar {
            width: testCase.width
        }
    }

    Component {
        id: statusComponent

        StyledStatusBar {
            width: testCase.width
        }
    }
}
