#include "localserver.h"

#include "jsonrpcserver.h"
#include "localsocketpath.h"
#include "logger.h"
#include "syncservice.h"

class LocalServerPrivate
{
public:
    JsonRpcServer server;
    SyncService *service = new SyncService;
};

LocalServer::LocalServer(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<LocalServerPrivate>())
{
    d->server.addService(d->service);
}

LocalServer::~LocalServer() = default;

bool LocalServer::isListening() const
{
    return d->server.isListening();
}

QString LocalServer::path() const
{
    return LocalSocketPath::syncServerPath();
}

SyncService *LocalServer::syncService() const
{
    return d->service;
}

bool LocalServer::start()
{
    const QString path = LocalSocketPath::syncServerPath();
    QLOG_INFO() << "Looking for another instance of Sync Server...";
    if (LocalSocketPath::isAnswered(path, LocalSocketPath::ConnectTimeout)) {
        QLOG_INFO() << "There is active sync server already..";
        return false;
    }
    if (d->server.listen(path))
        return true;
    QLOG_ERROR() << "Unable to start local server! Error message:" << d->server.errorString()
                 << "; Server name:" << path;
    return false;
}
