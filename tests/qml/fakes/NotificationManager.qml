import QtQml 2.15

RecordingFake {
    // Reminders scheduled and not removed, as "<task ID>/<start or due>/<type>".
    property var scheduled: []

    function keyOf(taskInfo, type) {
        var start = taskInfo.STARTDATE !== undefined && taskInfo.DUEDATE === undefined
        return taskInfo.ID + "/" + (start ? "start" : "due") + "/" + type
    }

    signal showWindowRequested()
    signal taskRequested(string taskId)

    function notificationCount() { return scheduled.length }
    function scheduleNotification(taskInfo, type) {
        record("scheduleNotification", arguments)
        scheduled = scheduled.concat([keyOf(taskInfo, type)])
    }
    function removeScheduledNotification(taskInfo, type) {
        record("removeScheduledNotification", arguments)
        scheduled = scheduled.filter(function(key) { return key !== keyOf(taskInfo, type) })
    }
    function removeAllNotificationsById(taskId) {
        record("removeAllNotificationsById", arguments)
        scheduled = scheduled.filter(function(key) { return key.split("/")[0] !== taskId })
    }
    function removeAllNotifications() {
        record("removeAllNotifications", arguments)
        scheduled = []
    }
    function hasScheduledNotification(taskInfo, type) { return scheduled.indexOf(keyOf(taskInfo, type)) !== -1 }
    function hasScheduledNotifications(taskId) {
        return scheduled.some(function(key) { return key.split("/")[0] === taskId })
    }
    function recheckReminders() { record("recheckReminders", arguments) }
}
