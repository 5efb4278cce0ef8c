import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls 1.4 as Classic
import QtQuick.Layouts 1.15

// The program imports both generations of Qt Quick Controls at start; so does this.
ApplicationWindow {
    visible: true
    width: 1024
    height: 700
    title: "Toolkit floor"

    menuBar: MenuBar {
        Menu { title: "File"; MenuItem { text: "New Task" } MenuItem { text: "Quit" } }
        Menu { title: "Edit"; MenuItem { text: "Copy" } }
        Menu { title: "View"; MenuItem { text: "Daily Plan" } }
        Menu { title: "Help"; MenuItem { text: "About" } }
    }

    header: ToolBar {
        RowLayout {
            ToolButton { text: "+" }
            ToolButton { text: "Sync" }
            Classic.TextField { placeholderText: "Search" }
        }
    }

    Row {
        anchors.fill: parent

        Column {
            width: 200
            Repeater {
                model: 6
                Label { height: 40; text: "Section " + index }
            }
        }

        ListView {
            width: 800
            height: parent.height
            model: 30
            delegate: Row {
                height: 36
                spacing: 8
                Classic.CheckBox {}
                Label { text: "Task number " + index }
                Label { text: "Today"; color: "gray" }
            }
        }
    }
}
