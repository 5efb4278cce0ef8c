import QtQuick 2.15
import "edit"

// The edit panel with a top-level context.
PanelShot {
    height: 400

    Component.onCompleted: {
        panel.showPanel("context", ContextHandler.getContextById(Fixture.contextId))
        panel.editContent.clearFocus()
    }
}
