import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4

// Tabs as one segmented bar, centred above the pages.
TabView {
    id: tabView

    readonly property var tabStyle: appStyle.components.styledTabView

    anchors.fill: parent

    style: TabViewStyle {
        tabsAlignment: Qt.AlignHCenter
        tabOverlap: 3
        frameOverlap: -appStyle.pages.settingsPage.contentMargin
        frame: Item {}
        tab: Rectangle {
            readonly property bool first: styleData.index === 0
            readonly property bool last: styleData.index === tabView.count - 1

            implicitWidth: tabView.tabStyle.tabWidth
            implicitHeight: tabView.tabStyle.tabHeight
            radius: first || last ? 3 : 0
            color: styleData.selected ? tabView.tabStyle.activeBgColor : tabView.tabStyle.inactiveBgColor
            border.width: tabView.tabStyle.borderWidth
            border.color: tabView.tabStyle.borderColor

            Text {
                anchors.fill: parent
                anchors.leftMargin: tabView.tabStyle.sideMargin
                anchors.rightMargin: tabView.tabStyle.sideMargin
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                text: styleData.title
                color: styleData.selected ? tabView.tabStyle.activeFontColor : tabView.tabStyle.inactiveFontColor
                font.pixelSize: tabView.tabStyle.fontSize
            }
        }
    }
}
