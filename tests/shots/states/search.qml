import QtQuick 2.15
import "frame"

// The tool bar's search field active: it holds text. The field's fade-in is
// dropped here, since a shot is taken at the first frame.
WindowFrame {
    id: frame

    Component.onCompleted: {
        toolBar.searchField.transitions = []
        toolBar.currentSearchString = frame.t("milk", "молоко")
    }
}
