import QtQuick 2.15

// The bar above the pages: back and forward (and the tree button), add,
// export and sync in the middle, the search field at the right.
Rectangle {
    id: toolBar

    property string title: ""
    property bool showNavigationButtons: true
    property bool showHideLeftPanelButton: false
    readonly property alias searchActive: searchField.active
    property bool backButtonEnabled: false
    property bool forwardButtonEnabled: false
    property alias currentSearchString: searchField.text
    property alias exportButtonEnabled: exportButton.enabled
    // False where the add button has nothing to make.
    property alias addButtonEnabled: addButton.enabled
    readonly property alias searchField: searchField
    readonly property alias backButton: backButton
    readonly property alias forwardButton: forwardButton
    readonly property alias hideTreeButton: hideTreeButton
    readonly property alias addButton: addButton
    readonly property alias exportButton: exportButton
    readonly property alias syncButton: syncButton
    // What the grey arrows' addresses end with: the accent colour in the dark
    // appearance, and a grey tint while they are disabled.
    readonly property string arrowTint: appStyle.darkMode ? "&" + Settings.applicationColor : ""
    readonly property string disabledArrowTint: "&" + appStyle.controls.disabledToolIconTint

    signal addButtonClicked()
    signal exportButtonClicked()
    signal syncButtonClicked()
    signal backButtonClicked()
    signal forwardButtonClicked()
    signal hideTreeButtonClicked()

    height: appStyle.components.toolBar.height
    color: appStyle.components.toolBar.bgColor

    Row {
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        visible: toolBar.showNavigationButtons || toolBar.showHideLeftPanelButton

        ToolButton {
            id: backButton

            visible: toolBar.showNavigationButtons
            width: 32
            iconWidth: 18
            iconHeight: 18
            enabled: toolBar.backButtonEnabled
            inactiveIcon: "image://coloredicon/toolbar/arrow_left_gray.svg"
                          + (enabled ? toolBar.arrowTint : toolBar.disabledArrowTint)
            onClicked: toolBar.backButtonClicked()
        }

        ToolButton {
            id: forwardButton

            visible: toolBar.showNavigationButtons
            width: 32
            iconWidth: 18
            iconHeight: 18
            enabled: toolBar.forwardButtonEnabled
            inactiveIcon: "image://coloredicon/toolbar/arrow_right_gray.svg"
                          + (enabled ? toolBar.arrowTint : toolBar.disabledArrowTint)
            onClicked: toolBar.forwardButtonClicked()
        }

        // The tree button in the third place stands a little apart.
        Item {
            visible: hideTreeButton.visible && toolBar.showNavigationButtons
            width: 12
            height: 1
        }

        ToolButton {
            id: hideTreeButton

            visible: toolBar.showHideLeftPanelButton
            width: toolBar.showNavigationButtons ? 40 : 32
            iconWidth: toolBar.showNavigationButtons ? 22 : 18
            iconHeight: 18
            inactiveIcon: "image://coloredicon/toolbar/hide_left_panel_blue.svg"
            onClicked: toolBar.hideTreeButtonClicked()
        }
    }

    Row {
        anchors.centerIn: parent
        spacing: appStyle.components.toolBar.buttonSpacing

        ToolButton {
            id: addButton

            iconWidth: 18
            iconHeight: 18
            inactiveIcon: "image://coloredicon/toolbar/add_blue.svg" + (enabled ? "" : toolBar.disabledArrowTint)
            onClicked: toolBar.addButtonClicked()
        }

        ToolButton {
            id: exportButton

            iconWidth: 18
            iconHeight: 18
            // Disabled, the light grey would read as enabled on the dark bar:
            // there it takes the disabled arrows' grey.
            inactiveIcon: enabled ? "image://coloredicon/toolbar/export_blue.svg"
                                  : appStyle.darkMode ? "image://coloredicon/toolbar/export_gray.svg&"
                                                        + appStyle.controls.disabledExportIconTint
                                                      : "qrc:/icons/toolbar/export_gray.svg"
            onClicked: toolBar.exportButtonClicked()
        }

        ToolButton {
            id: syncButton

            iconWidth: 18
            iconHeight: 18
            // Signed out, it is grey as the unavailable export is, in either
            // appearance: the light grey would read as bright on the dark bar.
            inactiveIcon: SyncManager.loggedIn ? "image://coloredicon/toolbar/sync_blue.svg"
                                               : appStyle.darkMode ? "image://coloredicon/toolbar/sync_gray.svg&"
                                                                     + appStyle.controls.disabledExportIconTint
                                                                   : "qrc:/icons/toolbar/sync_gray.svg"
            active: SyncManager.active || SyncManager.checkLoginActive || SyncManager.registrationActive
                    || SyncManager.resetPasswordActive || SyncManager.changePasswordActive
            onClicked: toolBar.syncButtonClicked()
        }
    }

    SearchTextField {
        id: searchField

        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: appStyle.controls.toolBarEdge
    }
}
