import QtQuick 2.15

// The column of sections at the window's left: an icon and a label each, the
// overdue and task counts, a badge for new content and the calendar's error
// mark. The counts are read again when a task is added or changed (but not
// during a synchronisation: once when it ends), at login and logout, and when
// the day changes; each time the launcher icon's number follows today's plan.
Rectangle {
    id: sidePanel

    property var model: []
    property int currentIndex: 0
    // Today's day of the month, drawn over the daily plan's icon.
    property int currentDate: Helper.now().getDate()
    // Raised for each reading of the counts: the sections' numbers bind to it.
    property int countRound: 0
    property bool calendarAccessRevoked: CalendarManager.accessRevoked
    readonly property alias dayTimer: dayTimer
    readonly property int count: repeater.count

    signal itemClicked(int index)
    // Today's overdue and active tasks, read with the counts while the
    // launcher icon shows a number.
    signal launcherCountRead(int count)

    function section(index) {
        return repeater.itemAt(index)
    }

    // Takes today's date again: the day number and the counts follow it.
    function updateUI() {
        currentDate = Helper.now().getDate()
        updateIndicators()
    }

    function updateBadges() {
        for (var i = 0; i < repeater.count; ++i)
            repeater.itemAt(i).readBadge()
    }

    // The sections count again, the launcher's number follows today's plan,
    // and the day timer waits for the next midnight.
    function updateIndicators() {
        var time = Helper.now()
        ++countRound
        if (Settings.showAppIconBadge)
            launcherCountRead(TaskHandler.getOverdueDayTaskCount(time) + TaskHandler.getActiveDayTaskCount(time))
        dayTimer.interval = Math.max(1, DayChange.msecsToNextMidnight(time))
        dayTimer.restart()
    }

    width: appStyle.components.sidePanel.sidePanelWidth
    color: appStyle.controls.surface

    Component.onCompleted: updateIndicators()

    Connections {
        target: TaskHandler
        enabled: !SyncManager.active
        function onTaskAdded() { sidePanel.updateIndicators() }
        function onTaskUpdated() { sidePanel.updateIndicators() }
    }

    Connections {
        target: SyncManager
        function onActiveChanged() {
            if (!SyncManager.active)
                sidePanel.updateIndicators()
        }
        function onLoggedInChanged() { sidePanel.updateIndicators() }
    }

    Timer {
        id: dayTimer

        onTriggered: sidePanel.updateUI()
    }

    Column {
        anchors.fill: parent

        Repeater {
            id: repeater

            // By count: the entries' counting functions must stay functions.
            model: sidePanel.model ? sidePanel.model.length : 0

            delegate: Item {
                id: section

                readonly property var entry: sidePanel.model[index]
                readonly property bool current: index === sidePanel.currentIndex
                // Only the sections whose entries count tasks show numbers.
                readonly property bool hasCounters: !!entry.overdueTaskCountFunc && !!entry.taskCountFunc
                // The first bottom section takes up the free height, which
                // puts it and the sections after it at the panel's bottom.
                readonly property bool stretched: {
                    if (!entry.bottom)
                        return false
                    for (var i = 0; i < index; ++i) {
                        if (sidePanel.model[i].bottom)
                            return false
                    }
                    return true
                }
                // Read again in every counting round of the panel.
                readonly property int overdueCount: sidePanel.countRound >= 0 && hasCounters
                                                    ? entry.overdueTaskCountFunc(Helper.now()) : 0
                readonly property int taskCount: sidePanel.countRound >= 0 && hasCounters
                                                 ? entry.taskCountFunc(Helper.now()) : 0
                property bool badgeVisible: false
                readonly property bool errorVisible: !!entry.hasErrorIcon && sidePanel.calendarAccessRevoked
                readonly property color textColor: current ? Settings.applicationColor : appStyle.controls.idleSectionName
                readonly property color numberColor: current ? Settings.applicationColor : appStyle.controls.accentText
                readonly property alias overdueLabel: overdueLabel
                readonly property alias taskLabel: taskLabel
                readonly property alias separatorLabel: separatorLabel
                readonly property alias dayLabel: dayLabel
                readonly property alias nameLabel: nameLabel

                function readBadge() {
                    badgeVisible = entry.badgeKeyName !== undefined && !!Settings[entry.badgeKeyName]
                }

                width: sidePanel.width
                height: stretched
                        ? Math.max(appStyle.components.sidePanel.delegateHeight,
                                   sidePanel.height - appStyle.components.sidePanel.delegateHeight * (repeater.count - 1))
                        : appStyle.components.sidePanel.delegateHeight

                Component.onCompleted: readBadge()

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
                            iconSource: section.entry.inactiveIcon
                                        + (section.current && appStyle.darkMode ? "&" + Settings.applicationColor : "")

                            Text {
                                id: dayLabel

                                anchors.centerIn: parent
                                anchors.verticalCenterOffset: 4
                                visible: !!section.entry.showTextLabel
                                text: sidePanel.currentDate
                                font.pixelSize: 14
                                font.bold: true
                                color: section.numberColor
                            }
                        }

                        Text {
                            id: nameLabel

                            anchors.horizontalCenter: parent.horizontalCenter
                            visible: !section.entry.hideLabel
                            text: section.entry.itemName.toUpperCase()
                            font.pixelSize: appStyle.components.sidePanel.delegateFontSize
                            font.bold: Qt.platform.os === "osx"
                            color: section.textColor
                        }
                    }

                    Row {
                        anchors.top: parent.top
                        anchors.right: parent.right
                        anchors.margins: appStyle.components.sidePanel.indicatorMargin
                        spacing: 2
                        visible: section.hasCounters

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
                    onClicked: {
                        sidePanel.itemClicked(index)
                        sidePanel.currentIndex = index
                    }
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
