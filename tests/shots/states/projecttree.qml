import QtQuick 2.15
import "qrc:/Components"
import "qrc:/Delegates"

// The project tree: folders three deep, one branch open, one closed, a
// current row and two more chosen with Ctrl.
Item {
    id: shot

    readonly property bool russian: Shot.language === "ru"
    property var ids: ({})

    function t(english, russianText) {
        return russian ? russianText : english
    }

    // The shot's records are marked in their memo, made once and renamed for
    // the language of each variant.
    function ensure(mark, name, parentMark, folder) {
        var all = ProjectHandler.getFolderList().concat(ProjectHandler.getProjectList())
        var parentId = parentMark === "" ? "" : ids[parentMark]
        for (var i = 0; i < all.length; ++i) {
            if (all[i].MEMO === "shot:" + mark) {
                if (all[i].NAME !== name) {
                    all[i].NAME = name
                    ProjectHandler.updateProject(all[i])
                }
                ids[mark] = all[i].ID
                return
            }
        }
        var write = folder ? ProjectHandler.createFolder : ProjectHandler.createProject
        write({ NAME: name, PARENT: parentId, FOLDER: folder, MEMO: "shot:" + mark })
        ids[mark] = ProjectHandler.lastCreatedProjectId()
    }

    width: 320
    height: 420

    Component.onCompleted: {
        ensure("house", t("House", "Дом"), "", true)
        ensure("kitchen", t("Kitchen", "Кухня"), "house", true)
        ensure("cupboards", t("Cupboards", "Шкафы"), "kitchen", true)
        ensure("paint", t("Paint the walls", "Покрасить стены"), "cupboards", false)
        ensure("tiles", t("New tiles", "Новая плитка"), "kitchen", false)
        ensure("garage", t("Garage", "Гараж"), "house", true)
        ensure("bike", t("Repair the bike", "Починить велосипед"), "garage", false)
        ensure("work", t("Work", "Работа"), "", true)
        ensure("report", t("Quarterly report with the figures of every department", "Квартальный отчёт с цифрами всех отделов"), "work", false)
        ensure("trip", t("Summer trip", "Летняя поездка"), "", false)
        tree.model = ProjectHandler.getProjectTreeModel()
        tree.model.openItem(ids.house)
        tree.model.openItem(ids.kitchen)
        tree.model.openItem(ids.cupboards)
        tree.model.openItem(ids.work)
        tree.selectItemById(ids.kitchen, false)
        tree.selection.toggle(tree.model.getIndexByObjectId(ids.paint))
        tree.selection.toggle(tree.model.getIndexByObjectId(ids.report))
    }

    TreeView {
        id: tree

        anchors.fill: parent
        delegate: TreeViewDelegate {
            readonly property bool isFolder: rowObject ? !!rowObject.FOLDER : false

            text: rowObject ? rowObject.NAME : ""
            iconSource: (isFolder ? "image://coloredicon/folder/folder_gray.svg"
                                  : "image://coloredicon/project/project_list_gray_filled.svg")
                        + (isSelected && appStyle.darkMode ? "&" + Settings.applicationColor : "")
        }
    }
}
