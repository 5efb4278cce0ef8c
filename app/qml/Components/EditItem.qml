import QtQuick 2.15

// The side panel in which a list page edits one task, project, folder or
// context: Save and Cancel in the header, the form of the object's kind below.
Rectangle {
    id: editItem

    readonly property alias editContent: contentLoader.item
    // The most reminders the system keeps at once; 0 when it sets no limit.
    property int notificationLimit: Qt.platform.os === "osx" ? 64 : 0

    signal saveClicked()
    signal cancelClicked()

    // The form is loaded afresh every time, so the input of a previous object
    // is never carried over.
    function showPanel(kind, initObject) {
        state = ""
        state = kind
        visible = true
        forceActiveFocus()
        if (editContent)
            editContent.initialize(initObject)
    }

    // The keys come back after a popup or the lock: to the field of the form
    // that had them (the form's loader is a focus scope and keeps it).
    function takeKeys() {
        if (editContent)
            contentLoader.forceActiveFocus()
        else
            forceActiveFocus()
    }

    function hidePanel() {
        state = ""
        visible = false
    }

    // Answers whether the object was stored (or queued during a
    // synchronisation); a refusal, the form's or the store's, keeps the panel
    // open with the user's input. The update queue says why the store refused.
    // Each save hands the queue the fields the user changed, so that a change
    // still waiting there (a row edited during a synchronisation) keeps its own.
    function save() {
        var content = editContent
        if (!content)
            return false
        var form = content.form()
        var change = EditSave.changeOf(state, form)
        if (EditSave.isRemoved(state, change.ID)) {
            closeRemoved()
            return false
        }
        var error = EditSave.errorOf(state, form)
        if (error) {
            popupHelper.showMessageDialog(qsTr("Save Error"), error)
            return false
        }
        var saved = state === "task" ? objectUpdater.updateTask(change)
                  : state === "project" || state === "folder" ? objectUpdater.updateProject(change)
                  : objectUpdater.updateContext(change)
        // Reminders follow the stored task: a change the store refused keeps the old ones.
        if (saved && state === "task")
            content.reminders.replace(Records.overlaid(content.editTask, change), notificationLimit)
        if (saved)
            hidePanel()
        return saved
    }

    // Whether the form holds a change the object does not have. The texts
    // are read here, so that a binding sees typing as it happens.
    function hasChanges() {
        var content = editContent
        if (!content || state === "")
            return false
        var areas = content.textAreas || []
        for (var i = 0; i < areas.length; ++i)
            areas[i].text
        var change = EditSave.changeOf(state, content.form())
        return Object.keys(change).some(function(key) { return key !== "ID" })
    }

    // The object shown was removed (by the user, a synchronisation or another
    // command): the panel closes, and nothing is written into it. Changes
    // that go with it are not lost without a word.
    function closeRemoved() {
        var changed = hasChanges()
        hidePanel()
        if (changed)
            popupHelper.showMessageDialog(qsTr("Save Error"),
                                          qsTr("This object was removed. Your changes were not saved."))
    }

    width: appStyle.components.editItem.width
    height: parent ? parent.height : 0
    color: appStyle.components.editItem.bgColor
    visible: false

    onSaveClicked: save()
    onCancelClicked: hidePanel()

    states: [
        State {
            name: "task"
            PropertyChanges { target: contentLoader; source: "qrc:/Contents/TaskInfoContent.qml" }
        },
        State {
            name: "project"
            PropertyChanges { target: contentLoader; source: "qrc:/Contents/ProjectInfoContent.qml" }
        },
        State {
            name: "folder"
            PropertyChanges { target: contentLoader; source: "qrc:/Contents/FolderInfoContent.qml" }
        },
        State {
            name: "context"
            PropertyChanges { target: contentLoader; source: "qrc:/Contents/ContextInfoContent.qml" }
        }
    ]

    // The window's save request (from its content, where the popups live). A
    // popup on top owns the keys; the request is the panel's only while none
    // is open.
    Connections {
        target: popupHelper ? popupHelper.host : null
        enabled: editItem.visible
        ignoreUnknownSignals: true
        function onRequestSave() {
            if (popupHelper.visiblePopupCount === 0)
                editItem.saveClicked()
        }
    }

    EditItemHeader {
        id: header

        objectName: "editItemHeader"
        anchors.left: parent.left
        anchors.right: parent.right
        title: qsTr("Edit")
        onSaveClicked: editItem.saveClicked()
        onCancelClicked: editItem.cancelClicked()
    }

    // The form scrolls by the wheel and by its bar; a mouse drag stays the
    // form's own (it selects text), only a finger drags the view.
    Flickable {
        id: scrollArea

        objectName: "editItemScrollArea"
        anchors.top: header.bottom
        anchors.topMargin: 1
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        interactive: Helper.isTouchDeviceAvailable()
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: contentLoader.height

        Loader {
            id: contentLoader

            width: scrollArea.width
            onLoaded: item.scrollArea = scrollArea
        }

        MouseArea {
            // Under the form: the wheel the form's parts leave scrolls it.
            parent: scrollArea
            anchors.fill: parent
            z: -1
            acceptedButtons: Qt.NoButton
            onWheel: {
                var step = wheel.pixelDelta.y !== 0 ? wheel.pixelDelta.y
                                                    : wheel.angleDelta.y / 120 * 20 * Qt.styleHints.wheelScrollLines
                var last = Math.max(0, scrollArea.contentHeight - scrollArea.height)
                scrollArea.contentY = Math.max(0, Math.min(last, scrollArea.contentY - step))
            }
        }
    }

    // Over the form's right edge, while the form runs past the panel.
    StyledScrollBar {
        id: scrollBar

        objectName: "editItemScrollBar"
        anchors.top: scrollArea.top
        anchors.bottom: scrollArea.bottom
        anchors.right: scrollArea.right
        view: scrollArea
        visible: scrollArea.contentHeight > scrollArea.height
    }
}
