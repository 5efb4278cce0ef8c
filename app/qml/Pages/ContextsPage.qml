import QtQuick 2.15
import Qt.labs.qmlmodels 1.0
import com.brenik.managers 1.0
import "../Components"
import "../Delegates"

// The contexts: the tree at the left, and at the right what the selected node
// holds — the root contexts, a context's own contexts and tasks, or, for "No
// context", the active tasks without one grouped by project.
TreeViewPage {
    id: contextsPage

    property string currentContextId: selectedNode.contextId
    property bool currentItemIsNoContext: selectedNode.noContext
    readonly property var contextsTip: tipItem

    treeModelType: "CONTEXT"
    navigationSetting: "showContextTreeView"
    showTreeView: navigationPanelShown
    historyFollowsSelection: true
    analyticsArea: "CO"
    treeModel: internal.contextTreeModel
    taskAddedModels: [listModel]
    taskUpdatedModels: [listModel]
    // The root's contexts and "No context" are never printed or exported.
    exportsTasks: currentContextId !== ""
    pastePlace: PastePlace {
        kind: PastePlace.ContextPlace
        parentId: contextsPage.currentContextId
        noContext: contextsPage.currentItemIsNoContext
    }
    // "No context" groups its tasks by project.
    sectionProperty: currentItemIsNoContext ? "parentProjectRole" : "stateRole"
    sectionHeader: currentContextId !== "" && selectedObject
                   ? qsTr("Context '%1'").arg(selectedObject.NAME) : ""
    noActiveObjectsText: TreePageTexts.contextsPrompt(currentContextId !== "", currentTreeLevel < TREE_LEVEL_LIMIT)
    // A group of "No context" is headed by its project's chain of names.
    sectionInfoHash: currentItemIsNoContext ? TreePageTexts.projectSections(selectedNode.projects) : stateSections

    tipWanted: Settings.showContextsTip
    tip: Component {
        ObjectsTip {
            imageSource: "qrc:/icons/method/basics/contexts.svg"
            text: qsTr("Contexts are basically tags you can use to group tasks from different projects by place, tools and other attributes.")
                  + "\n\n"
                  + qsTr("We added some sample contexts for your convenience but please feel free to create your own using the + button.")
            horizontalShift: contextsPage.showTreeView ? contextsPage.navigationElement.width / 2 : 0
            onDismissed: Settings.showContextsTip = false
            Component.onCompleted: {
                if (!PredefinedDataHelper.predefinedContextsCreated())
                    PredefinedDataHelper.createPredefinedContexts()
            }
        }
    }

    headerComponent: Component {
        ListHeaderItem {
            readonly property var object: contextsPage.currentContextId !== "" ? selectedObject : null

            objectName: "contextsHeader"
            titleText: object ? object.NAME : contextsPage.currentItemIsNoContext ? qsTr("No context") : qsTr("Contexts")
            titleIcon: object ? "image://coloredicon//context/context_white.svg" + contextsPage.headerIconTint
                              : contextsPage.currentItemIsNoContext
                                ? "image://coloredicon//context/context_no_gray.svg" + contextsPage.headerIconTint : ""
            buttonsVisible: !!object
            onEditButtonClicked: contextsPage.showEditPanel("context", object)
            onContextMenuRequested: headerMenu.createObject(contextsPage).popup()
        }
    }

    // A row of a folded section keeps only its section's header. Not the
    // row's visible, which is false with the page's: a hidden page would give
    // every row no height, and its view would make a row for every record to
    // fill itself.
    delegate: DelegateChooser {
        role: "kindRole"

        DelegateChoice {
            roleValue: "task"

            ListDelegate {
                id: taskListRow

                readonly property bool active: rowRecord.STATE !== COMPLETED_OBJECT_STATE
                readonly property bool shown: active ? !contextsPage.hideActiveRows : !contextsPage.hideCompletedRows

                width: contextsPage.delegateWidth
                dragEnabled: !!rowRecord.ID && !contextsPage.currentItemIsNoContext && active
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
                    disableDoubleClickOnContext: true
                    analyticsCategory: "CO_TASK"
                    onEditButtonClicked: contextsPage.openEditor(this, "task", "CO_TASK")
                }
            }
        }

        // Every other row is a context's ("No context" among them).
        DelegateChoice {
            ListDelegate {
                id: contextListRow

                readonly property bool active: rowRecord.STATE !== COMPLETED_OBJECT_STATE
                readonly property bool shown: active ? !contextsPage.hideActiveRows : !contextsPage.hideCompletedRows

                width: contextsPage.delegateWidth
                dragEnabled: !!rowRecord.ID && !contextsPage.currentItemIsNoContext && active
                visible: shown
                height: sectionHeaderHeight + (shown ? contextContent.height : 0)
                contentItem: contextContent

                ContextListDelegate {
                    id: contextContent

                    readonly property bool real: !!rowObject.ID

                    rowObject: contextListRow.rowRecord
                    listItem: contextListRow
                    y: contextListRow.sectionHeaderHeight
                    contextName: real ? rowObject.NAME : qsTr("No context")
                    memoText: rowObject.MEMO || ""
                    contextCount: real ? ContextHandler.getNestedContextCount(rowObject.ID) : 0
                    taskCount: ContextHandler.getNestedTaskCount(rowObject.ID || "")
                    icon: real ? "image://coloredicon/context/context_gray.svg"
                               : "image://coloredicon/context/context_no_gray.svg"
                    editable: real
                    contextMenuEnabled: real
                    analyticsCategory: "CO_CONTEXT"
                    onEditButtonClicked: {
                        if (real)
                            contextsPage.openEditor(this, "context", "CO_CONTEXT")
                    }
                    onItemMoved: contextsPage.controller.resortTreeModel()
                    onOpenRequested: contextsPage.controller.openListRow(rowObject)
                }
            }
        }
    }

    emptySpaceContextMenu: emptySpaceMenu
    treeViewEmptySpaceContextMenu: emptySpaceMenu

    treeViewDelegate: Component {
        TreePageRow {
            id: treeRow

            readonly property bool isNoContext: !rowObject || !rowObject.ID

            page: contextsPage
            text: isNoContext ? qsTr("No context") : rowObject.NAME
            iconSource: (Records.isNoContext(rowObject) ? "image://coloredicon/context/context_no_gray.svg"
                                                                  : "image://coloredicon/context/context_gray.svg")
                        + (isSelected && appStyle.darkMode ? "&" + String(Settings.applicationColor) : "")
            dragEnabled: !isNoContext
            contextMenuEnabled: !isNoContext
            dropDisabledForTreeItems: isNoContext
            acceptableKeys: ["task", "treeitem", "context"]
            removeItemFunc: objectUpdater.removeContext
            contextMenu: Component {
                ZrMenu {
                    ZrMenuItem {
                        text: qsTr("Add a task to this context")
                        onTriggered: {
                            var popup = popupHelper.showTaskPopup()
                            if (popup)
                                popup.contextId = treeRow.rowObject.ID
                            AnalyticsManager.sendEvent("CO_TREE", "CREATE_NEW_TASK")
                        }
                    }
                    ZrMenuItem {
                        text: qsTr("Edit Context")
                        onTriggered: {
                            contextsPage.showEditPanel("context", treeRow.rowObject)
                            AnalyticsManager.sendEvent("CO_TREE", "OPEN_EDIT_SCREEN")
                        }
                    }
                    ZrMenuItem {
                        text: qsTr("Delete Context")
                        onTriggered: treeRow.deleteButtonPressed()
                    }
                    ZrMenuItem {
                        text: qsTr("Copy")
                        onTriggered: contextsPage.controller.copyToClipboard(treeRow.rowObject, "CO_TREE")
                    }
                }
            }

            onDeleteButtonPressed: contextsPage.askToRemoveNode(rowObject)
        }
    }

    noTasksCustomContent: Component {
        ListPlaceholder {
            articleId: "contexts"
            mainText: qsTr("Our recommendations on using Contexts:")
            mainContentVisible: true
            contentVerticalOffset: contextsPage.currentItemIsNoContext ? 200 : 0
            extraText: contextsPage.currentItemIsNoContext ? qsTr("Press + to add a task")
                                                           : qsTr("Press + to add a task to this Context")
            imageName: appStyle.darkMode ? "" : "lp_context"
            baseImageName: appStyle.darkMode ? "contexts" : "lp_context_base"
        }
    }

    onTreeNodeRemoved: AnalyticsManager.sendEvent("CO_TREE", "DELETE_CONTEXT")

    Component.onCompleted: {
        selectedNode.select(treeViewCurrentItem)
        AnalyticsManager.sendEvent("CO_START", "OPEN_SCREEN")
    }

    Component.onDestruction: {
        if (internal.contextTreeModel)
            internal.contextTreeModel.requestDeletion()
    }

    QtObject {
        id: internal

        property var contextTreeModel: ContextHandler.getContextTreeModel("do_not_filter")
    }

    Component {
        id: emptySpaceMenu

        ZrMenu {
            ZrMenuItem {
                text: qsTr("Add Task")
                onTriggered: {
                    var popup = popupHelper.showTaskPopup()
                    if (popup) {
                        popup.projectId = PredefinedDataHelper.oneStepActionsId
                        popup.contextId = contextsPage.currentContextId
                    }
                    AnalyticsManager.sendEvent("CO_LIST", "CREATE_NEW_TASK")
                }
            }
            ZrMenuItem {
                text: qsTr("Add Context")
                enabled: contextsPage.currentTreeLevel < TREE_LEVEL_LIMIT
                onTriggered: {
                    popupHelper.showContextPopup()
                    AnalyticsManager.sendEvent("CO_LIST", "CREATE_NEW_CONTEXT")
                }
            }
            ZrMenuItem {
                text: qsTr("Export the list to PDF")
                enabled: contextsPage.getCurrentTasks().length > 0
                onTriggered: contentItem.exportObjectListToPdf()
            }
            ZrMenuItem {
                text: qsTr("Paste")
                enabled: Clipboard.object.NAME !== undefined
                onTriggered: contextsPage.listController.paste()
            }
        }
    }

    Component {
        id: headerMenu

        ZrMenu {
            id: menu

            readonly property var object: selectedObject

            onClosed: menu.destroy(300)

            ZrMenuItem {
                text: qsTr("Edit Context")
                onTriggered: {
                    contextsPage.showEditPanel("context", menu.object)
                    AnalyticsManager.sendEvent("CO_LIST_HEADER", "OPEN_CONTEXT_EDIT_SCREEN")
                }
            }
            ZrMenuItem {
                text: qsTr("Delete Context")
                onTriggered: contextsPage.controller.removeSelectedFromHeader(objectUpdater)
            }
            ZrMenuItem {
                text: qsTr("Copy")
                onTriggered: contextsPage.controller.copyToClipboard(menu.object, "CO_LIST_HEADER")
            }
        }
    }
}
