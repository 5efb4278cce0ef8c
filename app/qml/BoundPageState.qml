import QtQuick 2.15
import com.brenik.managers 1.0

// What the window reads of a page, bound from the page shown; a member the
// page lacks reads as none.
PageState {
    id: state

    // The page shown, or null.
    property QtObject page: null
    // The window's Delete may take what the user chose in the page's tree.
    readonly property bool treeChoiceRemovable: !!page && !!page.treeChoiceRemovable

    // A click on the section already shown: the page lets go of its
    // selection where it can; other pages keep theirs.
    function resetSelection() {
        if (page && typeof page.resetSelection === "function")
            page.resetSelection()
    }

    hasPage: page !== null
    editActive: !!page && !!page.isEditActive
    hasSelection: !!page && !!page.hasSelectedListItem
    hasTreeSelection: !!page && !!page.hasSelectedTreeItem
    hasNavigation: !!page && !!page.navigationElement
    navigationPanelShown: !!page && !!page.navigationPanelShown
    currentProjectId: page && page.currentProjectId ? page.currentProjectId : ""
    currentContextId: page && page.currentContextId ? page.currentContextId : ""
    currentTreeLevel: page && page.currentTreeLevel ? page.currentTreeLevel : 0
    currentItemIsNoContext: !!page && !!page.currentItemIsNoContext
    model: page && page.model ? page.model : null
    exportsTasks: !!page && !!page.exportsTasks
    itemCount: page && page.itemCount ? page.itemCount : 0
}
