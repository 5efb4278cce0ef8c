import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls
import Qt.labs.qmlmodels 1.0
import com.brenik.managers 1.0
import "../Components"
import "../Delegates"

// The folders and projects: the tree at the left, and at the right what the
// selected node holds — the root's or a folder's folders and projects, or a
// project's tasks. The main window keeps the page, so its tree, selection and
// history survive a visit to another section.
TreeViewPage {
    id: projectsPage

    property string currentProjectId: selectedNode.projectId
    property string currentFolderId: selectedNode.folderId
    readonly property bool oneStepActionsSelected: currentProjectId !== ""
                                                   && currentProjectId === PredefinedDataHelper.oneStepActionsId
    readonly property var projectsTip: tipItem

    treeModelType: "PROJECT"
    navigationSetting: "showProjectTreeView"
    showTreeView: navigationPanelShown
    historyFollowsSelection: true
    analyticsArea: "PR"
    treeModel: internal.projectTreeModel
    taskAddedModels: [listModel]
    // A folder's rows count their projects, not their tasks.
    taskUpdatedModels: currentProjectId !== "" ? [listModel] : []
    // Folders are never printed or exported.
    exportsTasks: currentProjectId !== ""
    pastePlace: PastePlace {
        kind: projectsPage.currentProjectId !== "" ? PastePlace.ProjectPlace : PastePlace.FolderPlace
        parentId: projectsPage.currentProjectId !== "" ? projectsPage.currentProjectId : projectsPage.currentFolderId
    }
    sectionProperty: "stateRole"
    sectionHeader: currentProjectId !== "" ? qsTr("Project '%1'").arg(TreePageTexts.displayName(selectedObject)) : ""
    noActiveObjectsText: TreePageTexts.projectsPrompt(currentProjectId !== "", currentTreeLevel < TREE_LEVEL_LIMIT)
    sectionInfoHash: stateSections

    tipWanted: Settings.showProjectsTip
    tip: Component {
        ObjectsTip {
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

    headerComponent: Component {
        ListHeaderItem {
            readonly property var object: selectedObject

            objectName: "projectsHeader"
            titleText: object ? TreePageTexts.displayName(object) : qsTr("Projects")
            titleIcon: !object ? "" : (Records.isFolder(object) ? "image://coloredicon//folder/folder_white.svg"
                                                                     : "image://coloredicon//project/project_white.svg")
                                      + projectsPage.headerIconTint
            buttonsVisible: !!object && object.ID !== PredefinedDataHelper.oneStepActionsId
            onEditButtonClicked: projectsPage.showEditPanel(Records.isFolder(object) ? "folder" : "project", object)
            onContextMenuRequested: headerMenu.createObject(projectsPage).popup()
        }
    }

    // A row of a folded section keeps only its section's header. Not the
    // row's visible, which is false with the page's: a hidden page would give
    // every row no height, and its view would make a row for every record to
    // fill itself.
    delegate: DelegateChooser {
        role: "kindRole"

        DelegateChoice {
            roleValue: "folder"

            ListDelegate {
                id: folderListRow

                readonly property bool shown: !projectsPage.hideActiveRows

                width: projectsPage.delegateWidth
                visible: shown
                height: sectionHeaderHeight + (shown ? folderContent.height : 0)
                contentItem: folderContent

                FolderListDelegate {
                    id: folderContent

                    rowObject: folderListRow.rowRecord
                    listItem: folderListRow
                    y: folderListRow.sectionHeaderHeight
                    folderName: rowObject.NAME || ""
                    memoText: rowObject.MEMO || ""
                    folderCount: ProjectHandler.getNestedFolderCount(rowObject.ID)
                    projectCount: ProjectHandler.getNestedProjectCount(rowObject.ID)
                    analyticsCategory: "PR_FOLDER"
                    onEditButtonClicked: projectsPage.openEditor(this, "folder", "PR_FOLDER")
                    onItemMoved: projectsPage.controller.resortTreeModel()
                    onOpenRequested: projectsPage.controller.openListRow(rowObject, listItem)
                }
            }
        }

        DelegateChoice {
            roleValue: "project"

            ListDelegate {
                id: projectListRow

                readonly property bool active: rowRecord.STATE !== COMPLETED_OBJECT_STATE
                readonly property bool shown: active ? !projectsPage.hideActiveRows : !projectsPage.hideCompletedRows

                width: projectsPage.delegateWidth
                dragEnabled: rowRecord.ID !== PredefinedDataHelper.oneStepActionsId && active
                visible: shown
                height: sectionHeaderHeight + (shown ? projectContent.height : 0)
                contentItem: projectContent

                ProjectListDelegate {
                    id: projectContent

                    readonly property bool system: isOneStepActions

                    rowObject: projectListRow.rowRecord
                    listItem: projectListRow
                    y: projectListRow.sectionHeaderHeight
                    projectName: TreePageTexts.displayName(rowObject)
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
                    onEditButtonClicked: projectsPage.openEditor(this, "project", "PR_PROJECT")
                    onItemMoved: projectsPage.controller.resortTreeModel()
                    onOpenRequested: projectsPage.controller.openListRow(rowObject, listItem)
                }
            }
        }

        DelegateChoice {
            roleValue: "task"

            ListDelegate {
                id: taskListRow

                readonly property bool active: rowRecord.STATE !== COMPLETED_OBJECT_STATE
                readonly property bool shown: active ? !projectsPage.hideActiveRows : !projectsPage.hideCompletedRows

                width: projectsPage.delegateWidth
                dragEnabled: active
                visible: shown
                height: sectionHeaderHeight + (shown ? taskContent.height : 0)
                contentItem: taskContent

                TaskListDelegate {
                    id: taskContent

                    rowObject: taskListRow.rowRecord
                    listItem: taskListRow
                    y: taskListRow.sectionHeaderHeight
                    taskName: rowObject.NAME || ""
                    startDateTime: rowObject.START
                    dueDateTime: rowObject.DUE
                    memoText: rowObject.MEMO || ""
                    projectNameList: ProjectHandler.getProjectNamesChain(rowObject.PARENT || "")
                    contextNameList: ContextHandler.getContextNamesChain(rowObject.CONTEXT || "")
                    repeated: DateLogic.repeats(rowObject.PERIOD)
                    hasReminder: NotificationManager.hasScheduledNotifications(rowObject.ID)
                    completed: rowObject.STATE === COMPLETED_OBJECT_STATE
                    analyticsCategory: "PR_TASK"
                    onEditButtonClicked: projectsPage.openEditor(this, "task", "PR_TASK")
                }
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
                action: addFolderAction
                visible: projectsPage.currentProjectId === ""
                height: visible ? implicitHeight : 0
                itemEnabled: addFolderAction.enabled
            }
            ZrMenuItem {
                action: addProjectAction
                visible: projectsPage.currentProjectId === ""
                height: visible ? implicitHeight : 0
            }
            ZrMenuItem {
                text: qsTr("Paste")
                enabled: Clipboard.object.NAME !== undefined
                onTriggered: projectsPage.listController.paste()
            }
        }
    }

    treeViewEmptySpaceContextMenu: Component {
        ZrMenu {
            ZrMenuItem {
                action: addFolderAction
                itemEnabled: addFolderAction.enabled
            }
            ZrMenuItem {
                action: addProjectAction
            }
            ZrMenuItem {
                text: qsTr("Paste")
                enabled: Clipboard.object.NAME !== undefined
                onTriggered: projectsPage.listController.paste()
            }
        }
    }

    treeViewDelegate: Component {
        TreePageRow {
            id: treeRow

            readonly property bool isFolder: Records.isFolder(rowObject)
            readonly property bool isOneStepActions: !!rowObject && rowObject.ID === PredefinedDataHelper.oneStepActionsId

            page: projectsPage
            text: TreePageTexts.displayName(rowObject)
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

            onDeleteButtonPressed: projectsPage.askToRemoveNode(rowObject)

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
                        onTriggered: projectsPage.controller.copyToClipboard(treeRow.rowObject, "PR_TREE")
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
                        onTriggered: projectsPage.controller.copyToClipboard(treeRow.rowObject, "PR_TREE")
                    }
                }
            }
        }
    }

    noTasksCustomContent: Component {
        ListPlaceholder {
            readonly property bool inProject: projectsPage.currentProjectId !== ""
            readonly property bool inOneStepActions: projectsPage.oneStepActionsSelected

            articleId: !inProject ? "folders" : inOneStepActions ? "project" : "projects_howto"
            mainText: !inProject ? qsTr("Here you can group your Projects. A Project is a particular outcome (goal) and a set of tasks you need to complete to achieve it")
                                 : inOneStepActions ? qsTr("1-step actions is a system list that contains all the tasks that don't have a parent Project yet")
                                                    : qsTr("Our recommendations on using Projects:")
            extraText: projectsPage.noActiveObjectsText
            imageName: appStyle.darkMode ? "" : (!inProject ? "lp_folder" : inOneStepActions ? "lp_osa_project" : "lp_project")
            baseImageName: appStyle.darkMode ? (!inProject ? "folders" : inOneStepActions ? "project" : "projects")
                                             : (!inProject ? "lp_folder_base" : inOneStepActions ? "lp_osa_project_base"
                                                                                                 : "lp_project_base")
        }
    }

    Component.onCompleted: {
        selectedNode.select(treeViewCurrentItem)
        AnalyticsManager.sendEvent("PR_START", "OPEN_SCREEN")
    }

    Component.onDestruction: {
        if (internal.projectTreeModel)
            internal.projectTreeModel.requestDeletion()
    }

    QtObject {
        id: internal

        property var projectTreeModel: ProjectHandler.getProjectTreeModel()
        property var contextList: ContextHandler.getContextList()
    }

    // The menus' commands of the list's and the tree's empty space.
    Controls.Action {
        id: addFolderAction

        text: qsTr("Add Folder")
        enabled: projectsPage.currentTreeLevel < TREE_LEVEL_LIMIT
        onTriggered: {
            popupHelper.showFolderPopup()
            AnalyticsManager.sendEvent("PR_LIST_CONTEXT_MENU", "ADD_NEW_FOLDER")
        }
    }

    Controls.Action {
        id: addProjectAction

        text: qsTr("Add Project")
        onTriggered: {
            popupHelper.showProjectPopup()
            AnalyticsManager.sendEvent("PR_LIST_CONTEXT_MENU", "ADD_NEW_PROJECT")
        }
    }

    Component {
        id: headerMenu

        ZrMenu {
            id: menu

            readonly property var object: selectedObject
            readonly property bool folder: Records.isFolder(object)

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
                onTriggered: projectsPage.controller.removeSelectedFromHeader(objectUpdater)
            }
            ZrMenuItem {
                text: qsTr("Copy")
                onTriggered: projectsPage.controller.copyToClipboard(menu.object, "PR_LIST_HEADER")
            }
        }
    }
}
