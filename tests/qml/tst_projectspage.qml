import QtQuick 2.15
import com.brenik.managers 1.0
import QtTest 1.15
import "qrc:/"
import "qrc:/Pages"

// The projects page on the real store: Home holds Garden plan (with its task)
// and the page's own folders: Empty, Pair (with the folders A and B), Shelf
// (projects One, Two, Three; One holds a dated task, Two a repeating one),
// and a chain of folders nine deep whose fifth holds a dated project and a
// completed one. On the second day all of it is read from the file.
PageTestCase {
    id: testCase

    name: "ProjectsPage"

    property var ids: ({})
    property var page: null

    function makeObject(name, parent, folder) {
        var write = folder ? ProjectHandler.createFolder : ProjectHandler.createProject
        verify(write({ NAME: name, PARENT: parent, FOLDER: folder }))
        var id = ProjectHandler.lastCreatedProjectId()
        verify(id !== "")
        var copy = {}
        for (var key in ids)
            copy[key] = ids[key]
        copy[name] = id
        ids = copy
        return id
    }

    // An object of the page's fixture, stored as the run's day stores it.
    function storeObject(name, kind, fields) {
        var record = { NAME: name }
        for (var key in fields)
            record[key] = key === "PARENT" ? (ids[fields[key]] || fields[key]) : fields[key]
        var id = kind === "folder" ? TestStore.addFolder(record)
               : kind === "project" ? TestStore.addProject(record) : TestStore.addTask(record)
        verify(id !== "", name)
        var copy = {}
        for (var other in ids)
            copy[other] = ids[other]
        copy[name] = id
        ids = copy
        return id
    }

    function initTestCase() {
        Settings.showProjectsTip = false
        ids = { "Home": Fixture.folderId, "Garden plan": Fixture.projectId }
        storeObject("Empty", "folder", { PARENT: "" })
        storeObject("Pair", "folder", { PARENT: "" })
        storeObject("A", "folder", { PARENT: "Pair" })
        storeObject("B", "folder", { PARENT: "Pair" })
        storeObject("Shelf", "folder", { PARENT: "" })
        storeObject("One", "project", { PARENT: "Shelf" })
        storeObject("Two", "project", { PARENT: "Shelf" })
        storeObject("Three", "project", { PARENT: "Shelf" })
        storeObject("Plant bulbs", "task", { PARENT: "One", START: new Date(Date.UTC(2026, 2, 1, 8, 0)),
                                             DUE: new Date(Date.UTC(2026, 2, 2, 18, 30)) })
        storeObject("Water the plants", "task", { PARENT: "Two", PERIOD: "w;1;1,4",
                                                  DUE: new Date(Date.UTC(2026, 2, 5, 9, 0)) })
        var parent = ""
        for (var i = 1; i <= 9; ++i)
            parent = storeObject("Level " + i, "folder", { PARENT: parent })
        storeObject("Autumn fair", "project", { PARENT: "Level 5", DUE: new Date(Date.UTC(2026, 8, 20, 10, 0)) })
        storeObject("Last year", "project", { PARENT: "Level 5", STATE: COMPLETED_OBJECT_STATE })
        TestStore.load()
    }

    function init() {
        popupHelper.reset()
        AnalyticsManager.reset()
        SyncManager.active = false
        page = createTemporaryObject(pageComponent, testCase)
        verify(page)
        tryVerify(function() { return page.treeView !== null && page.treeView.count > 0 })
    }

    function cleanup() {
        SyncManager.active = false
        Settings.showProjectsTip = false
        Clipboard.object = {}
        checkWarnings()
    }

    // One Step Actions is a tree entry, not a stored project.
    function object(name) {
        var id = ids[name] || name
        var record = ProjectHandler.getProjectById(id)
        if (record && record.ID)
            return record
        return page.treeModel.getObjectByIndex(page.treeModel.getIndexByObjectId(id))
    }

    // Selects a node as a click in the tree would, or the root for "".
    function select(name) {
        if (name === "") {
            page.resetSelection()
            tryCompare(page, "selectedObject", null)
            return
        }
        var record = object(name)
        page.selectTreeItem(record, undefined, true)
        tryVerify(function() { return page.selectedObject !== null && page.selectedObject.ID === record.ID },
                  1000, name)
    }

    function listIds() {
        var result = []
        for (var i = 0; i < page.model.rowCount(); ++i)
            result.push(page.model.getObjectByIndex(i).ID)
        return result
    }

    function eventSent(category, action) {
        return AnalyticsManager.callsOf("sendEvent").some(function(call) {
            return call.args[0] === category && call.args[1] === action
        })
    }

    function test_selection_data() {
        return [
            { tag: "root", node: "", folder: "", project: "", level: 0, title: "Projects", buttons: false,
              rows: ["Home", "Empty", PredefinedDataHelper.oneStepActionsId], sectionHeader: "", tasks: 0 },
            { tag: "folder", node: "Pair", folder: "Pair", project: "", level: -1, title: "Pair", buttons: true,
              rows: ["A", "B"], sectionHeader: "", tasks: 0 },
            { tag: "project", node: "Garden plan", folder: "", project: "Garden plan", level: -1, title: "Garden plan",
              buttons: true, rows: [Fixture.taskId], sectionHeader: "Project 'Garden plan'", tasks: 1 },
            { tag: "one step actions", node: PredefinedDataHelper.oneStepActionsId, folder: "",
              project: PredefinedDataHelper.oneStepActionsId, level: -1, title: "One Step Actions", buttons: false,
              rows: [], sectionHeader: "Project 'One Step Actions'", tasks: 0 }
        ]
    }

    // What the selected node decides: the IDs, the level, the list's rows,
    // the header and what can be printed.
    function test_selection(data) {
        if (data.node !== "")
            select("Level 3")
        select(data.node)
        compare(page.currentFolderId, data.folder === "" ? "" : ids[data.folder])
        compare(page.currentProjectId, data.project === "" ? "" : (ids[data.project] || data.project))
        if (data.folder !== "")
            compare(page.currentTreeLevel, object(data.folder).LEVEL)
        else if (data.level === 0)
            compare(page.currentTreeLevel, 0)
        else
            compare(page.currentTreeLevel, object("Level 3").LEVEL, "a project keeps the level")
        var rows = listIds()
        for (var i = 0; i < data.rows.length; ++i)
            verify(rows.indexOf(ids[data.rows[i]] || data.rows[i]) >= 0, data.rows[i])
        if (data.rows.length === 0)
            compare(rows.length, 0)
        var header = null
        tryVerify(function() { header = findChild(page.listView, "projectsHeader"); return header !== null })
        compare(header.titleText, data.title)
        compare(header.buttonsVisible, data.buttons)
        compare(page.sectionHeader, data.sectionHeader)
        compare(page.getCurrentTasks().length, data.tasks)
    }

    function test_mainSectionName_data() {
        return [
            // Every open folder and project below the root, and not One Step
            // Actions, on the first day as on the second.
            { tag: "the root", node: "", text: "15 folders, 5 projects" },
            { tag: "two folders, no project", node: "Pair", text: "2 folders" },
            { tag: "nothing at all", node: "Empty", text: "0 folders, 0 projects" },
            { tag: "projects only", node: "Shelf", text: "3 projects" },
            { tag: "one of each", node: "Home", text: "1 folder, 1 project" },
            { tag: "a project's tasks", node: "Garden plan", text: "1 task" }
        ]
    }

    function test_mainSectionName(data) {
        if (data.node === "Home") {
            // Home holds a project only; with one folder it holds one of each.
            makeObject("Shed", Fixture.folderId, true)
        }
        select(data.node)
        tryCompare(page.listView, "mainSectionName", data.text)
        if (data.node === "Home") {
            ProjectHandler.removeProject(object("Shed"))
            tryCompare(page.listView, "mainSectionName", "1 project")
        }
    }

    // Eight levels deep no folder can be added; the placeholder says so.
    function test_levelEight() {
        var deepest = null
        for (var i = 1; i <= 9; ++i) {
            if (object("Level " + i).LEVEL === 8)
                deepest = "Level " + i
        }
        verify(deepest !== null)
        select(deepest)
        compare(page.currentTreeLevel, 8)
        compare(page.noActiveObjectsText, "Press + to add a project")
        var menu = page.treeViewEmptySpaceContextMenu.createObject(page)
        compare(menu.itemAt(0).text, "Add Folder")
        compare(menu.itemAt(0).enabled, false)
        compare(menu.itemAt(1).enabled, true)
        menu.destroy()
        select("Pair")
        compare(page.noActiveObjectsText, "Press + to add a folder or a project")
        select("Garden plan")
        compare(page.noActiveObjectsText, "Press + to add a task to this project")
    }

    // The header removes the node it shows, then the tree selects the row above.
    function test_deleteProjectFromHeader() {
        var doomed = makeObject("Doomed", ids["Shelf"], false)
        select("Shelf")
        select("Doomed")
        var index = page.treeModel.getIndexByObjectId(doomed)
        var above = page.treeView.selection.record(index - 1)
        page.controller.removeSelectedFromHeader(objectUpdater)
        verify(popupHelper.question !== null)
        compare(popupHelper.question.title, "Delete Project")
        compare(popupHelper.question.message, "Are you sure you want to delete this project and all of its tasks?")
        popupHelper.question.yes()
        tryVerify(function() { return !ProjectHandler.getProjectById(doomed).ID })
        tryVerify(function() { return page.selectedObject !== null && page.selectedObject.ID === above.ID })
        verify(object("Shelf").ID, "the folder stays")
        verify(eventSent("PR_LIST_HEADER", "REMOVE_PROJECT"))
    }

    function test_paste_data() {
        return [
            { tag: "task into a project", node: "Garden plan", clip: "task", error: "" },
            { tag: "dated task into a project", node: "Three", clip: "Plant bulbs", error: "" },
            { tag: "repeating task into a project", node: "Three", clip: "Water the plants", error: "" },
            { tag: "folder into a folder", node: "Pair", clip: "Shelf", error: "" },
            { tag: "project into the root", node: "", clip: "Garden plan", error: "" },
            { tag: "task into a folder", node: "Pair", clip: "task",
              error: "One can paste only folders or projects into this list." },
            { tag: "folder into a project", node: "Garden plan", clip: "Pair",
              error: "One can paste only tasks into this list." }
        ]
    }

    function test_paste(data) {
        select(data.node)
        var isTask = data.clip === "task" || !ProjectHandler.getProjectById(ids[data.clip] || "").ID
        var source = data.clip === "task" ? TaskHandler.getTaskById(Fixture.taskId)
                   : isTask ? TaskHandler.getTaskById(ids[data.clip]) : object(data.clip)
        if (isTask)
            Clipboard.setObject(source) // as a task row puts it there
        else
            page.controller.copyToClipboard(source, "PR_TREE")
        var before = page.itemCount
        var added = isTask ? taskAdded : projectAdded
        added.clear()
        page.pasteActionClicked()
        if (data.error !== "") {
            compare(popupHelper.messages.length, 1)
            compare(popupHelper.messages[0][0], "Paste error")
            compare(popupHelper.messages[0][1], data.error)
            compare(added.count, 0)
            return
        }
        compare(popupHelper.messages.length, 0)
        tryVerify(function() { return added.count >= 1 })
        var copy = added.signalArguments[0][0]
        compare(copy.NAME, source.NAME)
        compare(copy.PARENT, isTask ? page.currentProjectId : page.currentFolderId)
        verify(copy.ID !== source.ID)
        var stored = isTask ? TaskHandler.getTaskById(copy.ID) : ProjectHandler.getProjectById(copy.ID)
        for (var key in { START: 0, DUE: 0, PERIOD: 0, MEMO: 0, CONTEXT: 0 }) {
            if (key in source)
                compare(stored[key], source[key], key + " kept")
        }
        tryCompare(page, "itemCount", before + 1)
        if (isTask)
            TaskHandler.removeTask(TaskHandler.getTaskById(copy.ID))
        else
            ProjectHandler.removeProject(ProjectHandler.getProjectById(copy.ID))
    }

    // A folder pasted into its own subfolder copies its content as it stood,
    // once: the copy does not hold a copy of itself.
    function test_pasteFolderIntoItsOwnSubfolder() {
        page.controller.copyToClipboard(object("Pair"), "PR_TREE")
        select("A")
        projectAdded.clear()
        verify(page.listController.paste())
        tryVerify(function() { return projectAdded.count >= 3 })
        var copy = projectAdded.signalArguments[0][0]
        compare(copy.NAME, "Pair")
        compare(copy.PARENT, ids["A"])
        compare(projectAdded.count, 3, "the folder and its two subfolders")
        compare(ProjectHandler.getNestedFolderCount(copy.ID), 2)
        compare(ProjectHandler.getNestedFolderCount(ids["Pair"]), 5, "A, B and, below A, the copy with its two")
        ProjectHandler.removeProject(ProjectHandler.getProjectById(copy.ID))
        tryCompare(page, "itemCount", 0)
    }

    // The list's row for an object, once the list has made it.
    function listRow(id) {
        var found = null
        tryVerify(function() {
            for (var i = 0; i < page.listView.listView.count; ++i) {
                var item = page.listView.listView.itemAtIndex(i)
                if (item && item.contentItem && item.contentItem.rowObject && item.contentItem.rowObject.ID === id) {
                    found = item.contentItem
                    return true
                }
            }
            return false
        }, 3000, id)
        return found
    }

    // The tree's row for an object, once the tree has made it.
    function treeRow(id) {
        var index = page.treeModel.getIndexByObjectId(id)
        verify(index >= 0, id)
        var row = null
        tryVerify(function() {
            var holder = page.treeView.listView.listView.itemAtIndex(index)
            row = holder ? holder.row : null
            return row !== null
        })
        return row
    }

    // The list rows the view has made (in view, in its cache or set aside).
    function rowsMade(view) {
        var rows = 0
        for (var i = 0; i < view.contentItem.children.length; ++i)
            rows += view.contentItem.children[i].rowRecord !== undefined ? 1 : 0
        return rows
    }

    // A page left for another keeps its rows as they were: a row's height
    // never follows the page's visibility, or the hidden view would make a
    // row for every task to fill itself.
    function test_hiddenPageMakesNoRows() {
        var project = makeObject("Many tasks", "", false)
        for (var i = 0; i < 300; ++i)
            verify(TaskHandler.createTask({ NAME: "Task " + i, PARENT: project }))
        select("Many tasks")
        tryCompare(page, "itemCount", 300)
        var view = page.listView.listView
        view.forceLayout()
        var made = rowsMade(view)
        verify(made > 0 && made < 100, "rows in view and cache only: " + made)

        page.visible = false
        view.forceLayout()
        compare(rowsMade(view), made)
        page.visible = true
        view.forceLayout()
        compare(rowsMade(view), made)
        ProjectHandler.removeProject(ProjectHandler.getProjectById(project))
    }

    // A folded section keeps one row, which carries its header: the view
    // makes no row for the others, however many. The keys walk the rows
    // shown and the current record stays through a fold and an unfold.
    function test_foldedSectionMakesOneRow() {
        var project = makeObject("Folded many", "", false)
        for (var i = 0; i < 300; ++i)
            verify(TaskHandler.createTask({ NAME: "Open " + i, PARENT: project }))
        for (var j = 0; j < 2; ++j)
            verify(TaskHandler.createTask({ NAME: "Done " + j, PARENT: project, STATE: COMPLETED_OBJECT_STATE }))
        select("Folded many")
        tryCompare(page, "itemCount", 302)
        var done = [page.model.getObjectByIndex(300).ID, page.model.getObjectByIndex(301).ID]
        compare(page.model.getObjectByIndex(301).STATE, COMPLETED_OBJECT_STATE)
        var view = page.listView.listView
        page.listController.selectRecord(done[1])
        compare(page.currentRecordId, done[1])

        page.sectionFolds.toggle("0")
        tryCompare(page, "itemCount", 3)
        view.forceLayout()
        compare(rowsMade(view), 3)
        var header = view.itemAtIndex(0)
        verify(header.showsSectionHeader)
        compare(header.sectionValue, "0")
        tryCompare(header, "height", header.sectionHeaderHeight)
        compare(page.currentRecordId, done[1])
        compare(page.listController.currentIndex, 2)
        page.decrementCurrentIndex()
        compare(page.currentRecordId, done[0])
        page.decrementCurrentIndex()
        compare(page.currentRecordId, header.objectId)
        page.incrementCurrentIndex()
        compare(page.currentRecordId, done[0])

        page.sectionFolds.toggle("0")
        tryCompare(page, "itemCount", 302)
        view.forceLayout()
        var made = rowsMade(view)
        verify(made > 3 && made < 100, "rows in view and cache only: " + made)
        compare(page.currentRecordId, done[0])
        compare(page.listController.currentIndex, 300)
        ProjectHandler.removeProject(ProjectHandler.getProjectById(project))
    }

    // Every folder, whether made today or read from the file, is a folder:
    // its row, its menu, what "+" offers in it and what it lists.
    function test_foldersStayFolders_data() {
        return [
            { tag: "the fixture's folder", folder: "Home", holds: "Garden plan" },
            { tag: "a folder of the page", folder: "Shelf", holds: "One" },
            { tag: "a folder nine levels down", folder: "Level 5", holds: "Autumn fair" }
        ]
    }

    function test_foldersStayFolders(data) {
        var parentId = object(data.folder).PARENT
        select(parentId ? ProjectHandler.getProjectById(parentId).NAME : "")
        var row = listRow(ids[data.folder])
        compare(row.dragKey, "folder")
        var menu = row.contextMenu.createObject(row)
        compare(menu.itemAt(0).text, "Add a project to this folder")
        menu.destroy()

        select(data.folder)
        compare(page.currentFolderId, ids[data.folder])
        compare(page.currentProjectId, "", "+ offers a project or a folder here, never a task")
        compare(listRow(ids[data.holds]).dragKey, "project")
        var tree = treeRow(ids[data.folder])
        var treeMenu = tree.contextMenu.createObject(page)
        compare(treeMenu.itemAt(0).text, "Add a project to this folder")
        treeMenu.destroy()
    }

    function test_projectRowsShowTheirTasksDates() {
        select("One")
        var row = listRow(ids["Plant bulbs"])
        compare(row.dragKey, "task")
        compare(row.dueDateTime, new Date(Date.UTC(2026, 2, 2, 18, 30)))
        compare(row.startDateTime, new Date(Date.UTC(2026, 2, 1, 8, 0)))
        select("Two")
        verify(listRow(ids["Water the plants"]).repeated)
        select("Level 5")
        verify(listRow(ids["Last year"]).completed)
        verify(!listRow(ids["Autumn fair"]).completed)
    }

    // Marking a project completed from the tree keeps the rest of it.
    function test_markCompletedFromTheTree() {
        var project = object("Autumn fair")
        select("Autumn fair")
        var tree = treeRow(project.ID)
        var menu = tree.contextMenu.createObject(page)
        compare(menu.itemAt(0).text, "Mark as completed")
        menu.itemAt(0).triggered()
        menu.destroy()
        tryVerify(function() { return ProjectHandler.getProjectById(project.ID).STATE === COMPLETED_OBJECT_STATE })
        var stored = ProjectHandler.getProjectById(project.ID)
        compare(stored.DUE, project.DUE)
        compare(stored.NAME, project.NAME)
        compare(stored.PARENT, project.PARENT)
        objectUpdater.updateProject({ ID: project.ID, STATE: DEFAULT_OBJECT_STATE })
    }

    // Stand-ins for what is dragged onto a tree row: a list row offers its
    // parent change, a tree row only its index.
    function test_drop_data() {
        return [
            { tag: "task onto a project", source: "task", target: "Garden plan", moved: true },
            { tag: "folder into another folder", source: "A", target: "Shelf", moved: true },
            { tag: "project into a folder", source: "One", target: "Pair", moved: true },
            { tag: "folder onto itself", source: "Pair", target: "Pair", moved: false },
            { tag: "folder onto its child", source: "Pair", target: "A", moved: false },
            { tag: "folder onto its grandchild", source: "Level 2", target: "Level 4", moved: false },
            { tag: "task onto One Step Actions", source: "task", target: PredefinedDataHelper.oneStepActionsId,
              moved: false }
        ]
    }

    // A list row dropped on a tree row moves in the store, through the update queue.
    function test_drop(data) {
        var task = data.source === "task"
        var record = task ? TaskHandler.getTaskById(Fixture.taskId) : object(data.source)
        var before = record.PARENT !== undefined ? record.PARENT : ""
        var target = object(data.target)
        compare(page.controller.refusesDrop(target, record), !data.moved)
        page.controller.drop(target, page.treeModel.getIndexByObjectId(target.ID), record,
                             task ? "task" : Records.kind(record), -1)
        var after = task ? TaskHandler.getTaskById(record.ID) : object(data.source)
        compare(after.PARENT === target.ID, data.moved)
        if (data.moved && before !== target.ID) {
            // The fixture as it was, for the tests that follow.
            verify(task ? objectUpdater.updateTask({ ID: record.ID, PARENT: before })
                        : objectUpdater.updateProject({ ID: record.ID, PARENT: before }))
        }
    }

    // An empty project's placeholder article covers the page; back and
    // forward walk the article, and back past its first page closes it and
    // gives the tree's history its buttons again.
    function test_placeholderArticleWalk() {
        select("Three")
        var loader = findChild(page.listView, "noTasksCustomContentLoader")
        tryCompare(loader, "active", true)
        var placeholder = loader.item
        placeholder.webViewComponent = fakeViewComponent
        placeholder.articleShown = true
        tryCompare(placeholder, "articleShown", true)
        verify(page.articlePlaceholder === placeholder)
        verify(!page.handleToolbarButtons)
        toolBar.backButtonClicked()
        tryCompare(placeholder, "articleShown", false)
        compare(page.articlePlaceholder, null)
        verify(page.handleToolbarButtons)
        select("Garden plan")
        compare(toolBar.backButtonEnabled, page.historyStack.backStackCount > 1, "the tree's history again")
    }

    // Tree rows change the manual order among siblings.
    function test_dropTreeRow() {
        var one = page.treeModel.getIndexByObjectId(ids["Empty"])
        var other = page.treeModel.getIndexByObjectId(ids["Shelf"])
        page.controller.drop(object("Shelf"), other, object("Empty"), undefined, one)
        tryVerify(function() {
            return page.treeModel.getIndexByObjectId(ids["Empty"]) > page.treeModel.getIndexByObjectId(ids["Shelf"])
        })
        page.controller.drop(object("Empty"), page.treeModel.getIndexByObjectId(ids["Empty"]), object("Shelf"),
                             undefined, page.treeModel.getIndexByObjectId(ids["Shelf"]))
        tryVerify(function() {
            return page.treeModel.getIndexByObjectId(ids["Empty"]) < page.treeModel.getIndexByObjectId(ids["Shelf"])
        })
    }

    // News from the handlers waits for the end of a synchronisation.
    function test_refreshAfterSync() {
        select("Pair")
        compare(page.itemCount, 2)
        SyncManager.active = true
        makeObject("C", ids["Pair"], true)
        compare(page.itemCount, 2, "not during a synchronisation")
        SyncManager.active = false
        tryCompare(page, "itemCount", 3)
        ProjectHandler.removeProject(object("C"))
        tryCompare(page, "itemCount", 2)
    }

    function test_startAndTreeButton() {
        verify(eventSent("PR_START", "OPEN_SCREEN"))
        var shown = Settings.showProjectTreeView
        toolBar.hideTreeButtonClicked()
        compare(Settings.showProjectTreeView, !shown)
        verify(eventSent("PR_BAR_TREE", shown ? "CLOSE_NAVIGATION_TREE" : "OPEN_NAVIGATION_TREE"))
        compare(page.showTreeView, !shown)
        toolBar.hideTreeButtonClicked()
        compare(Settings.showProjectTreeView, shown)
    }

    // The tip shows until it is put away; it makes the sample folders once.
    function test_tip() {
        compare(page.projectsTip, null)
        Settings.showProjectsTip = true
        tryVerify(function() { return page.projectsTip !== null })
        verify(PredefinedDataHelper.predefinedFoldersCreated())
        mouseClick(page.projectsTip.okButton)
        compare(Settings.showProjectsTip, false)
        tryCompare(page, "projectsTip", null)
        SyncManager.loggedIn = true
        Settings.showProjectsTip = true
        compare(page.projectsTip, null, "not for a logged-in account")
        SyncManager.loggedIn = false
    }

    Component {
        id: fakeViewComponent

        FakeWebView {}
    }

    SignalSpy {
        id: taskAdded

        target: TaskHandler
        signalName: "taskAdded"
    }

    SignalSpy {
        id: projectAdded

        target: ProjectHandler
        signalName: "projectAdded"
    }

    ContentArea {
        id: contentItem
        anchors.fill: parent
    }

    FunctionHelper {
        id: functionHelper
    }

    ObjectUpdater {
        id: objectUpdater
    }

    Component {
        id: pageComponent

        ProjectsPage {
            width: 900
            height: 600
        }
    }
}
