#pragma once

#include "jsonrpc_export.h"
#include "jsonrpcresult.h"

#include <QObject>

#include <memory>

class JsonRpcReplyPrivate;

// An asynchronous call in flight. It belongs to the socket that made it; the
// caller may delete it (deleteLater) once it has finished, or earlier to
// forget the call. It always finishes: with the answer, on time-out, or when
// the connection drops.
class JSONRPC_EXPORT JsonRpcReply : public QObject
{
    Q_OBJECT
public:
    ~JsonRpcReply() override;

    QString method() const;
    bool isFinished() const;
    JsonRpcResult result() const;

Q_SIGNALS:
    void finished();

private:
    friend class JsonRpcSocketPrivate;
    JsonRpcReply(const QString &method, QObject *parent);
    void finish(const JsonRpcResult &result);

    std::unique_ptr<JsonRpcReplyPrivate> d;
};
