import QtQuick 2.15
import QtTest 1.15
import "qrc:/Components"

// The account page against the recording sync manager: input checks that
// stop before anything is sent, the digest that leaves instead of the
// password, the success messages, the refusals that empty the password
// fields, the logout question and the history of the sub-pages.
PageTestCase {
    id: testCase

    name: "SyncPage"

    property var page: null
    property var saved: ({})

    function initTestCase() {
        saved = { clientLogin: Settings.clientLogin, subscribeNews: Settings.subscribeNews }
    }

    function init() {
        SyncManager.reset()
        SyncManager.loggedIn = false
        AnalyticsManager.reset()
        popupHelper.reset()
    }

    function cleanup() {
        page = null
        SyncManager.logoutSucceeds = false
        SyncManager.loggedIn = false
        NotificationManager.removeAllNotifications()
        NotificationManager.reset()
        Settings.clientLogin = saved.clientLogin
        Settings.subscribeNews = saved.subscribeNews
        checkWarnings()
    }

    // The messages shown, each as "title / message".
    function messages() {
        return popupHelper.messages.map(function(message) { return message.join(" / ") })
    }

    function createPage() {
        var component = Qt.createComponent("qrc:/SettingsPages/SyncPage.qml")
        compare(component.status, Component.Ready, component.errorString())
        page = createTemporaryObject(component, testCase, { width: 700, height: 600, toolBar: toolBar })
        verify(page)
        return page
    }

    function current() {
        return page.stack.currentItem
    }

    function field(name) {
        var found = findChild(current(), name)
        verify(found, name)
        return found
    }

    function fill(values) {
        for (var name in values)
            field(name).valueText = values[name]
    }

    function click(name) {
        var button = field(name)
        mouseClick(button)
    }

    function open(button, pageName) {
        click(button)
        compare(current().objectName, pageName)
    }

    function test_firstSubPage() {
        createPage()
        compare(current().objectName, "startPage")
        Settings.clientLogin = "anna@example.org"
        SyncManager.loggedIn = true
        createPage()
        compare(current().objectName, "loggedInPage")
        compare(field("emailField").valueText, "anna@example.org")
        compare(field("passwordField").valueText, "*****", "never the password")
        compare(field("passwordField").echoMode, TextInput.Password)
    }

    function test_emailCheck_data() {
        return [
            { tag: "two-letter top level", email: "anna@example.ru", valid: true },
            { tag: "sub-domains", email: "a.b-c_d@mail.example.co.uk", valid: true },
            { tag: "no dot after the at sign", email: "anna@example", valid: false },
            { tag: "a blank", email: "an na@example.org", valid: false },
            { tag: "no at sign", email: "anna.example.org", valid: false },
            { tag: "empty", email: "", valid: false },
            { tag: "one-letter top level", email: "anna@example.r", valid: false }
        ]
    }

    function test_emailCheck(data) {
        createPage()
        open("loginButton", "loginPage")
        fill({ emailField: data.email, passwordField: "secret1" })
        click("loginButton")
        compare(SyncManager.callsOf("checkLogin").length, data.valid ? 1 : 0)
        if (!data.valid)
            compare(messages(), ["Wrong email / Please enter your correct email address."])
    }

    function test_login_data() {
        return [
            { tag: "empty password", email: "anna@example.org", password: "", subscribe: true,
              message: "Wrong password / Please enter your password." },
            { tag: "bad email first", email: "anna@", password: "", subscribe: true,
              message: "Wrong email / Please enter your correct email address." },
            { tag: "subscribed", email: "anna@example.org", password: "secret1", subscribe: true,
              digest: "e52d98c459819a11775936d8dfbb7929" },
            { tag: "not subscribed, non-Latin password", email: "anna@example.org", password: "пароль",
              subscribe: false, digest: "e242f36f4f95f12966da8fa2efd59992" }
        ]
    }

    function test_login(data) {
        Settings.subscribeNews = !data.subscribe
        createPage()
        open("loginButton", "loginPage")
        fill({ emailField: data.email, passwordField: data.password })
        var newsBox = field("newsBox")
        verify(newsBox.checked, "checked at the start")
        if (!data.subscribe)
            mouseClick(newsBox, 5, newsBox.height / 2)
        click("loginButton")
        if (data.message) {
            compare(messages(), [data.message])
            compare(SyncManager.calls.length, 0, "nothing reaches the sync manager")
            return
        }
        compare(SyncManager.callsOf("checkLogin").map(function(call) { return call.args }),
                [[data.email, data.digest]])
        compare(messages(), [])
        Settings.clientLogin = data.email
        SyncManager.loggedIn = true
        SyncManager.checkLoginSuccessful()
        compare(messages(), ["Login Successful / You have successfully logged in!"])
        compare(Settings.subscribeNews, data.subscribe)
        compare(AnalyticsManager.callsOf("sendSubscribeNewsRequest").length, data.subscribe ? 1 : 0)
        compare(AnalyticsManager.callsOf("sendAuthEvent").length, 1)
        compare(current().objectName, "loggedInPage")
        compare(field("emailField").valueText, data.email)
        verify(!toolBar.backButtonEnabled, "a fresh history")
    }

    function test_returnPressesTheMainButton() {
        createPage()
        open("loginButton", "loginPage")
        fill({ emailField: "anna@example.org", passwordField: "secret1" })
        field("passwordField").activate()
        keyClick(Qt.Key_Return)
        compare(SyncManager.callsOf("checkLogin").length, 1)
    }

    // Return in an e-mail field acts as the sub-page's main button, also when
    // the address is invalid: the page says so.
    function test_returnInTheEmailField_data() {
        var wrong = "Wrong email / Please enter your correct email address."
        return [
            { tag: "login, wrong address", open: ["loginButton"], page: "loginPage", email: "anna@",
              message: wrong },
            { tag: "account, wrong address", open: ["createAccountButton"], page: "accountPage", email: "anna@ex",
              message: wrong },
            { tag: "reset, wrong address", open: ["loginButton", "resetPasswordButton"], page: "resetPage",
              email: "anna example", message: wrong },
            { tag: "login, right address", open: ["loginButton"], page: "loginPage", email: "anna@example.org",
              password: "secret1", call: "checkLogin" },
            { tag: "reset, right address", open: ["loginButton", "resetPasswordButton"], page: "resetPage",
              email: "anna@example.org", call: "resetPassword" }
        ]
    }

    function test_returnInTheEmailField(data) {
        createPage()
        for (var i = 0; i < data.open.length; ++i)
            click(data.open[i])
        compare(current().objectName, data.page)
        fill({ emailField: data.email })
        if (data.password)
            fill({ passwordField: data.password })
        field("emailField").activate()
        keyClick(Qt.Key_Return)
        if (data.message) {
            compare(messages(), [data.message])
            compare(SyncManager.calls.length, 0)
        } else {
            compare(messages(), [])
            compare(SyncManager.callsOf(data.call).length, 1, "once, not twice")
        }
    }

    // The refusals that concern the typed password empty the password fields
    // of the sub-page shown; the email stays.
    function test_refusalClearsPasswords_data() {
        return [
            { tag: "login, code 201", open: ["loginButton"], page: "loginPage", code: 201,
              fields: { emailField: "anna@example.org", passwordField: "wrong" },
              after: { emailField: "anna@example.org", passwordField: "" } },
            { tag: "login, code 500 keeps it", open: ["loginButton"], page: "loginPage", code: 500,
              fields: { emailField: "anna@example.org", passwordField: "wrong" },
              after: { emailField: "anna@example.org", passwordField: "wrong" } },
            { tag: "account, code 202", open: ["createAccountButton"], page: "accountPage", code: 202,
              fields: { emailField: "anna@example.org", passwordField: "one", repeatPasswordField: "one" },
              after: { emailField: "anna@example.org", passwordField: "", repeatPasswordField: "" } },
            { tag: "change password, code 200", loggedIn: true, open: ["changePasswordButton"],
              page: "changePasswordPage", code: 200,
              fields: { oldPasswordField: "a", newPasswordField: "b", repeatPasswordField: "b" },
              after: { oldPasswordField: "", newPasswordField: "", repeatPasswordField: "" } },
            { tag: "change password, code 103", loggedIn: true, open: ["changePasswordButton"],
              page: "changePasswordPage", code: 103,
              fields: { oldPasswordField: "a", newPasswordField: "b", repeatPasswordField: "b" },
              after: { oldPasswordField: "", newPasswordField: "", repeatPasswordField: "" } }
        ]
    }

    function test_refusalClearsPasswords(data) {
        SyncManager.loggedIn = data.loggedIn === true
        createPage()
        for (var i = 0; i < data.open.length; ++i)
            click(data.open[i])
        compare(current().objectName, data.page)
        fill(data.fields)
        SyncManager.serverError("Error", "Refused", data.code)
        for (var name in data.after)
            compare(field(name).valueText, data.after[name], name)
        compare(messages(), [], "the main window shows the refusal")
    }

    function test_createAccount_data() {
        return [
            { tag: "bad email", email: "anna@example", password: "secret1", repeated: "secret1",
              message: "Wrong email / Please enter your correct email address." },
            { tag: "repeat empty", email: "anna@example.org", password: "secret1", repeated: "",
              message: "Wrong password / Please enter your password." },
            { tag: "differ in case", email: "anna@example.org", password: "Secret1", repeated: "secret1",
              message: "Wrong password / Passwords don’t match, please check." },
            { tag: "registered", email: "anna@example.org", password: "secret1", repeated: "secret1" }
        ]
    }

    function test_createAccount(data) {
        createPage()
        open("createAccountButton", "accountPage")
        fill({ emailField: data.email, passwordField: data.password, repeatPasswordField: data.repeated })
        click("createAccountButton")
        if (data.message) {
            compare(messages(), [data.message])
            compare(SyncManager.calls.length, 0)
            return
        }
        compare(SyncManager.callsOf("registerUser").map(function(call) { return call.args }),
                [[data.email, "e52d98c459819a11775936d8dfbb7929"]])
        Settings.clientLogin = data.email
        SyncManager.loggedIn = true
        SyncManager.userRegistered()
        compare(messages(), ["Registration Successful / Congratulations! Your registration is complete."])
        compare(Settings.subscribeNews, true)
        compare(AnalyticsManager.callsOf("sendSubscribeNewsRequest").length, 1)
        compare(current().objectName, "loggedInPage")
        compare(field("emailField").valueText, data.email)
    }

    function test_changePassword_data() {
        return [
            { tag: "old empty", values: ["", "new1", "new1"],
              message: "Fields are not filled / Please fill all the fields." },
            { tag: "new empty", values: ["old1", "", "new1"],
              message: "Fields are not filled / Please fill all the fields." },
            { tag: "repeat empty", values: ["old1", "new1", ""],
              message: "Fields are not filled / Please fill all the fields." },
            { tag: "differ", values: ["old1", "new1", "new2"],
              message: "Wrong new password / New passwords don’t match, please check." },
            { tag: "changed", values: ["old1", "new1", "new1"] }
        ]
    }

    function test_changePassword(data) {
        SyncManager.loggedIn = true
        createPage()
        open("changePasswordButton", "changePasswordPage")
        verify(toolBar.backButtonEnabled)
        fill({ oldPasswordField: data.values[0], newPasswordField: data.values[1],
               repeatPasswordField: data.values[2] })
        click("changePasswordButton")
        if (data.message) {
            compare(messages(), [data.message])
            compare(SyncManager.calls.length, 0)
            return
        }
        compare(SyncManager.callsOf("changePassword").map(function(call) { return call.args }),
                [["old1", "new1"]], "as typed: the sync manager makes the digests")
        SyncManager.changePasswordSuccessful()
        compare(messages(), ["Password Change Successful / Your password has been changed!"])
        compare(current().objectName, "loggedInPage")
    }

    function test_resetPassword() {
        createPage()
        open("loginButton", "loginPage")
        open("resetPasswordButton", "resetPage")
        fill({ emailField: "anna@" })
        click("resetPasswordButton")
        compare(messages(), ["Wrong email / Please enter your correct email address."])
        compare(SyncManager.calls.length, 0)
        fill({ emailField: "anna@example.org" })
        click("resetPasswordButton")
        compare(SyncManager.callsOf("resetPassword").map(function(call) { return call.args }),
                [["anna@example.org"]])
        SyncManager.resetPasswordSuccessful()
        compare(messages()[1],
                "Password Reset Successful / Your password has been reset. You new password will be sent to you via e-mail.")
        compare(current().objectName, "loginPage")
    }

    function test_logout() {
        Settings.clientLogin = "anna@example.org"
        SyncManager.loggedIn = true
        createPage()
        click("logoutButton")
        compare(messages(), [])
        compare([popupHelper.question.title, popupHelper.question.message].join(" / "),
                "Logout / If you logout, all the data which hasn’t been synced will be lost. Are you sure you want to continue?")
        compare(SyncManager.callsOf("logout").length, 0, "only after the answer")
        NotificationManager.scheduleNotification({ ID: "task-1" }, 0)
        SyncManager.logoutSucceeds = true
        popupHelper.question.yes()
        compare(SyncManager.callsOf("logout").length, 1)
        compare(current().objectName, "startPage")
        compare(NotificationManager.scheduled, [], "no reminder of the old data")
    }

    // A logout that failed keeps the login, the page and the reminders.
    function test_failedLogoutKeepsReminders() {
        SyncManager.loggedIn = true
        createPage()
        click("logoutButton")
        NotificationManager.scheduleNotification({ ID: "task-1" }, 0)
        popupHelper.question.yes()
        compare(current().objectName, "loggedInPage")
        compare(NotificationManager.scheduled.length, 1)
    }

    function test_backAndForward() {
        createPage()
        verify(!toolBar.backButtonEnabled)
        open("loginButton", "loginPage")
        open("resetPasswordButton", "resetPage")
        verify(toolBar.backButtonEnabled)
        verify(!toolBar.forwardButtonEnabled)
        toolBar.backButtonClicked()
        compare(current().objectName, "loginPage")
        verify(toolBar.forwardButtonEnabled)
        toolBar.backButtonClicked()
        compare(current().objectName, "startPage")
        verify(!toolBar.backButtonEnabled)
        toolBar.forwardButtonClicked()
        compare(current().objectName, "loginPage")
        toolBar.forwardButtonClicked()
        compare(current().objectName, "resetPage")
        verify(!toolBar.forwardButtonEnabled)
        page.destroy()
        tryVerify(function() { return !toolBar.backButtonEnabled })
    }
}
