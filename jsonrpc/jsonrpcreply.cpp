/*
 * Keeps a call's method name and outcome behind a private pointer; only the friend socket
 * completes it, through finish().
 */
#include "jsonrpcreply.h"

class JsonRpcReplyPrivate
{
public:
    QString method;
    bool finished = false;
    JsonRpcResult result;
};

JsonRpcReply::JsonRpcReply(const QString &method, QObject *parent)
    : QObject(parent), d(std::make_unique<JsonRpcReplyPrivate>())
{
    d->method = method;
}

JsonRpcReply::~JsonRpcReply() = default;

QString JsonRpcReply::method() const
{
    return d->method;
}

bool JsonRpcReply::isFinished() const
{
    return d->finished;
}

JsonRpcResult JsonRpcReply::result() const
{
    return d->result;
}

void JsonRpcReply::finish(const JsonRpcResult &result)
{
    // Later calls are ignored, so the first result stands and finished() is emitted at most once.
    if (d->finished)
        return;
    d->finished = true;
    d->result = result;
    Q_EMIT finished();
}
