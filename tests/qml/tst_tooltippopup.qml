import QtQuick 2.15
import QtTest 1.15
import "qrc:/"

// The tool tip: its box grows with the text, and any click takes it away.
ZrTestCase {
    id: testCase

    property int behindClicks: 0

    name: "ToolTipPopup"

    function cleanup() {
        for (var i = contentItem.children.length - 1; i >= 0; --i) {
            if (contentItem.children[i].objectName === "ToolTipPopup")
                contentItem.children[i].destroyPopup()
        }
        checkWarnings()
    }

    function test_boxFollowsTheText() {
        var oneLine = popupHelper.showToolTip("Drag a task onto a day")
        verify(oneLine.visible)
        compare(oneLine.z, 1000)
        compare(oneLine.box.x, 100)
        compare(oneLine.box.y, 100)
        compare(oneLine.box.width, 300)
        var lineHeight = oneLine.box.height
        verify(lineHeight > 30)
        oneLine.destroyPopup()

        var text = "<b>Projects</b> hold the steps of a goal. Drag a task onto a project in the tree to move it there, "
                   + "or onto a context to give it that context."
        var several = popupHelper.showToolTip(text)
        compare(several.text, text)
        compare(several.box.width, 300)
        verify(several.box.height > lineHeight + 10, "several lines make a taller box")
    }

    function test_clickTakesItAway_data() {
        return [
            { tag: "on the box", x: 150, y: 110 },
            { tag: "beside the box", x: 600, y: 500 }
        ]
    }

    function test_clickTakesItAway(data) {
        var toolTip = popupHelper.showToolTip("Drag a task onto a day")
        var gone = false
        toolTip.aboutToBeDestroyed.connect(function() { gone = true })
        mouseClick(contentItem, data.x, data.y)
        verify(gone)
        compare(behindClicks, 0)
    }

    Item {
        id: mainWindow

        anchors.fill: parent
    }

    Item {
        id: contentItem

        anchors.fill: parent

        MouseArea {
            anchors.fill: parent
            onClicked: testCase.behindClicks++
        }
    }

    FunctionHelper {
        id: functionHelper
    }

    PopupHelper {
        id: popupHelper
    }
}
