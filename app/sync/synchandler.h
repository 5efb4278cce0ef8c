#pragma once

#include "clock.h"

#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class SyncHandlerPrivate;

// The sync engine. A run fetches the server's changes since the revision kept
// in "sync.ini", applies them to the database in one transaction, sends the
// local changes one object per request and reports progress, failures and the
// IDs it wrote through its signals. It also makes the account calls and answers
// a proxy's request for credentials through the control server.
//
// The engine has its own store handle and API client; every network wait runs
// a nested event loop, so the rest of the program goes on during a run.
class SyncHandler : public QObject
{
    Q_OBJECT

public:
    // Restarts asked for by the server, in a row, before a run ends anyway.
    static constexpr int MaximumRestarts = 5;

    explicit SyncHandler(QObject *parent = nullptr);
    ~SyncHandler() override;

    // Where "now" comes from for the time difference and the change times.
    void setClock(const Clock &clock);

    // The login and the password digest, read before every request. The
    // default reads "settings.ini" and the credential store, which may wait
    // in a nested event loop.
    using Credentials = QPair<QString, QString>;
    using CredentialSource = std::function<Credentials()>;
    void setCredentialSource(const CredentialSource &source);

    // A request to the sync server that receives nothing for this long fails
    // as a network error (ApiHandler::DefaultIdleTimeout by default).
    void setRequestIdleTimeout(int milliseconds);

    // The server's clock minus the local clock, in seconds.
    int timeDifference() const;
    bool isActive() const;

public Q_SLOTS:
    bool start();
    // Ends a run under way (or a restart pending) at once: the pending request
    // is given up, nothing more is written to the database or "sync.ini", no
    // further progress or ID signals; finished() is emitted before it returns
    // and the database is closed. False, with nothing emitted, when idle.
    bool stop();
    bool registerUser(const QString &login, const QString &password);
    bool checkLogin(const QString &login, const QString &password);
    bool resetPassword(const QString &login);
    bool changePassword(const QString &login, const QString &oldPassword, const QString &newPassword);

Q_SIGNALS:
    void started();
    void finished();
    void progressChanged(int percentage);
    void networkError();
    void serverError(int errorCode);
    void buildInProjectsUpdated();
    void cacheReloadRequested();
    void contextsUpdated(const QStringList &ids);
    void projectsUpdated(const QStringList &ids);
    void tasksUpdated(const QStringList &ids);

private:
    friend class SyncHandlerPrivate;
    std::unique_ptr<SyncHandlerPrivate> d;
};
