import QtQuick 2.15
import Qt.labs.qmlmodels 1.0
import com.brenik.managers 1.0
import "../Components"
import "../Delegates"

// The search overlay: every task, project, folder and context whose name or
// memo holds the search text, with the matches highlighted; its rows edit in
// place, and a double click on a folder, project or context goes there.
ListPage {
    id: page

    readonly property string searchString: contentItem.currentSearchString

    inSearchOverlay: true

    ownsModel: false
    // Kept through an emptied field (a new value, even the same model, makes
    // the list page build every row anew): the rows of one text are set aside
    // as the field is emptied and take the next text's records.
    model: internal.listModel
    listView.reuseItems: true
    headerVisible: false
    noActiveObjectsText: qsTr("No items found")
    noActiveObjectsItemVisible: itemCount === 0

    // A row set aside folds its memo, which drops its binding: a row reused
    // for another record unfolds the memo as a row made for it does.
    function unfoldMatchingMemo(row) {
        row.memoUnfolded = Qt.binding(function() { return results.memoMatches(page.searchString, row.rowObject.MEMO) })
    }

    // The model tells the kind (a task without a repeat rule by its ID).
    delegate: DelegateChooser {
        role: "objectKindRole"

        DelegateChoice {
            roleValue: "folder"

            ListDelegate {
                id: folderListRow

                dragEnabled: false
                contentItem: folder
                ListView.onReused: page.unfoldMatchingMemo(folder)

                FolderListDelegate {
                    id: folder

                    rowObject: folderListRow.rowRecord
                    listItem: folderListRow
                    y: folderListRow.sectionHeaderHeight
                    folderName: rowObject.NAME || ""
                    memoText: rowObject.MEMO || ""
                    folderCount: ProjectHandler.getNestedFolderCount(rowObject.ID)
                    projectCount: ProjectHandler.getNestedProjectCount(rowObject.ID)
                    headerText: results.highlighted(page.searchString, Records.shownName(rowObject.NAME))
                    memoLabelText: results.highlighted(page.searchString, rowObject.MEMO)
                    memoUnfolded: results.memoMatches(page.searchString, rowObject.MEMO)
                    analyticsCategory: "SEARCH_FOLDER"
                    memoEditedOnDoubleClick: false
                    onEditButtonClicked: page.openEditor(folder, "folder", "SEARCH_FOLDER")
                    onOpenRequested: {
                        results.leaveSearch("OPEN_FOLDER")
                        sidePanel.openProjectPage(rowObject)
                    }
                }
            }
        }

        DelegateChoice {
            roleValue: "task"

            ListDelegate {
                id: taskListRow

                dragEnabled: false
                contentItem: task
                ListView.onReused: page.unfoldMatchingMemo(task)

                TaskListDelegate {
                    id: task

                    rowObject: taskListRow.rowRecord
                    listItem: taskListRow
                    y: taskListRow.sectionHeaderHeight
                    taskObject: rowObject
                    taskName: rowObject.NAME || ""
                    startDateTime: rowObject.START
                    dueDateTime: rowObject.DUE
                    projectNameList: ProjectHandler.getProjectNamesChain(rowObject.PARENT || "")
                    contextNameList: ContextHandler.getContextNamesChain(rowObject.CONTEXT || "")
                    memoText: rowObject.MEMO || ""
                    repeated: DateLogic.repeats(rowObject.PERIOD)
                    hasReminder: NotificationManager.hasScheduledNotifications(rowObject.ID)
                    completed: rowObject.STATE === COMPLETED_OBJECT_STATE
                    headerText: results.highlighted(page.searchString, Records.shownName(rowObject.NAME))
                    memoLabelText: results.highlighted(page.searchString, rowObject.MEMO)
                    // Unfolded as the row is made: the first frame of the
                    // results is their last, the rows in view made for their
                    // full height.
                    memoUnfolded: results.memoMatches(page.searchString, rowObject.MEMO)
                    analyticsCategory: "SEARCH_TASK"
                    onEditButtonClicked: page.openEditor(task, "task", "SEARCH_TASK")
                }
            }
        }

        DelegateChoice {
            roleValue: "project"

            ListDelegate {
                id: projectListRow

                dragEnabled: false
                contentItem: project
                ListView.onReused: page.unfoldMatchingMemo(project)

                ProjectListDelegate {
                    id: project

                    rowObject: projectListRow.rowRecord
                    listItem: projectListRow
                    y: projectListRow.sectionHeaderHeight
                    projectName: rowObject.NAME || ""
                    startDateTime: rowObject.START
                    dueDateTime: rowObject.DUE
                    contextNameList: ContextHandler.getContextNamesChain(rowObject.CONTEXT || "")
                    memoText: rowObject.MEMO || ""
                    completed: rowObject.STATE === COMPLETED_OBJECT_STATE
                    taskCount: TaskHandler.getProjectTaskCount(rowObject.ID)
                    chainModel: internal.contextList
                    editable: rowObject.ID !== PredefinedDataHelper.zelvoBoxId
                              && rowObject.ID !== PredefinedDataHelper.oneStepActionsId
                    headerText: results.highlighted(page.searchString, Records.shownName(rowObject.NAME))
                    memoLabelText: results.highlighted(page.searchString, rowObject.MEMO)
                    memoUnfolded: results.memoMatches(page.searchString, rowObject.MEMO)
                    analyticsCategory: "SEARCH_PROJECT"
                    memoEditedOnDoubleClick: false
                    onEditButtonClicked: page.openEditor(project, "project", "SEARCH_PROJECT")
                    onOpenRequested: {
                        if (!completed) {
                            results.leaveSearch("OPEN_PROJECT")
                            sidePanel.openProjectPage(rowObject)
                        }
                    }
                }
            }
        }

        DelegateChoice {
            roleValue: "context"

            ListDelegate {
                id: contextListRow

                dragEnabled: false
                contentItem: context
                ListView.onReused: page.unfoldMatchingMemo(context)

                ContextListDelegate {
                    id: context

                    rowObject: contextListRow.rowRecord
                    listItem: contextListRow
                    y: contextListRow.sectionHeaderHeight
                    contextName: rowObject.NAME || ""
                    memoText: rowObject.MEMO || ""
                    contextCount: ContextHandler.getNestedContextCount(rowObject.ID || "")
                    taskCount: ContextHandler.getNestedTaskCount(rowObject.ID || "")
                    editable: !!rowObject.ID
                    headerText: results.highlighted(page.searchString, Records.shownName(rowObject.NAME))
                    memoLabelText: results.highlighted(page.searchString, rowObject.MEMO)
                    memoUnfolded: results.memoMatches(page.searchString, rowObject.MEMO)
                    analyticsCategory: "SEARCH_CONTEXT"
                    memoEditedOnDoubleClick: false
                    onEditButtonClicked: {
                        if (rowObject.ID)
                            page.openEditor(context, "context", "SEARCH_CONTEXT")
                    }
                    onOpenRequested: {
                        results.leaveSearch("OPEN_CONTEXT")
                        sidePanel.openContextPage(rowObject)
                    }
                }
            }
        }
    }

    // The section's page stays shown under the overlay: the window's
    // background hides it where the rows leave room.
    Rectangle {
        anchors.fill: parent
        z: -1
        color: appStyle.shell.windowBgColor
    }

    QtObject {
        id: internal

        property var listModel: Helper.getSearchModel()
        readonly property var contextList: ContextHandler.getContextList()
        // The overlay hides as the search ends (the field cleared or left
        // for a section), before the text it filters with is emptied.
        readonly property bool shown: searchLoader.visible

        // The search ended: its edit panel closes with it, whatever was typed
        // there dropped, and stays closed at the next search until opened.
        onShownChanged: {
            if (!shown)
                page.hideEditPanel()
        }
    }

    // Without a search text nothing is shown: the rows are read again once
    // one is typed, before the list is filtered with it.
    SearchPageController {
        id: results

        model: internal.listModel
        searchString: page.searchString
        analytics: AnalyticsManager
        onSearchLeft: contentItem.abortSearch()
        // A text after an emptied field lists its rows as a new model's: at
        // the list's top with no row chosen, the rows in view drawn before
        // those of the cache are made.
        onListStarting: {
            page.listView.cacheFill.afterNextFrame()
            page.clearItemsSelection()
        }
        // The row chosen is let go before the rows go: what its editors
        // hold is kept, as when the user leaves a row.
        onListEnding: page.clearItemsSelection()
    }

    // Every kind of object is searched: any change reads the results again.
    StoreFollower {
        objectKinds: StoreFollower.AllObjects
        onStoreChanged: results.storeChanged()
        // The model may have read the new records before the page heard of
        // the reload: a search typed is read again after the rows are dropped.
        onReloaded: results.storeReloaded()
    }
}
