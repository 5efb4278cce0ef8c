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
        var words = text.text.split(/\s+/)
        var widest = 0
        for (var i = 0; i < words.length; ++i)
            widest = Math.max(widest, metrics.advanceWidth(words[i]))
        return widest
    }

    wrapMode: Text.WordWrap
    font.bold: bold
    font.pixelSize: width > 0 && widestWord > width ? Math.max(8, Math.floor(fullPixelSize * width / widestWord))
                                                    : fullPixelSize

    FontMetrics {
        id: metrics

        font.bold: text.bold
        font.pixelSize: text.fullPixelSize
    }
}
