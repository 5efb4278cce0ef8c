import QtQuick 2.15

// An icon of the "coloredicon" provider: drawn again whenever the accent colour
// or the appearance changes, since the provider bakes both into the pixels.
EqualSidedIcon {
    id: icon

    property string iconSource

    function reload() {
        source = ""
        source = Qt.binding(function() { return icon.iconSource })
    }

    cache: false
    source: iconSource

    Connections {
        target: Settings
        function onApplicationColorChanged() { icon.reload() }
    }

    Connections {
        target: GuiManager
        function onMacThemeChanged() { icon.reload() }
    }
}
