import QtQuick 2.15
import "qrc:/"
import "qrc:/Components"

// The edit panel at the right of a strip of page, with the window's content
// and helpers that its date rows place their popups in.
Rectangle {
    id: shot

    readonly property bool russian: Shot.language === "ru"
    property alias panel: panel

    function t(english, russianText) {
        return russian ? russianText : english
    }

    function findByName(item, name) {
        if (item.objectName === name)
            return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = findByName(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    width: 400
    height: 640
    color: appStyle.darkMode ? appStyle.colors.dmMainDarkColor : "#FFFFFE"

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
