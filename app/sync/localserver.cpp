/*
 * Wraps the JSON-RPC server that carries the sync service. isListening() passes straight to the
 * server and the idle timeout to the service, while start() first probes the sync socket path and
 * listens only when nothing answers there.
 */
#include "localserver.h"

#include "jsonrpcserver.h"
#include "localsocketpath.h"
#include "logger.h"
#include "syncservice.h"

class LocalServerPrivate
{
public:
    JsonRpcServer server;
    SyncService *service = nullptr;
};

LocalServer::LocalServer(QObject *parent) : QObject(parent), d(std::make_unique<LocalServerPrivate>())
{
    // The server owns the service, and the service its engine.
    d->service = new SyncService;
    d->server.addService(d->service);
}

LocalServer::~LocalServer() = default;

bool LocalServer::isListening() const
{
    return d->server.isListening();
}

void LocalServer::setRequestIdleTimeout(int milliseconds)
{
    d->service->setRequestIdleTimeout(milliseconds);
}

bool LocalServer::start()
{
    const QString path = LocalSocketPath::syncServerPath();
    QLOG_INFO() << "Looking for another instance of Sync Server...";
    // An answer within the connect timeout means another instance serves this path, so this one
    // stays idle and isListening() stays false.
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
