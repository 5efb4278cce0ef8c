import QtQuick 2.15
import QtQuick.Window 2.15
import "../Components"
import com.brenik.managers 1.0

// One row of a tree: indentation by level, fold arrow, icon and name. It takes
// part in drag and drop among the rows of its own level and accepts the list
// rows the page names in acceptableKeys. The page decides what a drop does.
Item {
    id: treeItem

    // What the tree view gives every row as it makes it; a row shown outside
    // a tree view keeps these.
    property var rowObject
    property bool opened: false
    property bool hasChildren: false
    property int itemIndex: -1
    property bool selected: false
    // The rows the tree view holds chosen besides its current one.
    property int selectionCount: 0

    property string text
    property bool collapsable: hasChildren
    property bool collapsed: opened
    property bool isSelected: selected
    property Component contextMenu
    property bool contextMenuEnabled: true
    property bool dragEnabled: true
    property bool multiSelectionEnabled: true
    property int currentItemIndex: itemIndex
    property int treeLevel: rowObject && rowObject.LEVEL !== undefined ? rowObject.LEVEL : 0
    property bool dropDisabledForTreeItems: false
    property bool allowDropForDifferentTreeLevels: false
    property string parentItemId: rowObject && rowObject.PARENT ? rowObject.PARENT : ""
    property var removeItemFunc
    property alias iconSource: icon.iconSource
    property alias acceptableKeys: dropArea.keys
    readonly property alias containsDrag: dropArea.containsDrag
    readonly property alias dragActive: mouseArea.drag.active
    // Where a dragged tree row came from, relative to this one, while it is over it.
    readonly property alias dropIndicatorVisible: dropIndicator.visible
    readonly property alias displayedText: label.text
    readonly property alias textElided: label.truncated

    signal arrowClicked()
    signal itemClicked()
    signal itemSelected()
    signal rangeSelectionRequested()
    signal contextMenuOpened()
    signal deleteButtonPressed()
    signal requestDeleteItems()
    signal dropAreaDropped(var event)
    // A dragged row enters this one; a handler refuses it there with
    // drag.accepted = false (the pages: a folder or context on its own subtree).
    signal dragEntering(var drag)

    // The menu opens where the row was clicked.
    function openContextMenu(x, y) {
        var component = null
        if (selectionCount > 0)
            component = deleteSelectedMenu
        else if (contextMenu && contextMenuEnabled)
            component = contextMenu
        if (!component)
            return null
        contextMenuOpened()
        var menu = component.createObject(treeItem)
        if (!menu)
            return null
        menu.closed.connect(function() {
            destroyLater.menus.push(menu)
            destroyLater.restart()
        })
        menu.popup(x, y)
        return menu
    }

    width: parent ? parent.width : 0
    height: appStyle.delegates.treeViewDelegate.height
    focus: true

    Keys.onPressed: {
        if (event.key !== Qt.Key_Delete && event.key !== Qt.Key_Backspace)
            return
        event.accepted = true
        if (selectionCount > 0)
            requestDeleteItems()
        else
            deleteButtonPressed()
    }

    QtObject {
        id: internal

        property string dragKey
        property bool dragFromBelow: false
    }

    Rectangle {
        anchors.fill: parent
        // The light grey band would glare in the dark appearance: there the theme's colour.
        color: treeItem.isSelected || mouseArea.drag.active
               ? appStyle.rows.treeItemSelectedColor : "transparent"
        border.width: 2
        border.color: dropArea.containsDrag && internal.dragKey !== "" && internal.dragKey !== "treeitem"
                      ? appStyle.accent : "transparent"
    }

    Item {
        id: content

        property real contentWidth: treeItem.width - appStyle.components.treeView.levelMargin * treeItem.treeLevel

        width: contentWidth
        height: treeItem.height
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter

        Drag.active: mouseArea.drag.active
        Drag.source: treeItem
        Drag.keys: ["treeitem"]
        Drag.hotSpot.x: 0
        Drag.hotSpot.y: height / 2

        Row {
            id: row

            anchors.fill: parent
            spacing: appStyle.delegates.treeViewDelegate.spacing

            Item {
                width: appStyle.components.treeView.contentMargins
                       + (treeItem.collapsable ? 0 : appStyle.delegates.treeViewDelegate.arrowIconWidth + row.spacing)
                height: 1
            }

            EqualSidedIcon {
                id: arrow

                objectName: "foldArrow"
                anchors.verticalCenter: parent.verticalCenter
                width: appStyle.delegates.treeViewDelegate.arrowIconWidth
                height: appStyle.delegates.treeViewDelegate.arrowIconHeight
                visible: treeItem.collapsable
                source: "qrc:/icons/treeview/arrow_right_gray.svg"
                rotation: treeItem.collapsed ? 90 : 0

                Behavior on rotation { NumberAnimation { duration: 100 } }
            }

            ColoredIcon {
                id: icon

                anchors.verticalCenter: parent.verticalCenter
                iconSize: appStyle.delegates.treeViewDelegate.iconSize
            }

            Text {
                id: label

                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, row.width - x - appStyle.components.treeView.contentMargins)
                text: Records.shownName(treeItem.text).replace(/\r\n|\r|\n/g, " ")
                textFormat: Text.StyledText
                // A name too long for one line takes a second before it is cut.
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: appStyle.delegates.treeViewDelegate.fontSize
                color: treeItem.isSelected && appStyle.darkMode ? appStyle.accent
                                                                : appStyle.delegates.treeViewDelegate.fontColor
            }
        }

        states: State {
            when: mouseArea.drag.active

            // The page a dragged row floats on (twelve levels up), or the
            // topmost item when the row stands less deep.
            ParentChange { target: content; parent: RowGeometry.ancestor(treeItem, 12) }
            AnchorChanges {
                target: content
                anchors.right: undefined
                anchors.verticalCenter: undefined
            }
            PropertyChanges {
                target: content
                opacity: appStyle.rows.dragContentOpacity
            }
        }
    }

    MouseArea {
        id: mouseArea

        property bool dragged: false

        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        hoverEnabled: true
        drag.target: treeItem.dragEnabled ? content : null
        drag.axis: Drag.XAndYAxis
        drag.smoothed: false
        drag.threshold: 4

        onPressed: dragged = false
        onClicked: {
            if (dragged)
                return
            switch (RowRules.treeClick(mouse.button, mouse.modifiers, treeItem.mapToItem(content, mouse.x, mouse.y),
                                       Qt.rect(arrow.x, arrow.y, arrow.width, arrow.height),
                                       treeItem.multiSelectionEnabled)) {
            case RowRules.OpenTreeMenu:
                treeItem.openContextMenu(mouse.x, mouse.y)
                break
            case RowRules.Fold:
                treeItem.arrowClicked()
                break
            case RowRules.Toggle:
                treeItem.itemSelected()
                break
            case RowRules.ExtendTo:
                treeItem.rangeSelectionRequested()
                break
            default:
                treeItem.itemClicked()
            }
        }
        onReleased: {
            if (content.Drag.active) {
                dragged = true
                content.Drag.drop()
            }
        }
        onEntered: {
            if (label.truncated)
                toolTipTimer.restart()
        }
        onExited: {
            toolTipTimer.stop()
            toolTip.close()
        }
    }

    DropArea {
        id: dropArea

        anchors.fill: parent
        keys: ["treeitem"]

        onEntered: {
            var key = drag.keys.indexOf("treeitem") >= 0 ? "treeitem" : (drag.keys.length > 0 ? drag.keys[0] : "")
            // Tree rows move only among their siblings.
            var source = drag.source
            if (key === "treeitem" && (source === treeItem || treeItem.dropDisabledForTreeItems
                                       || source.treeLevel !== treeItem.treeLevel
                                       || source.parentItemId !== treeItem.parentItemId)) {
                drag.accepted = false
                return
            }
            treeItem.dragEntering(drag)
            if (!drag.accepted)
                return
            internal.dragKey = key
            internal.dragFromBelow = key === "treeitem" && drag.source.currentItemIndex > treeItem.currentItemIndex
        }
        onExited: internal.dragKey = ""
        onDropped: {
            internal.dragKey = ""
            treeItem.dropAreaDropped(drop)
        }
    }

    // The same mark as between list rows: a circle and a line on the edge
    // the dragged row would take.
    Item {
        id: dropIndicator

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: appStyle.components.treeView.levelMargin * treeItem.treeLevel
        height: 12
        y: internal.dragFromBelow ? -6 : treeItem.height - 6
        z: 2
        visible: dropArea.containsDrag && internal.dragKey === "treeitem"

        Rectangle {
            anchors.left: circle.right
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            height: 2
            color: appStyle.accent
        }

        Rectangle {
            id: circle

            width: 12
            height: 12
            radius: 6
            color: appStyle.components.treeView.bgColor
            border.width: 2
            border.color: appStyle.accent
        }
    }

    Timer {
        id: toolTipTimer

        interval: 1000
        onTriggered: {
            var tip = popupHelper.showToolTip(toolTip.oneLine(treeItem.text))
            toolTip.show(tip, tip ? tip.box : null)
        }
    }

    RowToolTip {
        id: toolTip

        row: treeItem
        nameItem: label
    }

    Timer {
        id: destroyLater

        // Menus closed within the interval, destroyed together.
        property var menus: []

        interval: 300
        onTriggered: {
            while (menus.length > 0)
                menus.pop().destroy()
        }
    }

    Component {
        id: deleteSelectedMenu

        ZrMenu {
            ZrMenuItem {
                text: qsTr("Delete selected items")
                onTriggered: treeItem.requestDeleteItems()
            }
        }
    }
}
