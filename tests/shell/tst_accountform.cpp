/*
 * Tests the account page's form logic against recording versions of the sync manager, the
 * analytics and the reminder manager. Each of them appends one text per call to a shared CallLog
 * instead of reaching a server or the bus. Services builds the three on a temporary settings file,
 * and handTo gives them to an AccountForm. A test then drives accepts, submit or logout and
 * compares the log and the form's signals. Server answers are played after a submit: a sync
 * manager member is invoked by name, or serverError is emitted directly, so the order is always
 * request first, answer second.
 */
#include "accountform.h"

#include "settingsfile.h"

#include <QDBusConnection>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// What the stand-ins below were asked, in order, as "name arguments...".
struct CallLog
{
    // Tests compare the whole list, so an extra, missing or reordered call fails just as a wrong
    // argument does.
    QStringList calls;
};

// The sync manager without its server: the account requests are recorded,
// the login state is the test's.
class RecordingSync : public SyncManager
{
    Q_OBJECT

public:
    RecordingSync(CallLog *log, Settings *settings) : SyncManager(nullptr, settings), m_log(log) {}

    // Read by isLoggedIn. Tests may set it directly, which emits nothing, or through setLoggedIn,
    // which also emits loggedInChanged.
    bool loggedIn = false;
    // Only when true does logout end the login with loggedInChanged(false); otherwise the call is
    // recorded and the state stays, standing for a failed logout.
    bool logoutSucceeds = false;

    bool isLoggedIn() const override { return loggedIn; }
    // Emits even when the value does not change, so a test can always raise loggedInChanged.
    void setLoggedIn(bool value)
    {
        loggedIn = value;
        Q_EMIT loggedInChanged(value);
    }
    void checkLogin(const QString &login, const QString &password) override
    {
        // Records the password exactly as the form passes it; for a login the submit rows expect
        // the digest here, never the typed text.
        m_log->calls << QStringLiteral("checkLogin %1 %2").arg(login, password);
    }
    void registerUser(const QString &login, const QString &password) override
    {
        m_log->calls << QStringLiteral("registerUser %1 %2").arg(login, password);
    }
    void resetPassword(const QString &login) override { m_log->calls << QStringLiteral("resetPassword ") + login; }
    void changePassword(const QString &oldPassword, const QString &newPassword) override
    {
        m_log->calls << QStringLiteral("changePassword %1 %2").arg(oldPassword, newPassword);
    }
    void logout() override
    {
        m_log->calls << QStringLiteral("logout");
        if (logoutSucceeds)
            setLoggedIn(false);
    }

private:
    CallLog *m_log;
};

// Records the two analytics requests the form can make: the news subscription and the login event.
class RecordingAnalytics : public AnalyticsManager
{
    Q_OBJECT

public:
    RecordingAnalytics(CallLog *log, Settings *settings) : AnalyticsManager(nullptr, settings), m_log(log) {}

    void sendSubscribeNewsRequest() override { m_log->calls << QStringLiteral("sendSubscribeNewsRequest"); }
    void sendAuthEvent() override { m_log->calls << QStringLiteral("sendAuthEvent"); }

private:
    CallLog *m_log;
};

class RecordingReminders : public NotificationManager
{
    Q_OBJECT

public:
    // The bus connection is looked up by name and not opened here.
    RecordingReminders(CallLog *log, const QString &path)
        : NotificationManager(path, QDBusConnection(QStringLiteral("no-bus"))), m_log(log)
    {
    }

    // Records the removal instead of touching stored reminders; the logout test checks that it
    // comes right after a successful logout.
    void removeAllNotifications() override { m_log->calls << QStringLiteral("removeAllNotifications"); }

private:
    CallLog *m_log;
};

// The three services of the account page, on a settings file of their own.
struct Services
{
    Services()
        : settings(file.open()), sync(&log, settings.get()), analytics(&log, settings.get()),
          reminders(&log, dir.filePath(QStringLiteral("reminders.json")))
    {
    }

    void handTo(AccountForm &form)
    {
        form.setSyncManager(&sync);
        form.setProperty("analytics", QVariant::fromValue(&analytics));
        form.setProperty("notifications", QVariant::fromValue(&reminders));
    }

