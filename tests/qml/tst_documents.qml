import QtQuick 2.15
import com.brenik.managers 1.0
import "qrc:/"
import "qrc:/Menus"
import "qrc:/Components" as Components

// Every document of the program is created in the light and the dark
// appearance without a single warning (the gate checks after each row).
ZrTestCase {
    id: testCase

    name: "Documents"

    // Initial properties of documents that cannot stand alone; a new document
    // that needs some adds its entry here.
    readonly property var initialProperties: ({
        "qrc:/Menus/MainActions.qml": { window: windowParts, commands: commands, popups: popupHelper },
        "qrc:/UnsavedTyping.qml": { popups: popupHelper, pages: [] },
        "qrc:/Menus/MainMenuBar.qml": { window: windowParts, commands: commands, actions: actions },
        "qrc:/Menus/ProjectAddMenu.qml": { window: windowParts },
        "qrc:/Menus/ContextAddMenu.qml": { window: windowParts },
        "qrc:/Delegates/ListDelegate.qml": { index: 0, listItemRole: {}, dueStateRole: 0, startTextRole: "",
                                             dueTextRole: "", planDayRole: undefined },
        "qrc:/Delegates/DraggableDelegate.qml": { rowObject: {} },
        "qrc:/Delegates/MemoRow.qml": { rowObject: {} },
        "qrc:/Delegates/ObjectListDelegate.qml": { rowObject: {} },
        "qrc:/Delegates/TaskListDelegate.qml": { rowObject: {} },
        "qrc:/Delegates/ProjectListDelegate.qml": { rowObject: {} },
        "qrc:/Delegates/FolderListDelegate.qml": { rowObject: {} },
        "qrc:/Delegates/ContextListDelegate.qml": { rowObject: {} }
    })

    function init() {
        GuiManager.setAppInDarkMode(false)
    }

    function cleanup() {
        GuiManager.setAppInDarkMode(false)
        checkWarnings()
    }

    function test_document_data() {
        var rows = []
        for (var i = 0; i < APP_DOCUMENTS.length; ++i) {
            var url = APP_DOCUMENTS[i]
            rows.push({ tag: url.replace("qrc:/", "") + " light", url: url, dark: false })
            rows.push({ tag: url.replace("qrc:/", "") + " dark", url: url, dark: true })
        }
        return rows
    }

    function test_document(data) {
        GuiManager.setAppInDarkMode(data.dark)
        if (data.url === "qrc:/Components/ArticleWebView.qml") {
            // Compiled as the article view does, once the web engine is
            // loaded; a real web view is never made in the tests.
            verify(GuiManager.prepareWebView())
            var view = Qt.createComponent(data.url)
            compare(view.status, Component.Ready, view.errorString())
            return
        }
        var component = Qt.createComponent(data.url)
        compare(component.status, Component.Ready, component.errorString())
        var object = createTemporaryObject(component, testCase, initialProperties[data.url] || {})
        verify(object, data.url)
    }

    function test_everyFolderIsCovered() {
        verify(APP_DOCUMENTS.indexOf("qrc:/main.qml") !== -1)
        verify(APP_DOCUMENTS.indexOf("qrc:/Components/AppStyle.qml") !== -1)
    }

    // The main window's helpers, which the documents reach by these ids.
    ContentArea {
        id: contentItem
        anchors.fill: parent
    }

    FunctionHelper {
        id: functionHelper
    }

    PopupHelper {
        id: popupHelper
    }

    // What the pages read of the window beside the helpers.
    Item {
        id: searchLoader

        visible: false
    }

    Item {
        id: toolBar

        property bool backButtonEnabled: false
        property bool forwardButtonEnabled: false

        signal backButtonClicked()
        signal forwardButtonClicked()
        signal hideTreeButtonClicked()
    }

    // The section pages tell it when their new content was seen.
    Components.SidePanel {
        id: sidePanel

        visible: false
    }

    AutoSyncManager {
        id: autoSyncManager
    }

    ObjectUpdater {
        id: objectUpdater
    }

    // The window as the lock screen reaches it by its id.
    readonly property QtObject mainWindow: windowParts

    // What the menus, the actions and the lock screen read of the window.
    QtObject {
        id: windowParts

        property bool welcomeShown: false
        property bool locked: false
        readonly property var pageArea: searchLoader
        readonly property var popups: popupHelper
        readonly property PageState pageState: PageState {}
        readonly property var contentArea: contentItem
    }

    MainCommands {
        id: commands
    }

    MainActions {
        id: actions

        window: windowParts
        commands: commands
        popups: popupHelper
    }
}
