#pragma once

#include "webcall_export.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QAuthenticator;
class QNetworkAccessManager;
class QNetworkProxy;
class QNetworkReply;
class NetworkHandlerPrivate;

// Sends HTTP requests through an access manager of its own and hands each
// reply to the caller. Every reply is watched until it finishes: every
// probeInterval() ms a TCP connection to the probe host is tried, and the
// reply is aborted when that probe has not connected within probeTimeout() ms.
// There is no other time-out, so a long request runs as long as the network
// is alive.
//
// The caller owns each returned reply and releases it (deleteLater) after
// finished(); the handler never deletes a reply. Replies not yet released
// when the handler is destroyed go with its access manager. A reply released
// before it finished takes its watchdog with it.
class WEBCALL_EXPORT NetworkHandler
{
public:
    // Header name first, value second; applied in list order.
    using RawHeaders = QList<QPair<QByteArray, QByteArray>>;
    // Fills in the user name and password a proxy asks for while a request
    // waits; an authenticator left empty gives up.
    using ProxyAuthenticator = std::function<void(const QNetworkProxy &, QAuthenticator *)>;

    static constexpr int DefaultProbeInterval = 25000;
    static constexpr int DefaultProbeTimeout = 13000;
    static constexpr quint16 DefaultProbePort = 80;
    static QString defaultProbeHost();

    // Also switches the whole process to the system's proxy configuration
    // (on Linux, the proxy environment variables).
    explicit NetworkHandler(const QString &probeHost = defaultProbeHost(), quint16 probePort = DefaultProbePort);
    ~NetworkHandler();

    NetworkHandler(const NetworkHandler &) = delete;
    NetworkHandler &operator=(const NetworkHandler &) = delete;

    QNetworkReply *sendGetRequest(const QUrl &url, const RawHeaders &headers = {});
    QNetworkReply *sendPostRequest(const QUrl &url, const QByteArray &data, const RawHeaders &headers = {});
    QNetworkReply *sendPutRequest(const QUrl &url, const QByteArray &data, const RawHeaders &headers = {});
    QNetworkReply *sendPatchRequest(const QUrl &url, const QByteArray &data, const RawHeaders &headers = {});
    QNetworkReply *sendDeleteRequest(const QUrl &url, const RawHeaders &headers = {});

    // The connectivity probe. An empty host turns the watchdog off. Changes
    // apply to requests sent afterwards.
    QString probeHost() const;
    quint16 probePort() const;
    void setProbeTarget(const QString &host, quint16 port);

    int probeInterval() const;
    int probeTimeout() const;
    // Values below 1 ms are ignored.
    void setWatchdogIntervals(int probeIntervalMs, int probeTimeoutMs);

    // Called for every proxy that asks the requests for credentials.
    void setProxyAuthenticator(const ProxyAuthenticator &answer);

    // The access manager the requests went through, null until the first
    // request made it (with the replies not yet released as its children).
    // The handler keeps ownership.
    QNetworkAccessManager *networkAccessManager() const;

private:
    std::unique_ptr<NetworkHandlerPrivate> d;
};
