/*
 * Replaces the sync client with test-controlled state and a call log. Requests only append their
 * name and arguments to the log and emit callsChanged, and logout() is the only one that can
 * change a state. Each state has a setter that ignores equal values. Otherwise it stores the
 * value, emits the base's change signal carrying it, and then emits the fake's own argument-less
 * signal, which notifies the QML property.
 */
#include "syncmanagerfake.h"

SyncManagerFake::SyncManagerFake(QObject *parent)
    : SyncManager(parent)
{
}

QVariantList SyncManagerFake::calls() const
{
    return m_calls.all();
}

QVariantList SyncManagerFake::callsOf(const QString &name) const
{
    return m_calls.of(name);
}

// Clears only the log; the states keep whatever the test set.
void SyncManagerFake::reset()
{
    m_calls.clear();
    Q_EMIT callsChanged();
}

void SyncManagerFake::record(const QString &name, const QVariantList &args)
{
    m_calls.record(name, args);
    Q_EMIT callsChanged();
}

bool SyncManagerFake::isActive() const
{
    return m_active;
}

// Both signals are needed: the first reaches code connected to the base class, the second notifies
// the fake's property. Direct listeners of the base signal run first.
void SyncManagerFake::setActive(bool value)
{
    if (m_active == value)
        return;
    m_active = value;
    Q_EMIT activeChanged(value);
    Q_EMIT activeSet();
}

bool SyncManagerFake::checkLoginActiveValue() const
{
    return m_checkLoginActive;
}

void SyncManagerFake::setCheckLoginActive(bool value)
{
    if (m_checkLoginActive == value)
        return;
    m_checkLoginActive = value;
    Q_EMIT checkLoginActiveChanged(value);
    Q_EMIT checkLoginActiveSet();
}

bool SyncManagerFake::registrationActiveValue() const
{
    return m_registrationActive;
}

void SyncManagerFake::setRegistrationActive(bool value)
{
    if (m_registrationActive == value)
        return;
    m_registrationActive = value;
    Q_EMIT registrationActiveChanged(value);
    Q_EMIT registrationActiveSet();
}

bool SyncManagerFake::resetPasswordActiveValue() const
{
    return m_resetPasswordActive;
}

void SyncManagerFake::setResetPasswordActive(bool value)
{
    if (m_resetPasswordActive == value)
        return;
    m_resetPasswordActive = value;
    Q_EMIT resetPasswordActiveChanged(value);
    Q_EMIT resetPasswordActiveSet();
}

bool SyncManagerFake::changePasswordActiveValue() const
{
    return m_changePasswordActive;
}

void SyncManagerFake::setChangePasswordActive(bool value)
{
    if (m_changePasswordActive == value)
        return;
    m_changePasswordActive = value;
    Q_EMIT changePasswordActiveChanged(value);
    Q_EMIT changePasswordActiveSet();
}

bool SyncManagerFake::isLoggedIn() const
{
    return m_loggedIn;
}

void SyncManagerFake::setLoggedIn(bool value)
{
    if (m_loggedIn == value)
        return;
    m_loggedIn = value;
    Q_EMIT loggedInChanged(value);
    Q_EMIT loggedInSet();
}

int SyncManagerFake::syncProgressValue() const
{
    return m_syncProgress;
}

// No range check, so whatever value the test sets goes out in progressChanged.
void SyncManagerFake::setSyncProgress(int value)
{
    if (m_syncProgress == value)
        return;
    m_syncProgress = value;
    Q_EMIT progressChanged(value);
    Q_EMIT syncProgressSet();
}

QDateTime SyncManagerFake::lastSyncDateTimeValue() const
{
    return m_lastSyncDateTime;
}

// The starting value is an invalid QDateTime, so setting an invalid one at the start sends
// nothing.
void SyncManagerFake::setLastSyncDateTime(const QDateTime &value)
{
    if (m_lastSyncDateTime == value)
        return;
    m_lastSyncDateTime = value;
    Q_EMIT lastSyncDateTimeChanged(value);
    Q_EMIT lastSyncDateTimeSet();
}

void SyncManagerFake::start()
{
    record(QStringLiteral("start"));
}

void SyncManagerFake::startSilent()
{
    record(QStringLiteral("startSilent"));
}

void SyncManagerFake::registerUser(const QString &login, const QString &password)
{
    // Passwords are logged as given, so a test can compare them with what the screen sent.
    record(QStringLiteral("registerUser"), {login, password});
}

void SyncManagerFake::checkLogin(const QString &login, const QString &password)
{
    record(QStringLiteral("checkLogin"), {login, password});
}

void SyncManagerFake::logout()
{
    record(QStringLiteral("logout"));
    // With logoutSucceeds false, the default, logout only records and the login stays. When it is
    // true, loggedIn is cleared through setLoggedIn, which sends signals only if the login was
    // set.
    if (m_logoutSucceeds)
        setLoggedIn(false);
}

void SyncManagerFake::resetPassword(const QString &login)
{
    record(QStringLiteral("resetPassword"), {login});
}

void SyncManagerFake::changePassword(const QString &oldPassword, const QString &newPassword)
{
    record(QStringLiteral("changePassword"), {oldPassword, newPassword});
}
