#pragma once

#include "oauth2calendar.h"

#include <QJsonObject>

#include <memory>

class GoogleCalendarPrivate;

// Tasks as events of the user's primary Google calendar (Calendar API v3).
// An event's identifier is its task's ID without the hyphens, so every task
// maps to one event known in advance and no table of events is kept.
class GoogleCalendar : public OAuth2Calendar
{
    Q_OBJECT

public:
    // The endpoints and client credentials come from the settings.
    explicit GoogleCalendar(QObject *parent);
    ~GoogleCalendar() override;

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
    void onAccessTokenRefreshed() override;

private:
    std::unique_ptr<GoogleCalendarPrivate> d;
};
