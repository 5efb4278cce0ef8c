import QtQuick 2.15
import "qrc:/Components"

// An empty context list: its header and the placeholder with its picture,
// texts and "Learn more" button.
Rectangle {
    id: shot

    readonly property bool russian: Shot.language === "ru"

    function t(english, russianText) {
        return russian ? russianText : english
    }

    width: 700
    height: 620
    color: appStyle.darkMode ? appStyle.colors.dmMainDarkColor : "white"

    StyledListView {
        anchors.fill: parent
        model: 0
        noActiveObjectsItemVisible: true
        header: Component {
            ListHeaderItem {
                titleText: shot.t("Errands", "Поручения")
                titleIcon: "qrc:/icons/context/context_white.svg"
            }
        }
        noTasksCustomContent: Component {
            ListPlaceholder {
                articleId: "contexts"
                imageName: appStyle.darkMode ? "" : "lp_context"
                baseImageName: appStyle.darkMode ? "contexts" : "lp_context_base"
                mainText: shot.t("Our recommendations on using Contexts:", "Наши рекомендации по использованию контекстов:")
                extraText: shot.t("Press + to add a task to this Context", "Нажмите +, чтобы добавить задачу в этот контекст")
            }
        }
    }
}
