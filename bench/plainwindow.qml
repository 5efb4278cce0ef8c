import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls 1.4 as Classic

// Both generations of Qt Quick Controls imported, as the program imports them.
ApplicationWindow {
    visible: true
    width: 1024
    height: 700
    title: "Plain window"

    ListView {
        anchors.fill: parent
        model: 50
        delegate: Row {
            height: 36
            spacing: 8
            Classic.CheckBox {}
            Label { text: "Row " + index }
        }
    }
}
