import QtQuick 2.15
import QtQml 2.15
import QtQuick.Layouts 1.15
import com.brenik.managers 1.0
import "../Components"
import "../Delegates"
import ".."

// The daily plan: the tasks of the day chosen in the calendar at the left, in
// the day's order: due or overdue, under way ("Also available"), completed.
// Back and forward walk the days visited.
ListPage {
    id: page

    readonly property alias selectedDate: calendar.selectedDate
    readonly property alias navigationElement: calendarPanel
    readonly property alias historyStack: historyStack
    readonly property alias calendar: calendar
    readonly property bool hideActiveTasks: sectionFolds.folded.indexOf("0") >= 0
    readonly property bool hideAlsoAvailableTasks: sectionFolds.folded.indexOf("1") >= 0
    readonly property bool hideCompletedTasks: sectionFolds.folded.indexOf("2") >= 0

    // The first day makes the list's model; every other day comes into the
    // same model, so that the view hands the rows it had to the new day's.
    function loadDay() {
        if (internal.taskListModel === null) {
            // The new model has read its day already.
            internal.taskListModel = TaskHandler.getDayTasks(selectedDate)
            return
        }
        var day = selectedDate
        var list = internal.taskListModel
        replaceRows(function() {
            // The view sets the day's rows aside as they leave, before the
            // new day's come and take them over.
            list.clear()
            listView.listView.forceLayout()
            list.setDay(day)
        })
    }

    // "Today" and "Tomorrow": a new day is recorded and chosen; the day
    // already chosen only brings its month into view. action names the
    // usage event of the calendar, when there is one.
    function setCalendarDate(day, action) {
        if (DayPlanHelper.isSameDay(day, selectedDate)) {
            calendar.visibleMonth = day.getMonth()
            calendar.visibleYear = day.getFullYear()
        } else {
            historyStack.push(day)
            calendar.selectedDate = day
        }
        if (action)
            AnalyticsManager.sendEvent("DP_CALENDAR", action)
    }

    // At midnight, online again or awake: yesterday's plan moves to today.
    function updateSelectedDate() {
        if (DayPlanHelper.isYesterday(selectedDate))
            setCalendarDate(DayPlanHelper.today(), "SELECT_TODAY")
    }

    navigationSetting: "showCalendarOnDailyPlanPage"
    // A new day's rows take over the rows of the day before.
    listView.reuseItems: true
    model: internal.taskListModel
    pageHistory: historyStack
    pastePlace: PastePlace {
        kind: PastePlace.DayPlace
        day: page.selectedDate
        dueTime: Settings.defaultDueTime
    }
    sectionProperty: "dailyPlanRole"
    sectionHeader: qsTr("Tasks for") + " " + Qt.formatDate(selectedDate, "dd.MM.yyyy")
    mainSectionNameUpdater: function() {
        return qsTr("%n task(s)", "", internal.taskListModel ? internal.taskListModel.activeObjectCount : 0)
    }
    noActiveObjectsText: qsTr("Press + to add a task to this date")
    sectionInfoHash: ({
        "0": { hasIcon: true, rotatedIcon: !hideActiveTasks, func: function() { sectionFolds.toggle("0") } },
        "1": { text: qsTr("Also available"), hasIcon: true, rotatedIcon: !hideAlsoAvailableTasks,
               func: function() { sectionFolds.toggle("1") } },
        "2": { text: qsTr("Completed"), hasIcon: true, rotatedIcon: !hideCompletedTasks,
               func: function() { sectionFolds.toggle("2") } }
    })
    sectionFolds.category: "DP_SECTION_HEADER"
    sectionFolds.events: ({ "0": ["CLOSE_ACTIVE", "OPEN_ACTIVE"], "1": ["CLOSE_AVAILABLE", "OPEN_AVAILABLE"],
                            "2": ["CLOSE_COMPLETED", "OPEN_COMPLETED"] })
    navigationToggle.active: page.receivesCommands && page.handleToolbarButtons
    navigationToggle.category: "DP_BAR_TREE"
    // The action names are stored with the Cyrillic capital A after the C.
    navigationToggle.openAction: "OPEN_C\u0410LENDAR"
    navigationToggle.closeAction: "CLOSE_C\u0410LENDAR"
    headerComponent: Component {
        ListHeaderItem {
            titleText: page.selectedDate.toLocaleDateString(Qt.locale(Helper.localeName),
                                                            Settings.applicationLanguage === "ru" ? "d MMMM, dddd"
                                                                                                  : "MMMM d, dddd")
            titleIcon: "image://coloredicon/sidebar/daily_plan_blue.svg"
                       + (appStyle.darkMode ? "" : "&" + appStyle.pageFrame.headerIconColor)
            buttonsVisible: false
        }
    }
    noTasksCustomContent: Component {
        ListPlaceholder {
            readonly property bool today: DayPlanHelper.isToday(page.selectedDate)

            articleId: "daily_plan"
            baseImageName: appStyle.darkMode ? "daily_plan" : (today ? "lp_today_base" : "lp_other_day")
            imageName: appStyle.darkMode || !today ? "" : "lp_today"
            mainText: today ? qsTr("Here you will find your daily task lists") : qsTr("No tasks for this day yet")
            extraText: today ? qsTr("Press + to add a task for Today") : qsTr("Press + to add a task to this date")
        }
    }
    delegate: Component {
        ListDelegate {
            id: listRow

            dragEnabled: !(listRecord && listRecord.STATE === COMPLETED_OBJECT_STATE)
            contentItem: row

            TaskListDelegate {
                id: row

                // The row's place in the day: "0" due, "1" under way, "2" completed.
                readonly property string dayRole: listRow.sectionValue
                readonly property bool sectionOpen: completed ? !page.hideCompletedTasks
                                                  : dayRole === "1" ? !page.hideAlsoAvailableTasks
                                                  : !page.hideActiveTasks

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
                isAlsoAvailableItem: dayRole === "1"
                analyticsCategory: "DP_TASK"
                visible: sectionOpen
                folded: !sectionOpen
                onEditButtonClicked: page.openEditor(row, "task", "DP_TASK")
            }
        }
    }
    emptySpaceContextMenu: Component {
        ZrMenu {
            ZrMenuItem {
                text: qsTr("Add Task")
                onTriggered: {
                    popupHelper.showDailyPlanTaskPopup()
                    AnalyticsManager.sendEvent("DP_LIST_CONTEXT_MENU", "ADD_NEW_TASK")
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


    onAboutToAddItemsToSplitView: addItemToSplitView(calendarPanel)
    // A task is selected on its day.
    onTaskSelectionRequested: calendar.selectedDate = DayPlanHelper.taskDay(task)
    // Back and forward walk the days visited.
    onHistoryPlaceChosen: calendar.selectedDate = place
    Component.onCompleted: {
        loadDay()
        historyStack.push(selectedDate)
        AnalyticsManager.sendEvent("DP_START", "OPEN_SCREEN")
    }

    QtObject {
        id: internal

        property var taskListModel: null
    }

    HistoryStack {
        id: historyStack
    }

    resources: [
        Rectangle {
            id: calendarPanel

            objectName: "calendarPanel"
            Layout.minimumWidth: calendar.width
            Layout.maximumWidth: calendar.width
            width: calendar.width
            visible: Settings.showCalendarOnDailyPlanPage && !page.isEditActive
            color: appStyle.pages.dailyPlanPage.leftPanelBgColor

            Column {
                width: parent.width
                spacing: appStyle.pages.dailyPlanPage.calendarColumnSpacing

                StyledCalendar {
                    id: calendar

                    selectedDate: DayPlanHelper.today()
                    onDayChosen: historyStack.push(date)
                    onVisibleMonthChanged: {
                        if (internal.taskListModel !== null)
                            AnalyticsManager.sendEvent("DP_CALENDAR", "SELECT_MONTH")
                    }
                    // The first day is loaded when the page is complete.
                    onSelectedDateChanged: {
                        if (internal.taskListModel === null)
                            return
                        Logger.info(">>>>>>Current day changed: " + selectedDate)
                        page.loadDay()
                        AnalyticsManager.sendEvent("DP_CALENDAR", "SELECT_DATE")
                    }
                }

                Column {
                    width: parent.width
                    spacing: appStyle.pages.dailyPlanPage.quickBarColumnSpacing

                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: qsTr("Quick Date Selection").toUpperCase()
                        color: appStyle.pages.dailyPlanPage.quickDateLabelColor
                        font.pixelSize: appStyle.pages.dailyPlanPage.quickDateLabelFontSize
                    }

                    Row {
                        width: parent.width

                        Repeater {
                            model: [
                                { text: qsTr("Today"), name: "todayButton", tomorrow: false, action: "SELECT_TODAY" },
                                { text: qsTr("Tomorrow"), name: "tomorrowButton", tomorrow: true,
                                  action: "SELECT_TOMORROW" }
                            ]

                            TextButton {
                                objectName: modelData.name
                                width: parent.width / 2
                                height: appStyle.pages.dailyPlanPage.quickButtonsHeight
                                centerText: true
                                text: modelData.text
                                fontSize: appStyle.pages.dailyPlanPage.quickButtonsFontSize
                                fontColor: appStyle.pages.dailyPlanPage.quickButtonsFontColor
                                hoverEnabled: true
                                color: containsMouse ? appStyle.pages.dailyPlanPage.quickButtonsBgColorSelected
                                                     : appStyle.pages.dailyPlanPage.quickButtonsBgColor
                                onClicked: page.setCalendarDate(modelData.tomorrow ? DayPlanHelper.tomorrow()
                                                                                   : DayPlanHelper.today(),
                                                                 modelData.action)
                            }
                        }
                    }
                }
            }
        }
    ]

    // The day's list follows the store; it reads itself again after a reload.
    // A project's or folder's change takes its tasks along with no news of
    // theirs (a removal removes them): the list reads itself again then too.
    StoreFollower {
        models: [internal.taskListModel]
        clearsOnReload: false
        taskAddedModels: [internal.taskListModel]
        taskUpdatedModels: [internal.taskListModel]
        objectKinds: StoreFollower.Projects
        objectUpdatedModels: [internal.taskListModel]
    }
}
