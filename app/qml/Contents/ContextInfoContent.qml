import QtQuick 2.15
import "../ContentFragments"

// The name, memo and parent of one context, for the edit panel and the
// new-context popup, which read the values and store them.
InfoContent {
    id: content

    property var editContext: undefined
    property alias contextName: contextNameArea.text
    property alias memoText: contextMemoArea.text
    property alias contextParent: contextComboBox.objectId

    function initialize(context) {
        contextNameArea.clearFocus()
        editContext = context
        if (!context)
            return
        contextNameArea.text = EditSave.editableName(context.NAME)
        contextMemoArea.text = context.MEMO !== undefined ? context.MEMO : ""
        contextParent = context.PARENT ? context.PARENT : ""
    }

    textAreas: [contextNameArea, contextMemoArea]
    height: column.height

    Component.onCompleted: contextNameArea.setFocus()

    Column {
        id: column

        width: parent.width
        spacing: 36

        Column {
            width: parent.width
            spacing: 2

            TextAreaFragment {
                id: contextNameArea

                objectName: "contextNameArea"
                placeholderText: qsTr("Input context name")
                maximumLength: 500
                onTabKeyPressed: contextMemoArea.setFocus()
                onBacktabKeyPressed: contextMemoArea.setFocus()
            }

            TextAreaFragment {
                id: contextMemoArea

                objectName: "contextMemoArea"
                placeholderText: qsTr("Input memo text")
                maximumLength: 1024
                onTabKeyPressed: contextNameArea.setFocus()
                onBacktabKeyPressed: contextNameArea.setFocus()
            }
        }

        ComboBoxFragment {
            id: contextComboBox

            objectName: "contextComboBox"
            // Neither the object nor anything below it can become its parent.
            filteredObjectId: content.editContext && content.editContext.ID ? content.editContext.ID : ""
            objectType: "CONTEXT"
            iconSource: "qrc:/icons/context/context_gray.svg"
        }
    }
}
