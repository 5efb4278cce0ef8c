/*
 * Checks the account page's fields, sends each request to the sync manager, and turns the
 * manager's answers into signals for the page. The sync manager is held as a plain QObject and
 * reached through signal and slot names, property reads and ServiceCall by method name.
 * setSyncManager drops the old manager's connections before making new ones. submit runs accepts
 * first, sends the MD5 digest of the password for login and registration, and keeps the subscribe
 * box until a login or registration succeeds. Server refusals of the typed password empty the
 * shown sub-page's password fields.
 */
#include "accountform.h"

#include "servicecall.h"
#include "settings.h"

#include <QCryptographicHash>
#include <QJSValue>
#include <QMetaMethod>
#include <QRegularExpression>

namespace {

QString emailCore()
{
    return QStringLiteral(R"(([a-zA-Z0-9_\.\-])+\@(([a-zA-Z0-9\-])+\.)+([a-zA-Z0-9]{2,4})+)");
}

QString field(const QVariantMap &fields, const char *name)
{
    // A missing field reads as an empty string, which accepts treats as unfilled.
    return fields.value(QLatin1String(name)).toString();
}

// A document's property as plain values: a script object or array becomes a map or a list.
QVariant plain(const QVariant &value)
{
    return value.userType() == qMetaTypeId<QJSValue>() ? value.value<QJSValue>().toVariant() : value;
}

} // namespace

AccountForm::AccountForm(QObject *parent, Settings *settings)
    : QObject(parent)
    , m_settings(settings ? settings : Settings::instance())
{
}

QObject *AccountForm::syncManager() const
{
    return m_syncManager;
}

void AccountForm::setSyncManager(QObject *syncManager)
{
    if (m_syncManager == syncManager)
        return;
    // The connections are kept per manager, so after a switch no handler is still connected to the
    // old one.
    for (const QMetaObject::Connection &connection : qAsConst(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_syncManager = syncManager;
    if (syncManager) {
        m_connections << connect(syncManager, SIGNAL(checkLoginSuccessful()), this, SLOT(onLoggedIn()))
                      << connect(syncManager, SIGNAL(userRegistered()), this, SLOT(onRegistered()))
                      << connect(syncManager, SIGNAL(resetPasswordSuccessful()), this, SLOT(onPasswordReset()))
                      << connect(syncManager, SIGNAL(changePasswordSuccessful()), this, SLOT(onPasswordChanged()))
                      << connect(syncManager, SIGNAL(serverError(QString, QString, int)), this,
                                 SLOT(onServerError(QString, QString, int)));
        // Whatever its change signal carries: the state is read from the property.
        const QMetaObject *meta = syncManager->metaObject();
        // The notify signal is looked up at run time; with no loggedIn property or notify signal,
        // no login-state handler is connected.
        const QMetaMethod changed = meta->property(meta->indexOfProperty("loggedIn")).notifySignal();
        const QMetaMethod follow = metaObject()->method(metaObject()->indexOfSlot("onLoggedInChanged()"));
        if (changed.isValid())
            m_connections << connect(syncManager, changed, this, follow);
    }
    Q_EMIT servicesChanged();
}

QObject *AccountForm::subPage() const
{
    return m_subPage;
}

void AccountForm::setSubPage(QObject *subPage)
{
    if (m_subPage == subPage)
        return;
    m_subPage = subPage;
    Q_EMIT subPageChanged();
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
    // A password change needs no e-mail address: it checks only that all three fields are filled
    // and that the two new ones match.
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
    // A reset sends only the address, so no password field is checked.
    if (request == PasswordReset)
        return true;
    // Login needs only the password, while registration also needs the repeated one filled and
    // equal. Example: a registration with password "abc" and repeated "" is refused as unfilled
    // before any match check.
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
    // Stored later by onLoggedIn or onRegistered, so the subscribe choice is recorded only after a
    // successful login or registration.
    m_subscribe = fields.value(QStringLiteral("subscribe")).toBool();
    const QString email = field(fields, "email");
    const QString password = field(fields, "password");
    switch (request) {
    case Login:
        // Login and registration send the digest, while the password change below sends the old
        // and new passwords as typed.
        ServiceCall::call(m_syncManager, "checkLogin", {email, digest(password)});
        break;
    case Registration:
        ServiceCall::call(m_syncManager, "registerUser", {email, digest(password)});
        break;
    case PasswordReset:
        ServiceCall::call(m_syncManager, "resetPassword", {email});
        break;
    case PasswordChange:
        ServiceCall::call(m_syncManager, "changePassword", {field(fields, "oldPassword"), password});
        break;
    }
    return true;
}

bool AccountForm::submitSubPage()
{
    if (!m_subPage)
        return false;
    // The sub-page gives the request as an integer property and its fields as a possibly scripted
    // object, which plain turns into a map.
    return submit(Request(m_subPage->property("request").toInt()), plain(m_subPage->property("fields")).toMap());
}

void AccountForm::logout()
{
    ServiceCall::call(m_syncManager, "logout");
    // Notifications are removed only when the manager still reports itself logged out once the
    // logout call returns.
    if (m_syncManager && !m_syncManager->property("loggedIn").toBool())
        ServiceCall::call(m_notifications, "removeAllNotifications");
}

void AccountForm::storeSubscription()
{
    m_settings->setSubscribeNews(m_subscribe);
    // The analytics request is sent only when the box was ticked; otherwise only the setting is
    // written.
    if (m_subscribe)
        ServiceCall::call(m_analytics, "sendSubscribeNewsRequest");
}

void AccountForm::onLoggedIn()
{
    storeSubscription();
    // The third argument is true for login and registration and false for password reset and
    // change.
    Q_EMIT succeeded(tr("Login Successful"), tr("You have successfully logged in!"), true);
}

void AccountForm::onRegistered()
{
    storeSubscription();
    Q_EMIT succeeded(tr("Registration Successful"), tr("Congratulations! Your registration is complete."), true);
}

void AccountForm::onPasswordReset()
{
    Q_EMIT succeeded(tr("Password Reset Successful"),
                     tr("Your password has been reset. You new password will be sent to you via e-mail."), false);
}

void AccountForm::onPasswordChanged()
{
    Q_EMIT succeeded(tr("Password Change Successful"), tr("Your password has been changed!"), false);
}

void AccountForm::onServerError(const QString &title, const QString &message, int code)
{
    Q_UNUSED(title)
    Q_UNUSED(message)
    if (!refusesTypedPassword(code) || !m_subPage)
        return;
    // passwordFields may arrive as a script array; each entry that holds an object has its
    // valueText emptied, and other entries are skipped.
    const QVariantList fields = plain(m_subPage->property("passwordFields")).toList();
    for (const QVariant &field : fields) {
        if (QObject *object = field.value<QObject *>())
            object->setProperty("valueText", QString());
    }
}

void AccountForm::onLoggedInChanged()
{
    // When logged in, the analytics event is sent; when logged out, the page is told through
    // loggedOut.
    if (m_syncManager->property("loggedIn").toBool())
        ServiceCall::call(m_analytics, "sendAuthEvent");
    else
        Q_EMIT loggedOut();
}
