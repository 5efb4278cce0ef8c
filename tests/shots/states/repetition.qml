import QtQuick 2.15
import "qrc:/ContentFragments"

// The repetition editor of the task panel: a weekly rule on three weekdays
// every two weeks, and a monthly one, each with its next dates.
Rectangle {
    width: 380
    height: 420
    color: appStyle.components.editItem.bgColor

    Column {
        x: 10
        y: 10
        width: 360
        spacing: 20

        TaskRepetitionFragment {
            id: weekly

            width: parent.width
            startDateTime: new Date(Date.UTC(2026, 2, 16, 8, 0))
            dueDateTime: new Date(Date.UTC(2026, 2, 16, 18, 0))
            Component.onCompleted: initWithPeriodString("w;2;1,3,5")
        }

        TaskRepetitionFragment {
            width: parent.width
            startDateTime: new Date(Date.UTC(2026, 2, 12, 9, 0))
            dueDateTime: new Date(Date.UTC(2026, 2, 14, 17, 30))
            Component.onCompleted: initWithPeriodString("m;3")
        }
    }
}
