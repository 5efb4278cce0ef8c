import QtQuick 2.15
import com.brenik.managers 1.0
import "qrc:/Components"

// The base of the page tests: the parts of the window a page reaches by name,
// in one place. The tool bar is the real one; the search overlay is an item
// the test shows or hides; the popup helper records what the page asks
// (TestPopupHelper); the automatic synchronisation, an outside service,
// counts the starts asked of it. The tasks a test adds are kept in created.
ZrTestCase {
    id: harness

    property ToolBar toolBar: ToolBar {}
    property Item searchLoader: Item { visible: false }
    property TestPopupHelper popupHelper: TestPopupHelper {}
    property QtObject autoSyncManager: QtObject {
        property int starts: 0

        function startSyncDelayed() { starts += 1 }
    }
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
}
