/*
 * A value type that holds either a success value or an error code with a message; an error code of
 * NoError is what marks success.
 */
#include "jsonrpcresult.h"

JsonRpcResult::JsonRpcResult() = default;

JsonRpcResult JsonRpcResult::success(const QJsonValue &value)
{
    JsonRpcResult result;
    // The error code stays at its default NoError, which is what makes isSuccess() true.
    result.m_value = value;
    return result;
}

JsonRpcResult JsonRpcResult::failure(int errorCode, const QString &errorMessage)
{
    JsonRpcResult result;
    // A failure always carries a code, so that isSuccess() cannot be fooled by 0.
    result.m_errorCode = errorCode == NoError ? InternalError : errorCode;
    result.m_errorMessage = errorMessage;
    return result;
}

bool JsonRpcResult::isSuccess() const
{
    return m_errorCode == NoError;
}

QJsonValue JsonRpcResult::value() const
{
    return m_value;
}

int JsonRpcResult::errorCode() const
{
    return m_errorCode;
}

QString JsonRpcResult::errorMessage() const
{
    return m_errorMessage;
}
