import QtQuick 2.15
import QtTest 1.15
import "qrc:/"
import "qrc:/Components"

// The picker on the real store: Home > House > Kitchen > Paint walls and the
// contexts Outside > Town > Market, opened through the popup helper as the
// record fields open it.
ZrTestCase {
    id: testCase

    name: "TreeViewPopup"

    property var ids: ({})
    property var chosen: []

    // The main window's helpers and content, which the popups reach by these ids.
    property Item contentItem: Item {
        signal requestUp()
        signal requestDown()

        parent: testCase
        anchors.fill: parent
    }
    property FunctionHelper functionHelper: FunctionHelper {}
    property PopupHelper popupHelper: PopupHelper {}

    function remember(name, id) {
        var copy = {}
        for (var key in ids)
            copy[key] = ids[key]
        copy[name] = id
        ids = copy
        return id
    }

    function makeProject(name, parent, folder) {
        verify((folder ? ProjectHandler.createFolder : ProjectHandler.createProject)(
                   { NAME: name, PARENT: parent, FOLDER: folder }))
        return remember(name, ProjectHandler.lastCreatedProjectId())
    }

    function makeContext(name, parent) {
        var before = ContextHandler.getContextList().map(function(record) { return record.ID })
        verify(ContextHandler.createContext({ NAME: name, PARENT: parent }))
        var after = ContextHandler.getContextList().filter(function(record) { return before.indexOf(record.ID) < 0 })
        compare(after.length, 1)
        return remember(name, after[0].ID)
    }

    function initTestCase() {
        ids = { "Home": Fixture.folderId, "Garden plan": Fixture.projectId, "Errands": Fixture.contextId,
                "": "", "No folder": "", "No context": "", "Zelvo Box": PredefinedDataHelper.zelvoBoxId }
        var house = makeProject("House", Fixture.folderId, true)
        var kitchen = makeProject("Kitchen", house, true)
        makeProject("Paint walls", kitchen, false)
        var outside = makeContext("Outside", "")
        var town = makeContext("Town", outside)
        makeContext("Market", town)
    }

    function init() {
        chosen = []
    }

    function cleanup() {
        while (popupHelper.openPopups.length > 0)
            popupHelper.openPopups[0].destroyPopup()
        checkWarnings()
    }

    function openPicker(type, objectId, filteredObjectId) {
        var popup = popupHelper.showTreeViewPopup(type, 400)
        verify(popup)
        if (filteredObjectId !== undefined)
            popup.filteredObjectId = filteredObjectId
        popup.moveTo(20, 20)
        popup.selectTreeItem(objectId)
        popup.itemChanged.connect(function(itemId) { testCase.chosen = testCase.chosen.concat([itemId]) })
        return popup
    }

    function rowTexts(view) {
        var texts = []
        for (var i = 0; i < view.count; ++i) {
            var item = rowItem(view, i)
            if (item && item.visible)
                texts.push(item.displayedText.replace(/<[^>]*>/g, ""))
        }
        return texts
    }

    function rowItem(view, index) {
        var list = view.listView ? view.listView.listView : view
        list.positionViewAtIndex(index, ListView.Contain)
        var holder = list.itemAtIndex(index)
        return holder && holder.row ? holder.row : holder
    }

    function findRow(view, text) {
        for (var i = 0; i < view.count; ++i) {
            var item = rowItem(view, i)
            if (item && item.visible && item.displayedText.replace(/<[^>]*>/g, "") === text)
                return item
        }
        return null
    }

    function typeInSearch(popup, text) {
        mouseClick(popup.frame, popup.frame.width / 2, 24)
        keyClick(text)
    }

    function clickRow(popup, text) {
        var item = findRow(popup.view, text)
        verify(item, text + " is not offered")
        mouseClick(item, item.width - 20, item.height / 2)
    }

    function test_ancestorsOpened_data() {
        return [
            { tag: "a project three folders deep", type: "PROJECT", id: "Paint walls",
              rows: ["Home", "House", "Kitchen", "Paint walls", "Garden plan", "Zelvo Box", "One Step Actions"] },
            { tag: "a folder two deep", type: "FOLDER", id: "Kitchen",
              rows: ["Home", "House", "Kitchen", "No folder"] },
            { tag: "a context two deep", type: "CONTEXT", id: "Market",
              rows: ["Errands", "Outside", "Town", "Market", "No context"] },
            { tag: "the inbox", type: "PROJECT", id: "Zelvo Box", rows: ["Home", "Zelvo Box", "One Step Actions"] },
            { tag: "no folder", type: "FOLDER", id: "", rows: ["Home", "No folder"] },
            { tag: "no context", type: "CONTEXT", id: "", rows: ["Errands", "Outside", "No context"] }
        ]
    }

    function test_ancestorsOpened(data) {
        var popup = openPicker(data.type, ids[data.id])
        var selectedText = data.id === "" ? (data.type === "CONTEXT" ? "No context" : "No folder") : data.id
        tryVerify(function() { return popup.view.currentItem !== undefined })
        compare(popup.view.currentItem.ID, ids[data.id])
        compare(popup.view.currentIndex, data.rows.indexOf(selectedText))
        compare(rowTexts(popup.view), data.rows)
        for (var i = 0; i < data.rows.length; ++i)
            compare(findRow(popup.view, data.rows[i]).isSelected, popup.view.currentIndex === i, data.rows[i])
        compare(popup.selectedObjectId, ids[data.id])
    }

    function test_choose_data() {
        return [
            { tag: "a project", type: "PROJECT", open: "Paint walls", click: "Garden plan", chosen: ["Garden plan"] },
            { tag: "the inbox", type: "PROJECT", open: "", click: "Zelvo Box", chosen: ["Zelvo Box"] },
            { tag: "a folder in the project picker", type: "PROJECT", open: "", click: "Home", chosen: [] },
            { tag: "a folder in the folder picker", type: "FOLDER", open: "", click: "Home", chosen: ["Home"] },
            { tag: "no folder", type: "FOLDER", open: "Kitchen", click: "No folder", chosen: [""] },
            { tag: "no context", type: "CONTEXT", open: "Errands", click: "No context", chosen: [""] },
            { tag: "the current value again", type: "CONTEXT", open: "Market", click: "Market", chosen: ["Market"] },
            { tag: "a context", type: "CONTEXT", open: "", click: "Outside", chosen: ["Outside"] }
        ]
    }

    function test_choose(data) {
        var popup = openPicker(data.type, ids[data.open])
        tryVerify(function() { return popup.view.count > 0 })
        clickRow(popup, data.click)
        compare(chosen, data.chosen.map(function(name) { return ids[name] }))
        if (data.chosen.length > 0) {
            tryCompare(popupHelper, "visiblePopupCount", 0)
        } else {
            compare(popupHelper.visiblePopupCount, 1)
            verify(!popup.destroying)
        }
    }

    function test_clickOutsideChangesNothing() {
        var popup = openPicker("PROJECT", ids["Garden plan"])
        mouseClick(contentItem, contentItem.width - 5, contentItem.height - 5)
        tryCompare(popupHelper, "visiblePopupCount", 0)
        compare(chosen, [])
    }

    function test_search() {
        var popup = openPicker("FOLDER", ids["Kitchen"])
        tryVerify(function() { return popup.searchText === "" && popup.view.count > 0 })
        var field = findChild(popup, "clearSearchButton")
        verify(!field.visible)
        // A pause longer than any load can stretch the typing.
        popup.searchPause = 3600000
        typeInSearch(popup, "k")
        verify(popup.searchActive)
        verify(!popup.view.listView, "the flat list replaced the tree")
        compare(popup.view.model.searchString, "", "the text reaches the list only after a pause")
        popup.searchPause = 1
        tryCompare(popup.view.model, "searchString", "k")
        compare(rowTexts(popup.view), ["Kitchen"])
        verify(findRow(popup.view, "Kitchen").displayedText.indexOf("<") >= 0, "the match is marked")
        verify(findRow(popup.view, "Kitchen").isSelected, "the current value is shown selected")
        keyClick(Qt.Key_Backspace)
        verify(!popup.searchActive)
        tryVerify(function() { return popup.view.listView && popup.view.count > 0 })
        typeInSearch(popup, "h")
        verify(field.visible)
        mouseClick(field, field.width / 2, field.height / 2)
        compare(popup.searchText, "")
        verify(!popup.searchActive)
    }

    function test_searchListKeys() {
        var popup = openPicker("CONTEXT", ids["Errands"])
        typeInSearch(popup, "o")
        tryCompare(popup.view.model, "searchString", "o")
        var texts = rowTexts(popup.view)
        compare(texts, ["Outside", "No context", "Town"])
        compare(popup.view.currentIndex, -1)
        popup.selectCurrentListItem()
        compare(chosen, [], "nothing is chosen without a current row")
        contentItem.requestUp()
        compare(popup.view.currentIndex, -1)
        contentItem.requestDown()
        contentItem.requestDown()
        compare(popup.view.currentIndex, 1)
        contentItem.requestDown()
        contentItem.requestDown()
        compare(popup.view.currentIndex, 2, "stops at the last row")
        contentItem.requestUp()
        popup.selectCurrentListItem()
        compare(chosen, [ids["No context"]])
        tryCompare(popupHelper, "visiblePopupCount", 0)
    }

    // One match is made current at once, so that Return takes it; several
    // leave the choice to the keys.
    function test_singleMatchPreselected() {
        var popup = openPicker("CONTEXT", ids["Errands"])
        typeInSearch(popup, "t")
        tryCompare(popup.view.model, "searchString", "t")
        verify(rowTexts(popup.view).length > 1, "several rows match")
        compare(popup.view.currentIndex, -1)
        keyClick("o")
        keyClick("w")
        tryCompare(popup.view.model, "searchString", "tow")
        compare(rowTexts(popup.view), ["Town"])
        tryVerify(function() { return popup.view.currentIndex >= 0 })
        verify(findRow(popup.view, "Town").isSelected)
        popup.selectCurrentListItem()
        compare(chosen, [ids["Town"]])
        tryCompare(popupHelper, "visiblePopupCount", 0)
    }

    function test_ownSubtreeNotOffered_data() {
        return [
            { tag: "folder tree", type: "FOLDER", edited: "House", search: "",
              rows: ["Home", "No folder"], opened: "Home" },
            { tag: "folder search", type: "FOLDER", edited: "House", search: "e",
              rows: ["Home", "No folder"] },
            { tag: "context tree", type: "CONTEXT", edited: "Town", search: "",
              rows: ["Errands", "Outside", "No context"], opened: "Outside" },
            { tag: "context search", type: "CONTEXT", edited: "Town", search: "t",
              rows: ["No context", "Outside"] },
            { tag: "root folder", type: "FOLDER", edited: "Home", search: "", rows: ["No folder"] }
        ]
    }

    function test_ownSubtreeNotOffered(data) {
        var popup = openPicker(data.type, data.opened ? ids[data.opened] : "", ids[data.edited])
        if (data.opened) {
            popup.view.model.openItem(ids[data.opened])
        }
        if (data.search !== "") {
            typeInSearch(popup, data.search)
            tryCompare(popup.view.model, "searchString", data.search)
            popup.view.currentIndex = -1
            contentItem.requestDown()
            compare(popup.view.currentItem.offered, true, "up and down pass over what is not offered")
        }
        tryVerify(function() { return popup.view.count > 0 })
        compare(rowTexts(popup.view), data.rows)
    }

    function test_moveTo_data() {
        // The test window is 800 wide; the picker 400.
        return [
            { tag: "room enough", x: 100, y: 50, frameX: 100 },
            { tag: "at the edge", x: 400, y: 50, frameX: 400 },
            { tag: "past the edge", x: 500, y: 80, frameX: 390 }
        ]
    }

    function test_moveTo(data) {
        var popup = openPicker("PROJECT", "")
        popup.moveTo(data.x, data.y)
        compare(popup.frame.x, data.frameX)
        compare(popup.frame.y, data.y)
        compare(popup.frame.height, 400)
    }

    function test_modelsReleased() {
        var popup = openPicker("FOLDER", ids["Kitchen"])
        var watched = []
        function watchNew() {
            popup.createdModels.forEach(function(model) {
                if (watched.indexOf(model) < 0)
                    watched.push(model)
            })
        }
        watchNew()
        typeInSearch(popup, "k")
        watchNew()
        keyClick(Qt.Key_Backspace)
        watchNew()
        compare(watched.length, 3, "a new model for every view")
        tryCompare(popup.createdModels, "length", 1, 5000, "the list's model goes with the list")
        popup.destroyPopup()
        // A deleted model has no properties any more.
        tryVerify(function() { return watched.every(function(model) { return model.objectName === undefined }) })
    }

    // The record field opens the picker without the object being edited.
    function test_fieldPassesTheEditedObject() {
        var field = createTemporaryObject(fieldComponent, testCase,
                                          { objectType: "FOLDER", objectId: ids["Home"],
                                            filteredObjectId: ids["House"] })
        mouseClick(field)
        tryCompare(popupHelper, "visiblePopupCount", 1)
        var popup = popupHelper.openPopups[0]
        compare(popup.filteredObjectId, ids["House"])
        tryVerify(function() { return popup.view.count > 0 && popup.view.currentIndex === 0 })
        compare(rowTexts(popup.view), ["Home", "No folder"])
        clickRow(popup, "No folder")
        compare(field.objectId, "")
        compare(field.displayText, "No folder")
    }

    // The edit forms of a folder and a context hand the edited object to their parent pickers.
    function test_editFormsKeepTheEditedObjectOut_data() {
        return [
            { tag: "folder", url: "qrc:/Contents/FolderInfoContent.qml", field: "folderComboBox",
              edited: "House", read: ProjectHandler.getProjectById, rows: ["Home", "No folder"], open: "Home" },
            { tag: "context", url: "qrc:/Contents/ContextInfoContent.qml", field: "contextComboBox",
              edited: "Town", read: ContextHandler.getContextById, rows: ["Errands", "Outside", "No context"],
              open: "Outside" }
        ]
    }

    function test_editFormsKeepTheEditedObjectOut(data) {
        var component = Qt.createComponent(data.url)
        compare(component.status, Component.Ready, component.errorString())
        var form = createTemporaryObject(component, testCase, { width: 500 })
        form.initialize(data.read(ids[data.edited]))
        var field = findChild(form, data.field)
        verify(field)
        mouseClick(field)
        tryCompare(popupHelper, "visiblePopupCount", 1)
        var popup = popupHelper.openPopups[0]
        compare(popup.filteredObjectId, ids[data.edited])
        tryVerify(function() { return popup.view.count > 0 })
        popup.view.model.openItem(ids[data.open])
        compare(rowTexts(popup.view), data.rows)
    }

    Component {
        id: fieldComponent

        StyledComboBox {
            x: 300
            y: 100
            width: 280
            height: 40
        }
    }
}
