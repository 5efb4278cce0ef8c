/*
 * Implements the fake sync manager. The getters hand back plain fields that tests write through
 * the setters, and the sync operations only log their name and arguments in the call recorder.
 * Each setter returns early on an unchanged value; otherwise it stores the value and emits its own
 * signal followed by stateChanged. stateChanged is the notify signal of every redeclared property.
 * logout() is the one operation with an effect: it clears the login when logoutSucceeds is set.
 */
#include "fakesyncmanager.h"

FakeSyncManager::FakeSyncManager(QObject *parent) : SyncManager(parent)
{
    // No sync server answers in the tests: the real part never reconnects.
    setReconnectInterval(24 * 60 * 60 * 1000);
}

bool FakeSyncManager::isActive() const
{
    return m_active;
}

bool FakeSyncManager::isCheckLoginActive() const
{
    return m_checkLoginActive;
}

bool FakeSyncManager::isRegistrationActive() const
{
    return m_registrationActive;
}

bool FakeSyncManager::resetPasswordActive() const
{
    return m_resetPasswordActive;
}

bool FakeSyncManager::changePasswordActive() const
{
    return m_changePasswordActive;
}

bool FakeSyncManager::isLoggedIn() const
{
    return m_loggedIn;
}

int FakeSyncManager::syncProgress() const
{
    return m_syncProgress;
}

QDateTime FakeSyncManager::lastSyncDateTime() const
{
    return m_lastSyncDateTime;
}

void FakeSyncManager::setActive(bool active)
{
    // Returning on an equal value keeps signals to real changes. With m_active false,
    // setActive(false) emits nothing, while setActive(true) emits activeChanged(true) and then
    // stateChanged.
    if (m_active == active)
        return;
    m_active = active;
    Q_EMIT activeChanged(active);
    // stateChanged follows the specific signal, so a handler of either already reads the new
    // value.
    Q_EMIT stateChanged();
}

void FakeSyncManager::setCheckLoginActive(bool active)
{
    if (m_checkLoginActive == active)
        return;
    m_checkLoginActive = active;
    Q_EMIT checkLoginActiveChanged(active);
    Q_EMIT stateChanged();
}

void FakeSyncManager::setRegistrationActive(bool active)
{
    if (m_registrationActive == active)
        return;
    m_registrationActive = active;
    Q_EMIT registrationActiveChanged(active);
    Q_EMIT stateChanged();
}

void FakeSyncManager::setResetPasswordActive(bool active)
{
    if (m_resetPasswordActive == active)
        return;
    m_resetPasswordActive = active;
    Q_EMIT resetPasswordActiveChanged(active);
    Q_EMIT stateChanged();
}

void FakeSyncManager::setChangePasswordActive(bool active)
{
    if (m_changePasswordActive == active)
        return;
    m_changePasswordActive = active;
    Q_EMIT changePasswordActiveChanged(active);
    Q_EMIT stateChanged();
}

void FakeSyncManager::setLoggedIn(bool loggedIn)
{
    if (m_loggedIn == loggedIn)
        return;
    m_loggedIn = loggedIn;
    Q_EMIT loggedInChanged(loggedIn);
    Q_EMIT stateChanged();
}

void FakeSyncManager::setSyncProgress(int progress)
{
    if (m_syncProgress == progress)
        return;
    // Any int is stored; nothing clamps it to a percentage range.
    m_syncProgress = progress;
    Q_EMIT progressChanged(progress);
    Q_EMIT stateChanged();
}

void FakeSyncManager::setLastSyncDateTime(const QDateTime &dateTime)
{
    if (m_lastSyncDateTime == dateTime)
        return;
    m_lastSyncDateTime = dateTime;
    Q_EMIT lastSyncDateTimeChanged(dateTime);
    Q_EMIT stateChanged();
}

bool FakeSyncManager::logoutSucceeds() const
{
    return m_logoutSucceeds;
}

void FakeSyncManager::setLogoutSucceeds(bool succeeds)
{
    if (m_logoutSucceeds == succeeds)
        return;
    m_logoutSucceeds = succeeds;
    // Only logoutSucceedsChanged fires. This switch only shapes how logout() behaves and is not
    // manager state, so stateChanged stays quiet.
    Q_EMIT logoutSucceedsChanged();
}

QVariantList FakeSyncManager::calls() const
{
    return m_recorder.calls();
}

QVariantList FakeSyncManager::callsOf(const QString &name) const
{
    return m_recorder.callsOf(name);
}

void FakeSyncManager::reset()
{
    m_recorder.reset();
    // callsChanged is emitted even if nothing had been recorded, so anything bound to calls
    // re-reads after reset().
    Q_EMIT callsChanged();
}

void FakeSyncManager::record(const QString &name, const QVariantList &args)
{
    // The call is recorded before the signal, so a handler of callsChanged already finds it in
    // calls().
    m_recorder.record(name, args);
    Q_EMIT callsChanged();
}

void FakeSyncManager::start()
{
    record(QStringLiteral("start"));
}

void FakeSyncManager::startSilent()
{
    record(QStringLiteral("startSilent"));
}

void FakeSyncManager::stop()
{
    record(QStringLiteral("stop"));
}

void FakeSyncManager::registerUser(const QString &login, const QString &password)
{
    // Arguments are recorded in parameter order, login before password.
    record(QStringLiteral("registerUser"), {login, password});
}

void FakeSyncManager::checkLogin(const QString &login, const QString &password)
{
    record(QStringLiteral("checkLogin"), {login, password});
}

void FakeSyncManager::logout()
{
    record(QStringLiteral("logout"));
    // The call is recorded before the login ends, so tests see it even when logoutSucceeds is
    // false and loggedIn stays true. When it is true, setLoggedIn emits only if the manager was
    // logged in.
    if (m_logoutSucceeds)
        setLoggedIn(false);
}

void FakeSyncManager::resetPassword(const QString &login)
{
    record(QStringLiteral("resetPassword"), {login});
}

void FakeSyncManager::changePassword(const QString &oldPassword, const QString &newPassword)
{
    // Both passwords are recorded in order, old before new.
    record(QStringLiteral("changePassword"), {oldPassword, newPassword});
}
