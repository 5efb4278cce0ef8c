import QtQml 2.15

RecordingFake {
    // Reminders scheduled and not removed, as "<task ID>/<type>".
    property var scheduled: []

    signal showWindowRequested()
    signal taskRequested(string taskId)

    function notificationCount() { return scheduled.length }
    function scheduleNotification(taskInfo, type) {
        record("scheduleNotification", arguments)
        scheduled = scheduled.concat([taskInfo.ID + "/" + type])
    }
    function removeScheduledNotification(taskInfo, type) {
        record("removeScheduledNotification", arguments)
        scheduled = scheduled.filter(function(key) { return key !== taskInfo.ID + "/" + type })
    }
    function removeAllNotificationsById(taskId) {
        record("removeAllNotificationsById", arguments)
        scheduled = scheduled.filter(function(key) { return key.split("/")[0] !== taskId })
    }
    function removeAllNotifications() {
        record("removeAllNotifications", arguments)
        scheduled = []
    }
    function hasScheduledNotification(taskInfo, type) { return scheduled.indexOf(taskInfo.ID + "/" + type) !== -1 }
    function hasScheduledNotifications(taskId) {
        return scheduled.some(function(key) { return key.split("/")[0] === taskId })
    }
    function recheckReminders() { record("recheckReminders", arguments) }
}
