import QtQuick 2.15
import QtTest 1.15
import QtQuick.Window 2.15
import "qrc:/Components"

ZrTestCase {
    id: testCase

    name: "StyledListView"

    function makeList(rows, properties) {
        rowModel.clear()
        for (var i = 0; i < rows; ++i)
            rowModel.append({ name: "Row " + i, section: i < 2 ? "Today" : "Later" })
        var list = createTemporaryObject(listComponent, testCase, properties || {})
        emptyClicks.target = list
        emptyClicks.clear()
        return list
    }

    function emptyItemText(list) {
        return findChild(list.listView.headerItem, "noActiveObjectsText")
    }

    function test_emptyState_data() {
        return [
            { tag: "rows, item shown", rows: 3, visible: true, custom: false, textShown: true, customShown: false },
            { tag: "no rows, item shown", rows: 0, visible: true, custom: false, textShown: true, customShown: false },
            { tag: "no rows, custom content", rows: 0, visible: true, custom: true, textShown: false,
              customShown: true },
            { tag: "rows, custom content stays away", rows: 3, visible: true, custom: true, textShown: true,
              customShown: false },
            { tag: "a count of no rows, custom content", rows: 0, model: 0, visible: true, custom: true,
              textShown: false, customShown: true },
            { tag: "no model yet, custom content waits", rows: 0, model: null, visible: true, custom: true,
              textShown: false, customShown: false }
        ]
    }

    function test_emptyState(data) {
        var properties = {
            noActiveObjectsText: "Nothing planned",
            noActiveObjectsItemVisible: data.visible,
            noTasksCustomContent: data.custom ? customContent : null
        }
        if (data.model !== undefined)
            properties.model = data.model
        var list = makeList(data.rows, properties)
        var text = emptyItemText(list)
        compare(text !== null && text.visible, data.textShown)
        if (data.textShown)
            compare(text.text, "Nothing planned")
        compare(findChild(list.listView.headerItem, "noTasksCustomContentLoader").active, data.customShown)
        var emptyItem = findChild(list.listView.headerItem, "noActiveObjectsItem")
        if (data.rows === 0)
            compare(emptyItem.height, list.listView.height - emptyItem.y)
        else
            compare(emptyItem.height, appStyle.pages.zelvoBoxPage.noTasksItemHeight)
    }

    function test_headerInViewFromFirstLayout_data() {
        return [
            { tag: "header", header: true, emptyItem: false, height: 48 },
            { tag: "header and empty-state item", header: true, emptyItem: true,
              height: 48 + appStyle.pages.zelvoBoxPage.noTasksItemHeight },
            { tag: "empty-state item alone", header: false, emptyItem: true,
              height: appStyle.pages.zelvoBoxPage.noTasksItemHeight },
            { tag: "neither", header: false, emptyItem: false, height: 0 }
        ]
    }

    // The rows sit below the header in the view's first layout, not a frame later.
    function test_headerInViewFromFirstLayout(data) {
        var list = makeList(3, { header: data.header ? titleBar : null, noActiveObjectsItemVisible: data.emptyItem })
        list.listView.forceLayout()
        var header = list.listView.headerItem
        compare(header.height, data.height)
        compare(header.y, list.listView.contentY)
        compare(list.listView.itemAtIndex(0).y, header.y + data.height)
        if (data.emptyItem)
            compare(findChild(header, "noActiveObjectsItem").y, data.header ? 48 : 0)
    }

    function test_emptyItemHidden() {
        var list = makeList(0, { noActiveObjectsText: "Nothing planned" })
        verify(!findChild(list.listView.headerItem, "noActiveObjectsItem").visible)
    }

    function test_sections() {
        var list = makeList(3)
        compare(list.listView.section.property, "section")
        compare(list.listView.section.criteria, ViewSection.FullString)
        compare(list.mainSectionName, "")
        list.sectionInfoHash["Today"] = 2
        compare(list.sectionInfoHash["Today"], 2)
    }

    function test_clickOnEmptySpace_data() {
        return [
            { tag: "left click", button: Qt.LeftButton, menus: 0 },
            { tag: "right click opens the menu", button: Qt.RightButton, menus: 1 }
        ]
    }

    function test_clickOnEmptySpace(data) {
        var list = makeList(3, { emptySpaceContextMenu: menuComponent })
        menus.opened = []
        menus.destroyed = 0
        menus.list = list
        list.currentIndex = 1
        // Below the three 30 px rows.
        mouseClick(list, 100, 200, data.button)
        compare(list.currentIndex, -1)
        compare(emptyClicks.count, 1)
        compare(menus.opened.length, data.menus)
        if (data.menus > 0) {
            verify(menus.opened[0].currentIndexWhenOpened === -1)
            var menu = menus.opened[0]
            menu.aboutToHide()
            tryVerify(function() { return menus.destroyed === 1 }, 1000, "the menu is destroyed after closing")
        }
    }

    function test_clickOnRowIsNotEmptySpace() {
        var list = makeList(3)
        list.currentIndex = 1
        mouseClick(list, 100, 15)
        compare(emptyClicks.count, 0)
        compare(list.currentIndex, 0)
    }

    function test_positionViewAtIndexDefaultsToCenter() {
        var list = makeList(40)
        list.positionViewAtIndex(20)
        var row = list.listView.itemAtIndex(20)
        verify(row)
        var middle = list.listView.contentY + list.listView.height / 2
        verify(Math.abs(row.y + row.height / 2 - middle) <= row.height, "row 20 is centred")
    }

    function test_wheelScrolls_data() {
        var step = 20 * Qt.styleHints.wheelScrollLines
        return [
            { tag: "a notch down", from: 0, notches: [-120], contentY: step },
            { tag: "two notches down", from: 0, notches: [-120, -120], contentY: 2 * step },
            { tag: "up at the top stays", from: 0, notches: [120], contentY: 0 },
            { tag: "a notch up", from: 300, notches: [120], contentY: 300 - step },
            { tag: "stops at the end", from: 0, notches: [-12000], contentY: 40 * 30 - 400 },
            { tag: "over a row", from: 0, notches: [-120], contentY: step, x: 100 }
        ]
    }

    function test_wheelScrolls(data) {
        var list = makeList(40)
        var view = list.listView
        view.contentY = view.originY + data.from
        for (var i = 0; i < data.notches.length; ++i)
            mouseWheel(list, data.x || 150, 200, 0, data.notches[i])
        compare(view.contentY - view.originY, data.contentY)
    }

    // A mouse drags rows, not the list: a drag over the rows leaves it in place.
    function test_mouseDragDoesNotFlick() {
        var list = makeList(40)
        mouseDrag(list, 100, 300, 0, -200)
        compare(list.listView.contentY, list.listView.originY)
    }

    function test_scrollBar_data() {
        return [
            { tag: "few rows, no bar", rows: 3, shown: false },
            { tag: "more rows than room", rows: 40, shown: true }
        ]
    }

    // The bar stands beside the rows, never over them, and follows the list.
    function test_scrollBar(data) {
        var list = makeList(data.rows)
        var bar = list.scrollBar
        tryCompare(bar, "visible", data.shown)
        compare(list.viewport.width, data.shown ? 300 - bar.width : 300)
        if (!data.shown)
            return
        compare(bar.x, list.viewport.width)
        compare(bar.height, 400)
        list.positionViewAtIndex(39, ListView.End)
        tryCompare(bar, "position", 1 - bar.size)
        // Its handle dragged to the top brings the first rows back.
        var handle = bar.contentItem
        var middle = handle.mapToItem(list, handle.width / 2, handle.height / 2)
        mouseDrag(list, middle.x, middle.y, 0, -400)
        compare(list.listView.contentY, list.listView.originY)
    }

    function test_scrollBarInTheRowsFrame_data() {
        return [
            { tag: "rows come that run past", from: 3, to: 40 },
            { tag: "rows go, the rest fit", from: 40, to: 3 }
        ]
    }

    // The bar is placed in the frame that draws the rows it goes with: no
    // frame shows rows running past the view without it, or it beside rows
    // that fit (each such frame would be followed by one more).
    function test_scrollBarInTheRowsFrame(data) {
        var list = makeList(data.from)
        var runsPast = function(rows) { return rows * 30 > list.height }
        tryCompare(list.scrollBar, "visible", runsPast(data.from))
        waitForRendering(list)
        var frames = []
        var record = function() {
            frames.push({ count: list.listView.count, bar: list.scrollBar.visible, width: list.viewport.width })
        }
        list.Window.window.frameSwapped.connect(record)
        if (data.to > data.from) {
            for (var i = data.from; i < data.to; ++i)
                rowModel.append({ name: "Row " + i, section: "Later" })
        } else {
            rowModel.remove(data.to, data.from - data.to)
        }
        tryCompare(list.scrollBar, "visible", runsPast(data.to))
        waitForRendering(list)
        list.Window.window.frameSwapped.disconnect(record)
        var drawn = frames.filter(function(frame) { return frame.count === data.to })
        verify(drawn.length > 0, "a frame drew the new rows")
        for (var j = 0; j < drawn.length; ++j) {
            compare(drawn[j].bar, runsPast(data.to), "the bar in frame " + j + " of the new rows")
            compare(drawn[j].width, runsPast(data.to) ? 300 - list.scrollBar.width : 300)
        }
    }

    function test_contentTallerAsItWidens_data() {
        return [
            { tag: "made so", from: 10 },
            { tag: "rows come", from: 2 }
        ]
    }

    // A header that is lower as the list narrows: the rows run past the view
    // without the bar and fit beside it. The bar stays, in every frame, rather than come
    // and go in turns.
    function test_contentTallerAsItWidens(data) {
        var list = makeList(data.from, { header: lowerAsItNarrows })
        var window = list.Window.window
        if (data.from < 10) {
            tryCompare(list.scrollBar, "visible", false)
            waitForRendering(list)
            for (var i = data.from; i < 10; ++i)
                rowModel.append({ name: "Row " + i, section: "Later" })
        }
        tryCompare(list.scrollBar, "visible", true)
        var changes = 0
        var counted = function() { ++changes }
        list.scrollBar.visibleChanged.connect(counted)
        var frames = []
        var record = function() {
            frames.push({ bar: list.scrollBar.visible, width: list.viewport.width,
                          fits: list.listView.contentHeight <= list.listView.height, changes: changes })
            window.update()
        }
        window.frameSwapped.connect(record)
        window.update()
        tryVerify(function() { return frames.length >= 6 }, 5000, "the window draws six frames")
        window.frameSwapped.disconnect(record)
        list.scrollBar.visibleChanged.disconnect(counted)
        // Shown in the pass of a frame, the bar may be taken away and shown
        // again in the pass of the next, which tells the rows do not fit
        // without it; then it stays.
        compare(changes - frames[1].changes, 0, "the bar stays from the second frame on")
        for (var j = 0; j < frames.length; ++j) {
            compare(frames[j].bar, true, "the bar in frame " + j)
            compare(frames[j].width, 300 - list.scrollBar.width)
            compare(frames[j].fits, true, "the rows fit beside the bar in frame " + j)
        }
    }

    function test_hiddenListKeepsItsWidth_data() {
        return [
            { tag: "hidden and shown", emptied: false },
            // The search's list between two texts: its rows go while it is
            // hidden, and come back as it shows.
            { tag: "emptied while hidden, filled as it shows", emptied: true }
        ]
    }

    // A hidden page keeps its rows' width: a list that changed width while
    // hidden would lay every row out again at each hide and show.
    function test_hiddenListKeepsItsWidth(data) {
        var list = makeList(40)
        tryCompare(list.scrollBar, "visible", true)
        var width = list.viewport.width
        var widths = []
        list.viewport.widthChanged.connect(function() { widths.push(list.viewport.width) })
        list.visible = false
        compare(list.viewport.width, width)
        if (data.emptied) {
            list.model = null
            // The bar would be placed in the window's next layout pass.
            wait(0)
            list.model = rowModel
        }
        list.visible = true
        compare(list.viewport.width, width)
        tryCompare(list.listView, "count", 40)
        wait(0)
        compare(list.scrollBar.visible, true)
        compare(widths, [], "the rows keep their width")
    }

    function test_resetCurrentIndex() {
        var list = makeList(3)
        list.currentIndex = 2
        list.resetCurrentIndex()
        compare(list.currentIndex, -1)
    }

    ListModel {
        id: rowModel
    }

    SignalSpy {
        id: emptyClicks

        signalName: "emptySpaceClicked"
    }

    QtObject {
        id: menus

        property var opened: []
        property int destroyed: 0
        property var list: null
    }

    Component {
        id: menuComponent

        QtObject {
            property int currentIndexWhenOpened: -2

            signal aboutToHide()

            function popup() {
                currentIndexWhenOpened = menus.list.currentIndex
                menus.opened = menus.opened.concat([this])
            }

            Component.onDestruction: ++menus.destroyed
        }
    }

    Component {
        id: titleBar

        Rectangle { height: 48; color: "blue" }
    }

    Component {
        id: lowerAsItNarrows

        Rectangle { height: width < 300 ? 48 : 148; color: "blue" }
    }

    Component {
        id: customContent

        Rectangle { color: "green" }
    }

    Component {
        id: listComponent

        StyledListView {
            width: 300
            height: 400
            model: rowModel
            delegate: Rectangle {
                width: 300
                height: 30

                MouseArea {
                    anchors.fill: parent
                    onClicked: parent.ListView.view.currentIndex = index
                }
            }
            section.property: "section"
        }
    }
}
