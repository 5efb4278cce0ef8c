import QtQuick 2.15
import com.brenik.managers 1.0
import "../Components"
import "RowRules.js" as RowRules
import "../Components/Records.js" as Records
import "../Components/EditSave.js" as EditSave

// A task in a list: check box, name, dates with their marks, the project and
// context paths and the memo, each editable in place.
DraggableDelegate {
    id: row

    property string taskName
    property var startDateTime
    property var dueDateTime
    property var projectNameList
    property var contextNameList
    property string memoText
    property bool repeated: false
    property bool hasReminder: false
    property bool isRepeatedTask: rowObject !== undefined && rowObject !== null && "REPEATED" in rowObject
    property var taskObject: rowObject
    property bool disableDoubleClickOnProject: false
    property bool disableDoubleClickOnContext: false
    property bool hovered: false
    // The most reminders the system keeps at once; 0 when it sets no limit.
    property int notificationLimit: Qt.platform.os === "osx" ? 64 : 0
    property alias memoVisible: memoLabel.visible
    property alias headerText: nameLabel.text
    property alias memoLabelText: memoLabel.text

    property bool nameEditorOpen: false
    property bool memoEditorOpen: false
    // Set by a handler whose write the store refused: the editor then stays
    // open with what was typed, for another try once the cause is gone.
    property bool editRefused: false
    property bool memoUnfolded: false
    property bool completionPreview: false
    property bool heightAnimated: false
    // The values being edited in an open date popup (null while none is open).
    property bool startPopupOpen: false
    property bool duePopupOpen: false
    property var tempStartDateTime: null
    property var tempDueDateTime: null
    property string pendingPicker
    // The row's timers, made on first use: most rows never start one.
    property Timer scrollTimer: null
    property Timer completionTimer: null
    property Timer pickerTimer: null
    readonly property bool pickerPending: pickerTimer !== null && pickerTimer.running

    readonly property QtObject style: appStyle.delegates.taskListDelegate
    readonly property bool hasMemo: memoText !== ""
    readonly property var shownStart: startPopupOpen ? tempStartDateTime : startDateTime
    readonly property var shownDue: duePopupOpen ? tempDueDateTime : dueDateTime
    readonly property bool buttonsShown: isCurrent || hovered
    readonly property Item startValue: startLoader.item ? startLoader.item.value : null
    // The editors and buttons exist only while they show: most rows never
    // show them, and a new list makes many rows.
    readonly property bool memoButtonShown: !nameEditorOpen && (hasMemo || (!completed && buttonsShown))
    readonly property alias nameEditor: nameEditorLoader.item
    readonly property alias memoEditor: memoEditorLoader.item

    signal editButtonClicked()
    signal completeCheckBoxClicked()
    signal returnButtonClicked()
    signal copyButtonClicked()
    signal cutButtonClicked()
    signal taskNameEdited(string newName)
    signal memoTextEdited(string newText)

    function completionDue() {
        Logger.info("Task state change requested.")
        completeCheckBoxClicked()
        completionPreview = false
    }

    function pickerDue() {
        if (pendingPicker === "PROJECT")
            showProjectsPopup()
        else
            showContextsPopup()
    }

    // Brings the whole row into view once its height has changed.
    function scrollIntoView() {
        if (listItem && listItem.viewControl)
            listItem.viewControl.positionViewAtIndex(currentItemIndex, ListView.Contain)
    }

    // The stored task for a repeat occurrence (the series), else the row's copy.
    function editableRecord() {
        return isRepeatedTask ? TaskHandler.getTaskById(taskObject.ID) : Records.copy(taskObject)
    }

    function hit(item, point) {
        if (!item || !item.visible || item.width <= 0)
            return false
        var origin = item.mapToItem(dragContent, 0, 0)
        return point.x >= origin.x && point.x < origin.x + item.width
                && point.y >= origin.y && point.y < origin.y + item.height
    }

    function rowPoint(event) {
        return listItem ? dragContent.mapFromItem(listItem, event.x, event.y) : Qt.point(event.x, event.y)
    }

    function makeCurrent() {
        if (listItem && listItem.viewControl)
            listItem.viewControl.currentIndex = currentItemIndex
    }

    // Completion: the tick shows at once, the state changes 100 ms later.
    function completeClicked() {
        completionPreview = true
        memoUnfolded = false
        timer("completionTimer", 100, completionDue).restart()
    }

    function openNameEditor() {
        makeCurrent()
        nameEditorOpen = true
        nameEditor.text = EditSave.editableName(taskName)
        nameEditor.setFocus()
    }

    function saveName() {
        var typed = nameEditor.text
        var text = typed.trim()
        nameEditorOpen = false
        editRefused = false
        if (text !== "" && text !== EditSave.editableName(taskName).trim())
            taskNameEdited(text)
        if (editRefused) {
            nameEditorOpen = true
            nameEditor.text = typed
        }
    }

    function openMemoEditor() {
        makeCurrent()
        memoUnfolded = false
        memoEditorOpen = true
        memoEditor.text = memoText
        memoEditor.setFocus()
        AnalyticsManager.sendEvent(analyticsCategory, "OPEN_MEMO")
    }

    function closeMemoEditor() {
        memoEditorOpen = false
        AnalyticsManager.sendEvent(analyticsCategory, "CLOSE_MEMO")
    }

    function saveMemo() {
        var text = memoEditor.text.trim()
        editRefused = false
        if (text !== memoText) {
            memoTextEdited(text)
            if (editRefused)
                return
            memoUnfolded = text !== ""
        }
        closeMemoEditor()
    }

    function saveChanges() {
        if (nameEditorOpen)
            saveName()
        if (memoEditorOpen)
            saveMemo()
    }

    function switchMemoField() {
        heightAnimated = true
        if (hasMemo) {
            memoUnfolded = !memoUnfolded
        } else if (!memoEditorOpen) {
            openMemoEditor()
        } else {
            closeMemoEditor()
        }
        var scroll = timer("scrollTimer", 0, scrollIntoView)
        scroll.interval = memoUnfolded || memoEditorOpen ? style.openAnimationDuration : style.closeAnimationDuration
        scroll.restart()
    }

    // The history key of a jump from this row: the current page's code and the task.
    function historyKey() {
        var codes = ["zbpage", "dppage", "prjpage", "ctxpage"]
        var index = typeof sidePanel !== "undefined" ? sidePanel.currentIndex : -1
        return "%1_%2".arg(index >= 0 && index < codes.length ? codes[index] : "").arg(taskObject.ID)
    }

    function openProject() {
        var parentId = taskObject.PARENT
        if (parentId === PredefinedDataHelper.zelvoBoxId)
            sidePanel.openZelvoBoxPage(undefined, undefined, historyKey())
        else if (parentId === PredefinedDataHelper.oneStepActionsId)
            sidePanel.openProjectPage({ ID: parentId }, undefined, historyKey())
        else
            sidePanel.openProjectPage(ProjectHandler.getProjectById(parentId), undefined, historyKey())
    }

    function openContext() {
        var contextId = taskObject.CONTEXT
        sidePanel.openContextPage(contextId ? ContextHandler.getContextById(contextId) : "nocontext",
                                  undefined, historyKey())
    }

    function handleClickExtra(event) {
        if (completed || event.button !== Qt.LeftButton || nameEditorOpen || event.modifiers !== Qt.NoModifier)
            return
        var point = rowPoint(event)
        if (hit(startValue, point)) {
            if (repeated)
                editButtonClicked()
            else
                showDateTimeEditPopup(true)
        } else if (hit(dueValue, point)) {
            if (repeated)
                editButtonClicked()
            else
                showDateTimeEditPopup(false)
        } else if (hit(projectChain, point)) {
            pendingPicker = "PROJECT"
            timer("pickerTimer", 120, pickerDue).restart()
        } else if (hit(contextChain, point)) {
            pendingPicker = "CONTEXT"
            timer("pickerTimer", 120, pickerDue).restart()
        }
    }

    function handleDoubleClick(event) {
        if (completed)
            return
        var point = rowPoint(event)
        if (hit(projectChain, point)) {
            if (pickerTimer)
                pickerTimer.stop()
            if (!disableDoubleClickOnProject)
                openProject()
        } else if (hit(contextChain, point)) {
            if (pickerTimer)
                pickerTimer.stop()
            if (!disableDoubleClickOnContext)
                openContext()
        } else if (hit(nameLabel, point)) {
            openNameEditor()
        } else if (hit(memoLabel, point)) {
            openMemoEditor()
        } else {
            editButtonClicked()
        }
    }

    function handlePositionChanged(event) {
        if (completed || nameEditorOpen)
            return
        var point = rowPoint(event)
        if (startValue)
            startValue.hovered = hit(startValue, point)
        dueValue.hovered = hit(dueValue, point)
        projectChain.bgVisible = hit(projectChain, point)
        contextChain.bgVisible = hit(contextChain, point)
    }

    // Reminders of the task that fall at the old start or due move to the new
    // one; a removed date drops them.
    function reassignNotifications(object, isStartDate, newDateTime) {
        var stored = TaskHandler.getTaskById(object.ID)
        var key = isStartDate ? "STARTDATE" : "DUEDATE"
        var oldRequest = { ID: object.ID }
        oldRequest[key] = stored ? (isStartDate ? stored.START : stored.DUE) : undefined
        if (!NotificationManager.hasScheduledNotifications(object.ID))
            return
        var types = []
        for (var type = 0; type <= 8; ++type) {
            if (NotificationManager.hasScheduledNotification(oldRequest, type)) {
                types.push(type)
                NotificationManager.removeScheduledNotification(oldRequest, type)
            }
        }
        if (!RowRules.isDate(newDateTime))
            return
        for (var i = 0; i < types.length; ++i) {
            if (notificationLimit > 0 && NotificationManager.notificationCount() >= notificationLimit) {
                popupHelper.showNotificationLimitMessage()
                return
            }
            var request = { ID: object.ID, NAME: object.NAME }
            request[key] = newDateTime
            NotificationManager.scheduleNotification(request, types[i])
        }
    }

    function defaultTime(setting) {
        var time = WallClock.timeOf(setting)
        return [time.hours, time.minutes]
    }

    // Moves the task to another day (a drop on the daily plan or a calendar day).
    function changeDueDate(newDate) {
        var record = editableRecord()
        if (!record || !record.ID)
            return
        var time = defaultTime(Settings.defaultDueTime)
        var change = controller.redatedChange(record, newDate, time[0], time[1])
        reassignNotifications(record, false, change.DUE)
        if (change.START !== undefined)
            reassignNotifications(record, true, change.START)
        AnalyticsManager.sendEvent(analyticsCategory, "MOVED_TASK_DAY")
        objectUpdater.updateTask(change)
    }

    function changeParent(parentId) {
        objectUpdater.updateTask({ ID: taskObject.ID, PARENT: parentId })
    }

    function changeContext(contextId) {
        objectUpdater.updateTask({ ID: taskObject.ID, CONTEXT: contextId })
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
        var date = RowRules.isDate(value) ? value : undefined
        var change = { ID: taskObject.ID }
        if (isStartDate) {
            change.START = date
        } else {
            change.DUE = date
            if (!date)
                change.PERIOD = ""
        }
        reassignNotifications(Records.overlaid(taskObject, change), isStartDate, date)
        AnalyticsManager.sendEvent(analyticsCategory, "EDIT_DATE_TIME")
        objectUpdater.updateTask(change)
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
            var time = defaultTime(isStartDate ? Settings.defaultStartTime : Settings.defaultDueTime)
            popup.initTimeEdit(time[0], time[1])
        }
        var label = isStartDate ? startValue : dueValue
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

    // The tree picker under (or above) a chain; the choice goes to the task.
    function showPickerAt(chain, treeModelType) {
        var height = appStyle.popups.treeViewPopup.height
        var popup = popupHelper.showTreeViewPopup(treeModelType, height)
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
        var x = point.x + 30 + width > area.width ? area.width - width - 30 : point.x
        popup.moveTo(x, y)
        popup.selectTreeItem(treeModelType === "PROJECT" ? taskObject.PARENT : taskObject.CONTEXT)
        popup.itemChanged.connect(function(itemId) {
            if (treeModelType === "PROJECT")
                row.changeParent(itemId)
            else
                row.changeContext(itemId)
            AnalyticsManager.sendEvent(row.analyticsCategory, treeModelType === "PROJECT" ? "EDIT_PROJECT" : "EDIT_CONTEXT")
        })
    }

    function showProjectsPopup() { showPickerAt(projectChain, "PROJECT") }
    function showContextsPopup() { showPickerAt(contextChain, "CONTEXT") }

    dragKey: "task"
    contextMenu: taskMenu
    height: header.height + datesFlow.height + chainsFlow.height
            + (memoEditorOpen ? memoEditorLoader.height : (memoUnfolded && hasMemo ? memoLabel.height : -style.topMargin))
            + 5 * style.topMargin

    Behavior on height {
        enabled: row.heightAnimated
        NumberAnimation {
            duration: row.style.heightAnimationDuration
            onRunningChanged: {
                if (!running)
                    row.heightAnimated = false
            }
        }
    }

    onCompletedChanged: completionPreview = false
    onIsCurrentChanged: {
        if (!isCurrent)
            saveChanges()
    }
    onReturnButtonClicked: editButtonClicked()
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

    TaskRowController {
        id: controller

        start: row.shownStart
        due: row.shownDue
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

            readonly property QtObject boxStyle: appStyle.components.taskCheckBox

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
                onClicked: row.completeClicked()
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

        Loader {
            id: nameEditorLoader

            x: nameLabel.x
            width: header.width - x
            active: row.nameEditorOpen
            sourceComponent: Component {
                StyledTextArea {
                    objectName: "nameEditor"

                    naturalHeight: row.style.headerFontSize + 2 * appStyle.components.styledTextArea.sideMargin
                    maximumLength: 500
                    placeholderText: qsTr("Input task name")
                    showPlaceholderWhenFocusOn: true
                    customReturnKeyHandler: true
                    fontSize: row.style.headerFontSize
                    color: appStyle.rows.nameEditorBgColor
                    onReturnKeyPressed: row.saveName()
                    onShiftReturnKeysPressed: addNewLine()
                    onEscapeKeyPressed: row.nameEditorOpen = false
                }
            }
        }

        Loader {
            width: header.width
            active: row.memoButtonShown
            sourceComponent: Component {
                Item {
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
            x: header.width - row.style.editButtonSize
            y: 5
            active: !row.completed && !row.nameEditorOpen && row.buttonsShown
            sourceComponent: Component {
                IconButton {
                    objectName: "editButton"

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

            active: RowRules.isDate(row.startDateTime) || row.startPopupOpen
            visible: active
            sourceComponent: Component {
                Row {
                    readonly property alias value: startDateValue

                    spacing: datesFlow.spacing

                    Text {
                        text: qsTr("start date:")
                        font.pixelSize: row.style.fontSize
                        color: row.completed ? row.style.completedTaskColor : appStyle.rows.captionColor
                    }

                    DateValue {
                        id: startDateValue

                        objectName: "startValue"

                        text: controller.startText
                        textColor: row.completed ? row.style.completedTaskColor : row.style.dateColor
                    }

                    Item {
                        width: 7
                        height: 1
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

            text: controller.dueText
            textColor: row.completed ? row.style.completedTaskColor
                                     : controller.dueState === RowDates.Overdue ? appStyle.colors.red
                                     : controller.dueState === RowDates.DueToday ? appStyle.colors.green
                                     : row.style.dateColor
        }

        Loader {
            active: row.hasReminder
            visible: active
            sourceComponent: Component {
                EqualSidedIcon {
                    objectName: "reminderMark"

                    iconSize: row.style.infoIconSize
                    source: "qrc:/icons/task/clock_gray.svg"
                }
            }
        }

        Loader {
            active: row.repeated
            visible: active
            sourceComponent: Component {
                EqualSidedIcon {
                    objectName: "repeatMark"

                    iconSize: row.style.infoIconSize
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
            visible: row.contextNameList !== undefined
        }
    }

    Text {
        id: memoLabel

        objectName: "memoLabel"

        x: datesFlow.x
        y: chainsFlow.y + chainsFlow.height + row.style.topMargin
        width: datesFlow.width
        textFormat: Text.StyledText
        wrapMode: Text.Wrap
        linkColor: appStyle.accent
        // Laid out only while it shows: most rows keep their memo folded.
        text: row.memoUnfolded && row.hasMemo && !row.memoEditorOpen ? UrlHelper.convertToHtmlUrls(row.memoText) : ""
        font.pixelSize: row.style.fontSize
        color: row.style.memoFontColor
        visible: row.memoUnfolded && row.hasMemo && !row.memoEditorOpen
        opacity: visible ? 1 : 0
        onLinkActivated: Qt.openUrlExternally(link)

        // Only the memo button's fold and unfold fade; a row shows its memo at once.
        Behavior on opacity {
            enabled: row.heightAnimated

            NumberAnimation {
                duration: memoLabel.visible ? row.style.openAnimationDuration : row.style.closeAnimationDuration
            }
        }
    }

    Loader {
        id: memoEditorLoader

        x: datesFlow.x
        y: memoLabel.y
        width: datesFlow.width
        active: row.memoEditorOpen
        sourceComponent: Component {
            StyledTextArea {
                objectName: "memoEditor"

                naturalHeight: row.style.fontSize + 2 * appStyle.components.styledTextArea.sideMargin
                maximumLength: 1024
                placeholderText: qsTr("Input memo text")
                showPlaceholderWhenFocusOn: true
                customReturnKeyHandler: true
                fontSize: row.style.fontSize
                fontColor: appStyle.colors.gray
                color: row.style.memoEditorBgColor
                onReturnKeyPressed: row.saveMemo()
                onShiftReturnKeysPressed: addNewLine()
                onEscapeKeyPressed: row.closeMemoEditor()
            }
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
                onTriggered: row.completeClicked()
            }
            ZrMenuItem {
                text: qsTr("Go to this project")
                visible: !menu.multiSelectionItemsOnly
                onTriggered: row.openProject()
            }
            ZrMenuItem {
                text: qsTr("Go to this context")
                visible: !menu.multiSelectionItemsOnly
                onTriggered: row.openContext()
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
