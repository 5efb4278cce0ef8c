import QtQuick 2.15
import "../Components"

// The method section: the list of tabs on the left, the chosen tab's page of
// articles on the right. Russian has articles and books besides the basics.
Rectangle {
    id: page

    readonly property string sectionHeader: qsTr("Method")
    readonly property QtObject pageStyle: appStyle.pages.settingsPage
    readonly property var tabs: internal.methodModel
    property int currentIndex: 0
    readonly property alias tabList: tabList
    readonly property alias pageLoader: pageLoader

    function selectTab(index) {
        currentIndex = index
    }

    function resetSelection() {
        currentIndex = 0
        pageLoader.active = false
        pageLoader.active = true
    }

    function toggleTabList() {
        tabList.width = tabList.width > 0 ? 0 : pageStyle.tabListViewWidth
    }

    // A row of a tab that a language change just dropped may still ask.
    function tabIcon(index) {
        if (index < 0 || index >= tabs.length)
            return ""
        var icon = tabs[index].icon
        return appStyle.darkMode && index === currentIndex ? icon + "&" + Settings.applicationColor : icon
    }

    color: pageStyle.itemBgColor

    // A language with fewer tabs keeps a tab that exists.
    onTabsChanged: {
        if (currentIndex >= tabs.length)
            currentIndex = 0
    }

    Component.onCompleted: AnalyticsManager.sendEvent("METHOD_PAGE", "OPEN_SCREEN")

    // The new-content badge goes once the section was seen.
    Component.onDestruction: {
        Settings.showMethodNewBadge = false
        if (typeof sidePanel !== "undefined" && sidePanel)
            sidePanel.updateBadges()
    }

    QtObject {
        id: internal

        readonly property var basics: ({ title: qsTr("Basics"), icon: "image://coloredicon/method/basics.svg",
                                         document: "BasicsPage.qml" })
        readonly property var methodModel: Settings.applicationLanguage === "ru"
                                           ? [basics,
                                              { title: qsTr("Articles"), icon: "image://coloredicon/method/articles.svg",
                                                document: "ArticlesPage.qml" },
                                              { title: qsTr("Books"), icon: "image://coloredicon/method/books.svg",
                                                document: "BooksPage.qml" }]
                                           : [basics]
    }

    Connections {
        target: typeof toolBar !== "undefined" ? toolBar : null
        enabled: page.visible

        function onHideTreeButtonClicked() { page.toggleTabList() }
    }

    ListView {
        id: tabList

        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.topMargin: page.pageStyle.sideMargin
        width: page.pageStyle.tabListViewWidth
        clip: true
        interactive: false
        model: page.tabs
        currentIndex: page.currentIndex

        Behavior on width { NumberAnimation { duration: 300 } }

        delegate: Rectangle {
            readonly property bool current: index === page.currentIndex

            objectName: "methodTab" + index
            width: page.pageStyle.tabListViewWidth
            height: page.pageStyle.listDelegateHeight
            color: current ? page.pageStyle.selectedItemColor : page.pageStyle.itemBgColor

            Row {
                anchors.left: parent.left
                anchors.leftMargin: page.pageStyle.sideMargin
                anchors.right: parent.right
                anchors.rightMargin: page.pageStyle.sideMargin
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10

                ColoredIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    iconSize: 20
                    iconSource: page.tabIcon(index)
                }

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 30
                    text: modelData.title
                    elide: Text.ElideRight
                    font.pixelSize: page.pageStyle.listItemFontSize
                    color: current ? page.pageStyle.selectedListItemFontColor : page.pageStyle.listItemFontColor
                }
            }

            MouseArea {
                anchors.fill: parent
                onClicked: page.selectTab(index)
            }
        }
    }

    Rectangle {
        id: separator

        anchors.left: tabList.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 1
        color: appStyle.darkMode ? appStyle.components.splitter.bgColor : "#EDEDED"
    }

    Loader {
        id: pageLoader

        anchors.left: separator.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        source: "qrc:/MethodPages/" + page.tabs[Math.min(page.currentIndex, page.tabs.length - 1)].document
    }
}
