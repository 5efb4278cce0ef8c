import QtQuick 2.15
import "../Components"
import "../Delegates"
import "../Components/Records.js" as Records

// The folders and projects: the tree at the left, and at the right what the
// selected node holds — the root's or a folder's folders and projects, or a
// project's tasks. The main window keeps the page, so its tree, selection and
// history survive a visit to another section.
TreeViewPage {
    id: projectsPage

    property string currentProjectId: ""
    property string currentFolderId: ""
    // The record of the selected folder or project, null at the root.
    readonly property var selectedObject: internal.selectedObject
    readonly property bool oneStepActionsSelected: currentProjectId !== ""
                                                   && currentProjectId === PredefinedDataHelper.oneStepActionsId
    readonly property alias projectsTip: tipLoader.item

    // The text shown for a record: the two system lists by their own names.
    function displayName(object) {
        if (!object)
            return ""
        if (object.ID === PredefinedDataHelper.zelvoBoxId)
            return qsTr("Zelvo Box")
        if (object.ID === PredefinedDataHelper.oneStepActionsId)
            return qsTr("One Step Actions")
        return object.NAME !== undefined ? object.NAME : ""
    }

    // The View menu's command and the tool bar's button change the setting;
    // the tree follows it.
    function toggleNavigationPanel() {
        Settings.showProjectTreeView = !Settings.showProjectTreeView
    }

    function isFolder(object) {
        return Records.isFolder(object)
    }

    function headerIcon(object) {
        var base = isFolder(object) ? "image://coloredicon//folder/folder_white.svg"
                                    : "image://coloredicon//project/project_white.svg"
        return base + "&" + (appStyle.darkMode ? String(Settings.applicationColor) : "white")
    }

    function mainSectionName() {
        if (currentProjectId !== "")
            return qsTr("%n task(s)", "", TaskHandler.getProjectTaskCount(currentProjectId))
        var folders = ProjectHandler.getNestedFolderCount(currentFolderId)
        var projects = ProjectHandler.getNestedProjectCount(currentFolderId)
        var folderText = qsTr("%n folder(s)", "", folders)
        var projectText = qsTr("%n project(s)", "", projects)
        if ((folders === 0) === (projects === 0))
            return qsTr("%1, %2").arg(folderText).arg(projectText)
        return folders !== 0 ? folderText : projectText
    }

    function placeholderText() {
        if (currentProjectId !== "")
            return qsTr("Press + to add a task to this project")
        return currentTreeLevel < TREE_LEVEL_LIMIT ? qsTr("Press + to add a folder or a project") : qsTr("Press + to add a project")
    }

    // Takes the tree's current node (or its absence) and shows what it holds.
    function handleSelection() {
        var object = treeView ? treeView.currentItem : undefined
        var oldModels = [internal.listModel, internal.taskListModel]
        internal.hideActiveObjects = false
        internal.hideCompletedObjects = false
        currentProjectId = ""
        currentFolderId = ""
        if (object && object.ID) {
            internal.selectedObject = object
            if (isFolder(object)) {
                Logger.info(">>>Current folder changed. Name: " + object.NAME + "  ID: " + object.ID)
                currentFolderId = object.ID
                currentTreeLevel = object.LEVEL !== undefined ? object.LEVEL : 0
                internal.taskListModel = null
                internal.listModel = ProjectHandler.getNestedObjects(object.ID)
            } else {
                Logger.info(">>>Current project changed. Name: " + object.NAME + "  ID: " + object.ID)
                currentProjectId = object.ID
                internal.listModel = null
                internal.taskListModel = TaskHandler.getProjectTasks(object.ID)
                Settings.recentProjects = Helper.handleRecentProjectList(Settings.recentProjects, object)
            }
        } else {
            Logger.info(">>>>Current tree view item changed to ROOT.")
            internal.selectedObject = null
            currentTreeLevel = 0
            internal.taskListModel = null
            internal.listModel = ProjectHandler.getRootObjects()
        }
        for (var i = 0; i < oldModels.length; ++i) {
            var old = oldModels[i]
            if (old && old !== internal.listModel && old !== internal.taskListModel)
                old.requestDeletion()
        }
    }

    // The question before a folder or project goes, with all it holds;
    // accepted() removes it.
    function askToRemove(object, accepted) {
        if (!object || object.ID === PredefinedDataHelper.oneStepActionsId)
            return
        var folder = isFolder(object)
        popupHelper.showQuestionDialog(folder ? qsTr("Delete Folder") : qsTr("Delete Project"),
                                       folder ? qsTr("Are you sure you want to delete this folder and all of its content?")
                                              : qsTr("Are you sure you want to delete this project and all of its tasks?"),
                                       accepted)
    }

    // The tree re-reads itself when the object goes: the row above is
    // noted first and selected afterwards by its ID.
    function removeSelectedFromHeader() {
        var object = internal.selectedObject
        askToRemove(object, function() {
            var index = treeView ? treeView.currentIndex : -1
            var above = index > 0 ? treeView.record(index - 1) : null
            objectUpdater.removeProject(object)
            if (above && treeView)
                treeView.selectItemById(above.ID, true)
            else if (treeView)
                treeView.selectItemById(undefined, true)
            AnalyticsManager.sendEvent("PR_LIST_HEADER", isFolder(object) ? "REMOVE_FOLDER" : "REMOVE_PROJECT")
        })
    }

    function copyToClipboard(object, category) {
        Clipboard.object = object
        AnalyticsManager.sendEvent(category, isFolder(object) ? "COPY_FOLDER" : "COPY_PROJECT")
    }

    // A task goes into a project; a folder or project is cloned into a folder
    // or the root. Returns false when the clipboard holds the wrong kind.
    function paste() {
        var object = Clipboard.object
        if (!object || object.NAME === undefined)
            return false
        var copy = Records.copy(object)
        if (currentProjectId !== "") {
            if (!Clipboard.containsTask) {
                popupHelper.showMessageDialog(qsTr("Paste error"), qsTr("One can paste only tasks into this list."))
                return false
            }
            copy.PARENT = currentProjectId
            var stored = TaskHandler.createTask(copy)
            if (!stored)
                popupHelper.showWriteError()
            return stored
        }
        if (!Clipboard.containsFolder && !Clipboard.containsProject) {
            popupHelper.showMessageDialog(qsTr("Paste error"), qsTr("One can paste only folders or projects into this list."))
            return false
        }
        copy.PARENT = currentFolderId
        if (Clipboard.containsFolder) {
            if (!ProjectHandler.cloneFolder(copy)) {
                Logger.error("Unable to clone a folder!")
                popupHelper.showWriteError()
                return false
            }
        } else if (!ProjectHandler.cloneProject(copy)) {
            Logger.error("Unable to clone a project!")
            popupHelper.showWriteError()
            return false
        }
        return true
    }

    // A folder never goes into itself or below itself; One Step Actions
    // takes nothing.
    function refusesDrop(target, source) {
        if (target && target.ID === PredefinedDataHelper.oneStepActionsId)
            return true
        if (!target || !source || !source.rowObject)
            return false
        var dragged = source.rowObject
        if (!isFolder(dragged))
            return false
        return treeView.liesWithin(target.ID, dragged.ID, ProjectHandler.getProjectById)
    }

    function handleDrop(target, targetIndex, source) {
        if (!target || !source || refusesDrop(target, source))
            return
        if (typeof source.changeParent === "function")
            source.changeParent(target.ID)
        else if (typeof source.changeParentFolder === "function")
            source.changeParentFolder(target.ID)
        else if (source.currentItemIndex !== undefined)
            treeModel.moveItem(source.currentItemIndex, targetIndex)
        if (internal.listModel)
            internal.listModel.sort()
    }

    // After a list row moved: the tree is sorted again with its node kept.
    function resortTreeModel() {
        var selectedId = internal.selectedObject ? internal.selectedObject.ID : undefined
        treeInProcessOfSorting = true
        treeModel.sort()
        if (treeView)
            treeView.selectItemById(selectedId, false)
        treeInProcessOfSorting = false
    }

    // A folder or project row opens in the tree (a completed project stays).
    function openListRow(object, listItem) {
        if (!object || !object.ID || object.FOLDER === undefined)
            return
        if (isFolder(object)) {
            lastDoubleClickedItem = listItem
            AnalyticsManager.sendEvent("PR_LIST", "OPEN_FOLDER")
        } else if (object.STATE === COMPLETED_OBJECT_STATE) {
            return
        } else {
            AnalyticsManager.sendEvent("PR_LIST", object.ID === PredefinedDataHelper.oneStepActionsId
                                       ? "OPEN_ONE_STEP_ACTIONS" : "OPEN_PROJECT")
        }
        selectTreeItem(object, undefined, true)
    }

    // Return on a folder or project row.
    function extraHandleDoubleClick() {
        var row = currentRow()
        if (row && row.rowObject)
            openListRow(row.rowObject, listCurrentItem)
    }

    // Every row of a project's list is a task (the model's own task list
    // misses the tasks that do not repeat: their records have no PERIOD).
    // Folders are never printed or exported.
    function getCurrentTasks() {
        internal.taskListUpdated
        var model = internal.taskListModel
        var tasks = []
        if (currentProjectId === "" || !model)
            return tasks
        for (var i = 0; i < model.rowCount(); ++i)
            tasks.push(model.getObjectByIndex(i))
        return tasks
    }

    function selectTask(task) {
        internal.taskToSelect = task
        internal.selectWaitingTask()
    }

    treeModelType: "PROJECT"
    treeModel: internal.projectTreeModel
    showTreeView: Settings.showProjectTreeView
    navigationPanelShown: Settings.showProjectTreeView
    treeViewOpacity: internal.showTreeView ? 1 : 0
    isSplitterVisible: internal.showTreeView
    model: internal.taskListModel ? internal.taskListModel : internal.listModel
    sectionProperty: "stateRole"
    sectionHeader: currentProjectId !== "" ? qsTr("Project '%1'").arg(displayName(internal.selectedObject)) : ""
    noActiveObjectsText: placeholderText()
    mainSectionNameUpdater: mainSectionName
    sectionInfoHash: ({
        "0": { text: "", hasIcon: true, rotatedIcon: !internal.hideActiveObjects,
               func: function() { internal.hideActiveObjects = !internal.hideActiveObjects } },
        "2": { text: qsTr("Completed"), hasIcon: true, rotatedIcon: !internal.hideCompletedObjects,
               func: function() { internal.hideCompletedObjects = !internal.hideCompletedObjects } }
    })

    headerComponent: Component {
        ListHeaderItem {
            readonly property var object: internal.selectedObject

            objectName: "projectsHeader"
            titleText: object ? projectsPage.displayName(object) : qsTr("Projects")
            titleIcon: object ? projectsPage.headerIcon(object) : ""
            buttonsVisible: !!object && object.ID !== PredefinedDataHelper.oneStepActionsId
            onEditButtonClicked: projectsPage.showEditPanel(projectsPage.isFolder(object) ? "folder" : "project", object)
            onContextMenuRequested: headerMenu.createObject(projectsPage).popup()
        }
    }

    delegate: ListDelegate {
        readonly property var record: listRecord
        readonly property bool active: !record || record.STATE !== COMPLETED_OBJECT_STATE

        width: projectsPage.delegateWidth
        dragEnabled: !!record && record.ID !== PredefinedDataHelper.oneStepActionsId && active
        visible: active ? !internal.hideActiveObjects : !internal.hideCompletedObjects
        height: visible ? sectionHeaderHeight + (contentItem ? contentItem.height : 0) : sectionHeaderHeight
        contentComponent: {
            switch (record ? Records.kind(record) : "") {
            case "folder": return folderRow
            case "project": return projectRow
            case "task": return taskRow
            default: return null
            }
        }
    }

    emptySpaceContextMenu: Component {
        ZrMenu {
            ZrMenuItem {
                text: qsTr("Add Task")
                visible: projectsPage.currentProjectId !== ""
                height: visible ? implicitHeight : 0
                onTriggered: {
                    var popup = popupHelper.showTaskPopup()
                    if (popup)
                        popup.projectId = projectsPage.currentProjectId
                    AnalyticsManager.sendEvent("PR_LIST_CONTEXT_MENU", "ADD_NEW_TASK")
                }
            }
            ZrMenuItem {
                text: qsTr("Export the list to PDF")
                visible: projectsPage.currentProjectId !== ""
                height: visible ? implicitHeight : 0
                enabled: projectsPage.itemCount > 0
                onTriggered: contentItem.exportObjectListToPdf()
            }
            ZrMenuItem {
                text: qsTr("Add Folder")
                visible: projectsPage.currentProjectId === ""
                height: visible ? implicitHeight : 0
                enabled: projectsPage.currentTreeLevel < TREE_LEVEL_LIMIT
                onTriggered: internal.addFolder()
            }
            ZrMenuItem {
                text: qsTr("Add Project")
                visible: projectsPage.currentProjectId === ""
                height: visible ? implicitHeight : 0
                onTriggered: internal.addProject()
            }
            ZrMenuItem {
                text: qsTr("Paste")
                enabled: Clipboard.object.NAME !== undefined
                onTriggered: projectsPage.paste()
            }
        }
    }

    treeViewEmptySpaceContextMenu: Component {
        ZrMenu {
            ZrMenuItem {
                text: qsTr("Add Folder")
                enabled: projectsPage.currentTreeLevel < TREE_LEVEL_LIMIT
                onTriggered: internal.addFolder()
            }
            ZrMenuItem {
                text: qsTr("Add Project")
                onTriggered: internal.addProject()
            }
            ZrMenuItem {
                text: qsTr("Paste")
                enabled: Clipboard.object.NAME !== undefined
                onTriggered: projectsPage.paste()
            }
        }
    }

    treeViewDelegate: Component {
        TreeViewDelegate {
            id: treeRow

            readonly property bool isFolder: projectsPage.isFolder(rowObject)
            readonly property bool isOneStepActions: !!rowObject && rowObject.ID === PredefinedDataHelper.oneStepActionsId

            function handleDragEnter(event) {
                if (projectsPage.refusesDrop(rowObject, event.source))
                    event.accepted = false
            }

            text: projectsPage.displayName(rowObject)
            iconSource: (isFolder ? "image://coloredicon/folder/folder_gray.svg"
                                  : "image://coloredicon/project/project_list_gray_filled.svg")
                        + (isSelected && appStyle.darkMode ? "&" + String(Settings.applicationColor) : "")
            dragEnabled: !isOneStepActions
            dropDisabledForTreeItems: isOneStepActions
            allowDropForDifferentTreeLevels: true
            acceptableKeys: isFolder ? ["project", "treeitem", "folder"] : ["task", "treeitem"]
            removeItemFunc: objectUpdater.removeProject
            contextMenuEnabled: isFolder || !isOneStepActions
            contextMenu: isFolder ? folderTreeMenu : projectTreeMenu

            onDeleteButtonPressed: {
                var object = rowObject
                projectsPage.askToRemove(object, function() {
                    objectUpdater.removeProject(object)
                    projectsPage.itemDeselected()
                })
            }
            onDropAreaDropped: projectsPage.handleDrop(rowObject, itemIndex, event.source)

            Component {
                id: folderTreeMenu

                ZrMenu {
                    ZrMenuItem {
                        text: qsTr("Add a project to this folder")
                        onTriggered: {
                            var popup = popupHelper.showProjectPopup()
                            if (popup)
                                popup.parentFolderId = treeRow.rowObject.ID
                        }
                    }
                    ZrMenuItem {
                        text: qsTr("Edit Folder")
                        onTriggered: projectsPage.showEditPanel("folder", treeRow.rowObject)
                    }
                    ZrMenuItem {
                        text: qsTr("Delete Folder")
                        onTriggered: treeRow.deleteButtonPressed()
                    }
                    ZrMenuItem {
                        text: qsTr("Copy")
                        onTriggered: projectsPage.copyToClipboard(treeRow.rowObject, "PR_TREE")
                    }
                }
            }

            Component {
                id: projectTreeMenu

                ZrMenu {
                    ZrMenuItem {
                        text: qsTr("Mark as completed")
                        onTriggered: {
                            objectUpdater.updateProject({ ID: treeRow.rowObject.ID, STATE: COMPLETED_OBJECT_STATE })
                        }
                    }
                    ZrMenuItem {
                        text: qsTr("Add a task to this project")
                        onTriggered: {
                            var popup = popupHelper.showTaskPopup()
                            if (popup)
                                popup.projectId = treeRow.rowObject.ID
                        }
                    }
                    ZrMenuItem {
                        text: qsTr("Edit Project")
                        onTriggered: projectsPage.showEditPanel("project", treeRow.rowObject)
                    }
                    ZrMenuItem {
                        text: qsTr("Delete Project")
                        onTriggered: treeRow.deleteButtonPressed()
                    }
                    ZrMenuItem {
                        text: qsTr("Copy")
                        onTriggered: projectsPage.copyToClipboard(treeRow.rowObject, "PR_TREE")
                    }
                }
            }
        }
    }

    noTasksCustomContent: Component {
        ListPlaceholder {
            id: placeholder

            readonly property bool inProject: projectsPage.currentProjectId !== ""
            readonly property bool inOneStepActions: projectsPage.oneStepActionsSelected

            articleId: !inProject ? "folders" : inOneStepActions ? "project" : "projects_howto"
            mainText: !inProject ? qsTr("Here you can group your Projects. A Project is a particular outcome (goal) and a set of tasks you need to complete to achieve it")
                                 : inOneStepActions ? qsTr("1-step actions is a system list that contains all the tasks that don't have a parent Project yet")
                                                    : qsTr("Our recommendations on using Projects:")
            extraText: projectsPage.placeholderText()
            imageName: appStyle.darkMode ? "" : (!inProject ? "lp_folder" : inOneStepActions ? "lp_osa_project" : "lp_project")
            baseImageName: appStyle.darkMode ? (!inProject ? "folders" : inOneStepActions ? "project" : "projects")
                                             : (!inProject ? "lp_folder_base" : inOneStepActions ? "lp_osa_project_base"
                                                                                                 : "lp_project_base")
            onWebViewIsAboutToShow: {
                projectsPage.articleShown(placeholder)
                treeFade.restart()
            }
            onWebViewIsAboutToHide: {
                treeFade.stop()
                internal.showTreeView = true
                projectsPage.articleHidden()
            }
        }
    }

    onItemSelected: {
        pushToHistoryStack(treeView.currentItem)
        handleSelection()
    }
    onItemDeselected: {
        pushToHistoryStack(treeView.currentItem !== undefined ? treeView.currentItem : null)
        handleSelection()
    }
    onHistoryItemSelected: handleSelection()
    onPasteActionClicked: paste()
    onEmptySpaceClicked: {
        var row = currentRow()
        if (row && typeof row.saveChanges === "function")
            row.saveChanges()
    }

    Component.onCompleted: {
        handleSelection()
        AnalyticsManager.sendEvent("PR_START", "OPEN_SCREEN")
    }

    Component.onDestruction: {
        if (internal.projectTreeModel)
            internal.projectTreeModel.requestDeletion()
    }

    QtObject {
        id: internal

        property var projectTreeModel: ProjectHandler.getProjectTreeModel()
        property var listModel: null
        property var taskListModel: null
        property var selectedObject: null
        property var taskToSelect: undefined
        property var contextList: ContextHandler.getContextList()
        property bool hideActiveObjects: false
        property bool hideCompletedObjects: false
        property bool showTreeView: true
        property bool taskListUpdated: false

        function openEditor(row, kind, category) {
            if (row.listItem)
                projectsPage.setCurrentIndex(row.listItem.rowIndex)
            projectsPage.showEditPanel(kind, row.rowObject)
            AnalyticsManager.sendEvent(category, "OPEN_EDIT_SCREEN")
        }

        function addFolder() {
            popupHelper.showFolderPopup()
            AnalyticsManager.sendEvent("PR_LIST_CONTEXT_MENU", "ADD_NEW_FOLDER")
        }

        function addProject() {
            popupHelper.showProjectPopup()
            AnalyticsManager.sendEvent("PR_LIST_CONTEXT_MENU", "ADD_NEW_PROJECT")
        }

        function selectWaitingTask() {
            if (!taskToSelect || !taskListModel)
                return
            var task = taskToSelect
            taskToSelect = undefined
            functionHelper.delayFunctionCall(200, function() {
                if (internal.taskListModel)
                    projectsPage.setCurrentIndex(internal.taskListModel.getIndexByObjectId(task.ID))
            })
        }

        onTaskListModelChanged: selectWaitingTask()
    }

    Connections {
        target: internal.taskListModel
        ignoreUnknownSignals: true

        function onUpdated() { internal.taskListUpdated = !internal.taskListUpdated }
    }

    // The handlers' news is taken only between synchronisations; the end of
    // one reads everything again once.
    Connections {
        target: ProjectHandler
        enabled: !SyncManager.active

        function onProjectAdded() {
            internal.projectTreeModel.update()
            if (internal.listModel)
                internal.listModel.update()
        }

        function onProjectUpdated(project) {
            internal.projectTreeModel.update()
            if (internal.listModel)
                internal.listModel.update()
            var selected = internal.selectedObject
            var stored = ProjectHandler.getProjectById(project.ID)
            if (selected && selected.ID === project.ID && stored && stored.ID) {
                internal.selectedObject = stored
                projectsPage.selectItemById(project.ID)
            }
        }
    }

    Connections {
        target: TaskHandler
        enabled: !SyncManager.active

        function onTaskAdded() {
            if (internal.taskListModel)
                internal.taskListModel.update()
            if (internal.listModel)
                internal.listModel.update()
        }

        function onTaskUpdated() {
            if (internal.taskListModel)
                internal.taskListModel.update()
        }
    }

    Connections {
        target: DatabaseHandler

        function onDatabaseReloaded() {
            internal.projectTreeModel.clear()
            if (internal.listModel)
                internal.listModel.clear()
            if (internal.taskListModel)
                internal.taskListModel.clear()
        }
    }

    Connections {
        target: SyncManager

        function onActiveChanged() {
            if (SyncManager.active)
                return
            internal.projectTreeModel.update()
            if (internal.listModel)
                internal.listModel.update()
            if (internal.taskListModel)
                internal.taskListModel.update()
        }
    }

    Connections {
        target: toolBar
        enabled: projectsPage.visible
        ignoreUnknownSignals: true

        function onHideTreeButtonClicked() {
            projectsPage.toggleNavigationPanel()
            AnalyticsManager.sendEvent("PR_BAR_TREE", Settings.showProjectTreeView ? "OPEN_NAVIGATION_TREE"
                                                                                  : "CLOSE_NAVIGATION_TREE")
        }
    }

    Timer {
        id: treeFade

        interval: 260
        onTriggered: internal.showTreeView = false
    }

    Component {
        id: headerMenu

        ZrMenu {
            id: menu

            readonly property var object: internal.selectedObject
            readonly property bool folder: projectsPage.isFolder(object)

            onClosed: menu.destroy(300)

            ZrMenuItem {
                text: menu.folder ? qsTr("Edit Folder") : qsTr("Edit Project")
                onTriggered: {
                    projectsPage.showEditPanel(menu.folder ? "folder" : "project", menu.object)
                    AnalyticsManager.sendEvent("PR_LIST_HEADER", "OPEN_EDIT_SCREEN")
                }
            }
            ZrMenuItem {
                text: menu.folder ? qsTr("Delete Folder") : qsTr("Delete Project")
                onTriggered: projectsPage.removeSelectedFromHeader()
            }
            ZrMenuItem {
                text: qsTr("Copy")
                onTriggered: projectsPage.copyToClipboard(menu.object, "PR_LIST_HEADER")
            }
        }
    }

    Component {
        id: folderRow

        FolderListDelegate {
            folderName: rowObject.NAME || ""
            memoText: rowObject.MEMO || ""
            folderCount: ProjectHandler.getNestedFolderCount(rowObject.ID)
            projectCount: ProjectHandler.getNestedProjectCount(rowObject.ID)
            analyticsCategory: "PR_FOLDER"
            onEditButtonClicked: internal.openEditor(this, "folder", "PR_FOLDER")
            onItemMoved: projectsPage.resortTreeModel()

            function handleDoubleClick(mouse) {
                if (!memoDoubleClicked(mouse))
                    projectsPage.openListRow(rowObject, listItem)
            }
        }
    }

    Component {
        id: projectRow

        ProjectListDelegate {
            readonly property bool system: isOneStepActions

            projectName: projectsPage.displayName(rowObject)
            memoText: rowObject.MEMO || ""
            startDateTime: rowObject.START
            dueDateTime: rowObject.DUE
            contextNameList: ContextHandler.getContextNamesChain(rowObject.CONTEXT || "")
            completed: rowObject.STATE === COMPLETED_OBJECT_STATE
            taskCount: TaskHandler.getProjectTaskCount(rowObject.ID)
            chainModel: internal.contextList
            editable: !system
            contextMenuEnabled: !system
            showContextRow: !system
            showDateTimeRow: !system
            analyticsCategory: "PR_PROJECT"
            onEditButtonClicked: internal.openEditor(this, "project", "PR_PROJECT")
            onItemMoved: projectsPage.resortTreeModel()

            function handleDoubleClick(mouse) {
                if (!memoDoubleClicked(mouse))
                    projectsPage.openListRow(rowObject, listItem)
            }
        }
    }

    Component {
        id: taskRow

        TaskListDelegate {
            taskName: rowObject.NAME || ""
            startDateTime: rowObject.START
            dueDateTime: rowObject.DUE
            memoText: rowObject.MEMO || ""
            projectNameList: ProjectHandler.getProjectNamesChain(rowObject.PARENT || "")
            contextNameList: ContextHandler.getContextNamesChain(rowObject.CONTEXT || "")
            repeated: !!rowObject.PERIOD
            hasReminder: NotificationManager.hasScheduledNotifications(rowObject.ID)
            completed: rowObject.STATE === COMPLETED_OBJECT_STATE
            analyticsCategory: "PR_TASK"
            onEditButtonClicked: internal.openEditor(this, "task", "PR_TASK")
        }
    }

    // Over the whole page, outside the split view's parts.
    property Item tipHolder: Loader {
        id: tipLoader

        parent: projectsPage
        anchors.fill: parent
        z: 2000
        active: Settings.showProjectsTip && !SyncManager.loggedIn && projectsPage.visible
        sourceComponent: ObjectsTip {
            imageSource: "qrc:/icons/method/basics/folders.svg"
            text: qsTr("This is the main section where you manage your task lists (aka Projects).") + "\n\n"
                  + qsTr("Use folders to group them by category.") + "\n\n"
                  + qsTr("For your convenience we created 3 sample folders but don't hesitate to create your own using the + button")
            horizontalShift: projectsPage.showTreeView ? projectsPage.navigationElement.width / 2 : 0
            onDismissed: Settings.showProjectsTip = false
            Component.onCompleted: {
                if (!PredefinedDataHelper.predefinedFoldersCreated())
                    PredefinedDataHelper.createPredefinedFolders()
            }
        }
    }
}
