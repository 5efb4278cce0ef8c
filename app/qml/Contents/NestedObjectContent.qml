import QtQuick 2.15
import "../ContentFragments"

// The name, memo and parent of one folder or context, for the edit panel and
// the new-object popups, which read the values and store them.
InfoContent {
    id: content

    // The object edited; undefined for a new one.
    property var record: undefined
    property alias nameText: nameArea.text
    property alias memoText: memoArea.text
    property alias parentId: parentComboBox.objectId
    // "folder" or "context": the fields are named after it ("folderNameArea").
    property string kind: ""
    property alias namePlaceholder: nameArea.placeholderText
    property alias parentType: parentComboBox.objectType
    property alias parentIcon: parentComboBox.iconSource

    // The fields the edit panel saves, as the checks and the change read them.
    function form() {
        return { record: record, name: nameText, memo: memoText, parent: parentId }
    }

    function initialize(object) {
        nameArea.clearFocus()
        record = object
        if (!object)
            return
        nameArea.text = EditSave.editableName(object.NAME)
        memoArea.text = object.MEMO !== undefined ? object.MEMO : ""
        parentId = object.PARENT ? object.PARENT : ""
    }

    textAreas: [nameArea, memoArea]
    height: column.height

    Component.onCompleted: nameArea.setFocus()

    Column {
        id: column

        width: parent.width
        spacing: 36

        Column {
            width: parent.width
            spacing: 2

            TextAreaFragment {
                id: nameArea

                objectName: content.kind + "NameArea"
                maximumLength: 500
                onTabKeyPressed: memoArea.setFocus()
                onBacktabKeyPressed: memoArea.setFocus()
            }

            TextAreaFragment {
                id: memoArea

                objectName: content.kind + "MemoArea"
                placeholderText: qsTr("Input memo text")
                maximumLength: 1024
                onTabKeyPressed: nameArea.setFocus()
                onBacktabKeyPressed: nameArea.setFocus()
            }
        }

        ComboBoxFragment {
            id: parentComboBox

            objectName: content.kind + "ComboBox"
            // Neither the object nor anything below it can become its parent.
            filteredObjectId: content.record && content.record.ID ? content.record.ID : ""
        }
    }
}
