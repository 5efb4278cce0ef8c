import QtQuick 2.15
import "../Components"
import com.brenik.managers 1.0

// A folder in a list: its name, what it holds and its memo.
ObjectListDelegate {
    id: row

    property string folderName
    property int folderCount: 0
    property int projectCount: 0

    signal addProjectButtonClicked()
    signal folderNameEdited(string newName)

    // Refused when the folder would go into itself or one of its own folders.
    function changeParentFolder(folderId) {
        if (RowRules.isSelfOrDescendant(objectId, folderId))
            return false
        objectUpdater.updateProject({ ID: rowObject.ID, PARENT: folderId })
        return true
    }

    dragKey: "folder"
    contextMenu: folderMenu
    iconSource: "image://coloredicon/folder/folder_gray.svg"
    iconSize: appStyle.components.listHeaderItem.iconSize
    nameText: folderName
    countText: RowRules.contentsText(dragKey, folderCount, projectCount)

    onFolderNameEdited: {
        AnalyticsManager.sendEvent(analyticsCategory, "EDIT_NAME")
        objectUpdater.updateProject({ ID: rowObject.ID, NAME: newName.trim() })
    }
    onMemoTextEdited: {
        AnalyticsManager.sendEvent(analyticsCategory, "EDIT_MEMO")
        editRefused = !objectUpdater.updateProject({ ID: rowObject.ID, MEMO: newText.trim() })
    }
    onAddProjectButtonClicked: {
        var popup = popupHelper.showProjectPopup()
        if (popup)
            popup.parentFolderId = objectId
        AnalyticsManager.sendEvent(analyticsCategory, "CREATE_NEW_PROJECT")
    }
    onCopyButtonClicked: Clipboard.setObject(rowObject)

    Component {
        id: folderMenu

        ZrMenu {
            id: menu

            property bool multiSelectionItemsOnly: false

            ZrMenuItem {
                text: qsTr("Add a project to this folder")
                visible: !menu.multiSelectionItemsOnly
                onTriggered: row.addProjectButtonClicked()
            }
            ZrMenuItem {
                text: qsTr("Edit Folder")
                visible: !menu.multiSelectionItemsOnly
                onTriggered: row.editButtonClicked()
            }
            ZrMenuItem {
                text: menu.multiSelectionItemsOnly ? qsTr("Delete selected items") : qsTr("Delete Folder")
                onTriggered: row.handleDeleteObjects()
            }
            ZrMenuItem {
                text: qsTr("Copy")
                visible: !menu.multiSelectionItemsOnly
                onTriggered: row.copyButtonClicked()
            }
        }
    }
}
