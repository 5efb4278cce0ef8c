#pragma once

#include "jsonrpc_export.h"

#include <QJsonArray>
#include <QList>
#include <QObject>

#include <memory>

class JsonRpcService;
class JsonRpcSocket;
class JsonRpcServerPrivate;

// A JSON-RPC 2.0 server on a local socket, hosting services (see JsonRpcService).
// It keeps listening when the process runs out of file descriptors (it rests
// a moment and accepts again), holds at most MaximumClients connections, and
// frees a client as soon as it leaves.
class JSONRPC_EXPORT JsonRpcServer : public QObject
{
    Q_OBJECT
public:
    // Connections beyond this many at once are closed as soon as they come.
    static constexpr int MaximumClients = 128;
    // How long accepting rests when the process has no descriptor left.
    static constexpr int AcceptPause = 200;

    explicit JsonRpcServer(QObject *parent = nullptr);
    ~JsonRpcServer() override;

    // Takes ownership. False when the service has no name or its name is taken.
    bool addService(JsonRpcService *service);

    // Listens at a full path, for this user only, creating the socket's folder
    // when missing. A socket file at the path is replaced only when no server
    // answers on it; anything else there makes listening fail.
    bool listen(const QString &path);
    bool isListening() const;
    QString fullServerName() const;
    QString errorString() const;

    // For connections accepted from now on.
    int maximumMessageSize() const;
    void setMaximumMessageSize(int bytes);

    QList<JsonRpcSocket *> clients() const;
    void notifyAll(const QString &method, const QJsonArray &params = QJsonArray());

private:
    std::unique_ptr<JsonRpcServerPrivate> d;
};
