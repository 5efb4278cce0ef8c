import QtQml 2.15
import com.brenik.managers 1.0

// When each command of the main window may run: the menu items, the window's
// shortcuts, the tool bar and the side panel. The window feeds in its state;
// the rules live here so they read as one table.
QtObject {
    // The section shown (a Section value) and whether its page exists.
    property int section: Section.DailyPlan
    property bool hasPage: false
    property bool searchShown: false
    property bool syncActive: false
    property bool popupOpen: false
    property bool contextMenuOpen: false
    // The name of the popup on top while one is open.
    property string currentPopupName: ""
    // While the passcode lock is shown nothing may act behind it.
    property bool locked: false
    property bool windowVisible: true
    property bool hasActiveTextEdit: false
    property bool clipboardHasRecord: false
    property bool clipboardHasText: false
    property int recentProjectCount: 0

    // The page's state.
    property bool pageEditActive: false
    property bool pageHasSelection: false
    property bool pageHasCurrentRecord: false
    property bool pageRowIsTask: false
    property bool pageRowIsRepeated: false
    property bool pageRowEditable: true
    property bool pageHasTasks: false
    property bool pageHasNavigation: false
    property string currentProjectId: ""
    property string currentContextId: ""
    property int currentTreeLevel: 0
    property bool currentItemIsNoContext: false
    // The page's tree holds a choice of the user's that Delete can take.
    property bool pageTreeChoiceRemovable: false

    // The search list's selection while the search overlay is shown.
    property bool searchHasSelection: false
    property bool searchHasCurrentRecord: false
    property bool searchRowIsTask: false
    property bool searchRowIsRepeated: false

    readonly property bool available: !locked
    readonly property bool menuAvailable: available && !popupOpen
    readonly property bool noSync: !syncActive

    // The row the edit commands act on: the search list's while it is shown,
    // else the page's outside the Method section.
    readonly property bool rowSelected: searchShown ? searchHasSelection : section !== Section.Method && pageHasSelection
    // The record the commands on one row act on.
    readonly property bool rowCurrent: searchShown ? searchHasCurrentRecord
                                                   : section !== Section.Method && pageHasCurrentRecord
    readonly property bool rowIsTask: searchShown ? searchRowIsTask : pageRowIsTask
    readonly property bool rowIsRepeated: searchShown ? searchRowIsRepeated : pageRowIsRepeated
    readonly property bool rowEditable: searchShown || pageRowEditable

    readonly property bool addZelvoBoxTask: menuAvailable && noSync
    readonly property bool addTask: menuAvailable && hasPage && noSync
                                    && (section === Section.ZelvoBox || section === Section.DailyPlan
                                        || (section === Section.Projects && currentProjectId !== "")
                                        || (section === Section.Contexts && (currentContextId !== "" || currentItemIsNoContext)))
    readonly property bool addProject: menuAvailable && section === Section.Projects && !searchShown && hasPage
                                       && currentProjectId === "" && noSync
    readonly property bool addFolder: addProject && currentTreeLevel < TREE_LEVEL_LIMIT
    readonly property bool addContext: menuAvailable && section === Section.Contexts && !searchShown && hasPage
                                       && currentTreeLevel < TREE_LEVEL_LIMIT && noSync
    readonly property bool recentProjects: menuAvailable && recentProjectCount > 0
    readonly property bool sync: menuAvailable && noSync
    readonly property bool settings: menuAvailable
    readonly property bool printList: menuAvailable && section !== Section.Method && pageHasTasks
    // Without a row of the list, what the user chose in a tree page's tree.
    readonly property bool deleteObject: menuAvailable && (rowSelected ? !rowCurrent || rowEditable
                                                                       : !searchShown && pageTreeChoiceRemovable
                                                                         && (section === Section.Projects
                                                                             || section === Section.Contexts))
    readonly property bool cut: menuAvailable && !(rowCurrent && (!rowIsTask || rowIsRepeated))
                                && (rowCurrent || hasActiveTextEdit)
    readonly property bool copy: menuAvailable && !(rowCurrent && rowIsTask && rowIsRepeated)
                                 && ((rowCurrent && rowEditable) || hasActiveTextEdit)
    readonly property bool paste: menuAvailable && ((clipboardHasRecord && !searchShown)
                                                    || (clipboardHasText && hasActiveTextEdit))
    readonly property bool selectAll: menuAvailable && hasActiveTextEdit
    readonly property bool goTo: menuAvailable
    // The built-in projects have no panel and no description to edit.
    readonly property bool properties: menuAvailable && rowCurrent && rowEditable
    readonly property bool description: properties
    readonly property bool navigationPanel: menuAvailable && !searchShown && pageHasNavigation
    readonly property bool closeWindow: menuAvailable && windowVisible
    readonly property bool openWindow: menuAvailable && !windowVisible
    readonly property bool help: menuAvailable

    // The window's own shortcuts and the bars.
    // The method and settings pages have nothing to add; the search overlay
    // above them adds to the Zelvo Box.
    readonly property bool addAction: available && noSync && !pageEditActive
                                      && (searchShown || (section !== Section.Method && section !== Section.Settings))
    readonly property bool save: available
    readonly property bool returnKey: available && ((menuAvailable && rowCurrent)
                                                    || (popupOpen && (currentPopupName === "DateTimeEditPopup"
                                                                      || currentPopupName === "TreeViewPopup")))
    readonly property bool upDown: available && !contextMenuOpen && section !== Section.Method
    readonly property bool escapeKey: available
    readonly property bool toolBar: available
    readonly property bool sidePanel: available
}
