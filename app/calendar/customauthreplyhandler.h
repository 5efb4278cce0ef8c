#pragma once

#include <QOAuthHttpServerReplyHandler>

class QNetworkReply;

// The loopback listener of a web calendar's sign-in, which also reads the
// answers of the token endpoint. A token answer that failed, or that carries
// no access token, is reported through error() instead of reaching the flow:
// the flow would otherwise wait for it for good.
class CustomAuthReplyHandler : public QOAuthHttpServerReplyHandler
{
    Q_OBJECT

public:
    CustomAuthReplyHandler(const QHostAddress &address, quint16 port, QObject *parent);

    void networkReplyFinished(QNetworkReply *reply) override;

Q_SIGNALS:
    void error(QNetworkReply *reply);
};
