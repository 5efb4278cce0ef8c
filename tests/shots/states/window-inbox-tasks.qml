import QtQuick 2.15
import "window"

// The inbox with tasks: active ones, one with a memo and a date, and a
// completed one below. The tasks are written before the window is made and
// removed again afterwards, so the other states see the fixture alone.
MainWindowShot {
    id: shot

    readonly property bool russian: Shot.language === "ru"
    property var created: []
    readonly property bool seeded: seed()

    function t(english, russianText) {
        return russian ? russianText : english
    }

    function add(task) {
        task.PARENT = PredefinedDataHelper.zelvoBoxId
        task.PERIOD = ""
        TaskHandler.createTask(task)
        created.push(TaskHandler.lastCreatedTaskId())
    }

    function seed() {
        add({ NAME: t("Call the plumber about the kitchen tap", "Позвонить сантехнику насчёт крана на кухне") })
        add({ NAME: t("Idea: a shelf for the seedlings", "Идея: полка для рассады"),
              MEMO: t("Measure the window first", "Сначала измерить окно"), DUE: new Date(Date.UTC(2026, 2, 20, 18, 0)) })
        add({ NAME: t("Buy stamps", "Купить марки"), STATE: 2 })
        return true
    }

    section: 0

    Component.onDestruction: {
        for (var i = 0; i < created.length; ++i)
            TaskHandler.removeTask(TaskHandler.getTaskById(created[i]))
    }
}
