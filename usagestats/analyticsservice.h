#pragma once

#include "usagestats_export.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

#include <memory>

class NetworkHandler;
class AnalyticsServicePrivate;

// Posts single usage events to one analytics service, one form-encoded
// request per event, and reports each outcome by signal. Neither stores
// nor retries anything.
//
// The service is off until both its key and its address are set: while
// either is empty, sendEvent() sends nothing and emits nothing.
class USAGESTATS_EXPORT AnalyticsService : public QObject
{
    Q_OBJECT

public:
    AnalyticsService(const QString &apiKey, const QString &userId, QObject *parent = nullptr);
    ~AnalyticsService() override;

    QString apiKey() const;
    QString userId() const;
    void setUserId(const QString &userId);
    QString appVersion() const;
    void setAppVersion(const QString &appVersion);

    // Scheme and host (and port) of the service's endpoint; the paths are
    // the service's own. Empty by default.
    QUrl serviceUrl() const;
    void setServiceUrl(const QUrl &serviceUrl);

    // Both the key and the address are set.
    bool isEnabled() const;

    // The handler the events go through, for its watchdog settings.
    NetworkHandler &networkHandler() const;

    // Where one event is posted; empty while no address is set.
    virtual QUrl eventUrl() const = 0;
    // Where a batch of events would be posted; empty while no address is set.
    virtual QUrl eventBatchUrl() const = 0;
    // The form body of one event.
    virtual QByteArray generateData(const QString &category, const QString &name) const = 0;

public Q_SLOTS:
    // Returns at once; success() or error() follows when the reply has
    // finished. eventId is the caller's and is not sent.
    void sendEvent(const QString &eventId, const QString &category, const QString &name);

Q_SIGNALS:
    void success(const QString &eventId);
    void error(const QString &eventId, const QString &category, const QString &name);

protected:
    // "application/x-www-form-urlencoded": every key and value percent-encoded
    // from UTF-8, so "+", "&", "=" and non-ASCII text arrive as given.
    static QByteArray formEncode(const QList<QPair<QString, QString>> &items);
    // serviceUrl() with the given path, or an empty URL while no address is set.
    QUrl serviceUrlWithPath(const QString &path) const;

private:
    std::unique_ptr<AnalyticsServicePrivate> d;
};
