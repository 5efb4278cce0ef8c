import QtQuick 2.15

// A text whose links take the accent colour and open in the browser.
Text {
    linkColor: Settings.applicationColor
    onLinkActivated: {
        // Only web addresses leave the program.
        if (/^https?:\/\//i.test(link))
            Qt.openUrlExternally(link)
    }
}
