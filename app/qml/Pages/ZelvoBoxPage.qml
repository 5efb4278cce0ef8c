import QtQuick 2.15
import QtQml 2.15
import com.brenik.managers 1.0
import "../Components"
import "../Delegates"
import ".."

// The inbox: the tasks of Zelvo Box in an active and a completed section,
// the task edit panel, a placeholder with its article while the box is empty,
// and a menu on the empty space.
ListPage {
    id: page

    readonly property string zelvoBoxId: PredefinedDataHelper.zelvoBoxId
    readonly property bool hideActiveTasks: sectionFolds.folded.indexOf("0") >= 0
    readonly property bool hideCompletedTasks: sectionFolds.folded.indexOf("2") >= 0
    // The marker of the section the user came from ("dppage_<task ID>", ...),
    // empty when the user came from nowhere. Back follows it.
    property string historyItem: ""

    function setHistoryItem(item) {
        if (!item)
            return
        historyItem = item
        historyStack.push(item)
    }

    model: TaskHandler.getProjectTasks(zelvoBoxId)
    pageHistory: historyStack
    pastePlace: PastePlace {
        parentId: page.zelvoBoxId
    }
    sectionProperty: "stateRole"
    sectionHeader: qsTr("Zelvo Box")
    mainSectionNameUpdater: function() {
        return qsTr("%n task(s)", "", TaskHandler.getProjectTaskCount(PredefinedDataHelper.zelvoBoxId))
    }
    noActiveObjectsText: qsTr("Press + to add a task")
    sectionInfoHash: ({
        "0": { hasIcon: true, rotatedIcon: !hideActiveTasks, func: function() { sectionFolds.toggle("0") } },
        "2": { text: qsTr("Completed"), hasIcon: true, rotatedIcon: !hideCompletedTasks,
               func: function() { sectionFolds.toggle("2") } }
    })
    sectionFolds.category: "ZB_SECTION_HEADER"
    sectionFolds.events: ({ "0": ["CLOSE_ACTIVE", "OPEN_ACTIVE"], "2": ["CLOSE_COMPLETED", "OPEN_COMPLETED"] })
    headerComponent: Component {
        ListHeaderItem {
            titleText: qsTr("Zelvo Box")
            titleIcon: "image://coloredicon/sidebar/zelvo_box_blue.svg"
                       + (appStyle.darkMode ? "" : "&" + appStyle.pageFrame.headerIconColor)
            buttonsVisible: false
        }
    }
    noTasksCustomContent: Component {
        ListPlaceholder {
            articleId: "zelvobox"
            baseImageName: appStyle.darkMode ? "zelvo_box" : "lp_zelvo_box_base"
            imageName: appStyle.darkMode ? "" : "lp_zelvo_box"
            mainText: qsTr("Zelvo Box is a special inbox for incoming tasks, quick notes and spontaneous ideas that appear during the day")
            extraText: qsTr("Press + to add a task into Zelvo Box")
            webViewWidth: page.width
            webViewHeight: page.height
        }
    }
    delegate: Component {
        ListDelegate {
            id: listRow

            dragEnabled: !(listRecord && listRecord.STATE === COMPLETED_OBJECT_STATE)
            contentItem: row

            TaskListDelegate {
                id: row

                readonly property bool sectionOpen: completed ? !page.hideCompletedTasks : !page.hideActiveTasks

                rowObject: listRow.rowRecord
                listItem: listRow
                y: listRow.sectionHeaderHeight
                taskObject: rowObject
                taskName: rowObject.NAME || ""
                startDateTime: rowObject.START
                dueDateTime: rowObject.DUE
                memoText: rowObject.MEMO || ""
                projectNameList: ProjectHandler.getProjectNamesChain(rowObject.PARENT || "")
                contextNameList: ContextHandler.getContextNamesChain(rowObject.CONTEXT || "")
                repeated: DateLogic.repeats(rowObject.PERIOD)
                hasReminder: NotificationManager.hasScheduledNotifications(rowObject.ID)
                completed: rowObject.STATE === COMPLETED_OBJECT_STATE
                disableDoubleClickOnProject: true
                analyticsCategory: "ZB_TASK"
                visible: sectionOpen
                folded: !sectionOpen
                onEditButtonClicked: page.openEditor(row, "task", "ZB_TASK")
            }
        }
    }
    emptySpaceContextMenu: Component {
        ZrMenu {
            ZrMenuItem {
                text: qsTr("Add Task")
                onTriggered: {
                    popupHelper.showZelvoBoxTaskPopup()
                    AnalyticsManager.sendEvent("ZB_LIST_CONTEXT_MENU", "ADD_NEW_TASK")
                }
            }

            ZrMenuItem {
                text: qsTr("Export the list to PDF")
                itemEnabled: page.itemCount > 0
                onTriggered: contentItem.exportObjectListToPdf()
            }

            ZrMenuItem {
                text: qsTr("Paste")
                itemEnabled: Clipboard.object.NAME !== undefined
                onTriggered: page.listController.paste()
            }
        }
    }

    Component.onCompleted: {
        historyStack.push(null)
        AnalyticsManager.sendEvent("ZB_START", "OPEN_SCREEN")
        model.update()
    }

    // A task added to another project is not the inbox's.
    StoreFollower {
        models: [page.model]
        clearsOnReload: false
        taskAddedModels: [page.model]
        addedTaskParent: page.zelvoBoxId
        taskUpdatedModels: [page.model]
    }

    HistoryStack {
        id: historyStack
    }
}
