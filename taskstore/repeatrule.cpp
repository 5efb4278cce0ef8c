/*
 * Reads a PERIOD text into a unit, an interval and weekdays, writes it back in the stored form,
 * and steps a due date to the next occurrence. When any part cannot be read, the constructor
 * leaves the rule at Unit::None with interval 0 and logs the text through a process-wide set under
 * a mutex. storedForm and nextDate then give an empty text and an invalid date.
 */
#include "repeatrule.h"

#include "logger.h"

#include <QMutex>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace {

// A decimal number written with digits only (leading zeros allowed); -1 for
// anything else.
int plainNumber(const QString &text)
{
    // At most nine digits, so toInt cannot overflow an int. Leading zeros are read: "007" gives 7.
    if (text.isEmpty() || text.size() > 9 || !std::all_of(text.cbegin(), text.cend(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        }))
        return -1;
    return text.toInt();
}

// The set of weekdays 1 to 7 the list names, ascending; empty when an
// element is anything else.
QList<int> readWeekdays(const QString &text)
{
    QList<int> weekdays;
    // Empty elements are kept so that "1,,3" or a trailing comma rejects the whole list instead of
    // being skipped.
    const QStringList elements = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    for (const QString &element : elements) {
        const int weekday = plainNumber(element);
        // Qt::Monday is 1 and Qt::Sunday is 7, the ISO numbering.
        if (weekday < Qt::Monday || weekday > Qt::Sunday)
            return {};
        // Duplicates are dropped: "3,1,3" ends as 1,3 after the sort.
        if (!weekdays.contains(weekday))
            weekdays.append(weekday);
    }
    std::sort(weekdays.begin(), weekdays.end());
    return weekdays;
}

// Once per text and process: the rules are read again on every look at a task.
void warnUnreadable(const QString &text)
{
    static QMutex mutex;
    static QSet<QString> warned;
    {
        // Only the set is locked; the log line is written after the lock is released.
        const QMutexLocker locker(&mutex);
        if (warned.contains(text))
            return;
        warned.insert(text);
    }
    QLOG_WARN() << "A repetition rule that cannot be read; the task does not repeat:" << text;
}

} // namespace

RepeatRule::RepeatRule(const QString &text) : m_text(text)
{
    if (text.isEmpty())
        return;
    const QStringList parts = text.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    // A text without a second part, such as "d", gets -1 and does not repeat.
    const int interval = parts.size() < 2 ? -1 : plainNumber(parts.at(1));
    if (interval < 1) {
        warnUnreadable(text);
        return;
    }

    const QString &unit = parts.first();
    Unit readUnit = Unit::None;
    if (unit == QLatin1String("d")) {
        readUnit = Unit::Days;
    } else if (unit == QLatin1String("m")) {
        readUnit = Unit::Months;
    } else if (unit == QLatin1String("w") && parts.size() <= 3) {
        if (parts.size() == 3)
            m_weekdays = readWeekdays(parts.at(2));
        // A third part given but unreadable leaves the unit at None.
        if (parts.size() < 3 || !m_weekdays.isEmpty())
            readUnit = Unit::Weeks;
    }
    if (readUnit == Unit::None) {
        warnUnreadable(text);
        return;
    }
    m_unit = readUnit;
    m_interval = interval;
}

QString RepeatRule::storedForm() const
{
    QString text;
    switch (m_unit) {
    case Unit::None:
        return text;
    case Unit::Days:
        text = QStringLiteral("d;");
        break;
    case Unit::Weeks:
        text = QStringLiteral("w;");
        break;
    case Unit::Months:
        text = QStringLiteral("m;");
        break;
    }
    // The interval is written as a plain number, so "w;02" is stored as "w;2".
    text += QString::number(m_interval);
    if (!m_weekdays.isEmpty()) {
        QStringList days;
        for (const int day : m_weekdays)
            days.append(QString::number(day));
        text += QLatin1Char(';') + days.join(QLatin1Char(','));
    }
    return text;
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
            // Widened so that 7 times a large interval cannot overflow an int.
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
    // Rejects a step that leaves the valid date range, so the result is always later or invalid.
    return next.isValid() && next > due ? next : QDate();
}
