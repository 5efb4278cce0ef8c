import QtQuick 2.15
import "qrc:/"
import "qrc:/Components"

// The edit panel with a completed project in a folder.
Rectangle {
    readonly property bool russian: Shot.language === "ru"

    width: 400
    height: 560
    color: appStyle.darkMode ? appStyle.colors.dmMainDarkColor : "#FFFFFE"

    Component.onCompleted: {
        ProjectHandler.createProject({
            NAME: russian ? "Новая теплица" : "New greenhouse",
            MEMO: russian ? "Фундамент, каркас, остекление." : "Foundation, frame, glazing.",
            PARENT: Fixture.folderId,
            CONTEXT: Fixture.contextId,
            DUE: new Date(Date.UTC(2026, 4, 31, 23, 0)),
            STATE: COMPLETED_OBJECT_STATE
        })
        panel.showPanel("project", ProjectHandler.getProjectById(ProjectHandler.lastCreatedProjectId()))
        panel.editContent.clearFocus()
    }

    // The window's content and helpers, which the date rows place their popups in.
    Item {
        id: contentItem

        anchors.fill: parent

        EditItem {
            id: panel

            anchors.right: parent.right
        }
    }

    FunctionHelper {
        id: functionHelper
    }

    PopupHelper {
        id: popupHelper
    }
}
