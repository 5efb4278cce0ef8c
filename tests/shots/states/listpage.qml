import QtQuick 2.15
import "window"

// A list page: Garden plan's tasks with their contexts under the project's
// header, the second row current and the project's edit panel open beside
// the dimmed list. What is written is removed again afterwards.
MainWindowShot {
    id: shot

    readonly property bool russian: Shot.language === "ru"
    property var tasks: []
    readonly property bool seeded: seed()
    readonly property var page: shotWindow ? shotWindow.pageArea.item : null
    property bool shotReady: false

    function t(english, russianText) {
        return russian ? russianText : english
    }

    function addTask(task) {
        task.PARENT = Fixture.projectId
        task.PERIOD = ""
        TaskHandler.createTask(task)
        tasks.push(TaskHandler.lastCreatedTaskId())
    }

    function seed() {
        Settings.showProjectsTip = false
        addTask({ NAME: t("Dig the beds", "Вскопать грядки") })
        addTask({ NAME: t("Order the greenhouse frame", "Заказать каркас теплицы"), CONTEXT: Fixture.contextId })
        return true
    }

    section: 2

    onPageChanged: {
        // The window opens on another section first.
        if (page && typeof page.selectTreeItem === "function")
            page.selectTreeItem(ProjectHandler.getProjectById(Fixture.projectId), undefined, true)
    }

    Component.onDestruction: {
        for (var i = 0; i < tasks.length; ++i)
            TaskHandler.removeTask(TaskHandler.getTaskById(tasks[i]))
    }

    // The panel opens once the project's rows are drawn.
    property Connections frames: Connections {
        target: shot.shotWindow

        function onFrameSwapped() {
            if (shot.shotReady || !shot.page || shot.page.currentProjectId !== Fixture.projectId
                    || shot.page.itemCount < 3)
                return
            if (!shot.page.isEditActive) {
                shot.page.setCurrentIndex(1)
                shot.page.showEditPanel("project", ProjectHandler.getProjectById(Fixture.projectId))
                shot.page.editItem.editContent.clearFocus()
                shot.shotWindow.update()
                return
            }
            shot.shotReady = true
        }
    }
}
