import QtQuick 2.15
import "frame"

// The tool bar with nothing to go back or forward to and nothing to export:
// its disabled buttons beside the enabled ones.
WindowFrame {
    Component.onCompleted: {
        toolBar.backButtonEnabled = false
        toolBar.exportButtonEnabled = false
    }
}
