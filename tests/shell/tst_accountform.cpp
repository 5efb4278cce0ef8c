#include "accountform.h"

#include "settingsfile.h"

#include <QSignalSpy>
#include <QtTest>

// Stands in for the sync manager, the analytics and the reminders: the
// calls made, as "name arguments...".
class RecordingServices : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool loggedIn MEMBER loggedIn NOTIFY loggedInChanged)

public:
    bool loggedIn = false;
    bool logoutSucceeds = false;
    QStringList calls;

    Q_INVOKABLE void checkLogin(const QString &login, const QString &password)
    {
        calls << QStringLiteral("checkLogin %1 %2").arg(login, password);
    }
    Q_INVOKABLE void registerUser(const QString &login, const QString &password)
    {
        calls << QStringLiteral("registerUser %1 %2").arg(login, password);
    }
    Q_INVOKABLE void resetPassword(const QString &login) { calls << QStringLiteral("resetPassword ") + login; }
    Q_INVOKABLE void changePassword(const QString &oldPassword, const QString &newPassword)
    {
        calls << QStringLiteral("changePassword %1 %2").arg(oldPassword, newPassword);
    }
    Q_INVOKABLE void logout()
    {
        calls << QStringLiteral("logout");
        if (logoutSucceeds)
            setLoggedIn(false);
    }
    Q_INVOKABLE void sendSubscribeNewsRequest() { calls << QStringLiteral("sendSubscribeNewsRequest"); }
    Q_INVOKABLE void sendAuthEvent() { calls << QStringLiteral("sendAuthEvent"); }
    Q_INVOKABLE void removeAllNotifications() { calls << QStringLiteral("removeAllNotifications"); }

    void setLoggedIn(bool value)
    {
        loggedIn = value;
        Q_EMIT loggedInChanged(value);
    }

Q_SIGNALS:
    void loggedInChanged(bool loggedIn);
    void checkLoginSuccessful();
    void userRegistered();
    void resetPasswordSuccessful();
    void changePasswordSuccessful();
    void serverError(const QString &title, const QString &displayMessage, int code);
};

