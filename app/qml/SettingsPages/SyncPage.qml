import QtQuick 2.15
import QtQml 2.15
import QtQuick.Controls 2.15 as Controls
import com.brenik.managers 1.0
import ".."
import "../Components"

// The sync account: register, log in and out, change or reset the password.
// The page checks what the user typed; the sync manager talks to the server,
// and the main window shows the server's refusals. Only the password's
// digest leaves the page for a login or a registration.
Item {
    id: page

    readonly property var pageStyle: appStyle.settingsPages.syncPage
    // The account's steps go back and forward with the bar's buttons.
    readonly property bool ownsHistoryButtons: true
    // Where the fields begin, right of their captions.
    readonly property real fieldOffset: appStyle.components.settingsInputField.labelWidth
                                        + appStyle.components.settingsInputField.spacing
    readonly property alias stack: stack
    readonly property alias history: history
    readonly property alias form: form
    // The window's tool bar, whose back and forward buttons step through the sub-pages.
    property QtObject toolBar: null

    readonly property Component startPage: startComponent
    readonly property Component loggedInPage: loggedInComponent
    readonly property Component loginPage: loginComponent
    readonly property Component accountPage: accountComponent
    readonly property Component resetPage: resetComponent
    readonly property Component changePasswordPage: changePasswordComponent

    // Sends the shown sub-page's request with its fields.
    function submitShown() {
        if (stack.currentItem)
            form.submit(stack.currentItem.request, stack.currentItem.fields)
    }

    function pushPage(component) {
        steps.push(component)
    }

    function popPage() {
        steps.pop()
    }

    function reinitStack(component) {
        steps.restart(component)
    }

    Component.onCompleted: reinitStack(SyncManager.loggedIn ? loggedInComponent : startComponent)
    // The buttons must not offer a walk through a page that is gone.
    Component.onDestruction: {
        if (toolBar) {
            toolBar.backButtonEnabled = false
            toolBar.forwardButtonEnabled = false
        }
    }

    HistoryStack {
        id: history
    }

    SubPageStack {
        id: steps

        depth: stack.depth
        history: page.history
        onPushRequested: stack.push(component, Controls.StackView.Immediate)
        onPopRequested: stack.pop(Controls.StackView.Immediate)
        onClearRequested: stack.clear(Controls.StackView.Immediate)
    }

    // The bar's back and forward walk the steps while the page is there.
    Connections {
        target: page.toolBar

        function onBackButtonClicked() { steps.back() }
        function onForwardButtonClicked() { steps.forward() }
    }

    Binding {
        target: page.toolBar
        property: "backButtonEnabled"
        value: steps.backEnabled
        restoreMode: Binding.RestoreNone
    }

    Binding {
        target: page.toolBar
        property: "forwardButtonEnabled"
        value: steps.forwardEnabled
        restoreMode: Binding.RestoreNone
    }

    AccountForm {
        id: form

        syncManager: SyncManager
        analytics: AnalyticsManager
        notifications: NotificationManager
        onRefused: popupHelper.showMessageDialog(title, message)
        onSucceeded: {
            popupHelper.showMessageDialog(title, message)
            if (loggedIn)
                page.reinitStack(loggedInComponent)
            else
                page.popPage()
        }
        onTypedPasswordRefused: {
            var fields = stack.currentItem ? stack.currentItem.passwordFields : undefined
            if (fields)
                fields.forEach(function(field) { field.valueText = "" })
        }
        onLoggedOut: {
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
                    // The form outlives this sub-page, which the logout removes.
                    onClicked: popupHelper.showQuestionDialog(qsTr("Logout"),
                                                              qsTr("If you logout, all the data which hasn’t been synced will be lost. Are you sure you want to continue?"),
                                                              form.logout, undefined, undefined, true)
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
            readonly property int request: AccountForm.Login
            readonly property var fields: ({ email: emailField.valueText, password: passwordField.valueText,
                                             subscribe: newsBox.checked })
            readonly property var passwordFields: [passwordField]

            objectName: "loginPage"
            padding: page.pageStyle.margin
            spacing: page.pageStyle.spacing
            Component.onCompleted: emailField.activate()

            SettingsInputField {
                id: emailField

                objectName: "emailField"
                text: qsTr("Email:")
                placeholderText: qsTr("Enter your email")
                validator: RegExpValidator { regExp: new RegExp(form.emailPattern) }
                onAccepted: page.submitShown()
            }

            SettingsInputField {
                id: passwordField

                objectName: "passwordField"
                text: qsTr("Password:")
                placeholderText: qsTr("Enter your password")
                echoMode: TextInput.Password
                onAccepted: page.submitShown()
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
                    onClicked: page.submitShown()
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
            readonly property int request: AccountForm.PasswordChange
            readonly property var fields: ({ oldPassword: oldField.valueText, password: newField.valueText,
                                             repeated: repeatField.valueText })
            readonly property var passwordFields: [oldField, newField, repeatField]

            objectName: "changePasswordPage"
            padding: page.pageStyle.margin
            spacing: page.pageStyle.spacing
            Component.onCompleted: oldField.activate()

            SettingsInputField {
                id: oldField

                objectName: "oldPasswordField"
                text: qsTr("Password:")
                placeholderText: qsTr("Enter your old password")
                echoMode: TextInput.Password
                onAccepted: page.submitShown()
            }

            SettingsInputField {
                id: newField

                objectName: "newPasswordField"
                text: qsTr("Password:")
                placeholderText: qsTr("Enter your password")
                echoMode: TextInput.Password
                onAccepted: page.submitShown()
            }

            SettingsInputField {
                id: repeatField

                objectName: "repeatPasswordField"
                text: qsTr("Password:")
                placeholderText: qsTr("Repeat your new password")
                echoMode: TextInput.Password
                onAccepted: page.submitShown()
            }

            SettingsButton {
                objectName: "changePasswordButton"
                x: page.fieldOffset
                text: qsTr("Change Password")
                onClicked: page.submitShown()
            }
        }
    }

    Component {
        id: accountComponent

        Column {
            readonly property int request: AccountForm.Registration
            readonly property var fields: ({ email: emailField.valueText, password: passwordField.valueText,
                                             repeated: repeatField.valueText, subscribe: newsBox.checked })
            readonly property var passwordFields: [passwordField, repeatField]

            objectName: "accountPage"
            padding: page.pageStyle.margin
            spacing: page.pageStyle.spacing
            Component.onCompleted: emailField.activate()

            SettingsInputField {
                id: emailField

                objectName: "emailField"
                text: qsTr("Email:")
                placeholderText: qsTr("Enter your email")
                validator: RegExpValidator { regExp: new RegExp(form.emailPattern) }
                onAccepted: page.submitShown()
            }

            SettingsInputField {
                id: passwordField

                objectName: "passwordField"
                text: qsTr("Password:")
                placeholderText: qsTr("Enter your password")
                echoMode: TextInput.Password
                onAccepted: page.submitShown()
            }

            SettingsInputField {
                id: repeatField

                objectName: "repeatPasswordField"
                text: qsTr("Password:")
                placeholderText: qsTr("Repeat your password")
                echoMode: TextInput.Password
                onAccepted: page.submitShown()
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
                onClicked: page.submitShown()
            }
        }
    }

    Component {
        id: resetComponent

        Column {
            readonly property int request: AccountForm.PasswordReset
            readonly property var fields: ({ email: emailField.valueText })

            objectName: "resetPage"
            padding: page.pageStyle.margin
            spacing: page.pageStyle.spacing
            Component.onCompleted: emailField.activate()

            SettingsInputField {
                id: emailField

                objectName: "emailField"
                text: qsTr("Email:")
                placeholderText: qsTr("Enter your email")
                validator: RegExpValidator { regExp: new RegExp(form.emailPattern) }
                onAccepted: page.submitShown()
            }

            SettingsButton {
                objectName: "resetPasswordButton"
                x: page.fieldOffset
                text: qsTr("Reset Password")
                onClicked: page.submitShown()
            }
        }
    }
}
