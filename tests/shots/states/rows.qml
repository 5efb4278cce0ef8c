import QtQuick 2.15
import QtQml.Models 2.15
import Qt.labs.qmlmodels 1.0
import com.brenik.managers 1.0
import "qrc:/"
import "qrc:/Components"
import "qrc:/Delegates"

// List rows on the store: tasks with dates, reminders, a repeat, chains and
// a memo, the current row with its buttons, a second selected row, a
// completed task under a section header and a row showing where a dragged
// row would land; then a project, a folder and a context row.
Rectangle {
    id: shot

    readonly property bool russian: Shot.language === "ru"
    property string projectId
    property var taskModel: null
    property var folderModel: null
    property var contextModel: null

    function t(english, russianText) {
        return russian ? russianText : english
    }

    function day(offset, hours, minutes) {
        var now = Helper.now()
        return new Date(Date.UTC(now.getFullYear(), now.getMonth(), now.getDate() + offset, hours, minutes))
    }

    width: 700
    height: 1000
    color: appStyle.darkMode ? appStyle.colors.dmMainDarkColor : "white"

    Component.onCompleted: {
        // Every variant is drawn in one run on the same store: the objects are made once.
        var made = ProjectHandler.getProjectList().filter(function(project) { return project.MEMO === "shot rows " + Shot.language })
        if (made.length > 0) {
            showModels(made[0].ID)
            return
        }
        ProjectHandler.createProject({ NAME: t("Shed", "Сарай"), FOLDER: true, PARENT: Fixture.folderId })
        ProjectHandler.createProject({ NAME: t("Greenhouse", "Теплица"), FOLDER: false, PARENT: Fixture.folderId,
                                       MEMO: "shot rows " + Shot.language,
                                       START: day(-3, 9, 0), DUE: day(20, 18, 0), CONTEXT: Fixture.contextId })
        var newProjectId = ProjectHandler.lastCreatedProjectId()
        var tasks = [
            { NAME: t("Order the greenhouse frame, see https://example.org/frames",
                      "Заказать каркас теплицы, см. https://example.org/frames"),
              START: day(-1, 9, 0), DUE: day(0, 18, 30), CONTEXT: Fixture.contextId,
              MEMO: t("Ask about delivery on Saturday", "Спросить о доставке в субботу") },
            { NAME: t("Water the seedlings", "Полить рассаду"), DUE: day(-1, 8, 0), PERIOD: "d;1" },
            { NAME: t("Dig the beds", "Вскопать грядки"), DUE: day(3, 10, 0), CONTEXT: Fixture.contextId },
            { NAME: t("Sort the seed packets", "Разобрать пакетики семян") },
            { NAME: t("Buy a watering can", "Купить лейку"), DUE: day(-2, 12, 0), STATE: COMPLETED_OBJECT_STATE }
        ]
        for (var i = 0; i < tasks.length; ++i) {
            var task = tasks[i]
            task.PARENT = newProjectId
            if (task.PERIOD === undefined)
                task.PERIOD = ""
            TaskHandler.createTask(task)
            if (i === 0)
                NotificationManager.scheduleNotification({ ID: TaskHandler.lastCreatedTaskId(), NAME: task.NAME,
                                                           DUEDATE: task.DUE }, 0)
        }
        showModels(newProjectId)
    }

    function showModels(id) {
        projectId = id
        Settings.showCompletedTasks = true
        taskModel = TaskHandler.getProjectTasks(projectId)
        Settings.showCompletedTasks = false
        folderModel = ProjectHandler.getNestedObjects(Fixture.folderId)
        contextModel = ContextHandler.getRootContextListModel()
    }

    Column {
        width: parent.width

        StyledListView {
            id: taskList

            width: parent.width
            height: 600
            selection: ListSelection { model: shot.taskModel }
            model: DelegateModel {
                model: shot.taskModel
                delegate: ListDelegate {
                    id: taskListRow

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
                        contextNameList: rowObject.CONTEXT ? ContextHandler.getContextNamesChain(rowObject.CONTEXT) : undefined
                        repeated: !!rowObject.PERIOD
                        hasReminder: NotificationManager.hasScheduledNotifications(rowObject.ID || "")
                        completed: rowObject.STATE === COMPLETED_OBJECT_STATE
                    }
                }
            }
            sectionInfoHash: ({ "0": { text: shot.t("Active", "Активные"), hasIcon: true, rotatedIcon: true },
                                "2": { text: shot.t("Completed", "Выполненные"), hasIcon: true, rotatedIcon: true } })
            Component.onCompleted: listView.section.property = "stateRole"
            onCountChanged: {
                if (count < 5)
                    return
                currentIndex = 0
                listView.forceLayout()
                selection.setSelected(2, true)
                var target = listView.itemAtIndex(3)
                if (target) {
                    target.dropIndicatorOnTop = true
                    target.dropIndicatorVisible = true
                }
                for (var i = 0; i < count; ++i) {
                    var row = listView.itemAtIndex(i)
                    if (row && row.contentItem && row.contentItem.memoText !== "")
                        row.contentItem.memoUnfolded = true
                }
            }
        }

        StyledListView {
            width: parent.width
            height: 270
            currentIndex: -1
            model: DelegateModel {
                model: shot.folderModel
                delegate: DelegateChooser {
                    role: "kindRole"

                    DelegateChoice {
                        roleValue: "folder"

                        ListDelegate {
                            id: folderListRow

                            contentItem: folderContent

                            FolderListDelegate {
                                id: folderContent

                                rowObject: folderListRow.rowRecord
                                listItem: folderListRow
                                y: folderListRow.sectionHeaderHeight
                                folderName: rowObject.NAME || ""
                                memoText: rowObject.MEMO || ""
                                folderCount: ProjectHandler.getNestedFolderCount(rowObject.ID || "")
                                projectCount: ProjectHandler.getNestedProjectCount(rowObject.ID || "")
                            }
                        }
                    }

                    DelegateChoice {
                        roleValue: "project"

                        ListDelegate {
                            id: projectListRow

                            contentItem: projectContent

                            ProjectListDelegate {
                                id: projectContent

                                rowObject: projectListRow.rowRecord
                                listItem: projectListRow
                                y: projectListRow.sectionHeaderHeight
                                projectName: rowObject.NAME || ""
                                startDateTime: rowObject.START
                                dueDateTime: rowObject.DUE
                                memoText: String(rowObject.MEMO).indexOf("shot rows") === 0 ? shot.t("Glass from the old windows", "Стекло от старых окон")
                                                                                         : rowObject.MEMO || ""
                                contextNameList: rowObject.CONTEXT ? ContextHandler.getContextNamesChain(rowObject.CONTEXT) : undefined
                                completed: rowObject.STATE === COMPLETED_OBJECT_STATE
                                taskCount: TaskHandler.getProjectTaskCount(rowObject.ID || "")
                                Component.onCompleted: memoUnfolded = true
                            }
                        }
                    }
                }
            }
        }

        StyledListView {
            width: parent.width
            height: 130
            currentIndex: -1
            model: DelegateModel {
                model: shot.contextModel
                delegate: ListDelegate {
                    id: contextListRow

                    contentItem: contextContent

                    ContextListDelegate {
                        id: contextContent

                        readonly property bool noContext: !rowObject.ID

                        rowObject: contextListRow.rowRecord
                        listItem: contextListRow
                        y: contextListRow.sectionHeaderHeight
                        contextName: noContext ? shot.t("No context", "Без контекста") : rowObject.NAME || ""
                        icon: noContext ? "image://coloredicon/context/context_no_gray.svg"
                                        : "image://coloredicon/context/context_gray.svg"
                        editable: !noContext
                        contextMenuEnabled: !noContext
                        memoText: rowObject.MEMO || ""
                        contextCount: noContext ? 0 : ContextHandler.getNestedContextCount(rowObject.ID)
                        taskCount: ContextHandler.getNestedTaskCount(rowObject.ID || "")
                    }
                }
            }
        }
    }
}
