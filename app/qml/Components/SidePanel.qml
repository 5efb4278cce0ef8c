import QtQuick 2.15
import com.brenik.managers 1.0

// The column of sections at the window's left: an icon and a label each, the
// overdue and task counts, a badge for new content and the calendar's error
// mark. What each section counts and shows comes from the sections' model;
// the launcher icon's number follows today's plan with every reading.
Rectangle {
    id: sidePanel

    // The window's entries, one per section.
    property var model: []
    property int currentIndex: 0
    // Today's day of the month, drawn over the daily plan's icon.
    readonly property alias currentDate: sections.currentDate
    property bool calendarAccessRevoked: CalendarManager.accessRevoked
    // What the counts are asked of.
    property QtObject tasks: TaskHandler
    readonly property alias dayTimer: sections.dayTimer
    // The sections' items, by index.
    readonly property alias sectionItems: repeater
    readonly property int count: repeater.count

    // A click asks for a section: its owner shows it (the page shown may
    // keep it) and sets currentIndex.
    signal itemClicked(int index)
    // Today's overdue and active tasks, read with the counts while the
    // launcher icon shows a number.
    signal launcherCountRead(int count)

    // Takes today's date again: the day number and the counts follow it.
    function updateUI() {
        sections.updateUI()
    }

    function updateBadges() {
        sections.updateBadges()
    }

    width: appStyle.components.sidePanel.sidePanelWidth
    color: appStyle.controls.surface

    SectionModel {
        id: sections

        sections: sidePanel.model
        tasks: sidePanel.tasks
        store: DatabaseHandler
        sync: SyncManager
        settings: Settings
        zelvoBoxId: PredefinedDataHelper.zelvoBoxId

        onLauncherCountRead: sidePanel.launcherCountRead(count)
    }

    Column {
        anchors.fill: parent

        Repeater {
            id: repeater

            model: sections

            delegate: Item {
                id: section

                required property int index
                required property string itemName
                required property string inactiveIcon
                required property bool showTextLabel
                required property bool hideLabel
                required property bool hasErrorIcon
                required property bool hasCounters
                required property int overdueCount
                required property int taskCount
                required property bool badgeVisible
                required property bool stretched
                readonly property bool current: index === sidePanel.currentIndex
                readonly property bool errorVisible: hasErrorIcon && sidePanel.calendarAccessRevoked
                readonly property color textColor: current ? Settings.applicationColor : appStyle.controls.idleSectionName
                readonly property color numberColor: current ? Settings.applicationColor : appStyle.controls.accentText
                // The corner's counts and the day over the icon are made only
                // where they show: most sections never show either.
                readonly property Item overdueLabel: counters.item ? counters.item.overdueLabel : null
                readonly property Item taskLabel: counters.item ? counters.item.taskLabel : null
                readonly property Item separatorLabel: counters.item ? counters.item.separatorLabel : null
                readonly property Item dayLabel: dayNumber.item
                readonly property alias nameLabel: nameLabel

                width: sidePanel.width
                height: stretched
                        ? Math.max(appStyle.components.sidePanel.delegateHeight,
                                   sidePanel.height - appStyle.components.sidePanel.delegateHeight * (repeater.count - 1))
                        : appStyle.components.sidePanel.delegateHeight

                Item {
                    id: area

                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: appStyle.components.sidePanel.delegateHeight

                    Rectangle {
                        visible: section.current
                        width: 4
                        height: parent.height
                        color: Settings.applicationColor
                    }

                    Column {
                        id: content

                        anchors.centerIn: parent
                        anchors.verticalCenterOffset: 3
                        spacing: appStyle.components.sidePanel.delegateColumnSpacing
                        scale: mouseArea.pressed ? 0.95 : 1

                        Behavior on scale {
                            NumberAnimation { duration: appStyle.components.sidePanel.delegateScaleAnimationDuration }
                        }

                        ColoredIcon {
                            id: icon

                            anchors.horizontalCenter: parent.horizontalCenter
                            iconSize: appStyle.components.sidePanel.delegateIconSize
                            sourceSize: Qt.size(iconSize * 2, iconSize * 2)
                            iconSource: section.inactiveIcon
                                        + (section.current && appStyle.darkMode ? "&" + Settings.applicationColor : "")

                            Loader {
                                id: dayNumber

                                anchors.centerIn: parent
                                anchors.verticalCenterOffset: 4
                                active: section.showTextLabel

                                sourceComponent: Text {
                                    text: sidePanel.currentDate
                                    font.pixelSize: 14
                                    font.bold: true
                                    color: section.numberColor
                                }
                            }
                        }

                        Text {
                            id: nameLabel

                            anchors.horizontalCenter: parent.horizontalCenter
                            visible: !section.hideLabel
                            text: section.hideLabel ? "" : section.itemName.toUpperCase()
                            font.pixelSize: appStyle.components.sidePanel.delegateFontSize
                            font.bold: Qt.platform.os === "osx"
                            color: section.textColor
                        }
                    }

                    Loader {
                        id: counters

                        anchors.top: parent.top
                        anchors.right: parent.right
                        anchors.margins: appStyle.components.sidePanel.indicatorMargin
                        active: section.hasCounters && (section.overdueCount !== 0 || section.taskCount !== 0)

                        sourceComponent: Row {
                            readonly property alias overdueLabel: overdueLabel
                            readonly property alias taskLabel: taskLabel
                            readonly property alias separatorLabel: separatorLabel

                            spacing: 2

                            Text {
                                id: overdueLabel

                                visible: text !== "0"
                                text: section.overdueCount
                                font.pixelSize: 11
                                font.bold: Qt.platform.os === "osx"
                                color: appStyle.colors.red
                            }

                            Text {
                                id: separatorLabel

                                visible: overdueLabel.visible && taskLabel.visible
                                text: "|"
                                font.pixelSize: 11
                                color: section.numberColor
                            }

                            Text {
                                id: taskLabel

                                visible: text !== "0"
                                text: section.taskCount
                                font.pixelSize: 11
                                font.bold: Qt.platform.os === "osx"
                                color: section.numberColor
                            }
                        }
                    }

                    Row {
                        anchors.top: parent.top
                        anchors.right: parent.right
                        anchors.margins: appStyle.components.sidePanel.indicatorMargin
                        spacing: 2

                        Image {
                            visible: section.badgeVisible
                            width: 23
                            height: 18
                            sourceSize: Qt.size(46, 36)
                            source: visible ? "qrc:/icons/settings/new_badge.svg" : ""
                        }

                        Image {
                            visible: section.errorVisible
                            width: 20
                            height: 20
                            sourceSize: Qt.size(40, 40)
                            source: visible ? "qrc:/icons/calendar/error.svg" : ""
                        }
                    }
                }

                MouseArea {
                    id: mouseArea

                    anchors.fill: area
                    onClicked: sidePanel.itemClicked(section.index)
                }
            }
        }
    }

    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: appStyle.controls.edgeLine
    }
}
