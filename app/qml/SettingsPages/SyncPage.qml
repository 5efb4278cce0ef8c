import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls
import ".."
import "../Components"

// The sync account: register, log in and out, change or reset the password.
// The page checks what the user typed; the sync manager talks to the server,
// and the main window shows the server's refusals. Only the password's
// digest leaves the page for a login or a registration.
Item {
    id: page

    readonly property QtObject pageStyle: appStyle.settingsPages.syncPage
    // The account's steps go back and forward with the bar's buttons.
    readonly property bool ownsHistoryButtons: true
    // Where the fields begin, right of their captions.
    readonly property real fieldOffset: appStyle.components.settingsInputField.labelWidth
                                        + appStyle.components.settingsInputField.spacing
    readonly property var emailExpression: /^([a-zA-Z0-9_\.\-])+\@(([a-zA-Z0-9\-])+\.)+([a-zA-Z0-9]{2,4})+$/
    readonly property alias stack: stack
    readonly property alias history: history
    readonly property var toolBarItem: typeof toolBar !== "undefined" ? toolBar : null
    // The news check box as it was when the request left.
    property bool subscribeChoice: false

    readonly property Component startPage: startComponent
    readonly property Component loggedInPage: loggedInComponent
    readonly property Component loginPage: loginComponent
    readonly property Component accountPage: accountComponent
    readonly property Component resetPage: resetComponent
    readonly property Component changePasswordPage: changePasswordComponent

    function isValidEmail(text) {
        return emailExpression.test(text)
    }

    function pushPage(component) {
        stack.push(component, {}, Controls.StackView.Immediate)
        history.push(component)
    }

    function popPage() {
        stack.pop(Controls.StackView.Immediate)
    }

    function reinitStack(component) {
        history.clear()
        history.push(null)
        stack.clear(Controls.StackView.Immediate)
        stack.push(component, {}, Controls.StackView.Immediate)
    }

    function goBack() {
        if (stack.depth <= 1)
            return
        stack.pop(Controls.StackView.Immediate)
        history.lastBackItem()
    }

    function goForward() {
        var component = history.lastForwardItem()
        if (component)
            stack.push(component, {}, Controls.StackView.Immediate)
    }

    function wrongEmail() {
        popupHelper.showMessageDialog(qsTr("Wrong email"), qsTr("Please enter your correct email address."))
    }

    function wrongPassword() {
        popupHelper.showMessageDialog(qsTr("Wrong password"), qsTr("Please enter your password."))
    }

    function login(email, password, subscribe) {
        if (!isValidEmail(email)) {
            wrongEmail()
            return false
        }
        if (password === "") {
            wrongPassword()
            return false
        }
        subscribeChoice = subscribe
        SyncManager.checkLogin(email, Qt.md5(password))
        return true
    }

    function createAccount(email, password, repeated, subscribe) {
        if (!isValidEmail(email)) {
            wrongEmail()
            return false
        }
        if (password === "" || repeated === "") {
            wrongPassword()
            return false
        }
        if (password !== repeated) {
            popupHelper.showMessageDialog(qsTr("Wrong password"), qsTr("Passwords don’t match, please check."))
            return false
        }
        subscribeChoice = subscribe
        SyncManager.registerUser(email, Qt.md5(password))
        return true
    }

    function resetPassword(email) {
        if (!isValidEmail(email)) {
            wrongEmail()
            return false
        }
        SyncManager.resetPassword(email)
        return true
    }

    function changePassword(oldPassword, newPassword, repeated) {
        if (oldPassword === "" || newPassword === "" || repeated === "") {
            popupHelper.showMessageDialog(qsTr("Fields are not filled"), qsTr("Please fill all the fields."))
            return false
        }
        if (newPassword !== repeated) {
            popupHelper.showMessageDialog(qsTr("Wrong new password"), qsTr("New passwords don’t match, please check."))
            return false
        }
        SyncManager.changePassword(oldPassword, newPassword)
        return true
    }

    function logout() {
        popupHelper.showQuestionDialog(qsTr("Logout"),
                                       qsTr("If you logout, all the data which hasn’t been synced will be lost. Are you sure you want to continue?"),
                                       function() {
                                           SyncManager.logout()
                                           // No reminder of the account's tasks may fire after it.
                                           if (!SyncManager.loggedIn)
                                               NotificationManager.removeAllNotifications()
                                       }, undefined, undefined, true)
    }

    function storeSubscription() {
        Settings.subscribeNews = subscribeChoice
        if (subscribeChoice)
            AnalyticsManager.sendSubscribeNewsRequest()
    }

    Component.onCompleted: {
        reinitStack(SyncManager.loggedIn ? loggedInComponent : startComponent)
        if (toolBarItem) {
            toolBarItem.backButtonEnabled = Qt.binding(function() { return stack.depth > 1 })
            toolBarItem.forwardButtonEnabled = Qt.binding(function() { return history.forwardStackCount > 0 })
        }
    }

    // The bindings on the bar must not outlive the page.
    Component.onDestruction: {
        if (toolBarItem) {
            toolBarItem.backButtonEnabled = false
            toolBarItem.forwardButtonEnabled = false
        }
    }

    HistoryStack {
        id: history
    }

    Connections {
        target: page.toolBarItem

        function onBackButtonClicked() { page.goBack() }
        function onForwardButtonClicked() { page.goForward() }
    }

    Connections {
        target: SyncManager

        function onCheckLoginSuccessful() {
            popupHelper.showMessageDialog(qsTr("Login Successful"), qsTr("You have successfully logged in!"))
            page.storeSubscription()
            page.reinitStack(loggedInComponent)
        }
        function onUserRegistered() {
            popupHelper.showMessageDialog(qsTr("Registration Successful"),
                                          qsTr("Congratulations! Your registration is complete."))
            page.storeSubscription()
            page.reinitStack(loggedInComponent)
        }
        function onResetPasswordSuccessful() {
            popupHelper.showMessageDialog(qsTr("Password Reset Successful"),
                                          qsTr("Your password has been reset. You new password will be sent to you via e-mail."))
            page.popPage()
        }
        function onChangePasswordSuccessful() {
            popupHelper.showMessageDialog(qsTr("Password Change Successful"), qsTr("Your password has been changed!"))
            page.popPage()
        }
        function onServerError(title, displayMessage, code) {
            if ([200, 201, 202, 103].indexOf(code) === -1)
                return
            var current = stack.currentItem
            if (current && typeof current.clearPasswords === "function")
                current.clearPasswords()
        }
        function onLoggedInChanged() {
            if (SyncManager.loggedIn) {
                AnalyticsManager.sendAuthEvent()
                return
            }
            if (stack.currentItem && stack.currentItem.objectName === "loggedInPage")
                page.reinitStack(startComponent)
        }
    }

    Controls.StackView {
        id: stack

        anchors.fill: parent
        clip: true
    }

    Component {
        id: startComponent

        Column {
            objectName: "startPage"
            padding: page.pageStyle.margin
            spacing: page.pageStyle.spacing

            SettingsButton {
                objectName: "loginButton"
                text: qsTr("Login")
                onClicked: page.pushPage(loginComponent)
            }

            SettingsButton {
                objectName: "createAccountButton"
                text: qsTr("Create Account")
                onClicked: page.pushPage(accountComponent)
            }
        }
    }

    Component {
        id: loggedInComponent

        Column {
            objectName: "loggedInPage"
            padding: page.pageStyle.margin
            spacing: page.pageStyle.spacing

            SettingsInputField {
                objectName: "emailField"
                text: qsTr("Email:")
                valueText: Settings.clientLogin
                readOnly: true
            }

            SettingsInputField {
                objectName: "passwordField"
                text: qsTr("Password:")
                // Only the look of a password: the page never holds the real one.
                valueText: "*****"
                echoMode: TextInput.Password
                readOnly: true
            }

            Row {
                x: page.fieldOffset
                spacing: page.pageStyle.spacing

                SettingsButton {
                    objectName: "logoutButton"
                    text: qsTr("Logout")
                    onClicked: page.logout()
                }

                SettingsButton {
                    objectName: "changePasswordButton"
                    text: qsTr("Change Password")
                    onClicked: page.pushPage(changePasswordComponent)
                }
            }
        }
    }

    Component {
        id: loginComponent

        Column {
            id: loginPage

            objectName: "loginPage"
            padding: page.pageStyle.margin
            spacing: page.pageStyle.spacing
            Component.onCompleted: emailField.activate()

            function accept() {
                page.login(emailField.valueText, passwordField.valueText, newsBox.checked)
            }

            function clearPasswords() {
                passwordField.valueText = ""
            }

            SettingsInputField {
                id: emailField

                objectName: "emailField"
                text: qsTr("Email:")
                placeholderText: qsTr("Enter your email")
                validator: RegExpValidator { regExp: page.emailExpression }
                onAccepted: loginPage.accept()
            }

            SettingsInputField {
                id: passwordField

                objectName: "passwordField"
                text: qsTr("Password:")
                placeholderText: qsTr("Enter your password")
                echoMode: TextInput.Password
                onAccepted: loginPage.accept()
            }

            StyledCheckBox {
                id: newsBox

                objectName: "newsBox"
                x: page.fieldOffset
                customStyle: appStyle.components.newsCheckBox
                text: qsTr("Subscribe to our news")
                checked: true
            }

            Row {
                x: page.fieldOffset
                spacing: page.pageStyle.spacing

                SettingsButton {
                    objectName: "loginButton"
                    text: qsTr("Login")
                    onClicked: loginPage.accept()
                }

                SettingsButton {
                    objectName: "resetPasswordButton"
                    text: qsTr("Reset Password")
                    onClicked: page.pushPage(resetComponent)
                }
            }
        }
    }

    Component {
        id: changePasswordComponent

        Column {
            id: changePage

            objectName: "changePasswordPage"
            padding: page.pageStyle.margin
            spacing: page.pageStyle.spacing
            Component.onCompleted: oldField.activate()

            function accept() {
                page.changePassword(oldField.valueText, newField.valueText, repeatField.valueText)
            }

            function clearPasswords() {
                oldField.valueText = ""
                newField.valueText = ""
                repeatField.valueText = ""
            }

            SettingsInputField {
                id: oldField

                objectName: "oldPasswordField"
                text: qsTr("Password:")
                placeholderText: qsTr("Enter your old password")
                echoMode: TextInput.Password
                onAccepted: changePage.accept()
            }

            SettingsInputField {
                id: newField

                objectName: "newPasswordField"
                text: qsTr("Password:")
                placeholderText: qsTr("Enter your password")
                echoMode: TextInput.Password
                onAccepted: changePage.accept()
            }

            SettingsInputField {
                id: repeatField

                objectName: "repeatPasswordField"
                text: qsTr("Password:")
                placeholderText: qsTr("Repeat your new password")
                echoMode: TextInput.Password
                onAccepted: changePage.accept()
            }

            SettingsButton {
                objectName: "changePasswordButton"
                x: page.fieldOffset
                text: qsTr("Change Password")
                onClicked: changePage.accept()
            }
        }
    }

    Component {
        id: accountComponent

        Column {
            id: accountPage

            objectName: "accountPage"
            padding: page.pageStyle.margin
            spacing: page.pageStyle.spacing
            Component.onCompleted: emailField.activate()

            function accept() {
                page.createAccount(emailField.valueText, passwordField.valueText, repeatField.valueText,
                                   newsBox.checked)
            }

            function clearPasswords() {
                passwordField.valueText = ""
                repeatField.valueText = ""
            }

            SettingsInputField {
                id: emailField

                objectName: "emailField"
                text: qsTr("Email:")
                placeholderText: qsTr("Enter your email")
                validator: RegExpValidator { regExp: page.emailExpression }
                onAccepted: accountPage.accept()
            }

            SettingsInputField {
                id: passwordField

                objectName: "passwordField"
                text: qsTr("Password:")
                placeholderText: qsTr("Enter your password")
                echoMode: TextInput.Password
                onAccepted: accountPage.accept()
            }

            SettingsInputField {
                id: repeatField

                objectName: "repeatPasswordField"
                text: qsTr("Password:")
                placeholderText: qsTr("Repeat your password")
                echoMode: TextInput.Password
                onAccepted: accountPage.accept()
            }

            StyledCheckBox {
                id: newsBox

                objectName: "newsBox"
                x: page.fieldOffset
                customStyle: appStyle.components.newsCheckBox
                text: qsTr("Subscribe to our news")
                checked: true
            }

            SettingsButton {
                objectName: "createAccountButton"
                x: newsBox.x
                text: qsTr("Create Account")
                onClicked: accountPage.accept()
            }
        }
    }

    Component {
        id: resetComponent

        Column {
            id: resetPage

            objectName: "resetPage"
            padding: page.pageStyle.margin
            spacing: page.pageStyle.spacing
            Component.onCompleted: emailField.activate()

            function accept() {
                page.resetPassword(emailField.valueText)
            }

            SettingsInputField {
                id: emailField

                objectName: "emailField"
                text: qsTr("Email:")
                placeholderText: qsTr("Enter your email")
                validator: RegExpValidator { regExp: page.emailExpression }
                onAccepted: resetPage.accept()
            }

            SettingsButton {
                objectName: "resetPasswordButton"
                x: page.fieldOffset
                text: qsTr("Reset Password")
                onClicked: resetPage.accept()
            }
        }
    }
}
