#pragma once

#include "jsonrpcresult.h"

#include <QJsonArray>
#include <QJsonObject>

// Builders for the JSON-RPC 2.0 message objects; internal to the library.
namespace JsonRpcMessage {

QJsonObject request(int id, const QString &method, const QJsonArray &params);
QJsonObject notification(const QString &method, const QJsonArray &params);
QJsonObject response(const QJsonValue &id, const JsonRpcResult &result);

// An id a request may carry: a string, a number or null.
bool isValidId(const QJsonValue &id);

} // namespace JsonRpcMessage
