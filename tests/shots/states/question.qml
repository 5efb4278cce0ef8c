import QtQuick 2.15
import "frame"

// A question with its check box ticked; the menus stand aside behind it.
WindowFrame {
    Component.onCompleted: {
        popupHelper.showQuestionDialog(
            t("Remove project", "Удаление проекта"),
            t("Do you really want to remove the project \"Garden plan\" with all its tasks?",
              "Вы действительно хотите удалить проект «План сада» со всеми его задачами?"),
            null, t("Don't ask me again", "Больше не спрашивать"), "showProjectsTip")
        popupHelper.getCurrentPopup().checkBoxChecked = true
    }
}
