import QtQuick 2.15
import com.brenik.managers 1.0
import "../Components"
import "../Delegates"

// The picker of a project, a context or a parent folder: the whole tree with
// the current value opened and selected, or, while something is typed in its
// search field, a flat list of the matching records.
Popup {
    id: popup

    property string treeModelType: "PROJECT"
    property real popupHeight: appStyle.popups.treeViewPopup.height
    // The object being edited: neither it nor anything below it is offered,
    // so it never becomes its own ancestor.
    property string filteredObjectId
    property string selectedObjectId
    // The pause after the last key before the search list follows the text.
    property int searchPause: 200
    readonly property bool searchActive: searchField.text !== ""
    property alias searchText: searchField.text
    readonly property alias frame: frame
    // The view shown: the tree, or the search list while searching.
    readonly property Item view: viewLoader.item
    // Every model made, for their release when the popup goes.
    readonly property var createdModels: picker.createdModels

    signal itemChanged(string itemId)
    signal selectCurrentListItem()

    // A search that leaves one row offered makes it current: Return takes it.
    function preselectSingleMatch() {
        if (searchActive && view)
            view.currentIndex = picker.singleOfferedRow(view.model)
    }

    function selectTreeItem(objectId) {
        selectedObjectId = objectId
        var model = picker.ensureTreeModel()
        var ancestors = picker.ancestorIds(objectId)
        for (var i = ancestors.length - 1; i >= 0; --i)
            model.openItem(ancestors[i])
        functionHelper.delayFunctionCall(10, function() {
            // The popup may have gone in the meantime.
            if (!popup || popup.searchActive || !popup.view)
                return
            popup.view.selectItemById(objectId, false)
            if (popup.view.currentIndex >= 0)
                popup.view.listView.positionViewAtIndex(popup.view.currentIndex)
        })
    }

    function moveTo(x, y) {
        var windowWidth = popup.width
        if (x + frame.width > windowWidth)
            x = windowWidth - frame.width - 10
        frame.x = x
        frame.y = y
    }

    objectName: "TreeViewPopup"
    destroyOnClick: true
    // Return picks the current row of the search list.
    takesReturn: true

    onTreeModelTypeChanged: {
        if (!searchActive)
            picker.ensureTreeModel()
    }
    onFilteredObjectIdChanged: {
        if (!searchActive)
            picker.ensureTreeModel()
    }
    onSelectCurrentListItem: {
        if (searchActive && view && view.currentIndex >= 0)
            picker.choose(view.model.getObjectByIndex(view.currentIndex).ID)
    }
    onReturnRequested: selectCurrentListItem()
    onAboutToBeDestroyed: picker.releaseAll()

    TreePickerController {
        id: picker

        kind: popup.treeModelType
        filteredObjectId: popup.filteredObjectId
        projectHandler: ProjectHandler
        contextHandler: ContextHandler
        zelvoBoxId: PredefinedDataHelper.zelvoBoxId
        oneStepActionsId: PredefinedDataHelper.oneStepActionsId
        onChosen: {
            popup.selectedObjectId = itemId
            popup.itemChanged(itemId)
            closeTimer.start()
        }
    }

    // The window's up and down move the search list's current row over the
    // rows offered.
    Connections {
        target: contentItem
        enabled: popup.searchActive && popup.view !== null
        ignoreUnknownSignals: true

        function onRequestUp() {
            popup.view.currentIndex = picker.offeredRow(popup.view.model, popup.view.currentIndex, -1)
        }
        function onRequestDown() {
            popup.view.currentIndex = picker.offeredRow(popup.view.model, popup.view.currentIndex, 1)
        }
    }

    Timer {
        id: closeTimer

        interval: 100
        onTriggered: popup.destroyPopup()
    }

    Timer {
        id: searchTimer

        interval: popup.searchPause
        onTriggered: {
            if (picker.searchModel)
                picker.searchModel.searchString = searchField.text
            popup.preselectSingleMatch()
        }
    }

    Timer {
        interval: 300
        running: true
        onTriggered: searchField.forceActiveFocus()
    }

    BorderImage {
        id: frame

        width: appStyle.popups.treeViewPopup.width
        height: popup.popupHeight
        source: appStyle.darkMode ? "qrc:/icons/popup/bg_dark.png" : "qrc:/icons/popup/tree_popup_bg.png"
        border { left: 5; top: 5; right: 5; bottom: 5 }

        // Clicks inside the picker stay in it.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }

        Rectangle {
            id: searchBar

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 2
            height: appStyle.popups.treeViewPopup.searchBarHeight
            color: appStyle.shell.treeViewPopup.searchBarColor

            ColoredIcon {
                id: searchIcon

                anchors.left: parent.left
                anchors.leftMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                iconSize: 16
                iconSource: "image://coloredicon/search/search_blue.svg"
                            + (appStyle.darkMode ? "&" + Settings.applicationColor : "")
            }

            TextInput {
                id: searchField

                anchors.left: searchIcon.right
                anchors.right: clearButton.left
                anchors.leftMargin: 10
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                clip: true
                font.pixelSize: 14
                color: appStyle.darkMode ? appStyle.accent : appStyle.colors.gray
                selectByMouse: true
                cursorDelegate: Rectangle {
                    width: 1
                    color: appStyle.accent
                    visible: searchField.activeFocus && cursorBlink.shown

                    Timer {
                        id: cursorBlink

                        property bool shown: true

                        interval: 500
                        repeat: true
                        running: searchField.activeFocus
                        onTriggered: shown = !shown
                    }
                }

                onTextChanged: {
                    if (text !== "")
                        searchTimer.restart()
                    else
                        searchTimer.stop()
                }

                Text {
                    anchors.fill: parent
                    verticalAlignment: Text.AlignVCenter
                    visible: searchField.text === ""
                    text: qsTr("Search")
                    color: appStyle.shell.treeViewPopup.searchPlaceholderColor
                    font.pixelSize: 14
                }
            }

            IconButton {
                id: clearButton

                objectName: "clearSearchButton"
                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                size: 12
                mouseAreaMargins: -6
                visible: searchField.text !== ""
                inactiveIcon: "image://coloredicon/search/close_blue.svg"
                              + (appStyle.darkMode ? "&" + Settings.applicationColor : "")
                onClicked: searchField.text = ""
            }
        }

        Loader {
            id: viewLoader

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: searchBar.bottom
            anchors.bottom: parent.bottom
            anchors.margins: 2
            anchors.topMargin: 0
            sourceComponent: popup.searchActive ? searchListComponent : treeComponent
        }
    }

    Component {
        id: treeComponent

        TreeView {
            id: tree

            model: picker.treeModel
            delegate: TreeViewDelegate {
                text: picker.rowText(rowObject)
                iconSource: picker.rowIcon(rowObject, true) + (appStyle.darkMode ? "&" + Settings.applicationColor : "")
                contextMenuEnabled: false
                multiSelectionEnabled: false
                dragEnabled: false
                isSelected: rowObject !== undefined && rowObject.ID === popup.selectedObjectId
                onItemClicked: {
                    // A task's project is never a folder; folders only open.
                    if (popup.treeModelType === "PROJECT" && rowObject.FOLDER)
                        return
                    picker.choose(rowObject.ID)
                }
            }

            Component.onCompleted: picker.ensureTreeModel()
        }
    }

    Component {
        id: searchListComponent

        ListView {
            id: list

            clip: true
            currentIndex: -1
            boundsBehavior: Flickable.StopAtBounds
            model: picker.searchModel
            delegate: TreeViewDelegate {
                readonly property var record: model.listItemRole
                readonly property bool offered: picker.isOffered(record)

                width: list.width
                height: offered ? appStyle.delegates.treeViewDelegate.height : 0
                visible: offered
                text: picker.searchModel
                      ? SearchHelper.highlightSearchString(picker.searchModel.searchString, picker.rowText(record))
                      : ""
                iconSource: picker.rowIcon(record, false) + (appStyle.darkMode ? "&" + Settings.applicationColor : "")
                contextMenuEnabled: false
                multiSelectionEnabled: false
                dragEnabled: false
                collapsable: false
                treeLevel: 0
                isSelected: list.currentIndex >= 0 ? list.currentIndex === index
                                                   : record !== undefined && record.ID === popup.selectedObjectId
                onItemClicked: picker.choose(record.ID)
                onArrowClicked: picker.choose(record.ID)
            }

            Component.onCompleted: {
                picker.openSearchModel()
                // A view given a model makes its first row current; the list starts without one.
                list.currentIndex = -1
                searchTimer.restart()
            }
            onCountChanged: popup.preselectSingleMatch()
            Component.onDestruction: picker.closeSearchModel()
        }
    }
}
