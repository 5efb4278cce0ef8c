import QtQuick 2.15
import "frame"

// The new-task popup opened from the inbox, nothing typed yet.
WindowFrame {
    Component.onCompleted: {
        var popup = popupHelper.showTaskPopup()
        popup.projectId = PredefinedDataHelper.zelvoBoxId
    }
}
