import QtQuick 2.15
import com.brenik.managers 1.0

// A field showing the chosen project, folder or context by name; a click
// opens the tree picker to choose another.
Rectangle {
    id: comboBox

    property string objectType: "PROJECT"
    property string objectId
    // The object being edited, when the field chooses its parent: the picker
    // leaves it and everything below it out.
    property string filteredObjectId
    property alias iconSource: icon.iconSource
    property int fontSize: 12
    property color fontColor: appStyle.controls.fieldText
    readonly property alias displayText: label.text

    implicitWidth: 200
    implicitHeight: 36
    color: "transparent"

    // The popup helper makes the picker; the field places it and takes its choice.
    ObjectPicker {
        id: picker

        field: comboBox
        objectType: comboBox.objectType
        objectId: comboBox.objectId
        filteredObjectId: comboBox.filteredObjectId
        pickerSize: Qt.size(appStyle.popups.treeViewPopup.width, appStyle.popups.treeViewPopup.height)
        onOpenRequested: {
            var popup = popupHelper.showTreeViewPopup(objectType, place.height)
            if (!popup)
                return
            if (filteredObjectId !== "")
                popup.filteredObjectId = filteredObjectId
            popup.moveTo(place.x, place.y)
            popup.selectTreeItem(objectId)
            popup.itemChanged.connect(picker.choose)
        }
        onChosen: comboBox.objectId = itemId
    }

    ObjectLabel {
        id: objectLabel

        objectType: comboBox.objectType
        objectId: comboBox.objectId
    }

    ColoredIcon {
        id: icon

        anchors.left: parent.left
        anchors.leftMargin: appStyle.components.styledTextArea.sideMargin
        anchors.verticalCenter: parent.verticalCenter
        iconSize: 16
        visible: status === Image.Ready
    }

    Text {
        id: label

        anchors.left: icon.visible ? icon.right : parent.left
        anchors.right: editIcon.left
        anchors.leftMargin: appStyle.components.styledTextArea.sideMargin
        anchors.rightMargin: appStyle.components.styledTextArea.sideMargin
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        color: comboBox.fontColor
        font.pixelSize: comboBox.fontSize
        text: objectLabel.text
    }

    EqualSidedIcon {
        id: editIcon

        anchors.right: parent.right
        anchors.rightMargin: appStyle.components.styledTextArea.sideMargin
        anchors.verticalCenter: parent.verticalCenter
        iconSize: 0.3 * comboBox.height
        source: "qrc:/icons/combobox/edit_gray.svg"
    }

    MouseArea {
        anchors.fill: parent
        onClicked: picker.open()
    }
}
