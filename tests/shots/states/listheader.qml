import QtQuick 2.15
import "qrc:/Components"

// A list header over stand-in rows that show name chains: a project in its
// folder, a context, a long chain that wraps, and a row without a context.
Rectangle {
    id: shot

    readonly property bool russian: Shot.language === "ru"

    function t(english, russianText) {
        return russian ? russianText : english
    }

    width: 640
    height: 420
    color: appStyle.darkMode ? appStyle.colors.dmMainDarkColor : "white"

    Column {
        width: parent.width

        ListHeaderItem {
            titleText: shot.t("Garden plan: see http://example.org/seeds", "План сада: см. http://example.org/seeds")
            titleIcon: "qrc:/icons/project/project_white.svg"
        }

        Repeater {
            model: [
                { name: shot.t("Buy seeds", "Купить семена"),
                  chain: ProjectHandler.getProjectNamesChain(Fixture.projectId),
                  context: ContextHandler.getContextNamesChain(Fixture.contextId) },
                { name: shot.t("Dig the beds", "Вскопать грядки"),
                  chain: [shot.t("Home", "Дом"), shot.t("Garden plan", "План сада")], context: [] },
                { name: shot.t("Order the greenhouse frame", "Заказать каркас теплицы"),
                  chain: [shot.t("Home", "Дом"), shot.t("Long-term projects for the country house", "Долгие проекты для дачи"),
                          shot.t("Greenhouse and the new beds", "Теплица и новые грядки")],
                  context: [shot.t("Phone", "Телефон")] }
            ]

            Rectangle {
                width: shot.width
                height: column.height + 20
                color: appStyle.darkMode ? appStyle.colors.dmMainDarkColor : "white"

                Column {
                    id: column

                    x: 40
                    y: 10
                    spacing: 6

                    Text {
                        text: modelData.name
                        font.pixelSize: 15
                        color: appStyle.delegates.taskListDelegate.taskColor
                    }

                    Row {
                        spacing: 24

                        ObjectChainItem {
                            objectNameList: modelData.chain
                            maxWidth: 300
                            iconSource: "qrc:/icons/project/project_list_gray_filled.svg"
                        }

                        ObjectChainItem {
                            objectNameList: modelData.context
                            maxWidth: 200
                            bgVisible: index === 0
                            iconSource: "qrc:/icons/context/context_gray.svg"
                        }
                    }
                }

                Splitter {
                }
            }
        }
    }
}
