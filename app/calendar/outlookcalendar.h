#pragma once

#include "oauth2calendar.h"

#include <QJsonObject>

#include <memory>

class OutlookCalendarPrivate;

// Tasks as events of the user's Outlook calendar (Microsoft Graph v1.0).
// The service chooses event identifiers itself, so every event body ends with
// the event marker block, and each run starts by reading all events and
// rebuilding the table from task ID to event identifier.
class OutlookCalendar : public OAuth2Calendar
{
    Q_OBJECT

public:
    // The endpoints and client credentials come from the settings.
    explicit OutlookCalendar(QObject *parent);
    ~OutlookCalendar() override;

    // A client identifier is configured.
    static bool isConfigured();

    QString accountName() const override;
    bool createEvent(const QVariantMap &event, const QList<int> &startReminders,
                     const QList<int> &dueReminders) override;
    bool updateEvent(const QVariantMap &event, const QList<int> &startReminders,
                     const QList<int> &dueReminders) override;
    bool deleteEvent(const QString &taskId) override;

    // The event object the API receives for a task and its start reminders.
    static QJsonObject createEventJson(const QVariantMap &event, const QList<int> &reminders);

protected:
    // Scans the events; ends in readyForSync() or preparationFailed().
    void onAccessTokenRefreshed() override;

private:
    friend class OutlookCalendarPrivate;
    std::unique_ptr<OutlookCalendarPrivate> d;
};
