import QtQuick 2.15
import "../Components"
import "../Contents"

// Creates a context from an empty context form, in the context it was opened for.
NewObjectPopup {
    id: popup

    property string parentContextId: ""

    // Answers whether the context was created; the popup is gone then.
    function save() {
        var form = editItem
        var error = EditSave.nameError("context", form.contextName)
        if (error) {
            popupHelper.showMessageDialog(qsTr("Save Error"), error)
            return false
        }
        var context = {
            NAME: EditSave.trimmed(form.contextName),
            MEMO: EditSave.trimmed(form.memoText),
            PARENT: form.contextParent
        }
        // The store's refusal is said; the popup stays with what was typed.
        if (!ContextHandler.createContext(context)) {
            popupHelper.showWriteError()
            return false
        }
        destroyPopup()
        return true
    }

    function applyParent() {
        if (editItem)
            editItem.contextParent = parentContextId
    }

    objectName: "NewContextPopup"
    title: qsTr("New context")
    content: Component { ContextInfoContent {} }

    onEditItemChanged: applyParent()
    onParentContextIdChanged: applyParent()
    onSaveClicked: save()
}
