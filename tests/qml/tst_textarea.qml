import QtQuick 2.15
import "qrc:/"
import "qrc:/Components"

ZrTestCase {
    id: testCase

    name: "StyledTextArea"

    function makeArea(properties) {
        var area = createTemporaryObject(areaComponent, testCase, properties || {})
        area.setFocus()
        tryVerify(function() { return area.editor.activeFocus })
        return area
    }

    function test_keys_data() {
        return [
            { tag: "Return", key: Qt.Key_Return, modifiers: Qt.NoModifier,
              signals: ["returnKeyPressed"], text: "ab", escapesToParent: false },
            { tag: "keypad Enter", key: Qt.Key_Enter, modifiers: Qt.KeypadModifier,
              signals: ["returnKeyPressed"], text: "ab", escapesToParent: false },
            { tag: "Shift+Return", key: Qt.Key_Return, modifiers: Qt.ShiftModifier,
              signals: ["shiftReturnKeysPressed"], text: "ab", escapesToParent: false },
            { tag: "Alt+Return does nothing", key: Qt.Key_Return, modifiers: Qt.AltModifier,
              signals: [], text: "ab", escapesToParent: false },
            { tag: "Ctrl+Return is the editor's", key: Qt.Key_Return, modifiers: Qt.ControlModifier,
              signals: [], text: "ab", escapesToParent: false },
            { tag: "Escape is the editor's alone", key: Qt.Key_Escape, modifiers: Qt.NoModifier,
              signals: ["escapeKeyPressed"], text: "ab", escapesToParent: false },
            { tag: "Tab", key: Qt.Key_Tab, modifiers: Qt.NoModifier,
              signals: ["tabKeyPressed"], text: "ab", escapesToParent: false },
            { tag: "Backtab", key: Qt.Key_Backtab, modifiers: Qt.ShiftModifier,
              signals: ["backtabKeyPressed"], text: "ab", escapesToParent: false },
            { tag: "a letter is typed", key: Qt.Key_C, modifiers: Qt.NoModifier,
              signals: [], text: "abc", escapesToParent: false }
        ]
    }

    function test_keys(data) {
        var area = makeArea({ text: "ab" })
        area.moveCursorToEnd()
        area.seen = []
        keyClick(data.key, data.modifiers)
        compare(area.seen, data.signals)
        compare(area.text, data.text)
        compare(area.parentSawEscape, data.escapesToParent)
    }

    function test_addNewLine() {
        var area = makeArea({ text: "ab" })
        area.editor.cursorPosition = 1
        area.addNewLine()
        compare(area.text, "a\nb")
        compare(area.editor.cursorPosition, 2)
        keyClick(Qt.Key_X)
        compare(area.text, "a\nxb")
    }

    function test_maximumLength_data() {
        return [
            { tag: "typing stops at the limit", limit: 3, initial: "ab", typed: "cde", text: "abc" },
            { tag: "a long text is cut back", limit: 4, initial: "abcdefgh", typed: "", text: "abcd" },
            { tag: "no limit", limit: -1, initial: "abcdefgh", typed: "ij", text: "abcdefghij" },
            { tag: "limit zero keeps nothing", limit: 0, initial: "abc", typed: "d", text: "" }
        ]
    }

    function test_maximumLength(data) {
        var area = makeArea({ maximumLength: data.limit })
        area.text = data.initial
        area.moveCursorToEnd()
        for (var i = 0; i < data.typed.length; ++i)
            keyClick(data.typed[i])
        compare(area.text, data.text)
    }

    function test_growsWithLines() {
        var area = makeArea({ width: 200 })
        var oneLine = area.height
        compare(oneLine, area.naturalHeight)
        area.text = "one"
        area.addNewLine()
        area.editor.insert(area.editor.length, "two")
        tryVerify(function() { return area.height > oneLine })
        compare(area.height, area.editor.paintedHeight + 2 * area.verticalMargin)
    }

    function test_placeholder() {
        var area = makeArea({ placeholderText: "Memo", showPlaceholderWhenFocusOn: false })
        var placeholder = findChild(area, "placeholder")
        verify(!placeholder.visible)
        area.clearFocus()
        verify(!area.editor.activeFocus)
        verify(placeholder.visible)
        area.text = "x"
        verify(!placeholder.visible)
    }

    function test_contextMenu_data() {
        return [
            { tag: "no selection", select: false, cut: false, copy: false, remove: false },
            { tag: "a selection", select: true, cut: true, copy: true, remove: true }
        ]
    }

    function test_contextMenu(data) {
        var area = makeArea({ text: "garden plan" })
        if (data.select)
            area.editor.select(0, 6)
        mouseClick(area, 20, 10, Qt.RightButton)
        var menu = findChild(area, "textAreaMenuLoader").item
        verify(menu)
        tryCompare(menu, "opened", true)
        verify(popupHelper.activeContextMenu === menu, "registered as the open menu")
        var texts = []
        var shortcuts = []
        for (var i = 0; i < menu.count; ++i) {
            var item = menu.itemAt(i)
            texts.push(item.text !== undefined ? item.text : "-")
            shortcuts.push(item.shortcutText !== undefined ? item.shortcutText : "-")
        }
        compare(texts, ["Cut", "Copy", "Paste", "Delete", "-", "Select All"])
        compare(shortcuts, ["Ctrl+X", "Ctrl+C", "Ctrl+V", "", "-", "Ctrl+A"])
        compare(menu.itemAt(0).enabled, data.cut)
        compare(menu.itemAt(1).enabled, data.copy)
        compare(menu.itemAt(3).enabled, data.remove)
        if (data.select) {
            menu.itemAt(3).triggered()
            compare(area.text, " plan")
        }
        menu.close()
        tryCompare(popupHelper, "activeContextMenu", undefined)
    }

    // Under a popup the menu stands aside; in the popup on top it serves.
    function test_contextMenuAndPopups_data() {
        return [
            { tag: "an area under a popup", inPopup: false, enabled: false },
            { tag: "an area in the popup on top", inPopup: true, enabled: true }
        ]
    }

    function test_contextMenuAndPopups(data) {
        var popup = popupHelper.showPopup(plainPopup)
        var area = createTemporaryObject(areaComponent, data.inPopup ? popup : testCase, { text: "garden plan" })
        area.editor.select(0, 6)
        mouseClick(area, 20, 10, Qt.RightButton)
        var menu = findChild(area, "textAreaMenuLoader").item
        tryCompare(menu, "opened", true)
        compare(menu.itemAt(1).enabled, data.enabled)
        compare(menu.itemAt(5).enabled, data.enabled)
        menu.close()
        area.destroy()
        tryVerify(function() { return popupHelper.activeContextMenu === undefined })
        popup.destroyPopup()
    }

    Item {
        id: contentItem

        anchors.fill: parent
    }

    PopupHelper {
        id: popupHelper
    }

    Component {
        id: plainPopup

        Popup {}
    }

    Component {
        id: areaComponent

        Item {
            id: form

            property alias text: area.text
            property alias maximumLength: area.maximumLength
            property alias placeholderText: area.placeholderText
            property alias showPlaceholderWhenFocusOn: area.showPlaceholderWhenFocusOn
            property alias editor: area.editor
            property alias naturalHeight: area.naturalHeight
            property alias verticalMargin: area.verticalMargin
            property var seen: []
            property bool parentSawEscape: false

            function setFocus() { area.setFocus() }
            function clearFocus() { area.clearFocus() }
            function moveCursorToEnd() { area.moveCursorToEnd() }
            function addNewLine() { area.addNewLine() }

            width: 300
            height: area.height
            Keys.onEscapePressed: parentSawEscape = true

            StyledTextArea {
                id: area

                width: form.width
                onReturnKeyPressed: form.seen = form.seen.concat(["returnKeyPressed"])
                onShiftReturnKeysPressed: form.seen = form.seen.concat(["shiftReturnKeysPressed"])
                onEscapeKeyPressed: form.seen = form.seen.concat(["escapeKeyPressed"])
                onTabKeyPressed: form.seen = form.seen.concat(["tabKeyPressed"])
                onBacktabKeyPressed: form.seen = form.seen.concat(["backtabKeyPressed"])
            }
        }
    }
}
