import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls2
import com.brenik.managers 1.0

// A plain-text editor that grows with its lines. Return never breaks a line by
// itself: it and the other editing keys become signals for the form around.
Rectangle {
    id: area

    property alias text: editor.text
    property int fontSize: 0
    property color fontColor: appStyle.colors.gray
    property int maximumLength: -1
    property bool showPlaceholderWhenFocusOn: true
    property alias placeholderText: placeholder.text
    property alias placeholderColor: placeholder.color
    property alias iconSource: icon.iconSource
    // The height of one line's area; more lines make the area taller.
    property real naturalHeight: appStyle.fragments.textAreaFragment.height
    readonly property alias editor: editor

    readonly property int sideMargin: appStyle.components.styledTextArea.sideMargin
    readonly property bool iconLoaded: icon.status === Image.Ready
    readonly property real verticalMargin: iconLoaded ? (naturalHeight - icon.height) / 2 : sideMargin
    readonly property int effectiveFontSize: fontSize > 0 ? fontSize : appStyle.fragments.textAreaFragment.fontSize

    signal returnKeyPressed()
    signal shiftReturnKeysPressed()
    signal escapeKeyPressed()
    signal tabKeyPressed()
    signal backtabKeyPressed()

    function addNewLine() {
        var position = editor.cursorPosition
        editor.insert(position, "\n")
        editor.cursorPosition = position + 1
    }

    function setFocus() {
        editor.forceActiveFocus()
        moveCursorToEnd()
    }

    function clearFocus() {
        editor.focus = false
    }

    function moveCursorToEnd() {
        editor.cursorPosition = editor.length
    }

    implicitWidth: 200
    implicitHeight: editor.lineCount > 1 ? editor.paintedHeight + 2 * verticalMargin : naturalHeight
    color: "transparent"

    ColoredIcon {
        id: icon

        x: area.sideMargin
        anchors.verticalCenter: parent.verticalCenter
        iconSize: 0.4 * area.naturalHeight
        visible: area.iconLoaded
    }

    TextEdit {
        id: editor

        // The selection stays while the area's own menu has the focus.
        persistentSelection: true
        x: area.iconLoaded ? icon.x + icon.width + area.sideMargin : area.sideMargin
        y: lineCount > 1 ? area.verticalMargin - 0.05 * area.effectiveFontSize : (area.height - height) / 2
        width: area.width - x - area.sideMargin
        textFormat: TextEdit.PlainText
        wrapMode: TextEdit.Wrap
        selectByMouse: true
        selectionColor: Settings.applicationColor
        color: area.fontColor
        font.pixelSize: area.effectiveFontSize

        onTextChanged: {
            if (area.maximumLength !== -1 && length > area.maximumLength)
                remove(area.maximumLength, length)
        }

        Keys.onPressed: {
            var modifiers = event.modifiers & ~Qt.KeypadModifier
            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                if (modifiers & Qt.ControlModifier)
                    return
                event.accepted = true
                if (modifiers === Qt.NoModifier)
                    area.returnKeyPressed()
                else if (modifiers === Qt.ShiftModifier)
                    area.shiftReturnKeysPressed()
            } else if (event.key === Qt.Key_Escape && modifiers === Qt.NoModifier) {
                // Every editor keeps its Escape: its owner says what it means.
                event.accepted = true
                area.escapeKeyPressed()
            } else if (event.key === Qt.Key_Tab) {
                event.accepted = true
                area.tabKeyPressed()
            } else if (event.key === Qt.Key_Backtab) {
                event.accepted = true
                area.backtabKeyPressed()
            }
        }
    }

    Text {
        id: placeholder

        objectName: "placeholder"

        anchors.fill: editor
        verticalAlignment: Text.AlignVCenter
        color: appStyle.colors.lightGray
        font.pixelSize: appStyle.popups.newTaskPopup.comboBoxFontSize
        elide: Text.ElideRight
        visible: editor.length === 0 && (area.showPlaceholderWhenFocusOn || !editor.activeFocus)
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        cursorShape: Qt.IBeamCursor
        onClicked: {
            menuLoader.active = true
            menuLoader.item.popup()
        }
    }

    // Made on first use: most areas never show it.
    Loader {
        id: menuLoader

        objectName: "textAreaMenuLoader"
        active: false
        sourceComponent: contextMenuComponent
    }

    Component {
        id: contextMenuComponent

        // In the popup shown on top (a new-object popup) the menu serves the
        // area; under a popup it stands aside.
        ZrMenu {
            ownerInTopPopup: ItemAncestry.isWithin(area, popupHelper.getCurrentPopup())

            ZrMenuItem {
                text: qsTr("Cut")
                shortcutText: KeyboardHelper.shortcutText(StandardKey.Cut)
                itemEnabled: editor.selectedText.length > 0
                onTriggered: editor.cut()
            }
            ZrMenuItem {
                text: qsTr("Copy")
                shortcutText: KeyboardHelper.shortcutText(StandardKey.Copy)
                itemEnabled: editor.selectedText.length > 0
                onTriggered: editor.copy()
            }
            ZrMenuItem {
                text: qsTr("Paste")
                shortcutText: KeyboardHelper.shortcutText(StandardKey.Paste)
                onTriggered: editor.paste()
            }
            ZrMenuItem {
                text: qsTr("Delete")
                itemEnabled: editor.selectedText.length > 0
                onTriggered: editor.remove(editor.selectionStart, editor.selectionEnd)
            }
            Controls2.MenuSeparator {}
            ZrMenuItem {
                text: qsTr("Select All")
                shortcutText: KeyboardHelper.shortcutText(StandardKey.SelectAll)
                onTriggered: editor.selectAll()
            }
        }
    }
}
