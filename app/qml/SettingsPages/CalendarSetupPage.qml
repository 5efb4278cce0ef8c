import QtQuick 2.15
import QtQuick.Controls 1.4
import com.brenik.managers 1.0
import "../Components"

// Links a calendar for the export of dated tasks, shows the linked account,
// unlinks it, warns when the service took the access back, and holds the
// export options. Every state lives in the calendar manager.
Item {
    id: page

    readonly property var pageStyle: appStyle.settingsPages.calendarPage
    readonly property color headingColor: appStyle.controls.accentText
    readonly property color textColor: appStyle.controls.bodyText
    // The desktop's own calendar takes the place of the system calendar store;
    // it comes first, as the one that needs nothing set up. A service that
    // cannot be linked here says why.
    readonly property var services: [
        { id: "icloud", title: qsTr("System calendar"), icon: "qrc:/icons/calendar/calendar_settings.svg",
          service: CalendarEnums.ICloudCalendar, event: "ICLOUD", name: "iCloud",
          unavailable: qsTr("Not available: no desktop calendar (Evolution Data Server) was found") },
        { id: "google", title: qsTr("Google Calendar"), icon: "qrc:/icons/calendar/google.png",
          service: CalendarEnums.GoogleCalendar, event: "GOOGLE", name: "Google",
          unavailable: qsTr("Not available: no client ID for its sign-in is set") },
        { id: "outlook", title: qsTr("Outlook Calendar"), icon: "qrc:/icons/calendar/outlook.png",
          service: CalendarEnums.OutlookCalendar, event: "OUTLOOK", name: "Outlook",
          unavailable: qsTr("Not available: no client ID for its sign-in is set") }
    ]
    readonly property var optionGroups: [
        { heading: qsTr("Tasks with due dates, but without start dates"), property: "exportTasksWithoutStartDate",
          choices: [{ text: qsTr("Don't export"), value: false, event: "DONT_EXPORT_TASKS_WO_START" },
                    { text: qsTr("Export as \"all day\" events"), value: true,
                      event: "EXPORT_TASKS_WO_START_AS_ALLDAY" }] },
        { heading: qsTr("Tasks with start date and due date set to different dates"),
          property: "differentDatesExportType",
          choices: [{ text: qsTr("Don't export"), value: CalendarEnums.DoNotExport,
                      event: "DONT_EXPORT_TASKS_W_DIFF_DATES" },
                    { text: qsTr("Export \"as is\""), value: CalendarEnums.ExportAsIs,
                      event: "EXPORT_TASKS_W_DIFF_DATES_AS_IS" },
                    { text: qsTr("Export as \"all day\" events on the due dates"),
                      value: CalendarEnums.ExportAsAllDayEvent, event: "EXPORT_TASKS_W_DIFF_DATES_ON_DUE" }] },
        { heading: qsTr("Export task completion flag"), property: "exportTaskStates",
          choices: [{ text: qsTr("Don't export"), value: false, event: "DONT_EXPORT_TASK_STATUS" },
                    { text: qsTr("Export"), value: true, event: "EXPORT_TASK_STATUS" }] }
    ]
    readonly property var linkedService: services.filter(function(entry) {
        return entry.service === CalendarManager.calendarService
    })[0] || null
    readonly property alias contentLoader: contentLoader

    Component.onCompleted: AnalyticsManager.sendEvent("CALENDAR_SETTINGS", "OPEN_SCREEN")

    ScrollView {
        id: scrollView

        anchors.fill: parent
        horizontalScrollBarPolicy: Qt.ScrollBarAlwaysOff

        Loader {
            id: contentLoader

            width: scrollView.viewport.width
            sourceComponent: CalendarManager.authorized ? exportComponent : choiceComponent
        }
    }

    Component {
        id: choiceComponent

        Column {
            objectName: "serviceChoice"
            padding: 40
            spacing: 70

            Text {
                width: serviceRow.width
                text: qsTr("Automatically export Zelvora tasks to your calendar")
                wrapMode: Text.WordWrap
                font.pixelSize: 18
                font.bold: true
                color: page.headingColor
            }

            // The buttons go on two rows where the window is too narrow for one.
            Grid {
                id: serviceRow

                columns: Math.max(1, Math.min(page.services.length, Math.floor((scrollView.viewport.width - 20) / 240)))
                columnSpacing: 60
                rowSpacing: 40

                Repeater {
                    model: page.services

                    Rectangle {
                        readonly property bool available: CalendarManager.isServiceAvailable(modelData.service)

                        objectName: "service_" + modelData.id
                        width: 180
                        // Taller where the reason it is not available needs the room.
                        height: Math.max(200, cardContent.height + 40)
                        radius: 7
                        border.width: 2
                        border.color: page.pageStyle.buttonBorderColor
                        color: mouseArea.containsMouse && available ? page.pageStyle.buttonBgColorSelected
                                                                    : page.pageStyle.buttonBgColor
                        scale: mouseArea.pressed && available ? 0.95 : 1.0
                        opacity: available ? 1.0 : 0.6

                        Column {
                            id: cardContent

                            anchors.centerIn: parent
                            width: parent.width * 0.8
                            spacing: 12

                            Image {
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: 70
                                height: 70
                                sourceSize: Qt.size(70, 70)
                                source: modelData.icon
                            }

                            Text {
                                width: parent.width
                                text: modelData.title
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.WordWrap
                                font.pixelSize: 18
                                font.bold: true
                                color: page.pageStyle.buttonFontColor
                            }

                            Text {
                                objectName: "notAvailable"
                                width: parent.width
                                visible: !available
                                text: modelData.unavailable
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.WordWrap
                                font.pixelSize: 13
                                color: page.textColor
                            }
                        }

                        Image {
                            objectName: "errorIcon"
                            anchors.right: parent.right
                            anchors.top: parent.top
                            anchors.margins: 10
                            width: 20
                            height: 20
                            sourceSize: Qt.size(20, 20)
                            source: "qrc:/icons/calendar/error.svg"
                            visible: CalendarManager.accessRevoked
                                     && CalendarManager.lastUsedService.toLowerCase() === modelData.name.toLowerCase()
                        }

                        MouseArea {
                            id: mouseArea

                            anchors.fill: parent
                            hoverEnabled: true
                            onClicked: {
                                if (!CalendarManager.isServiceAvailable(modelData.service))
                                    return
                                CalendarManager.calendarService = modelData.service
                                CalendarManager.sync()
                                AnalyticsManager.sendEvent("CALENDAR_SETTINGS", "LINK_" + modelData.event)
                            }
                        }
                    }
                }
            }

            Column {
                width: serviceRow.width
                spacing: 16

                Text {
                    objectName: "linkText"
                    width: parent.width
                    text: qsTr("Link your system calendar, or a Google or Outlook Calendar account, to automatically export your tasks from Zelvora to your calendar.")
                    wrapMode: Text.WordWrap
                    font.pixelSize: 16
                    color: page.textColor
                }

                Text {
                    width: parent.width
                    text: qsTr("Only tasks with due dates will be exported. Please note that calendar events won't appear in Zelvora.")
                    wrapMode: Text.WordWrap
                    font.pixelSize: 16
                    color: page.textColor
                }

                // The button goes under the text where the tiles leave the
                // column too narrow for both side by side.
                Flow {
                    objectName: "revokedWarning"
                    width: parent.width
                    spacing: 10
                    visible: CalendarManager.accessRevoked

                    Text {
                        // The warning names a service by the name the manager stored.
                        readonly property var revokedService: page.services.filter(function(entry) {
                            return entry.name === CalendarManager.lastUsedService
                        })[0]

                        objectName: "revokedText"
                        width: parent.width >= 400 ? parent.width * 0.7 : parent.width
                        text: qsTr("%1 Calendar authorization failed. Please link your account again.")
                              .arg(revokedService && revokedService.id === "icloud" ? qsTr("System")
                                                                                   : CalendarManager.lastUsedService)
                        wrapMode: Text.WordWrap
                        font.pixelSize: 16
                        color: appStyle.controls.alertText
                    }

                    TextButton {
                        objectName: "ignoreButton"
                        width: 130
                        height: 40
                        centerText: true
                        text: qsTr("Ignore")
                        fontBold: true
                        fontSize: 16
                        fontColor: appStyle.controls.captionText
                        onClicked: CalendarManager.ignoreAccessRevokedWarning()
                    }
                }
            }
        }
    }

    Component {
        id: exportComponent

        Column {
            objectName: "exportSettings"
            padding: 40
            spacing: 40

            // Remove goes under the account where the page is narrow (not
            // before the page has a width: the column would keep the taller
            // place).
            Item {
                readonly property bool narrow: width > 0 && accountRow.width + 20 + removeButton.width > width

                width: scrollView.viewport.width - 80
                height: narrow ? accountRow.height + 20 + removeButton.height : accountRow.height

                Row {
                    id: accountRow

                    spacing: 20

                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 70
                        height: 70
                        sourceSize: Qt.size(70, 70)
                        source: page.linkedService ? page.linkedService.icon : ""
                        visible: page.linkedService !== null
                    }

                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6

                        Text {
                            text: qsTr("Export to calendar:")
                            font.pixelSize: 16
                            font.bold: true
                            color: page.headingColor
                        }

                        Text {
                            objectName: "accountName"
                            text: CalendarManager.accountName
                            font.pixelSize: 16
                            font.bold: true
                            color: appStyle.controls.strongText
                        }
                    }
                }

                TextButton {
                    id: removeButton

                    objectName: "removeButton"
                    x: parent.narrow ? 0 : accountRow.width + 20
                    y: parent.narrow ? accountRow.height + 20 : (accountRow.height - height) / 2
                    width: 130
                    height: 40
                    centerText: true
                    text: qsTr("Remove")
                    fontBold: true
                    fontSize: 16
                    fontColor: appStyle.controls.captionText
                    onClicked: {
                        AnalyticsManager.sendEvent("CALENDAR_SETTINGS",
                                                   "UNLINK_" + (page.linkedService ? page.linkedService.event : ""))
                        CalendarManager.logout()
                    }
                }
            }

            // Why the last export stopped, until one finishes.
            Text {
                objectName: "lastFailure"
                width: scrollView.viewport.width - 80
                visible: CalendarManager.lastFailure !== ""
                text: qsTr("The last export, on %1, stopped: %2 Zelvora will try again by itself.")
                      .arg(Qt.formatDateTime(CalendarManager.lastFailureTime, Qt.DefaultLocaleShortDate))
                      .arg(CalendarManager.lastFailure)
                wrapMode: Text.WordWrap
                font.pixelSize: 16
                color: appStyle.controls.alertText
            }

            Text {
                text: qsTr("Export settings:")
                font.pixelSize: 16
                font.bold: true
                color: page.headingColor
            }

            Repeater {
                model: page.optionGroups

                Column {
                    readonly property var group: modelData

                    spacing: 14

                    Text {
                        text: group.heading
                        font.pixelSize: 16
                        font.bold: true
                        color: page.textColor
                    }

                    Repeater {
                        model: group.choices

                        StyledCheckBox {
                            objectName: group.property + "_" + index
                            customStyle: appStyle.components.settingsCheckBox
                            maximumWidth: scrollView.viewport.width - 80
                            text: modelData.text
                            checked: CalendarManager[group.property] === modelData.value
                            onClicked: {
                                AnalyticsManager.sendEvent("CALENDAR_SETTINGS", modelData.event)
                                CalendarManager[group.property] = modelData.value
                                if (CalendarManager.authorized)
                                    CalendarManager.sync()
                                // The box shows the manager's state, not its own toggle.
                                checked = Qt.binding(function() {
                                    return CalendarManager[group.property] === modelData.value
                                })
                            }
                        }
                    }
                }
            }
        }
    }
}
