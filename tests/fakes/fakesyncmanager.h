#pragma once

#include "callrecorder.h"
#include "syncmanager.h"

// The sync manager as the documents' tests drive it: the tests set its state
// and raise its signals; every call is recorded and reaches no sync server.
class FakeSyncManager : public SyncManager
{
    Q_OBJECT
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY stateChanged)
    Q_PROPERTY(bool checkLoginActive READ isCheckLoginActive WRITE setCheckLoginActive NOTIFY stateChanged)
    Q_PROPERTY(bool registrationActive READ isRegistrationActive WRITE setRegistrationActive NOTIFY stateChanged)
    Q_PROPERTY(bool resetPasswordActive READ resetPasswordActive WRITE setResetPasswordActive NOTIFY stateChanged)
    Q_PROPERTY(bool changePasswordActive READ changePasswordActive WRITE setChangePasswordActive NOTIFY stateChanged)
    Q_PROPERTY(bool loggedIn READ isLoggedIn WRITE setLoggedIn NOTIFY stateChanged)
    Q_PROPERTY(int syncProgress READ syncProgress WRITE setSyncProgress NOTIFY stateChanged)
    Q_PROPERTY(QDateTime lastSyncDateTime READ lastSyncDateTime WRITE setLastSyncDateTime NOTIFY stateChanged)
    // Whether logout() ends the login, as the real one does when the fresh
    // database could be put in place.
    Q_PROPERTY(bool logoutSucceeds READ logoutSucceeds WRITE setLogoutSucceeds NOTIFY logoutSucceedsChanged)
    Q_PROPERTY(QVariantList calls READ calls NOTIFY callsChanged)

public:
    explicit FakeSyncManager(QObject *parent = nullptr);

    bool isActive() const override;
    bool isCheckLoginActive() const override;
    bool isRegistrationActive() const override;
    bool resetPasswordActive() const override;
    bool changePasswordActive() const override;
    bool isLoggedIn() const override;
    int syncProgress() const override;
    QDateTime lastSyncDateTime() const override;

    void setActive(bool active);
    void setCheckLoginActive(bool active);
    void setRegistrationActive(bool active);
    void setResetPasswordActive(bool active);
    void setChangePasswordActive(bool active);
    void setLoggedIn(bool loggedIn);
    void setSyncProgress(int progress);
    void setLastSyncDateTime(const QDateTime &dateTime);
    bool logoutSucceeds() const;
    void setLogoutSucceeds(bool succeeds);

    QVariantList calls() const;
    Q_INVOKABLE QVariantList callsOf(const QString &name) const;
    Q_INVOKABLE void reset();

    void start() override;
    void startSilent() override;
    void stop() override;
    void registerUser(const QString &login, const QString &password) override;
    void checkLogin(const QString &login, const QString &password) override;
    void logout() override;
    void resetPassword(const QString &login) override;
    void changePassword(const QString &oldPassword, const QString &newPassword) override;

Q_SIGNALS:
    // Any of the state the tests set changed (besides the real signal that
    // tells it): the notify signal of the properties redeclared here.
    void stateChanged();
    void logoutSucceedsChanged();
    void callsChanged();

private:
    void record(const QString &name, const QVariantList &args = {});

    CallRecorder m_recorder;
    bool m_active = false;
    bool m_checkLoginActive = false;
    bool m_registrationActive = false;
    bool m_resetPasswordActive = false;
    bool m_changePasswordActive = false;
    bool m_loggedIn = false;
    int m_syncProgress = 0;
    QDateTime m_lastSyncDateTime;
    bool m_logoutSucceeds = false;
};
