import QtQuick 2.15
import QtQml 2.15
import com.brenik.managers 1.0
import "../Components"
import "../Contents"

// Creates a context from an empty context form, in the context it was opened for.
NewObjectPopup {
    id: popup

    property string parentContextId: ""

    objectName: "NewContextPopup"
    title: qsTr("New context")
    content: Component { ContextInfoContent {} }

    onSaveClicked: {
        var fields = { name: editItem.contextName, memo: editItem.memoText, parentId: editItem.contextParent }
        if (saving.createContext(fields))
            destroyPopup()
    }

    NewObjectSave {
        id: saving

        contexts: ContextHandler
        onRefused: popupHelper.showMessageDialog(title, message)
        onWriteFailed: popupHelper.showWriteError()
    }

    // The form starts in the context it was opened for, whenever the form comes.
    Binding {
        target: popup.editItem
        property: "contextParent"
        value: popup.parentContextId
        when: popup.editItem !== null
        restoreMode: Binding.RestoreNone
    }
}
