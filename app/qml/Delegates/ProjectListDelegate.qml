import QtQuick 2.15
import "../Components"
import "RowRules.js" as RowRules

// A project in a list: its name, task count, dates and context, and its memo.
ObjectListDelegate {
    id: row

    property string projectName
    property var startDateTime
    property var dueDateTime
    property var contextNameList
    property int taskCount: 0
    property bool showDateTimeRow: true
    property bool showContextRow: true
    property var chainModel: null

    property bool startPopupOpen: false
    property bool duePopupOpen: false
    property var tempStartDateTime: null
    property var tempDueDateTime: null

    readonly property bool isOneStepActions: rowObject && rowObject.ID === PredefinedDataHelper.oneStepActionsId

    signal addTaskButtonClicked()
    signal completeButtonClicked()
    signal projectNameEdited(string newName)

    // In the interface's language: passing its locale makes the text follow a change.
    function dateText(value) {
        return RowRules.isDate(value) ? Helper.toUtcString(value, Helper.localeName) : qsTr("None")
    }

    function handleClickExtra(event) {
        if (completed || !showDateTimeRow || !extraItem || event.button !== Qt.LeftButton
                || event.modifiers !== Qt.NoModifier)
            return
        var point = rowPoint(event)
        if (hit(extraItem.startValue, point))
            showDateTimeEditPopup(true)
        else if (hit(extraItem.dueValue, point))
            showDateTimeEditPopup(false)
        else if (hit(extraItem.contextChain, point))
            showContextsPopup()
    }

    function handleDoubleClick(event) {
        if (completed)
            return
        if (!memoDoubleClicked(event))
            callPageDoubleClick()
    }

    function handlePositionChanged(event) {
        if (completed || !extraItem)
            return
        var point = rowPoint(event)
        extraItem.startHovered = hit(extraItem.startValue, point)
        extraItem.dueHovered = hit(extraItem.dueValue, point)
        extraItem.contextChain.bgVisible = hit(extraItem.contextChain, point)
    }

    // Refused when the project would go into itself.
    function changeParent(parentId) {
        if (RowRules.isSelfOrDescendant(rowObject.ID, parentId, parentIdOf))
            return false
        objectUpdater.updateProject({ ID: rowObject.ID, PARENT: parentId })
        return true
    }

    function finishDateEdit(isStartDate, value) {
        startPopupOpen = false
        duePopupOpen = false
        tempStartDateTime = null
        tempDueDateTime = null
        var start = isStartDate ? value : startDateTime
        var due = isStartDate ? dueDateTime : value
        if (RowRules.isDate(start) && RowRules.isDate(due) && start.getTime() > due.getTime()) {
            popupHelper.showMessageDialog(qsTr("Save Error"),
                                          qsTr("Due Date can't be earlier than Start Date. Please correct the dates."))
            return
        }
        var change = { ID: rowObject.ID }
        change[isStartDate ? "START" : "DUE"] = RowRules.isDate(value) ? value : undefined
        AnalyticsManager.sendEvent(analyticsCategory, "EDIT_DATE_TIME")
        objectUpdater.updateProject(change)
    }

    function showDateTimeEditPopup(isStartDate) {
        var popup = popupHelper.showDateTimeEditPopup()
        if (!popup)
            return
        popup.destroyOnClick = true
        var value = isStartDate ? startDateTime : dueDateTime
        if (RowRules.isDate(value)) {
            popup.selectedDate = new Date(value.getUTCFullYear(), value.getUTCMonth(), value.getUTCDate())
            popup.initTimeEdit(value.getUTCHours(), value.getUTCMinutes())
        } else {
            var time = WallClock.timeOf(isStartDate ? Settings.defaultStartTime : Settings.defaultDueTime)
            popup.initTimeEdit(time.hours, time.minutes)
        }
        var label = isStartDate ? extraItem.startValue : extraItem.dueValue
        var area = popup.parent
        var point = label.mapToItem(area, 0, 1.05 * label.height)
        if (point.y + popup.popupHeight > area.height)
            point.y = label.mapToItem(area, 0, 0).y - 1.01 * popup.popupHeight
        popup.moveTo(point.x, point.y)
        if (isStartDate) {
            tempStartDateTime = value
            startPopupOpen = true
        } else {
            tempDueDateTime = value
            duePopupOpen = true
        }
        popup.dateTimeChanged.connect(function() {
            if (isStartDate)
                row.tempStartDateTime = popup.dateTime
            else
                row.tempDueDateTime = popup.dateTime
        })
        popup.aboutToBeDestroyed.connect(function() {
            row.finishDateEdit(isStartDate, isStartDate ? row.tempStartDateTime : row.tempDueDateTime)
        })
    }

    function showContextsPopup() {
        var chain = extraItem.contextChain
        var height = appStyle.popups.treeViewPopup.height
        var popup = popupHelper.showTreeViewPopup("CONTEXT", height)
        if (!popup)
            return
        var area = popup.parent
        var point = chain.mapToItem(area, 0, 1.05 * chain.height)
        var below = area.height - point.y - 30
        var above = area.height - below - 1.05 * chain.height - 50
        var y = point.y
        if (above > below) {
            height = Math.min(height, above)
            y = point.y - height - 1.05 * chain.height
        } else {
            height = Math.min(height, below)
        }
        popup.popupHeight = height
        var width = appStyle.popups.treeViewPopup.width
        popup.moveTo(point.x + 30 + width > area.width ? area.width - width - 30 : point.x, y)
        popup.selectTreeItem(rowObject.CONTEXT)
        popup.itemChanged.connect(function(itemId) {
            objectUpdater.updateProject({ ID: row.rowObject.ID, CONTEXT: itemId })
            AnalyticsManager.sendEvent(row.analyticsCategory, "EDIT_CONTEXT")
        })
    }

    dragKey: "project"
    contextMenu: projectMenu
    iconSource: completed ? "qrc:/icons/project/project_list_completed.svg"
                          : "image://coloredicon/project/project_list_gray_filled.svg"
    nameText: projectName
    nameColor: completed ? style.completedTaskColor : style.taskColor
    countText: taskCount === 0 ? qsTr("No tasks") : qsTr("%n task(s)", "", taskCount)
    countColor: completed ? style.completedTaskColor : appStyle.rows.countColor
    memoButtonAllowed: !completed && !isOneStepActions
    editButtonAllowed: !completed && !isOneStepActions
    gapCount: 4
    extraComponent: showDateTimeRow ? datesComponent : null

    onCompleteButtonClicked: {
        var completing = !completed
        AnalyticsManager.sendEvent(analyticsCategory, completing ? "COMPLETE" : "UNDO_COMPLETE")
        objectUpdater.updateProject({ ID: rowObject.ID,
                                      STATE: completing ? COMPLETED_OBJECT_STATE : DEFAULT_OBJECT_STATE })
    }
    onProjectNameEdited: {
        AnalyticsManager.sendEvent(analyticsCategory, "EDIT_NAME")
        objectUpdater.updateProject({ ID: rowObject.ID, NAME: newName.trim() })
    }
    onMemoTextEdited: {
        AnalyticsManager.sendEvent(analyticsCategory, "EDIT_MEMO")
        editRefused = !objectUpdater.updateProject({ ID: rowObject.ID, MEMO: newText.trim() })
    }
    onAddTaskButtonClicked: {
        var popup = popupHelper.showTaskPopup()
        if (popup)
            popup.projectId = rowObject.ID
        AnalyticsManager.sendEvent(analyticsCategory, "ADD_NEW_TASK")
    }
    onCopyButtonClicked: {
        Clipboard.setObject(rowObject)
        AnalyticsManager.sendEvent(analyticsCategory, "COPY_PROJECT")
    }

    Component {
        id: datesComponent

        Column {
            property bool startHovered: false
            property bool dueHovered: false
            readonly property alias startValue: startValue
            readonly property alias dueValue: dueValue
            readonly property alias contextChain: contextChain

            spacing: row.style.topMargin

            Row {
                height: 24
                spacing: 3

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("start date:")
                    visible: startValue.visible
                    font.pixelSize: row.style.fontSize
                    color: row.completed ? row.style.completedTaskColor : appStyle.rows.captionColor
                }

                DateValue {
                    id: startValue

                    objectName: "startValue"

                    text: row.dateText(row.startPopupOpen ? row.tempStartDateTime : row.startDateTime)
                    textColor: row.completed ? row.style.completedTaskColor : row.style.dateColor
                    hovered: parent.parent.startHovered
                    visible: RowRules.isDate(row.startDateTime) || row.startPopupOpen
                }

                Item {
                    width: 7
                    height: 1
                    visible: startValue.visible
                }

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("due date:")
                    font.pixelSize: row.style.fontSize
                    color: row.completed ? row.style.completedTaskColor : appStyle.rows.captionColor
                }

                DateValue {
                    id: dueValue

                    objectName: "dueValue"

                    text: row.dateText(row.duePopupOpen ? row.tempDueDateTime : row.dueDateTime)
                    textColor: row.completed ? row.style.completedTaskColor : row.style.dateColor
                    hovered: parent.parent.dueHovered
                }
            }

            ObjectChainItem {
                id: contextChain

                objectName: "contextChain"

                objectNameList: row.contextNameList !== undefined ? row.contextNameList : []
                maxWidth: row.width - 2 * x
                iconSource: "qrc:/icons/context/context_gray.svg"
                textColor: row.completed ? row.style.completedTaskColor : appStyle.components.objectChainItem.fontColor
                visible: row.showContextRow
            }
        }
    }

    Component {
        id: projectMenu

        ZrMenu {
            id: menu

            property bool multiSelectionItemsOnly: false

            ZrMenuItem {
                text: row.completed ? qsTr("Mark as not complete") : qsTr("Mark as completed")
                visible: !menu.multiSelectionItemsOnly
                onTriggered: row.completeButtonClicked()
            }
            ZrMenuItem {
                text: qsTr("Add a task to this project")
                visible: !menu.multiSelectionItemsOnly
                onTriggered: row.addTaskButtonClicked()
            }
            ZrMenuItem {
                text: qsTr("Edit Project")
                visible: !menu.multiSelectionItemsOnly
                onTriggered: row.editButtonClicked()
            }
            ZrMenuItem {
                text: menu.multiSelectionItemsOnly ? qsTr("Delete selected items") : qsTr("Delete Project")
                onTriggered: row.handleDeleteObjects()
            }
            ZrMenuItem {
                text: qsTr("Copy")
                visible: !menu.multiSelectionItemsOnly
                onTriggered: row.copyButtonClicked()
            }
        }
    }
}
