#pragma once

#include "jsonrpc_export.h"

#include <QJsonValue>
#include <QString>

// The outcome of one call: the result value, or an error code and message.
class JSONRPC_EXPORT JsonRpcResult
{
public:
    enum ErrorCode {
        NoError = 0,
        ParseError = -32700,
        InvalidRequest = -32600,
        MethodNotFound = -32601,
        InvalidParams = -32602,
        InternalError = -32603,
        // Raised on this side, never sent by a server.
        TimedOut = -32000,
        ConnectionLost = -32001,
        NotConnected = -32002,
    };

    JsonRpcResult();

    static JsonRpcResult success(const QJsonValue &value);
    static JsonRpcResult failure(int errorCode, const QString &errorMessage);

    bool isSuccess() const;
    QJsonValue value() const;
    int errorCode() const;
    QString errorMessage() const;

private:
    QJsonValue m_value;
    int m_errorCode = NoError;
    QString m_errorMessage;
};
