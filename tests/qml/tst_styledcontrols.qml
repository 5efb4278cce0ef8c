import QtQuick 2.15
import QtTest 1.15
import "qrc:/Components"

// The look rules of the smaller controls that depend on state or style.
ZrTestCase {
    id: testCase

    name: "StyledControls"

    function init() {
        GuiManager.setAppInDarkMode(false)
        Settings.applicationColor = "#3f51b5"
    }

    function test_checkBoxLabel_data() {
        return [
            { tag: "task style", style: "taskCheckBox", checked: false, color: "#000000", spacing: 12 },
            { tag: "settings style, checked", style: "settingsCheckBox", checked: true, color: "#4a4a4a",
              spacing: 12 },
            { tag: "reminder style has no spacing", style: "reminderCheckBox", checked: false, color: "#000000",
              spacing: 0 },
            { tag: "style without a font colour", style: "plain", checked: false, color: "#ffffff", spacing: 0 }
        ]
    }

    function test_checkBoxLabel(data) {
        var style = data.style === "plain" ? plainStyle : appStyle.components[data.style]
        var box = createTemporaryObject(checkBoxComponent, testCase, { customStyle: style, checked: data.checked })
        var label = findChild(box, "checkBoxLabel")
        verify(label)
        compare(String(label.color), data.color)
        compare(box.__style.spacing, data.spacing)
        var tick = findChild(box, "checkBoxTick")
        compare(tick.visible, data.checked)
    }

    function test_passcodeErrorMode() {
        var field = createTemporaryObject(passcodeComponent, testCase)
        compare(String(field.__style.textColor), "#3f51b5")
        field.errorMode = true
        compare(String(field.__style.textColor), "#ff0000")
    }

    function test_settingsFieldBorderFollowsFocus() {
        var field = createTemporaryObject(settingsFieldComponent, testCase)
        var background = findChild(field, "fieldBackground")
        verify(background)
        compare(String(background.border.color), "#eeeeee")
        field.forceActiveFocus()
        compare(String(background.border.color), "#3f51b5")
    }

    function test_settingsButton() {
        var button = createTemporaryObject(settingsButtonComponent, testCase)
        compare(String(button.label.color), "#3f51b5")
        button.enabled = false
        compare(String(button.label.color), "#b1b1b1")
    }

    function test_ignoreMouseAreaLetsPressesThrough() {
        var item = createTemporaryObject(layeredComponent, testCase)
        mouseClick(item, 10, 10)
        compare(item.announced, 1)
        compare(item.clicksBelow, 1)
    }

    function test_splitterLines_data() {
        return [
            { tag: "horizontal", vertical: false, x: 0, y: 49, width: 100, height: 1 },
            { tag: "vertical", vertical: true, x: 99, y: 0, width: 1, height: 50 }
        ]
    }

    function test_splitterLines(data) {
        var holder = createTemporaryObject(splitterComponent, testCase, { vertical: data.vertical })
        var line = holder.line
        compare(line.x, data.x)
        compare(line.y, data.y)
        compare(line.width, data.width)
        compare(line.height, data.height)
    }

    QtObject {
        id: plainStyle

        readonly property int size: 20
        readonly property int tickSize: 12
        readonly property int borderWidth: 2
        readonly property int bigRadius: 10
        readonly property color inactiveBorderColor: "#B1B1B1"
        readonly property color activeBorderColor: "#B1B1B1"
        readonly property string iconSource: "qrc:/icons/checkbox/mark_active.svg"
        readonly property int fontSize: 12
    }

    Component {
        id: checkBoxComponent

        StyledCheckBox { text: "Check" }
    }

    Component {
        id: passcodeComponent

        PasscodeTextField {}
    }

    Component {
        id: settingsFieldComponent

        SettingsTextField {}
    }

    Component {
        id: settingsButtonComponent

        SettingsButton { text: "Log in" }
    }

    Component {
        id: layeredComponent

        Item {
            property int announced: 0
            property int clicksBelow: 0

            width: 100
            height: 100

            MouseArea {
                anchors.fill: parent
                onClicked: ++parent.clicksBelow
            }

            IgnoreMouseArea {
                onBeforeIgnorePressEvent: ++parent.announced
            }
        }
    }

    Component {
        id: splitterComponent

        Item {
            property alias vertical: line.vertical
            property alias line: line

            width: 100
            height: 50

            Splitter { id: line }
        }
    }
}
