import QtQml 2.15

RecordingFake {
    property int calendarService: 0
    property bool authorized: false
    property bool accessRevoked: false
    property string lastUsedService
    property string accountName
    property bool exportTasksWithoutStartDate: false
    property int differentDatesExportType: 0
    property bool exportTaskStates: false
    property bool available: true
    // Services this build cannot link (their sign-in settings are empty).
    property var unavailableServices: []
    property string lastFailure
    property date lastFailureTime

    signal error(string errorText)

    function isServiceAvailable(service) { return unavailableServices.indexOf(service) === -1 }
    function sync() { record("sync", arguments) }
    function logout() { record("logout", arguments) }
    function ignoreAccessRevokedWarning() { record("ignoreAccessRevokedWarning", arguments) }
    function addExplicitTaskToSync(taskId) { record("addExplicitTaskToSync", arguments) }
}
