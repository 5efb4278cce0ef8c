import QtQuick 2.15
import "qrc:/Popups"

// The what's-new window on its first slide, sized as over a 1170 by 820 main window.
WhatsNewPopup {
    indexes: [1, 2, 3]
    width: 702
    height: 492
}
