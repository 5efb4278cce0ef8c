#pragma once

#include "basecalendar.h"
#include "objectrecord.h"

#include <QMap>
#include <QSet>

#include <functional>

// A calendar backend that keeps its events in memory, keyed by task ID as the
// real backends find theirs through the event marker. Event operations can be
// made to fail by their number, counted from 1 since the backend was made.
class MemoryCalendar : public BaseCalendar
{
    Q_OBJECT

public:
    struct Event
    {
        QVariantMap data;
        QList<int> startReminders;
        QList<int> dueReminders;
    };

    explicit MemoryCalendar(bool granted, QObject *parent) : BaseCalendar(parent), m_granted(granted) {}

    bool isAuthorized() const override { return m_granted; }
    void requestAccess() override
    {
        ++accessRequests;
        if (!grantOnRequest)
            return;
        m_granted = true;
        Q_EMIT authorized(account);
    }
    void prepareForSync() override
    {
        ++preparations;
        if (holdPreparation)
            return;
        BaseCalendar::prepareForSync();
    }
    void revokeAccess() override
    {
        ++revocations;
        m_granted = false;
    }
    QString accountName() const override { return account; }

    bool createEvent(const QVariantMap &event, const QList<int> &startReminders,
                     const QList<int> &dueReminders) override
    {
        if (!nextCall())
            return false;
        events.insert(event.value(RecordKey::Id).toString(), {event, startReminders, dueReminders});
        return true;
    }
    bool updateEvent(const QVariantMap &event, const QList<int> &startReminders,
                     const QList<int> &dueReminders) override
    {
        const QString id = event.value(RecordKey::Id).toString();
        if (!nextCall() || !events.contains(id))
            return false;
        events.insert(id, {event, startReminders, dueReminders});
        return true;
    }
    bool deleteEvent(const QString &taskId) override
    {
        if (!nextCall())
            return false;
        return events.remove(taskId) > 0;
    }

    QMap<QString, Event> events;
    QSet<int> failingCalls;
    int calls = 0;
    int accessRequests = 0;
    int preparations = 0;
    int revocations = 0;
    bool grantOnRequest = true;
    bool holdPreparation = false;
    QString account = QStringLiteral("someone@example.org");
    // Runs inside every event operation, before it takes effect.
    std::function<void()> duringCall;

private:
    bool nextCall()
    {
        ++calls;
        if (duringCall)
            duringCall();
        return !failingCalls.contains(calls);
    }

    bool m_granted;
};
