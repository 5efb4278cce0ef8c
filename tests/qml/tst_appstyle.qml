import QtQuick 2.15
import QtTest 1.15
import "qrc:/Components"

// The theme table follows the accent colour: under another accent no colour
// of it keeps the default accent, in either appearance.
ZrTestCase {
    id: testCase

    name: "AppStyle"

    // A colour read through a group a document keeps, as the rows keep theirs.
    Rectangle {
        id: heldGroupProbe

        readonly property var style: appStyle.components.toolBar

        color: style.bgColor
    }

    Rectangle {
        id: colorProbe
    }

    function cleanup() {
        GuiManager.setAppInDarkMode(false)
        Settings.applicationColor = "#3f51b5"
        checkWarnings()
    }

    // The table's colours are colour texts ("#rrggbb", or "#aarrggbb" with
    // transparency) or colours made from the accent.
    function isColor(value) {
        if (typeof value === "string")
            return value.charAt(0) === "#"
        return value !== null && typeof value === "object" && value.hsvHue !== undefined
    }

    function isGroup(value) {
        return value !== null && typeof value === "object" && !isColor(value) && !Array.isArray(value)
    }

    // The names of the colours in the group and the groups under it that
    // the test picks.
    function colorsWhere(group, path, test, found) {
        for (var key in group) {
            if (key === "objectName" || key === "accent")
                continue
            var value = group[key]
            if (isColor(value)) {
                if (test(value, key))
                    found.push(path + key + " " + String(value))
            } else if (isGroup(value)) {
                colorsWhere(value, path + key + ".", test, found)
            }
        }
        return found
    }

    function colorsLike(group, wanted) {
        return colorsWhere(group, "", function(value) { return wanted.indexOf(String(value)) >= 0 }, [])
    }

    function test_everyAccentColourFollows_data() {
        return [
            { tag: "light", dark: false, accent: "#e91e63" },
            { tag: "dark", dark: true, accent: "#ff9800" }
        ]
    }

    function test_everyAccentColourFollows(data) {
        GuiManager.setAppInDarkMode(data.dark)
        // The default accents of both appearances.
        var defaults = ["#3f51b5", "#73abfc"]
        Settings.applicationColor = data.accent
        compare(String(appStyle.accent), data.accent)
        var stuck = colorsLike(appStyle, defaults)
        compare(stuck.length, 0, "still the default accent: " + stuck.join(", "))
        verify(colorsLike(appStyle, [data.accent]).length > 5, "the accent reaches the table")
    }

    // Every colour text is one a colour property gives back as it is written,
    // so that it compares equal to the colour a document shows (the tints are
    // texts of icon addresses, never read back).
    function test_colourTextsAreColours_data() {
        return [
            { tag: "light", dark: false },
            { tag: "dark", dark: true }
        ]
    }

    function test_colourTextsAreColours(data) {
        GuiManager.setAppInDarkMode(data.dark)
        var wrong = colorsWhere(appStyle, "", function(value, key) {
            if (/Tint$/.test(key))
                return false
            colorProbe.color = value
            return String(colorProbe.color) !== String(value)
        }, [])
        compare(wrong.length, 0, "not a colour as written: " + wrong.join(", "))
        verify(colorsWhere(appStyle, "", function(value) { return true }, []).length > 200, "the colours were found")
    }

    // A document that keeps a group follows the appearance and the accent.
    function test_heldGroupFollows() {
        compare(String(heldGroupProbe.color), "#ededed")
        GuiManager.setAppInDarkMode(true)
        compare(String(heldGroupProbe.color), String(appStyle.colors.dmMainLightColor))
        compare(String(appStyle.controls.surface), String(appStyle.colors.dmMainDarkColor))
        GuiManager.setAppInDarkMode(false)
        compare(String(heldGroupProbe.color), "#ededed")
        compare(String(appStyle.controls.surface), "#ffffff")
    }

    // A selected row is a pale tint of the accent: pinkish under pink,
    // bluish under the default, and light enough for the text on it.
    function test_selectedRowTakesTheAccent() {
        var row = appStyle.rows
        verify(row.selectedBgColor.b > row.selectedBgColor.r)
        Settings.applicationColor = "#e91e63"
        row = appStyle.rows
        verify(row.selectedBgColor.r > row.selectedBgColor.b)
        verify(row.selectedBgColor.hslLightness > 0.9)
    }
}
