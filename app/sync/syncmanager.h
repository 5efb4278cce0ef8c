#pragma once

#include "databasehandler.h"
#include "settings.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class SyncManagerPrivate;

// The user interface's door to synchronisation and the sync account: a client
// of the sync server that starts runs (on demand or silently), makes the
// account calls, logs out, keeps the time of the last error-free run, applies
// the engine's changed IDs to the application's store, and turns every error
// code into a titled, translated message.
class SyncManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool active READ isActive NOTIFY activeChanged)
    Q_PROPERTY(bool checkLoginActive READ isCheckLoginActive NOTIFY checkLoginActiveChanged)
    Q_PROPERTY(bool registrationActive READ isRegistrationActive NOTIFY registrationActiveChanged)
    Q_PROPERTY(bool resetPasswordActive READ resetPasswordActive NOTIFY resetPasswordActiveChanged)
    Q_PROPERTY(bool changePasswordActive READ changePasswordActive NOTIFY changePasswordActiveChanged)
    Q_PROPERTY(bool loggedIn READ isLoggedIn NOTIFY loggedInChanged)
    Q_PROPERTY(int syncProgress READ syncProgress NOTIFY progressChanged)
    Q_PROPERTY(QDateTime lastSyncDateTime READ lastSyncDateTime NOTIFY lastSyncDateTimeChanged)

public:
    // Codes of this side, beside the server's statuses.
    static constexpr int LogoutFailed = 1000;
    static constexpr int SyncServiceUnavailable = 1001;
    static constexpr int DefaultReconnectInterval = 2000;

    // Starts connecting to the sync server without waiting, and hands the
    // built-in projects' IDs kept in "sync.ini" to PredefinedDataHelper. The
    // account's login and password live in settings, which must outlive it;
    // what the sync service reports it changed is reloaded into store.
    explicit SyncManager(QObject *parent = nullptr, Settings *settings = Settings::instance(),
                         DatabaseHandler *store = DatabaseHandler::instance());
    ~SyncManager() override;

    // The wait before each new attempt after the connection was lost or refused.
    void setReconnectInterval(int milliseconds);
    // Puts a fresh database in place of the account's at logout (the shell's
    // Helper::recreateDatabase in the program); a logout fails without it.
    void setDatabaseRecreation(std::function<bool()> recreate);
    bool isConnected() const;

    virtual bool isActive() const;
    virtual bool isCheckLoginActive() const;
    virtual bool isRegistrationActive() const;
    virtual bool resetPasswordActive() const;
    virtual bool changePasswordActive() const;
    virtual bool isLoggedIn() const;
    virtual int syncProgress() const;
    // Read from "sync.ini" on every call; invalid when never synchronised.
    virtual QDateTime lastSyncDateTime() const;

    // The title and message the user sees for a code outside the special cases.
    static QString errorTitle(int code, bool changingPassword);
    static QString errorMessage(int code, bool changingPassword);

public Q_SLOTS:
    virtual void start();
    virtual void startSilent();
    // Ends a run under way at once, as a logout does, so that the program
    // can quit with the engine's writes rolled back and its file closed.
    virtual void stop();

public:
    // password: the lower-case hexadecimal MD5 digest of the typed password.
    Q_INVOKABLE virtual void registerUser(const QString &login, const QString &password);
    Q_INVOKABLE virtual void checkLogin(const QString &login, const QString &password);
    Q_INVOKABLE virtual void logout();
    Q_INVOKABLE virtual void resetPassword(const QString &login);
    // Both as typed.
    Q_INVOKABLE virtual void changePassword(const QString &oldPassword, const QString &newPassword);

Q_SIGNALS:
    void userIsAboutToLogout();
    void activeChanged(bool active);
    void progressChanged(int percentage);
    void checkLoginActiveChanged(bool active);
    void loggedInChanged(bool loggedIn);
    void checkLoginSuccessful();
    void resetPasswordSuccessful();
    void changePasswordSuccessful();
    // The account was logged out for a password changed elsewhere; copyPath
    // is where the data of before went ("" when there was no file to keep).
    void passwordChangedOutside(const QString &copyPath);
    void registrationActiveChanged(bool active);
    void userRegistered();
    void networkError(int code);
    void serverError(const QString &title, const QString &displayMessage, int code);
    void resetPasswordActiveChanged(bool result);
    void changePasswordActiveChanged(bool result);
    void lastSyncDateTimeChanged(const QDateTime &dateTime);

private:
    friend class SyncManagerPrivate;
    std::unique_ptr<SyncManagerPrivate> d;
};
