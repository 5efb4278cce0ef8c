import QtQuick 2.15
import QtTest 1.15
import "qrc:/"

// Which commands of the main window may run, by section, selection,
// synchronisation, open popup and lock: each row names every command that is
// enabled; all the others must be disabled.
ZrTestCase {
    id: testCase

    readonly property var allCommands: [
        "addZelvoBoxTask", "addTask", "addProject", "addFolder", "addContext", "recentProjects", "sync", "settings",
        "printList", "deleteObject", "cut", "copy", "paste", "selectAll", "goTo", "properties", "description",
        "navigationPanel", "closeWindow", "openWindow", "help", "addAction", "save", "returnKey", "upDown",
        "escapeKey", "toolBar", "sidePanel"
    ]
    // Enabled with nothing selected and nothing running, in any section but Method.
    readonly property var idle: ["addZelvoBoxTask", "sync", "settings", "goTo", "closeWindow", "help", "addAction",
        "save", "upDown", "escapeKey", "toolBar", "sidePanel"]
    readonly property var taskRow: ({ pageHasSelection: true, pageHasCurrentRecord: true, pageRowIsTask: true })
    readonly property var rowCommands: ["deleteObject", "cut", "copy", "properties", "description", "returnKey"]
    // What is left with a popup open: nothing of the menus.
    readonly property var withPopup: ["addAction", "save", "upDown", "escapeKey", "toolBar", "sidePanel"]

    function merged(a, b) {
        var result = {}
        var key
        for (key in a)
            result[key] = a[key]
        for (key in b)
            result[key] = b[key]
        return result
    }

    function without(list, removed) {
        return list.filter(function(name) { return removed.indexOf(name) === -1 })
    }

    function test_matrix_data() {
        return [
            { tag: "daily plan", inputs: {}, enabled: idle.concat(["addTask"]) },
            { tag: "daily plan, task selected", inputs: taskRow, enabled: idle.concat(["addTask"], rowCommands) },
            { tag: "daily plan, repeat occurrence selected",
              inputs: merged(taskRow, { pageRowIsRepeated: true }),
              enabled: idle.concat(["addTask", "deleteObject", "properties", "description", "returnKey"]) },
            // Rows selected together, none current: only their deletion.
            { tag: "daily plan, rows selected without a current record", inputs: { pageHasSelection: true },
              enabled: idle.concat(["addTask", "deleteObject"]) },
            { tag: "daily plan, row not editable", inputs: merged(taskRow, { pageRowEditable: false }),
              enabled: idle.concat(["addTask", "cut", "returnKey"]) },
            { tag: "zelvo box, tasks listed", inputs: { section: 0, pageHasTasks: true },
              enabled: idle.concat(["addTask", "printList"]) },
            { tag: "projects, nothing chosen", inputs: { section: 2, currentTreeLevel: 1 },
              enabled: idle.concat(["addProject", "addFolder"]) },
            { tag: "projects, project row selected",
              inputs: { section: 2, currentTreeLevel: 1, pageHasSelection: true, pageHasCurrentRecord: true },
              enabled: idle.concat(["addProject", "addFolder", "deleteObject", "copy", "properties", "description",
                                    "returnKey"]) },
            { tag: "projects, tree level 8", inputs: { section: 2, currentTreeLevel: 8 },
              enabled: idle.concat(["addProject"]) },
            { tag: "projects, a project shown", inputs: { section: 2, currentProjectId: "p1", currentTreeLevel: 2 },
              enabled: idle.concat(["addTask"]) },
            { tag: "contexts, a context shown", inputs: { section: 3, currentContextId: "c1", currentTreeLevel: 1 },
              enabled: idle.concat(["addTask", "addContext"]) },
            { tag: "contexts, tree level 8", inputs: { section: 3, currentContextId: "c1", currentTreeLevel: 8 },
              enabled: idle.concat(["addTask"]) },
            { tag: "contexts, no context", inputs: { section: 3, currentItemIsNoContext: true },
              enabled: idle.concat(["addTask", "addContext"]) },
            { tag: "method, row selected", inputs: merged(taskRow, { section: 4, pageHasTasks: true }),
              enabled: without(idle, ["upDown", "addAction"]) },
            { tag: "settings", inputs: { section: 5 }, enabled: without(idle, ["addAction"]) },
            { tag: "settings, search shown", inputs: { section: 5, searchShown: true }, enabled: idle },
            { tag: "sync running, task selected", inputs: merged(taskRow, { syncActive: true }),
              enabled: without(idle, ["addZelvoBoxTask", "sync", "addAction"]).concat(rowCommands) },
            { tag: "projects during sync", inputs: { section: 2, currentTreeLevel: 1, syncActive: true },
              enabled: without(idle, ["addZelvoBoxTask", "sync", "addAction"]) },
            { tag: "popup open, task selected", inputs: merged(taskRow, { popupOpen: true, currentPopupName: "MessagePopup" }),
              enabled: withPopup },
            { tag: "date editor open", inputs: merged(taskRow, { popupOpen: true, currentPopupName: "DateTimeEditPopup" }),
              enabled: withPopup.concat(["returnKey"]) },
            { tag: "tree picker open, sync running",
              inputs: { popupOpen: true, currentPopupName: "TreeViewPopup", syncActive: true },
              enabled: without(withPopup, ["addAction"]).concat(["returnKey"]) },
            { tag: "locked", inputs: merged(taskRow, { locked: true }), enabled: [] },
            { tag: "locked, popup open, sync running",
              inputs: merged(taskRow, { locked: true, popupOpen: true, syncActive: true }), enabled: [] },
            { tag: "search shown in projects, search row selected",
              inputs: { section: 2, searchShown: true, searchHasSelection: true, searchHasCurrentRecord: true,
                        searchRowIsTask: true },
              enabled: idle.concat(rowCommands) },
            { tag: "search shown, page row selected only", inputs: merged(taskRow, { searchShown: true }),
              enabled: idle.concat(["addTask"]) },
            { tag: "edit panel open", inputs: merged(taskRow, { pageEditActive: true }),
              enabled: without(idle, ["addAction"]).concat(["addTask"], rowCommands) },
            { tag: "text editor, clipboard text", inputs: { hasActiveTextEdit: true, clipboardHasText: true },
              enabled: idle.concat(["addTask", "cut", "copy", "paste", "selectAll"]) },
            { tag: "copied record, search shown", inputs: { clipboardHasRecord: true, searchShown: true },
              enabled: idle.concat(["addTask"]) },
            { tag: "copied record", inputs: { clipboardHasRecord: true }, enabled: idle.concat(["addTask", "paste"]) },
            { tag: "recent projects, window hidden", inputs: { recentProjectCount: 2, windowVisible: false },
              enabled: without(idle, ["closeWindow"]).concat(["addTask", "recentProjects", "openWindow"]) },
            { tag: "navigation panel", inputs: { section: 2, pageHasNavigation: true, currentTreeLevel: 1 },
              enabled: idle.concat(["addProject", "addFolder", "navigationPanel"]) },
            { tag: "no page", inputs: { hasPage: false }, enabled: idle }
        ]
    }

    function test_matrix(data) {
        var commands = createTemporaryObject(commandsComponent, testCase, merged({ section: 1, hasPage: true }, data.inputs))
        var enabled = allCommands.filter(function(name) { return commands[name] === true })
        for (var i = 0; i < data.enabled.length; ++i)
            verify(allCommands.indexOf(data.enabled[i]) !== -1, "known command " + data.enabled[i])
        compare(enabled.slice().sort(), data.enabled.slice().sort())
    }

    Component {
        id: commandsComponent

        MainCommands {}
    }
}
