import QtQuick 2.15
import "../Components"
import com.brenik.managers 1.0

// What the project, folder and context rows share: icon, name, the memo and
// edit buttons, the count line, an optional part below it (the project's
// dates) and the separator, above the memo of every row.
MemoRow {
    id: row

    property string iconSource
    property string nameText
    property color nameColor: style.taskColor
    property string countText
    property color countColor: appStyle.rows.countColor
    property bool editable: true
    property bool memoButtonAllowed: true
    property bool editButtonAllowed: true
    property real iconSize: appStyle.components.taskCheckBox.size
    property Component extraComponent
    readonly property alias extraItem: extraLoader.item
    property alias headerText: nameLabel.text
    readonly property alias nameItem: nameLabel
    // Vertical gaps: between header, count line, the extra part and the memo.
    property int gapCount: 4

    // A double click on the memo of an editable row opens its editor.
    property bool memoEditedOnDoubleClick: editable
    // The record's ID, or an empty text (the row of the tasks without a context).
    readonly property string objectId: rowObject && rowObject.ID ? rowObject.ID : ""

    // A double click (other than one that opened the memo's editor): the
    // page opens the row's object (the folder or project in its tree).
    signal openRequested()

    function handleDoubleClick(event) {
        if (memoEditedOnDoubleClick
                && RowGeometry.partAt(parts, pointerOrigin, Qt.point(event.x, event.y)) === "memo")
            openMemoEditor()
        else
            openRequested()
    }

    memoX: countLabel.x
    memoY: (extraLoader.item ? extraLoader.y + extraLoader.height : countLabel.y + countLabel.height) + style.topMargin
    memoWidth: countLabel.width
    linesHeight: header.height + countLabel.height + (extraLoader.item ? extraLoader.height : 0)
                 + gapCount * style.topMargin + (extraLoader.item ? style.topMargin : 0)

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

    Splitter {
        height: row.style.splitterHeight
        y: parent.height - height
    }
}
