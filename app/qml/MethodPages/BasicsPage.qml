import QtQuick 2.15
import QtQuick.Controls 2.15
import "../Components"
import "../Pages"

// Tiles of the basic articles; a click slides the article in.
WebViewPage {
    id: basicsPage

    objectName: "basicsPage"
    readonly property var pageStyle: appStyle.methodPages.basicsPage
    articleFolder: "basics"
    entries: [
        { title: qsTr("What is a Project?"), image: "project.svg", pageId: "project" },
        { title: qsTr("Projects Tips"), image: "projects.svg", pageId: "projects_howto" },
        { title: qsTr("Categories and Folders"), image: "folders.svg", pageId: "folders" },
        { title: qsTr("Planning Your Day"), image: "daily_plan.svg", pageId: "daily_plan" },
        { title: qsTr("Context Task Lists"), image: "contexts.svg", pageId: "contexts" },
        { title: qsTr("How To Use Zelvo Box"), image: "zelvo_box.svg", pageId: "zelvobox" },
        { title: qsTr("Cloud Sync"), image: "sync.svg", pageId: "sync" },
        { title: qsTr("Recurring Tasks"), image: "repetitions.svg", pageId: "recurrent_tasks" },
        { title: qsTr("Using Hotkeys"), image: "hotkeys.svg", pageId: "hotkeys" },
        { title: qsTr("Zelvora for Mobile"), image: "mobile.svg", pageId: "mobile" }
    ]


    Flickable {
        id: flickable

        anchors.fill: parent
        contentWidth: width
        contentHeight: flow.height + 2 * basicsPage.pageStyle.flowSpacing
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ScrollBar.vertical: ScrollBar {}

        Flow {
            id: flow

            x: basicsPage.pageStyle.flowSpacing
            y: basicsPage.pageStyle.flowSpacing
            width: flickable.width - 2 * basicsPage.pageStyle.flowSpacing
            spacing: basicsPage.pageStyle.flowSpacing

            Repeater {
                model: basicsPage.entries

                Item {
                    objectName: "basicsTile_" + modelData.pageId
                    width: basicsPage.pageStyle.itemWidth
                    height: tileColumn.height
                    opacity: tileArea.pressed ? 0.6 : 1

                    Column {
                        id: tileColumn

                        width: parent.width
                        spacing: basicsPage.pageStyle.itemSpacing

                        Rectangle {
                            width: parent.width
                            height: basicsPage.pageStyle.itemHeight
                            color: basicsPage.pageStyle.itemBgColor

                            Image {
                                anchors.centerIn: parent
                                width: basicsPage.pageStyle.itemImageWidth
                                height: basicsPage.pageStyle.itemImageHeight
                                sourceSize: Qt.size(2 * width, 2 * height)
                                fillMode: Image.PreserveAspectFit
                                source: "qrc:/icons/method/basics/" + modelData.image
                            }
                        }

                        WordWrapText {
                            width: parent.width
                            text: modelData.title
                            bold: true
                            fullPixelSize: basicsPage.pageStyle.itemFontSize
                            color: basicsPage.pageStyle.itemFontColor
                        }
                    }

                    MouseArea {
                        id: tileArea

                        anchors.fill: parent
                        onClicked: basicsPage.openArticle(index)
                    }
                }
            }
        }
    }
}
