import QtQuick 2.15
import QtQuick.Controls 1.4
import com.brenik.managers 1.0
import "../Components"

// What the lists show, the default times of new dates, the interface scale and
// the appearance. Each switch writes its setting at once; the default times
// are written when the page goes (the editors change on every keystroke).
Flickable {
    id: page

    readonly property var pageStyle: appStyle.settingsPages.generalPage
    readonly property var accentColors: appStyle.controls.accentChoices
    readonly property var scaleFactors: ["Auto", "1", "1.25", "1.5", "1.75", "2", "2.25", "2.5", "2.75", "3"]
    readonly property alias startTimeEdit: startTimeEdit
    readonly property alias dueTimeEdit: dueTimeEdit
    readonly property alias scaleComboBox: scaleComboBox
    readonly property alias colorRepeater: colorRepeater
    readonly property alias choices: choices

    contentWidth: width
    contentHeight: column.y + column.height + pageStyle.sideMargin
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    Component.onDestruction: {
        choices.storeTime(GeneralChoices.DefaultStartTime, startTimeEdit.hours, startTimeEdit.mins,
                          startTimeEdit.time24String, "CHANGE_START_DATE")
        choices.storeTime(GeneralChoices.DefaultDueTime, dueTimeEdit.hours, dueTimeEdit.mins,
                          dueTimeEdit.time24String, "CHANGE_DUE_DATE")
    }

    GeneralChoices {
        id: choices

        analytics: AnalyticsManager
        tasks: TaskHandler
        helper: Helper
    }

    Column {
        id: column

        x: page.pageStyle.sideMargin + 24
        y: page.pageStyle.sideMargin + 24
        width: page.width - 2 * x
        spacing: page.pageStyle.columnSpacing

        StyledCheckBox {
            id: completedTasksBox

            customStyle: appStyle.components.settingsCheckBox
            maximumWidth: column.width
            text: qsTr("Show completed tasks")
            checked: Settings.showCompletedTasks
            onClicked: choices.applySwitch(GeneralChoices.ShowCompletedTasks, "SET_SHOW_COMPLETED_TASKS", checked)
        }

        StyledCheckBox {
            id: completedProjectsBox

            customStyle: appStyle.components.settingsCheckBox
            maximumWidth: column.width
            text: qsTr("Show completed projects")
            checked: Settings.showCompletedProjects
            onClicked: choices.applySwitch(GeneralChoices.ShowCompletedProjects, "SET_SHOW_COMPLETED_PROJECTS", checked)
        }

        StyledCheckBox {
            id: badgeBox

            customStyle: appStyle.components.settingsCheckBox
            maximumWidth: column.width
            text: qsTr("Show Badge on App Icon")
            checked: Settings.showAppIconBadge
            onClicked: choices.applyBadgeSwitch(checked)
        }

        StyledCheckBox {
            id: futureTasksBox

            customStyle: appStyle.components.settingsCheckBox
            maximumWidth: column.width
            text: qsTr("Show the \"Also available\" section in Daily Plan")
            checked: Settings.showFutureTasks
            onClicked: choices.applySwitch(GeneralChoices.ShowFutureTasks, "SET_SHOW_FUTURE_TASKS", checked)
        }

        Row {
            spacing: 12

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("UI Scale Factor:")
                font.pixelSize: page.pageStyle.itemFontSize
                color: page.pageStyle.itemFontColor
            }

            ComboBox {
                id: scaleComboBox

                anchors.verticalCenter: parent.verticalCenter
                width: 200
                model: page.scaleFactors.map(function(entry, index) { return index === 0 ? qsTr("Auto") : entry })
                // The stored text, or "Auto" for an empty or unknown one.
                currentIndex: Math.max(0, page.scaleFactors.indexOf(Settings.uiScaleFactor))
                onActivated: Settings.uiScaleFactor = index <= 0 ? "" : page.scaleFactors[index]
            }
        }

        // One grid, so that both times start where the longer label ends.
        Grid {
            columns: 2
            columnSpacing: 12
            rowSpacing: page.pageStyle.columnSpacing
            verticalItemAlignment: Grid.AlignVCenter

            Text {
                text: qsTr("Default Start Time:")
                font.pixelSize: page.pageStyle.itemFontSize
                color: page.pageStyle.itemFontColor
            }

            TimeEdit {
                id: startTimeEdit

                width: page.pageStyle.timeEditWidth
                height: 42
                Component.onCompleted: {
                    var time = WallClock.timeOf(Settings.defaultStartTime)
                    init(time.hours, time.minutes)
                }
            }

            Text {
                text: qsTr("Default Due Time:")
                font.pixelSize: page.pageStyle.itemFontSize
                color: page.pageStyle.itemFontColor
            }

            TimeEdit {
                id: dueTimeEdit

                width: page.pageStyle.timeEditWidth
                height: 42
                Component.onCompleted: {
                    var time = WallClock.timeOf(Settings.defaultDueTime)
                    init(time.hours, time.minutes)
                }
            }
        }

        Row {
            spacing: 8

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Appearance")
                font.pixelSize: page.pageStyle.itemFontSize
                font.bold: true
                color: page.pageStyle.itemFontColor
            }

            Image {
                objectName: "appearanceBadge"
                anchors.verticalCenter: parent.verticalCenter
                width: 23
                height: 18
                sourceSize: Qt.size(23, 18)
                source: "qrc:/icons/settings/new_badge.svg"
                visible: Settings.showAppearanceNewBadge
            }
        }

        Row {
            spacing: page.pageStyle.colorItemsSpacing * 2

            Image {
                id: lightThemeIcon

                objectName: "lightThemeIcon"
                width: 35
                height: 35
                sourceSize: Qt.size(35, 35)
                source: appStyle.darkMode ? "qrc:/icons/settings/light_theme.svg"
                                          : "qrc:/icons/settings/light_theme_selected.svg"

                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        if (GuiManager.isAppInDarkMode)
                            GuiManager.isAppInDarkMode = false
                    }
                }
            }

            Image {
                id: darkThemeIcon

                objectName: "darkThemeIcon"
                width: 35
                height: 35
                sourceSize: Qt.size(35, 35)
                source: appStyle.darkMode ? "qrc:/icons/settings/dark_theme_selected.svg"
                                          : "qrc:/icons/settings/dark_theme.svg"

                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        if (!GuiManager.isAppInDarkMode)
                            GuiManager.isAppInDarkMode = true
                    }
                }
            }
        }

        Text {
            text: qsTr("App theme color")
            visible: !appStyle.darkMode
            font.pixelSize: page.pageStyle.itemFontSize
            font.bold: true
            color: page.pageStyle.itemFontColor
        }

        Flow {
            width: parent.width
            spacing: page.pageStyle.colorItemsSpacing
            visible: !appStyle.darkMode

            Repeater {
                id: colorRepeater

                model: page.accentColors

                Rectangle {
                    readonly property bool chosen: Qt.colorEqual(modelData, Settings.applicationColor)

                    width: page.pageStyle.colorCircleSize
                    height: width
                    radius: width / 2
                    color: modelData

                    Image {
                        anchors.centerIn: parent
                        width: parent.width / 2
                        height: width
                        sourceSize: Qt.size(width, height)
                        source: "qrc:/icons/checkbox/mark_white.svg"
                        visible: parent.chosen
                    }

                    MouseArea {
                        anchors.fill: parent
                        onClicked: Settings.applicationColor = modelData
                    }
                }
            }
        }
    }

}
