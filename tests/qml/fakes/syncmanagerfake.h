#pragma once

#include "recordedcalls.h"
#include "syncmanager.h"

// Stands in for the sync server's client: every request is recorded, none
// leaves, and the states are the test's to set.
class SyncManagerFake : public SyncManager
{
    Q_OBJECT
    Q_PROPERTY(QVariantList calls READ calls NOTIFY callsChanged)
    // The states as the test sets them: each setter also sends the base's
    // change signal, which the controllers and the documents hear.
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeSet)
    Q_PROPERTY(bool checkLoginActive READ checkLoginActiveValue WRITE setCheckLoginActive NOTIFY checkLoginActiveSet)
    Q_PROPERTY(bool registrationActive READ registrationActiveValue WRITE setRegistrationActive NOTIFY registrationActiveSet)
    Q_PROPERTY(bool resetPasswordActive READ resetPasswordActiveValue WRITE setResetPasswordActive NOTIFY resetPasswordActiveSet)
    Q_PROPERTY(bool changePasswordActive READ changePasswordActiveValue WRITE setChangePasswordActive NOTIFY changePasswordActiveSet)
    Q_PROPERTY(bool loggedIn READ isLoggedIn WRITE setLoggedIn NOTIFY loggedInSet)
    Q_PROPERTY(int syncProgress READ syncProgressValue WRITE setSyncProgress NOTIFY syncProgressSet)
    Q_PROPERTY(QDateTime lastSyncDateTime READ lastSyncDateTimeValue WRITE setLastSyncDateTime NOTIFY lastSyncDateTimeSet)
    // Whether logout() ends the login, as the real one does when the fresh
    // database could be put in place.
    Q_PROPERTY(bool logoutSucceeds MEMBER m_logoutSucceeds NOTIFY logoutSucceedsChanged)

public:
    explicit SyncManagerFake(QObject *parent = nullptr);

    QVariantList calls() const;
    Q_INVOKABLE QVariantList callsOf(const QString &name) const;
    Q_INVOKABLE void reset();

    bool isActive() const override;
    void setActive(bool value);
    bool checkLoginActiveValue() const;
    void setCheckLoginActive(bool value);
    bool registrationActiveValue() const;
    void setRegistrationActive(bool value);
    bool resetPasswordActiveValue() const;
    void setResetPasswordActive(bool value);
    bool changePasswordActiveValue() const;
    void setChangePasswordActive(bool value);
    bool isLoggedIn() const override;
    void setLoggedIn(bool value);
    int syncProgressValue() const;
    void setSyncProgress(int value);
    QDateTime lastSyncDateTimeValue() const;
    void setLastSyncDateTime(const QDateTime &value);

    void start() override;
    void startSilent() override;
    void registerUser(const QString &login, const QString &password) override;
    void checkLogin(const QString &login, const QString &password) override;
    void logout() override;
    void resetPassword(const QString &login) override;
    void changePassword(const QString &oldPassword, const QString &newPassword) override;

Q_SIGNALS:
    void callsChanged();
    void activeSet();
    void checkLoginActiveSet();
    void registrationActiveSet();
    void resetPasswordActiveSet();
    void changePasswordActiveSet();
    void loggedInSet();
    void syncProgressSet();
    void lastSyncDateTimeSet();
    void logoutSucceedsChanged();

private:
    void record(const QString &name, const QVariantList &args = {});

    RecordedCalls m_calls;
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
