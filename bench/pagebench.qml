import QtQuick 2.15
import QtQuick.Window 2.15
import "qrc:/"
import "qrc:/Components"
import "qrc:/Pages"

// The daily plan and the search overlay as the window shows them, with the
// window's parts the pages reach by name, for the page benchmark.
Window {
    id: window

    readonly property alias dailyPlan: dailyPlan
    readonly property alias search: search
    readonly property alias contentItem: contentItem

    width: 1100
    height: 720
    visible: true

    AppStyle {
        id: appStyle
    }

    Item {
        id: contentItem

        property string currentSearchString: ""

        signal requestUp()
        signal requestDown()
        signal copyClicked()
        signal cutClicked()
        signal pasteClicked()
        signal deleteClicked()
        signal abortSearch()

        anchors.fill: parent

        DailyPlanPage {
            id: dailyPlan

            anchors.fill: parent
            enabled: contentItem.currentSearchString === ""
        }

        SearchPage {
            id: search

            anchors.fill: parent
            visible: contentItem.currentSearchString !== ""
        }
    }

    Item {
        id: searchLoader

        visible: search.visible
    }

    QtObject {
        id: toolBar

        property bool backButtonEnabled: false
        property bool forwardButtonEnabled: false

        signal backButtonClicked()
        signal forwardButtonClicked()
        signal hideTreeButtonClicked()
    }

    FunctionHelper {
        id: functionHelper
    }

    PopupHelper {
        id: popupHelper
    }

    AutoSyncManager {
        id: autoSyncManager
    }
}
