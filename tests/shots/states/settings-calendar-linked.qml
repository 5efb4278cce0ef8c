import com.brenik.managers 1.0
import "settings"

// The calendar tab with a linked account: the export options.
SettingsShot {
    tab: 2
    prepare: function() {
        CalendarManager.calendarService = CalendarEnums.GoogleCalendar
        CalendarManager.accountName = "anna@example.org"
        CalendarManager.differentDatesExportType = CalendarEnums.ExportAsIs
        CalendarManager.authorized = true
    }
    restore: function() {
        CalendarManager.authorized = false
        CalendarManager.calendarService = CalendarEnums.None
        CalendarManager.accountName = ""
        CalendarManager.differentDatesExportType = CalendarEnums.DoNotExport
    }
}
