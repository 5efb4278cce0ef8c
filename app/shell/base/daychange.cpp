#include "daychange.h"

DayChange::DayChange(QObject *parent) : QObject(parent)
{
}

qint64 DayChange::msecsToNextMidnight(const QDateTime &now) const
{
    return untilNextMidnight(now);
}

// The date is counted in local fields, so a day of 23 or 25 hours (a
// daylight-saving change) ends at its real midnight; where a change skips
// midnight itself the day starts at its first existing instant. The
// milliseconds of now are kept, as the timer fires a little after midnight
// rather than a little before.
qint64 DayChange::untilNextMidnight(const QDateTime &now)
{
    const QDateTime local = now.toLocalTime();
    const QDate tomorrow = local.date().addDays(1);
    // Noon always exists; stepping a quarter of an hour at a time from the
    // evening before finds the first instant of the next day, whatever the
    // zone's offset did in between.
    QDateTime midnight = QDateTime(tomorrow, QTime(12, 0, 0, local.time().msec()), Qt::LocalTime).addSecs(-15 * 3600);
    while (midnight.toLocalTime().date() != tomorrow || midnight <= now)
        midnight = midnight.addSecs(15 * 60);
    return now.msecsTo(midnight);
}
