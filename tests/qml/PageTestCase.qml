import QtQuick 2.15
import com.brenik.managers 1.0
import "qrc:/Components"

// The base of the page tests: the parts of the window a page reaches by name,
// in one place. The tool bar is the real one; the search overlay is an item
// the test shows or hides; the popup helper records what the page asks
// (TestPopupHelper); the side panel records the sections a page turns to
// (the window's own navigation would turn the page itself); the automatic
// synchronisation, an outside service, counts the starts asked of it.
ZrTestCase {
    id: harness

    property ToolBar toolBar: ToolBar {}
    property Item searchLoader: Item { visible: false }
    property TestPopupHelper popupHelper: TestPopupHelper {}
    property QtObject autoSyncManager: QtObject {
        property int starts: 0

        function startSyncDelayed() { starts += 1 }
    }
    // With the window's signatures. Each turn is kept in opened as the
    // section and what it was given, a record as its ID.
    property QtObject sidePanel: QtObject {
        property int currentIndex: 0
        property var opened: []
        property int badgeUpdates: 0

        function turn(section, given) {
            var entry = [section]
            for (var i = 0; i < given.length; ++i)
                entry.push(given[i] && given[i].ID !== undefined ? given[i].ID : given[i])
            opened = opened.concat([entry])
        }
        function openZelvoBoxPage(task, onlySelect, historyItem) { turn("zelvoBox", arguments) }
        function openDailyPlanPage(task, onlySelect) { turn("dailyPlan", arguments) }
        function openProjectPage(project, task, historyItem) { turn("projects", arguments) }
        function openContextPage(context, task, historyItem) { turn("contexts", arguments) }
        function updateBadges() { badgeUpdates += 1 }
    }
}
