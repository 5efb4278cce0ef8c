import QtQuick 2.15
import "qrc:/"
import "qrc:/Components"
import "qrc:/Pages"

// A list page: its header over stand-in rows with name chains, the second row
// current and the program's edit panel open beside the dimmed list.
Rectangle {
    id: shot

    readonly property bool russian: Shot.language === "ru"

    function t(english, russianText) {
        return russian ? russianText : english
    }

    width: 900
    height: 560
    color: appStyle.darkMode ? appStyle.colors.dmMainDarkColor : "#FFFFFE"

    Component.onCompleted: {
        rows.append({ name: shot.t("Buy seeds", "Купить семена"), chain: shot.t("Home|Garden plan", "Дом|План сада"),
                    context: shot.t("Errands", "Поручения") })
        rows.append({ name: shot.t("Dig the beds", "Вскопать грядки"), chain: shot.t("Home|Garden plan", "Дом|План сада"),
                    context: "" })
        rows.append({ name: shot.t("Order the greenhouse frame", "Заказать каркас теплицы"),
                    chain: shot.t("Home|Greenhouse", "Дом|Теплица"), context: shot.t("Phone", "Телефон") })
        page.setCurrentIndex(1)
        page.showEditPanel("project", ProjectHandler.getProjectById(Fixture.projectId))
        page.editItem.editContent.clearFocus()
    }

    ListModel {
        id: rows

        // As a handler's model tells: every row is active.
        readonly property int activeObjectCount: count

        signal updated()

        function requestDeletion() {}
    }

    Item {
        id: contentItem

        anchors.fill: parent

        signal requestUp()
        signal requestDown()
        signal copyClicked()
        signal cutClicked()
        signal pasteClicked()
        signal deleteClicked()

        ListPage {
            id: page

            anchors.fill: parent
            model: rows
            headerComponent: Component {
                ListHeaderItem {
                    titleText: shot.t("Garden plan", "План сада")
                    titleIcon: "qrc:/icons/project/project_white.svg"
                }
            }
            delegate: Rectangle {
                width: page.delegateWidth
                height: column.height + 20
                color: ListView.isCurrentItem ? (appStyle.darkMode ? appStyle.colors.dmMainLightColor : "#F2F4FB")
                                              : "transparent"

                Column {
                    id: column

                    x: 40
                    y: 10
                    spacing: 6

                    Text {
                        text: model.name
                        font.pixelSize: 15
                        color: appStyle.delegates.taskListDelegate.taskColor
                    }

                    Row {
                        spacing: 24

                        ObjectChainItem {
                            objectNameList: model.chain.split("|")
                            maxWidth: 300
                            iconSource: "qrc:/icons/project/project_list_gray_filled.svg"
                        }

                        ObjectChainItem {
                            objectNameList: model.context === "" ? [] : [model.context]
                            maxWidth: 200
                            iconSource: "qrc:/icons/context/context_gray.svg"
                        }
                    }
                }

                Splitter {
                }
            }
        }
    }

    FunctionHelper {
        id: functionHelper
    }

    PopupHelper {
        id: popupHelper
    }

    Item {
        id: searchLoader

        visible: false
    }

    AutoSyncManager {
        id: autoSyncManager
    }
}
