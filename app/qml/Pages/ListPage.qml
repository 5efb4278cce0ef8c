import QtQuick 2.15
import QtQml 2.15
import QtQml.Models 2.15
import QtQuick.Layouts 1.15
import com.brenik.managers 1.0
import "../Components"
import ".."

// A page with a list of rows from a handler's model and the edit panel at its
// right. Several rows can be selected: the page's selection holds their
// records' IDs, and the rows reach it through the list view.
Page {
    id: listPage

    // A handler's sort model: the page reads its summary again at each
    // updated(), lists its tasks with getTaskList() and frees it with
    // requestDeletion().
    property var model: null
    property Component delegate
    property string sectionProperty: ""
    property var mainSectionNameUpdater: null
    // False for a model the page shares (the search model): it is not freed
    // with the page.
    property bool ownsModel: true
    readonly property real delegateWidth: listView.viewport.width
    readonly property var editItem: editPanel.item
    readonly property bool isEditActive: editItem !== null && editItem.state !== ""
    readonly property string editObjectId: {
        var content = isEditActive ? editItem.editContent : null
        var record = !content ? undefined
                   : editItem.state === "task" ? content.editTask
                   : editItem.state === "project" ? content.editProject
                   : editItem.state === "folder" ? content.editFolder
                   : editItem.state === "context" ? content.editContext : undefined
        return record && record.ID !== undefined ? String(record.ID) : ""
    }
    // The record the window's commands act on, by its ID ("" for none); the
    // list's current row shows it.
    readonly property string currentRecordId: controller.currentRecordId
    // A row without a record (the contexts' "No context") is drawn selected
    // when current, but gives the commands nothing to act on.
    readonly property bool hasSelectedListItem: currentRecordId !== "" || selection.count > 0
    // The row that shows the current record (with its section header).
    readonly property alias listCurrentItem: listView.currentItem
    // The rows of the delegate model: the view's count, read through the
    // scroll view, does not tell bindings (the window's print and export
    // rule) of every change.
    readonly property int itemCount: delegateModel.count
    property alias noActiveObjectsText: listView.noActiveObjectsText
    property alias headerVisible: listView.headerVisible
    property alias headerComponent: listView.header
    readonly property alias headerItem: listView.headerItem
    property alias noActiveObjectsItemVisible: listView.noActiveObjectsItemVisible
    property alias noTasksCustomContent: listView.noTasksCustomContent
    property alias sectionDelegate: listView.sectionDelegate
    property alias sectionInfoHash: listView.sectionInfoHash
    property alias emptySpaceContextMenu: listView.emptySpaceContextMenu
    readonly property alias listView: listView
    // The window's keys, edit commands and tool bar reach the page the user
    // sees: a section's page while the search overlay is hidden (the overlay
    // covers that page without hiding it), the search page while it shows.
    property bool inSearchOverlay: false
    readonly property bool receivesCommands: visible && searchLoader.visible === inSearchOverlay
    readonly property alias delegateModel: delegateModel
    // The records selected together, by their IDs.
    readonly property alias selection: selection
    // The setting that keeps the page's navigation panel (a tree, a
    // calendar) shown or hidden across starts; empty without a panel.
    property string navigationSetting: ""
    // Whether the user wants the panel shown (it also gives way to the edit panel).
    readonly property bool navigationPanelShown: navigationSetting !== "" && Settings[navigationSetting]
    // False while the list placeholder's article is shown: the tool bar's
    // back and forward walk the article then.
    readonly property bool handleToolbarButtons: articlePlaceholder === null
    // Whether the page's rows go to print and export (a tree page offers
    // them only while a project or context is chosen).
    property bool exportsTasks: true
    // Flips at every update of the model, so that what reads the rows
    // (getCurrentTasks(), the tool bar's export state) is read again.
    readonly property alias listModelUpdated: controller.listModelUpdated
    // Where the page's paste puts the clipboard's record; a page without
    // one takes nothing.
    property PastePlace pastePlace: null
    // The places the user visited, walked by the tool bar's back and forward.
    property HistoryStack pageHistory: null
    // The list placeholder whose article is shown, null when none.
    readonly property var articlePlaceholder: listView.noTasksCustomItem !== null
                                              && listView.noTasksCustomItem.articleShown ? listView.noTasksCustomItem
                                                                                         : null
    // What the tool bar's back and forward walk for the page.
    readonly property alias toolBarWalk: toolBarWalk
    // The page's current record and the window's commands on it.
    readonly property alias listController: controller
    // The sections folded by their headers; a page names their usage events.
    readonly property alias sectionFolds: sectionFolds
    // The navigation panel's setting, switched by the tool bar's tree button
    // and the View menu (toggle()); a page names the button's usage events.
    readonly property alias navigationToggle: navigationToggle

    signal showCurrentItemDescription()
    signal showCurrentItemProperties()
    signal copyActionClicked()
    signal cutActionClicked()
    signal pasteActionClicked()
    signal deleteActionClicked()
    signal emptySpaceClicked()
    signal aboutToAddItemsToSplitView()
    // The window's Delete with no row of the list chosen: a page with a
    // navigation panel deletes what the user chose there, if anything.
    signal navigationDeleteRequested()
    // Before selectTask looks for the task's row: a page that shows the task
    // elsewhere first (the daily plan, on its day) turns there.
    signal taskSelectionRequested(var task)
    // The tool bar's back or forward reached a place of pageHistory.
    signal historyPlaceChosen(var place)

    function positionViewAtBeginning() {
        listView.positionViewAtBeginning()
    }

    function resetSectionProperty() {
        sectionProperty = ""
    }

    function setSectionPropertyDelayed(value) {
        functionHelper.callAfterProcessEventQueue(function() { listPage.sectionProperty = value })
    }

    function showEditPanel(state, initObject) {
        // Made at its first use: most visits to a page never open it.
        editPanel.active = true
        if (!editItem)
            return
        if (isEditActive && initObject && editObjectId !== "" && editObjectId === initObject.ID)
            return
        var opensCurrent = initObject && currentRecordId !== "" && initObject.ID === currentRecordId
        editItem.showPanel(state, initObject)
        // The panel made anew can have the list lay out the rows' changes it
        // still had pending, and the current record move with them while the
        // panel was empty: a panel opened for the current record shows the
        // record current now. One opened for another record (the page's own
        // project from its header) stays with it.
        var record = opensCurrent && isEditActive && currentRecordId !== "" && currentRecordId !== editObjectId
                ? controller.currentRecord() : ({})
        if (record.ID !== undefined)
            editItem.showPanel(Records.kind(record), record)
    }

    // The row that shows the current record, when the list has made it: the
    // one at the record's place (the list's own current item may be a row it
    // has since set aside for another record).
    function currentRow() {
        var wrapper = controller.currentIndex >= 0 ? listView.listView.itemAtIndex(controller.currentIndex) : null
        return wrapper && wrapper.contentItem && wrapper.objectId !== "" && wrapper.objectId === currentRecordId
                ? wrapper.contentItem : null
    }

    // The usage category of the current record's row ("" without its row).
    function currentCategory() {
        var row = currentRow()
        return row ? row.analyticsCategory : ""
    }

    // A row's edit button: its record becomes current and shows in the panel.
    function openEditor(row, kind, category) {
        controller.openEditor(row.rowObject, kind)
        AnalyticsManager.sendEvent(category, "OPEN_EDIT_SCREEN")
    }

    function hideEditPanel() {
        if (isEditActive)
            editItem.cancelClicked()
    }

    // Before the page steps through its history the panel lets its record
    // go: the place reached shows other rows, or another section. What was
    // typed is stored for the record the panel was opened for; a refused
    // write keeps the page and the panel as they are, with the typing.
    function leaveEditPanel() {
        if (!isEditActive)
            return true
        if (editItem.hasChanges())
            return editItem.save() || !isEditActive
        editItem.cancelClicked()
        return true
    }

    // The keys come back to the page (after a popup, the lock or another
    // window): to the current row's open editor, else the edit panel's field
    // that had them, else the list.
    function takeKeys() {
        var row = listCurrentItem ? listCurrentItem.contentItem : null
        if (row && row.nameEditorOpen && row.nameEditor)
            row.nameEditor.setFocus()
        else if (row && row.memoEditorOpen && row.memoEditor)
            row.memoEditor.setFocus()
        else if (isEditActive)
            editItem.takeKeys()
        else
            forceActiveFocus()
    }

    function getCurrentTasks() {
        listModelUpdated
        return exportsTasks && model ? model.getTaskList() : []
    }

    // The task's row becomes current once the events pending are handled and,
    // unless onlySelect, the edit panel shows the task.
    function selectTask(task, onlySelect) {
        if (!task)
            return
        taskSelectionRequested(task)
        var index = model ? model.getIndexByObjectId(task.ID) : -1
        // A folded section keeps no row for the task: the sections open.
        if (index < 0 && model && sectionFolds.folded.length > 0) {
            sectionFolds.unfoldAll()
            index = model.getIndexByObjectId(task.ID)
        }
        if (index < 0)
            return
        functionHelper.callAfterProcessEventQueue(function() {
            controller.selectRecord(task.ID)
            if (!onlySelect && controller.currentRecordId === task.ID)
                listPage.showEditPanel("task", controller.currentRecord())
        })
    }

    function setCurrentIndex(index) {
        controller.select(index)
    }

    function decrementCurrentIndex() {
        controller.step(-1)
    }

    function incrementCurrentIndex() {
        controller.step(1)
    }

    function clearItemsSelection() {
        selection.clear()
        controller.clearCurrent()
    }

    // The model's rows give way to others as change() runs (the daily plan's
    // next day, in the same model): as with a new model, the list starts at
    // its top with no row current or selected, and the rows in view are made
    // before those of the cache (rows inserted into a view that holds its
    // model would all be made at once, down to the end of its cache).
    function replaceRows(change) {
        internal.replacingModel = true
        listView.listView.replacingModel = true
        listView.cacheFill.afterNextFrame()
        // Cleared first: the view would otherwise make the first new row current.
        controller.clearCurrent()
        change()
        controller.clearCurrent()
        selection.clear()
        internal.replacingModel = false
        listView.listView.replacingModel = false
        scrollToBeginning.restart()
    }

    // A kept page behind another lets its list go (release() frees the model)
    // and reads it again when it returns (read() makes it anew), at the same
    // place: the current record and the list's scroll position. The rows
    // selected beside the current one are not kept.
    function letListGo(release) {
        var view = listView.listView
        var top = view.indexAt(view.width / 2, view.contentY)
        var row = top >= 0 ? view.itemAtIndex(top) : null
        internal.awayRecordId = currentRecordId
        internal.awayTopRow = row ? top : -1
        internal.awayTopOffset = row ? view.contentY - row.y : 0
        internal.listAway = true
        release()
    }

    function takeListBack(read) {
        read()
        internal.listAway = false
        scrollToBeginning.stop()
        if (internal.awayRecordId !== "")
            controller.selectRecord(internal.awayRecordId)
        // By the row at the top: the rows are made anew, and the view's
        // origin moves with the heights it has met.
        var view = listView.listView
        if (internal.awayTopRow >= 0 && internal.awayTopRow < view.count) {
            view.positionViewAtIndex(internal.awayTopRow, ListView.Beginning)
            view.contentY += internal.awayTopOffset
        }
    }

    onModelChanged: {
        // Let go, the view holds no rows and makes no placeholder.
        if (internal.listAway && !model) {
            listView.model = null
            delegateModel.model = model
            return
        }
        // A new model gets new rows: the delegate model is emptied first, so no
        // row of the old model keeps its place with the old record. The view
        // lets go of the delegate model meanwhile and takes it back as a new
        // one, so it makes the rows in view at once and those in its cache
        // between frames, after the first.
        replaceRows(function() {
            listView.model = null
            delegateModel.model = null
            delegateModel.model = model
            listView.model = delegateModel
        })
    }

    onIsEditActiveChanged: {
        if (!isEditActive)
            editPanelClosed.restart()
    }

    onShowCurrentItemDescription: {
        var row = controller.currentRecord().ID !== undefined ? currentRow() : null
        if (row)
            row.switchMemoField()
    }

    // With the panel open on the current record, its save closes it;
    // otherwise the panel shows the current record.
    onShowCurrentItemProperties: {
        var record = controller.currentRecord()
        if (record.ID === undefined)
            return
        var editedId = isEditActive ? editObjectId : ""
        if (isEditActive)
            editItem.saveClicked()
        if (editedId === "" || editedId !== record.ID) {
            var row = currentRow()
            if (row)
                AnalyticsManager.sendEvent(row.analyticsCategory, "OPEN_EDIT_SCREEN")
            showEditPanel(Records.kind(record), controller.currentRecord())
        }
    }

    onCopyActionClicked: {
        var record = controller.currentRecord()
        if (record.ID === undefined || !controller.currentEditable || controller.currentIsRepeated)
            return
        Clipboard.setObject(record)
        var kind = Records.kind(record)
        if (kind === "project" || kind === "context")
            AnalyticsManager.sendEvent(currentCategory(), "COPY_" + kind.toUpperCase())
    }

    onCutActionClicked: {
        var record = controller.currentRecord()
        if (record.ID === undefined || !controller.currentIsTask || controller.currentIsRepeated)
            return
        Clipboard.setObject(record)
        objectUpdater.removeTask(record)
    }

    // The records selected go together; without any, the current record.
    onDeleteActionClicked: {
        var records = selection.records()
        if (records.length === 0) {
            var record = controller.currentRecord()
            if (record.ID === undefined) {
                navigationDeleteRequested()
                return
            }
            if (!controller.currentEditable)
                return
            records = [record]
        }
        var texts = RowRules.deletionQuestion(records)
        if (!texts.title)
            return
        var category = currentCategory()
        popupHelper.showQuestionDialog(texts.title, texts.question, function() {
            RowActions.remove(objectUpdater, AnalyticsManager, category, records)
        })
    }

    onPasteActionClicked: controller.paste()

    // What the current row was editing is kept when the user clicks beside the rows.
    onEmptySpaceClicked: {
        var row = currentRow()
        if (row)
            row.saveChanges()
    }

    Component.onCompleted: {
        aboutToAddItemsToSplitView()
        addItemToSplitView(listView)
        addItemToSplitView(editPanel)
        itemsAdded()
    }

    Component.onDestruction: {
        if (ownsModel && model)
            model.requestDeletion()
    }

    resources: [
        QtObject {
            id: internal

            property bool replacingModel: false
            // The list let go while the page is behind another, and where it stood.
            property bool listAway: false
            property string awayRecordId: ""
            property int awayTopRow: -1
            property real awayTopOffset: 0
            // A handler's sort model, which folds sections (not a property
            // the fold's bindings write, which would loop).
            readonly property bool sortsRows: !!listPage.model && listPage.model.activeObjectCount !== undefined
            readonly property bool hasActiveObjects: listPage.model !== null && listPage.model !== undefined
                                                     && listPage.model.activeObjectCount > 0
        },

        // The window's keys and edit commands, the current row's copy, cut,
        // delete and edit button, the page's paste, and the model's updates.
        ListPageController {
            id: controller

            commandSource: contentItem
            receivesCommands: listPage.receivesCommands
            movesBlocked: popupHelper.visiblePopupCount !== 0 || listPage.isEditActive
            model: listPage.model
            editedRecordId: listPage.editObjectId
            pastePlace: listPage.pastePlace
            clipboard: Clipboard
            // Set even when it stands there: a list told it has no current row
            // does not make its first row current as rows come.
            onSelectionMoved: listView.currentIndex = row
            onCopyRequested: listPage.copyActionClicked()
            onCutRequested: listPage.cutActionClicked()
            onDeleteRequested: listPage.deleteActionClicked()
            onPasteRequested: listPage.pasteActionClicked()
            onEditorRequested: listPage.showEditPanel(kind, record)
            onPasteRefused: popupHelper.showMessageDialog(title, text)
            onWriteFailed: popupHelper.showWriteError()
            // Nothing is written into a removed record: the panel says so and closes.
            onEditedRecordRemoved: {
                if (listPage.isEditActive)
                    listPage.editItem.closeRemoved()
            }
            // While the panel is open, a record made current shows in it.
            onCurrentChanged: {
                var id = controller.currentRecordId
                // The current record went (removed, moved, filtered out): the
                // rows selected with it are not what the user sees selected.
                if (id === "")
                    selection.clear()
                if (internal.replacingModel || !listPage.isEditActive || id === "" || id === listPage.editObjectId)
                    return
                var record = controller.currentRecord()
                if (record.ID !== undefined)
                    listPage.showEditPanel(Records.kind(record), record)
            }
        },

        SectionFolds {
            id: sectionFolds

            onUsageEvent: AnalyticsManager.sendEvent(category, action)
        },

        NavigationToggle {
            id: navigationToggle

            active: listPage.receivesCommands && listPage.navigationSetting !== ""
            settings: Settings
            setting: listPage.navigationSetting

            onUsageEvent: AnalyticsManager.sendEvent(category, action)
        },

        Connections {
            target: toolBar
            ignoreUnknownSignals: true

            function onHideTreeButtonClicked() { navigationToggle.click() }
        },

        DelegateModel {
            id: delegateModel

            model: listPage.model
            delegate: listPage.delegate
        },

        ListSelection {
            id: selection

            model: internal.sortsRows ? listPage.model : null
        },

        // The tool bar walks the page's history, or the placeholder's article
        // while it is shown; a page without either leaves the bar alone.
        ToolBarWalk {
            id: toolBarWalk

            bar: toolBar
            active: listPage.receivesCommands && (listPage.pageHistory !== null || listPage.articlePlaceholder !== null)
            history: listPage.pageHistory
            article: listPage.articlePlaceholder ? listPage.articlePlaceholder.webView.navigator : null
            asksBeforeHistoryStep: true
            onHistoryStepAsked: {
                if (!listPage.leaveEditPanel())
                    return
                if (forward)
                    forwardClicked()
                else
                    backClicked()
            }
            onPlaceChosen: listPage.historyPlaceChosen(place)
            // Back to the section the marker names; the daily plan and the
            // inbox select the marker's task.
            onMarkerChosen: {
                switch (SectionMarker.section(marker)) {
                case Section.DailyPlan:
                    sidePanel.openDailyPlanPage(TaskHandler.getTaskById(SectionMarker.taskId(marker)), true)
                    break
                case Section.ZelvoBox:
                    sidePanel.openZelvoBoxPage(TaskHandler.getTaskById(SectionMarker.taskId(marker)), true)
                    break
                case Section.Projects:
                    sidePanel.openProjectPage()
                    break
                case Section.Contexts:
                    sidePanel.openContextPage()
                    break
                }
            }
            onArticleLeft: listPage.articlePlaceholder.articleShown = false
        },

        Timer {
            id: scrollToBeginning

            interval: 5
            onTriggered: listPage.positionViewAtBeginning()
        },

        Binding {
            target: listView.listView.section
            property: "property"
            value: listPage.sectionProperty
        },

        // A folded section keeps one row in the model, its header's: the
        // view makes no row for the others.
        Binding {
            target: listPage.model
            property: "sectionRole"
            value: listPage.sectionProperty
            when: internal.sortsRows
            restoreMode: Binding.RestoreNone
        },

        Binding {
            target: listPage.model
            property: "foldedSections"
            value: listPage.sectionProperty !== "" ? sectionFolds.folded : []
            when: internal.sortsRows
            restoreMode: Binding.RestoreNone
        },

        // Showing the panel for another object empties its state for a moment:
        // the panel has closed only when it is still empty after that.
        Timer {
            id: editPanelClosed

            interval: 0
            onTriggered: {
                if (!listPage.isEditActive)
                    autoSyncManager.startSyncDelayed()
            }
        },

        StyledListView {
            id: listView

            Layout.fillWidth: true
            Layout.minimumWidth: 200
            model: delegateModel
            rowSource: listPage.model
            selection: selection
            mainSectionName: {
                controller.listModelUpdated
                return listPage.mainSectionNameUpdater ? listPage.mainSectionNameUpdater() : ""
            }
            // Not changed by a list let go: the change scrolls the list to its beginning.
            noActiveObjectsItemVisible: !internal.hasActiveObjects && !internal.listAway
            onEmptySpaceClicked: listPage.emptySpaceClicked()
            // A click or the view's own keys: the row's record becomes current.
            onCurrentIndexChanged: controller.viewMoved(currentIndex)
        },

        // While the edit panel is open the list stands aside, dimmed.
        MouseArea {
            objectName: "editPanelShield"
            parent: listView
            anchors.fill: parent
            z: 1000
            visible: listPage.isEditActive
            acceptedButtons: Qt.AllButtons
            onWheel: wheel.accepted = true

            Rectangle {
                anchors.fill: parent
                color: appStyle.pageFrame.editShadeColor
                opacity: listPage.isEditActive ? 0.15 : 0

                Behavior on opacity { NumberAnimation { duration: 300 } }
            }
        },

        Loader {
            id: editPanel

            // The panel's width, known before it is first made: the split
            // view lays it out hidden.
            Layout.minimumWidth: appStyle.components.editItem.width
            Layout.maximumWidth: appStyle.components.editItem.width
            active: false
            visible: listPage.isEditActive
            sourceComponent: Component {
                EditItem {
                }
            }
        }
    ]
}
