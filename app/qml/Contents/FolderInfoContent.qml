import QtQuick 2.15
import "../ContentFragments"

// The name, memo and parent of one folder, for the edit panel and the
// new-folder popup, which read the values and store them.
InfoContent {
    id: content

    property var editFolder: undefined
    property alias folderName: folderNameArea.text
    property alias memoText: folderMemoArea.text
    property alias folderParent: folderComboBox.objectId

    function initialize(folder) {
        folderNameArea.clearFocus()
        editFolder = folder
        if (!folder)
            return
        folderNameArea.text = EditSave.editableName(folder.NAME)
        folderMemoArea.text = folder.MEMO !== undefined ? folder.MEMO : ""
        folderParent = folder.PARENT ? folder.PARENT : ""
    }

    textAreas: [folderNameArea, folderMemoArea]
    height: column.height

    Component.onCompleted: folderNameArea.setFocus()

    Column {
        id: column

        width: parent.width
        spacing: 36

        Column {
            width: parent.width
            spacing: 2

            TextAreaFragment {
                id: folderNameArea

                objectName: "folderNameArea"
                placeholderText: qsTr("Input folder name")
                maximumLength: 500
                onTabKeyPressed: folderMemoArea.setFocus()
                onBacktabKeyPressed: folderMemoArea.setFocus()
            }

            TextAreaFragment {
                id: folderMemoArea

                objectName: "folderMemoArea"
                placeholderText: qsTr("Input memo text")
                maximumLength: 1024
                onTabKeyPressed: folderNameArea.setFocus()
                onBacktabKeyPressed: folderNameArea.setFocus()
            }
        }

        ComboBoxFragment {
            id: folderComboBox

            objectName: "folderComboBox"
            // Neither the object nor anything below it can become its parent.
            filteredObjectId: content.editFolder && content.editFolder.ID ? content.editFolder.ID : ""
            objectType: "FOLDER"
            iconSource: "qrc:/icons/folder/folder_gray.svg"
        }
    }
}
