import QtQuick 2.15
import "../Components"

// The base of the list rows: the memo under a row's other lines, folded at
// first, and its editor in the memo's place; the row's height follows them.
// A row places the memo (memoX, memoY, memoWidth) and gives the height of
// everything else (linesHeight).
DraggableDelegate {
    id: row

    property string memoText
    property bool hovered: false
    // What the unfolded memo shows (a search page marks its matches in it).
    property string memoLabelText: memoVisible ? UrlHelper.convertToHtmlUrls(memoText) : ""
    // The memo exists only while it shows: most rows keep it folded, and a new
    // list makes many rows.
    readonly property alias memoItem: memoLoader.item
    property real memoX
    property real memoY
    property real memoWidth
    property real linesHeight
    // A row of a folded section takes no room.
    property bool folded: false

    property bool memoEditorOpen: false
    // Set by a handler whose write the store refused: the editor then stays
    // open with what was typed, for another try once the cause is gone.
    property bool editRefused: false
    property bool memoUnfolded: false
    // Set by the memo button: the height then animates, and the whole row
    // comes into view once it has.
    property bool heightAnimated: false

    readonly property var style: appStyle.delegates.taskListDelegate
    readonly property bool hasMemo: memoText !== ""
    readonly property bool memoVisible: memoUnfolded && hasMemo && !memoEditorOpen
    readonly property bool buttonsShown: isCurrent || hovered
    // Left, the row saves its open editors. It is left once it is neither
    // the list's current row nor its record the one selected, and the keys
    // have left its editor: rows that leave or move past it in the list
    // change their places and this one's a moment before the list moves its
    // current row along, and one of them may take the selection meanwhile.
    // The view's current item stays this row all the while.
    readonly property bool held: isCurrent || typing
                                 || (!!listItem && ((!!listItem.viewControl && listItem.viewControl.currentItem === listItem)
                                                    || (listItem.inSelectedGroup && !!listItem.selection
                                                        && listItem.selection.count === 1)))
    readonly property bool typing: {
        var editor = openEditor()
        return !!editor && editor.editor.activeFocus
    }
    // The editor exists only while it shows: most rows never show it, and a
    // new list makes many rows.
    readonly property alias memoEditor: memoEditorLoader.item

    // What the list row and the menus ask of every kind of row (only the
    // task row acts on a cut).
    signal editButtonClicked()
    signal copyButtonClicked()
    signal cutButtonClicked()
    signal memoTextEdited(string newText)
    // The list sets the row aside to show another record later: open
    // editors close unsaved, the memo folds, the pointer is gone. A row
    // handles its own state as well.
    signal setAside()

    function openMemoEditor() {
        makeCurrent()
        memoUnfolded = false
        memoEditorOpen = true
        memoEditor.text = memoText
        memoEditor.setFocus()
    }

    function saveMemo() {
        var text = EditSave.trimmed(memoEditor.text)
        editRefused = false
        if (text !== memoText) {
            memoTextEdited(text)
            if (editRefused)
                return
            memoUnfolded = text !== ""
        }
        memoEditorOpen = false
    }

    function saveChanges() {
        if (memoEditorOpen)
            saveMemo()
    }

    // The editor open in the row, or null (a row with editors of its own
    // names them too).
    function openEditor() {
        return memoEditorOpen ? memoEditor : null
    }

    // A click on the memo button: folds or unfolds the memo, or opens and
    // closes the editor of a row without one.
    function switchMemoField() {
        heightAnimated = true
        if (hasMemo)
            memoUnfolded = !memoUnfolded
        else if (!memoEditorOpen)
            openMemoEditor()
        else
            memoEditorOpen = false
    }

    parts: ({ memo: memoItem })
    height: folded ? 0 : linesHeight + (memoEditorOpen ? memoEditorLoader.height : (memoItem ? memoItem.height : -style.topMargin))

    Behavior on height {
        enabled: row.heightAnimated
        NumberAnimation {
            duration: row.style.heightAnimationDuration
            onRunningChanged: {
                if (running)
                    return
                row.heightAnimated = false
                if (row.listItem && row.listItem.viewControl)
                    row.listItem.viewControl.positionViewAtIndex(row.currentItemIndex, ListView.Contain)
            }
        }
    }

    onSetAside: {
        heightAnimated = false
        memoEditorOpen = false
        editRefused = false
        memoUnfolded = false
        hoveredPart = ""
        if (activeMenu)
            activeMenu.close()
    }
    onMemoEditorOpenChanged: AnalyticsManager.sendEvent(analyticsCategory, memoEditorOpen ? "OPEN_MEMO" : "CLOSE_MEMO")
    onHeldChanged: {
        if (!held)
            saveChanges()
    }

    // The list gives the keys to its current row as it moves it (a row above
    // left, or the rows were sorted anew): an editor open in the row keeps them.
    Connections {
        target: row.listItem

        function onActiveFocusChanged() {
            var editor = row.listItem.activeFocus ? row.openEditor() : null
            if (editor)
                editor.editor.forceActiveFocus()
        }
    }

    Loader {
        id: memoLoader

        active: row.memoVisible
        sourceComponent: Component {
            Text {
                id: memoLabel

                objectName: "memoLabel"

                x: row.memoX
                y: row.memoY
                width: row.memoWidth
                textFormat: Text.StyledText
                wrapMode: Text.Wrap
                linkColor: appStyle.accent
                text: row.memoLabelText
                font.pixelSize: row.style.fontSize
                color: row.style.memoFontColor
                onLinkActivated: Qt.openUrlExternally(link)

                // Only the memo button's unfolding fades the memo in; a row shows it at once.
                Component.onCompleted: {
                    if (row.heightAnimated)
                        fadeIn.start()
                }

                NumberAnimation {
                    id: fadeIn

                    target: memoLabel
                    property: "opacity"
                    from: 0
                    to: 1
                    duration: row.style.openAnimationDuration
                }
            }
        }
    }

    // Placed by its editor: an inactive loader keeps no bindings of its own.
    Loader {
        id: memoEditorLoader

        active: row.memoEditorOpen
        sourceComponent: Component {
            StyledTextArea {
                objectName: "memoEditor"

                x: row.memoX
                y: row.memoY
                width: row.memoWidth
                naturalHeight: row.style.fontSize + 2 * appStyle.components.styledTextArea.sideMargin
                maximumLength: 1024
                placeholderText: qsTr("Input memo text")
                showPlaceholderWhenFocusOn: true
                fontSize: row.style.fontSize
                fontColor: appStyle.colors.gray
                color: row.style.memoEditorBgColor
                onReturnKeyPressed: row.saveMemo()
                onShiftReturnKeysPressed: addNewLine()
                onEscapeKeyPressed: row.memoEditorOpen = false
            }
        }
    }
}
