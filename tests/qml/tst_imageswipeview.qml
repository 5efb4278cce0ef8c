import QtQuick 2.15
import QtTest 1.15
import "qrc:/Components"

ZrTestCase {
    id: testCase

    name: "ImageSwipeView"

    function makeView(slideCount) {
        var slides = []
        for (var i = 0; i < slideCount; ++i)
            slides.push({ image: "test_slide.svg" })
        var view = createTemporaryObject(viewComponent, testCase, { model: slides })
        closed.target = view
        closed.clear()
        view.forceActiveFocus()
        return view
    }

    function test_navigation_data() {
        return [
            { tag: "forward arrow", control: "forwardArrow", from: 0, to: 1, closes: false },
            { tag: "forward area", control: "forwardArea", from: 1, to: 2, closes: false },
            { tag: "forward on the last slide closes", control: "forwardArrow", from: 2, to: 2, closes: true },
            { tag: "forward area on the last slide closes", control: "forwardArea", from: 2, to: 2, closes: true },
            { tag: "back arrow", control: "backArrow", from: 2, to: 1, closes: false },
            { tag: "back area", control: "backArea", from: 1, to: 0, closes: false },
            { tag: "back area on the first slide does nothing", control: "backArea", from: 0, to: 0, closes: false },
            { tag: "disabled back arrow on the first slide", control: "backArrow", from: 0, to: 0, closes: false }
        ]
    }

    function test_navigation(data) {
        var view = makeView(3)
        view.currentIndex = data.from
        var control = findChild(view, data.control)
        verify(control, data.control)
        mouseClick(control)
        compare(view.currentIndex, data.to)
        compare(closed.count, data.closes ? 1 : 0)
    }

    function test_backArrowEnabledAfterTheFirstSlide() {
        var view = makeView(3)
        verify(!findChild(view, "backArrow").enabled)
        view.currentIndex = 1
        verify(findChild(view, "backArrow").enabled)
    }

    function test_keys() {
        var view = makeView(2)
        keyClick(Qt.Key_Right)
        compare(view.currentIndex, 1)
        keyClick(Qt.Key_Left)
        compare(view.currentIndex, 0)
        keyClick(Qt.Key_Right)
        keyClick(Qt.Key_Right)
        compare(closed.count, 1)
    }

    function test_oneSlideHasNoControls() {
        var view = makeView(1)
        verify(!findChild(view, "forwardArrow").visible)
        verify(findChild(view, "forwardArea").visible)
    }

    function test_slideImageLoads() {
        var view = makeView(1)
        var image = findChild(view, "slideImage")
        tryCompare(image, "status", Image.Ready)
        compare(String(image.source), "qrc:/images_en/test_slide.svg")
    }

    SignalSpy {
        id: closed

        signalName: "closeRequested"
    }

    Component {
        id: viewComponent

        ImageSwipeView {
            width: 600
            height: 400
        }
    }
}
