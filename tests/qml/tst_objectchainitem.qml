import QtQuick 2.15
import QtTest 1.15
import "qrc:/Components"

// The path of names in a row: its text for the chains the store gives, its
// width limit with wrapping, and its colours.
ZrTestCase {
    id: testCase

    name: "ObjectChainItem"

    function makeChain(properties) {
        return createTemporaryObject(chainComponent, testCase, properties || {})
    }

    function test_text_data() {
        return [
            { tag: "the fixture's project in its folder", names: ProjectHandler.getProjectNamesChain(Fixture.projectId),
              text: "Home > Garden plan" },
            { tag: "the fixture's context", names: ContextHandler.getContextNamesChain(Fixture.contextId),
              text: "Errands" },
            { tag: "one name alone", names: ["Errands"], text: "Errands" },
            { tag: "three levels", names: ["Work", "Clients", "Acme"], text: "Work > Clients > Acme" },
            { tag: "line breaks become blanks", names: ["Two\nlines", "CR\r\nLF"], text: "Two lines > CR LF" },
            { tag: "markup stays text", names: ["<b>x</b>"], text: "<b>x</b>" },
            { tag: "an empty list", names: [], text: "No context" },
            { tag: "no list", names: undefined, text: "No context" },
            { tag: "a project without a chain", names: ProjectHandler.getProjectNamesChain(""), text: "No context" }
        ]
    }

    function test_text(data) {
        var chain = makeChain({ objectNameList: data.names })
        compare(chain.text, data.text)
    }

    function test_widthLimit() {
        var chain = makeChain({ objectNameList: ["Short"] })
        var icon = findChild(chain, "objectChainIcon")
        var label = findChild(chain, "objectChainText")
        var spacing = appStyle.components.objectChainItem.spacing
        compare(chain.width, icon.width + spacing + label.width)
        compare(label.lineCount, 1)
        compare(icon.anchors.verticalCenterOffset, 0)

        chain.maxWidth = 120
        chain.objectNameList = ["A long folder name", "Another long project name"]
        verify(label.lineCount > 1)
        verify(chain.width <= 120, chain.width)
        compare(chain.height, label.height + appStyle.components.objectChainItem.borderMargin)
        compare(icon.anchors.verticalCenterOffset, -(label.height - icon.height) / 2.3)

        // A path of one line within its limit is as wide as its text, not as the limit.
        chain.objectNameList = ["Home"]
        compare(label.lineCount, 1)
        compare(chain.width, icon.width + spacing + Math.ceil(label.contentWidth))
        verify(chain.width < 120, chain.width)
        compare(icon.anchors.verticalCenterOffset, 0)
    }

    function test_colours() {
        var chain = makeChain({ objectNameList: ["Home"] })
        var label = findChild(chain, "objectChainText")
        compare(label.color, appStyle.components.objectChainItem.fontColor)
        chain.textColor = "#FF0000"
        compare(String(label.color), "#ff0000")
        // The background is made when it first shows.
        verify(!findChild(chain, "objectChainBackground"))
        chain.bgVisible = true
        var background = findChild(chain, "objectChainBackground")
        verify(background.visible)
        compare(background.width, chain.width + 2 * appStyle.components.objectChainItem.borderMargin)
        compare(background.color, appStyle.components.objectChainItem.bgColor)
        chain.bgVisible = false
        verify(!background.visible)
        chain.bgVisible = true
        compare(findChild(chain, "objectChainBackground"), background)
        verify(background.visible)
    }

    // A path made pointed at shows its background at once.
    function test_backgroundShownFromTheStart() {
        var chain = makeChain({ objectNameList: ["Home"], bgVisible: true })
        var background = findChild(chain, "objectChainBackground")
        verify(background)
        verify(background.visible)
    }

    Component {
        id: chainComponent

        ObjectChainItem {
            iconSource: "qrc:/icons/listheader/right_arrow_gray.svg"
        }
    }
}
