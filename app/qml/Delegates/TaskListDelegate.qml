import QtQuick 2.15
import com.brenik.managers 1.0
import "../Components"

// A task in a list: check box, name, dates with their marks, the project and
// context paths and the memo, each editable in place.
MemoRow {
    id: row

    property string taskName
    property var startDateTime
    property var dueDateTime
    property var projectNameList
    property var contextNameList
    property bool repeated: false
    property bool hasReminder: false
    property bool isRepeatedTask: rowObject !== undefined && rowObject !== null && "REPEATED" in rowObject
    property var taskObject: rowObject
    property bool disableDoubleClickOnProject: false
    property bool disableDoubleClickOnContext: false
    // The most reminders the system keeps at once; 0 when it sets no limit.
    property int notificationLimit: Qt.platform.os === "osx" ? 64 : 0
    property alias headerText: nameLabel.text

    property bool nameEditorOpen: false
    readonly property TaskRowController controller: dates
    // The tick shows at once, the state changes a moment later.
    readonly property bool completionPreview: controller.completionPending
    // A single click on a chain waits for a second one before its picker opens.
    readonly property bool pickerPending: controller.pickerPending

    readonly property Item startValue: startLoader.item ? startLoader.item.value : null
    // The editors and buttons exist only while they show: most rows never
    // show them, and a new list makes many rows.
    readonly property bool memoButtonShown: !nameEditorOpen && (hasMemo || (!completed && buttonsShown))
    readonly property alias nameEditor: nameEditorLoader.item

    signal completeCheckBoxClicked()
    signal taskNameEdited(string newName)

    function openNameEditor() {
        makeCurrent()
        nameEditorOpen = true
        nameEditor.text = EditSave.editableName(taskName)
        nameEditor.setFocus()
    }

    function saveName() {
        var typed = nameEditor.text
        var text = EditSave.trimmed(typed)
        nameEditorOpen = false
        editRefused = false
        if (text !== "" && text !== EditSave.editableName(taskName).trim())
            taskNameEdited(text)
        if (editRefused) {
            nameEditorOpen = true
            nameEditor.text = typed
        }
    }

    function saveChanges() {
        if (nameEditorOpen)
            saveName()
        if (memoEditorOpen)
            saveMemo()
    }

    function openEditor() {
        return nameEditorOpen ? nameEditor : memoEditorOpen ? memoEditor : null
    }

    function handleDoubleClick(event) {
        if (completed)
            return
        switch (RowGeometry.partAt(parts, pointerOrigin, Qt.point(event.x, event.y))) {
        case "project":
            controller.cancelPick()
            if (!disableDoubleClickOnProject)
                openOwner("PROJECT")
            break
        case "context":
            controller.cancelPick()
            if (!disableDoubleClickOnContext)
                openOwner("CONTEXT")
            break
        case "name":
            openNameEditor()
            break
        case "memo":
            openMemoEditor()
            break
        default:
            editButtonClicked()
        }
    }

    // The page of the task's project or context ("PROJECT" or "CONTEXT")
    // opens with the owner chosen and the way back to this row's page; the
    // inbox opens as it is.
    function openOwner(kind) {
        var owner = controller.ownerPage(taskObject, kind)
        var key = controller.historyKey(sidePanel.currentIndex, taskObject.ID)
        if (owner.page === "inbox")
            sidePanel.openZelvoBoxPage(undefined, undefined, key)
        else if (owner.page === "project")
            sidePanel.openProjectPage(owner.record, undefined, key)
        else
            sidePanel.openContextPage(owner.record, undefined, key)
    }

    // Moves the task to another day (a drop on the daily plan or a calendar day).
    function changeDueDate(newDate) {
        var time = WallClock.timeOf(Settings.defaultDueTime)
        var change = controller.redatedChange(taskObject, newDate, time.hours, time.minutes)
        if (!change.ID)
            return
        if (!RowActions.moveReminders(NotificationManager, taskObject, change, notificationLimit))
            popupHelper.showNotificationLimitMessage()
        AnalyticsManager.sendEvent(analyticsCategory, "MOVED_TASK_DAY")
        objectUpdater.updateTask(change)
    }

    function changeParent(parentId) {
        objectUpdater.updateTask({ ID: taskObject.ID, PARENT: parentId })
    }

    function changeContext(contextId) {
        objectUpdater.updateTask({ ID: taskObject.ID, CONTEXT: contextId })
    }

    function showDateTimeEditPopup(isStartDate) {
        dates.open(isStartDate, isStartDate ? startValue : dueValue)
    }

    dragKey: "task"
    contextMenu: taskMenu
    parts: ({ start: startValue, due: dueValue, project: projectChain, context: contextChain, name: nameLabel,
              memo: memoItem })
    hoverParts: !completed && !nameEditorOpen
    memoX: datesFlow.x
    memoY: chainsFlow.y + chainsFlow.height + style.topMargin
    memoWidth: datesFlow.width
    linesHeight: header.height + datesFlow.height + chainsFlow.height + 5 * style.topMargin

    onSetAside: {
        nameEditorOpen = false
        controller.cancelPending()
    }
    // Made anew before the wait ends (its list read again), the row still
    // hands the user's tick on, unless the task itself went (cut or removed).
    Component.onDestruction: {
        var stored = controller.completionPending ? TaskHandler.getTaskById(taskObject.ID) : null
        if (stored && stored.ID && (stored.STATE & DELETED_OBJECT_STATE) === 0)
            controller.completeNow()
    }
    // A completing row folds its memo.
    onCompletionPreviewChanged: {
        if (completionPreview)
            memoUnfolded = false
    }
    onPartClicked: {
        if (completed || nameEditorOpen)
            return
        if (part === "start" || part === "due") {
            if (repeated)
                editButtonClicked()
            else
                showDateTimeEditPopup(part === "start")
        } else if (part === "project" || part === "context") {
            controller.pickSoon(part.toUpperCase())
        }
    }
    onCompleteCheckBoxClicked: {
        AnalyticsManager.sendEvent(analyticsCategory, completed ? "UNDO_COMPLETE" : "COMPLETE")
        var change = controller.completionChange(taskObject, !completed)
        if (taskObject.PERIOD)
            objectUpdater.completeRepeatedTask(change)
        else
            objectUpdater.updateTask(change)
    }
    onTaskNameEdited: {
        AnalyticsManager.sendEvent(analyticsCategory, "EDIT_NAME")
        editRefused = !objectUpdater.updateTask({ ID: taskObject.ID, NAME: newName.trim() })
    }
    onMemoTextEdited: {
        AnalyticsManager.sendEvent(analyticsCategory, "EDIT_MEMO")
        editRefused = !objectUpdater.updateTask({ ID: taskObject.ID, MEMO: newText.trim() })
    }
    onCopyButtonClicked: Clipboard.setObject(taskObject)
    onCutButtonClicked: {
        Clipboard.setObject(taskObject)
        objectUpdater.removeTask(taskObject)
    }

    DateEditing {
        id: dates

        startDateTime: row.startDateTime
        dueDateTime: row.dueDateTime
        listItem: row.listItem
        onEdited: {
            var change = dateChange(row.taskObject.ID, isStartDate, value)
            if (!RowActions.moveReminders(NotificationManager, row.taskObject, change, row.notificationLimit))
                popupHelper.showNotificationLimitMessage()
            AnalyticsManager.sendEvent(row.analyticsCategory, "EDIT_DATE_TIME")
            objectUpdater.updateTask(change)
        }
        onCompletionDue: {
            Logger.info("Task state change requested.")
            row.completeCheckBoxClicked()
        }
        onPickerDue: {
            var project = treeModelType === "PROJECT"
            picker.open(project ? projectChain : contextChain, treeModelType,
                        project ? row.taskObject.PARENT : row.taskObject.CONTEXT)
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
            if (treeModelType === "PROJECT")
                row.changeParent(itemId)
            else
                row.changeContext(itemId)
            AnalyticsManager.sendEvent(row.analyticsCategory, treeModelType === "PROJECT" ? "EDIT_PROJECT" : "EDIT_CONTEXT")
        }
    }

    Item {
        id: header

        x: row.style.sideMargin
        y: row.style.topMargin
        width: row.width - 2 * row.style.sideMargin
        height: Math.max(checkBox.height, row.nameEditorOpen ? nameEditorLoader.height : nameLabel.height)

        Rectangle {
            id: checkBox

            objectName: "completeCheckBox"

            readonly property var boxStyle: appStyle.components.taskCheckBox

            width: boxStyle.size
            height: boxStyle.size
            radius: Math.min(boxStyle.bigRadius, width / 2)
            color: "transparent"
            border.width: boxStyle.borderWidth
            border.color: row.completed ? boxStyle.activeBorderColor : boxStyle.inactiveBorderColor

            Image {
                objectName: "completeTick"

                anchors.centerIn: parent
                width: checkBox.boxStyle.tickSize
                height: checkBox.boxStyle.tickSize
                fillMode: Image.PreserveAspectFit
                // Loaded only while it shows: most rows are not completed.
                source: row.completionPreview !== row.completed ? "qrc:/icons/checkbox/mark_active.svg" : ""
                visible: row.completionPreview !== row.completed
            }

            MouseArea {
                anchors.fill: parent
                anchors.margins: -4
                enabled: !row.nameEditorOpen
                onClicked: row.controller.completeSoon()
            }
        }

        Text {
            id: nameLabel

            objectName: "taskName"

            x: checkBox.width + row.style.sideSpacing
            width: header.width - x - row.style.editButtonSize - 42
            textFormat: Text.StyledText
            wrapMode: Text.Wrap
            linkColor: appStyle.accent
            text: UrlHelper.convertToHtmlUrls(Records.shownName(row.taskName))
            color: row.completed ? row.style.completedTaskColor : row.style.taskColor
            font.pixelSize: row.style.headerFontSize
            font.bold: appStyle.darkMode
            visible: !row.nameEditorOpen
            onLinkActivated: Qt.openUrlExternally(link)
        }

        // The loaders below are placed by what they load: an inactive
        // loader keeps no bindings of its own.
        Loader {
            id: nameEditorLoader

            active: row.nameEditorOpen
            sourceComponent: Component {
                StyledTextArea {
                    objectName: "nameEditor"

                    x: nameLabel.x
                    width: header.width - nameLabel.x
                    naturalHeight: row.style.headerFontSize + 2 * appStyle.components.styledTextArea.sideMargin
                    maximumLength: 500
                    placeholderText: qsTr("Input task name")
                    showPlaceholderWhenFocusOn: true
                    fontSize: row.style.headerFontSize
                    color: appStyle.rows.nameEditorBgColor
                    onReturnKeyPressed: row.saveName()
                    onShiftReturnKeysPressed: addNewLine()
                    onEscapeKeyPressed: row.nameEditorOpen = false
                }
            }
        }

        Loader {
            active: row.memoButtonShown
            sourceComponent: Component {
                Item {
                    width: header.width

                    // A name of several lines laid out once more, invisibly,
                    // where the end of its last line can be asked for (the memo
                    // button stands there); a name of one line ends at its width.
                    Loader {
                        id: nameMeasure

                        x: nameLabel.x
                        width: nameLabel.width
                        active: nameLabel.lineCount > 1
                        sourceComponent: Component {
                            TextEdit {
                                opacity: 0
                                enabled: false
                                readOnly: true
                                textFormat: TextEdit.RichText
                                wrapMode: TextEdit.Wrap
                                text: nameLabel.text
                                font: nameLabel.font
                            }
                        }
                    }

                    // An icon button's look and press, in fewer objects: most
                    // rows with a memo show it. Its icons are plain files, so
                    // they come from the image cache.
                    EqualSidedIcon {
                        objectName: "memoButton"

                        // The end of the name's last line (read again when the name wraps anew).
                        readonly property Item measure: nameMeasure.item
                        readonly property rect lastLine: !measure ? Qt.rect(nameLabel.contentWidth, 0, 0, 0)
                                                         : measure.contentHeight >= 0 && measure.width >= 0
                                                           ? measure.positionToRectangle(measure.length)
                                                           : Qt.rect(0, 0, 0, 0)

                        x: nameLabel.x + lastLine.x + 12
                        y: lastLine.y + 2
                        iconSize: 18
                        source: row.hasMemo ? "qrc:/icons/listitem/memo_gray.svg"
                                            : "qrc:/icons/listitem/memo_gray_add.svg"
                        enabled: !row.memoEditorOpen
                        opacity: memoButtonArea.pressed ? 0.6 : 1

                        Behavior on opacity {
                            NumberAnimation { duration: appStyle.components.iconButton.opacityAnimationDuration }
                        }

                        MouseArea {
                            id: memoButtonArea

                            anchors.fill: parent
                            onClicked: row.switchMemoField()
                        }
                    }
                }
            }
        }

        Loader {
            active: !row.completed && !row.nameEditorOpen && row.buttonsShown
            sourceComponent: Component {
                IconButton {
                    objectName: "editButton"

                    x: header.width - row.style.editButtonSize
                    y: 5
                    size: row.style.editButtonSize
                    inactiveIcon: "qrc:/icons/listitem/edit_gray.svg"
                    onClicked: row.editButtonClicked()
                }
            }
        }
    }

    Flow {
        id: datesFlow

        x: header.x + nameLabel.x
        y: header.y + header.height + row.style.topMargin
        width: header.width - nameLabel.x
        spacing: 3

        // The start, made for a task that has one (or while it is being chosen).
        Loader {
            id: startLoader

            active: dates.startShown
            visible: active
            sourceComponent: Component {
                Row {
                    readonly property alias value: startDateValue

                    spacing: datesFlow.spacing
                    // A little more room before the due date.
                    rightPadding: spacing + 7

                    Text {
                        text: qsTr("start date:")
                        font.pixelSize: row.style.fontSize
                        color: row.completed ? row.style.completedTaskColor : appStyle.rows.captionColor
                    }

                    DateValue {
                        id: startDateValue

                        objectName: "startValue"

                        text: dates.shownStartText
                        textColor: row.completed ? row.style.completedTaskColor : row.style.dateColor
                        hovered: row.hoveredPart === "start"
                    }
                }
            }
        }

        Text {
            text: qsTr("due date:")
            font.pixelSize: row.style.fontSize
            color: row.completed ? row.style.completedTaskColor : appStyle.rows.captionColor
        }

        DateValue {
            id: dueValue

            objectName: "dueValue"

            text: dates.shownDueText
            hovered: row.hoveredPart === "due"
            textColor: row.completed ? row.style.completedTaskColor
                                     : dates.shownDueState === RowDates.Overdue ? appStyle.colors.red
                                     : dates.shownDueState === RowDates.DueToday ? appStyle.colors.green
                                     : row.style.dateColor
        }

        Loader {
            active: row.hasReminder
            visible: active
            sourceComponent: Component {
                Image {
                    objectName: "reminderMark"

                    width: row.style.infoIconSize
                    height: width
                    fillMode: Image.PreserveAspectFit
                    source: "qrc:/icons/task/clock_gray.svg"
                }
            }
        }

        Loader {
            active: row.repeated
            visible: active
            sourceComponent: Component {
                Image {
                    objectName: "repeatMark"

                    width: row.style.infoIconSize
                    height: width
                    fillMode: Image.PreserveAspectFit
                    source: "qrc:/icons/task/repeat_gray.svg"
                }
            }
        }
    }

    Flow {
        id: chainsFlow

        x: datesFlow.x
        y: datesFlow.y + datesFlow.height + row.style.topMargin
        width: datesFlow.width
        spacing: row.style.objectChainFlowSpacing

        ObjectChainItem {
            id: projectChain

            objectName: "projectChain"

            objectNameList: row.projectNameList !== undefined ? row.projectNameList : []
            maxWidth: row.width - 2 * (header.x + nameLabel.x)
            iconSource: row.taskObject && row.taskObject.PARENT === PredefinedDataHelper.zelvoBoxId
                        ? "qrc:/icons/treeview/zelvo_box_gray.svg" : "qrc:/icons/project/project_list_gray_filled.svg"
            textColor: row.completed ? row.style.completedTaskColor : appStyle.components.objectChainItem.fontColor
            bgVisible: row.hoveredPart === "project"
            visible: row.projectNameList !== undefined
        }

        Item {
            width: 3
            height: 1
        }

        ObjectChainItem {
            id: contextChain

            objectName: "contextChain"

            objectNameList: row.contextNameList !== undefined ? row.contextNameList : []
            maxWidth: projectChain.maxWidth
            iconSource: "qrc:/icons/context/context_gray.svg"
            textColor: projectChain.textColor
            bgVisible: row.hoveredPart === "context"
            visible: row.contextNameList !== undefined
        }
    }

    // The line under the row (a splitter's look, without its options).
    Rectangle {
        y: row.height - height
        width: row.width
        height: row.style.splitterHeight
        color: appStyle.components.splitter.bgColor
    }

    Component {
        id: taskMenu

        ZrMenu {
            id: menu

            property bool multiSelectionItemsOnly: false

            ZrMenuItem {
                text: row.completed ? qsTr("Mark as not complete") : qsTr("Mark as completed")
                visible: !menu.multiSelectionItemsOnly
                onTriggered: row.controller.completeSoon()
            }
            ZrMenuItem {
                text: qsTr("Go to this project")
                visible: !menu.multiSelectionItemsOnly
                onTriggered: row.openOwner("PROJECT")
            }
            ZrMenuItem {
                text: qsTr("Go to this context")
                visible: !menu.multiSelectionItemsOnly
                onTriggered: row.openOwner("CONTEXT")
            }
            ZrMenuItem {
                text: qsTr("Edit Task")
                visible: !menu.multiSelectionItemsOnly
                onTriggered: row.editButtonClicked()
            }
            ZrMenuItem {
                text: menu.multiSelectionItemsOnly ? qsTr("Delete selected items") : qsTr("Delete Task")
                onTriggered: row.handleDeleteObjects()
            }
            ZrMenuItem {
                text: qsTr("Cut")
                visible: !menu.multiSelectionItemsOnly
                itemEnabled: !row.isRepeatedTask
                onTriggered: row.cutButtonClicked()
            }
            ZrMenuItem {
                text: qsTr("Copy")
                visible: !menu.multiSelectionItemsOnly
                itemEnabled: !row.isRepeatedTask
                onTriggered: row.copyButtonClicked()
            }
        }
    }
}
