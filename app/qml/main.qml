import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15
import com.brenik.managers 1.0
import "Components"
import "Menus"

ApplicationWindow {
    id: mainWindow

    // Set by the passcode lock while it is shown: every command, shortcut and
    // bar stands aside.
    property bool locked: false
    readonly property bool hasActiveTextEdit: activeFocusItem !== null
                                              && String(activeFocusItem).indexOf("QQuickTextEdit") !== -1
    readonly property bool welcomeShown: popupHelper.welcomeWizardPopup !== undefined
                                         && popupHelper.welcomeWizardPopup !== null
    // The page whose edit panel and rows count: the search page while the
    // search overlay is shown, else the page of the section.
    readonly property var activePage: searchLoader.visible ? searchLoader.item : contentLoader.item
    // The side panel's sections; the inbox and the daily plan count their tasks.
    readonly property var sections: [
        { itemName: qsTr("Zelvo Box"), pageName: "ZelvoBoxPage.qml", cacheable: false,
          inactiveIcon: "image://coloredicon/sidebar/zelvo_box_blue.svg" },
        { itemName: qsTr("Daily Plan"), pageName: "DailyPlanPage.qml", cacheable: false,
          inactiveIcon: "image://coloredicon/sidebar/daily_plan_blue.svg", showTextLabel: true },
        { itemName: qsTr("Projects"), pageName: "ProjectsPage.qml", cacheable: true,
          inactiveIcon: "image://coloredicon/sidebar/project_blue.svg" },
        { itemName: qsTr("Contexts"), pageName: "ContextsPage.qml", cacheable: true,
          inactiveIcon: "image://coloredicon/sidebar/context_blue.svg" },
        { itemName: qsTr("Method"), pageName: "MethodPage.qml", cacheable: false,
          inactiveIcon: "image://coloredicon/sidebar/method.svg", hideLabel: true, bottom: true,
          badgeKeyName: "showMethodNewBadge" },
        { itemName: qsTr("Settings"), pageName: "SettingsPage.qml", cacheable: false,
          inactiveIcon: "image://coloredicon/sidebar/settings_blue.svg", hideLabel: true, hasErrorIcon: true,
          badgeKeyName: "showAppearanceNewBadge" }
    ]

    // For the tests: the parts of the window that other documents reach by id.
    readonly property alias pageArea: contentLoader
    readonly property alias contentArea: contentItem
    readonly property alias sidePanelItem: sidePanel
    readonly property alias toolBarItem: toolBar
    readonly property alias searchArea: searchLoader
    readonly property alias busyArea: busyIndicator
    readonly property alias commandState: commands
    readonly property alias popups: popupHelper
    readonly property alias updater: objectUpdater
    // What the commands read of the page shown and of the search page.
    readonly property alias pageState: shownPageState
    readonly property alias searchPageState: searchState

    // Whether the window has been shown since the program started.
    property bool shownBefore: false
    // The title bar follows the theme.
    readonly property color titleBarColor: appStyle.shell.titleBarColor

    signal hideOnClose()

    function showTaskEditItem(project, task) {
        if (welcomeShown)
            popupHelper.welcomeWizardPopup.destroyPopup()
        sidePanel.openDailyPlanPage(task)
        GuiManager.showMainWindow()
    }

    // After the lock, the last popup or the what's-new window: the keys go
    // to the page shown, so that every shortcut works at once.
    function giveKeysToPage() {
        requestActivate()
        var page = activePage
        if (!page)
            return
        if (page.takeKeys !== undefined)
            page.takeKeys()
        else
            page.forceActiveFocus()
    }

    // Before another section shows, the typing in the current row's editors
    // is stored as when the row stops being current; a write the store
    // refused keeps the page, with the editor and its typing open.
    function pageLeft() {
        var page = contentLoader.item
        var row = page && page.currentRow !== undefined ? page.currentRow() : null
        if (!row)
            return true
        row.saveChanges()
        return !row.editRefused
    }

    function shakeWindow() {
        // A shake that starts while one runs keeps its resting place.
        if (!shakeAnimation.running)
            shakeAnimation.originX = x
        shakeAnimation.restart()
    }

    title: qsTr("Zelvora")
    color: appStyle.shell.windowBgColor
    minimumWidth: appStyle.mainWindow.minimumWidth
    minimumHeight: appStyle.mainWindow.minimumHeight
    width: minimumWidth
    height: minimumHeight

    onTitleBarColorChanged: GuiManager.setTitleBarColor(titleBarColor)
    onVisibilityChanged: {
        if (visibility === Window.Minimized || visibility === Window.Hidden)
            return
        // The side panel read its counts as it was built; only a later
        // showing can find them stale, and reading them costs a pass over
        // today's tasks and the repeating tasks' occurrences.
        if (shownBefore)
            sidePanel.updateUI()
        shownBefore = true
        syncTriggers.syncOrExportCalendar()
        if (PasscodeManager.isPasscodeSet
                && PasscodeManager.requirePasscodeOption === PasscodeEnums.WhenAppWindowBecomesActive)
            popupHelper.showCheckPasscodePopup()
    }

    // The window only hides: the program keeps running for its reminders.
    onClosing: {
        close.accepted = false
        if (windowStart.fatalError) {
            GuiManager.quitNow()
            return
        }
        if (PasscodeManager.isPasscodeSet
                && PasscodeManager.requirePasscodeOption === PasscodeEnums.WhenAppWindowBecomesActive)
            popupHelper.showCheckPasscodePopup()
        hideOnClose()
        sidePanel.updateUI()
    }

    // Shown once it has its size and place: a window shown at its minimum
    // size and resized afterwards is laid out and drawn twice, the second
    // time only once the display has answered the resize.
    Component.onCompleted: {
        GuiManager.setTitleBarColor(titleBarColor)
        width = Math.max(minimumWidth, Screen.width * 0.71)
        height = Math.max(minimumHeight, Screen.height * 0.8)
        x = (Screen.width - width) / 2
        y = (Screen.height - height) / 2
        visible = true
        windowStart.run()
    }

    AppStyle {
        id: appStyle
    }

    PopupHelper {
        id: popupHelper

        page: contentLoader.item || null
        menuButton: toolBar.addButton
        projectAddMenu: projectMenuComponent
        contextAddMenu: contextMenuComponent
        updater: AppUpdater
        onWelcomeWizardClosed: windowStart.whatsNewOrUpdateCheck()
        onWhatsNewClosed: mainWindow.giveKeysToPage()
        onOpenPopupsChanged: {
            if (visiblePopupCount === 0)
                mainWindow.giveKeysToPage()
        }
    }

    FunctionHelper {
        id: functionHelper
    }

    // Keys go to what has the focus: an editor, then an open menu, then the
    // window's shortcuts and its Esc.
    KeyRoute {
        id: keyRoute

        window: mainWindow
        menuOpen: !!popupHelper.activeContextMenu
        onWindowEscapeRequested: contentItem.escapeKey()
        onMenuEscapeRequested: popupHelper.activeContextMenu.dismiss()
    }

    ObjectUpdater {
        id: objectUpdater

        onWriteFailed: popupHelper.showWriteError(message)
    }

    AutoSyncManager {
        id: autoSyncManager

        editPanelOpen: sidePanel.currentIndex !== Section.Method
                       && (searchLoader.visible ? searchState.editActive : shownPageState.editActive)
        onDateRefreshRequested: {
            if (sidePanel.currentIndex === Section.DailyPlan && contentLoader.item)
                contentLoader.item.updateSelectedDate()
        }
        onWokeUp: {
            sidePanel.updateUI()
            syncTriggers.syncOrExportCalendar()
        }
    }

    SyncTriggers {
        id: syncTriggers

        sync: SyncManager
        calendar: CalendarManager
        tasks: TaskHandler
        projects: ProjectHandler
        contexts: ContextHandler
        repeatedTasks: RepeatedTaskHelper
        followingObjects: windowStart.followingObjects
        followingTasks: windowStart.followingTasks

        onObjectWritten: autoSyncManager.startSyncDelayed()
    }

    WindowStart {
        id: windowStart

        analytics: AnalyticsManager
        settings: Settings
        store: DatabaseHandler
        updater: AppUpdater
        passcodes: PasscodeManager
        triggers: syncTriggers
        windowVisible: mainWindow.visible
        firstLaunch: FIRST_LAUNCH
        showWhatsNew: SHOW_WHATS_NEW
        serverActive: LOCAL_SERVER_ACTIVE
        serverError: LOCAL_SERVER_ERROR

        onFatalMessageRequested: {
            mainWindow.show()
            popupHelper.showMessageDialog(title, text, windowStart.fatalMessageAnswered)
        }
        onWelcomeRequested: {
            if (popupHelper.showWelcomeWizard())
                welcomeOpened()
        }
        onWhatsNewRequested: popupHelper.showWhatsNewPopup()
        onPasscodeCheckRequested: popupHelper.showCheckPasscodePopup()
        onQuitRequested: GuiManager.quitNow()
    }

    BoundPageState {
        id: shownPageState

        page: contentLoader.item || null
    }

    BoundPageState {
        id: searchState

        page: searchLoader.item
    }

    MainCommands {
        id: commands

        // The current records of the page shown and of the search page.
        readonly property ListPageController pageList: contentLoader.item && contentLoader.item.listController
                                                       ? contentLoader.item.listController : null
        readonly property ListPageController searchList: searchLoader.item ? searchLoader.item.listController : null

        section: sidePanel.currentIndex
        hasPage: shownPageState.hasPage
        searchShown: searchLoader.visible
        syncActive: SyncManager.active
        popupOpen: popupHelper.visiblePopupCount > 0
        contextMenuOpen: popupHelper.activeContextMenu !== undefined && popupHelper.activeContextMenu !== null
        currentPopupName: {
            if (popupHelper.visiblePopupCount === 0)
                return ""
            var popup = popupHelper.getCurrentPopup()
            return popup ? popup.objectName : ""
        }
        locked: mainWindow.locked
        windowVisible: mainWindow.visible
        hasActiveTextEdit: mainWindow.hasActiveTextEdit
        clipboardHasRecord: Clipboard.object.NAME !== undefined
        clipboardHasText: Helper.clipboardHasText
        recentProjectCount: Settings.recentProjects.length
        pageEditActive: shownPageState.editActive
        pageHasSelection: shownPageState.hasSelection
        pageHasCurrentRecord: !!pageList && pageList.currentRecordId !== ""
        pageRowIsTask: !!pageList && pageList.currentIsTask
        pageRowIsRepeated: !!pageList && pageList.currentIsRepeated
        pageRowEditable: !!pageList && pageList.currentEditable
        pageHasTasks: shownPageState.hasTasks
        pageHasNavigation: shownPageState.hasNavigation
        currentProjectId: shownPageState.currentProjectId
        currentContextId: shownPageState.currentContextId
        currentTreeLevel: shownPageState.currentTreeLevel
        currentItemIsNoContext: shownPageState.currentItemIsNoContext
        pageTreeChoiceRemovable: shownPageState.treeChoiceRemovable
        searchHasSelection: searchState.hasSelection
        searchHasCurrentRecord: !!searchList && searchList.currentRecordId !== ""
        searchRowIsTask: !!searchList && searchList.currentIsTask
        searchRowIsRepeated: !!searchList && searchList.currentIsRepeated
    }

    SequentialAnimation {
        id: shakeAnimation

        objectName: "shakeAnimation"
        property real originX: 0

        PropertyAction { target: mainWindow; property: "x"; value: shakeAnimation.originX - 5 }
        PauseAnimation { duration: 100 }
        PropertyAction { target: mainWindow; property: "x"; value: shakeAnimation.originX + 5 }
        PauseAnimation { duration: 100 }
        PropertyAction { target: mainWindow; property: "x"; value: shakeAnimation.originX - 5 }
        PauseAnimation { duration: 100 }
        PropertyAction { target: mainWindow; property: "x"; value: shakeAnimation.originX + 5 }
        PauseAnimation { duration: 100 }
        PropertyAction { target: mainWindow; property: "x"; value: shakeAnimation.originX - 5 }
        PauseAnimation { duration: 100 }
        PropertyAction { target: mainWindow; property: "x"; value: shakeAnimation.originX }
    }

    Timer {
        id: searchStringTimer

        interval: 200
        repeat: false
        onTriggered: contentItem.currentSearchString = toolBar.currentSearchString
    }

    menuBar: MainMenuBar {
        window: mainWindow
        commands: mainWindow.commandState
        actions: windowActions
    }

    Component {
        id: projectMenuComponent

        ProjectAddMenu {
            window: mainWindow
        }
    }

    Component {
        id: contextMenuComponent

        ContextAddMenu {
            window: mainWindow
        }
    }

    MainActions {
        id: windowActions

        window: mainWindow
        commands: mainWindow.commandState
        popups: popupHelper
    }

    // Quitting with typing not yet stored asks first.
    UnsavedTyping {
        id: unsavedTyping

        popups: popupHelper
        // The pages kept while another shows hold their panels' typing too;
        // the search's counts only while it shows.
        pages: {
            var list = [searchLoader.visible ? searchLoader.item : null, contentLoader.item]
            var kept = contentLoader.cachedPages
            for (var url in kept) {
                if (list.indexOf(kept[url]) < 0)
                    list.push(kept[url])
            }
            return list
        }
    }

    Connections {
        target: GuiManager

        function onWindowDidShow() {
            sidePanel.updateUI()
            syncTriggers.syncOrExportCalendar()
        }

        function onQuitQuestionRequested() {
            unsavedTyping.askBeforeQuit()
        }
    }

    ServiceMessages {
        id: serviceMessages

        updater: AppUpdater
        calendar: CalendarManager
        exporter: ExportHelper
        sync: SyncManager

        onMessageRequested: popupHelper.showMessageDialog(title, text)
        onFolderMessageRequested: popupHelper.showMessageBox(title, text, function() { serviceMessages.openFolder(folder) },
                                                             qsTr("Open Folder"), true)
        onWindowRequested: GuiManager.showMainWindow()
        onSyncAccountRequested: contentItem.openSyncTab()
    }

    Connections {
        target: DataFileRescue

        function onSaveOffered(title, text) {
            GuiManager.showMainWindow()
            popupHelper.showMessageBox(title, text, function() { DataFileRescue.save() }, qsTr("Save to New File"), true)
        }
        function onQuitOffered(title, text) {
            GuiManager.showMainWindow()
            var popup = popupHelper.showDocument("MessagePopup", {
                titleText: title, messageText: text, rejectButtonVisible: true,
                acceptButtonText: qsTr("Save and Quit"), discardButtonText: qsTr("Quit Without Saving")
            })
            if (!popup)
                return
            popup.accepted.connect(function() { DataFileRescue.saveAndQuit() })
            popup.discarded.connect(function() { DataFileRescue.quitWithoutSaving() })
        }
        function onSavedMessageRequested(title, text, folder) {
            popupHelper.showMessageBox(title, text, function() { serviceMessages.openFolder(folder) },
                                       qsTr("Open Folder"), true)
        }
        function onMessageRequested(title, text) { popupHelper.showMessageDialog(title, text) }
    }

    Connections {
        target: DataFileCheck

        function onRepairOffered(title, text) {
            popupHelper.showMessageBox(title, text, function() { DataFileCheck.repair() }, qsTr("Repair"), true)
        }
        function onMessageRequested(title, text) { popupHelper.showMessageDialog(title, text) }
        function onFolderMessageRequested(title, text, folder) {
            popupHelper.showMessageBox(title, text, function() { serviceMessages.openFolder(folder) },
                                       qsTr("Open Folder"), true)
        }
    }

    ContentArea {
        id: contentItem

        anchors.fill: parent
        section: sidePanel.currentIndex
        pageState: shownPageState
        searchPageState: searchState
        sectionHeader: contentLoader.item ? contentLoader.item.sectionHeader : ""
        searchShown: searchLoader.visible
        searchActive: toolBar.searchActive
        available: commands.available
        addAvailable: commands.addAction
        propertiesAvailable: commands.properties
        popups: popupHelper
        sync: SyncManager
        analytics: AnalyticsManager
        exporter: ExportHelper
        keyboard: KeyboardHelper

        onRequestSearch: toolBar.searchField.forceActiveFocus()
        onAbortSearch: toolBar.searchField.abort()
        onSectionRequested: {
            if (mainWindow.pageLeft())
                sidePanel.currentIndex = section
        }
        onEditPanelCloseRequested: mainWindow.activePage.hideEditPanel()
        onSelectionClearRequested: mainWindow.activePage.clearItemsSelection()
        onTreeSelectionClearRequested: contentLoader.item.clearTreeItemsSelection()
        onSyncTabRequested: contentLoader.item.openSyncTab()
        onZelvoBoxTaskRequested: windowActions.addZelvoBoxTask.trigger()
        onProjectRequested: windowActions.addProject.trigger()
        onFolderRequested: windowActions.addFolder.trigger()
        onContextRequested: windowActions.addContext.trigger()
        onPropertiesRequested: windowActions.properties.trigger()

        SidePanel {
            id: sidePanel

            // Whether the section shows now: the page shown may keep it.
            function turnTo(section) {
                contentItem.showSection(section)
                return currentIndex === section
            }

            function openZelvoBoxPage(task, onlySelect, historyItem) {
                if (!turnTo(Section.ZelvoBox))
                    return
                if (task)
                    contentLoader.item.selectTask(task, onlySelect)
                if (historyItem)
                    contentLoader.item.setHistoryItem(historyItem)
            }

            function openDailyPlanPage(task, onlySelect) {
                if (!turnTo(Section.DailyPlan))
                    return
                if (task)
                    contentLoader.item.selectTask(task, onlySelect)
            }

            function openProjectPage(project, task, historyItem) {
                if (!turnTo(Section.Projects))
                    return
                if (project)
                    contentLoader.item.selectTreeItem(project, historyItem, true)
            }

            function openContextPage(context, task, historyItem) {
                if (!turnTo(Section.Contexts))
                    return
                if (context)
                    contentLoader.item.selectTreeItem(context, historyItem, true)
            }

            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            enabled: commands.sidePanel
            model: mainWindow.sections
            currentIndex: Section.DailyPlan

            onLauncherCountRead: Helper.setBadgeLabelTaskCount(count)
            onItemClicked: {
                contentItem.abortSearch()
                if (index === currentIndex)
                    shownPageState.resetSelection()
                else
                    contentItem.showSection(index)
            }

            onCurrentIndexChanged: {
                if (currentIndex === Section.ZelvoBox) {
                    Settings.recentProjects = Helper.handleRecentProjectList(
                                Settings.recentProjects,
                                { ID: PredefinedDataHelper.zelvoBoxId, NAME: qsTr("Zelvo Box") })
                } else if (currentIndex === Section.DailyPlan) {
                    updateUI()
                }
                contentLoader.showSection(currentIndex)
            }
        }

        ToolBar {
            id: toolBar

            anchors.left: sidePanel.right
            anchors.right: parent.right
            anchors.top: parent.top
            enabled: commands.toolBar
            title: mainWindow.sections[sidePanel.currentIndex].itemName
            showHideLeftPanelButton: sidePanel.currentIndex > Section.ZelvoBox && sidePanel.currentIndex < Section.Settings
            exportButtonEnabled: sidePanel.currentIndex !== Section.Method && commands.pageHasTasks
            addButtonEnabled: commands.addAction

            onAddButtonClicked: contentItem.addAction()
            onSyncButtonClicked: contentItem.syncAction()
            onExportButtonClicked: contentItem.exportObjectListToPdf()
            onCurrentSearchStringChanged: searchStringTimer.restart()
            onSearchActiveChanged: {
                if (searchActive)
                    searchLoader.active = true
            }
        }

        PageArea {
            id: contentLoader

            anchors.left: sidePanel.right
            anchors.right: parent.right
            anchors.top: toolBar.bottom
            anchors.bottom: parent.bottom
            // The search overlay covers the area: a list page stays shown
            // under it, out of reach of the pointer and the keys, rather than
            // leave the scene and come back with every search; the other
            // pages hide.
            visible: !busyIndicator.visible && (!searchLoader.visible || commands.pageList !== null)
            enabled: !searchLoader.visible
            store: DatabaseHandler
            sync: SyncManager
            sections: mainWindow.sections

            Component.onCompleted: showSection(sidePanel.currentIndex)
        }

        Loader {
            id: searchLoader

            anchors.fill: contentLoader
            // Made when the search is first used: its model holds every object.
            active: false
            asynchronous: true
            source: "qrc:/Pages/SearchPage.qml"
            visible: status === Loader.Ready && contentItem.currentSearchString !== "" && toolBar.searchActive
        }

        Item {
            id: busyIndicator

            anchors.centerIn: contentLoader
            width: 60
            height: 60
            visible: contentLoader.pageIsLoading || (SyncManager.active && contentLoader.pageChangedDuringSync)

            ColoredIcon {
                anchors.fill: parent
                source: "image://coloredicon/other/busy_indicator.svg"
                sourceSize: Qt.size(60, 60)

                RotationAnimation on rotation {
                    running: busyIndicator.visible
                    from: 0
                    to: 360
                    loops: Animation.Infinite
                    duration: appStyle.components.toolButton.rotationDuration
                }
            }
        }
    }

    footer: StyledStatusBar {
        visible: !mainWindow.welcomeShown && !mainWindow.locked
        text: {
            if (SyncManager.active)
                return qsTr("Synchronizing... %1%").arg(SyncManager.syncProgress)
            var last = SyncManager.lastSyncDateTime
            if (last && !isNaN(last.getTime())) {
                var now = Helper.now()
                if (last.toDateString() === now.toDateString())
                    return qsTr("Last synced: today %1").arg(last.toLocaleTimeString(Qt.locale(Helper.localeName),
                                                                                      Locale.NarrowFormat))
                return qsTr("Last synced: %1").arg(last.toLocaleString(Qt.locale(Helper.localeName), Locale.NarrowFormat))
            }
            return qsTr("Sync hasn't been performed yet")
        }
    }
}
