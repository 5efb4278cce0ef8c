import QtQuick 2.15
import "frame"

// The reminder popup for a due time an hour and a half ahead: the choices
// still possible, two of them ticked, the later ones dimmed.
WindowFrame {
    id: frame

    Component.onCompleted: {
        var now = Helper.now()
        var popup = popupHelper.showDocument("ReminderPopup")
        popup.dateType = "DUE"
        popup.dateTime = new Date(Date.UTC(now.getFullYear(), now.getMonth(), now.getDate(),
                                           now.getHours(), now.getMinutes() + 90))
        popup.initCheckboxesFromArray([1, 4])
        popup.moveTo(260, 90)
    }
}
