import QtQuick 2.15
import QtQml 2.15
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

    objectName: "NewContextPopup"
    title: qsTr("New context")
    content: Component { ContextInfoContent {} }

    onSaveClicked: save()

    // The form starts in the context it was opened for, whenever the form comes.
    Binding {
        target: popup.editItem
        property: "contextParent"
        value: popup.parentContextId
        when: popup.editItem !== null
        restoreMode: Binding.RestoreNone
    }
}
