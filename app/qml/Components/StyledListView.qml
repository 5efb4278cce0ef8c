import QtQuick 2.15
import com.brenik.managers 1.0

// The list of every list page: a header, an item for the empty state below
// it, sections, and clicks on the empty space; the wheel scrolls it, and a
// scroll bar beside the rows shows where it stands while they run past it.
FocusScope {
    id: scrollView

    property Component header
    readonly property alias headerItem: listView.headerItem
    property bool headerVisible: true
    property string noActiveObjectsText
    property bool noActiveObjectsItemVisible: false
    property Component noTasksCustomContent
    property Component emptySpaceContextMenu
    property alias model: listView.model
    // The item model the rows come from, where the list is handed a model of
    // its own over it (a delegate model).
    property var rowSource: listView.model
    property alias delegate: listView.delegate
    readonly property alias section: listView.section
    readonly property alias count: listView.count
    property alias sectionDelegate: listView.sectionDelegate
    property alias currentIndex: listView.currentIndex
    property alias cacheBuffer: listView.cacheBuffer
    // Rows that leave the view are kept for the rows that come (they reset
    // what they showed of their own when the view puts them aside).
    property alias reuseItems: listView.reuseItems
    readonly property alias currentItem: listView.currentItem
    property alias mainSectionName: listView.mainSectionName
    property alias sectionInfoHash: listView.sectionInfoHash
    property alias dragActive: listView.dragActive
    // The records the rows show selected (none without it).
    property alias selection: listView.selection
    readonly property alias listView: listView
    // What the rows have of the width: all of it but the scroll bar's.
    readonly property alias viewport: listView
    readonly property alias scrollBar: scrollBar
    // The item made of noTasksCustomContent while the list is empty.
    readonly property Item noTasksCustomItem: listView.headerItem ? listView.headerItem.customContent : null
    // Rows in the cache are made between frames; after a new model the window
    // first draws the rows in view, then the cache fills (afterNextFrame()).
    readonly property alias cacheFill: cacheFill

    signal sectionHeaderClicked()
    signal emptySpaceClicked()

    function showContextMenu() {
        if (!emptySpaceContextMenu)
            return
        var menu = emptySpaceContextMenu.createObject(scrollView)
        if (!menu)
            return
        menu.aboutToHide.connect(function() {
            destroyLater.menus.push(menu)
            destroyLater.restart()
        })
        menu.popup()
    }

    function resetCurrentIndex() {
        listView.currentIndex = -1
    }

    function positionViewAtBeginning() {
        listView.positionViewAtBeginning()
    }

    function positionViewAtIndex(index, mode) {
        listView.positionViewAtIndex(index, mode === undefined ? ListView.Center : mode)
    }

    function activateCurrentItem() {
        if (listView.currentItem)
            listView.currentItem.forceActiveFocus()
    }

    onNoActiveObjectsItemVisibleChanged: scrollToBeginning.restart()

    // Rows of the cache still being made are finished before the model's
    // rows go (a day switched, records removed) or it is reset.
    PendingRows {
        model: scrollView.rowSource
    }

    Component.onCompleted: {
        // Dragging the list only makes sense with a finger: a mouse drags rows.
        listView.interactive = Helper.isTouchDeviceAvailable()
        // The view made its header before it had a width, and a Column leaves
        // out items of no width; laid out now, the header is in the first
        // frame rather than pushing the rows down a frame later.
        listView.headerItem.forceLayout()
    }

    ListView {
        id: listView

        property bool dragActive: false
        property ListSelection selection: null
        // Set while a list page hands the list a new model: the view makes
        // its first row current on the way, which is no choice of the user's.
        property bool replacingModel: false
        property var sectionInfoHash: ({})
        property string mainSectionName
        property Component sectionDelegate
        // The rows' section headers open the empty space's menu through it.
        readonly property Item styledList: scrollView

        anchors.fill: parent
        anchors.rightMargin: placeBar.runsPast ? scrollBar.width : 0
        clip: true
        cacheBuffer: 2000
        highlightFollowsCurrentItem: true
        highlightMoveDuration: 0
        highlightResizeDuration: 0
        boundsBehavior: Flickable.StopAtBounds
        section.criteria: ViewSection.FullString
        // The rows draw their sections' headers (from sectionDelegate) themselves.

        header: Column {
            readonly property alias customContent: customLoader.item

            width: listView.width

            Loader {
                width: parent.width
                sourceComponent: scrollView.header
                active: scrollView.headerVisible && scrollView.header !== null
                visible: active
            }

            Rectangle {
                id: emptyItem

                objectName: "noActiveObjectsItem"
                readonly property real headerHeight: emptyItem.y

                width: parent.width
                height: listView.count === 0 ? Math.max(0, listView.height - headerHeight)
                                             : appStyle.pages.zelvoBoxPage.noTasksItemHeight
                visible: scrollView.noActiveObjectsItemVisible
                color: appStyle.controls.surface

                // Made only while shown: an empty list with its own content
                // (the start's empty daily plan) lays out no text of a size
                // nothing else on screen has.
                Loader {
                    anchors.centerIn: parent
                    width: 0.7 * parent.width
                    active: listView.count > 0 || !scrollView.noTasksCustomContent

                    sourceComponent: Text {
                        objectName: "noActiveObjectsText"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        elide: Text.ElideRight
                        maximumLineCount: 4
                        text: scrollView.noActiveObjectsText
                        color: appStyle.pages.zelvoBoxPage.noTasksTextColor
                        font.pixelSize: appStyle.pages.zelvoBoxPage.noTasksTextSize
                    }
                }

                Loader {
                    id: customLoader

                    objectName: "noTasksCustomContentLoader"
                    anchors.fill: parent
                    // Not while the list is without a model or its rows are being
                    // replaced: a list page hands its list a new model through none,
                    // or empties the model it keeps before the new rows come, and the
                    // content made and dropped again on the way cost a new day more
                    // than its rows.
                    active: listView.count === 0 && listView.model !== null && listView.model !== undefined
                            && !listView.replacingModel && scrollView.noTasksCustomContent !== null
                    sourceComponent: scrollView.noTasksCustomContent
                }
            }
        }

        displaced: Transition {
            enabled: listView.dragActive

            NumberAnimation { property: "y"; duration: 200 }
        }

        MouseArea {
            // Beside the rows, below them: only clicks on the empty space reach it.
            parent: listView
            anchors.fill: parent
            z: -1
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            // Under the rows as well: the wheel over a row scrolls the list.
            onWheel: {
                var step = wheel.pixelDelta.y !== 0 ? wheel.pixelDelta.y
                                                    : wheel.angleDelta.y / 120 * 20 * Qt.styleHints.wheelScrollLines
                var last = listView.originY + Math.max(0, listView.contentHeight - listView.height)
                listView.contentY = Math.max(listView.originY, Math.min(last, listView.contentY - step))
            }
            onClicked: {
                listView.currentIndex = -1
                scrollView.emptySpaceClicked()
                if (mouse.button === Qt.RightButton)
                    scrollView.showContextMenu()
            }
        }

        CacheFill {
            id: cacheFill

            view: listView
        }

        Timer {
            id: scrollToBeginning

            interval: 5
            onTriggered: listView.positionViewAtBeginning()
        }

        Timer {
            id: destroyLater

            property var menus: []

            interval: 300
            onTriggered: {
                while (menus.length > 0)
                    menus.pop().destroy()
            }
        }
    }

    // The bar shows while the rows run past the view, decided in the frame
    // that lays the rows out. The bar's place is kept apart from its own
    // visible, which also turns false while the page is hidden: a hidden list
    // keeps its width, as one emptied while hidden (the search's between two
    // texts) would lay the rows of its return out twice.
    ScrollBarPlacement {
        id: placeBar

        contentHeight: listView.contentHeight
        viewHeight: listView.height
        active: listView.visible
    }

    StyledScrollBar {
        id: scrollBar

        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        view: listView
        visible: placeBar.runsPast
        track: true
    }
}
