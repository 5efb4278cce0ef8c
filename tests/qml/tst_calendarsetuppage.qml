import QtQuick 2.15
import QtTest 1.15
import com.brenik.managers 1.0

// The calendar settings against the recording calendar manager: linking each
// service, services this build cannot link, the revoked-access warning,
// unlinking, and the export options with their events and the new export.
ZrTestCase {
    id: testCase

    name: "CalendarSetupPage"

    property var page: null

    function init() {
        CalendarManager.reset()
        CalendarManager.authorized = false
        CalendarManager.accessRevoked = false
        CalendarManager.calendarService = CalendarEnums.None
        CalendarManager.unavailableServices = []
        CalendarManager.exportTasksWithoutStartDate = false
        CalendarManager.differentDatesExportType = CalendarEnums.DoNotExport
        CalendarManager.exportTaskStates = false
        CalendarManager.lastFailure = ""
        AnalyticsManager.reset()
    }

    function cleanup() {
        page = null
        CalendarManager.authorized = false
        CalendarManager.accessRevoked = false
        CalendarManager.unavailableServices = []
        Settings.applicationLanguage = "en"
        GuiManager.reloadTranslations()
        checkWarnings()
    }

    function createPage() {
        var component = Qt.createComponent("qrc:/SettingsPages/CalendarSetupPage.qml")
        compare(component.status, Component.Ready, component.errorString())
        page = createTemporaryObject(component, testCase, { width: 800, height: 600 })
        verify(page)
        return page
    }

    function events() {
        return AnalyticsManager.callsOf("sendEvent").map(function(call) { return call.args.join("/") })
    }

    function item(name) {
        var found = findChild(page.contentLoader.item, name)
        verify(found, name)
        return found
    }

    function test_link_data() {
        return [
            { tag: "google", service: CalendarEnums.GoogleCalendar, event: "LINK_GOOGLE" },
            { tag: "outlook", service: CalendarEnums.OutlookCalendar, event: "LINK_OUTLOOK" },
            { tag: "icloud", service: CalendarEnums.ICloudCalendar, event: "LINK_ICLOUD" }
        ]
    }

    function test_link(data) {
        createPage()
        compare(page.contentLoader.item.objectName, "serviceChoice")
        compare(events(), ["CALENDAR_SETTINGS/OPEN_SCREEN"])
        mouseClick(item("service_" + data.tag))
        compare(CalendarManager.calendarService, data.service)
        compare(CalendarManager.callsOf("sync").length, 1)
        compare(events(), ["CALENDAR_SETTINGS/OPEN_SCREEN", "CALENDAR_SETTINGS/" + data.event])
        // The sign-in succeeded: the page turns to the export settings.
        CalendarManager.accountName = "anna@example.org"
        CalendarManager.authorized = true
        compare(page.contentLoader.item.objectName, "exportSettings")
        compare(item("accountName").text, "anna@example.org")
    }

    // The export settings say why the last run stopped, until one finishes.
    function test_lastFailure() {
        CalendarManager.calendarService = CalendarEnums.GoogleCalendar
        CalendarManager.authorized = true
        createPage()
        var line = item("lastFailure")
        verify(!line.visible)
        CalendarManager.lastFailureTime = new Date(2026, 11, 16, 14, 5)
        CalendarManager.lastFailure = "The calendar service did not answer in time."
        verify(line.visible)
        verify(line.text.indexOf("The calendar service did not answer in time.") > 0, line.text)
        verify(line.text.indexOf(Qt.formatDateTime(CalendarManager.lastFailureTime, Qt.DefaultLocaleShortDate)) > 0,
               line.text)
        CalendarManager.lastFailure = ""
        verify(!line.visible)
    }

    // The desktop's calendar comes first and the text offers it by name.
    function test_systemCalendarOffered() {
        createPage()
        var button = item("service_icloud")
        verify(findChild(button, "notAvailable").visible === false)
        var texts = []
        for (var i = 0; i < button.children[0].children.length; ++i)
            texts.push(button.children[0].children[i].text)
        verify(texts.indexOf("System calendar") !== -1, texts.join(","))
        verify(button.mapToItem(page, 0, 0).x < item("service_google").mapToItem(page, 0, 0).x)
        verify(item("linkText").text.indexOf("system calendar") !== -1, item("linkText").text)
    }

    // A service that cannot be linked here is shown, says why, and a click
    // links nothing.
    function test_unavailableService_data() {
        return [
            { tag: "google", service: CalendarEnums.GoogleCalendar,
              reason: "Not available: no client ID for its sign-in is set" },
            { tag: "outlook", service: CalendarEnums.OutlookCalendar,
              reason: "Not available: no client ID for its sign-in is set" },
            { tag: "icloud", service: CalendarEnums.ICloudCalendar,
              reason: "Not available: no desktop calendar (Evolution Data Server) was found" }
        ]
    }

    function test_unavailableService(data) {
        CalendarManager.unavailableServices = [data.service]
        createPage()
        var note = findChild(item("service_" + data.tag), "notAvailable")
        verify(note.visible)
        compare(note.text, data.reason)
        var others = ["google", "outlook", "icloud"].filter(function(tag) { return tag !== data.tag })
        for (var i = 0; i < others.length; ++i)
            verify(!findChild(item("service_" + others[i]), "notAvailable").visible, others[i])
        mouseClick(item("service_" + data.tag))
        compare(CalendarManager.calendarService, CalendarEnums.None)
        compare(CalendarManager.calls, [])
        compare(events(), ["CALENDAR_SETTINGS/OPEN_SCREEN"])
    }

    // The cards that say why they cannot be linked keep their words off the
    // border, in both languages.
    function test_unavailableNoteInsideItsCard_data() {
        return [
            { tag: "English", language: "en" },
            { tag: "Russian", language: "ru" }
        ]
    }

    function test_unavailableNoteInsideItsCard(data) {
        Settings.applicationLanguage = data.language
        GuiManager.reloadTranslations()
        CalendarManager.unavailableServices = [CalendarEnums.GoogleCalendar, CalendarEnums.OutlookCalendar,
                                               CalendarEnums.ICloudCalendar]
        createPage()
        var tags = ["google", "outlook", "icloud"]
        for (var i = 0; i < tags.length; ++i) {
            var card = item("service_" + tags[i])
            var note = findChild(card, "notAvailable")
            var top = note.mapToItem(card, 0, 0)
            var bottom = note.mapToItem(card, 0, note.height)
            var margin = card.border.width + 8
            verify(top.y >= margin && bottom.y <= card.height - margin,
                   tags[i] + ": the note runs " + top.y + "-" + bottom.y + " in a card " + card.height + " high")
            verify(note.contentWidth <= note.width + 0.5, tags[i])
        }
    }

    function test_revokedWarning_data() {
        return [
            { tag: "google", stored: "Google", marked: "service_google",
              text: "Google Calendar authorization failed. Please link your account again." },
            { tag: "system calendar", stored: "iCloud", marked: "service_icloud",
              text: "System Calendar authorization failed. Please link your account again." }
        ]
    }

    function test_revokedWarning(data) {
        CalendarManager.lastUsedService = data.stored
        CalendarManager.accessRevoked = true
        createPage()
        verify(item("revokedWarning").visible)
        compare(item("revokedText").text, data.text)
        var names = ["service_google", "service_outlook", "service_icloud"]
        for (var i = 0; i < names.length; ++i)
            compare(findChild(item(names[i]), "errorIcon").visible, names[i] === data.marked, names[i])
        mouseClick(item("ignoreButton"))
        compare(CalendarManager.callsOf("ignoreAccessRevokedWarning").length, 1)
        CalendarManager.accessRevoked = false
        verify(!item("revokedWarning").visible)
        verify(!findChild(item(data.marked), "errorIcon").visible)
    }

    function test_remove_data() {
        return [
            { tag: "google", service: CalendarEnums.GoogleCalendar, event: "UNLINK_GOOGLE" },
            { tag: "outlook", service: CalendarEnums.OutlookCalendar, event: "UNLINK_OUTLOOK" },
            { tag: "system calendar", service: CalendarEnums.ICloudCalendar, event: "UNLINK_ICLOUD" },
            { tag: "no service", service: CalendarEnums.None, event: "UNLINK_" }
        ]
    }

    function test_remove(data) {
        CalendarManager.calendarService = data.service
        CalendarManager.authorized = true
        createPage()
        mouseClick(item("removeButton"))
        compare(events(), ["CALENDAR_SETTINGS/OPEN_SCREEN", "CALENDAR_SETTINGS/" + data.event])
        compare(CalendarManager.callsOf("logout").length, 1)
        CalendarManager.authorized = false
        compare(page.contentLoader.item.objectName, "serviceChoice")
    }

    function test_options_data() {
        return [
            { tag: "without start: all day", box: "exportTasksWithoutStartDate_1",
              property: "exportTasksWithoutStartDate", value: true, event: "EXPORT_TASKS_WO_START_AS_ALLDAY" },
            { tag: "without start: don't", box: "exportTasksWithoutStartDate_0", initial: true,
              property: "exportTasksWithoutStartDate", value: false, event: "DONT_EXPORT_TASKS_WO_START" },
            { tag: "different dates: as is", box: "differentDatesExportType_1",
              property: "differentDatesExportType", value: CalendarEnums.ExportAsIs,
              event: "EXPORT_TASKS_W_DIFF_DATES_AS_IS" },
            { tag: "different dates: on due", box: "differentDatesExportType_2",
              property: "differentDatesExportType", value: CalendarEnums.ExportAsAllDayEvent,
              event: "EXPORT_TASKS_W_DIFF_DATES_ON_DUE" },
            { tag: "different dates: don't", box: "differentDatesExportType_0",
              initial: CalendarEnums.ExportAsIs,
              property: "differentDatesExportType", value: CalendarEnums.DoNotExport,
              event: "DONT_EXPORT_TASKS_W_DIFF_DATES" },
            { tag: "states: export", box: "exportTaskStates_1",
              property: "exportTaskStates", value: true, event: "EXPORT_TASK_STATUS" },
            { tag: "states: don't", box: "exportTaskStates_0", initial: true,
              property: "exportTaskStates", value: false, event: "DONT_EXPORT_TASK_STATUS" }
        ]
    }

    function test_options(data) {
        if (data.initial !== undefined)
            CalendarManager[data.property] = data.initial
        CalendarManager.calendarService = CalendarEnums.GoogleCalendar
        CalendarManager.authorized = true
        createPage()
        var box = item(data.box)
        verify(!box.checked)
        mouseClick(box, 5, box.height / 2)
        compare(CalendarManager[data.property], data.value)
        compare(events(), ["CALENDAR_SETTINGS/OPEN_SCREEN", "CALENDAR_SETTINGS/" + data.event])
        compare(CalendarManager.callsOf("sync").length, 1, "the export runs again with the option")
        verify(box.checked)
        // Only one choice of the group is ticked, also after a second click on it.
        mouseClick(box, 5, box.height / 2)
        verify(box.checked)
        var others = page.optionGroups.filter(function(group) { return group.property === data.property })[0]
        for (var i = 0; i < others.choices.length; ++i) {
            var other = item(data.property + "_" + i)
            compare(other.checked, other === box, other.objectName)
        }
    }
}
