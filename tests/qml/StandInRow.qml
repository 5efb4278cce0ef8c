import QtQuick 2.15

// Stands in for a list row in the list page's own tests, which are about the
// list and not about what a row does: the row wrapper with its object's ID.
// The window's commands on real rows are tested in tst_windowcommands.
Rectangle {
    property string objectId: ""
    readonly property alias contentItem: row

    width: ListView.view ? ListView.view.width : 100
    height: 30

    Item {
        id: row

        anchors.fill: parent
    }
}
