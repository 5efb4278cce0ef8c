import QtQuick 2.15
import QtTest 1.15
import "qrc:/Components"

// The base of the document tests: the theme object the documents read as
// appStyle, and the warning gate after every test function. A test that needs
// a cleanup() of its own calls checkWarnings() in it.
TestCase {
    readonly property AppStyle appStyle: AppStyle {}

    function checkWarnings() {
        var warnings = QmlWarnings.take()
        compare(warnings.length, 0, "QML warnings:\n" + warnings.join("\n"))
    }

    function cleanup() {
        checkWarnings()
    }

    visible: true
    width: 800
    height: 600
    when: windowShown
}
