import QtQuick 2.15
import "../Components"
import "../Components/Records.js" as Records

// What the project, folder and context rows share: icon, name, the memo and
// edit buttons, the count line, an optional part below it (the project's
// dates), the memo with its editor and the separator.
DraggableDelegate {
    id: row

    property string iconSource
    property string nameText
    property color nameColor: style.taskColor
    property string countText
    property color countColor: appStyle.rows.countColor
    property string memoText
    property bool hovered: false
    property bool editable: true
    property bool memoButtonAllowed: true
    property bool editButtonAllowed: true
    property real iconSize: appStyle.components.taskCheckBox.size
    property Component extraComponent
    readonly property alias extraItem: extraLoader.item
    property alias memoVisible: memoLabel.visible
    property alias headerText: nameLabel.text
    property alias memoLabelText: memoLabel.text
    readonly property alias nameItem: nameLabel
    readonly property alias memoItem: memoLabel

    property bool memoEditorOpen: false
    // Set by a handler whose write the store refused: the editor then stays
    // open with what was typed, for another try once the cause is gone.
    property bool editRefused: false
    property Timer scrollTimer: null
    property bool memoUnfolded: false
    property bool heightAnimated: false

    readonly property QtObject style: appStyle.delegates.taskListDelegate
    readonly property bool hasMemo: memoText !== ""
    readonly property bool buttonsShown: isCurrent || hovered
    // The editor and buttons exist only while they show: most rows never
    // show them, and a new list makes many rows.
    readonly property alias memoEditor: memoEditorLoader.item
    // Vertical gaps: between header, count line, the extra part and the memo.
    property int gapCount: 4

    signal editButtonClicked()
    signal returnButtonClicked()
    signal copyButtonClicked()
    signal memoTextEdited(string newText)

    function makeCurrent() {
        if (listItem && listItem.viewControl)
            listItem.viewControl.currentIndex = currentItemIndex
    }

    function rowPoint(event) {
        return listItem ? dragContent.mapFromItem(listItem, event.x, event.y) : Qt.point(event.x, event.y)
    }

    function hit(item, point) {
        if (!item || !item.visible || item.width <= 0)
            return false
        var origin = item.mapToItem(dragContent, 0, 0)
        return point.x >= origin.x && point.x < origin.x + item.width
                && point.y >= origin.y && point.y < origin.y + item.height
    }

    function openMemoEditor() {
        makeCurrent()
        memoUnfolded = false
        memoEditorOpen = true
        memoEditor.text = memoText
        memoEditor.setFocus()
        AnalyticsManager.sendEvent(analyticsCategory, "OPEN_MEMO")
    }

    function closeMemoEditor() {
        memoEditorOpen = false
        AnalyticsManager.sendEvent(analyticsCategory, "CLOSE_MEMO")
    }

    function saveMemo() {
        var text = memoEditor.text.trim()
        editRefused = false
        if (text !== memoText) {
            memoTextEdited(text)
            if (editRefused)
                return
            memoUnfolded = text !== ""
        }
        closeMemoEditor()
    }

    function saveChanges() {
        if (memoEditorOpen)
            saveMemo()
    }

    function switchMemoField() {
        heightAnimated = true
        if (hasMemo)
            memoUnfolded = !memoUnfolded
        else if (!memoEditorOpen)
            openMemoEditor()
        else
            closeMemoEditor()
        var scroll = timer("scrollTimer", 0, scrollIntoView)
        scroll.interval = memoUnfolded || memoEditorOpen ? style.openAnimationDuration : style.closeAnimationDuration
        scroll.restart()
    }

    // Brings the whole row into view once its height has changed.
    function scrollIntoView() {
        if (listItem && listItem.viewControl)
            listItem.viewControl.positionViewAtIndex(currentItemIndex, ListView.Contain)
    }

    // The page's own action for a row opened (the folder or project in its tree).
    function callPageDoubleClick() {
        var page = typeof contentLoader !== "undefined" ? contentLoader.item : null
        if (page && typeof page.extraHandleDoubleClick === "function")
            page.extraHandleDoubleClick()
    }

    function memoDoubleClicked(event) {
        if (editable && hit(memoLabel, rowPoint(event))) {
            openMemoEditor()
            return true
        }
        return false
    }

    onIsCurrentChanged: {
        if (!isCurrent)
            saveChanges()
    }
    onReturnButtonClicked: callPageDoubleClick()

    height: header.height + countLabel.height + (extraLoader.item ? extraLoader.height : 0)
            + (memoEditorOpen ? memoEditorLoader.height : (memoUnfolded && hasMemo ? memoLabel.height : -style.topMargin))
            + gapCount * style.topMargin + (extraLoader.item ? style.topMargin : 0)

    Behavior on height {
        enabled: row.heightAnimated
        NumberAnimation {
            duration: row.style.heightAnimationDuration
            onRunningChanged: {
                if (!running)
                    row.heightAnimated = false
            }
        }
    }

    Item {
        id: header

        x: row.style.sideMargin
        y: row.style.topMargin
        width: row.width - 2 * row.style.sideMargin
        height: Math.max(icon.height, nameLabel.height)

        // Drawn again with a new accent colour, as every recoloured icon is.
        ColoredIcon {
            id: icon

            objectName: "rowIcon"

            iconSize: row.iconSize
            iconSource: row.iconSource
        }

        Text {
            id: nameLabel

            objectName: "rowName"

            x: appStyle.components.taskCheckBox.size + row.style.sideSpacing
            width: header.width - x - row.style.editButtonSize - 42
            textFormat: Text.StyledText
            wrapMode: Text.Wrap
            linkColor: appStyle.accent
            text: UrlHelper.convertToHtmlUrls(Records.shownName(row.nameText))
            color: row.nameColor
            font.pixelSize: row.style.headerFontSize
            font.bold: appStyle.darkMode
            onLinkActivated: Qt.openUrlExternally(link)
        }

        Loader {
            width: header.width
            active: row.hasMemo || (row.memoButtonAllowed && row.buttonsShown)
            sourceComponent: Component {
                Item {
                    // The name laid out once more, invisibly, where the end of
                    // its last line can be asked for (the memo button stands there).
                    TextEdit {
                        id: nameMeasure

                        x: nameLabel.x
                        width: nameLabel.width
                        opacity: 0
                        enabled: false
                        readOnly: true
                        textFormat: TextEdit.RichText
                        wrapMode: TextEdit.Wrap
                        text: nameLabel.text
                        font: nameLabel.font
                    }

                    IconButton {
                        objectName: "memoButton"

                        readonly property rect lastLine: nameMeasure.contentHeight >= 0 && nameMeasure.width >= 0
                                                         ? nameMeasure.positionToRectangle(nameMeasure.length)
                                                         : Qt.rect(0, 0, 0, 0)

                        x: nameLabel.x + lastLine.x + 12
                        y: lastLine.y + 2
                        size: 18
                        inactiveIcon: row.hasMemo ? "qrc:/icons/listitem/memo_gray.svg"
                                                  : "qrc:/icons/listitem/memo_gray_add.svg"
                        enabled: !row.memoEditorOpen
                        onClicked: row.switchMemoField()
                    }
                }
            }
        }

        Loader {
            x: header.width - row.style.editButtonSize
            y: 5
            active: row.editButtonAllowed && row.buttonsShown
            sourceComponent: Component {
                IconButton {
                    objectName: "editButton"

                    size: row.style.editButtonSize
                    inactiveIcon: "qrc:/icons/listitem/edit_gray.svg"
                    onClicked: row.editButtonClicked()
                }
            }
        }
    }

    Text {
        id: countLabel

        objectName: "countLabel"

        x: header.x + nameLabel.x
        y: header.y + header.height + row.style.topMargin
        width: header.width - nameLabel.x
        elide: Text.ElideRight
        text: row.countText
        color: row.countColor
        font.pixelSize: row.style.fontSize
    }

    Loader {
        id: extraLoader

        x: countLabel.x
        y: countLabel.y + countLabel.height + row.style.topMargin
        width: countLabel.width
        sourceComponent: row.extraComponent
    }

    Text {
        id: memoLabel

        objectName: "memoLabel"

        x: countLabel.x
        y: (extraLoader.item ? extraLoader.y + extraLoader.height : countLabel.y + countLabel.height) + row.style.topMargin
        width: countLabel.width
        textFormat: Text.StyledText
        wrapMode: Text.Wrap
        linkColor: appStyle.accent
        // Laid out only while it shows: most rows keep their memo folded.
        text: row.memoUnfolded && row.hasMemo && !row.memoEditorOpen ? UrlHelper.convertToHtmlUrls(row.memoText) : ""
        font.pixelSize: row.style.fontSize
        color: row.style.memoFontColor
        visible: row.memoUnfolded && row.hasMemo && !row.memoEditorOpen
        onLinkActivated: Qt.openUrlExternally(link)
    }

    Loader {
        id: memoEditorLoader

        x: countLabel.x
        y: memoLabel.y
        width: countLabel.width
        active: row.memoEditorOpen
        sourceComponent: Component {
            StyledTextArea {
                objectName: "memoEditor"

                naturalHeight: row.style.fontSize + 2 * appStyle.components.styledTextArea.sideMargin
                maximumLength: 1024
                placeholderText: qsTr("Input memo text")
                showPlaceholderWhenFocusOn: true
                customReturnKeyHandler: true
                fontSize: row.style.fontSize
                fontColor: appStyle.colors.gray
                color: row.style.memoEditorBgColor
                onReturnKeyPressed: row.saveMemo()
                onShiftReturnKeysPressed: addNewLine()
                onEscapeKeyPressed: row.closeMemoEditor()
            }
        }
    }

    Splitter {
        height: row.style.splitterHeight
        y: parent.height - height
    }
}
