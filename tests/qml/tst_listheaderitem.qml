import QtQuick 2.15
import QtTest 1.15
import "qrc:/Components"

// The title bar of a list: its title with links, its height as the title
// wraps, the edit button and the context menu request, the dark separator.
ZrTestCase {
    id: testCase

    name: "ListHeaderItem"

    function cleanup() {
        GuiManager.setAppInDarkMode(false)
        checkWarnings()
    }

    function makeHeader(properties) {
        var header = createTemporaryObject(headerComponent, column, properties || {})
        edits.target = header
        menus.target = header
        edits.clear()
        menus.clear()
        return header
    }

    function test_title_data() {
        return [
            { tag: "plain", text: "Garden plan", contains: "Garden plan", link: false },
            { tag: "a web address becomes a link", text: "Notes on http://example.org/x",
              contains: "<a href=\"http://example.org/x\">", link: true },
            { tag: "markup is shown as typed", text: "a <b>bold</b> & plain",
              contains: "&lt;b&gt;bold&lt;/b&gt; &amp; plain", link: false }
        ]
    }

    function test_title(data) {
        var header = makeHeader({ titleText: data.text })
        var title = findChild(header, "listHeaderTitle")
        verify(title.text.indexOf(data.contains) !== -1, title.text)
        compare(title.text.indexOf("<a ") !== -1, data.link)
    }

    function test_heightFollowsTheTitle() {
        var header = makeHeader({ titleText: "Short" })
        var title = findChild(header, "listHeaderTitle")
        var oneLine = Math.max(48, title.paintedHeight + 2 * appStyle.components.listHeaderItem.heightMargin)
        compare(header.height, oneLine)
        header.titleText = "A very long project name that has to wrap over several lines in a narrow list header"
        verify(title.lineCount > 1)
        compare(header.height, Math.max(48, title.paintedHeight + 2 * appStyle.components.listHeaderItem.heightMargin))
        verify(header.height > oneLine)
        // The title keeps clear of the edit button.
        var button = findChild(header, "listHeaderEditButton")
        verify(title.x + title.width <= button.x)
    }

    function test_buttons_data() {
        return [
            { tag: "buttons shown", visible: true, edits: 1, menus: 1 },
            { tag: "buttons hidden", visible: false, edits: 0, menus: 0 }
        ]
    }

    function test_buttons(data) {
        var header = makeHeader({ titleText: "Errands", buttonsVisible: data.visible })
        var button = findChild(header, "listHeaderEditButton")
        compare(button.visible, data.visible)
        mouseClick(button)
        compare(edits.count, data.edits)
        mouseClick(header, 30, header.height / 2, Qt.RightButton)
        compare(menus.count, data.menus)
        // A left click on the bar is no menu request.
        mouseClick(header, 30, header.height / 2, Qt.LeftButton)
        compare(menus.count, data.menus)
    }

    function test_separatorInDarkOnly_data() {
        return [
            { tag: "light", dark: false, extra: 0 },
            { tag: "dark", dark: true, extra: 1 }
        ]
    }

    function test_separatorInDarkOnly(data) {
        GuiManager.setAppInDarkMode(data.dark)
        var header = makeHeader({ titleText: "Errands" })
        var title = findChild(header, "listHeaderTitle")
        compare(header.height, Math.max(48, title.paintedHeight + 2 * appStyle.components.listHeaderItem.heightMargin)
                               + data.extra)
        compare(header.color, appStyle.components.listHeaderItem.bgColor)
    }

    Column {
        id: column

        width: 300
    }

    SignalSpy {
        id: edits

        signalName: "editButtonClicked"
    }

    SignalSpy {
        id: menus

        signalName: "contextMenuRequested"
    }

    Component {
        id: headerComponent

        ListHeaderItem {
            titleIcon: "qrc:/icons/listheader/right_arrow_gray.svg"
        }
    }
}
