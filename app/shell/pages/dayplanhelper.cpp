/*
 * Answers day questions against a clock that can be swapped out: each method turns the clock's
 * time into a local date and compares dates, or builds that date's local midnight through startOf.
 */
#include "dayplanhelper.h"

#include "helper.h"

namespace {

QDateTime startOf(const QDate &date)
{
    return QDateTime(date, QTime(0, 0), Qt::LocalTime);
}

} // namespace

// Without a clock given, the lambda reads Helper's now() at every call, not once here.
DayPlanHelper::DayPlanHelper(QObject *parent, std::function<QDateTime()> now)
    : QObject(parent), m_now(now ? std::move(now) : [] { return Helper::instance()->now(); })
{
}

QDate DayPlanHelper::currentDate() const
{
    return m_now().toLocalTime().date();
}

QDateTime DayPlanHelper::today() const
{
    return startOf(currentDate());
}

QDateTime DayPlanHelper::tomorrow() const
{
    return startOf(currentDate().addDays(1));
}

bool DayPlanHelper::isSameDay(const QDateTime &first, const QDateTime &second) const
{
    return first.isValid() && second.isValid() && first.toLocalTime().date() == second.toLocalTime().date();
}

bool DayPlanHelper::isToday(const QDateTime &day) const
{
    return day.isValid() && day.toLocalTime().date() == currentDate();
}

bool DayPlanHelper::isYesterday(const QDateTime &day) const
{
    return day.isValid() && day.toLocalTime().date() == currentDate().addDays(-1);
}

QDateTime DayPlanHelper::taskDay(const QVariantMap &task) const
{
    for (const char *key : {"DUE", "START"}) {
        const QDateTime when = task.value(QLatin1String(key)).toDateTime();
        // The UTC date is taken because a task's wall-clock time sits in its UTC fields: a DUE
        // held as 23:30 UTC stays on its written day, where toLocalTime at an offset of +2 would
        // give the next day.
        if (when.isValid())
            return startOf(when.toUTC().date());
    }
    return today();
}
