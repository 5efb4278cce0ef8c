import QtQuick 2.15

// Stands in for the tree in the page tests: what the page asks of it is
// recorded, and selecting by ID makes the row current as the tree does.
Item {
    id: tree

    property var model: null
    property int count: 5
    property int currentIndex: -1
    property var currentItem: undefined
    readonly property bool hasSelectedTreeItem: currentIndex >= 0
    property var selections: []
    property int backSteps: 0

    signal itemSelected()
    signal itemDeselected()

    function selectItemById(objectId, emitSelectionSignal) {
        selections = selections.concat([{ id: objectId, emit: emitSelectionSignal === true }])
        currentIndex = objectId === undefined ? -1 : 0
        if (emitSelectionSignal === true)
            itemSelected()
    }

    function goBack() {
        backSteps += 1
    }

    function clearTreeItemsSelection() {
        currentIndex = -1
    }
}
