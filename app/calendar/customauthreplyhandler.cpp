/*
 * Reports a token answer through error() when the request failed, or when the parsed tokens carry
 * an "error" key or no non-empty access token, instead of leaving the flow waiting.
 */
#include "customauthreplyhandler.h"

#include "logger.h"

#include <QNetworkReply>

CustomAuthReplyHandler::CustomAuthReplyHandler(const QHostAddress &address, quint16 port, QObject *parent)
    : QOAuthHttpServerReplyHandler(address, port, parent)
{
}

void CustomAuthReplyHandler::networkReplyFinished(QNetworkReply *reply)
{
    QLOG_INFO() << "Auth reply finished";
    if (reply->error() != QNetworkReply::NoError) {
        Q_EMIT error(reply);
        return;
    }
    bool accessTokenHandedOver = false;
    // The base call emits tokensReceived on this thread, so the lambda runs directly;
    // disconnecting right after keeps it from writing the local flag once the call returns.
    const QMetaObject::Connection watch =
        connect(this, &QAbstractOAuthReplyHandler::tokensReceived, this,
                [&accessTokenHandedOver](const QVariantMap &tokens) {
                    accessTokenHandedOver = !tokens.contains(QStringLiteral("error"))
                        && !tokens.value(QStringLiteral("access_token")).toString().isEmpty();
                });
    QOAuthHttpServerReplyHandler::networkReplyFinished(reply);
    disconnect(watch);
    if (!accessTokenHandedOver) {
        QLOG_ERROR() << "The token answer carries no access token";
        Q_EMIT error(reply);
    }
}
