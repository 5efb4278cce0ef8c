#pragma once

#include "jsonrpc_export.h"
#include "jsonrpcresult.h"

#include <QJsonArray>
#include <QObject>

#include <functional>
#include <memory>

class QJsonObject;
class QLocalSocket;
class JsonRpcReply;
class JsonRpcSocketPrivate;

// JSON-RPC 2.0 over a local socket: one compact JSON object per line.
// Used by clients, and by the server for each connection it accepts.
class JSONRPC_EXPORT JsonRpcSocket : public QObject
{
    Q_OBJECT
public:
    // Longer than any call that waits on the user: the proxy credentials
    // dialog closes itself after 29 s while its caller waits.
    static constexpr int DefaultTimeout = 60000;
    static constexpr int DefaultMaximumMessageSize = 1024 * 1024;

    // Creates its own local socket.
    explicit JsonRpcSocket(QObject *parent = nullptr);
    // Takes ownership of socket, connected or not.
    explicit JsonRpcSocket(QLocalSocket *socket, QObject *parent = nullptr);
    ~JsonRpcSocket() override;

    QLocalSocket *localSocket() const;
    // Connects and waits at most timeoutMs; true when connected.
    bool connectToServer(const QString &path, int timeoutMs);
    bool isConnected() const;

    // The time-out of calls made from now on; 0 or less waits without limit
    // (until the answer comes or the connection drops).
    int timeout() const;
    void setTimeout(int milliseconds);

    // A longer incoming message closes the connection.
    int maximumMessageSize() const;
    void setMaximumMessageSize(int bytes);

    // Returns at once; the reply finishes later, even when nothing could be sent.
    JsonRpcReply *call(const QString &method, const QJsonArray &params = QJsonArray());
    // Waits for the answer in a nested event loop.
    JsonRpcResult callBlocking(const QString &method, const QJsonArray &params = QJsonArray());
    JsonRpcResult callBlocking(const QString &method, const QJsonArray &params, int timeoutMs);
    bool notify(const QString &method, const QJsonArray &params = QJsonArray());

Q_SIGNALS:
    // A notification from the peer, on a socket that hosts no services.
    void notificationReceived(const QString &method, const QJsonArray &params);
    // The connection ended, after every pending call has failed.
    void disconnected();

private:
    friend class JsonRpcServerPrivate;
    friend class JsonRpcSocketPrivate;
    // Takes requests and notifications instead of the built-in answer.
    using RequestHandler = std::function<void(JsonRpcSocket *socket, const QJsonObject &request)>;
    void setRequestHandler(const RequestHandler &handler);
    bool send(const QJsonObject &message);

    std::unique_ptr<JsonRpcSocketPrivate> d;
};
