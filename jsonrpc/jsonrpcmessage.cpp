/*
 * Builds JSON-RPC 2.0 message objects as plain QJsonObjects, each stamped with the "2.0" version
 * member. A response carries either "result" or a nested "error" object, never both, chosen by the
 * result's isSuccess().
 */
#include "jsonrpcmessage.h"

namespace JsonRpcMessage {

namespace {
const QString Version = QStringLiteral("2.0");
}

QJsonObject request(int id, const QString &method, const QJsonArray &params)
{
    return QJsonObject{{QStringLiteral("jsonrpc"), Version},
                       {QStringLiteral("id"), id},
                       {QStringLiteral("method"), method},
                       {QStringLiteral("params"), params}};
}

QJsonObject notification(const QString &method, const QJsonArray &params)
{
    return QJsonObject{{QStringLiteral("jsonrpc"), Version},
                       {QStringLiteral("method"), method},
                       {QStringLiteral("params"), params}};
}

// The id is put back exactly as given, so a string, number or null id returns unchanged; on
// failure the code and message become the members of the error object.
QJsonObject response(const QJsonValue &id, const JsonRpcResult &result)
{
    QJsonObject message{{QStringLiteral("jsonrpc"), Version}, {QStringLiteral("id"), id}};
    if (result.isSuccess()) {
        message.insert(QStringLiteral("result"), result.value());
    } else {
        message.insert(QStringLiteral("error"),
                       QJsonObject{{QStringLiteral("code"), result.errorCode()},
                                   {QStringLiteral("message"), result.errorMessage()}});
    }
    return message;
}

bool isValidId(const QJsonValue &id)
{
    return id.isString() || id.isDouble() || id.isNull();
}

} // namespace JsonRpcMessage
