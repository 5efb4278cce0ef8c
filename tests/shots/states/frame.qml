import QtQuick 2.15
import "frame"

// The side panel with counts, a "new" badge and the error mark; the tool bar
// with the search field inactive.
WindowFrame {}
