#include "repeatrule.h"

#include <QStringList>

namespace {

// Distinct weekdays 1 to 7 in ascending order, each written as its plain
// number; empty when the list is anything else.
QList<int> readWeekdays(const QString &text)
{
    QList<int> weekdays;
    const QStringList elements = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    for (const QString &element : elements) {
        bool ok = false;
        const int weekday = element.toInt(&ok, 10);
        if (!ok || weekday < Qt::Monday || weekday > Qt::Sunday || element != QString::number(weekday)
            || (!weekdays.isEmpty() && weekday <= weekdays.last()))
            return {};
        weekdays.append(weekday);
    }
    return weekdays;
}

} // namespace

RepeatRule::RepeatRule(const QString &text) : m_text(text)
{
    const QStringList parts = text.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    if (parts.size() < 2)
        return;
    bool ok = false;
    const int interval = parts.at(1).toInt(&ok, 10);
    if (!ok || interval < 1)
        return;

    const QString &unit = parts.first();
    Unit readUnit = Unit::None;
    if (unit == QLatin1String("d")) {
        readUnit = Unit::Days;
    } else if (unit == QLatin1String("m")) {
        readUnit = Unit::Months;
    } else if (unit == QLatin1String("w")) {
        if (parts.size() > 3)
            return;
        if (parts.size() == 3) {
            m_weekdays = readWeekdays(parts.at(2));
            if (m_weekdays.isEmpty())
                return;
        }
        readUnit = Unit::Weeks;
    }
    if (readUnit == Unit::None)
        return;
    m_unit = readUnit;
    m_interval = interval;
}

QDate RepeatRule::nextDate(const QDate &due) const
{
    if (!due.isValid())
        return {};
    QDate next;
    switch (m_unit) {
    case Unit::None:
        return {};
    case Unit::Days:
        next = due.addDays(m_interval);
        break;
    case Unit::Months:
        next = due.addMonths(m_interval);
        break;
    case Unit::Weeks:
        if (m_weekdays.isEmpty()) {
            next = due.addDays(7 * qint64(m_interval));
            break;
        }
        {
            const int weekday = due.dayOfWeek();
            // The next listed weekday of the same week, else the first listed
            // one of the week the interval leads to.
            qint64 shift = m_weekdays.first() + 7 * qint64(m_interval) - weekday;
            for (const int listed : m_weekdays) {
                if (listed > weekday) {
                    shift = listed - weekday;
                    break;
                }
            }
            next = due.addDays(shift);
        }
        break;
    }
    return next.isValid() && next > due ? next : QDate();
}
