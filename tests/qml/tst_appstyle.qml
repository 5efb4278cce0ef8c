import QtQuick 2.15
import QtTest 1.15
import "qrc:/Components"

// The theme table follows the accent colour: under another accent no colour
// of it keeps the default accent, in either appearance.
ZrTestCase {
    id: testCase

    name: "AppStyle"

    function cleanup() {
        GuiManager.setAppInDarkMode(false)
        Settings.applicationColor = "#3f51b5"
        checkWarnings()
    }

    function isColor(value) {
        return value !== null && typeof value === "object" && value.hsvHue !== undefined
    }

    function isGroup(value) {
        return value !== null && typeof value === "object" && !isColor(value) && value.objectName !== undefined
    }

    // The names of the colours in the group and the groups under it that
    // equal one of the given colours.
    function colorsLike(group, path, wanted, found) {
        for (var key in group) {
            if (key === "objectName" || key === "accent")
                continue
            var value = group[key]
            if (isColor(value)) {
                if (wanted.indexOf(String(value)) >= 0)
                    found.push(path + key + " " + String(value))
            } else if (isGroup(value)) {
                colorsLike(value, path + key + ".", wanted, found)
            }
        }
        return found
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
        var stuck = colorsLike(appStyle, "", defaults, [])
        compare(stuck.length, 0, "still the default accent: " + stuck.join(", "))
        verify(colorsLike(appStyle, "", [data.accent], []).length > 5, "the accent reaches the table")
    }

    // A selected row is a pale tint of the accent: pinkish under pink,
    // bluish under the default, and light enough for the text on it.
    function test_selectedRowTakesTheAccent() {
        var row = appStyle.rows
        verify(row.selectedBgColor.b > row.selectedBgColor.r)
        Settings.applicationColor = "#e91e63"
        verify(row.selectedBgColor.r > row.selectedBgColor.b)
        verify(row.selectedBgColor.hslLightness > 0.9)
    }
}