    QTemporaryDir dir;
    SettingsFile file;
    std::unique_ptr<Settings> settings;
    CallLog log;
    RecordingSync sync;
    RecordingAnalytics analytics;
    RecordingReminders reminders;
};

// The account page's checks: which addresses pass, which fields each request
// needs, the refusal the user reads, the digest that leaves instead of the
// password and the server codes that empty the password fields.
class TestAccountForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QStandardPaths test mode points the standard locations at test folders, so settings and data
    // stay out of the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void email_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("valid");
        // The whole text must be the address. A top level needs two letters or more, and a blank,
        // leading text or a trailing line break fails.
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
        // Each refusal is written as "title / text", the same way accepts joins the two arguments
        // of refused.
        const QString wrongEmail = QStringLiteral("Wrong email / Please enter your correct email address.");
        const QString noPassword = QStringLiteral("Wrong password / Please enter your password.");
        const QString notFilled = QStringLiteral("Fields are not filled / Please fill all the fields.");
        // Builds all four keys; rows that pass a bare map instead check that keys a sub-page
        // leaves out count as empty.
        auto fields = [](const QString &address, const QString &password, const QString &repeated,
                         const QString &old = QString()) {
            return QVariantMap{{QStringLiteral("email"), address},
                               {QStringLiteral("password"), password},
                               {QStringLiteral("repeated"), repeated},
                               {QStringLiteral("oldPassword"), old}};
        };
        const QString one = QStringLiteral("secret1");

        // The checks run in order: address first (an unfinished address with no password reports
        // the address), then whether the passwords are filled, then whether they match.
        QTest::newRow("login") << int(AccountForm::Login) << fields(email, one, QString()) << QString();
        QTest::newRow("login, the address is checked first")
            << int(AccountForm::Login) << fields(QStringLiteral("anna@"), QString(), QString()) << wrongEmail;
        QTest::newRow("login, no password")
            << int(AccountForm::Login) << fields(email, QString(), QString()) << noPassword;
        QTest::newRow("login, the fields a sub-page lacks count as empty")
            << int(AccountForm::Login) << QVariantMap{{QStringLiteral("email"), email}} << noPassword;
        QTest::newRow("registration") << int(AccountForm::Registration) << fields(email, one, one) << QString();
        QTest::newRow("registration, repeat empty")
            << int(AccountForm::Registration) << fields(email, one, QString()) << noPassword;
        // Matching is case-sensitive: "Secret1" and "secret1" differ.
        QTest::newRow("registration, passwords differ in case")
            << int(AccountForm::Registration) << fields(email, QStringLiteral("Secret1"), one)
            << QStringLiteral("Wrong password / Passwords don’t match, please check.");
        QTest::newRow("registration, wrong address")
            << int(AccountForm::Registration) << fields(QStringLiteral("anna@ex"), one, one) << wrongEmail;
        // A reset reads only the address.
        QTest::newRow("reset needs only the address")
            << int(AccountForm::PasswordReset) << QVariantMap{{QStringLiteral("email"), email}} << QString();
        QTest::newRow("reset, wrong address")
            << int(AccountForm::PasswordReset) << QVariantMap{{QStringLiteral("email"), QStringLiteral("anna example")}}
            << wrongEmail;
        // A change ignores the address. Any of the three passwords being empty gives notFilled,
        // and differing new ones give a refusal of their own; the old password is never compared
        // with the new.
        QTest::newRow("change") << int(AccountForm::PasswordChange)
                                << fields(QString(), QStringLiteral("new1"), QStringLiteral("new1"),
                                          QStringLiteral("old1"))
                                << QString();
        QTest::newRow("change, old empty")
            << int(AccountForm::PasswordChange) << fields(QString(), QStringLiteral("new1"), QStringLiteral("new1"))
            << notFilled;
        QTest::newRow("change, new empty")
            << int(AccountForm::PasswordChange)
            << fields(QString(), QString(), QStringLiteral("new1"), QStringLiteral("o")) << notFilled;
        QTest::newRow("change, repeat empty")
            << int(AccountForm::PasswordChange)
            << fields(QString(), QStringLiteral("new1"), QString(), QStringLiteral("o")) << notFilled;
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
        // accepts returns true exactly when the row expects no refusal. refused must then stay
        // silent, and otherwise fire once with a title and a text.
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
        // The expected hex digest of each password; the second row shows that the digest is taken
        // over the UTF-8 bytes of non-Latin text.
        QTest::newRow("Latin") << QStringLiteral("secret1") << QStringLiteral("e5e86212b9af265ceaa0d65f329d0f32");
        QTest::newRow("of the UTF-8 bytes")
            << QStringLiteral("пароль") << QStringLiteral("e242f36f4f95f12966da8fa2efd59992");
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
        // One map serves three rows: its repeated password satisfies registration, and a reset
        // reads only its address.
        const QVariantMap login{{QStringLiteral("email"), QStringLiteral("anna@example.org")},
                                {QStringLiteral("password"), QStringLiteral("secret1")},
                                {QStringLiteral("repeated"), QStringLiteral("secret1")}};
        const QVariantMap change{{QStringLiteral("oldPassword"), QStringLiteral("old1")},
                                 {QStringLiteral("password"), QStringLiteral("new1")},
                                 {QStringLiteral("repeated"), QStringLiteral("new1")}};
        // A login and a registration send the digest of the password; a reset sends only the
        // address; a change sends the old and new passwords as typed.
        QTest::newRow("login") << int(AccountForm::Login) << login
                               << "checkLogin anna@example.org e5e86212b9af265ceaa0d65f329d0f32";
        QTest::newRow("registration") << int(AccountForm::Registration) << login
                                      << "registerUser anna@example.org e5e86212b9af265ceaa0d65f329d0f32";
        QTest::newRow("reset") << int(AccountForm::PasswordReset) << login << "resetPassword anna@example.org";
        QTest::newRow("change, as typed") << int(AccountForm::PasswordChange) << change << "changePassword old1 new1";
        // The change map has no address, so the login is refused, submit returns false and the log
        // stays empty.
        QTest::newRow("refused: nothing leaves") << int(AccountForm::Login) << change << QString();
    }

    void submit()
    {
        QFETCH(int, request);
        QFETCH(QVariantMap, fields);
        QFETCH(QString, call);
        Services services;
        AccountForm form(nullptr, services.settings.get());
        services.handTo(form);
        // submit returns true exactly when one call leaves, and that call must be the only entry
        // in the log.
        QCOMPARE(form.submit(AccountForm::Request(request), fields), !call.isEmpty());
        QCOMPARE(services.log.calls, call.isEmpty() ? QStringList() : QStringList{call});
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
        QTest::newRow("login, subscribed")
            << int(AccountForm::Login) << true << QByteArray("checkLoginSuccessful") << "Login Successful" << true
            << QStringList{QStringLiteral("sendSubscribeNewsRequest")};
        QTest::newRow("login, not subscribed") << int(AccountForm::Login) << false << QByteArray("checkLoginSuccessful")
                                               << "Login Successful" << true << QStringList();
        QTest::newRow("registration") << int(AccountForm::Registration) << true << QByteArray("userRegistered")
                                      << "Registration Successful" << true
                                      << QStringList{QStringLiteral("sendSubscribeNewsRequest")};
        QTest::newRow("reset") << int(AccountForm::PasswordReset) << true << QByteArray("resetPasswordSuccessful")
                               << "Password Reset Successful" << false << QStringList();
        QTest::newRow("change") << int(AccountForm::PasswordChange) << false << QByteArray("changePasswordSuccessful")
                                << "Password Change Successful" << false << QStringList();
    }

    void answers()
    {
        QFETCH(int, request);
        QFETCH(bool, subscribe);
        QFETCH(QByteArray, answer);
        QFETCH(QString, title);
        QFETCH(bool, loggedIn);
        QFETCH(QStringList, calls);
        Services services;
        QVERIFY(services.file.isValid());
        Settings *settings = services.settings.get();
        // Settings start with the opposite of the row's news choice. A value that ends equal to
        // the choice therefore shows the form stored it, and one still opposite shows it did not.
        settings->setSubscribeNews(!subscribe);
        AccountForm form(nullptr, settings);
        services.handTo(form);
        QSignalSpy succeeded(&form, &AccountForm::succeeded);
        const QVariantMap fields{{QStringLiteral("email"), QStringLiteral("anna@example.org")},
                                 {QStringLiteral("oldPassword"), QStringLiteral("old1")},
                                 {QStringLiteral("password"), QStringLiteral("secret1")},
                                 {QStringLiteral("repeated"), QStringLiteral("secret1")},
                                 {QStringLiteral("subscribe"), subscribe}};
        // The submit's own call is cleared so that only calls caused by the answer are compared.
        QVERIFY(form.submit(AccountForm::Request(request), fields));
        services.log.calls.clear();

        QVERIFY(QMetaObject::invokeMethod(&services.sync, answer.constData()));
        QCOMPARE(succeeded.count(), 1);
        // Argument 0 is the title the page shows and argument 2 says whether the user is now
        // logged in.
        QCOMPARE(succeeded.at(0).at(0).toString(), title);
        QCOMPARE(succeeded.at(0).at(2).toBool(), loggedIn);
        QCOMPARE(services.log.calls, calls);
        // Worked case: a subscribed login starts with false stored and ends with true; a
        // subscribed reset starts with false and keeps it.
        QCOMPARE(settings->subscribeNews(), loggedIn ? subscribe : !subscribe);
    }

    // GIVEN a form following the sync manager, WHEN the server refuses the
    // typed password, THEN the page is told to empty its password fields;
    // other refusals, or a form no longer following the sync manager, tell
    // nothing.
    void serverRefusalsOfThePassword_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("following");
        QTest::addColumn<bool>("emptied");
        // Codes 201 and 202 empty the password fields and 500 does not. After
        // setSyncManager(nullptr) even 201 tells the page nothing.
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
        Services services;
        AccountForm form(nullptr, services.settings.get());
        services.handTo(form);
        QSignalSpy refused(&form, &AccountForm::typedPasswordRefused);
        if (!following)
            form.setSyncManager(nullptr);

        Q_EMIT services.sync.serverError(QStringLiteral("Error"), QStringLiteral("Refused"), code);
        QCOMPARE(refused.count(), emptied ? 1 : 0);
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
        Services services;
        // Set directly before the form exists, so no loggedInChanged is emitted.
        services.sync.loggedIn = true;
        services.sync.logoutSucceeds = succeeds;
        AccountForm form(nullptr, services.settings.get());
        services.handTo(form);
        QSignalSpy loggedOut(&form, &AccountForm::loggedOut);
        // The form asks sync to log out. Only if sync then reports the login ended do the
        // reminders get removed and loggedOut fire, in that order in the log.
        form.logout();
        QCOMPARE(services.log.calls, calls);
        QCOMPARE(loggedOut.count(), succeeds ? 1 : 0);

        // A login elsewhere is told to the analytics, not to the page.
        services.log.calls.clear();
        // Raises loggedInChanged(true); the form answers with the analytics login event alone and
        // emits no further loggedOut.
        services.sync.setLoggedIn(true);
        QCOMPARE(services.log.calls, QStringList{QStringLiteral("sendAuthEvent")});
        QCOMPARE(loggedOut.count(), succeeds ? 1 : 0);
    }

    void refusalsOfTheTypedPassword()
    {
        // 200, 201, 202 and 103 count as refusals of the typed password; 0, 104, 500, 1000 and
        // 1001 do not. The failure message names the code.
        for (int code : {200, 201, 202, 103})
            QVERIFY2(AccountForm::refusesTypedPassword(code), qPrintable(QString::number(code)));
        for (int code : {0, 104, 500, 1000, 1001})
            QVERIFY2(!AccountForm::refusesTypedPassword(code), qPrintable(QString::number(code)));
    }
};

QTEST_GUILESS_MAIN(TestAccountForm)
#include "tst_accountform.moc"
