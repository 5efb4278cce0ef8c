/*
 * Sends HTTP requests through one lazily made access manager and arms a ReplyWatchdog on each
 * reply. Every send method keeps the same order: it marks the network accessible, which creates
 * the manager on the first call, then builds the request with the caller's headers and starts it.
 * Last, it wraps the reply with a watchdog that uses the probe settings current at that moment.
 * Proxy credentials are answered by looking up the stored authenticator at each request, so it can
 * be set before or after the first request.
 */
#include "networkhandler.h"

#include "replywatchdog.h"

#include <QAuthenticator>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>

class NetworkHandlerPrivate
{
public:
    // The access manager, made for the first request: the process's first
    // manager loads Qt's bearer plugins and waits for their thread, which
    // would otherwise weigh on every start whether it sends anything or not.
    QNetworkAccessManager *accessManager();
    void markAccessible();
    QNetworkReply *wrappedReply(QNetworkReply *reply) const;

    // Declared before the manager, so it is destroyed after it, and the manager's authentication
    // lambda never reaches a destroyed function.
    NetworkHandler::ProxyAuthenticator proxyAuthenticator;
    // Goes first, with the replies not yet released.
    std::unique_ptr<QNetworkAccessManager> manager;
    QString probeHost;
    quint16 probePort = NetworkHandler::DefaultProbePort;
    int probeInterval = NetworkHandler::DefaultProbeInterval;
    int probeTimeout = NetworkHandler::DefaultProbeTimeout;
};

QNetworkAccessManager *NetworkHandlerPrivate::accessManager()
{
    if (!manager) {
        manager = std::make_unique<QNetworkAccessManager>();
        // The lambda's context is the manager itself, so the connection ends with the manager; an
        // empty authenticator leaves the credentials untouched.
        QObject::connect(manager.get(), &QNetworkAccessManager::proxyAuthenticationRequired, manager.get(),
                         [this](const QNetworkProxy &proxy, QAuthenticator *authenticator) {
                             if (proxyAuthenticator)
                                 proxyAuthenticator(proxy, authenticator);
                         });
    }
    return manager.get();
}

void NetworkHandlerPrivate::markAccessible()
{
    // A bearer plugin may believe the network is down when it is not; the
    // request is always attempted and the watchdog judges the network instead.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    accessManager()->setNetworkAccessible(QNetworkAccessManager::Accessible);
    QT_WARNING_POP
}

QNetworkReply *NetworkHandlerPrivate::wrappedReply(QNetworkReply *reply) const
{
    // No watchdog for a null reply, for one already finished, whose finished() it would never see,
    // or while the probe host is empty.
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
    d->probeHost = probeHost;
    d->probePort = probePort;
    // A process-wide setting, applied again on every construction, that affects other access
    // managers too.
    QNetworkProxyFactory::setUseSystemConfiguration(true);
}

NetworkHandler::~NetworkHandler() = default;

static QNetworkRequest buildRequest(const QUrl &url, const NetworkHandler::RawHeaders &headers)
{
    QNetworkRequest request(url);
    // setRawHeader() replaces a header of the same name, so of two entries for one name the later
    // one wins.
    for (const auto &header : headers)
        request.setRawHeader(header.first, header.second);
    return request;
}

QNetworkReply *NetworkHandler::sendGetRequest(const QUrl &url, const RawHeaders &headers)
{
    // Comes first, so the manager exists and is marked accessible before get() is issued.
    d->markAccessible();
    return d->wrappedReply(d->accessManager()->get(buildRequest(url, headers)));
}

QNetworkReply *NetworkHandler::sendPostRequest(const QUrl &url, const QByteArray &data, const RawHeaders &headers)
{
    d->markAccessible();
    return d->wrappedReply(d->accessManager()->post(buildRequest(url, headers), data));
}

QNetworkReply *NetworkHandler::sendPutRequest(const QUrl &url, const QByteArray &data, const RawHeaders &headers)
{
    d->markAccessible();
    return d->wrappedReply(d->accessManager()->put(buildRequest(url, headers), data));
}

QNetworkReply *NetworkHandler::sendPatchRequest(const QUrl &url, const QByteArray &data, const RawHeaders &headers)
{
    d->markAccessible();
    // PATCH has no dedicated call, so it goes through sendCustomRequest() with the verb given by
    // name.
    return d->wrappedReply(
        d->accessManager()->sendCustomRequest(buildRequest(url, headers), QByteArrayLiteral("PATCH"), data));
}

QNetworkReply *NetworkHandler::sendDeleteRequest(const QUrl &url, const RawHeaders &headers)
{
    d->markAccessible();
    return d->wrappedReply(d->accessManager()->deleteResource(buildRequest(url, headers)));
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
    // Example: (0, 5000) keeps the current interval and sets the timeout to 5000 ms.
    if (probeIntervalMs > 0)
        d->probeInterval = probeIntervalMs;
    if (probeTimeoutMs > 0)
        d->probeTimeout = probeTimeoutMs;
}

void NetworkHandler::setProxyAuthenticator(const ProxyAuthenticator &answer)
{
    d->proxyAuthenticator = answer;
}

QNetworkAccessManager *NetworkHandler::networkAccessManager() const
{
    // Reads the pointer without creating the manager, unlike accessManager(), so it stays null
    // before the first request.
    return d->manager.get();
}
