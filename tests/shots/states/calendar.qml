import QtQuick 2.15
import "qrc:/Components"

// The daily plan's month calendar with marked days: today, a past day with a
// task, days later in the month, days with only a repeating task's
// occurrences, and a selected day.
Rectangle {
    id: root

    readonly property date today: DateLogic.today(Helper.now())
    // The tasks this state adds, removed with it: the later states' windows
    // show the fixture alone.
    property var added: []

    function addTask(name, days, hours, period) {
        TaskHandler.createTask({ NAME: name, PARENT: Fixture.projectId, PERIOD: period || "",
                                 DUE: DateLogic.wallClockValue(DateLogic.addDays(today, days), hours, 0) })
        added.push(TaskHandler.lastCreatedTaskId())
    }

    width: 330
    height: 370
    color: appStyle.pages.dailyPlanPage.leftPanelBgColor

    Component.onCompleted: {
        addTask("Past", -3, 10)
        addTask("Today", 0, 18)
        addTask("Later", 4, 9)
        addTask("Weekly", 1, 9, "w;1")
        calendar.selectedDate = DateLogic.addDays(today, 6)
        calendar.updateDayIndicators()
    }
    Component.onDestruction: {
        for (var i = 0; i < added.length; ++i)
            TaskHandler.removeTask(TaskHandler.getTaskById(added[i]))
    }

    StyledCalendar {
        id: calendar

        anchors.centerIn: parent
    }
}
