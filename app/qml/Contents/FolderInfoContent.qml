import QtQuick 2.15

// The name, memo and parent of one folder, for the edit panel and the
// new-folder popup, which read the values and store them.
NestedObjectContent {
    id: content

    property alias editFolder: content.record
    property alias folderName: content.nameText
    property alias folderParent: content.parentId

    kind: "folder"
    namePlaceholder: qsTr("Input folder name")
    parentType: "FOLDER"
    parentIcon: "qrc:/icons/folder/folder_gray.svg"
}
