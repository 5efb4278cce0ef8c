import QtQuick 2.15

// Stands in for a list row in the page tests: the row wrapper with its
// object's ID and the loaded row whose actions the page calls.
Rectangle {
    id: wrapper

    property string objectId: ""
    property var calls: []
    readonly property alias contentItem: row

    width: ListView.view ? ListView.view.width : 100
    height: 30

    Item {
        id: row

        function record(name) {
            wrapper.calls = wrapper.calls.concat([name])
        }

        function showProperties() { record("showProperties") }
        function switchDescription() { record("switchDescription") }
        function copy() { record("copy") }
        function cut() { record("cut") }
        function deleteItem() { record("deleteItem") }

        anchors.fill: parent
    }
}
