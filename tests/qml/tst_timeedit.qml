import QtQuick 2.15
import QtTest 1.15
import "qrc:/Components"

// The time editor in its 12- and 24-hour forms: what init shows, the keys of
// each field, the wheel and the step buttons.
ZrTestCase {
    id: testCase

    name: "TimeEdit"

    Component {
        id: editComponent

        TimeEdit {
            width: 150
            height: 42
        }
    }

    function createEdit(twelveHour, hours, mins) {
        var edit = createTemporaryObject(editComponent, testCase, { twelveHourForm: twelveHour })
        verify(edit)
        edit.init(hours, mins)
        return edit
    }

    function field(edit, name) {
        return { hours: edit.hoursField, mins: edit.minsField, ampm: edit.ampmField }[name]
    }

    function test_localeChoosesTheForm() {
        var edit = createTemporaryObject(editComponent, testCase)
        // The runner's locale is en_US, which writes "h:mm AP".
        compare(edit.twelveHourForm, Qt.locale(Helper.localeName).timeFormat(Locale.ShortFormat).indexOf("AP") >= 0)
        verify(edit.twelveHourForm)
        verify(edit.ampmField.visible)
    }

    function test_init_data() {
        return [
            { tag: "24h midnight", twelve: false, hours: 0, mins: 0, text: "0:00", value: 0, time24: "0:0" },
            { tag: "24h afternoon", twelve: false, hours: 17, mins: 5, text: "17:05", value: 17, time24: "17:5" },
            { tag: "12h midnight", twelve: true, hours: 0, mins: 0, text: "0:00 AM", value: 0, time24: "0:0" },
            { tag: "12h morning", twelve: true, hours: 9, mins: 30, text: "9:30 AM", value: 9, time24: "9:30" },
            { tag: "12h noon", twelve: true, hours: 12, mins: 0, text: "12:00 PM", value: 12, time24: "12:0" },
            { tag: "12h afternoon", twelve: true, hours: 13, mins: 7, text: "1:07 PM", value: 13, time24: "13:7" },
            { tag: "12h last minute", twelve: true, hours: 23, mins: 59, text: "11:59 PM", value: 23, time24: "23:59" },
        ]
    }

    function test_init(data) {
        var edit = createEdit(data.twelve, data.hours, data.mins)
        compare(edit.text, data.text)
        compare(edit.hours, data.value)
        compare(edit.mins, data.mins)
        compare(edit.time24String, data.time24)
    }

    // Keys typed quickly, one after the other, into the focused field; the
    // text and hours right after them, and the field that has the focus.
    function test_keys_data() {
        return [
            // 24-hour form, hours
            { tag: "24h 2 3", twelve: false, init: [0, 0], field: "hours", keys: [Qt.Key_2, Qt.Key_3], text: "23:00", hours: 23 },
            { tag: "24h 2 5", twelve: false, init: [0, 0], field: "hours", keys: [Qt.Key_2, Qt.Key_5], text: "5:00", hours: 5 },
            { tag: "24h 3 4", twelve: false, init: [0, 0], field: "hours", keys: [Qt.Key_3, Qt.Key_4], text: "3:00", hours: 3 },
            { tag: "24h 1 9", twelve: false, init: [0, 0], field: "hours", keys: [Qt.Key_1, Qt.Key_9], text: "19:00", hours: 19 },
            { tag: "24h 0 5", twelve: false, init: [8, 0], field: "hours", keys: [Qt.Key_0, Qt.Key_5], text: "5:00", hours: 5 },
            { tag: "24h 1 2 3", twelve: false, init: [0, 0], field: "hours", keys: [Qt.Key_1, Qt.Key_2, Qt.Key_3], text: "12:00", hours: 12 },
            { tag: "24h up", twelve: false, init: [22, 0], field: "hours", keys: [Qt.Key_Up], text: "23:00", hours: 23 },
            { tag: "24h up stops at 23", twelve: false, init: [23, 0], field: "hours", keys: [Qt.Key_Up], text: "23:00", hours: 23 },
            { tag: "24h down stops at 0", twelve: false, init: [0, 0], field: "hours", keys: [Qt.Key_Down], text: "0:00", hours: 0 },
            // 12-hour form, hours
            { tag: "12h 1 2 AM", twelve: true, init: [0, 0], field: "hours", keys: [Qt.Key_1, Qt.Key_2], text: "12:00 AM", hours: 0 },
            { tag: "12h 1 2 PM", twelve: true, init: [15, 0], field: "hours", keys: [Qt.Key_1, Qt.Key_2], text: "12:00 PM", hours: 12 },
            { tag: "12h 1 0 PM", twelve: true, init: [15, 0], field: "hours", keys: [Qt.Key_1, Qt.Key_0], text: "10:00 PM", hours: 22 },
            { tag: "12h first 0 ignored", twelve: true, init: [5, 0], field: "hours", keys: [Qt.Key_0], text: "5:00 AM", hours: 5 },
            { tag: "12h 1 5", twelve: true, init: [0, 0], field: "hours", keys: [Qt.Key_1, Qt.Key_5], text: "5:00 AM", hours: 5 },
            { tag: "12h 5 0", twelve: true, init: [0, 0], field: "hours", keys: [Qt.Key_5, Qt.Key_0], text: "5:00 AM", hours: 5 },
            { tag: "12h up stops at 12", twelve: true, init: [12, 0], field: "hours", keys: [Qt.Key_Up], text: "12:00 PM", hours: 12 },
            { tag: "12h down stops at 1", twelve: true, init: [1, 0], field: "hours", keys: [Qt.Key_Down], text: "1:00 AM", hours: 1 },
            // minutes
            { tag: "minutes 3 5", twelve: false, init: [9, 0], field: "mins", keys: [Qt.Key_3, Qt.Key_5], text: "9:35", hours: 9 },
            { tag: "minutes 7 3", twelve: false, init: [9, 0], field: "mins", keys: [Qt.Key_7, Qt.Key_3], text: "9:3", hours: 9 },
            { tag: "minutes up stops at 59", twelve: false, init: [9, 59], field: "mins", keys: [Qt.Key_Up], text: "9:59", hours: 9 },
            { tag: "minutes down stops at 00", twelve: false, init: [9, 0], field: "mins", keys: [Qt.Key_Down], text: "9:00", hours: 9 },
            { tag: "minutes down", twelve: true, init: [9, 10], field: "mins", keys: [Qt.Key_Down], text: "9:09 AM", hours: 9 },
            // AM/PM
            { tag: "P", twelve: true, init: [9, 0], field: "ampm", keys: [Qt.Key_P], text: "9:00 PM", hours: 21 },
            { tag: "A", twelve: true, init: [21, 0], field: "ampm", keys: [Qt.Key_A], text: "9:00 AM", hours: 9 },
            { tag: "up switches", twelve: true, init: [9, 0], field: "ampm", keys: [Qt.Key_Up], text: "9:00 PM", hours: 21 },
            { tag: "down switches back", twelve: true, init: [21, 0], field: "ampm", keys: [Qt.Key_Down], text: "9:00 AM", hours: 9 },
            { tag: "a digit does nothing", twelve: true, init: [9, 0], field: "ampm", keys: [Qt.Key_5], text: "9:00 AM", hours: 9 },
        ]
    }

    function test_keys(data) {
        var edit = createEdit(data.twelve, data.init[0], data.init[1])
        field(edit, data.field).forceActiveFocus()
        for (var i = 0; i < data.keys.length; ++i)
            keyClick(data.keys[i])
        compare(edit.text, data.text)
        compare(edit.hours, data.hours)
        verify(field(edit, data.field).activeFocus)
    }

    Shortcut {
        id: windowShortcut

        property int fired: 0

        sequences: [StandardKey.MoveToPreviousLine, StandardKey.MoveToNextLine, "Backspace", "Del"]
        context: Qt.ApplicationShortcut
        onActivated: ++fired
    }

    // The window's own shortcuts on these keys stand aside while a field has them.
    function test_windowShortcutsStandAside() {
        var edit = createEdit(false, 9, 30)
        edit.hoursField.forceActiveFocus()
        windowShortcut.fired = 0
        keyClick(Qt.Key_Up)
        keyClick(Qt.Key_Backspace)
        keyClick(Qt.Key_Delete)
        edit.minsField.forceActiveFocus()
        keyClick(Qt.Key_Down)
        compare(edit.text, "10:29")
        compare(windowShortcut.fired, 0)
        edit.minsField.focus = false
        keyClick(Qt.Key_Up)
        compare(windowShortcut.fired, 1, "the shortcut itself works")
    }

    function test_navigation_data() {
        return [
            { tag: "12h hours Left", twelve: true, from: "hours", key: Qt.Key_Left, to: "ampm" },
            { tag: "24h hours Left", twelve: false, from: "hours", key: Qt.Key_Left, to: "mins" },
            { tag: "hours Right", twelve: true, from: "hours", key: Qt.Key_Right, to: "mins" },
            { tag: "hours Tab", twelve: false, from: "hours", key: Qt.Key_Tab, to: "mins" },
            { tag: "minutes Left", twelve: true, from: "mins", key: Qt.Key_Left, to: "hours" },
            { tag: "minutes Backtab", twelve: false, from: "mins", key: Qt.Key_Backtab, to: "hours" },
            { tag: "12h minutes Right", twelve: true, from: "mins", key: Qt.Key_Right, to: "ampm" },
            { tag: "12h minutes Tab", twelve: true, from: "mins", key: Qt.Key_Tab, to: "ampm" },
            { tag: "24h minutes Right", twelve: false, from: "mins", key: Qt.Key_Right, to: "hours" },
            { tag: "AM/PM Left", twelve: true, from: "ampm", key: Qt.Key_Left, to: "mins" },
            { tag: "AM/PM Backtab", twelve: true, from: "ampm", key: Qt.Key_Backtab, to: "mins" },
            { tag: "AM/PM Right", twelve: true, from: "ampm", key: Qt.Key_Right, to: "hours" },
        ]
    }

    function test_navigation(data) {
        var edit = createEdit(data.twelve, 9, 30)
        field(edit, data.from).forceActiveFocus()
        keyClick(data.key)
        verify(field(edit, data.to).activeFocus, data.to + " has the focus")
        compare(edit.text, data.twelve ? "9:30 AM" : "9:30")
    }

    // A single digit in the minutes gets its leading zero once the typing
    // pause has passed.
    function test_singleMinuteDigitIsPadded() {
        var edit = createEdit(false, 9, 0)
        edit.minsField.forceActiveFocus()
        keyClick(Qt.Key_7)
        compare(edit.minsField.text, "7")
        compare(edit.mins, 7)
        tryCompare(edit.minsField, "text", "07")
        compare(edit.text, "9:07")
    }

    // After the typing pause a digit starts the hours again.
    function test_hoursPauseStartsAgain() {
        var edit = createEdit(false, 0, 0)
        edit.hoursField.forceActiveFocus()
        keyClick(Qt.Key_1)
        var timer = findChild(edit, "hoursTimer")
        verify(timer.running)
        tryCompare(timer, "running", false)
        keyClick(Qt.Key_2)
        compare(edit.hours, 2)
    }

    function test_wheelAndButtons_data() {
        return [
            { tag: "wheel up on hours", focus: "hours", wheel: 120, text: "10:30 AM" },
            { tag: "wheel down on hours", focus: "hours", wheel: -120, text: "8:30 AM" },
            { tag: "wheel up on minutes", focus: "mins", wheel: 120, text: "9:31 AM" },
            { tag: "wheel down on AM/PM", focus: "ampm", wheel: -120, text: "9:30 PM" },
            { tag: "up button, nothing focused", focus: "", button: "upButton", text: "10:30 AM", focused: "hours" },
            { tag: "down button, nothing focused", focus: "", button: "downButton", text: "8:30 AM", focused: "hours" },
            { tag: "up button on minutes", focus: "mins", button: "upButton", text: "9:31 AM", focused: "mins" },
            { tag: "down button on AM/PM", focus: "ampm", button: "downButton", text: "9:30 PM", focused: "ampm" },
        ]
    }

    function test_wheelAndButtons(data) {
        var edit = createEdit(true, 9, 30)
        if (data.focus)
            field(edit, data.focus).forceActiveFocus()
        else
            edit.clearFocus()
        if (data.button)
            mouseClick(findChild(edit, data.button))
        else
            mouseWheel(edit, 5, edit.height / 2, 0, data.wheel)
        compare(edit.text, data.text)
        if (data.focused)
            verify(field(edit, data.focused).activeFocus)
    }

    function test_focusedFieldIsFilled() {
        var edit = createEdit(true, 9, 30)
        mouseClick(edit.minsField)
        verify(edit.minsField.activeFocus)
        compare(String(edit.minsField.color), String(edit.timeSelectionColor))
        compare(String(edit.hoursField.color), String(Qt.rgba(0, 0, 0, 0)))
        edit.clearFocus()
        verify(!edit.minsField.activeFocus)
    }
}
