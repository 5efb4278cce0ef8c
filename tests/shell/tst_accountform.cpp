#include "accountform.h"

#include <QSignalSpy>
#include <QtTest>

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
