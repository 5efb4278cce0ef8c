import com.brenik.managers 1.0
import "settings"

// The calendar tab after the service took the access back, with one service
// this build cannot link.
SettingsShot {
    tab: 2
    prepare: function() {
        CalendarManager.lastUsedService = "Google"
        CalendarManager.accessRevoked = true
        CalendarManager.unavailableServices = [CalendarEnums.OutlookCalendar]
    }
    restore: function() {
        CalendarManager.accessRevoked = false
        CalendarManager.lastUsedService = ""
        CalendarManager.unavailableServices = []
    }
}
