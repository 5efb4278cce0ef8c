/*
 * Reads and schedules one task's reminders through the notification manager and, for repeating
 * tasks, the repeated task helper. scheduledAtStart and scheduledAtDue ask the manager about each
 * type in turn for a request made of the ID and that date. schedule runs scheduleList for the
 * start list, then for the due list; replace removes the task's existing reminders first. Either
 * service may be null, and each use checks it.
 */
#include "taskreminders.h"

#include "datelogic.h"
#include "helper.h"
#include "notificationhelper.h"
#include "objectrecord.h"
#include "wallclock.h"

TaskReminders::TaskReminders(QObject *parent) : QObject(parent), m_clock([] { return Helper::instance()->now(); })
{
}

void TaskReminders::setClock(std::function<QDateTime()> clock)
{
    m_clock = std::move(clock);
}

QVariantList TaskReminders::scheduledAtStart(const QVariantMap &task) const
{
    return scheduledTypes(task, NotificationHelper::StartDateKey, RecordKey::Start);
}

QVariantList TaskReminders::scheduledAtDue(const QVariantMap &task) const
{
    return scheduledTypes(task, NotificationHelper::DueDateKey, RecordKey::Due);
}

QVariantList TaskReminders::scheduledTypes(const QVariantMap &task, const QString &dateKey, const QString &field) const
{
    QVariantList types;
    const QVariant value = task.value(field);
    if (!DateLogic::isDate(value))
        return types;
    const QVariantMap request{{RecordKey::Id, task.value(RecordKey::Id)}, {dateKey, value}};
    // The loop walks the type values as consecutive integers, which gives the ascending order of
    // the result.
    for (int type = NotificationManager::AtTimeOfEvent; type <= NotificationManager::TwoDays; ++type) {
        if (m_notifications
            && m_notifications->hasScheduledNotification(request, NotificationManager::NotificationType(type)))
            types.append(type);
    }
    return types;
}

bool TaskReminders::scheduleList(const QVariantMap &task, bool start, int limit)
{
    const QString id = task.value(RecordKey::Id).toString();
    const QVariant value = task.value(start ? RecordKey::Start : RecordKey::Due);
    const bool repeating = !task.value(RecordKey::Period).toString().isEmpty();
    for (const QVariant &entry : start ? m_startTypes : m_dueTypes) {
        // The count is read again before every type, so a list stops at the first type found with
        // the manager at or over the limit; an empty list always returns true.
        if (limit > 0 && m_notifications && m_notifications->notificationCount() >= limit)
            return false;
        const auto type = NotificationManager::NotificationType(entry.toInt());
        const QDateTime firing = WallClock::reminderTime(value, type);
        // An invalid moment (no date) or one earlier than the clock's now gets no notification
        // here, but a repeating task still records the type below.
        if (m_notifications && firing.isValid() && firing >= m_clock()) {
            const QVariantMap request{{RecordKey::Id, id},
                                      {RecordKey::Name, task.value(RecordKey::Name)},
                                      {start ? NotificationHelper::StartDateKey : NotificationHelper::DueDateKey,
                                       value}};
            m_notifications->scheduleNotification(request, type);
        }
        // Recorded for the later occurrences whether or not this occurrence's reminder was
        // scheduled.
        if (repeating && m_repeats) {
            if (start)
                m_repeats->setStartDateReminder(id, type);
            else
                m_repeats->setDueDateReminder(id, type);
        }
    }
    return true;
}

void TaskReminders::schedule(const QVariantMap &task, int limit)
{
    // The due list still runs after the start list was cut short, so limitReached can fire twice
    // for one task.
    for (const bool start : {true, false}) {
        if (!scheduleList(task, start, limit))
            Q_EMIT limitReached();
    }
}

void TaskReminders::replace(const QVariantMap &task, int limit)
{
    const QString id = task.value(RecordKey::Id).toString();
    // Removal comes before scheduling so the new reminders don't add to the old ones.
    if (m_notifications)
        m_notifications->removeAllNotificationsById(id);
    if (m_repeats && !task.value(RecordKey::Period).toString().isEmpty())
        m_repeats->removeAllReminders(id);
    schedule(task, limit);
}
