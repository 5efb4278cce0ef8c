/*
 * Converts stored moments to local calendar days and works out when a repeating item falls next. A
 * QDateTime is read in one of two ways. As a moment, it is turned into its local date and then
 * into local midnight. As a wall-clock value, its UTC date and time fields stand for a local clock
 * reading: wallClockValue and wallClockOf build these, and dayOfWallClock and localMoment read
 * them back. Repeat periods are "unit;interval;weekdays" text built by periodString and read
 * through RepeatRule, and nextDate steps either by plain units or through the weekday list.
 */
#include "datelogic.h"

#include "notificationhelper.h"
#include "repeatrule.h"

#include <QStringList>

#include <algorithm>

namespace {

QDateTime dateOf(const QVariant &value)
{
    // Only a real QDateTime counts; a date held as text or as a QDate gives an invalid value.
    if (value.userType() != QMetaType::QDateTime)
        return QDateTime();
    return value.toDateTime();
}

QDate localDate(const QVariant &moment)
{
    return dateOf(moment).toLocalTime().date();
}

QDateTime localMidnight(const QDate &date)
{
    return date.isValid() ? NotificationHelper::localDateTime(date, QTime(0, 0)) : QDateTime();
}

QList<int> sortedWeekdays(const QVariantList &weekdays)
{
    QList<int> days;
    for (const QVariant &day : weekdays)
        days.append(day.toInt());
    std::sort(days.begin(), days.end());
    return days;
}

// The rule of a PERIOD value: nothing for anything but a text.
RepeatRule ruleOf(const QVariant &period)
{
    return RepeatRule(period.userType() == QMetaType::QString ? period.toString() : QString());
}

} // namespace

DateLogic::DateLogic(QObject *parent) : QObject(parent)
{
}

bool DateLogic::isDate(const QVariant &value)
{
    return dateOf(value).isValid();
}

QDateTime DateLogic::dayOf(const QVariant &moment)
{
    return localMidnight(localDate(moment));
}

QDateTime DateLogic::addDays(const QVariant &day, int days)
{
    return localMidnight(localDate(day).addDays(days));
}

QDateTime DateLogic::today(const QVariant &now)
{
    return dayOf(now);
}

QDateTime DateLogic::tomorrow(const QVariant &now)
{
    return addDays(now, 1);
}

bool DateLogic::sameDay(const QVariant &a, const QVariant &b)
{
    const QDate first = localDate(a);
    // Two invalid values are not the same day, because the first date must be valid.
    return first.isValid() && first == localDate(b);
}

QDateTime DateLogic::wallClockValue(const QVariant &day, int hours, int minutes)
{
    // Example: the 5th with hours 25 and minutes 30 gives the 6th at 01:30.
    const QDate date = localDate(day);
    if (!date.isValid())
        return QDateTime();
    // Hours and minutes past their range carry over, as they do in a JavaScript date.
    return QDateTime(date, QTime(0, 0), Qt::UTC).addSecs(qint64(hours) * 3600 + qint64(minutes) * 60);
}

QDateTime DateLogic::dayOfWallClock(const QVariant &value)
{
    return localMidnight(dateOf(value).toUTC().date());
}

QDateTime DateLogic::localMoment(const QVariant &value)
{
    const QDateTime utc = dateOf(value).toUTC();
    if (!utc.isValid())
        return QDateTime();
    return NotificationHelper::localDateTime(utc.date(), utc.time());
}

QDateTime DateLogic::wallClockOf(const QVariant &moment)
{
    const QDateTime local = dateOf(moment).toLocalTime();
    if (!local.isValid())
        return QDateTime();
    // Seconds and milliseconds are dropped.
    return QDateTime(local.date(), QTime(local.time().hour(), local.time().minute()), Qt::UTC);
}

int DateLogic::isoWeekday(const QVariant &day)
{
    // 1 is Monday and 7 is Sunday; an invalid value gives 0.
    return localDate(day).dayOfWeek();
}

int DateLogic::wallClockIsoWeekday(const QVariant &value)
{
    return dateOf(value).toUTC().date().dayOfWeek();
}

bool DateLogic::dropAllowed(const QVariant &period, const QVariant &day)
{
    const RepeatRule rule = ruleOf(period);
    // A weekly rule with weekdays accepts only its own weekdays. This matches nextWeekdayDate,
    // which finds no next date from a day outside the list.
    if (rule.unit() == RepeatRule::Unit::Weeks && rule.hasWeekdays())
        return rule.weekdays().contains(isoWeekday(day));
    // Days 29 to 31 are refused because they do not exist in every month and would run over in
    // nextPlainDate.
    if (rule.unit() == RepeatRule::Unit::Months)
        return localDate(day).day() <= 28;
    return true;
}

