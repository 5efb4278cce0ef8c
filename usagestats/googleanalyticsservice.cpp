/*
 * Builds Measurement Protocol hits: single events go to /collect and batches to /batch on the
 * service address, and each body is a form event hit with the key as tid, the user as cid, the
 * category as ec and the name as ea.
 */
#include "googleanalyticsservice.h"

GoogleAnalyticsService::GoogleAnalyticsService(const QString &apiKey, const QString &userId, QObject *parent)
    : AnalyticsService(apiKey, userId, parent)
{
}

QUrl GoogleAnalyticsService::eventUrl() const
{
    return serviceUrlWithPath(QStringLiteral("/collect"));
}

QUrl GoogleAnalyticsService::eventBatchUrl() const
{
    return serviceUrlWithPath(QStringLiteral("/batch"));
}

QByteArray GoogleAnalyticsService::generateData(const QString &category, const QString &name) const
{
    QList<QPair<QString, QString>> items = {
        {QStringLiteral("v"), QStringLiteral("1")}, {QStringLiteral("t"), QStringLiteral("event")},
        {QStringLiteral("tid"), apiKey()},          {QStringLiteral("cid"), userId()},
        {QStringLiteral("ec"), category},           {QStringLiteral("ea"), name},
    };
    // The fixed application name and the version are added as an and av only when a version is
    // set.
    if (!appVersion().isEmpty()) {
        items.append({QStringLiteral("an"), QStringLiteral("Zelvora")});
        items.append({QStringLiteral("av"), appVersion()});
    }
    return formEncode(items);
}
