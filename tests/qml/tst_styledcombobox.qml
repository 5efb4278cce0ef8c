import QtQuick 2.15
import QtTest 1.15
import "qrc:/Components"

ZrTestCase {
    id: testCase

    name: "StyledComboBox"

    property TestPopupHelper popupHelper: TestPopupHelper {
        host: testCase
        components: ({ TreeViewPopup: fakePicker })
    }

    function makeField(properties) {
        return createTemporaryObject(fieldComponent, testCase, properties)
    }

    function test_name_data() {
        return [
            { tag: "project without an ID", type: "PROJECT", id: "", text: "" },
            { tag: "folder without an ID", type: "FOLDER", id: "", text: "No folder" },
            { tag: "context without an ID", type: "CONTEXT", id: "", text: "No context" },
            { tag: "the inbox", type: "PROJECT", id: PredefinedDataHelper.zelvoBoxId, text: "Zelvo Box" },
            { tag: "One Step Actions", type: "PROJECT", id: PredefinedDataHelper.oneStepActionsId,
              text: "One Step Actions" },
            { tag: "a project", type: "PROJECT", id: Fixture.projectId, text: "Garden plan" },
            { tag: "a folder", type: "FOLDER", id: Fixture.folderId, text: "Home" },
            { tag: "a context", type: "CONTEXT", id: Fixture.contextId, text: "Errands" },
            { tag: "an ID the store does not know", type: "PROJECT", id: "missing", text: "" }
        ]
    }

    function test_name(data) {
        var field = makeField({ objectType: data.type, objectId: data.id })
        compare(field.displayText, data.text)
    }

    function rename(read, write, id, name) {
        var record = read(id)
        record.NAME = name
        verify(write(record))
    }

    function test_followsRename_data() {
        return [
            { tag: "project", type: "PROJECT", id: Fixture.projectId, old: "Garden plan",
              read: ProjectHandler.getProjectById, write: ProjectHandler.updateProject },
            { tag: "context", type: "CONTEXT", id: Fixture.contextId, old: "Errands",
              read: ContextHandler.getContextById, write: ContextHandler.updateContext }
        ]
    }

    function test_followsRename(data) {
        var field = makeField({ objectType: data.type, objectId: data.id })
        compare(field.displayText, data.old)
        rename(data.read, data.write, data.id, "Vegetable\nbeds")
        compare(field.displayText, "Vegetable beds")
        rename(data.read, data.write, data.id, data.old)
        compare(field.displayText, data.old)
    }

    function test_clickOpensPickerAndTakesChoice() {
        var field = makeField({ objectType: "CONTEXT", objectId: "", x: 500, y: 50, width: 280, height: 40 })
        popupHelper.reset()
        mouseClick(field)
        var request = popupHelper.requests[0]
        compare(request.treeModelType, "CONTEXT")
        compare(request.popupHeight, 492)
        var picker = request.popup
        compare(picker.movedTo, [350, 78])
        compare(picker.selected, "")
        picker.itemChanged(Fixture.contextId)
        compare(field.objectId, Fixture.contextId)
        compare(field.displayText, "Errands")
    }

    Component {
        id: fakePicker

        QtObject {
            property var movedTo: null
            property var selected: null

            signal itemChanged(string itemId)

            function moveTo(x, y) { movedTo = [x, y] }
            function selectTreeItem(objectId) { selected = objectId }
        }
    }

    Component {
        id: fieldComponent

        StyledComboBox {}
    }
}
