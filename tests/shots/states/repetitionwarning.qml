import QtQuick 2.15
import "frame"
import "qrc:/ContentFragments"

// Monthly repetition chosen for a task due on the 30th: the warning, after
// which the editor falls back to no repetition.
WindowFrame {
    id: frame

    Rectangle {
        x: 320
        y: 440
        width: 360
        height: 200
        color: appStyle.components.editItem.bgColor

        TaskRepetitionFragment {
            id: fragment

            width: parent.width
            dueDateTime: new Date(Date.UTC(2026, 3, 30, 18, 0))
            Component.onCompleted: {
                expanded = true
                editor.unitClicked("m")
            }
        }
    }
}
