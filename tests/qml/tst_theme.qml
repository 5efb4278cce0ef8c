import QtQuick 2.15
import QtTest 1.15
import "qrc:/Components"

// The theme follows the appearance and the accent colour at once, through
// bindings, down to the controls and the coloured icons.
ZrTestCase {
    id: testCase

    name: "Theme"

    function init() {
        GuiManager.setAppInDarkMode(false)
        Settings.applicationColor = "#3f51b5"
    }

    function test_appearance_data() {
        return [
            { tag: "window background", member: function(s) { return s.colors.dmMainDarkColor },
              light: "#1e2022", dark: "#1e2022" },
            { tag: "tool bar", member: function(s) { return s.components.toolBar.bgColor },
              light: "#ededed", dark: "#2c2d2f" },
            { tag: "tree row text", member: function(s) { return s.delegates.treeViewDelegate.fontColor },
              light: "#4a4a4a", dark: "#d8d8d8" },
            { tag: "palette red", member: function(s) { return s.colors.red }, light: "#ff0000", dark: "#fb3066" },
            { tag: "selected settings button, lightened in dark",
              member: function(s) { return s.components.settingsButton.bgColorSelected },
              light: "#eeeeee", dark: String(Qt.lighter("#2C2D2F", 1.1)) },
            { tag: "list header weight", member: function(s) { return s.components.listHeaderItem.fontWeight },
              light: Font.Normal, dark: Font.DemiBold }
        ]
    }

    function test_appearance(data) {
        compare(String(data.member(appStyle)), String(data.light))
        GuiManager.setAppInDarkMode(true)
        compare(String(data.member(appStyle)), String(data.dark))
        GuiManager.setAppInDarkMode(false)
        compare(String(data.member(appStyle)), String(data.light))
    }

    function test_accent_data() {
        return [
            { tag: "list header background", member: function(s) { return s.components.listHeaderItem.bgColor } },
            { tag: "current day", member: function(s) { return s.delegates.calendarDayDelegate.currentDayFontColor } },
            { tag: "passcode field", member: function(s) { return s.components.passcodeTextField.borderColor } },
            { tag: "option button", member: function(s) { return s.popups.newTaskPopup.optionButtonCheckedColor } }
        ]
    }

    function test_accent(data) {
        compare(String(data.member(appStyle)), "#3f51b5")
        Settings.applicationColor = "#e91e63"
        compare(String(data.member(appStyle)), "#e91e63")
    }

    function test_controlFollowsAccentAndAppearance() {
        var radio = createTemporaryObject(radioComponent, testCase)
        compare(String(radio.ringColor), "#3f51b5")
        Settings.applicationColor = "#009688"
        compare(String(radio.ringColor), "#009688")
        GuiManager.setAppInDarkMode(true)
        compare(String(radio.ringColor), "#d8d8d8")
    }

    function test_coloredIconIsRedrawn() {
        var icon = createTemporaryObject(iconComponent, testCase)
        tryCompare(icon, "status", Image.Ready)
        reloads.target = icon
        reloads.clear()

        Settings.applicationColor = "#e91e63"
        tryVerify(function() { return reloads.count > 0 && icon.status === Image.Ready })

        reloads.clear()
        GuiManager.setAppInDarkMode(true)
        tryVerify(function() { return reloads.count > 0 && icon.status === Image.Ready })

        reloads.clear()
        Settings.showProjectsTip = !Settings.showProjectsTip
        compare(reloads.count, 0)
    }

    SignalSpy {
        id: reloads

        signalName: "statusChanged"
    }

    Component {
        id: radioComponent

        StyledRadioButton { text: "Option" }
    }

    Component {
        id: iconComponent

        ColoredIcon {
            iconSize: 34
            iconSource: "image://coloredicon/task/plus.svg"
        }
    }
}