QString DateLogic::periodString(const QString &unit, int interval, const QVariantList &weekdays)
{
    if (unit.isEmpty())
        return QString();
    // For example, "w", 2 and [1, 3] give "w;2;1,3".
    QString text = unit + QLatin1Char(';') + QString::number(interval);
    if (!weekdays.isEmpty()) {
        QStringList days;
        for (const QVariant &day : weekdays)
            days.append(QString::number(day.toInt()));
        text += QLatin1Char(';') + days.join(QLatin1Char(','));
    }
    return text;
}

QVariant DateLogic::repeatRule(const QVariant &period)
{
    const RepeatRule rule = ruleOf(period);
    QString unit;
    switch (rule.unit()) {
    case RepeatRule::Unit::None:
        return QVariant();
    case RepeatRule::Unit::Days:
        unit = QStringLiteral("d");
        break;
    case RepeatRule::Unit::Weeks:
        unit = QStringLiteral("w");
        break;
    case RepeatRule::Unit::Months:
        unit = QStringLiteral("m");
        break;
    }
    QVariantList weekdays;
    for (const int day : rule.weekdays())
        weekdays.append(day);
    return QVariantMap{{QStringLiteral("unit"), unit},
                       {QStringLiteral("interval"), rule.interval()},
                       {QStringLiteral("weekdays"), weekdays}};
}

bool DateLogic::repeats(const QVariant &period)
{
    return ruleOf(period).repeats();
}

QDateTime DateLogic::nearestWeekday(const QVariant &now, const QVariantList &weekdays)
{
    const QDate today = localDate(now);
    // With no weekdays the answer is today's midnight; an invalid now gives an invalid QDateTime.
    if (!today.isValid() || weekdays.isEmpty())
        return localMidnight(today);
    return localMidnight(today.addDays(weekdayOffset(today.dayOfWeek(), weekdays)));
}

QVariant DateLogic::nextDate(const QVariant &value, const QString &unit, int interval, const QVariantList &weekdays)
{
    return weekdays.isEmpty() ? nextPlainDate(value, unit, interval) : nextWeekdayDate(value, interval, weekdays);
}

int DateLogic::weekdayOffset(int todayWeekday, const QVariantList &weekdays)
{
    const QList<int> days = sortedWeekdays(weekdays);
    // Today itself counts, so the offset is 0 when today is listed.
    if (days.isEmpty() || days.contains(todayWeekday))
        return 0;
    for (int day : days) {
        if (day > todayWeekday)
            return day - todayWeekday;
    }
    // No listed day falls later this week, so the offset wraps to the first listed day of next
    // week: today Friday (5) with [1, 3] gives 7 - 5 + 1 = 3, the Monday.
    return 7 - todayWeekday + days.first();
}

QVariant DateLogic::nextPlainDate(const QVariant &value, const QString &unit, int interval)
{
    const QDateTime from = dateOf(value).toUTC();
    if (!from.isValid())
        return QVariant();
    if (unit == QLatin1String("d"))
        return from.addDays(interval);
    // The interval is widened to qint64 so that a large interval cannot overflow the
    // multiplication.
    if (unit == QLatin1String("w"))
        return from.addDays(7 * qint64(interval));
    if (unit == QLatin1String("m")) {
        // A day past the end of the month runs over into the next.
        const QDate date = from.date();
        // Example: 31 January plus one month starts at 1 February, adds 30 days and lands on 3
        // March in a common year.
        return QDateTime(QDate(date.year(), date.month(), 1).addMonths(interval).addDays(date.day() - 1), from.time(),
                         Qt::UTC);
    }
    return QVariant();
}

QVariant DateLogic::nextWeekdayDate(const QVariant &value, int interval, const QVariantList &weekdays)
{
    const QDateTime from = dateOf(value).toUTC();
    if (!from.isValid())
        return QVariant();
    const int weekday = from.date().dayOfWeek();
    const QList<int> days = sortedWeekdays(weekdays);
    const int position = days.indexOf(weekday);
    if (position < 0)
        return QVariant();
    // From the last listed day, the step skips interval - 1 whole weeks and then reaches the first
    // listed day. With [1, 3, 5] from Friday and interval 2, that is 7 + 3 = 10 days, a Monday;
    // from Wednesday it is 5 - 3 = 2 days.
    const int offset = position == days.size() - 1 ? (interval - 1) * 7 + (7 - weekday + days.first())
                                                   : days.at(position + 1) - weekday;
    return from.addDays(offset);
}
