import QtQuick 2.15
import "../Components"

// The settings section: the list of tabs on the left, the chosen settings
// page on the right (on the window's own background, which the settings
// fields and buttons stand out from in the dark appearance).
Item {
    id: page

    readonly property string sectionHeader: qsTr("Settings")
    readonly property QtObject pageStyle: appStyle.pages.settingsPage
    property int currentIndex: 0
    readonly property var tabs: [
        { title: qsTr("General"), icon: "image://coloredicon/settings/tools.svg", document: "GeneralPage.qml" },
        { title: qsTr("Sync"), icon: "image://coloredicon/toolbar/sync_blue.svg", document: "SyncPage.qml" },
        { title: qsTr("Calendar setup"), icon: "image://coloredicon/calendar/calendar_settings.svg",
          document: "CalendarSetupPage.qml" },
        { title: qsTr("App passcode"), icon: "image://coloredicon/settings/passcode.svg",
          document: "PasscodePage.qml" },
        { title: qsTr("App language"), icon: "image://coloredicon/settings/language.svg",
          document: "AppLanguagePage.qml" }
    ]
    readonly property alias pageLoader: pageLoader
    readonly property alias tabList: tabList

    function selectTab(index) {
        currentIndex = index
    }

    function openSyncTab() {
        selectTab(1)
    }

    function tabIcon(index) {
        var icon = tabs[index].icon
        return appStyle.darkMode && index === currentIndex ? icon + "&" + Settings.applicationColor : icon
    }

    // The language page asks for its tab to stay chosen while the interface
    // is retranslated (the retranslation rebuilds the bindings of the list).
    onCurrentIndexChanged: {
        if (pageLoader.willChangeAppLanguage) {
            pageLoader.willChangeAppLanguage = false
            currentIndex = 4
        }
    }

    Component.onCompleted: AnalyticsManager.sendEvent("SETTINGS_START", "OPEN_SCREEN")

    Component.onDestruction: {
        Settings.showAppearanceNewBadge = false
        if (typeof sidePanel !== "undefined" && sidePanel)
            sidePanel.updateBadges()
    }

    Rectangle {
        anchors.fill: tabList
        anchors.topMargin: -page.pageStyle.sideMargin
        color: page.pageStyle.itemBgColor
    }

    ListView {
        id: tabList

        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.topMargin: page.pageStyle.sideMargin
        width: page.pageStyle.tabListViewWidth
        interactive: false
        model: page.tabs.length
        currentIndex: page.currentIndex

        delegate: Rectangle {
            readonly property bool current: index === page.currentIndex

            width: tabList.width
            height: page.pageStyle.listDelegateHeight
            color: current ? page.pageStyle.selectedItemColor : "transparent"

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
                    id: title

                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, parent.width - 30 - marker.width)
                    text: page.tabs[index].title
                    elide: Text.ElideRight
                    font.pixelSize: page.pageStyle.listItemFontSize
                    color: current ? page.pageStyle.selectedListItemFontColor : page.pageStyle.listItemFontColor
                }

                Item {
                    id: marker

                    anchors.verticalCenter: parent.verticalCenter
                    width: badge.visible ? badge.width : (errorIcon.visible ? errorIcon.width : 0)
                    height: 20

                    Image {
                        id: badge

                        objectName: "newBadge"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 23
                        height: 18
                        sourceSize: Qt.size(23, 18)
                        source: "qrc:/icons/settings/new_badge.svg"
                        visible: index === 0 && Settings.showAppearanceNewBadge
                    }

                    Image {
                        id: errorIcon

                        objectName: "errorIcon"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 20
                        height: 20
                        sourceSize: Qt.size(20, 20)
                        source: "qrc:/icons/calendar/error.svg"
                        visible: index === 2 && CalendarManager.accessRevoked
                    }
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

        property bool willChangeAppLanguage: false

        anchors.left: separator.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        source: "qrc:/SettingsPages/" + page.tabs[page.currentIndex].document
        // Only a tab with a history of its own (the account's) steers the
        // bar's back and forward; behind the others they are off.
        onLoaded: {
            if (!item.ownsHistoryButtons) {
                toolBar.backButtonEnabled = false
                toolBar.forwardButtonEnabled = false
            }
        }
    }
}
