#pragma once

#include "jsonrpcservice.h"

#include <QString>

#include <memory>

class SyncServicePrivate;

// "sync": the sync engine's operations as JSON-RPC methods. The engine's
// progress, failures and changed IDs go to every client as notifications, in
// the order the engine reports them.
class SyncService : public JsonRpcService
{
    Q_OBJECT
    Q_CLASSINFO("serviceName", "sync")

public:
    explicit SyncService(QObject *parent = nullptr);
    ~SyncService() override;

    // A request of the engine to the sync server that receives nothing for
    // this long fails as a network error. Not a method of the service.
    void setRequestIdleTimeout(int milliseconds);

public Q_SLOTS:
    bool registerUser(const QString &login, const QString &password);
    bool checkLogin(const QString &login, const QString &password);
    bool resetPassword(const QString &login);
    bool changePassword(const QString &login, const QString &oldPassword, const QString &newPassword);
    bool start();
    // Ends a run under way before the account's data goes (logout); its end
    // notification leaves before the answer. False when no run was under way.
    bool stop();

private:
    friend class SyncServicePrivate;
    std::unique_ptr<SyncServicePrivate> d;
};
