/*
 * Holds a service's link to its hosting server and the connection whose request is running, both
 * as QPointer so each reads null once its object is destroyed. The server sets both, and notifyAll
 * does nothing while no server is set or after it is gone.
 */
#include "jsonrpcservice.h"

#include "jsonrpcserver.h"
#include "jsonrpcsocket.h"

#include <QMetaClassInfo>
#include <QPointer>

class JsonRpcServicePrivate
{
public:
    QPointer<JsonRpcServer> server;
    QPointer<JsonRpcSocket> currentSocket;
};

JsonRpcService::JsonRpcService(QObject *parent) : QObject(parent), d(std::make_unique<JsonRpcServicePrivate>())
{
}

JsonRpcService::~JsonRpcService() = default;

QString JsonRpcService::serviceName() const
{
    // A subclass without this class info gets an empty name.
    const int index = metaObject()->indexOfClassInfo("serviceName");
    if (index < 0)
        return QString();
    return QString::fromUtf8(metaObject()->classInfo(index).value());
}

JsonRpcSocket *JsonRpcService::currentSocket() const
{
    return d->currentSocket;
}

void JsonRpcService::notifyAll(const QString &method, const QJsonArray &params)
{
    if (d->server)
        d->server->notifyAll(method, params);
}

void JsonRpcService::setServer(JsonRpcServer *server)
{
    d->server = server;
}

JsonRpcSocket *JsonRpcService::exchangeCurrentSocket(JsonRpcSocket *socket)
{
    JsonRpcSocket *previous = d->currentSocket;
    d->currentSocket = socket;
    return previous;
}
