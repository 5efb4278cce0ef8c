import QtQuick 2.15
import QtQuick.Controls 2.15
import "../Components"
import "../Pages"

// The longer articles, one row each; a click slides the article in.
WebViewPage {
    id: articlesPage

    readonly property var pageStyle: appStyle.methodPages.articlesPage
    articleFolder: "articles"
    entries: [
        { title: qsTr("A weekly review in twenty minutes"), image: "article_1.jpg", pageId: "weekly_review" },
        { title: qsTr("The two-minute rule"), image: "article_2.jpg", pageId: "two_minutes" },
        { title: qsTr("Blocks of focused work"), image: "article_3.jpg", pageId: "focus_blocks" }
    ]


    ListView {
        id: list

        anchors.fill: parent
        anchors.leftMargin: articlesPage.pageStyle.listMargins
        anchors.rightMargin: articlesPage.pageStyle.listMargins
        anchors.topMargin: articlesPage.pageStyle.listMargins / 2
        anchors.bottomMargin: articlesPage.pageStyle.listMargins / 2
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: articlesPage.entries

        ScrollBar.vertical: ScrollBar {}

        delegate: Item {
            objectName: "articleRow_" + modelData.pageId
            width: list.width
            height: articlesPage.pageStyle.imageHeight + 32
            opacity: rowArea.pressed ? 0.6 : 1

            Image {
                id: picture

                anchors.verticalCenter: parent.verticalCenter
                width: articlesPage.pageStyle.imageWidth
                height: articlesPage.pageStyle.imageHeight
                sourceSize: Qt.size(2 * width, 2 * height)
                fillMode: Image.PreserveAspectCrop
                source: "qrc:/icons/method/articles/" + modelData.image
            }

            WordWrapText {
                anchors.left: picture.right
                anchors.leftMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(1.5 * articlesPage.pageStyle.imageWidth, parent.width - x)
                text: modelData.title
                bold: true
                fullPixelSize: articlesPage.pageStyle.textFontSize
                color: articlesPage.pageStyle.textFontColor
            }

            MouseArea {
                id: rowArea

                anchors.fill: parent
                onClicked: articlesPage.openArticle(index)
            }
        }
    }
}
