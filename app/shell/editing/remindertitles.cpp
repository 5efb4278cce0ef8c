/*
 * Maps a reminder type and the choice of start or due time to the translated title the reminder
 * popup lists.
 */
#include "remindertitles.h"

#include "notificationmanager.h"

ReminderTitles::ReminderTitles(QObject *parent) : QObject(parent)
{
}

QString ReminderTitles::title(int type, bool start) const
{
    // Used only in the "before" titles; the at-the-time type has its own wording for each moment.
    const QString moment = start ? tr("start") : tr("deadline");
    switch (type) {
    case NotificationManager::AtTimeOfEvent:
        return start ? tr("When task is active") : tr("When task is overdue");
    case NotificationManager::FiveMinutes:
        return tr("5 min before %1").arg(moment);
    case NotificationManager::FifteenMinutes:
        return tr("15 min before %1").arg(moment);
    case NotificationManager::ThirtyMinutes:
        return tr("30 min before %1").arg(moment);
    case NotificationManager::Hour:
        return tr("1 hour before %1").arg(moment);
    case NotificationManager::TwoHours:
        return tr("2 hours before %1").arg(moment);
    case NotificationManager::ThreeHours:
        return tr("3 hours before %1").arg(moment);
    case NotificationManager::Day:
        return tr("1 day before %1").arg(moment);
    // Any type not listed above, an unknown number included, gets the two-day title.
    default:
        return tr("2 days before %1").arg(moment);
    }
}
