/*
 * Parses "H:MM" times of day and builds wall-clock date-times, whose typed date and time sit in
 * the UTC fields. It also works out when a reminder fires. timeOrMidnight gives the editors and
 * atTime midnight for unparsable text. reminderTime reads a stored value's UTC fields as a local
 * moment before applying the reminder type's offset.
 */
#include "wallclock.h"

#include "notificationhelper.h"
#include "notificationmanager.h"

#include <QRegularExpression>

namespace {

QDateTime dateTimeOf(const QVariant &value)
{
    // Any value that is not a date-time gives an invalid result, and every caller checks for that.
    return value.canConvert<QDateTime>() ? value.toDateTime() : QDateTime();
}

QTime timeOrMidnight(const QString &text)
{
    const QTime time = WallClock::parseTime(text);
    return time.isValid() ? time : QTime(0, 0);
}

} // namespace

WallClock::WallClock(QObject *parent) : QObject(parent)
{
}

QTime WallClock::parseTime(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2}):(\\d{1,2})$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return QTime();
    // QTime refuses hours past 23 and minutes past 59.
    return QTime(match.captured(1).toInt(), match.captured(2).toInt());
}

QVariantMap WallClock::timeOf(const QString &text)
{
    const QTime time = timeOrMidnight(text);
    return {{QStringLiteral("hours"), time.hour()}, {QStringLiteral("minutes"), time.minute()}};
}

QDateTime WallClock::atTime(const QVariant &day, const QString &text)
{
    const QDateTime moment = dateTimeOf(day);
    if (!moment.isValid())
        return QDateTime();
    // Marking the result as UTC stores the typed time unshifted. For example, the local day of 5
    // March at "8:30" gives 5 March 08:30 UTC in any time zone.
    return QDateTime(moment.toLocalTime().date(), timeOrMidnight(text), Qt::UTC);
}

QDateTime WallClock::reminderTime(const QVariant &value, int type)
{
    const QDateTime utc = dateTimeOf(value).toUTC();
    // Types outside the enum range AtTimeOfEvent to TwoDays give no reminder.
    if (!utc.isValid() || type < NotificationManager::AtTimeOfEvent || type > NotificationManager::TwoDays)
        return QDateTime();
    return NotificationHelper::getModifiedDateTimeByNotificationType(NotificationHelper::localDateTime(utc.date(),
                                                                                                       utc.time()),
                                                                     NotificationManager::NotificationType(type));
}

bool WallClock::reminderAvailable(int type, const QVariant &value, const QVariant &now)
{
    const QDateTime firing = reminderTime(value, type);
    const QDateTime current = dateTimeOf(now);
    // The comparison is strict, so a reminder firing exactly at `now` counts as past.
    return firing.isValid() && current.isValid() && firing > current;
}
