#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

// The checks the account page makes before anything reaches the sync manager:
// the e-mail address, the password fields of each request, and which of the
// server's refusals concern the typed password. A refusal of the user's input
// is told through refused() with the dialog's title and text.
class AccountForm : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString emailPattern READ emailPattern CONSTANT)

public:
    enum Request { Login, Registration, PasswordReset, PasswordChange };
    Q_ENUM(Request)

    explicit AccountForm(QObject *parent = nullptr);

    // The whole address must match it; the e-mail fields' validator uses it too.
    static QString emailPattern();
    Q_INVOKABLE static bool isValidEmail(const QString &text);
    // What login and registration send instead of the password: the
    // lower-case hexadecimal MD5 digest of its UTF-8 bytes.
    Q_INVOKABLE static QString digest(const QString &password);
    // The server's codes after which the shown sub-page empties its password fields.
    Q_INVOKABLE static bool refusesTypedPassword(int serverCode);

    // True when the fields ("email", "oldPassword", "password", "repeated")
    // may go to the sync manager for the request; otherwise emits refused().
    Q_INVOKABLE bool accepts(AccountForm::Request request, const QVariantMap &fields);

Q_SIGNALS:
    void refused(const QString &title, const QString &message);
};
