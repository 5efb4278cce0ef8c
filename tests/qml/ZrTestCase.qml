import QtQuick 2.15
import QtTest 1.15
import "qrc:/Components"

// The base of the document tests: the theme object the documents read as
// appStyle, the warning gate after every test function and the tasks a test
// adds, kept in created. A test that needs a cleanup() of its own calls
// checkWarnings() in it.
TestCase {
    readonly property AppStyle appStyle: AppStyle {}
    property var created: []

    // A task written as the screens write it (no repetition unless given),
    // kept in created; its ID.
    function addTask(fields) {
        if (fields.PERIOD === undefined)
            fields.PERIOD = ""
        verify(TaskHandler.createTask(fields), fields.NAME)
        var id = TaskHandler.lastCreatedTaskId()
        verify(id !== "", fields.NAME)
        created.push(id)
        return id
    }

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

    // The test library takes the message log as the case starts to run.
    onRunningChanged: {
        if (running)
            QmlWarnings.watchMessages()
    }
}
