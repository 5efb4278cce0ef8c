import QtQuick 2.15
import com.brenik.managers 1.0
import "../Components"

// The method section: the list of tabs on the left, the chosen tab's page of
// articles on the right. Russian has articles and books besides the basics.
SideListPage {
    id: page

    function resetSelection() {
        currentIndex = 0
        pageLoader.active = false
        pageLoader.active = true
    }

    sectionHeader: qsTr("Method")
    pagesFolder: "qrc:/MethodPages/"
    analyticsCategory: "METHOD_PAGE"
    newBadgeSetting: "showMethodNewBadge"
    tabObjectName: "methodTab"
    color: pageStyle.itemBgColor
    tabs: Settings.applicationLanguage === "ru"
          ? [internal.basics,
             { title: qsTr("Articles"), icon: "image://coloredicon/method/articles.svg", document: "ArticlesPage.qml" },
             { title: qsTr("Books"), icon: "image://coloredicon/method/books.svg", document: "BooksPage.qml" }]
          : [internal.basics]

    // A language with fewer tabs keeps a tab that exists.
    onTabsChanged: {
        if (currentIndex >= tabs.length)
            currentIndex = 0
    }

    QtObject {
        id: internal

        readonly property var basics: ({ title: qsTr("Basics"), icon: "image://coloredicon/method/basics.svg",
                                         document: "BasicsPage.qml" })
    }

    // The tree button folds the tab list away and back.
    NavigationToggle {
        id: navigationToggle

        active: page.visible
        onToggled: page.tabList.width = page.tabList.width > 0 ? 0 : page.pageStyle.tabListViewWidth
    }

    Connections {
        target: toolBar
        ignoreUnknownSignals: true

        function onHideTreeButtonClicked() { navigationToggle.click() }
    }
}
