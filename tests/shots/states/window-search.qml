import QtQuick 2.15
import "window"

// The search overlay over the daily plan: a folder, a project, a task with a
// matching memo and a context found by a typed text, each match marked.
MainWindowShot {
    id: shot

    readonly property bool russian: Shot.language === "ru"
    readonly property bool seeded: seed()
    readonly property bool shotReady: shotWindow !== null && shotWindow.searchArea.visible
                                      && shotWindow.searchArea.item.itemCount > 0
    property var tasks: []

    function t(english, russianText) {
        return russian ? russianText : english
    }

    function seed() {
        TaskHandler.createTask({ NAME: t("Plant tomatoes", "Посадить томаты"), PERIOD: "",
                                 PARENT: PredefinedDataHelper.zelvoBoxId,
                                 MEMO: t("Plant them by the south wall", "Посадить у южной стены") })
        tasks.push(TaskHandler.lastCreatedTaskId())
        return true
    }

    section: 1

    onShotWindowChanged: {
        if (shotWindow)
            shotWindow.toolBarItem.currentSearchString = t("plan", "пос")
    }

    Component.onDestruction: {
        for (var i = 0; i < tasks.length; ++i)
            TaskHandler.removeTask(TaskHandler.getTaskById(tasks[i]))
    }
}
