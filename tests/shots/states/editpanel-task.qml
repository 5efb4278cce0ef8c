import QtQuick 2.15
import "qrc:/"
import "qrc:/Components"

// The edit panel with a task that has every field filled.
Rectangle {
    id: shot

    readonly property bool russian: Shot.language === "ru"

    function t(english, russianText) {
        return russian ? russianText : english
    }

    width: 400
    height: 640
    color: appStyle.darkMode ? appStyle.colors.dmMainDarkColor : "#FFFFFE"

    Component.onCompleted: {
        TaskHandler.createTask({
            NAME: t("Order seed potatoes for the north beds", "Заказать семенной картофель для северных грядок"),
            MEMO: t("Two varieties, 5 kg each.\nAsk about delivery before May.",
                    "Два сорта, по 5 кг.\nУточнить доставку до мая."),
            PARENT: Fixture.projectId,
            CONTEXT: Fixture.contextId,
            START: new Date(Date.UTC(2026, 3, 2, 9, 0)),
            DUE: new Date(Date.UTC(2026, 3, 6, 18, 30))
        })
        panel.showPanel("task", TaskHandler.getTaskById(TaskHandler.lastCreatedTaskId()))
        panel.editContent.clearFocus()
        findFragment(panel.editContent, "startDateTime").reminderArray = [0]
        findFragment(panel.editContent, "dueDateTime").reminderArray = [4, 7]
    }

    function findFragment(item, name) {
        if (item.objectName === name)
            return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = findFragment(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    // The window's content and helpers, which the date rows place their popups in.
    Item {
        id: contentItem

        anchors.fill: parent

        EditItem {
            id: panel

            anchors.right: parent.right
        }
    }

    FunctionHelper {
        id: functionHelper
    }

    PopupHelper {
        id: popupHelper
    }
}
