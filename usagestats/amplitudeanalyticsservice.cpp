/*
 * Builds Amplitude events: single events and batches share the /httpapi path on the service
 * address, and each body is a form with the key as api_key and a JSON event object as event.
 */
#include "amplitudeanalyticsservice.h"

#include <QJsonDocument>
#include <QJsonObject>

AmplitudeAnalyticsService::AmplitudeAnalyticsService(const QString &apiKey, const QString &userId, QObject *parent)
    : AnalyticsService(apiKey, userId, parent)
{
}

QUrl AmplitudeAnalyticsService::eventUrl() const
{
    return serviceUrlWithPath(QStringLiteral("/httpapi"));
}

QUrl AmplitudeAnalyticsService::eventBatchUrl() const
{
    return eventUrl();
}

QByteArray AmplitudeAnalyticsService::generateData(const QString &category, const QString &name) const
{
    QJsonObject event;
    event.insert(QStringLiteral("user_id"), userId());
    // Category "ui" and name "open" give the event type "ui_open".
    event.insert(QStringLiteral("event_type"), QStringLiteral("%1_%2").arg(category, name));
    const QString eventText = QString::fromUtf8(QJsonDocument(event).toJson());
    return formEncode({{QStringLiteral("api_key"), apiKey()}, {QStringLiteral("event"), eventText}});
}
