#include "networkhandler.h"

#include "replywatchdog.h"

#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>

class NetworkHandlerPrivate
{
public:
    void markAccessible() const;
    QNetworkReply *wrappedReply(QNetworkReply *reply) const;

    QNetworkAccessManager *manager = nullptr;
    QString probeHost;
    quint16 probePort = NetworkHandler::DefaultProbePort;
    int probeInterval = NetworkHandler::DefaultProbeInterval;
    int probeTimeout = NetworkHandler::DefaultProbeTimeout;
};

void NetworkHandlerPrivate::markAccessible() const
{
    // A bearer plugin may believe the network is down when it is not; the
    // request is always attempted and the watchdog judges the network instead.
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
    manager->setNetworkAccessible(QNetworkAccessManager::Accessible);
QT_WARNING_POP
}

QNetworkReply *NetworkHandlerPrivate::wrappedReply(QNetworkReply *reply) const
{
    if (reply && !reply->isFinished() && !probeHost.isEmpty())
        new ReplyWatchdog(reply, probeHost, probePort, probeInterval, probeTimeout);
    return reply;
}

QString NetworkHandler::defaultProbeHost()
{
    return QStringLiteral("nmcheck.gnome.org");
}

NetworkHandler::NetworkHandler(const QString &probeHost, quint16 probePort)
    : d(std::make_unique<NetworkHandlerPrivate>())
{
    d->manager = new QNetworkAccessManager;
    d->probeHost = probeHost;
    d->probePort = probePort;
    QNetworkProxyFactory::setUseSystemConfiguration(true);
}

NetworkHandler::~NetworkHandler()
{
    delete d->manager;
}

static QNetworkRequest buildRequest(const QUrl &url, const NetworkHandler::RawHeaders &headers)
{
    QNetworkRequest request(url);
    for (const auto &header : headers)
        request.setRawHeader(header.first, header.second);
    return request;
}

QNetworkReply *NetworkHandler::sendGetRequest(const QUrl &url, const RawHeaders &headers)
{
    d->markAccessible();
    return d->wrappedReply(d->manager->get(buildRequest(url, headers)));
}

QNetworkReply *NetworkHandler::sendPostRequest(const QUrl &url, const QByteArray &data,
                                               const RawHeaders &headers)
{
    d->markAccessible();
    return d->wrappedReply(d->manager->post(buildRequest(url, headers), data));
}

QNetworkReply *NetworkHandler::sendPutRequest(const QUrl &url, const QByteArray &data,
                                              const RawHeaders &headers)
{
    d->markAccessible();
    return d->wrappedReply(d->manager->put(buildRequest(url, headers), data));
}

QNetworkReply *NetworkHandler::sendPatchRequest(const QUrl &url, const QByteArray &data,
                                                const RawHeaders &headers)
{
    d->markAccessible();
    return d->wrappedReply(
        d->manager->sendCustomRequest(buildRequest(url, headers), QByteArrayLiteral("PATCH"), data));
}

QNetworkReply *NetworkHandler::sendDeleteRequest(const QUrl &url, const RawHeaders &headers)
{
    d->markAccessible();
    return d->wrappedReply(d->manager->deleteResource(buildRequest(url, headers)));
}

QString NetworkHandler::probeHost() const
{
    return d->probeHost;
}

quint16 NetworkHandler::probePort() const
{
    return d->probePort;
}

void NetworkHandler::setProbeTarget(const QString &host, quint16 port)
{
    d->probeHost = host;
    d->probePort = port;
}

int NetworkHandler::probeInterval() const
{
    return d->probeInterval;
}

int NetworkHandler::probeTimeout() const
{
    return d->probeTimeout;
}

void NetworkHandler::setWatchdogIntervals(int probeIntervalMs, int probeTimeoutMs)
{
    if (probeIntervalMs > 0)
        d->probeInterval = probeIntervalMs;
    if (probeTimeoutMs > 0)
        d->probeTimeout = probeTimeoutMs;
}

QNetworkAccessManager *NetworkHandler::networkAccessManager() const
{
    return d->manager;
}
