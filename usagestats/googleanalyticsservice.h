#pragma once

#include "analyticsservice.h"

// Usage events as Measurement Protocol (version 1) event hits. The key is
// the tracking identifier, the user identifier the client identifier.
class USAGESTATS_EXPORT GoogleAnalyticsService : public AnalyticsService
{
public:
    GoogleAnalyticsService(const QString &apiKey, const QString &userId, QObject *parent = nullptr);

    QUrl eventUrl() const override;
    QUrl eventBatchUrl() const override;
    QByteArray generateData(const QString &category, const QString &name) const override;
};
