import QtQuick 2.15

// The time editor's interface, for pages whose own editor has not landed yet.
Item {
    property int hours: 0
    property int mins: 0
    readonly property string time24String: hours + ":" + mins

    function init(newHours, newMins) {
        hours = newHours
        mins = newMins
    }

    implicitHeight: 30
}
