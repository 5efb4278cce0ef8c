import QtQuick 2.15
import QtTest 1.15

// The route of the keys in the real main window, as one table: each holder
// of the keys (an editor of a row or of the edit panel, a popup, an open menu,
// the search, the lock, a row of the list) against Escape, Return, Ctrl+Q,
// Ctrl+1, Delete and Up, with what took the key and what the store holds
// after it. A key taken or refused at one level never reaches the next. On
// the second day the tasks are read from the file.
ZrTestCase {
    id: testCase

    name: "KeyRoute"

    readonly property string passcode: "123456"
    readonly property var keys: [
        { tag: "Escape", key: Qt.Key_Escape, modifiers: Qt.NoModifier },
        { tag: "Return", key: Qt.Key_Return, modifiers: Qt.NoModifier },
        { tag: "Ctrl+Q", key: Qt.Key_Q, modifiers: Qt.ControlModifier },
        { tag: "Ctrl+1", key: Qt.Key_1, modifiers: Qt.ControlModifier },
        { tag: "Delete", key: Qt.Key_Delete, modifiers: Qt.NoModifier },
        { tag: "Up", key: Qt.Key_Up, modifiers: Qt.NoModifier }
    ]
    // What takes each key from each holder, and what the store holds then:
    // "editor" the focused editor (a row's: Escape closes it unsaved, Return
    // saves it; a form's: Escape closes the form unsaved), "menu" the open
    // menu, "popup" the popup on top, "window" the window's command. "ask":
    // Ctrl+Q with typing not yet stored asks before quitting; "quit" quits.
    // A row's typing is stored before another page shows, as when the row
    // stops being current.
    readonly property var table: ({
        "row name editor": { Escape: "editor closes, unsaved", Return: "editor saves", "Ctrl+Q": "ask",
                             "Ctrl+1": "editor saves, window shows the inbox", Delete: "editor", Up: "editor" },
        "row memo editor": { Escape: "editor closes, unsaved", Return: "editor saves", "Ctrl+Q": "ask",
                             "Ctrl+1": "editor saves, window shows the inbox", Delete: "editor", Up: "editor" },
        "panel name": { Escape: "form closes, unsaved", Return: "editor", "Ctrl+Q": "ask",
                        "Ctrl+1": "window shows the inbox", Delete: "editor", Up: "editor" },
        "panel memo": { Escape: "form closes, unsaved", Return: "editor", "Ctrl+Q": "ask",
                        "Ctrl+1": "window shows the inbox", Delete: "editor", Up: "editor" },
        "new-object popup": { Escape: "form closes, unsaved", Return: "editor", "Ctrl+Q": "ask",
                              "Ctrl+1": "nothing", Delete: "editor", Up: "editor" },
        "date popup": { Escape: "popup closes", Return: "popup closes", "Ctrl+Q": "quit",
                        "Ctrl+1": "nothing", Delete: "nothing", Up: "nothing" },
        "tree picker": { Escape: "popup closes", Return: "popup", "Ctrl+Q": "quit",
                         "Ctrl+1": "nothing", Delete: "nothing", Up: "nothing" },
        "open menu": { Escape: "menu closes", Return: "menu", "Ctrl+Q": "quit", "Ctrl+1": "menu", Delete: "menu",
                       Up: "menu" },
        "search field": { Escape: "window ends the search", Return: "window opens the panel", "Ctrl+Q": "quit",
                          "Ctrl+1": "window shows the inbox", Delete: "field", Up: "window moves up" },
        "search overlay with panel": { Escape: "window closes the panel", Return: "window closes the panel",
                                       "Ctrl+Q": "quit", "Ctrl+1": "window shows the inbox",
                                       Delete: "window asks to delete", Up: "nothing" },
        "lock screen": { Escape: "nothing", Return: "nothing", "Ctrl+Q": "quit", "Ctrl+1": "nothing",
                         Delete: "nothing", Up: "nothing" },
        // The row itself has no keys of its own: what the window refuses
        // (deleting a built-in list, anything under a popup) reaches nothing.
        "focused row": { Escape: "window lets go of the row", Return: "window opens the panel", "Ctrl+Q": "quit",
                         "Ctrl+1": "window shows the inbox", Delete: "window asks to delete", Up: "window moves up" },
        "built-in row": { Escape: "window lets go of the row", Return: "nothing", "Ctrl+Q": "quit",
                          "Ctrl+1": "window shows the inbox", Delete: "nothing", Up: "window moves up" },
        "focused row under a popup": { Escape: "popup closes", Return: "nothing", "Ctrl+Q": "quit",
                                       "Ctrl+1": "nothing", Delete: "nothing", Up: "nothing" }
    })

    property var window: null
    property var page: null
    // The tasks of the test, on the daily plan: the first two due today.
    property var made: []
    property int serial: 0
    // What the holder holds, for the checks.
    property var held: ({})

    function today(hours) {
        var day = TestClock.startMoment()
        return new Date(Date.UTC(day.getFullYear(), day.getMonth(), day.getDate(), hours, 0))
    }

    function init() {
        SyncManager.active = false
        Settings.showWelcomeScreen = false
        Settings.showProjectsTip = false
        Settings.showContextsTip = false
        Clipboard.setObject({})
        TestClock.reset()
        Quits.reset()
        ++serial
        made = [TestStore.addTask({ NAME: "Route" + serial + " first", PARENT: PredefinedDataHelper.oneStepActionsId,
                                    DUE: today(18) }),
                TestStore.addTask({ NAME: "Route" + serial + " second", PARENT: PredefinedDataHelper.oneStepActionsId,
                                    DUE: today(19) })]
        TestStore.load()
        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = createTemporaryObject(component, testCase)
        verify(window)
        window.requestActivate()
        tryVerify(function() { return window.active })
        window.sidePanelItem.currentIndex = 1
        tryVerify(function() { page = window.pageArea.item; return page !== null && page.visible && page.model })
        held = {}
    }

    function cleanup() {
        // An editor left open closes before its window goes: the window
        // taken down around an open memo editor lays out its row once more.
        if (held.row && held.row.memoEditorOpen !== undefined)
            held.row.memoEditorOpen = false
        if (window) {
            var open = window.popups.openPopups.slice()
            for (var i = open.length - 1; i >= 0; --i)
                open[i].destroyPopup()
        }
        window = null
        page = null
        if (PasscodeManager.isPasscodeSet)
            verify(PasscodeManager.removePasscode())
        for (var j = 0; j < made.length; ++j) {
            var task = TaskHandler.getTaskById(made[j])
            if (task.ID && (task.STATE & DELETED_OBJECT_STATE) === 0)
                TaskHandler.removeTask(task)
        }
        made = []
        checkWarnings()
    }

    // --- The page's rows ------------------------------------------------------

    function choose(shown, id) {
        var index = -1
        tryVerify(function() { index = shown.model ? shown.model.getIndexByObjectId(id) : -1; return index >= 0 },
                  5000, "a row for " + id)
        shown.listView.listView.positionViewAtIndex(index, ListView.Contain)
        shown.setCurrentIndex(index)
        tryVerify(function() { return shown.listCurrentItem !== null && shown.listCurrentItem.objectId === id })
        return shown.listCurrentItem
    }

    function stored(id) {
        return StoreReader.select("SELECT name, memo, state, due FROM task WHERE id = ?", [id])[0]
    }

    function live(id) {
        return (stored(id).state & DELETED_OBJECT_STATE) === 0
    }

    function typeText(text) {
        for (var i = 0; i < text.length; ++i)
            keyClick(text.charAt(i))
    }

    function editorHasKeys() {
        return window.hasActiveTextEdit
    }

    // Whether the row (its wrapper) has the keys.
    function rowHasKeys(wrapper) {
        for (var item = window.activeFocusItem; item; item = item.parent) {
            if (item === wrapper)
                return true
        }
        return false
    }

    function topPopup() {
        return window.popups.visiblePopupCount > 0 ? window.popups.getCurrentPopup() : null
    }

    // --- Holders of the keys -----------------------------------------------------

    // Each makes its holder hold the keys and notes what a check needs.
    function hold(holder) {
        var builtIn = holder === "built-in row"
        if (builtIn) {
            window.sidePanelItem.currentIndex = 2
            tryVerify(function() { page = window.pageArea.item; return page !== null && page.visible && page.model })
        }
        // One Step Actions: a list of the program's own, not stored as a project.
        var id = builtIn ? PredefinedDataHelper.oneStepActionsId : made[1]
        var wrapper = choose(page, id)
        var row = wrapper.contentItem
        held = { builtIn: builtIn, list: page, row: row, id: id, name: builtIn ? "" : stored(id).name,
                 memo: builtIn ? "" : stored(id).memo || "", index: page.listView.listView.currentIndex,
                 section: builtIn ? 2 : 1 }
        switch (holder) {
        case "row name editor":
            row.openNameEditor()
            tryVerify(editorHasKeys)
            typeText("ZZZ")
            held.typed = held.name + "ZZZ"
            break
        case "row memo editor":
            row.openMemoEditor()
            tryVerify(editorHasKeys)
            typeText("ZZZ")
            held.typed = "ZZZ"
            break
        case "panel name":
        case "panel memo":
            keyClick(Qt.Key_I, Qt.ControlModifier | Qt.ShiftModifier)
            tryVerify(function() { return page.isEditActive })
            var field = findChild(page.editItem.editContent, holder === "panel name" ? "taskNameArea" : "memoArea")
            verify(field, "the panel's field")
            field.setFocus()
            tryVerify(editorHasKeys)
            typeText("ZZZ")
            break
        case "new-object popup":
            keyClick(Qt.Key_N, Qt.ControlModifier)
            tryVerify(function() { var popup = topPopup(); return popup && popup.editItem && editorHasKeys() })
            typeText("Routed new" + serial)
            held.newName = "Routed new" + serial
            break
        case "date popup":
            row.showDateTimeEditPopup(false)
            tryVerify(function() { var popup = topPopup(); return popup && popup.objectName === "DateTimeEditPopup" })
            held.due = stored(made[1]).due
            break
        case "tree picker":
            window.popups.showTreeViewPopup()
            tryVerify(function() { var popup = topPopup(); return popup && popup.objectName === "TreeViewPopup" })
            break
        case "open menu":
            mouseClick(window.menuBar.contentChildren[1])
            held.menu = window.menuBar.menuAt(1)
            held.title = window.menuBar.contentChildren[1]
            tryVerify(function() { return held.menu.opened })
            break
        case "search field":
        case "search overlay with panel":
            var search = window.toolBarItem.searchField
            mouseClick(search, search.width / 2, search.height / 2)
            typeText("Route" + serial)
            tryVerify(function() { return window.searchArea.visible && window.searchArea.item.itemCount === 2 }, 20000)
            var results = window.searchArea.item
            choose(results, String(results.model.getObjectByIndex(1).ID))
            held.list = results
            held.index = results.listView.listView.currentIndex
            if (holder === "search field") {
                search.forceActiveFocus()
                tryVerify(function() { return window.activeFocusItem !== null
                                       && String(window.activeFocusItem).indexOf("QQuickTextInput") === 0 })
            } else {
                keyClick(Qt.Key_I, Qt.ControlModifier | Qt.ShiftModifier)
                tryVerify(function() { return results.isEditActive })
            }
            break
        case "focused row under a popup":
            // A click gives a row the keys; the popup leaves them there.
            mouseClick(wrapper, wrapper.width / 2, 3)
            tryVerify(function() { return rowHasKeys(wrapper) })
            verify(window.popups.showAboutPopup())
            tryVerify(function() { return topPopup() !== null })
            verify(rowHasKeys(wrapper), "the row keeps the keys")
            break
        case "focused row":
        case "built-in row":
            // The tree page's list takes no keys by a click: the row is given them.
            wrapper.forceActiveFocus()
            tryVerify(function() { return rowHasKeys(wrapper) })
            break
        case "lock screen":
            verify(PasscodeManager.savePasscode(passcode))
            window.popups.showCheckPasscodePopup()
            tryVerify(function() { var popup = topPopup(); return popup && popup.objectName === "CheckPasscodePopup" })
            tryVerify(function() { return window.activeFocusItem !== null })
            break
        default:
            fail("no holder " + holder)
        }
        held.popups = window.popups.visiblePopupCount
    }

    // --- What a key did ------------------------------------------------------------

    function rowUntouched() {
        if (held.builtIn) {
            // A page left for another holds no list; its tree holds the node.
            var model = held.list.model || held.list.treeModel
            verify(model.getIndexByObjectId(held.id) >= 0, "the list stays")
            return
        }
        compare(stored(held.id).name, held.name, "the stored name")
        compare(stored(held.id).memo || "", held.memo, "the stored memo")
        verify(live(held.id), "the task stays")
    }

    function sectionKept() {
        compare(window.sidePanelItem.currentIndex, held.section, "the page shown")
    }

    function check(holder, outcome) {
        var row = held.row
        var nameEditor = holder === "row name editor"
        switch (outcome) {
        case "editor closes, unsaved":
            tryVerify(function() { return nameEditor ? !row.nameEditorOpen : !row.memoEditorOpen })
            rowUntouched()
            compare(page.currentRecordId, held.id, "the row stays current")
            break
        case "editor saves":
            tryVerify(function() { return nameEditor ? !row.nameEditorOpen : !row.memoEditorOpen })
            tryCompare(stored(held.id), nameEditor ? "name" : "memo", held.typed)
            break
        case "editor saves, window shows the inbox":
            tryCompare(window.sidePanelItem, "currentIndex", 0)
            compare(stored(held.id)[nameEditor ? "name" : "memo"], held.typed, "the typing is stored")
            compare(window.popups.visiblePopupCount, 0, "no question")
            break
        case "editor":
            // The editor kept the key: it is open, nothing else acted.
            verify(editorHasKeys(), "the editor keeps the keys")
            if (holder.indexOf("row") === 0)
                verify(nameEditor ? row.nameEditorOpen : row.memoEditorOpen)
            if (holder.indexOf("panel") === 0)
                verify(page.isEditActive, "the panel stays")
            if (holder === "new-object popup")
                verify(topPopup() && topPopup().editItem, "the popup stays")
            else
                compare(window.popups.visiblePopupCount, 0, "no question")
            compare(page.listView.listView.currentIndex, held.index, "the current row")
            sectionKept()
            rowUntouched()
            break
        case "form closes, unsaved":
            if (holder === "new-object popup") {
                tryCompare(window.popups, "visiblePopupCount", 0)
                compare(StoreReader.select("SELECT id FROM task WHERE name = ?", [held.newName]).length, 0)
            } else {
                tryVerify(function() { return !page.isEditActive })
            }
            rowUntouched()
            break
        case "ask":
            tryVerify(function() { var popup = topPopup(); return popup && popup.objectName === "MessagePopup"
                                   && popup.discardButton.visible })
            compare(Quits.count, 0, "nothing quits before the answer")
            rowUntouched()
            break
        case "quit":
            tryCompare(Quits, "count", 1)
            rowUntouched()
            break
        case "window shows the inbox":
            tryCompare(window.sidePanelItem, "currentIndex", 0)
            rowUntouched()
            break
        case "window lets go of the row":
            tryCompare(held.list, "currentRecordId", "")
            rowUntouched()
            break
        case "field":
            // The search field kept the key: nothing else acted.
            verify(String(window.activeFocusItem).indexOf("QQuickTextInput") === 0, "the field keeps the keys")
            verify(window.searchArea.visible, "the search stays")
            compare(window.popups.visiblePopupCount, 0, "no question")
            verify(live(held.id))
            break
        case "nothing":
        case "menu":
        case "popup":
        case "popup closes":
        case "menu closes":
            if (outcome === "popup closes")
                tryCompare(window.popups, "visiblePopupCount", 0)
            if (outcome === "menu closes") {
                tryVerify(function() { return !held.menu.visible })
                verify(!held.title.highlighted, "the title goes dark")
            }
            if (outcome === "menu")
                verify(held.menu.visible, "the menu stays")
            if (outcome === "popup")
                verify(topPopup() !== null, "the popup stays")
            if (outcome === "nothing")
                compare(window.popups.visiblePopupCount, held.popups, "no popup came or went")
            if (holder === "lock screen")
                verify(window.locked, "the lock stays")
            // A round trip, then nothing else moved.
            wait(0)
            sectionKept()
            if (holder !== "search overlay with panel")
                compare(page.listView.listView.currentIndex, held.index, "the current row")
            rowUntouched()
            compare(Quits.count, 0)
            if (holder === "date popup")
                compare(stored(held.id).due, held.due)
            break
        case "window ends the search":
            tryVerify(function() { return !window.searchArea.visible })
            break
        case "window opens the panel":
            tryVerify(function() { return held.list.isEditActive })
            break
        case "window moves up":
            verify(held.index > 0)
            tryCompare(held.list.listView.listView, "currentIndex", held.index - 1)
            break
        case "window closes the panel":
            tryVerify(function() { return !window.searchArea.item.isEditActive })
            verify(window.searchArea.visible, "the search stays")
            break
        case "window asks to delete":
            tryVerify(function() { var popup = topPopup(); return popup && popup.objectName === "MessagePopup" })
            verify(live(held.id))
            break
        default:
            fail("no outcome " + outcome)
        }
    }

    function test_route_data() {
        var rows = []
        for (var holder in table) {
            for (var i = 0; i < keys.length; ++i)
                rows.push({ tag: holder + ", " + keys[i].tag, holder: holder, key: keys[i],
                            outcome: table[holder][keys[i].tag] })
        }
        return rows
    }

    function test_route(data) {
        hold(data.holder)
        keyClick(data.key.key, data.key.modifiers)
        check(data.holder, data.outcome)
    }

    // Quit with typing not yet stored, in each editor: Save stores it and
    // quits, Don't Save quits and stores nothing, Cancel leaves the editor
    // as it was. File > Quit asks as Ctrl+Q does.
    function test_quitWithTyping_data() {
        var holders = ["row name editor", "row memo editor", "panel name", "panel memo", "new-object popup"]
        var answers = ["Save", "Don't Save", "Cancel"]
        var rows = []
        for (var i = 0; i < holders.length; ++i) {
            for (var j = 0; j < answers.length; ++j)
                rows.push({ tag: holders[i] + ", " + answers[j] + (j === 0 ? ", from the menu" : ""), holder: holders[i],
                            answer: answers[j], menu: j === 0 })
        }
        return rows
    }

    // Whether two items of a row stand side by side, not over each other.
    function apart(a, b) {
        var left = a.mapToItem(null, 0, 0).x
        var other = b.mapToItem(null, 0, 0).x
        return left + a.width <= other || other + b.width <= left
    }

    // A menu of the bar opened and closed as a user looks into it: its items
    // are made when it first opens.
    function browseMenu(index) {
        var menu = window.menuBar.menuAt(index)
        mouseClick(window.menuBar.contentChildren[index])
        tryVerify(function() { return menu.opened })
        keyClick(Qt.Key_Escape)
        tryCompare(menu, "visible", false)
        tryCompare(window.popups, "activeContextMenu", undefined)
        return menu
    }

    function test_quitWithTyping(data) {
        if (data.menu)
            browseMenu(0)
        hold(data.holder)
        if (data.menu)
            window.menuBar.menuAt(0).itemAt(window.menuBar.menuAt(0).count - 1).action.trigger()
        else
            keyClick(Qt.Key_Q, Qt.ControlModifier)
        var question = null
        tryVerify(function() { question = topPopup(); return question && question.discardButton.visible })
        compare(question.acceptButtonText, "Save")
        compare(question.discardButtonText, "Don't Save")
        // The button row places a button shown late at its next layout: a
        // click before it would land on its neighbour.
        tryVerify(function() {
            return apart(question.acceptButton, question.cancelButton)
                    && apart(question.acceptButton, question.discardButton)
                    && apart(question.cancelButton, question.discardButton)
        })
        if (data.answer === "Save")
            mouseClick(question.acceptButton)
        else if (data.answer === "Don't Save")
            mouseClick(question.discardButton)
        else
            mouseClick(question.cancelButton)
        tryCompare(Quits, "count", data.answer === "Cancel" ? 0 : 1)
        var saved = data.answer === "Save"
        var row = held.row
        switch (data.holder) {
        case "row name editor":
            compare(stored(held.id).name, saved ? held.typed : held.name)
            compare(row.nameEditorOpen, !saved)
            break
        case "row memo editor":
            compare(stored(held.id).memo || "", saved ? held.typed : held.memo)
            compare(row.memoEditorOpen, !saved)
            break
        case "panel name":
            compare(stored(held.id).name, saved ? held.name + "ZZZ" : held.name)
            compare(page.isEditActive, !saved)
            break
        case "panel memo":
            compare(stored(held.id).memo || "", saved ? held.memo + "ZZZ" : held.memo)
            compare(page.isEditActive, !saved)
            break
        case "new-object popup":
            compare(StoreReader.select("SELECT id FROM task WHERE name = ?", [held.newName]).length, saved ? 1 : 0)
            made = made.concat(StoreReader.select("SELECT id FROM task WHERE name = ?", [held.newName]).map(function(r) {
                return r.id }))
            break
        }
        if (data.answer === "Cancel")
            verify(GuiManager.unsavedTyping, "the typing is still there")
    }

    // File > Quit chosen in the open menu, with the pointer or the keys, with
    // typing not yet stored: the menu is gone when the question shows, and
    // the question takes the keys. Escape leaves the typing where it was,
    // Return saves it and quits.
    function test_quitChosenInTheMenuAsks_data() {
        var rows = []
        var holders = ["row name editor", "panel memo"]
        var ways = ["pointer", "keys"]
        var answers = [{ key: Qt.Key_Escape, name: "Escape", quits: 0 }, { key: Qt.Key_Return, name: "Return", quits: 1 }]
        for (var i = 0; i < holders.length; ++i) {
            for (var j = 0; j < ways.length; ++j) {
                for (var k = 0; k < answers.length; ++k)
                    rows.push({ tag: holders[i] + ", chosen with the " + ways[j] + ", " + answers[k].name,
                                holder: holders[i], way: ways[j], key: answers[k].key, quits: answers[k].quits })
            }
        }
        return rows
    }

    function test_quitChosenInTheMenuAsks(data) {
        hold(data.holder)
        tryVerify(function() { return GuiManager.unsavedTyping })
        var title = window.menuBar.contentChildren[0]
        var menu = window.menuBar.menuAt(0)
        compare(menu.title, "File")
        // The offscreen platform shows no hover; a desktop's theme does.
        title.hoverEnabled = true
        mouseMove(title, title.width / 2, title.height / 2)
        mouseClick(title, title.width / 2, title.height / 2)
        tryVerify(function() { return menu.opened && menu.count > 0 })
        var item = menu.itemAt(menu.count - 1)
        compare(item.text, "Quit")
        if (data.way === "pointer") {
            // Laid out, so that the click lands on it.
            tryVerify(function() { return item.height > 0 && menu.height >= item.y + item.height })
            mouseMove(item, item.width / 2, item.height / 2)
            mouseClick(item, item.width / 2, item.height / 2)
        } else {
            // Down past the items that stand aside to the last one.
            for (var step = 0; step < menu.count && menu.currentIndex !== menu.count - 1; ++step)
                keyClick(Qt.Key_Down)
            compare(menu.currentIndex, menu.count - 1)
            keyClick(Qt.Key_Return)
        }

        var question = null
        tryVerify(function() { question = topPopup(); return question && question.discardButton.visible })
        tryCompare(menu, "visible", false)
        tryCompare(window.popups, "activeContextMenu", undefined)
        compare(question.visible, true, "the question stays")
        compare(Quits.count, 0, "nothing quits before the answer")
        waitForRendering(window.contentItem)
        var focused = false
        for (var it = window.activeFocusItem; it; it = it.parent)
            focused = focused || it === question
        verify(focused, "the keys went to " + window.activeFocusItem)
        keyClick(data.key)
        tryCompare(window.popups, "visiblePopupCount", 0)
        tryCompare(Quits, "count", data.quits)
        if (data.quits === 0) {
            verify(GuiManager.unsavedTyping, "the typing is still there")
            verify(!menu.visible, "the menu stays closed")
        } else if (data.holder === "row name editor") {
            compare(stored(held.id).name, held.typed)
        } else {
            compare(stored(held.id).memo || "", held.memo + "ZZZ")
        }
    }

    // The search ended, however, with typing in its edit panel: that typing
    // no longer counts, as the search is not shown. Quit with the page's own
    // typing asks about that, and Save stores the page's typing, never the
    // search's unseen one.
    function test_searchEndsWithItsPanel_data() {
        return [
            { tag: "the field's clear button", way: "clear button" },
            { tag: "the field emptied", way: "text erased" },
            { tag: "a click on the section shown", way: "side panel" }
        ]
    }

    function test_searchEndsWithItsPanel(data) {
        hold("search overlay with panel")
        var results = window.searchArea.item
        var searchId = results.listCurrentItem.objectId
        var searchName = stored(searchId).name
        var field = findChild(results.editItem.editContent, "taskNameArea")
        field.setFocus()
        tryVerify(editorHasKeys)
        typeText("SSS")
        tryVerify(function() { return GuiManager.unsavedTyping })
        var search = window.toolBarItem.searchField
        switch (data.way) {
        case "clear button":
            mouseClick(search.cancelButton)
            break
        case "text erased":
            search.forceActiveFocus()
            keyClick(Qt.Key_A, Qt.ControlModifier)
            keyClick(Qt.Key_Backspace)
            break
        case "side panel":
            mouseClick(window.sidePanelItem.sectionItems.itemAt(1))
            break
        }
        tryVerify(function() { return !window.searchArea.visible })
        tryVerify(function() { return !GuiManager.unsavedTyping }, 5000, "no typing waits")
        compare(stored(searchId).name, searchName, "the search's typing is not stored")

        var pageId = searchId === made[0] ? made[1] : made[0]
        var pageName = stored(pageId).name
        choose(page, pageId)
        keyClick(Qt.Key_I, Qt.ControlModifier | Qt.ShiftModifier)
        tryVerify(function() { return page.isEditActive })
        var pageField = findChild(page.editItem.editContent, "taskNameArea")
        pageField.setFocus()
        tryVerify(editorHasKeys)
        typeText("PPP")
        keyClick(Qt.Key_Q, Qt.ControlModifier)
        var question = null
        tryVerify(function() { question = topPopup(); return question && question.discardButton.visible })
        tryVerify(function() { return apart(question.acceptButton, question.cancelButton) })
        mouseClick(question.acceptButton)
        tryCompare(Quits, "count", 1)
        compare(stored(pageId).name, pageName + "PPP", "the page's typing is stored")
        compare(stored(searchId).name, searchName, "the search's record is untouched")
    }

    // The panel of a search ended with typing in it closes with the search:
    // the next search shows its rows without it, until the user opens it
    // again, and the typing never reaches the store.
    function test_searchPanelStaysClosedAtTheNextSearch_data() {
        return test_searchEndsWithItsPanel_data()
    }

    function test_searchPanelStaysClosedAtTheNextSearch(data) {
        hold("search overlay with panel")
        var results = window.searchArea.item
        var searchId = results.listCurrentItem.objectId
        var searchName = stored(searchId).name
        var field = findChild(results.editItem.editContent, "taskNameArea")
        field.setFocus()
        tryVerify(editorHasKeys)
        typeText("SSS")
        tryVerify(function() { return GuiManager.unsavedTyping })
        var search = window.toolBarItem.searchField
        switch (data.way) {
        case "clear button":
            mouseClick(search.cancelButton)
            break
        case "text erased":
            search.forceActiveFocus()
            keyClick(Qt.Key_A, Qt.ControlModifier)
            keyClick(Qt.Key_Backspace)
            break
        case "side panel":
            mouseClick(window.sidePanelItem.sectionItems.itemAt(1))
            break
        }
        tryVerify(function() { return !window.searchArea.visible })

        mouseClick(search, search.width / 2, search.height / 2)
        typeText("Route" + serial)
        tryVerify(function() { return window.searchArea.visible && results.itemCount === 2 }, 20000)
        verify(!results.isEditActive, "the panel stays closed")
        verify(!results.editItem.visible, "the panel is not shown")
        verify(!GuiManager.unsavedTyping, "no typing waits")
        compare(stored(searchId).name, searchName, "the search's typing is not stored")

        // Opened again, it shows the record as stored.
        choose(results, searchId)
        keyClick(Qt.Key_I, Qt.ControlModifier | Qt.ShiftModifier)
        tryVerify(function() { return results.isEditActive })
        compare(findChild(results.editItem.editContent, "taskNameArea").text, searchName)
    }

    // A page that keeps its state keeps its open panel while another page
    // shows: its typing still counts, so Quit asks, Save stores it and
    // Don't Save leaves the record as it was.
    function test_keptPagePanelAsks_data() {
        return [
            { tag: "Save", save: true },
            { tag: "Don't Save", save: false }
        ]
    }

    function test_keptPagePanelAsks(data) {
        window.sidePanelItem.currentIndex = 3
        tryVerify(function() { page = window.pageArea.item; return page !== null && page.visible })
        page.selectTreeItem("nocontext", undefined, true)
        var name = stored(made[1]).name
        choose(page, made[1])
        keyClick(Qt.Key_I, Qt.ControlModifier | Qt.ShiftModifier)
        tryVerify(function() { return page.isEditActive })
        var field = findChild(page.editItem.editContent, "taskNameArea")
        field.setFocus()
        tryVerify(editorHasKeys)
        typeText("KKK")
        keyClick(Qt.Key_2, Qt.ControlModifier)
        tryVerify(function() { return window.pageArea.item !== page && !page.visible })
        verify(page.isEditActive, "the kept page keeps its panel")
        keyClick(Qt.Key_Q, Qt.ControlModifier)
        var question = null
        tryVerify(function() { question = topPopup(); return question && question.discardButton.visible },
                  5000, "Quit asks")
        tryVerify(function() {
            return apart(question.acceptButton, question.cancelButton)
                    && apart(question.acceptButton, question.discardButton)
        })
        mouseClick(data.save ? question.acceptButton : question.discardButton)
        tryCompare(Quits, "count", 1)
        compare(stored(made[1]).name, data.save ? name + "KKK" : name)
    }

    // The keys come back to the panel's field that had them once a popup
    // over it is gone: after "Please input task name." the name typed next
    // lands in the name field, and after the lock the typing goes on where
    // it stopped.
    function test_keysBackToThePanelField_data() {
        return [
            { tag: "after the save error", field: "taskNameArea", cause: "save error" },
            { tag: "after the lock, in the name", field: "taskNameArea", cause: "lock" },
            { tag: "after the lock, in the memo", field: "memoArea", cause: "lock" }
        ]
    }

    function test_keysBackToThePanelField(data) {
        var name = stored(made[1]).name
        choose(page, made[1])
        keyClick(Qt.Key_I, Qt.ControlModifier | Qt.ShiftModifier)
        tryVerify(function() { return page.isEditActive })
        var field = findChild(page.editItem.editContent, data.field)
        field.setFocus()
        tryVerify(editorHasKeys)
        if (data.cause === "save error") {
            keyClick(Qt.Key_A, Qt.ControlModifier)
            keyClick(Qt.Key_Backspace)
            mouseClick(findChild(page.editItem, "editItemHeader").saveButton)
            var message = null
            tryVerify(function() { message = topPopup(); return message && message.objectName === "MessagePopup" })
            compare(message.titleText, "Save Error")
            mouseClick(message.acceptButton)
        } else {
            typeText("AB")
            verify(PasscodeManager.savePasscode(passcode))
            window.popups.showCheckPasscodePopup()
            tryVerify(function() { var popup = topPopup(); return popup && popup.objectName === "CheckPasscodePopup" })
            tryVerify(function() { return window.activeFocusItem !== null && !editorHasKeys() })
            typeText(passcode)
            keyClick(Qt.Key_Return)
        }
        tryCompare(window.popups, "visiblePopupCount", 0)
        tryVerify(editorHasKeys, 5000, "the panel's field has the keys again")
        typeText("CD")
        mouseClick(findChild(page.editItem, "editItemHeader").saveButton)
        tryVerify(function() { return !page.isEditActive })
        if (data.field === "memoArea")
            compare(stored(made[1]).memo, "ABCD")
        else
            compare(stored(made[1]).name, data.cause === "lock" ? name + "ABCD" : "CD")
    }

    // Quit with nothing typed ends the program at once.
    function test_quitWithoutTyping() {
        choose(page, made[1])
        verify(!GuiManager.unsavedTyping)
        keyClick(Qt.Key_Q, Qt.ControlModifier)
        compare(Quits.count, 1)
        compare(window.popups.visiblePopupCount, 0)
    }

    // A memo the store refused (another program holds its lock): the error
    // is said, and after it the editor is still open with the typing and
    // has the keys; nothing is drawn as stored, and Quit asks. Once the lock
    // is gone, Return stores it.
    function test_failedMemoWrite() {
        hold("row memo editor")
        var row = held.row
        verify(StoreTrouble.begin("lock held"))
        keyClick(Qt.Key_Return)
        var message = null
        tryVerify(function() { message = topPopup(); return message && message.objectName === "MessagePopup" })
        compare(message.titleText, "Save Error")
        mouseClick(message.acceptButton)
        tryCompare(window.popups, "visiblePopupCount", 0)
        verify(row.memoEditorOpen, "the editor stays open")
        compare(row.memoEditor.text, "ZZZ")
        verify(!row.memoUnfolded, "no memo drawn as stored")
        compare(row.memoText, "")
        compare(stored(held.id).memo || "", "")
        tryVerify(editorHasKeys, 5000, "the editor has the keys again")
        verify(GuiManager.unsavedTyping)
        verify(StoreTrouble.end("lock held"))
        keyClick(Qt.Key_Return)
        tryCompare(row, "memoEditorOpen", false)
        compare(stored(held.id).memo, "ZZZ")
    }

    // Typing in a row's editor goes with the row when another page shows,
    // whichever way the page is chosen: it is stored through the editor's
    // own save. A write the store refuses is said, and the page stays with
    // the editor open and the typing in it; once the cause is gone, the
    // page is left with the typing stored.
    function test_pageSwitchKeepsTyping_data() {
        var holders = ["row name editor", "row memo editor"]
        var ways = ["Ctrl+1", "side panel", "Go to menu", "a task's project"]
        var rows = []
        for (var i = 0; i < holders.length; ++i) {
            for (var j = 0; j < ways.length; ++j) {
                rows.push({ tag: holders[i] + ", " + ways[j], holder: holders[i], way: ways[j], refused: false })
                rows.push({ tag: holders[i] + ", " + ways[j] + ", write refused", holder: holders[i], way: ways[j],
                            refused: true })
            }
        }
        return rows
    }

    function switchPage(way) {
        switch (way) {
        case "Ctrl+1":
            keyClick(Qt.Key_1, Qt.ControlModifier)
            break
        case "side panel":
            mouseClick(window.sidePanelItem.sectionItems.itemAt(0))
            break
        case "Go to menu":
            window.menuBar.menuAt(2).menuAt(0).itemAt(0).action.trigger()
            break
        case "a task's project":
            held.row.openOwner("PROJECT")
            break
        }
    }

    function test_pageSwitchKeepsTyping(data) {
        if (data.way === "Go to menu")
            browseMenu(2)
        hold(data.holder)
        var row = held.row
        var nameEditor = data.holder === "row name editor"
        var section = data.way === "a task's project" ? 2 : 0
        if (data.refused) {
            verify(StoreTrouble.begin("lock held"))
            switchPage(data.way)
            var message = null
            tryVerify(function() { message = topPopup(); return message && message.objectName === "MessagePopup" })
            compare(message.titleText, "Save Error")
            mouseClick(message.acceptButton)
            tryCompare(window.popups, "visiblePopupCount", 0)
            sectionKept()
            verify(nameEditor ? row.nameEditorOpen : row.memoEditorOpen, "the editor stays open")
            compare((nameEditor ? row.nameEditor : row.memoEditor).text, held.typed)
            rowUntouched()
            verify(StoreTrouble.end("lock held"))
        }
        // Tried again by the keys: the test's clicks come too close together
        // and would make a double click of the side panel's two.
        switchPage(data.refused ? "Ctrl+1" : data.way)
        if (data.refused && data.way === "a task's project")
            section = 0
        tryCompare(window.sidePanelItem, "currentIndex", section)
        compare(stored(held.id)[nameEditor ? "name" : "memo"], held.typed, "the typing is stored")
        compare(window.popups.visiblePopupCount, 0, "no question")
        verify(!GuiManager.unsavedTyping)
    }
}
