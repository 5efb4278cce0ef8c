import QtQuick 2.15
import "frame"

// The new-context popup opened inside a parent, a name typed.
WindowFrame {
    Component.onCompleted: {
        var popup = popupHelper.showDocument("NewContextPopup")
        popup.parentContextId = Fixture.contextId
        popup.editItem.contextName = t("Garden centre", "Садовый центр")
    }
}
