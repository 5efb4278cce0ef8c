import QtQuick 2.15
import com.brenik.managers 1.0
import "qrc:/"

// What the window reads of the page shown: each member the page lacks reads
// as none, and the state follows the page's changes and the page itself.
ZrTestCase {
    id: testCase

    name: "BoundPageState"

    Component {
        id: bareComponent

        QtObject {}
    }

    Component {
        id: listPageComponent

        QtObject {
            property bool isEditActive: false
            property bool hasSelectedListItem: true
            property string currentProjectId: "p1"
            property int currentTreeLevel: 2
            property bool exportsTasks: true
            property int itemCount: 3
            property var model: null
            property int resets: 0

            function resetSelection() {
                resets++
                hasSelectedListItem = false
            }
        }
    }

    Component {
        id: stateComponent

        BoundPageState {}
    }

    function test_membersThePageLacks() {
        var state = createTemporaryObject(stateComponent, testCase)
        verify(!state.hasPage)
        state.page = createTemporaryObject(bareComponent, testCase)
        verify(state.hasPage)
        verify(!state.editActive)
        verify(!state.hasSelection)
        verify(!state.hasTreeSelection)
        verify(!state.hasNavigation)
        verify(!state.navigationPanelShown)
        compare(state.currentProjectId, "")
        compare(state.currentContextId, "")
        compare(state.currentTreeLevel, 0)
        verify(!state.currentItemIsNoContext)
        compare(state.model, null)
        verify(!state.exportsTasks)
        compare(state.itemCount, 0)
        verify(!state.hasTasks)
        compare(state.currentTasks().length, 0)
        // A page without a selection to reset is left as it is.
        state.resetSelection()
    }

    function test_followsThePage() {
        var page = createTemporaryObject(listPageComponent, testCase)
        var state = createTemporaryObject(stateComponent, testCase, { page: page })
        verify(state.hasSelection)
        compare(state.currentProjectId, "p1")
        compare(state.currentTreeLevel, 2)
        verify(state.exportsTasks)
        compare(state.itemCount, 3)

        page.isEditActive = true
        page.currentProjectId = ""
        verify(state.editActive)
        compare(state.currentProjectId, "")

        state.resetSelection()
        compare(page.resets, 1)
        verify(!state.hasSelection)

        state.page = null
        verify(!state.hasPage)
        verify(!state.editActive)
        compare(state.itemCount, 0)
    }

    function test_theModelOfThePage() {
        var page = createTemporaryObject(listPageComponent, testCase,
                                         { model: TaskHandler.getProjectTasks(PredefinedDataHelper.zelvoBoxId) })
        var state = createTemporaryObject(stateComponent, testCase, { page: page })
        verify(state.model !== null)
        compare(state.model, page.model)
        page.model = null
        compare(state.model, null)
    }
}
