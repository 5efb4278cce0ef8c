import QtQuick 2.15
import "qrc:/"
import "qrc:/Components"

// The window's frame as the main window lays it out: menu bar, tool bar,
// side panel with counts, a badge and the calendar's error mark, and the
// status bar, with the popup helper over it. The inbox's tasks that the
// counts show are written before the panel reads them and removed again
// afterwards, so the other states see the fixture alone.
Rectangle {
    id: frame

    readonly property bool russian: Shot.language === "ru"
    property alias toolBar: toolBar
    property alias popupHelper: popupHelper
    property var created: []
    readonly property bool seeded: seed()

    function t(english, russianText) {
        return russian ? russianText : english
    }

    // Five tasks in the inbox: two overdue since two days, three due today.
    function seed() {
        for (var i = 0; i < 5; ++i) {
            TaskHandler.createTask({ NAME: "Task " + (i + 1), PARENT: PredefinedDataHelper.zelvoBoxId, PERIOD: "",
                                     DUE: new Date(Date.UTC(2026, 2, i < 2 ? 16 : 18, 18, 0)) })
            created.push(TaskHandler.lastCreatedTaskId())
        }
        return true
    }

    width: 1000
    height: 680
    color: appStyle.darkMode ? appStyle.colors.dmMainDarkColor : "#FFFFFE"

    Component.onCompleted: Settings.showMethodNewBadge = true
    Component.onDestruction: {
        for (var i = 0; i < created.length; ++i)
            TaskHandler.removeTask(TaskHandler.getTaskById(created[i]))
    }

    ZrMenuBar {
        id: menuBar

        width: parent.width

        ZrMenu { title: frame.t("File", "Файл"); ZrMenuItem { text: "Sync" } }
        ZrMenu { title: frame.t("Edit", "Правка"); ZrMenuItem { text: "Cut" } }
        ZrMenu { title: frame.t("View", "Вид"); ZrMenuItem { text: "Zelvo Box" } }
        ZrMenu { title: frame.t("Window", "Окно"); ZrMenuItem { text: "Close Zelvora" } }
        ZrMenu { title: frame.t("Help", "Справка"); ZrMenuItem { text: "About Zelvora" } }
    }

    Item {
        id: contentItem

        anchors.top: menuBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: statusBar.top

        ToolBar {
            id: toolBar

            width: parent.width
            backButtonEnabled: true
        }

        SidePanel {
            anchors.top: toolBar.bottom
            anchors.bottom: parent.bottom
            currentIndex: 1
            calendarAccessRevoked: true
            model: [
                { itemName: frame.t("Zelvo Box", "Zelvo Box"),
                  inactiveIcon: "image://coloredicon/sidebar/zelvo_box_blue.svg" },
                { itemName: frame.t("Daily Plan", "План на день"),
                  inactiveIcon: "image://coloredicon/sidebar/daily_plan_blue.svg", showTextLabel: true },
                { itemName: frame.t("Projects", "Проекты"), inactiveIcon: "image://coloredicon/sidebar/project_blue.svg" },
                { itemName: frame.t("Contexts", "Контексты"), inactiveIcon: "image://coloredicon/sidebar/context_blue.svg" },
                { itemName: "Method", inactiveIcon: "image://coloredicon/sidebar/method.svg", hideLabel: true,
                  bottom: true, badgeKeyName: "showMethodNewBadge" },
                { itemName: "Settings", inactiveIcon: "image://coloredicon/sidebar/settings_blue.svg", hideLabel: true,
                  hasErrorIcon: true, badgeKeyName: "showAppearanceNewBadge" }
            ]
        }
    }

    StyledStatusBar {
        id: statusBar

        anchors.bottom: parent.bottom
        width: parent.width
        text: frame.t("Last synchronisation: today at 10:20", "Последняя синхронизация: сегодня в 10:20")
    }

    FunctionHelper {
        id: functionHelper
    }

    PopupHelper {
        id: popupHelper
    }
}
