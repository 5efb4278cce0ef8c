#pragma once

#include "settings.h"

#include <QDataStream>
#include <QObject>
#include <QString>

#include <memory>

class AnalyticsManagerPrivate;

// The application's one door to usage reporting. Each event goes to both
// analytics services; an event a service failed to deliver is kept and
// resent, one at a time, until it gets through, and the kept events are
// saved in "events.dat" in the application data folder when the application
// quits. The same object subscribes the account to the mailing list and
// reports the account's first launch to the statistics server; both retry
// until they succeed.
//
// Every sender stays idle while its key or address setting is empty.
class AnalyticsManager : public QObject
{
    Q_OBJECT

public:
    // One event a service failed to deliver.
    struct Event
    {
        qint32 serviceIndex = -1; // the service's object name as a number
        QString eventId;
        QString category;
        QString name;
    };

    // Kept events beyond this number push out the oldest ones.
    static constexpr int MaxPendingEvents = 500;
    static constexpr int DefaultResendInterval = 3000;
    static constexpr int DefaultRetryInterval = 3600000;

    // Reads the keys, addresses and user IDs from settings (which must outlive
    // the manager) and the kept events from eventsFileName().
    explicit AnalyticsManager(QObject *parent = nullptr, Settings *settings = Settings::instance());
    ~AnalyticsManager() override;

    static QString eventsFileName();

    // The wait before a kept event is tried again after a failure.
    void setResendInterval(int milliseconds);
    // The wait before a failed subscription or statistics request is repeated.
    void setRetryInterval(int milliseconds);

public Q_SLOTS:
    // Virtual for the documents' tests, which record them instead.
    virtual void sendEvent(const QString &category, const QString &name);
    virtual void sendSubscribeNewsRequest();
    virtual void sendAuthEvent();
    virtual void sendLegacyAuthEvent();

private:
    std::unique_ptr<AnalyticsManagerPrivate> d;
};

QDataStream &operator<<(QDataStream &stream, const AnalyticsManager::Event &event);
QDataStream &operator>>(QDataStream &stream, AnalyticsManager::Event &event);
