import QtQml 2.15

RecordingFake {
    property bool active: false
    property bool checkLoginActive: false
    property bool registrationActive: false
    property bool resetPasswordActive: false
    property bool changePasswordActive: false
    property bool loggedIn: false
    property int syncProgress: 0
    property date lastSyncDateTime
    // Whether logout() ends the login, as the real one does when the fresh
    // database could be put in place.
    property bool logoutSucceeds: false

    signal userIsAboutToLogout()
    signal checkLoginSuccessful()
    signal resetPasswordSuccessful()
    signal changePasswordSuccessful()
    signal passwordChangedOutside(string copyPath)
    signal userRegistered()
    signal networkError(int code)
    signal serverError(string title, string displayMessage, int code)

    function start() { record("start", arguments) }
    function startSilent() { record("startSilent", arguments) }
    function registerUser(login, password) { record("registerUser", arguments) }
    function checkLogin(login, password) { record("checkLogin", arguments) }
    function logout() {
        record("logout", arguments)
        if (logoutSucceeds)
            loggedIn = false
    }
    function resetPassword(login) { record("resetPassword", arguments) }
    function changePassword(oldPassword, newPassword) { record("changePassword", arguments) }
}
