import QtQuick 2.15
import "frame"

// A tool tip over the frame.
WindowFrame {
    Component.onCompleted: popupHelper.showToolTip(
        t("<b>Drag and drop</b><br>Drag a task onto a project or a context in the tree to move it there.",
          "<b>Перетаскивание</b><br>Перетащите задачу на проект или контекст в дереве, чтобы переместить её туда."))
}