// The account page's checks: which addresses pass, which fields each request
// needs, the refusal the user reads, the digest that leaves instead of the
// password and the server codes that empty the password fields.
class TestAccountForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void email_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("valid");
        QTest::newRow("two-letter top level") << QStringLiteral("anna@example.ru") << true;
        QTest::newRow("sub-domains") << QStringLiteral("a.b-c_d@mail.example.co.uk") << true;
        QTest::newRow("no dot after the at sign") << QStringLiteral("anna@example") << false;
        QTest::newRow("a blank") << QStringLiteral("an na@example.org") << false;
        QTest::newRow("no at sign") << QStringLiteral("anna.example.org") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("one-letter top level") << QStringLiteral("anna@example.r") << false;
        QTest::newRow("a line break after the address") << QStringLiteral("anna@example.org\n") << false;
        QTest::newRow("text before the address") << QStringLiteral("to: anna@example.org") << false;
    }

    void email()
    {
        QFETCH(QString, email);
        QFETCH(bool, valid);
        QCOMPARE(AccountForm::isValidEmail(email), valid);
    }

    void accepts_data()
    {
        QTest::addColumn<int>("request");
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<QString>("refusal");
        const QString email = QStringLiteral("anna@example.org");
        const QString wrongEmail = QStringLiteral("Wrong email / Please enter your correct email address.");
        const QString noPassword = QStringLiteral("Wrong password / Please enter your password.");
        const QString notFilled = QStringLiteral("Fields are not filled / Please fill all the fields.");
        auto fields = [](const QString &address, const QString &password, const QString &repeated,
                         const QString &old = QString()) {
            return QVariantMap{{QStringLiteral("email"), address},
                               {QStringLiteral("password"), password},
                               {QStringLiteral("repeated"), repeated},
                               {QStringLiteral("oldPassword"), old}};
        };
        const QString one = QStringLiteral("secret1");

        QTest::newRow("login") << int(AccountForm::Login) << fields(email, one, QString()) << QString();
        QTest::newRow("login, the address is checked first")
            << int(AccountForm::Login) << fields(QStringLiteral("anna@"), QString(), QString()) << wrongEmail;
        QTest::newRow("login, no password") << int(AccountForm::Login) << fields(email, QString(), QString())
                                            << noPassword;
        QTest::newRow("login, the fields a sub-page lacks count as empty")
            << int(AccountForm::Login) << QVariantMap{{QStringLiteral("email"), email}} << noPassword;
        QTest::newRow("registration") << int(AccountForm::Registration) << fields(email, one, one) << QString();
        QTest::newRow("registration, repeat empty")
            << int(AccountForm::Registration) << fields(email, one, QString()) << noPassword;
        QTest::newRow("registration, passwords differ in case")
            << int(AccountForm::Registration) << fields(email, QStringLiteral("Secret1"), one)
            << QStringLiteral("Wrong password / Passwords don’t match, please check.");
        QTest::newRow("registration, wrong address")
            << int(AccountForm::Registration) << fields(QStringLiteral("anna@ex"), one, one) << wrongEmail;
        QTest::newRow("reset needs only the address")
            << int(AccountForm::PasswordReset) << QVariantMap{{QStringLiteral("email"), email}} << QString();
        QTest::newRow("reset, wrong address")
            << int(AccountForm::PasswordReset) << QVariantMap{{QStringLiteral("email"), QStringLiteral("anna example")}}
            << wrongEmail;
        QTest::newRow("change") << int(AccountForm::PasswordChange)
                                << fields(QString(), QStringLiteral("new1"), QStringLiteral("new1"), QStringLiteral("old1"))
                                << QString();
        QTest::newRow("change, old empty")
            << int(AccountForm::PasswordChange) << fields(QString(), QStringLiteral("new1"), QStringLiteral("new1"))
            << notFilled;
        QTest::newRow("change, new empty")
            << int(AccountForm::PasswordChange) << fields(QString(), QString(), QStringLiteral("new1"), QStringLiteral("o"))
            << notFilled;
        QTest::newRow("change, repeat empty")
            << int(AccountForm::PasswordChange) << fields(QString(), QStringLiteral("new1"), QString(), QStringLiteral("o"))
            << notFilled;
        QTest::newRow("change, the new ones differ")
            << int(AccountForm::PasswordChange)
            << fields(QString(), QStringLiteral("new1"), QStringLiteral("new2"), QStringLiteral("old1"))
            << QStringLiteral("Wrong new password / New passwords don’t match, please check.");
    }

    void accepts()
    {
        QFETCH(int, request);
        QFETCH(QVariantMap, fields);
        QFETCH(QString, refusal);
        AccountForm form;
        QSignalSpy refused(&form, &AccountForm::refused);
        QCOMPARE(form.accepts(AccountForm::Request(request), fields), refusal.isEmpty());
        if (refusal.isEmpty()) {
            QCOMPARE(refused.count(), 0);
            return;
        }
        QCOMPARE(refused.count(), 1);
        QCOMPARE(refused.at(0).at(0).toString() + QStringLiteral(" / ") + refused.at(0).at(1).toString(), refusal);
    }

    void digest_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("digest");
        QTest::newRow("Latin") << QStringLiteral("secret1") << QStringLiteral("e52d98c459819a11775936d8dfbb7929");
        QTest::newRow("of the UTF-8 bytes") << QStringLiteral("пароль")
                                            << QStringLiteral("e242f36f4f95f12966da8fa2efd59992");
    }

    void digest()
    {
        QFETCH(QString, password);
        QFETCH(QString, digest);
        QCOMPARE(AccountForm::digest(password), digest);
    }

    // Only what the form accepts leaves, and only the password's digest for a
    // login or a registration.
    void submit_data()
    {
        QTest::addColumn<int>("request");
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<QString>("call");
        const QVariantMap login{{QStringLiteral("email"), QStringLiteral("anna@example.org")},
                                {QStringLiteral("password"), QStringLiteral("secret1")},
                                {QStringLiteral("repeated"), QStringLiteral("secret1")}};
        const QVariantMap change{{QStringLiteral("oldPassword"), QStringLiteral("old1")},
                                 {QStringLiteral("password"), QStringLiteral("new1")},
                                 {QStringLiteral("repeated"), QStringLiteral("new1")}};
        QTest::newRow("login") << int(AccountForm::Login) << login
                               << "checkLogin anna@example.org e52d98c459819a11775936d8dfbb7929";
        QTest::newRow("registration") << int(AccountForm::Registration) << login
                                      << "registerUser anna@example.org e52d98c459819a11775936d8dfbb7929";
        QTest::newRow("reset") << int(AccountForm::PasswordReset) << login << "resetPassword anna@example.org";
        QTest::newRow("change, as typed") << int(AccountForm::PasswordChange) << change << "changePassword old1 new1";
        QTest::newRow("refused: nothing leaves") << int(AccountForm::Login) << change << QString();
    }

    void submit()
    {
        QFETCH(int, request);
        QFETCH(QVariantMap, fields);
        QFETCH(QString, call);
        RecordingServices services;
        AccountForm form;
        form.setSyncManager(&services);
        QCOMPARE(form.submit(AccountForm::Request(request), fields), !call.isEmpty());
        QCOMPARE(services.calls, call.isEmpty() ? QStringList() : QStringList{call});
    }

    // GIVEN a request sent with or without the news choice, WHEN the sync
    // manager answers, THEN the page is told what to show and where to go,
    // and a login or registration keeps the news choice.
    void answers_data()
    {
        QTest::addColumn<int>("request");
        QTest::addColumn<bool>("subscribe");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("login, subscribed") << int(AccountForm::Login) << true << QByteArray("checkLoginSuccessful")
                                           << "Login Successful" << true
                                           << QStringList{QStringLiteral("sendSubscribeNewsRequest")};
        QTest::newRow("login, not subscribed") << int(AccountForm::Login) << false
                                               << QByteArray("checkLoginSuccessful") << "Login Successful" << true
                                               << QStringList();
        QTest::newRow("registration") << int(AccountForm::Registration) << true << QByteArray("userRegistered")
                                      << "Registration Successful" << true
                                      << QStringList{QStringLiteral("sendSubscribeNewsRequest")};
        QTest::newRow("reset") << int(AccountForm::PasswordReset) << true << QByteArray("resetPasswordSuccessful")
                               << "Password Reset Successful" << false << QStringList();
        QTest::newRow("change") << int(AccountForm::PasswordChange) << false
                                << QByteArray("changePasswordSuccessful") << "Password Change Successful" << false
                                << QStringList();
    }

    void answers()
    {
        QFETCH(int, request);
        QFETCH(bool, subscribe);
        QFETCH(QByteArray, answer);
        QFETCH(QString, title);
        QFETCH(bool, loggedIn);
        QFETCH(QStringList, calls);
        SettingsFile file;
        QVERIFY(file.isValid());
        const std::unique_ptr<Settings> settings = file.open();
        settings->setSubscribeNews(!subscribe);
        RecordingServices services;
        AccountForm form(nullptr, settings.get());
        form.setSyncManager(&services);
        form.setProperty("analytics", QVariant::fromValue<QObject *>(&services));
        QSignalSpy succeeded(&form, &AccountForm::succeeded);
        const QVariantMap fields{{QStringLiteral("email"), QStringLiteral("anna@example.org")},
                                 {QStringLiteral("oldPassword"), QStringLiteral("old1")},
                                 {QStringLiteral("password"), QStringLiteral("secret1")},
                                 {QStringLiteral("repeated"), QStringLiteral("secret1")},
                                 {QStringLiteral("subscribe"), subscribe}};
        QVERIFY(form.submit(AccountForm::Request(request), fields));
        services.calls.clear();

        QVERIFY(QMetaObject::invokeMethod(&services, answer.constData()));
        QCOMPARE(succeeded.count(), 1);
        QCOMPARE(succeeded.at(0).at(0).toString(), title);
        QCOMPARE(succeeded.at(0).at(2).toBool(), loggedIn);
        QCOMPARE(services.calls, calls);
        QCOMPARE(settings->subscribeNews(), loggedIn ? subscribe : !subscribe);
    }

    // GIVEN a shown sub-page with password fields, WHEN the server refuses
    // the typed password, THEN those fields are emptied and the others keep
    // what was typed; other refusals, or a form no longer following the sync
    // manager, empty nothing.
    void serverRefusalsOfThePassword_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("following");
        QTest::addColumn<bool>("emptied");
        QTest::newRow("wrong password") << 201 << true << true;
        QTest::newRow("user exists") << 202 << true << true;
        QTest::newRow("server trouble") << 500 << true << false;
        QTest::newRow("no longer following") << 201 << false << false;
    }

    void serverRefusalsOfThePassword()
    {
        QFETCH(int, code);
        QFETCH(bool, following);
        QFETCH(bool, emptied);
        RecordingServices services;
        AccountForm form;
        form.setSyncManager(&services);
        QObject email;
        QObject password;
        email.setProperty("valueText", QStringLiteral("anna@example.org"));
        password.setProperty("valueText", QStringLiteral("secret1"));
        QObject subPage;
        subPage.setProperty("passwordFields", QVariantList{QVariant::fromValue<QObject *>(&password)});
        form.setSubPage(&subPage);
        if (!following)
            form.setSyncManager(nullptr);

        Q_EMIT services.serverError(QStringLiteral("Error"), QStringLiteral("Refused"), code);
        QCOMPARE(password.property("valueText").toString(), emptied ? QString() : QStringLiteral("secret1"));
        QCOMPARE(email.property("valueText").toString(), QStringLiteral("anna@example.org"));
    }

    // The shown sub-page's request goes with its fields; without a sub-page nothing leaves.
    void submitSubPage()
    {
        RecordingServices services;
        AccountForm form;
        form.setSyncManager(&services);
        QVERIFY(!form.submitSubPage());
        QObject subPage;
        subPage.setProperty("request", int(AccountForm::PasswordReset));
        subPage.setProperty("fields", QVariantMap{{QStringLiteral("email"), QStringLiteral("anna@example.org")}});
        form.setSubPage(&subPage);
        QVERIFY(form.submitSubPage());
        QCOMPARE(services.calls, QStringList{QStringLiteral("resetPassword anna@example.org")});
    }

    // A logout that ended the login removes every reminder; one that failed keeps them.
    void logout_data()
    {
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("ended") << true
                               << QStringList{QStringLiteral("logout"), QStringLiteral("removeAllNotifications")};
        QTest::newRow("failed") << false << QStringList{QStringLiteral("logout")};
    }

    void logout()
    {
        QFETCH(bool, succeeds);
        QFETCH(QStringList, calls);
        RecordingServices services;
        services.loggedIn = true;
        services.logoutSucceeds = succeeds;
        AccountForm form;
        form.setSyncManager(&services);
        form.setProperty("notifications", QVariant::fromValue<QObject *>(&services));
        form.setProperty("analytics", QVariant::fromValue<QObject *>(&services));
        QSignalSpy loggedOut(&form, &AccountForm::loggedOut);
        form.logout();
        QCOMPARE(services.calls, calls);
        QCOMPARE(loggedOut.count(), succeeds ? 1 : 0);

        // A login elsewhere is told to the analytics, not to the page.
        services.calls.clear();
        services.setLoggedIn(true);
        QCOMPARE(services.calls, QStringList{QStringLiteral("sendAuthEvent")});
        QCOMPARE(loggedOut.count(), succeeds ? 1 : 0);
    }

    void refusalsOfTheTypedPassword()
    {
        for (int code : {200, 201, 202, 103})
            QVERIFY2(AccountForm::refusesTypedPassword(code), qPrintable(QString::number(code)));
        for (int code : {0, 104, 500, 1000, 1001})
            QVERIFY2(!AccountForm::refusesTypedPassword(code), qPrintable(QString::number(code)));
    }
};

QTEST_GUILESS_MAIN(TestAccountForm)
#include "tst_accountform.moc"
