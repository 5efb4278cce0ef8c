import QtQuick 2.15
import "frame"

// The welcome wizard's first page over the frame.
WindowFrame {
    Component.onCompleted: popupHelper.showPopup(popupHelper.documentComponent("WelcomeWizardPopup"))
}
