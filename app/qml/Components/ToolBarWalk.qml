import QtQuick 2.15
import QtQml 2.15
import com.brenik.managers 1.0

// A page's walk on the window's tool bar: while the page is active the
// buttons show how far the walk goes, and their clicks step it.
PageToolBar {
    id: walk

    // The window's tool bar.
    property QtObject bar: null
    // The page decides each step through its history (not the article's):
    // the buttons ask with historyStepAsked, and the page steps with
    // backClicked() or forwardClicked() when it lets the step go.
    property bool asksBeforeHistoryStep: false

    signal historyStepAsked(bool forward)

    // A tool bar button's step, asked of the page first where it decides.
    function step(forward) {
        if (walk.active && walk.article === null && walk.asksBeforeHistoryStep)
            walk.historyStepAsked(forward)
        else if (forward)
            walk.forwardClicked()
        else
            walk.backClicked()
    }

    readonly property Connections clicks: Connections {
        target: walk.bar

        function onBackButtonClicked() { walk.step(false) }
        function onForwardButtonClicked() { walk.step(true) }
    }

    readonly property Binding backButton: Binding {
        target: walk.bar
        when: walk.active && walk.bar !== null
        property: "backButtonEnabled"
        value: walk.backEnabled
        restoreMode: Binding.RestoreNone
    }

    readonly property Binding forwardButton: Binding {
        target: walk.bar
        when: walk.active && walk.bar !== null
        property: "forwardButtonEnabled"
        value: walk.forwardEnabled
        restoreMode: Binding.RestoreNone
    }
}
