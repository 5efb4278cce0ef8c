import QtQml 2.15
import com.brenik.managers 1.0

// The typing the store does not have yet, wherever it waits: a new-object
// popup, a page's edit panel, or the name or memo editor of a page's current
// row. Quitting asks about it; Save runs the editor's own save.
QtObject {
    // The popup helper, and the pages whose panel and rows count (the search
    // page, the page of the section, then the pages kept while hidden).
    required property var popups
    required property var pages

    // What holds the typing, with the save of its own; null when nothing does.
    readonly property var holder: {
        var open = popups.openPopups
        for (var i = open.length - 1; i >= 0; --i) {
            var popup = open[i]
            if (popup.editItem !== undefined && popup.editItem !== null && typedIn(popup.editItem))
                return { save: function() { popup.saveClicked(); return popup.destroying } }
        }
        for (var j = 0; j < pages.length; ++j) {
            var page = pages[j]
            if (!page)
                continue
            var panel = page.editItem
            if (page.isEditActive && panel && panel.hasChanges())
                return { save: function() { return panel.save() } }
            var wrapper = page.listCurrentItem
            var row = wrapper ? wrapper.contentItem : null
            if (!row)
                continue
            if (row.nameEditorOpen && row.nameEditor
                    && EditSave.trimmed(row.nameEditor.text) !== EditSave.editableName(row.taskName).trim())
                return { save: function() { row.saveName(); return !row.nameEditorOpen } }
            if (row.memoEditorOpen && row.memoEditor && EditSave.trimmed(row.memoEditor.text) !== row.memoText)
                return { save: function() { row.saveMemo(); return !row.memoEditorOpen } }
        }
        return null
    }

    // The program learns of it before anything asks it to quit.
    onHolderChanged: GuiManager.unsavedTyping = holder !== null
    Component.onDestruction: GuiManager.unsavedTyping = false

    // A new object's form: anything typed into its fields.
    function typedIn(form) {
        var areas = form.textAreas || []
        for (var i = 0; i < areas.length; ++i) {
            if (EditSave.trimmed(areas[i].text) !== "")
                return true
        }
        return false
    }

    // The question before quitting: Save (quits once the save succeeded),
    // Don't Save, or Cancel.
    function askBeforeQuit() {
        // Above the lock screen too: it shows nothing of the user's data.
        var above = popups.visiblePopupCount > 0 ? popups.getCurrentPopup() : null
        var question = popups.showMessageBox(qsTr("Quit Zelvora"),
                                             qsTr("Your typing has not been saved yet. Save it before quitting?"),
                                             function() {
                                                 var waiting = holder
                                                 if (!waiting || waiting.save())
                                                     GuiManager.quitNow()
                                             }, qsTr("Save"), true, above)
        if (!question)
            return
        question.discardButtonText = qsTr("Don't Save")
        question.discarded.connect(function() { GuiManager.quitNow() })
    }
}
