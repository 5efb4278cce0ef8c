import QtQuick 2.15
import "window"

// The contexts page with a context selected: its own context, its tasks (one
// with a memo and a date, one completed) and the header over them. The tip is
// put aside; what is written is removed again afterwards.
MainWindowShot {
    id: shot

    readonly property bool russian: Shot.language === "ru"
    property string homeId
    property var tasks: []
    property var contexts: []
    readonly property bool seeded: seed()
    readonly property var page: shotWindow ? shotWindow.pageArea.item : null
    readonly property bool shotReady: page !== null && page.currentContextId === homeId && page.itemCount >= 3

    function t(english, russianText) {
        return russian ? russianText : english
    }

    function addContext(name, parent) {
        ContextHandler.createContext({ NAME: name, PARENT: parent })
        var list = ContextHandler.getContextList()
        for (var i = list.length - 1; i >= 0; --i) {
            if (list[i].NAME === name && (list[i].PARENT || "") === parent) {
                contexts.unshift(list[i].ID)
                return list[i].ID
            }
        }
        return ""
    }

    function addTask(task) {
        task.PARENT = PredefinedDataHelper.oneStepActionsId
        task.CONTEXT = homeId
        task.PERIOD = ""
        TaskHandler.createTask(task)
        tasks.push(TaskHandler.lastCreatedTaskId())
    }

    function seed() {
        Settings.showContextsTip = false
        homeId = addContext(t("At home", "Дома"), "")
        addContext(t("Kitchen", "Кухня"), homeId)
        addTask({ NAME: t("Descale the kettle", "Очистить чайник от накипи") })
        addTask({ NAME: t("Sort the winter clothes", "Разобрать зимнюю одежду"),
                  MEMO: t("Keep the coats for the charity box", "Пальто отложить для благотворительности"),
                  DUE: new Date(Date.UTC(2026, 11, 20, 18, 0)) })
        addTask({ NAME: t("Hang the new curtains", "Повесить новые шторы"), STATE: 2 })
        return true
    }

    section: 3

    onPageChanged: {
        if (page && typeof page.selectTreeItem === "function")
            page.selectTreeItem(ContextHandler.getContextById(homeId), undefined, true)
    }

    Component.onDestruction: {
        for (var i = 0; i < tasks.length; ++i)
            TaskHandler.removeTask(TaskHandler.getTaskById(tasks[i]))
        for (var j = 0; j < contexts.length; ++j)
            ContextHandler.removeContext(ContextHandler.getContextById(contexts[j]))
    }
}
