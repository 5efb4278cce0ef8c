/*
 * Validates the account page's input, sends each accepted request to the sync manager, and turns
 * its answers into signals. submit runs accepts first and stops on a refusal. It remembers the
 * news choice in m_subscribe, which the login and registration answers later store through
 * storeSubscription. The sync manager's signals are connected in setSyncManager, and the
 * connections are kept so a later manager can replace them.
 */
#include "accountform.h"

#include "settings.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace {

QString emailCore()
{
    // Unanchored, so emailPattern and isValidEmail can each anchor it in their own way.
    return QStringLiteral(R"(([a-zA-Z0-9_\.\-])+\@(([a-zA-Z0-9\-])+\.)+([a-zA-Z0-9]{2,4})+)");
}

QString field(const QVariantMap &fields, const char *name)
{
    // A missing key reads as an empty string, which the checks in accepts treat as an unfilled
    // field.
    return fields.value(QLatin1String(name)).toString();
}

} // namespace

AccountForm::AccountForm(QObject *parent, Settings *settings) : QObject(parent), m_settings(settings)
{
}

SyncManager *AccountForm::syncManager() const
{
    return m_syncManager;
}

void AccountForm::setSyncManager(SyncManager *syncManager)
{
    if (m_syncManager == syncManager)
        return;
    // Answers from the previous sync manager must stop reaching this form before the new one is
    // connected.
    for (const QMetaObject::Connection &connection : qAsConst(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_syncManager = syncManager;
    if (syncManager) {
        m_connections << connect(syncManager, &SyncManager::checkLoginSuccessful, this, &AccountForm::onLoggedIn)
                      << connect(syncManager, &SyncManager::userRegistered, this, &AccountForm::onRegistered)
                      << connect(syncManager, &SyncManager::resetPasswordSuccessful, this,
                                 &AccountForm::onPasswordReset)
                      << connect(syncManager, &SyncManager::changePasswordSuccessful, this,
                                 &AccountForm::onPasswordChanged)
                      << connect(syncManager, &SyncManager::serverError, this, &AccountForm::onServerError)
                      << connect(syncManager, &SyncManager::loggedInChanged, this, &AccountForm::onLoggedInChanged);
    }
    // Emitted also when the manager is set to null.
    Q_EMIT servicesChanged();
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
    // The result is always 32 lower-case hexadecimal characters, whatever the password's length.
    return QString::fromLatin1(QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5).toHex());
}

bool AccountForm::refusesTypedPassword(int serverCode)
{
    // Only these four codes clear the password fields; every other server error is ignored here.
    return serverCode == 200 || serverCode == 201 || serverCode == 202 || serverCode == 103;
}

bool AccountForm::accepts(AccountForm::Request request, const QVariantMap &fields)
{
    const QString password = field(fields, "password");
    const QString repeated = field(fields, "repeated");
    // A password change is not checked for an e-mail address. It needs all three password fields,
    // and the new one typed twice the same.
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
    // A reset needs only a valid address.
    if (request == PasswordReset)
        return true;
    // A login needs just a password. A registration also needs "repeated" to be filled and equal,
    // so "a" and "b" there gives "Passwords don't match".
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

bool AccountForm::submit(AccountForm::Request request, const QVariantMap &fields)
{
    if (!accepts(request, fields))
        return false;
    // The choice is kept before the sync-manager check, so it is set even when nothing is sent.
    m_subscribe = fields.value(QStringLiteral("subscribe")).toBool();
    const QString email = field(fields, "email");
    const QString password = field(fields, "password");
    // With no sync manager, accepted input still returns true but no request goes out.
    if (!m_syncManager)
        return true;
    switch (request) {
    case Login:
        m_syncManager->checkLogin(email, digest(password));
        break;
    case Registration:
        m_syncManager->registerUser(email, digest(password));
        break;
    case PasswordReset:
        m_syncManager->resetPassword(email);
        break;
    case PasswordChange:
        m_syncManager->changePassword(field(fields, "oldPassword"), password);
        break;
    }
    return true;
}

void AccountForm::logout()
{
    if (!m_syncManager)
        return;
    m_syncManager->logout();
    // Reminders are removed only when the call really ended the login; if the account stays logged
    // in, they are kept.
    if (!m_syncManager->isLoggedIn() && m_notifications)
        m_notifications->removeAllNotifications();
}

void AccountForm::storeSubscription()
{
    m_settings->setSubscribeNews(m_subscribe);
    // The choice is stored either way, but only a subscription is reported to analytics.
    if (m_subscribe && m_analytics)
        m_analytics->sendSubscribeNewsRequest();
}

void AccountForm::onLoggedIn()
{
    storeSubscription();
    Q_EMIT succeeded(tr("Login Successful"), tr("You have successfully logged in!"), true);
}

void AccountForm::onRegistered()
{
    storeSubscription();
    Q_EMIT succeeded(tr("Registration Successful"), tr("Congratulations! Your registration is complete."), true);
}

void AccountForm::onPasswordReset()
{
    // False: a reset or a change leaves the login as it was, so the page goes back a step.
    Q_EMIT succeeded(tr("Password Reset Successful"),
                     tr("Your password has been reset. You new password will be sent to you via e-mail."), false);
}

void AccountForm::onPasswordChanged()
{
    Q_EMIT succeeded(tr("Password Change Successful"), tr("Your password has been changed!"), false);
}

void AccountForm::onServerError(const QString &title, const QString &message, int code)
{
    // The dialog text is ignored here; only the code decides whether the password fields are
    // cleared.
    Q_UNUSED(title)
    Q_UNUSED(message)
    if (refusesTypedPassword(code))
        Q_EMIT typedPasswordRefused();
}

void AccountForm::onLoggedInChanged(bool loggedIn)
{
    // Every change to logged-out is forwarded, including one started elsewhere. Each change to
    // logged-in is reported to analytics when analytics is set.
    if (!loggedIn)
        Q_EMIT loggedOut();
    else if (m_analytics)
        m_analytics->sendAuthEvent();
}
