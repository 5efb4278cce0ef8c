import QtQuick 2.15
import "../Components"
import "../ContentFragments"

// Every editable field of one project, for the edit panel and the new-project
// popup, which read the values and store them.
InfoContent {
    id: content

    property var editProject: undefined
    property alias projectName: projectNameArea.text
    property alias memoText: memoArea.text
    property alias parentFolderId: folderComboBox.objectId
    property alias contextId: contextComboBox.objectId
    readonly property var startDate: startDateTime.dateTime
    readonly property var dueDate: dueDateTime.dateTime
    readonly property int projectState: statusCheckBox.checked ? COMPLETED_OBJECT_STATE : DEFAULT_OBJECT_STATE

    // The fields the edit panel saves, as the checks and the change read them.
    function form() {
        return { record: editProject, name: projectName, memo: memoText, parent: parentFolderId,
                 context: contextId, start: startDate, due: dueDate, state: projectState }
    }

    function initialize(project) {
        projectNameArea.clearFocus()
        editProject = project
        if (!project)
            return
        projectNameArea.text = EditSave.editableName(project.NAME)
        memoArea.text = project.MEMO !== undefined ? project.MEMO : ""
        startDateTime.init(project.START)
        dueDateTime.init(project.DUE)
        statusCheckBox.checked = project.STATE === COMPLETED_OBJECT_STATE
        folderComboBox.objectId = project.PARENT ? project.PARENT : ""
        contextComboBox.objectId = project.CONTEXT ? project.CONTEXT : ""
    }

    function setParentFolderId(parentId) {
        folderComboBox.objectId = parentId
    }

    textAreas: [projectNameArea, memoArea]
    height: column.height

    Component.onCompleted: {
        startDateTime.initWithDefaultTime(Settings.defaultStartTime)
        dueDateTime.initWithDefaultTime(Settings.defaultDueTime)
        projectNameArea.setFocus()
    }

    Column {
        id: column

        width: parent.width
        spacing: 36

        Column {
            width: parent.width
            spacing: 2

            TextAreaFragment {
                id: projectNameArea

                objectName: "projectNameArea"
                placeholderText: qsTr("Input project name")
                maximumLength: 500
                onTabKeyPressed: memoArea.setFocus()
                onBacktabKeyPressed: memoArea.setFocus()
            }

            TextAreaFragment {
                id: memoArea

                objectName: "memoArea"
                placeholderText: qsTr("Input memo text")
                maximumLength: 1024
                onTabKeyPressed: projectNameArea.setFocus()
                onBacktabKeyPressed: projectNameArea.setFocus()
            }
        }

        Column {
            width: parent.width
            spacing: 2

            ComboBoxFragment {
                id: folderComboBox

                objectName: "folderComboBox"
                objectType: "FOLDER"
                iconSource: "qrc:/icons/folder/folder_gray.svg"
            }

            ComboBoxFragment {
                id: contextComboBox

                objectName: "contextComboBox"
                objectType: "CONTEXT"
                iconSource: "qrc:/icons/context/context_gray.svg"
            }
        }

        Column {
            width: parent.width
            spacing: 2

            DateTimeFragment {
                id: startDateTime

                objectName: "startDateTime"
                dateType: "START"
                labelText: qsTr("Start date")
                reminderIconVisible: false
            }

            DateTimeFragment {
                id: dueDateTime

                objectName: "dueDateTime"
                dateType: "DUE"
                labelText: qsTr("Due date")
                reminderIconVisible: false
            }

            Rectangle {
                width: parent.width
                height: statusCheckBox.height
                color: appStyle.forms.fieldBgColor

                CheckBoxEditItem {
                    id: statusCheckBox

                    objectName: "statusCheckBox"
                    width: parent.width
                    titleText: qsTr("Project status")
                }
            }
        }
    }
}
