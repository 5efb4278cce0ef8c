import QtQuick 2.15

// A text that breaks its lines between words only: where one word is wider
// than the item, the whole text is set smaller until that word fits, instead
// of the word being split.
Text {
    id: text

    // The size the text is set in while every word fits.
    property int fullPixelSize: 14
    property bool bold: false
    readonly property real widestWord: {
        // Read again when the measuring font is set (the measure is a call).
        var measured = metrics.font
        var words = text.text.split(/\s+/)
        var widest = 0
        for (var i = 0; i < words.length; ++i)
            widest = Math.max(widest, metrics.advanceWidth(words[i]))
        return widest
    }

    wrapMode: Text.WordWrap
    font.bold: bold
    // The measure and the laid-out text differ a little (hinting): a little
    // room is kept.
    font.pixelSize: width > 2 && widestWord > width - 2
                    ? Math.max(8, Math.floor(fullPixelSize * (width - 2) / widestWord)) : fullPixelSize

    FontMetrics {
        id: metrics

        font: Qt.font({ family: text.font.family, bold: text.bold, pixelSize: text.fullPixelSize })
    }
}
