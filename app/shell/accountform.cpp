#include "accountform.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace {

QString emailCore()
{
    return QStringLiteral(R"(([a-zA-Z0-9_\.\-])+\@(([a-zA-Z0-9\-])+\.)+([a-zA-Z0-9]{2,4})+)");
}

QString field(const QVariantMap &fields, const char *name)
{
    return fields.value(QLatin1String(name)).toString();
}

} // namespace

AccountForm::AccountForm(QObject *parent)
    : QObject(parent)
{
}

QString AccountForm::emailPattern()
{
    return QLatin1Char('^') + emailCore() + QLatin1Char('$');
}

bool AccountForm::isValidEmail(const QString &text)
{
    // Anchored to the whole text: "$" alone would also accept a final line break.
    static const QRegularExpression expression(QRegularExpression::anchoredPattern(emailCore()));
    return expression.match(text).hasMatch();
}

QString AccountForm::digest(const QString &password)
{
    return QString::fromLatin1(QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5).toHex());
}

bool AccountForm::refusesTypedPassword(int serverCode)
{
    return serverCode == 200 || serverCode == 201 || serverCode == 202 || serverCode == 103;
}

bool AccountForm::accepts(AccountForm::Request request, const QVariantMap &fields)
{
    const QString password = field(fields, "password");
    const QString repeated = field(fields, "repeated");
    if (request == PasswordChange) {
        if (field(fields, "oldPassword").isEmpty() || password.isEmpty() || repeated.isEmpty()) {
            Q_EMIT refused(tr("Fields are not filled"), tr("Please fill all the fields."));
            return false;
        }
        if (password != repeated) {
            Q_EMIT refused(tr("Wrong new password"), tr("New passwords don’t match, please check."));
            return false;
        }
        return true;
    }
    if (!isValidEmail(field(fields, "email"))) {
        Q_EMIT refused(tr("Wrong email"), tr("Please enter your correct email address."));
        return false;
    }
    if (request == PasswordReset)
        return true;
    if (password.isEmpty() || (request == Registration && repeated.isEmpty())) {
        Q_EMIT refused(tr("Wrong password"), tr("Please enter your password."));
        return false;
    }
    if (request == Registration && password != repeated) {
        Q_EMIT refused(tr("Wrong password"), tr("Passwords don’t match, please check."));
        return false;
    }
    return true;
}
