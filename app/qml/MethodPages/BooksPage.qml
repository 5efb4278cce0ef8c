import QtQuick 2.15
import QtQuick.Controls 2.15
import "../Components"
import "../Pages"

// Recommended reading: covers with title and author; a click slides the
// book's summary in.
WebViewPage {
    id: booksPage

    readonly property var pageStyle: appStyle.methodPages.booksPage
    articleFolder: "books"
    entries: [
        { title: qsTr("A Week Without Hurry"), author: qsTr("The Zelvora team"), image: "book_1.svg",
          pageId: "calm_week" },
        { title: qsTr("Small Steps"), author: qsTr("The Zelvora team"), image: "book_2.svg", pageId: "small_steps" },
        { title: qsTr("Clear Desk, Clear Head"), author: qsTr("The Zelvora team"), image: "book_3.svg",
          pageId: "clear_desk" }
    ]


    Flickable {
        id: flickable

        anchors.fill: parent
        contentWidth: width
        contentHeight: flow.height + 2 * booksPage.pageStyle.flowSpacing
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ScrollBar.vertical: ScrollBar {}

        Flow {
            id: flow

            x: booksPage.pageStyle.flowSpacing
            y: booksPage.pageStyle.flowSpacing
            width: flickable.width - 2 * booksPage.pageStyle.flowSpacing
            spacing: booksPage.pageStyle.flowSpacing

            Repeater {
                model: booksPage.entries

                Item {
                    objectName: "book_" + modelData.pageId
                    width: booksPage.pageStyle.imageWidth
                    height: bookColumn.height
                    opacity: bookArea.pressed ? 0.6 : 1

                    Column {
                        id: bookColumn

                        width: parent.width
                        spacing: booksPage.pageStyle.itemSpacing

                        Image {
                            width: booksPage.pageStyle.imageWidth
                            height: booksPage.pageStyle.imageHeight
                            sourceSize: Qt.size(2 * width, 2 * height)
                            fillMode: Image.PreserveAspectFit
                            source: "qrc:/icons/method/books/" + modelData.image
                        }

                        WordWrapText {
                            width: parent.width
                            text: modelData.title
                            bold: true
                            fullPixelSize: booksPage.pageStyle.textFontSize
                            color: booksPage.pageStyle.titleFontColor
                        }

                        WordWrapText {
                            width: parent.width
                            text: modelData.author
                            fullPixelSize: booksPage.pageStyle.textFontSize
                            color: booksPage.pageStyle.authorFontColor
                        }
                    }

                    MouseArea {
                        id: bookArea

                        anchors.fill: parent
                        onClicked: booksPage.openArticle(index)
                    }
                }
            }
        }
    }
}
