import QtQuick 2.15
import "../Components"
import com.brenik.managers 1.0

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

    readonly property bool isOneStepActions: rowObject && rowObject.ID === PredefinedDataHelper.oneStepActionsId

    signal addTaskButtonClicked()
    signal completeButtonClicked()
    signal projectNameEdited(string newName)

    // Refused when the project would go into itself.
    function changeParent(parentId) {
        if (RowRules.isSelfOrDescendant(rowObject.ID, parentId))
            return false
        objectUpdater.updateProject({ ID: rowObject.ID, PARENT: parentId })
        return true
    }

    dragKey: "project"
    contextMenu: projectMenu
    parts: extraItem ? { start: extraItem.startValue, due: extraItem.dueValue, context: extraItem.contextChain,
                         memo: memoItem }
                     : { memo: memoItem }
    hoverParts: !completed
    iconSource: completed ? "qrc:/icons/project/project_list_completed.svg"
                          : "image://coloredicon/project/project_list_gray_filled.svg"
    nameText: projectName
    nameColor: completed ? style.completedTaskColor : style.taskColor
    countText: RowRules.contentsText(dragKey, taskCount, 0)
    countColor: completed ? style.completedTaskColor : appStyle.rows.countColor
    memoButtonAllowed: !completed && !isOneStepActions
    editButtonAllowed: !completed && !isOneStepActions
    gapCount: 4
    extraComponent: showDateTimeRow ? datesComponent : null

    onPartClicked: {
        if (completed || part === "memo")
            return
        if (part === "context")
            picker.open(extraItem.contextChain, "CONTEXT", rowObject.CONTEXT)
        else
            dates.open(part === "start", parts[part])
    }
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

    DateEditing {
        id: dates

        startDateTime: row.startDateTime
        dueDateTime: row.dueDateTime
        listItem: row.listItem
        onEdited: {
            var change = { ID: row.rowObject.ID }
            change[isStartDate ? "START" : "DUE"] = value
            AnalyticsManager.sendEvent(row.analyticsCategory, "EDIT_DATE_TIME")
            objectUpdater.updateProject(change)
        }
    }

    RowPicker {
        id: picker

        size: Qt.size(appStyle.popups.treeViewPopup.width, appStyle.popups.treeViewPopup.height)
        onOpenRequested: {
            var popup = popupHelper.showTreeViewPopup(treeModelType, place.height)
            if (!popup)
                return
            popup.popupHeight = place.height
            popup.moveTo(place.x, place.y)
            popup.selectTreeItem(selectedId)
            popup.itemChanged.connect(picker.choose)
        }
        onChosen: {
            objectUpdater.updateProject({ ID: row.rowObject.ID, CONTEXT: itemId })
            AnalyticsManager.sendEvent(row.analyticsCategory, "EDIT_CONTEXT")
        }
    }

    Component {
        id: datesComponent

        Column {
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

                    text: dates.shownStartText
                    textColor: row.completed ? row.style.completedTaskColor : row.style.dateColor
                    hovered: row.hoveredPart === "start"
                    visible: dates.startShown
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

                    text: dates.shownDueText
                    textColor: row.completed ? row.style.completedTaskColor : row.style.dateColor
                    hovered: row.hoveredPart === "due"
                }
            }

            ObjectChainItem {
                id: contextChain

                objectName: "contextChain"

                objectNameList: row.contextNameList !== undefined ? row.contextNameList : []
                maxWidth: row.width - 2 * x
                iconSource: "qrc:/icons/context/context_gray.svg"
                textColor: row.completed ? row.style.completedTaskColor : appStyle.components.objectChainItem.fontColor
                bgVisible: row.hoveredPart === "context"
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
