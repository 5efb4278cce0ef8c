import QtQuick 2.15
import "../Components"

// A section made of a list of tabs on the left and the chosen tab's page on
// the right, loaded from pagesFolder. A tab is { title, icon, document }.
Rectangle {
    id: sideListPage

    property string sectionHeader: ""
    readonly property var pageStyle: appStyle.pages.settingsPage
    property var tabs: []
    property int currentIndex: 0
    property string pagesFolder: ""
    // Sent with "OPEN_SCREEN" when the section opens.
    property string analyticsCategory: ""
    // The setting of the section's new-content badge, which goes once the
    // section was seen.
    property string newBadgeSetting: ""
    // Drawn at the end of a tab's row; it reads the row's tabIndex.
    property Component tabMarker: null
    property string tabObjectName: "tab"
    readonly property alias tabList: tabList
    readonly property alias pageLoader: pageLoader

    color: "transparent"

    Component.onCompleted: AnalyticsManager.sendEvent(analyticsCategory, "OPEN_SCREEN")

    Component.onDestruction: {
        Settings[newBadgeSetting] = false
        sidePanel.updateBadges()
    }

    Rectangle {
        anchors.fill: tabList
        anchors.topMargin: -sideListPage.pageStyle.sideMargin
        color: sideListPage.pageStyle.itemBgColor
    }

    ListView {
        id: tabList

        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.topMargin: sideListPage.pageStyle.sideMargin
        width: sideListPage.pageStyle.tabListViewWidth
        clip: true
        interactive: false
        // By count: a retranslation gives new titles to the same rows.
        model: sideListPage.tabs.length
        currentIndex: sideListPage.currentIndex

        Behavior on width { NumberAnimation { duration: 300 } }

        delegate: Rectangle {
            readonly property bool current: index === sideListPage.currentIndex

            objectName: sideListPage.tabObjectName + index
            width: sideListPage.pageStyle.tabListViewWidth
            height: sideListPage.pageStyle.listDelegateHeight
            color: current ? sideListPage.pageStyle.selectedItemColor : "transparent"

            Row {
                anchors.left: parent.left
                anchors.leftMargin: sideListPage.pageStyle.sideMargin
                anchors.right: parent.right
                anchors.rightMargin: sideListPage.pageStyle.sideMargin
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10

                // The chosen tab's icon takes the accent in the dark appearance;
                // a row of a tab that a language change just dropped may still ask.
                ColoredIcon {
                    objectName: "tabIcon"
                    anchors.verticalCenter: parent.verticalCenter
                    iconSize: 20
                    iconSource: index >= sideListPage.tabs.length ? ""
                              : sideListPage.tabs[index].icon
                                + (appStyle.darkMode && current ? "&" + Settings.applicationColor : "")
                }

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, parent.width - 30 - marker.width)
                    text: index < sideListPage.tabs.length ? sideListPage.tabs[index].title : ""
                    elide: Text.ElideRight
                    font.pixelSize: sideListPage.pageStyle.listItemFontSize
                    color: current ? sideListPage.pageStyle.selectedListItemFontColor
                                   : sideListPage.pageStyle.listItemFontColor
                }

                Loader {
                    id: marker

                    readonly property int tabIndex: index

                    anchors.verticalCenter: parent.verticalCenter
                    width: item ? item.width : 0
                    sourceComponent: sideListPage.tabMarker
                }
            }

            MouseArea {
                anchors.fill: parent
                onClicked: sideListPage.currentIndex = index
            }
        }
    }

    Rectangle {
        id: separator

        anchors.left: tabList.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 1
        color: appStyle.pageFrame.tabSeparatorColor
    }

    Loader {
        id: pageLoader

        // Set by the language page while the interface is retranslated.
        property bool willChangeAppLanguage: false

        anchors.left: separator.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        source: sideListPage.tabs.length > 0
                ? sideListPage.pagesFolder + sideListPage.tabs[Math.min(sideListPage.currentIndex,
                                                                          sideListPage.tabs.length - 1)].document
                : ""
    }
}
