#pragma once

#include "analyticsservice.h"

// Usage events for the Amplitude HTTP API: the key is the API key, the
// event type "<category>_<name>".
class USAGESTATS_EXPORT AmplitudeAnalyticsService : public AnalyticsService
{
public:
    AmplitudeAnalyticsService(const QString &apiKey, const QString &userId, QObject *parent = nullptr);

    QUrl eventUrl() const override;
    QUrl eventBatchUrl() const override;
    QByteArray generateData(const QString &category, const QString &name) const override;
};
