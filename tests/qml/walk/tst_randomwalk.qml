import QtQuick 2.15
import QtTest 1.15
import com.brenik.managers 1.0
import ".."
import "WalkFixture.js" as WalkFixture
import "WalkSteps.js" as WalkSteps

// A seeded random walk through the real main window on the second day: rows
// clicked and moved through, the edit panel opened and closed, tasks renamed,
// deleted, cut, copied, pasted and completed, pages switched and searched,
// and now and then "Show completed tasks" turned in the settings.
// After each step the row drawn highlighted, the page's current record and
// the record the enabled commands reach are one and the same, no write has
// reached a removed record, and the rows shown are the store's. A failure
// names the seed and the steps that led to it; ZELVORA_WALK_SEED picks the
// seed (a new one, printed, when it is not set).
ZrTestCase {
    id: testCase

    name: "RandomWalk"

    readonly property int stepCount: 500
    // Every so many steps the settings' "Show completed tasks" is turned.
    readonly property int switchEvery: 60

    property var window: null
    property var random: null
    property int seed: 0
    // The steps taken, for the failure message.
    property var steps: []
    // The records the store removed, by ID, as its signals told.
    property var removed: ({})
    // The writes that reached a record already removed.
    property var lateWrites: []
    property int serial: 0

    Connections {
        target: DatabaseHandler

        function onTaskUpdated(task) { testCase.written("task", task) }
        function onProjectUpdated(project) { testCase.written("project", project) }
        function onContextUpdated(context) { testCase.written("context", context) }
    }

    function written(kind, record) {
        var id = String(record.ID)
        if (removed[id])
            lateWrites.push(kind + " " + id + " (" + record.NAME + ") written after it was removed")
        if ((record.STATE & DELETED_OBJECT_STATE) !== 0)
            removed[id] = true
    }

    // The fixture: written into the file with SQL, then read by the store as
    // at start.
    function initTestCase() {
        var day = TestClock.startMoment()
        var list = WalkFixture.statements(PredefinedDataHelper.zelvoBoxId, PredefinedDataHelper.oneStepActionsId, day)
        for (var i = 0; i < list.length; ++i)
            verify(StoreRewriter.execute(list[i].sql, list[i].values), list[i].sql + " " + JSON.stringify(list[i].values))
        StoreRewriter.reload()
        verify(TaskHandler.getTaskById("walk-in-1").NAME === "Call the plumber", "the store read the fixture")
    }

    function cleanup() {
        if (window) {
            var open = window.popups.openPopups.slice()
            for (var i = 0; i < open.length; ++i)
                open[i].destroyPopup()
        }
        window = null
        Settings.showCompletedTasks = true
        checkWarnings()
    }

    // --- What the window shows ---------------------------------------------

    function page() {
        return window.activePage
    }

    function listOf(shown) {
        return shown && shown.listView ? shown.listView.listView : null
    }

    // The list rows the view has made and shows for a row of its model (a
    // row leaving the list, or kept aside for reuse, has none). A row made
    // between frames is not shown until the view has placed it among its
    // own: it waits hidden at the list's top.
    function rowItems(shown) {
        var view = listOf(shown)
        if (!view)
            return []
        var rows = []
        var children = view.contentItem.children
        for (var i = 0; i < children.length; ++i) {
            var item = children[i]
            if (item.visible && item.objectId !== undefined && item.contentItem && item.rowIndex >= 0
                    && view.itemAtIndex(item.rowIndex) === item)
                rows.push(item)
        }
        return rows
    }

    // The rows wholly inside the list's viewport.
    function rowsInView(shown) {
        var view = listOf(shown)
        var rows = rowItems(shown)
        return rows.filter(function(row) {
            var top = row.mapToItem(view, 0, 0).y
            return top >= 0 && top + row.height <= view.height && row.height > 0
        })
    }

    function highlighted(shown) {
        return rowItems(shown).filter(function(row) { return row.itemSelected }).map(function(row) {
            return row.objectId
        })
    }

    // The page's current record: its own by ID where it keeps one, else the
    // record of the list's current row in the model.
    function currentRecord(shown) {
        if (shown.currentRecordId !== undefined)
            return shown.currentRecordId
        var index = listOf(shown).currentIndex
        if (index < 0 || index >= shown.itemCount || !shown.model)
            return ""
        var record = shown.model.getObjectByIndex(index)
        return record && record.ID !== undefined ? String(record.ID) : ""
    }

    // The record the row commands (copy, cut, properties, description,
    // Return) reach: the page's current record where it keeps one, else the
    // record of the row item the list holds as current.
    function commandTarget(shown) {
        if (shown.currentRecordId !== undefined)
            return shown.currentRecordId
        var item = listOf(shown).currentItem
        var record = item && item.contentItem ? item.contentItem.rowObject : null
        return record && record.ID !== undefined ? String(record.ID) : ""
    }

    // What Delete removes: the rows selected together, else the command target.
    function deleteTargets(shown) {
        if (shown.currentRecordId === undefined) {
            var records = shown.selection ? shown.selection.records() : []
            if (records.length > 0)
                return records.map(function(record) { return String(record.ID) })
        }
        var target = commandTarget(shown)
        return target === "" ? [] : [target]
    }

    function storedTask(id) {
        var rows = StoreReader.select("SELECT id, name, parent, context, state, period, due FROM task WHERE id = ?", [id])
        return rows.length > 0 ? rows[0] : null
    }

    // The object as the file holds it; the built-in projects (the inbox and
    // the one-step actions), which the store keeps without a row, by their
    // IDs alone.
    function storedObject(id) {
        if (id === PredefinedDataHelper.zelvoBoxId || id === PredefinedDataHelper.oneStepActionsId)
            return { id: id, name: undefined, state: DEFAULT_OBJECT_STATE }
        var tables = ["task", "project", "context"]
        for (var i = 0; i < tables.length; ++i) {
            var rows = StoreReader.select("SELECT id, name, state FROM " + tables[i] + " WHERE id = ?", [id])
            if (rows.length > 0)
                return rows[0]
        }
        return null
    }

    function live(id) {
        var stored = storedObject(id)
        return stored !== null && (stored.state & DELETED_OBJECT_STATE) === 0
    }

    function ids(rows) {
        return rows.map(function(row) { return String(row.id) }).sort()
    }

    // The tasks the store holds for the page shown, where the page lists a
    // place's tasks (the inbox, a project, a context); null elsewhere.
    // Completed tasks among them only while the setting shows them.
    function expectedTasks(shown) {
        if (window.searchArea.visible)
            return null
        var live = Settings.showCompletedTasks ? " AND (state & 1) = 0" : " AND state = 0"
        var section = window.sidePanelItem.currentIndex
        if (section === Section.ZelvoBox)
            return ids(StoreReader.select("SELECT id FROM task WHERE parent = ?" + live,
                                          [PredefinedDataHelper.zelvoBoxId]))
        if (section === Section.DailyPlan)
            return null
        var node = shown.selectedObject
        if (!node || node.ID === undefined)
            return null
        if (section === Section.Projects && node.FOLDER === false)
            return ids(StoreReader.select("SELECT id FROM task WHERE parent = ?" + live, [node.ID]))
        if (section === Section.Contexts)
            return ids(StoreReader.select("SELECT id FROM task WHERE context = ?" + live, [node.ID]))
        return null
    }

    // On the daily plan, the store's tasks due on its day that it does not
    // list (it lists more: overdue tasks and the repeating tasks' days).
    function missingFromDay(shown, listed) {
        if (window.searchArea.visible || window.sidePanelItem.currentIndex !== Section.DailyPlan)
            return ""
        var day = shown.selectedDate
        var start = Date.UTC(day.getFullYear(), day.getMonth(), day.getDate()) / 1000
        var due = ids(StoreReader.select("SELECT id FROM task WHERE due >= ? AND due < ? AND (period IS NULL OR period = '') "
                                         + (Settings.showCompletedTasks ? "AND (state & 1) = 0" : "AND state = 0"),
                                         [start, start + 24 * 3600]))
        var absent = due.filter(function(id) { return listed.indexOf(id) < 0 })
        return absent.length === 0 ? "" : "the day's tasks " + JSON.stringify(absent) + " are not listed"
    }

    // The rows of the page's list against the store: each a live record of
    // the name the store holds, none twice, each made row showing its own
    // model row, and on a place's page exactly the place's tasks.
    function rowsBreach(shown) {
        var count = shown.itemCount
        var seen = {}
        var listed = []
        for (var i = 0; i < count; ++i) {
            var record = shown.model.getObjectByIndex(i)
            // A row of the page's own (the contexts' "No context") has no record.
            if (record.ID === undefined || record.ID === "")
                continue
            var id = String(record.ID)
            var stored = storedObject(id)
            if (!stored || (stored.state & DELETED_OBJECT_STATE) !== 0)
                return "row " + i + " shows " + id + " (" + record.NAME + "), which the store does not hold"
            if (stored.name !== undefined && stored.name !== record.NAME)
                return "row " + i + " shows the name \"" + record.NAME + "\", the store holds \"" + stored.name + "\""
            // A repeating task shows once for each day the list covers.
            var key = id + (record.REPEATED ? "/" + String(record.DUE) : "")
            if (seen[key])
                return "the record " + id + " shows twice"
            seen[key] = true
            listed.push(id)
        }
        var items = rowItems(shown)
        for (var j = 0; j < items.length; ++j) {
            var row = items[j]
            if (row.rowIndex < 0 || row.rowIndex >= count)
                continue
            var modelId = String(shown.model.getObjectByIndex(row.rowIndex).ID)
            var shownId = row.contentItem.rowObject ? String(row.contentItem.rowObject.ID) : ""
            if (row.objectId !== modelId || shownId !== modelId)
                return "the row at " + row.rowIndex + " shows " + shownId + " / " + row.objectId + ", its model row is "
                        + modelId
        }
        var missing = missingFromDay(shown, listed)
        if (missing !== "")
            return missing
        var expected = expectedTasks(shown)
        if (expected !== null) {
            var actual = listed.slice().sort()
            if (JSON.stringify(actual) !== JSON.stringify(expected))
                return "the rows " + JSON.stringify(actual) + " are not the store's " + JSON.stringify(expected)
        }
        return ""
    }

    // Where the highlight, the current record, the commands and the panel
    // disagree, each told; "" when they agree.
    function selectionBreach(shown) {
        var found = []
        var lit = highlighted(shown)
        if (lit.length > 1)
            found.push("several rows drawn highlighted: " + JSON.stringify(lit))
        if (shown.isEditActive && shown.editObjectId !== "" && !live(shown.editObjectId))
            found.push("the edit panel holds " + shown.editObjectId + ", which the store removed")
        var commands = window.commandState
        // A row of the page's own without a record ("No context") is not
        // one the commands act on.
        var item = listOf(shown).currentItem
        var ownRow = shown.currentRecordId === undefined && item && item.objectId === "" && lit.join() === ""
        if (commands.properties && !ownRow && lit.length <= 1) {
            var row = lit.length === 1 ? lit[0] : ""
            var current = currentRecord(shown)
            var target = commandTarget(shown)
            if (row === "" || row !== current || row !== target)
                found.push("highlighted " + JSON.stringify(row) + ", current record " + JSON.stringify(current)
                           + ", the commands reach " + JSON.stringify(target))
            if (target !== "" && !live(target))
                found.push("the commands reach " + target + ", which the store removed")
            var deleted = JSON.stringify(deleteTargets(shown))
            if (commands.deleteObject && deleted !== JSON.stringify([row]))
                found.push("Delete would remove " + deleted + ", the highlighted row is " + row)
        }
        return found.join("; ")
    }

    function breach() {
        if (lateWrites.length > 0)
            return { kind: "removed", text: lateWrites.join("; ") }
        var shown = page()
        if (!shown || !listOf(shown))
            return null
        var text = selectionBreach(shown)
        if (text !== "")
            return { kind: "selection", text: text }
        text = rowsBreach(shown)
        return text !== "" ? { kind: "rows", text: text } : null
    }

    // --- Steps --------------------------------------------------------------

    function note(text) {
        steps.push(steps.length + 1 + ". " + text)
    }

    // A step's own expectation: a breach of kind "effect" when it does not come.
    function expect(condition, text) {
        if (tryVerifyQuietly(condition))
            return null
        return { kind: "effect", text: text }
    }

    // As tryVerify, answering instead of failing: the walk reports what it met.
    function tryVerifyQuietly(condition, timeout) {
        var deadline = Date.now() + (timeout || 5000)
        while (!condition()) {
            if (Date.now() > deadline)
                return false
            wait(20)
        }
        return true
    }

    // Whether keys go to a text field (the search field or an editor).
    function typing() {
        var item = window.activeFocusItem
        return item !== null && (String(item).indexOf("QQuickTextInput") !== -1 || String(item).indexOf("QQuickTextEdit") !== -1)
    }

    // A popup answered or closed leaves the window when the event loop next
    // runs; until then it still stands over the window and takes clicks.
    function popupLeaving() {
        var standing = window.popups.host.children
        for (var i = 0; i < standing.length; ++i) {
            if (standing[i].destroying === true && standing[i].visible)
                return true
        }
        return false
    }

    // The window as the user sees it once it has caught up with the last
    // step: a page shown, nothing busy, no popup on its way out, and a tree
    // page opened on a node (from the search) showing that node's list, not
    // the one it kept while it was away.
    function settled() {
        var shown = window.pageArea.item
        return shown !== null && !window.busyArea.visible && !popupLeaving() && !shown.treeInProcessOfSelection
    }

    // Whether the item or one around it has a layout pending: a list places
    // its rows, and shows or hides them, when the window next lays out.
    function layoutPending(item) {
        for (var it = item; it; it = it.parent) {
            if (isPolishScheduled(it))
                return true
        }
        return false
    }

    // The user clicks what the window painted, and the window lays out what
    // changed before it paints: the walk lets that layout happen before it
    // looks for something to click.
    function laidOut(item) {
        if (item && !tryVerifyQuietly(function() { return !layoutPending(item) }))
            fail("the layout around " + item + " never settles")
    }

    // Where the rows stand: each row's record and place in the list.
    function rowPlaces(shown) {
        var view = listOf(shown)
        return rowItems(shown).map(function(row) {
            var top = row.mapToItem(view, 0, 0)
            return row.objectId + "@" + top.x + "," + top.y + "+" + row.height
        }).join(" ")
    }

    // The rows in view once they stand still. Work the window queued after
    // the layout (a search row unfolding its memo once it is built) can move
    // them again: the user clicks a row where it stays painted.
    function standingRows(shown) {
        var view = listOf(shown)
        var before = null
        if (!tryVerifyQuietly(function() {
            laidOut(view)
            var places = rowPlaces(shown)
            var still = places === before
            before = places
            return still
        }))
            fail("the rows of " + view + " never stand still")
        return rowsInView(shown)
    }

    function pick(list) {
        return list.length > 0 ? list[random.below(list.length)] : null
    }

    function typeText(text) {
        for (var i = 0; i < text.length; ++i)
            keyClick(text.charAt(i))
    }

    // The question Delete asks, answered with its accepting button.
    function answerYes() {
        if (!tryVerifyQuietly(function() { return window.popups.visiblePopupCount === 1 }))
            return false
        var question = window.popups.getCurrentPopup()
        if (question.objectName !== "MessagePopup")
            return false
        // Answered as the user does: Return on the accept button, which the
        // question gives the focus.
        if (!tryVerifyQuietly(function() { return question.acceptButton.activeFocus }))
            return false
        keyClick(Qt.Key_Return)
        return tryVerifyQuietly(function() { return window.popups.visiblePopupCount === 0 })
    }

    // Closes what a step left open (a picker, a question), as Escape does.
    function closePopups() {
        var tries = 0
        while (window.popups.visiblePopupCount > 0 && tries++ < 3) {
            keyClick(Qt.Key_Escape)
            tryVerifyQuietly(function() { return window.popups.visiblePopupCount === 0 })
        }
        var open = window.popups.openPopups.slice()
        for (var i = 0; i < open.length; ++i)
            open[i].destroyPopup()
    }

    function stepClick(shown) {
        var row = pick(standingRows(shown).filter(function(row) { return row.objectId !== "" }))
        if (!row)
            return note("click: no row in view")
        var id = row.objectId
        var blocked = shown.isEditActive
        var label = findChild(row.contentItem, "taskName")
        if (label)
            mouseClick(label, Math.min(label.width / 2, label.contentWidth / 2 + 2), label.height / 2)
        else
            mouseClick(row, row.width / 2, row.sectionHeaderHeight + 8)
        note("click the row of " + id + (blocked ? " (behind the edit panel)" : ""))
        if (window.popups.visiblePopupCount > 0)
            closePopups()
        if (blocked)
            return null
        return expect(function() { return highlighted(shown).join() === id },
                      "the clicked row " + id + " is not highlighted (" + JSON.stringify(highlighted(shown)) + " is, the list's current row is "
                      + listOf(shown).currentIndex + ")")
    }

    // Whether a row's tick waits its moment: the row goes, or moves, when it ends.
    function tickWaiting(shown) {
        return rowItems(shown).some(function(row) { return row.contentItem.completionPreview === true })
    }

    function stepMove(shown, down) {
        var before = listOf(shown).currentIndex
        var blocked = shown.isEditActive || window.popups.visiblePopupCount > 0
        // The key and the tick's end meet: the row moved to may go with the
        // tick, and the current row with it (the breach check still holds).
        var ticking = tickWaiting(shown)
        keyClick(down ? Qt.Key_Down : Qt.Key_Up)
        note((down ? "Down" : "Up") + " from row " + before + (blocked ? " (panel open)" : "")
             + (ticking ? " (a tick waiting)" : ""))
        if (blocked || ticking || typing())
            return null
        var count = shown.itemCount
        var target = before + (down ? 1 : -1)
        var expected = target >= 0 && target < count ? target : before
        return expect(function() { return listOf(shown).currentIndex === expected },
                      "the current row is " + listOf(shown).currentIndex + ", not " + expected)
    }

    function stepPanel(shown) {
        var enabled = window.commandState.properties
        var wasOpen = shown.isEditActive
        var editedId = shown.editObjectId
        var target = highlighted(shown).join()
        var ticking = tickWaiting(shown)
        keyClick(Qt.Key_I, Qt.ControlModifier | Qt.ShiftModifier)
        note("Ctrl+Shift+I on " + JSON.stringify(target) + (wasOpen ? " with the panel of " + editedId + " open" : "")
             + (ticking ? " (a tick waiting)" : ""))
        if (!enabled || target === "")
            return null
        // The tick's end may take the highlighted row away as the panel
        // opens: the panel shows the row highlighted then, whichever it is.
        if (ticking)
            return expect(function() {
                return !shown.isEditActive || highlighted(shown).join() === shown.editObjectId
            }, "the panel shows " + JSON.stringify(shown.editObjectId) + ", the highlighted row is "
               + JSON.stringify(highlighted(shown)))
        if (wasOpen && editedId === target)
            return expect(function() { return !shown.isEditActive }, "the panel of " + target + " stays open")
        return expect(function() { return shown.isEditActive && shown.editObjectId === target },
                      "the panel shows " + JSON.stringify(shown.editObjectId) + ", not the highlighted " + target)
    }

    function stepEscape(shown) {
        var wasOpen = shown.isEditActive
        var searchShown = window.searchArea.visible
        var editedId = shown.editObjectId
        var stored = editedId !== "" ? storedTask(editedId) : null
        keyClick(Qt.Key_Escape)
        note("Escape" + (wasOpen ? " with the panel of " + editedId + " open" : ""))
        if (!wasOpen || window.popups.visiblePopupCount > 0)
            return null
        // Over the search, Escape may close the search first.
        var effect = expect(function() {
            return !shown.isEditActive || typing() || (searchShown && !window.searchArea.visible)
        }, "Escape leaves the panel open")
        if (effect || !stored)
            return effect
        var after = storedTask(editedId)
        return after && after.name === stored.name ? null : { kind: "effect", text: "Escape saved the panel" }
    }

    function newName() {
        ++serial
        return "Walked " + seed % 1000 + " " + serial
    }

    function stepRenameRow(shown) {
        if (shown.isEditActive)
            return note("rename in the row: the panel is open")
        var rows = standingRows(shown).filter(function(row) {
            return findChild(row.contentItem, "taskName") !== null && !row.contentItem.completed
                    && !row.contentItem.isRepeatedTask
        })
        var row = pick(rows)
        if (!row)
            return note("rename in the row: no open task in view")
        var id = row.objectId
        var name = newName()
        var ticking = tickWaiting(shown)
        var label = findChild(row.contentItem, "taskName")
        mouseDoubleClickSequence(label, Math.min(label.width / 2, label.contentWidth / 2 + 2), label.height / 2)
        note("rename " + id + " in its row to \"" + name + "\"" + (ticking ? " (a tick waiting)" : ""))
        // A tick ending meanwhile shows the task anew in another row, which
        // takes the editor over.
        if (!tryVerifyQuietly(function() {
            return window.hasActiveTextEdit && rowItems(shown).some(function(item) {
                return item.objectId === id && item.contentItem.nameEditorOpen
            })
        }))
            return { kind: "effect", text: "the name editor of " + id + " did not open" }
        keyClick(Qt.Key_A, Qt.ControlModifier)
        typeText(name)
        keyClick(Qt.Key_Return)
        return expect(function() { var task = storedTask(id); return task && task.name === name },
                      "the row's new name did not reach " + id)
    }

    function stepRenamePanel(shown) {
        if (!shown.isEditActive || shown.editItem.state !== "task") {
            note("rename in the panel: no task's panel open")
            return null
        }
        var id = shown.editObjectId
        var field = findChild(shown.editItem.editContent, "taskNameArea")
        var name = newName()
        laidOut(field)
        mouseClick(field, field.width / 2, field.height / 2)
        note("rename " + id + " in the panel to \"" + name + "\" and save")
        if (!tryVerifyQuietly(function() { return window.hasActiveTextEdit }))
            return { kind: "effect", text: "the panel's name field took no focus" }
        keyClick(Qt.Key_A, Qt.ControlModifier)
        typeText(name)
        keyClick(Qt.Key_Return, Qt.ControlModifier)
        var effect = expect(function() { return !shown.isEditActive }, "the panel stayed open after saving")
        if (effect)
            return effect
        if (!live(id))
            return { kind: "removed", text: "the panel saved into " + id + ", which the store removed" }
        var task = storedTask(id)
        if (!task || task.name !== name)
            return { kind: "effect", text: "the panel's name did not reach " + id }
        return null
    }

    function stepDelete(shown) {
        var enabled = window.commandState.deleteObject && !typing()
        var targets = deleteTargets(shown)
        var row = highlighted(shown).join()
        keyClick(Qt.Key_Delete)
        note("Delete on " + JSON.stringify(row) + (enabled ? "" : " (not enabled)"))
        if (!enabled)
            return closePopups()
        if (!answerYes())
            return { kind: "effect", text: "Delete asked nothing to answer" }
        return expect(function() { return targets.length > 0 && !live(targets[0]) && !live(row) },
                      "Delete did not remove the highlighted " + row)
    }

    function stepCut(shown) {
        var enabled = window.commandState.cut && !typing()
        var row = highlighted(shown).join()
        keyClick(Qt.Key_X, Qt.ControlModifier)
        note("Ctrl+X on " + JSON.stringify(row) + (enabled ? "" : " (not enabled)"))
        if (!enabled || row === "")
            return null
        // The clipboard keeps a task without its ID: it is known by its name.
        var stored = storedObject(row)
        var name = stored ? stored.name : undefined
        return expect(function() { return !live(row) && Clipboard.object.NAME === name },
                      "Ctrl+X did not cut the highlighted " + row + " \"" + name + "\" (the clipboard holds \""
                      + Clipboard.object.NAME + "\")")
    }

    function stepCopy(shown) {
        var enabled = window.commandState.copy && !typing()
        var row = highlighted(shown).join()
        keyClick(Qt.Key_C, Qt.ControlModifier)
        note("Ctrl+C on " + JSON.stringify(row) + (enabled ? "" : " (not enabled)"))
        if (!enabled || row === "")
            return null
        var stored = storedObject(row)
        var name = stored ? stored.name : undefined
        return expect(function() { return Clipboard.object.NAME === name },
                      "Ctrl+C copied \"" + Clipboard.object.NAME + "\", not the highlighted " + row + " \"" + name + "\"")
    }

    function stepPaste(shown) {
        var enabled = window.commandState.paste && !typing()
        var name = Clipboard.object.NAME
        keyClick(Qt.Key_V, Qt.ControlModifier)
        note("Ctrl+V of " + JSON.stringify(name) + (enabled ? "" : " (not enabled)"))
        closePopups()
        return null
    }

    function stepComplete(shown) {
        if (shown.isEditActive)
            return note("complete: the panel is open")
        var rows = standingRows(shown).filter(function(row) {
            return findChild(row.contentItem, "completeCheckBox") !== null
        })
        var row = pick(rows)
        if (!row)
            return note("complete: no task in view")
        var id = row.objectId
        var repeated = row.contentItem.isRepeatedTask
        var before = storedTask(id)
        mouseClick(findChild(row.contentItem, "completeCheckBox"))
        note("tick the check box of " + id)
        // A repeating task moves on to its next date instead.
        if (repeated || !before || before.period)
            return null
        var completed = (before.state & COMPLETED_OBJECT_STATE) !== 0
        return expect(function() {
            var after = storedTask(id)
            if (after && ((after.state & COMPLETED_OBJECT_STATE) !== 0) !== completed && (after.state & DELETED_OBJECT_STATE) === 0)
                return true
            // The completed occurrence of a repeating task, reopened: the
            // series goes back to the occurrence's dates and the copy goes.
            // The series is found by those dates: the walk may have renamed it.
            return completed && after && (after.state & DELETED_OBJECT_STATE) !== 0
                    && StoreReader.select("SELECT id FROM task WHERE due = ? AND period IS NOT NULL AND period <> '' "
                                          + "AND state = ?", [before.due, DEFAULT_OBJECT_STATE]).length > 0
        }, "the tick did not reach " + id)
    }

    function stepPage(shown) {
        var section = random.below(4)
        keyClick(Qt.Key_1 + section, Qt.ControlModifier)
        note("Ctrl+" + (section + 1))
        if (!tryVerifyQuietly(function() {
            return window.sidePanelItem.currentIndex === section && settled()
        }))
            return window.popups.visiblePopupCount > 0 || window.locked ? null
                   : { kind: "effect", text: "Ctrl+" + (section + 1) + " did not show its page" }
        var tree = window.pageArea.item.treeView
        if (!tree || window.searchArea.visible || random.below(3) === 0)
            return null
        var view = tree.listView.listView
        laidOut(view)
        var nodes = []
        for (var i = 0; i < view.contentItem.children.length; ++i) {
            var node = view.contentItem.children[i]
            if (node.visible && node.rowObject !== undefined && node.displayedText !== undefined && node.height > 0)
                nodes.push(node)
        }
        var chosen = pick(nodes)
        if (!chosen)
            return null
        var record = chosen.rowObject
        mouseClick(chosen, chosen.width * 0.7, chosen.height / 2)
        note("click the tree's node " + (record && record.ID !== undefined ? record.ID : "\"" + chosen.displayedText + "\""))
        closePopups()
        return null
    }

    // The settings' "Show completed tasks" turned with the mouse, then back
    // to the section shown before (a kept page lists as the switch says).
    // Taken every switchEvery steps, drawing nothing: a seed walks the same
    // moves as before.
    function stepCompletedSwitch(shown) {
        if (window.popups.visiblePopupCount > 0 || window.locked)
            return note("completed switch: a popup or the lock stands over the window")
        var section = window.sidePanelItem.currentIndex
        var item = window.sidePanelItem.sectionItems.itemAt(Section.Settings)
        var height = appStyle.components.sidePanel.delegateHeight
        mouseClick(item, item.width / 2, item.height - height / 2)
        if (!tryVerifyQuietly(function() {
            return window.sidePanelItem.currentIndex === Section.Settings && window.pageArea.item !== null
                    && window.pageArea.item.pageLoader !== undefined && window.pageArea.item.pageLoader.item !== null
        }))
            return { kind: "effect", text: "a click on the settings section did not show the settings" }
        var settings = window.pageArea.item
        mouseClick(settings.tabList.itemAtIndex(0))
        var box = null
        if (!tryVerifyQuietly(function() {
            box = findCheckBox(settings.pageLoader.item, "Show completed tasks")
            return box !== null
        }))
            return { kind: "effect", text: "the general settings show no \"Show completed tasks\"" }
        laidOut(box)
        var before = Settings.showCompletedTasks
        mouseClick(box, 5, box.height / 2)
        note("turn \"Show completed tasks\" " + (before ? "off" : "on"))
        var effect = expect(function() { return Settings.showCompletedTasks !== before },
                            "the click did not turn \"Show completed tasks\"")
        if (effect)
            return effect
        keyClick(Qt.Key_1 + section, Qt.ControlModifier)
        note("Ctrl+" + (section + 1))
        return expect(function() { return window.sidePanelItem.currentIndex === section && settled() },
                      "Ctrl+" + (section + 1) + " did not show its page")
    }

    function findCheckBox(item, text) {
        if (!item)
            return null
        if (item.text === text && item.checked !== undefined)
            return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = findCheckBox(item.children[i], text)
            if (found)
                return found
        }
        return null
    }

    function stepSearch(shown) {
        var field = window.toolBarItem.searchField
        if (window.searchArea.visible && random.below(2) === 0) {
            mouseClick(field.cancelButton)
            note("clear the search")
            return expect(function() { return !window.searchArea.visible }, "the search overlay stays")
        }
        var words = ["the", "o", "er", "pa", "an"]
        var word = pick(words)
        mouseClick(field, field.width / 2, field.height / 2)
        keyClick(Qt.Key_A, Qt.ControlModifier)
        typeText(word)
        note("search for \"" + word + "\"")
        // The search page is made at the first search: it reads every object.
        if (!tryVerifyQuietly(function() {
            return window.searchArea.visible && window.contentArea.currentSearchString === word
        }, 20000))
            return { kind: "effect", text: "the search overlay did not show" }
        // Leaving the field: a click on a row the search found, or Escape
        // when it found none.
        var results = window.searchArea.item
        // The results are laid out over the next frames (the rows in view first).
        waitForRendering(window.contentItem)
        laidOut(listOf(results))
        if (tryVerifyQuietly(function() { return rowsInView(results).length > 0 }, 1000))
            return stepClick(results)
        keyClick(Qt.Key_Escape)
        note("Escape: nothing found")
        return null
    }

    function takeStep(name, shown) {
        switch (name) {
        case "click": return stepClick(shown)
        case "up": return stepMove(shown, false)
        case "down": return stepMove(shown, true)
        case "panel": return stepPanel(shown)
        case "escape": return stepEscape(shown)
        case "renameRow": return stepRenameRow(shown)
        case "renamePanel": return stepRenamePanel(shown)
        case "delete": return stepDelete(shown)
        case "cut": return stepCut(shown)
        case "copy": return stepCopy(shown)
        case "paste": return stepPaste(shown)
        case "complete": return stepComplete(shown)
        case "page": return stepPage(shown)
        case "search": return stepSearch(shown)
        }
        fail("no step " + name)
    }

    // The breach after a step, given the moment the window needs to settle.
    function checkedBreach() {
        var found = breach()
        if (found === null)
            return null
        tryVerifyQuietly(function() { found = breach(); return found === null })
        return found
    }

    function test_walk() {
        seed = WALK_SEED !== "" ? Number(WALK_SEED) : Math.floor(Math.random() * 1000000)
        console.log("random walk seed " + seed + " (ZELVORA_WALK_SEED=" + seed + " walks it again)")
        random = WalkSteps.generator(seed)
        Settings.showWelcomeScreen = false
        Settings.showProjectsTip = false
        Settings.showContextsTip = false
        Settings.showCompletedTasks = true
        SyncManager.active = false
        Clipboard.setObject({})
        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = createTemporaryObject(component, testCase)
        verify(window)
        window.requestActivate()
        tryVerify(function() { return window.active && settled() })

        var found = null
        for (var i = 0; i < stepCount && found === null; ++i) {
            var shown = null
            if (i > 0 && i % switchEvery === 0) {
                tryVerify(function() { return settled() && listOf(page()) !== null }, 5000, "a list page is shown")
                found = stepCompletedSwitch(page()) || checkedBreach()
            }
            if (found === null) {
                tryVerify(function() { return settled() && listOf(page()) !== null }, 5000, "a list page is shown")
                shown = page()
                laidOut(listOf(shown))
                found = takeStep(random.step(), shown) || checkedBreach()
            }
        }
        var message = found === null ? "" : "seed " + seed + ", step " + steps.length + " (" + found.kind + "): " + found.text
                                             + "\nsteps:\n" + steps.join("\n")
        // Printed as well: the test's own message is cut short.
        if (found !== null)
            console.log(message)
        verify(found === null, message)
    }
}
