import QtQuick 2.15
import QtQml 2.15
import com.brenik.managers 1.0
import "../Components"

// The settings section: the list of tabs on the left, the chosen settings
// page on the right (on the window's own background, which the settings
// fields and buttons stand out from in the dark appearance).
SideListPage {
    id: page

    readonly property bool tabOwnsHistory: page.pageLoader.item !== null && !!page.pageLoader.item.ownsHistoryButtons

    function openSyncTab() {
        currentIndex = 1
    }

    sectionHeader: qsTr("Settings")
    pagesFolder: "qrc:/SettingsPages/"
    analyticsCategory: "SETTINGS_START"
    newBadgeSetting: "showAppearanceNewBadge"
    tabs: [
        { title: qsTr("General"), icon: "image://coloredicon/settings/tools.svg", document: "GeneralPage.qml" },
        { title: qsTr("Sync"), icon: "image://coloredicon/toolbar/sync_blue.svg", document: "SyncPage.qml" },
        { title: qsTr("Calendar setup"), icon: "image://coloredicon/calendar/calendar_settings.svg",
          document: "CalendarSetupPage.qml" },
        { title: qsTr("App passcode"), icon: "image://coloredicon/settings/passcode.svg",
          document: "PasscodePage.qml" },
        { title: qsTr("App language"), icon: "image://coloredicon/settings/language.svg",
          document: "AppLanguagePage.qml" }
    ]
    // The general tab marks what is new; the calendar tab a revoked access.
    tabMarker: Item {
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
            visible: tabIndex === 0 && Settings.showAppearanceNewBadge
        }

        Image {
            id: errorIcon

            objectName: "errorIcon"
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            sourceSize: Qt.size(20, 20)
            source: "qrc:/icons/calendar/error.svg"
            visible: tabIndex === 2 && CalendarManager.accessRevoked
        }
    }

    // The language page asks for its tab to stay chosen while the interface
    // is retranslated (the retranslation rebuilds the bindings of the list).
    onCurrentIndexChanged: {
        if (pageLoader.willChangeAppLanguage) {
            pageLoader.willChangeAppLanguage = false
            currentIndex = 4
        }
    }

    // Only a tab with a history of its own (the account's) steers the bar's
    // back and forward; behind the others they are off.
    Binding {
        target: page.tabOwnsHistory ? page.pageLoader.item : null
        property: "toolBar"
        value: toolBar
        restoreMode: Binding.RestoreNone
    }

    ToolBarWalk {
        bar: toolBar
        active: page.visible && page.pageLoader.item !== null && !page.tabOwnsHistory
    }
}
