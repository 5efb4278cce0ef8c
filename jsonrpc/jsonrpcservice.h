#pragma once

#include "jsonrpc_export.h"

#include <QJsonArray>
#include <QObject>

#include <memory>

class JsonRpcServer;
class JsonRpcSocket;
class JsonRpcServicePrivate;

// A set of JSON-RPC methods: the public slots a subclass declares, reached as
// "<serviceName>.<slot>" where the class info "serviceName" gives the name:
//
//     class GuiService : public JsonRpcService
//     {
//         Q_OBJECT
//         Q_CLASSINFO("serviceName", "gui")
//     public Q_SLOTS:
//         void showWindow();
//     };
//
// Parameters and results: QString, bool, int, uint, qint64, quint64, double,
// QJsonValue, QJsonObject, QJsonArray, QVariant, QVariantMap, QVariantList,
// QStringList; a void slot answers null.
class JSONRPC_EXPORT JsonRpcService : public QObject
{
    Q_OBJECT
public:
    explicit JsonRpcService(QObject *parent = nullptr);
    ~JsonRpcService() override;

    QString serviceName() const;

protected:
    // The connection whose request is being handled; null outside a call, and
    // null again when that client disconnected while the slot was waiting.
    JsonRpcSocket *currentSocket() const;
    // Sends a notification to every client of the server hosting this service.
    void notifyAll(const QString &method, const QJsonArray &params = QJsonArray());

private:
    friend class JsonRpcServer;
    friend class JsonRpcServerPrivate;
    void setServer(JsonRpcServer *server);
    // Returns the previous one, so that nested calls restore it.
    JsonRpcSocket *exchangeCurrentSocket(JsonRpcSocket *socket);

    std::unique_ptr<JsonRpcServicePrivate> d;
};
