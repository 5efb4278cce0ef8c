/*
 * Holds the state that every analytics service shares, and sends its events. sendEvent() checks
 * isEnabled(), asks the subclass for eventUrl() and generateData(), and posts the body through the
 * service's own NetworkHandler. It then tracks the reply in a set until finished() turns it into
 * success() or error(), and that set lets the destructor detach replies still running. Subclasses
 * build their addresses with serviceUrlWithPath() and their bodies with formEncode().
 */
#include "analyticsservice.h"

#include "networkhandler.h"

#include <QNetworkReply>
#include <QSet>

class AnalyticsServicePrivate
{
public:
    AnalyticsServicePrivate(const QString &key, const QString &user) : apiKey(key), userId(user) {}

    const QString apiKey;
    QString userId;
    QString appVersion;
    QUrl serviceUrl;
    NetworkHandler network;
    // Replies sent and not yet finished; each is removed in its own finished handler.
    QSet<QNetworkReply *> running;
};

AnalyticsService::AnalyticsService(const QString &apiKey, const QString &userId, QObject *parent)
    : QObject(parent), d(std::make_unique<AnalyticsServicePrivate>(apiKey, userId))
{
}

AnalyticsService::~AnalyticsService()
{
    // Replies still running go with the handler; none of them may report
    // back into this half-destroyed object.
    for (QNetworkReply *reply : qAsConst(d->running))
        reply->disconnect(this);
}

QString AnalyticsService::apiKey() const
{
    return d->apiKey;
}

QString AnalyticsService::userId() const
{
    return d->userId;
}

void AnalyticsService::setUserId(const QString &userId)
{
    d->userId = userId;
}

QString AnalyticsService::appVersion() const
{
    return d->appVersion;
}

void AnalyticsService::setAppVersion(const QString &appVersion)
{
    d->appVersion = appVersion;
}

QUrl AnalyticsService::serviceUrl() const
{
    return d->serviceUrl;
}

void AnalyticsService::setServiceUrl(const QUrl &serviceUrl)
{
    d->serviceUrl = serviceUrl;
}

bool AnalyticsService::isEnabled() const
{
    return !d->apiKey.isEmpty() && !d->serviceUrl.host().isEmpty() && d->serviceUrl.isValid();
}

NetworkHandler &AnalyticsService::networkHandler() const
{
    return d->network;
}

void AnalyticsService::sendEvent(const QString &eventId, const QString &category, const QString &name)
{
    if (!isEnabled())
        return;
    QNetworkReply *reply = d->network.sendPostRequest(eventUrl(), generateData(category, name),
                                                      {{"Content-Type", "application/x-www-form-urlencoded"}});
    // A null reply is reported at once, before sendEvent() returns.
    if (!reply) {
        Q_EMIT error(eventId, category, name);
        return;
    }
    d->running.insert(reply);
    connect(reply, &QNetworkReply::finished, this, [this, reply, eventId, category, name] {
        d->running.remove(reply);
        // The error is read before deleteLater(), which only schedules the deletion.
        const bool delivered = reply->error() == QNetworkReply::NoError;
        reply->deleteLater();
        if (delivered)
            Q_EMIT success(eventId);
        else
            Q_EMIT error(eventId, category, name);
    });
}

QByteArray AnalyticsService::formEncode(const QList<QPair<QString, QString>> &items)
{
    QByteArray body;
    for (const auto &item : items) {
        if (!body.isEmpty())
            body += '&';
        // Example: ("a", "x y") and ("b", "1&2") give "a=x%20y&b=1%262".
        body += QUrl::toPercentEncoding(item.first) + '=' + QUrl::toPercentEncoding(item.second);
    }
    return body;
}

QUrl AnalyticsService::serviceUrlWithPath(const QString &path) const
{
    if (d->serviceUrl.host().isEmpty() || !d->serviceUrl.isValid())
        return {};
    QUrl url = d->serviceUrl;
    url.setPath(path);
    return url;
}
