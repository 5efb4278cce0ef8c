import QtQuick 2.15
import "qrc:/Components"
import "qrc:/Delegates"

// The context tree: nested contexts, one branch open, a current row, and
// "No context" last.
Item {
    id: shot

    readonly property bool russian: Shot.language === "ru"
    property var ids: ({})

    function t(english, russianText) {
        return russian ? russianText : english
    }

    // The shot's contexts are marked in their memo, made once and renamed for
    // the language of each variant.
    function ensure(mark, name, parentMark) {
        var all = ContextHandler.getContextList()
        for (var i = 0; i < all.length; ++i) {
            if (all[i].MEMO === "shot:" + mark) {
                if (all[i].NAME !== name) {
                    all[i].NAME = name
                    ContextHandler.updateContext(all[i])
                }
                ids[mark] = all[i].ID
                return
            }
        }
        ContextHandler.createContext({ NAME: name, PARENT: parentMark === "" ? "" : ids[parentMark],
                                       MEMO: "shot:" + mark })
        all = ContextHandler.getContextList()
        for (var j = 0; j < all.length; ++j) {
            if (all[j].MEMO === "shot:" + mark)
                ids[mark] = all[j].ID
        }
    }

    width: 320
    height: 300

    Component.onCompleted: {
        ensure("town", t("In town", "В городе"), "")
        ensure("shops", t("Shops", "Магазины"), "town")
        ensure("market", t("Market", "Рынок"), "shops")
        ensure("office", t("Office", "Офис"), "town")
        ensure("calls", t("Calls", "Звонки"), "")
        tree.model = ContextHandler.getContextTreeModel("do_not_filter")
        tree.model.openItem(ids.town)
        tree.model.openItem(ids.shops)
        tree.selectItemById(ids.shops, false)
    }

    TreeView {
        id: tree

        anchors.fill: parent
        delegate: TreeViewDelegate {
            text: rowObject ? (rowObject.ID ? rowObject.NAME : shot.t("No context", "Без контекста")) : ""
            iconSource: (rowObject && rowObject.ENABLED === false ? "image://coloredicon/context/context_no_gray.svg"
                                                                  : "image://coloredicon/context/context_gray.svg")
                        + (isSelected && appStyle.darkMode ? "&" + Settings.applicationColor : "")
        }
    }
}
