import QtQuick 2.15
import QtQuick.Window 2.15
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

    // The popup helper makes the picker; the field places it and takes its choice.
    function openPicker() {
        var pickerStyle = appStyle.popups.treeViewPopup
        var content = Window.contentItem
        // Hung from the field's upper part, its right edge 30 in from the field's.
        var strip = mapToItem(null, width - pickerStyle.width - 30, 0, pickerStyle.width, 0.7 * height)
        var placement = Placement.pickerPlace(strip, Qt.size(pickerStyle.width, pickerStyle.height),
                                              content ? Qt.size(content.width, content.height) : Qt.size(0, 0))
        var picker = popupHelper.showTreeViewPopup(objectType, placement.height)
        if (!picker)
            return null
        if (filteredObjectId !== "" && "filteredObjectId" in picker)
            picker.filteredObjectId = filteredObjectId
        picker.moveTo(placement.x, placement.y)
        picker.selectTreeItem(objectId)
        picker.itemChanged.connect(function(itemId) { comboBox.objectId = itemId })
        return picker
    }

    implicitWidth: 200
    implicitHeight: 36
    color: "transparent"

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
        onClicked: comboBox.openPicker()
    }
}
