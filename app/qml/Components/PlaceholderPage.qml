import QtQuick 2.15

// A section whose page is not built yet: its title in the middle, and the
// members the main window asks every page for, all at rest.
Item {
    id: page

    property string sectionHeader: ""
    property bool isEditActive: false
    property bool hasSelectedListItem: false
    property var listCurrentItem: null
    property string currentProjectId: ""
    property string currentFolderId: ""
    property string currentContextId: ""
    property int currentTreeLevel: 0
    property bool currentItemIsNoContext: false

    function hideEditPanel() {
        isEditActive = false
    }

    function clearItemsSelection() {
        hasSelectedListItem = false
        listCurrentItem = null
    }

    function showCurrentItemProperties() {
    }

    function selectTask(task, onlySelect) {
    }

    function setHistoryItem(item) {
    }

    function selectTreeItem(item, historyItem, select) {
    }

    Text {
        anchors.centerIn: parent
        text: page.sectionHeader
        color: appStyle.colors.gray
        font.pixelSize: 18
    }
}
