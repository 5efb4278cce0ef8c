import QtQuick 2.15

// The name, memo and parent of one context, for the edit panel and the
// new-context popup, which read the values and store them.
NestedObjectContent {
    id: content

    property alias editContext: content.record
    property alias contextName: content.nameText
    property alias contextParent: content.parentId

    kind: "context"
    namePlaceholder: qsTr("Input context name")
    parentType: "CONTEXT"
    parentIcon: "qrc:/icons/context/context_gray.svg"
}
