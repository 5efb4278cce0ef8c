import QtQuick 2.15
import com.brenik.managers 1.0

// An icon of the "coloredicon" provider: drawn again whenever the accent colour
// or the appearance changes, since the provider bakes both into the pixels.
EqualSidedIcon {
    id: icon

    property string iconSource

    cache: false
    source: themedSource.current

    ColoredIconSource {
        id: themedSource

        source: icon.iconSource
        accentColor: Settings.applicationColor
        darkMode: GuiManager.isAppInDarkMode
    }
}
